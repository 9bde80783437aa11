#pragma once

#include <optional>

#include "army_battle/LZItemData.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Vec.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Sprite;
class WidgetBuilder;
}  // namespace eng::ui

// One card slot of the selection, a hand slot or a place in the play order. A press picks its card
// up (or swaps it for the one carried); a card let go over it lands here.
class LZItemSlot : public eng::Behaviour {
  public:
    eng::ui::Sprite* icon = nullptr;  // the card; shown while the slot holds one
    std::optional<LZItemData> mItem;
    eng::ui::Button* btn_Slot = nullptr;  // its touch area
    // The card being dragged, if any: one drag at a time.
    static inline std::optional<LZItemData> mDraggedItem;

    static LZItemSlot* Create(eng::GameObject* parent, std::string_view name, eng::Vec3 pos);

    bool HasCard() const { return mItem.has_value(); }
    void SetSlot(const std::optional<LZItemData>& itemData);
    void OnPress(bool isDown);
    void OnDrop();
    void OnClick() {}
    void Calculate();

    const eng::MethodTable& Methods() const override;
    void Start() override;

  private:
    void OnPressDown() { OnPress(true); }
};
