#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Behaviour.h"
#include "engine/object/Vec.h"

class AnimationItem;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Sprite;
class TweenRotation;
}  // namespace eng::ui

// A collect-timer icon of the town: the farm's food, the mine's gold, or the lord's heal. Shown by
// the farm-and-mine reply, it counts its countdown down on frame time and becomes tappable when it
// is over; a tap sends the collect request of its kind (told by its sprite), whose reply plays the
// collected value, sends small icons flying into the money bar where the icon is set up for it and
// hides the icon a second later. A collect the server refuses or leaves unanswered until the busy
// overlay gives up makes the icon tappable again, so that the harvest is not lost.
class TimerItem : public eng::Behaviour {
  public:
    static constexpr const char* kHealEnd = "부활완료";
    // Icon kinds by sprite.
    static constexpr const char* kFarmSprite = "시간_군량표시";
    static constexpr const char* kMineSprite = "시간_금표시";
    static constexpr const char* kPotionSprite = "c_time_약제조";
    // The one sprite with which an icon stays shown when it is created.
    static constexpr const char* kWaitingSprite = "군주_대기2";
    static constexpr const char* kHealEndFrames = "군주부활완료";
    static constexpr float kDoubleSeconds = 3;  // a queued second sprite alternates this often
    static constexpr int32_t kFlyingIcons = 10;
    static constexpr float kFlyingStep = 0.05f;  // between two flying icons' starts
    static constexpr float kHideDelay = 1;       // after a collect animation

    enum class Kind { Farm, Mine, Resurrection, Potion, Other };

    struct Setup {
        bool bGetItem = false;      // flying icons after a collect
        bool endAnimation = false;  // Ani_End, the heal icon's
    };

    eng::ui::Sprite* spr_Icon = nullptr;  // its sprite tells the kind; tappable while its collider is on
    eng::ui::Label* lb_Value = nullptr;
    eng::ui::Sprite* spr_Timer = nullptr;  // countdown gauge
    eng::ui::Label* lb_Timer = nullptr;
    float nTimerMax = 0;
    int32_t nTimerNow = 0;
    bool bTimer = false;
    float fTimer = 0;
    eng::ui::Label* lb_GetItemValue = nullptr;  // rises and fades when played
    eng::GameObject* obj_GetItem = nullptr;     // the flying icon's template, inactive
    eng::Vec3 MouseStart{};                     // where the last flying icons started, UI units
    bool bGetItem = false;
    AnimationItem* Ani_End = nullptr;  // null on the farm and mine icons
    bool bDoubleItem = false;
    std::string strDoubleItem;
    float fDoubleTime = 0;

    // A timer icon named name at pos under parent, hidden (no icon yet).
    static TimerItem* Create(eng::GameObject* parent, const char* name, eng::Vec3 pos, Setup setup);

    static Kind KindOf(std::string_view sprite);
    // What a harvest of the lord's level brings: level × 2 + 20 food, level × 10 + 100 gold (held
    // to the int range whatever level the server reported).
    static int32_t FarmValue(int32_t level);
    static int32_t MineValue(int32_t level);
    // "hh:mm:ss" from an hour, "mm:ss" from a minute, "ss" below, each part two digits at least.
    // Written into out without allocating once out has grown to its size.
    static void CountdownText(int32_t seconds, std::string& out);

    // Shows the icon with a sprite, a value and a countdown in seconds (0: none); on an icon shown
    // already, only queues the sprite to alternate with the shown one.
    void SetItem(const std::string& ItemName, int32_t ItemValue, int32_t Timer);
    // The icon's tap.
    void OnItemGet();
    // The collect reply's success: the value plays, flying icons start, the icon goes a second later.
    void ItemGetAni();
    // One flying icon into the money bar, starting after delay.
    void SetGetItem(float delay);
    // The resurrection is over: announced on the icon, the lord's fighter standing out of a fight
    // with his HP full, the drug store's bed empty again; a queued sprite becomes the icon.
    void SetKingHealEnd();
    void DelayObjcetOut();
    // The collect reply's refusal: the icon takes taps again.
    void CollectRefused();

    bool Tappable() const;

    const eng::MethodTable& Methods() const override;
    void Update() override;

  private:
    void SetTappable(bool on);
    void PlayWiggle(bool on);
    void Countdown(float dt);
    void WaitForCollect(float dt);
    eng::Vec3 ToCopy(const eng::GameObject* copy, eng::Vec3 ui) const;

    eng::ui::Button* collider_ = nullptr;
    eng::ui::TweenRotation* wiggle_ = nullptr;  // the object's animation once collectable
    bool bWaitCollect_ = false;                 // a collect request awaits its reply
    float fWaitCollect_ = 0;
};
