#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Sprite;
}  // namespace eng::ui

// One past war of the war-record tab: the outcome, both sides and how long ago; a tap shows its
// result, the revenge button only asks.
class PF_MINIWAR_LIST : public eng::Cloneable<PF_MINIWAR_LIST, eng::Behaviour> {
  public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 150;
    static constexpr int32_t kStates = 5;
    static constexpr const char* kRevenge = "이 유저를 공격하시겠습니까?";

    eng::ui::Sprite* my_profile = nullptr;
    eng::ui::Sprite* opponent_profile = nullptr;
    bool bolWin = false;
    int32_t warpoint = 0;
    eng::ui::Button* btnreveng = nullptr;
    eng::ui::Label* lb_my_nickname = nullptr;
    eng::ui::Label* lb_my_federation = nullptr;
    eng::ui::Label* lb_opponent_nickname = nullptr;
    eng::ui::Label* lb_opponent_federation = nullptr;
    eng::ui::Label* lb_result = nullptr;
    eng::ui::Label* lb_inresult = nullptr;
    eng::ui::Label* lb_time = nullptr;

    // The row template: inactive, under parent.
    static PF_MINIWAR_LIST* CreateTemplate(eng::GameObject* parent);

    // state 0 attack won, 1 defence won, 2 attack lost, 3 defence lost, 4 a draw (shown lost).
    void SetItem(int32_t state, const std::string& mysp, const std::string& yousp, const std::string& myname,
                 const std::string& myfamily, const std::string& youname, const std::string& youfamily,
                 float time);
    // The result pop-up for this war; it clears the board as it opens.
    void OnList();
    void OnRevenge();
    // How long ago, each part rounded: days, hours and minutes of time seconds.
    static std::string TimeText(float time);

    const eng::MethodTable& Methods() const override;
    void OnCloned(const eng::CloneMap& map) override;
};
