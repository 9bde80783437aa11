#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
}  // namespace eng::ui

// One letter row of the post box, a copy of the list's row template. A tap opens the letter; the
// receive button takes its attachments.
class postItem : public eng::Cloneable<postItem, eng::Behaviour> {
  public:
    int64_t nUnique = 0;  // the letter id
    eng::ui::Sprite* sprmain = nullptr;
    eng::ui::Label* lbname = nullptr;
    eng::ui::Label* lbtitle = nullptr;
    eng::GameObject* btnreward = nullptr;  // shown while attachments wait to be taken

    // What the row shows, kept so that the letter's detail is filled from the letter and not
    // from the labels.
    int32_t nProfile = 0;
    std::string strNickname;
    std::string strTitle;

    // The row template: inactive, under parent.
    static postItem* CreateTemplate(eng::GameObject* parent);
    // The sender's portrait: the lord portraits for profiles 1 to 3, else the template's.
    static std::string Portrait(int32_t nProfile);

    void OnDetail();
    void Onreward();

    const eng::MethodTable& Methods() const override;
    void OnCloned(const eng::CloneMap& map) override;
};
