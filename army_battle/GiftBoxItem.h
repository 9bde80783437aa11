#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"
#include "engine/object/Vec.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Sprite;
class WidgetBuilder;
}  // namespace eng::ui

// One of the nine reward boxes. A key opens it: the server says what is inside; the box glows and
// its prize turns once, showing what was won when it is edge-on.
class GiftBoxItem : public eng::Behaviour {
  public:
    static constexpr const char* kClosed = "item_box01";
    static constexpr const char* kOpened = "item_box02";
    static constexpr float kGlowStep = 0.2f;
    static constexpr float kTurnStep = 10;  // degrees a frame
    static constexpr float kWiggleSeconds = 0.5f;

    int32_t nBoxUnique = 0;  // 1 to 9, what the server is told
    eng::Vec3 vOri{};
    eng::ui::Button* btn_Box = nullptr;
    eng::GameObject* obj_Item = nullptr;
    eng::ui::Sprite* spr_Item = nullptr;
    eng::ui::Label* lb_Value = nullptr;
    eng::ui::Sprite* spr_Light = nullptr;
    bool bOpen = false;
    bool bTurnItem = false;
    float fTime = 0;
    int32_t nFrame = 0;
    int32_t nItemType = 0;
    int32_t nItemValue = 0;
    float fTurn = 0;  // the prize icon's turn, 0 to 360 degrees

    static GiftBoxItem* Create(eng::GameObject* parent, int32_t nBoxUnique, eng::Vec3 pos);

    void OnBox();
    void SetItem(int32_t nItemType, int32_t nValue);
    void Clear();
    // Opened with the prize the server drew.
    void Open(int32_t nItemType, int32_t nValue);
    void SetTappable(bool on);
    // A short shake.
    void Wiggle();
    // Shown and falling into its place.
    void DropIn(float seconds);

    const eng::MethodTable& Methods() const override;
    void Update() override;

  private:
    void Glow();
    void Turn();
    float wiggle_ = 0;  // seconds of shaking left
};
