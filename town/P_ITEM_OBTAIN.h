#pragma once

#include <array>
#include <vector>

#include "engine/object/Behaviour.h"
#include "town/GiftItem.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// What a take from the post box brought in, five things at a time. It keeps no list of its own:
// each batch is taken from the front of the post box's gift list, and the last OK hands back to
// the letter or the list, refreshed.
class P_ITEM_OBTAIN : public eng::Behaviour {
  public:
    static inline P_ITEM_OBTAIN* g_Instance = nullptr;

    // An icon that shows nothing: no atlas holds a sprite of this name.
    static constexpr const char* kBlank = "asd";
    // Item pictures are named by item number in this atlas.
    static constexpr const char* kItemAtlas = "Atlas/Item";
    static constexpr float kIconY = -26;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_ITEM_OBTAIN"
    eng::ui::Sprite* spritem1 = nullptr;
    eng::ui::Sprite* spritem2 = nullptr;
    eng::ui::Sprite* spritem3 = nullptr;
    eng::ui::Sprite* spritem4 = nullptr;
    eng::ui::Sprite* spritem5 = nullptr;
    eng::ui::Label* lbitem1 = nullptr;  // each label moves with its icon
    eng::ui::Label* lbitem2 = nullptr;
    eng::ui::Label* lbitem3 = nullptr;
    eng::ui::Label* lbitem4 = nullptr;
    eng::ui::Label* lbitem5 = nullptr;

    static constexpr std::array<eng::ui::Sprite * P_ITEM_OBTAIN::*, 5> kIcons = {
        &P_ITEM_OBTAIN::spritem1, &P_ITEM_OBTAIN::spritem2, &P_ITEM_OBTAIN::spritem3,
        &P_ITEM_OBTAIN::spritem4, &P_ITEM_OBTAIN::spritem5};
    static constexpr std::array<eng::ui::Label * P_ITEM_OBTAIN::*, 5> kLabels = {
        &P_ITEM_OBTAIN::lbitem1, &P_ITEM_OBTAIN::lbitem2, &P_ITEM_OBTAIN::lbitem3, &P_ITEM_OBTAIN::lbitem4,
        &P_ITEM_OBTAIN::lbitem5};

    // Builds the pop-up under parent, parked.
    static P_ITEM_OBTAIN* Create(eng::GameObject* parent);

    // Shows the next (at most five) things of giftList and removes them from its front.
    void SetOBTIAN(std::vector<GiftItem>& giftList);
    // true: on top of the pop-up stack; false: the icons blanked and off the stack.
    void EnablePOP(bool OnOff);
    // OK: the next batch, else closed and back to the letter (re-asked) or the list (re-asked).
    void ONEXIT();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
