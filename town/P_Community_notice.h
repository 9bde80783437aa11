#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
class ScrollView;
}  // namespace eng::ui

// The post pop-up of the community boards: a post's title and text, with buttons to the board's
// previous and next posts where there are such. The web notice client fills and opens it.
class P_Community_notice : public eng::Behaviour {
  public:
    static inline P_Community_notice* g_Instance = nullptr;

    eng::ui::Panel* P_community_notice = nullptr;  // object "P_COMMUNITY_NOTICE"
    eng::ui::ScrollView* sv = nullptr;             // around the post text
    eng::ui::Label* lbtitle = nullptr;
    eng::ui::Label* lbtext = nullptr;
    eng::GameObject* btn1 = nullptr;  // the previous post
    eng::GameObject* btn2 = nullptr;  // the next post

    int32_t pres = 0;    // id of the previous post, 0: none
    int32_t nexts = 0;   // id of the next post, 0: none
    int32_t boards = 0;  // the board of the post shown
    int32_t maxnum = 0;  // the number of posts of the board listed last

    // Builds the pop-up under parent, parked.
    static P_Community_notice* Create(eng::GameObject* parent);

    // true: on top of the pop-up stack with the text one depth above; false: taken off it.
    void EnablePOP(bool OnOff);
    void SetBorder(int32_t nboard, int32_t pre, int32_t next, const std::string& title,
                   const std::string& text);

    void Onprevious_posts();
    void OnNext_posts();
    void Cancel();
    void OnList();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
