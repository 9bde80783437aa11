/*
 * Shows the dragged card's picture under the mouse or finger. Set works on the one live instance:
 * a sprite name shows the card, an empty name hides it. Update keeps it at the pointer and, on
 * Android, treats the absence of touches as a release, returning the card held in
 * LZItemSlot::mDraggedItem to the hand.
 */
#include "army_battle/LZCursor.h"

#include <algorithm>
#include <cmath>

#include "army_battle/LZInventoryManager.h"
#include "army_battle/LZItemSlot.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/WidgetBuilder.h"

namespace ui = eng::ui;

namespace {

constexpr ui::Size kCard{80, 80};
constexpr int kCursorDepth = 20;  // over every slot

bool Phone() {
    return eng::platform::Device::Current().IsAndroid();
}

}  // namespace

LZCursor* LZCursor::Create(eng::GameObject* parent) {
    ui::Sprite* sprite = ui::WidgetBuilder().Sprite(parent, "LZCursor", {}, {}, kCard, kCursorDepth);
    sprite->enabled = false;
    auto* self = sprite->gameObject()->AddComponent<LZCursor>();
    self->mSprite = sprite;
    return self;
}

void LZCursor::Awake() {
    instance = this;
}

void LZCursor::OnDestroy() {
    // A cursor that has been replaced must not clear its successor's registration.
    if (instance == this) instance = nullptr;
}

bool LZCursor::Shown() const {
    return mSprite && mSprite->enabled;
}

void LZCursor::Set(const std::string& spriteName) {
    LZCursor* self = instance;
    if (!self || !self->mSprite) return;
    if (spriteName.empty()) {
        self->mSprite->enabled = false;
        return;
    }
    self->mSprite->spriteName = spriteName;
    // Comes after the name is set, because the size is taken from the current sprite.
    self->mSprite->MakePixelPerfect();
    self->mSprite->enabled = true;
    // Placed at once, so the card does not appear for a moment where the last drag ended.
    self->FollowPointer();
}

void LZCursor::Update() {
    if (Phone() && eng::Input::touchCount() == 0 && Shown()) {
        // Let go outside every slot: the card goes back to the hand.
        const std::optional<LZItemData> card = LZItemSlot::mDraggedItem;
        // The card was copied first because this reset empties the shared slot that ReturnToHand's
        // argument came from.
        LZItemSlot::mDraggedItem.reset();
        if (LZInventoryManager* slots = LZInventoryManager::g_Instance; slots && card)
            slots->ReturnToHand(*card);
        Clear();
        return;
    }
    FollowPointer();
}

void LZCursor::FollowPointer() {
    eng::Vec2 pointer = Phone() ? eng::Input::GetTouch(0).position : eng::Input::mousePosition();
    pointer.x = std::clamp(pointer.x, 0.0f, static_cast<float>(eng::Screen::width));
    pointer.y = std::clamp(pointer.y, 0.0f, static_cast<float>(eng::Screen::height));
    const eng::Vec2 at = ui::ScreenToUI(pointer);
    eng::GameObject* obj = gameObject();
    // The UI point is made relative to the parent: 212.5 with the parent at 100 gives 112.5, which
    // rounds to 112.
    const eng::Vec3 origin = obj->parent() ? obj->parent()->WorldPosition() : eng::Vec3{};
    // Whole units, halves to the even one, as the pixel grid wants.
    obj->localPosition = {std::nearbyint(at.x - origin.x), std::nearbyint(at.y - origin.y), 0};
}
