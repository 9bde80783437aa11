/*
 * Lets cards be carried between slots, one at a time, through the shared mDraggedItem. The
 * button's press and drop calls both end in Calculate, which picks up, swaps or lays down a card
 * depending on whether one is carried and whether this slot holds one. SetSlot keeps mItem and the
 * icon in step, and LZCursor::tempSlot remembers where the carried card came from.
 */
#include "army_battle/LZItemSlot.h"

#include "army_battle/DuelRules.h"
#include "army_battle/LZCursor.h"
#include "army_battle/LZInventoryManager.h"
#include "army_battle/P_Fight_Select.h"
#include "core/LTEXTUI.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

constexpr ui::Size kSlot{88, 88};
constexpr ui::Size kCard{76, 76};

}  // namespace

LZItemSlot* LZItemSlot::Create(GameObject* parent, std::string_view name, eng::Vec3 pos) {
    const ui::WidgetBuilder plain;
    GameObject* obj = plain.Group(parent, name, pos);
    auto* self = obj->AddComponent<LZItemSlot>();
    const ui::WidgetBuilder b(self);
    // The card is the slot's first child, over its frame.
    self->icon = b.Sprite(obj, "icon", {}, {}, kCard, ui::WidgetBuilder::kButtonDepth + 1);
    self->icon->enabled = false;
    self->btn_Slot = b.Button(obj, "btn_Slot", {}, kSlot, "slot_bg", "OnClick");
    ui::AddCall(self->btn_Slot->onPress, self, "OnPress");
    ui::AddCall(self->btn_Slot->onDrop, self, "OnDrop");
    return self;
}

// The button calls these by name, so each handler string used in Create needs its entry here.
const eng::MethodTable& LZItemSlot::Methods() const {
    static const auto table = eng::MethodTable::Of<LZItemSlot>(
        {
            {"OnPress", &LZItemSlot::OnPressDown},
            {"OnDrop", &LZItemSlot::OnDrop},
            {"OnClick", &LZItemSlot::OnClick},
        },
        &Behaviour::Methods());
    return table;
}

void LZItemSlot::Start() {
    if (icon) return;
    if (GameObject* first = gameObject()->GetChild(0)) icon = first->GetComponent<ui::Sprite>();
}

void LZItemSlot::SetSlot(const std::optional<LZItemData>& itemData) {
    mItem = itemData;
    // The card is stored even when there is no icon to show it.
    if (!icon) return;
    icon->enabled = itemData.has_value();
    if (itemData) icon->spriteName = itemData->spriteName;
}

void LZItemSlot::OnPress(bool isDown) {
    if (!isDown || !mItem) return;
    P_Fight_Select* select = P_Fight_Select::g_Instance;
    const int32_t card = duel::FindSkillType(mItem->spriteName);
    if (select && select->Shown() && select->lb_SkillInfo && card != duel::kNoCard) {
        // The six help captions follow the selection's title in the text table.
        select->lb_SkillInfo->text =
            LTEXTUI::get(static_cast<int32_t>(LTEXTUIIDX::MAIN_FIGHT_SELECT_TITLE) + card);
        select->lb_SkillInfo->enabled = true;
    }
    Calculate();
}

void LZItemSlot::OnDrop() {
    Calculate();
}

// Example: card A is picked up from slot 1 and let go over card B in slot 5. Slot 5 then holds A,
// and B goes to slot 1, or to the hand if slot 1 has been filled meanwhile.
void LZItemSlot::Calculate() {
    if (!mDraggedItem) {
        if (!mItem) return;
        mDraggedItem = mItem;
        LZCursor::tempSlot = this;
        SetSlot(std::nullopt);
    } else if (mItem) {
        // Copied before SetSlot overwrites mItem.
        const LZItemData mine = *mItem;
        SetSlot(mDraggedItem);
        mDraggedItem.reset();
        LZItemSlot* from = LZCursor::tempSlot.get();
        if (from && !from->HasCard()) {
            from->SetSlot(mine);
        } else if (LZInventoryManager* slots = LZInventoryManager::g_Instance) {
            slots->ReturnToHand(mine);
        }
    } else {
        SetSlot(mDraggedItem);
        mDraggedItem.reset();
    }
    // After a card is laid down nothing is carried, and the empty name hides the cursor's card.
    LZCursor::Set(mDraggedItem ? mDraggedItem->spriteName : std::string());
}
