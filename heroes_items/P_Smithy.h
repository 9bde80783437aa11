#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Panel;
}  // namespace eng::ui
class ReinforceItem;

// The smithy. For now its instance and panel, which the town opens, and its item slot, which the
// item picker and the item details fill; the stones, the price, the attempt and the sound come
// with the smithy.
class P_Smithy : public eng::Behaviour {
  public:
    static inline P_Smithy* g_Instance = nullptr;

    // The slot's picture while it holds no item.
    static constexpr const char* kEmptySlotSprite = "item대장간기본_플러스";

    eng::ui::Panel* p_Pop = nullptr;  // object "P_SMITHY"; shown while it sits at local x 0
    ReinforceItem* Reinforce_Item = nullptr;
    eng::ui::Button* btn_ReinforceItem = nullptr;  // the slot's button, the same as Reinforce_Item's
    eng::ui::Label* lb_ReinforceMain = nullptr;    // the item's reinforcement now, "+" and a number
    eng::ui::Label* lb_Reinforce = nullptr;        // the level aimed at
    int64_t nUnique = 0;                           // the item in the slot

    // Builds the screen under parent, parked.
    static P_Smithy* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
