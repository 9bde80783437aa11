/*
 * Runs the icon over a building from countdown to collection. SetItem shows the icon and starts
 * the clock that Update drives; when the time is up, Countdown starts the sway and opens the
 * collider. A tap goes to OnItemGet, which closes the collider and sends the request that fits the
 * icon. ItemGetAni then plays the gain and the flying copies, or CollectRefused opens the collider
 * again. The icon's sprite name is the state they share: KindOf derives the kind from it when it
 * is needed, so changing the sprite changes what a tap does.
 */
#include "town/TimerItem.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <utility>

#include "core/AnimationItem.h"
#include "core/PANEL_Loading.h"
#include "core/cSocketProcess.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Group.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/GetItem.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

using eng::GameObject;
using eng::Vec3;
namespace ui = eng::ui;

namespace {

// The collected value rises over the icon and fades.
constexpr Vec3 kValueFrom{0, 30, 0};
constexpr Vec3 kValueTo{0, 70, 0};
constexpr float kValueSeconds = 1.2f;

constexpr ui::Size kIconSize{64, 64};
// Above a building's picture, roof icon and caption.
constexpr int kIconDepth = 7;
constexpr int kFigureDepth = 8;
constexpr float kCountdownTick = 1;
constexpr float kEndFrameSeconds = 0.4f;
constexpr int32_t kEndFrames = 4;
// The icon sways while it waits to be collected.
constexpr float kWiggleDegrees = 8;
constexpr float kWiggleSeconds = 0.4f;

// A flying icon: its scatter around the start, its flight and its shrinking.
constexpr float kScatter = 15;
constexpr float kFlightSeconds = 1;
constexpr Vec3 kFlightScaleFrom{1.2f, 1.2f, 0};
constexpr Vec3 kFlightScaleTo{0.7f, 0.7f, 0};
constexpr int kFlyingDepth = 9;  // above the money bar and the icons
constexpr const char* kFlyingFood = "top_icon02";
constexpr const char* kFlyingGold = "top_icon01";

constexpr std::array<const char*, 3> kResurrectionSprites = {"군주부활1", "군주부활2", "군주부활3"};

// Held to the int range: a harvest cannot wrap round to a negative amount.
int32_t Harvest(int32_t level, int64_t per, int64_t base) {
    // Widened before multiplying: level 2147483647 at 10 per level plus 100 gives 21474836570,
    // which fits 64 bits and is then clamped to 2147483647.
    const int64_t v = static_cast<int64_t>(level) * per + base;
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void Show(ui::Label* label, bool on) {
    if (label) label->gameObject()->SetActive(on);
}

// "+" and the amount collected.
void ShowGain(ui::Label* label, int32_t amount) {
    if (!label) return;
    label->text.assign(1, '+').append(std::to_string(amount));
}

// Starts the label's rise and fade together, each from its beginning. The casts give the list one
// element type; a tween the label lacks is null and is skipped.
void Play(ui::Label* label) {
    if (!label) return;
    GameObject* obj = label->gameObject();
    for (ui::Tweener* t : {static_cast<ui::Tweener*>(obj->GetComponent<ui::TweenPosition>()),
                           static_cast<ui::Tweener*>(obj->GetComponent<ui::TweenAlpha>())})
        if (t) {
            t->Restart();
            t->Sample(0);
        }
}

}  // namespace

// ---- Building ----

TimerItem* TimerItem::Create(GameObject* parent, const char* name, Vec3 pos, Setup setup) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->localPosition = pos;
    auto* self = obj->AddComponent<TimerItem>();
    self->bGetItem = setup.bGetItem;
    const ui::WidgetBuilder b(self);
    // No icon until the farm-and-mine reply shows one. The icon and its figures sit above the
    // building they may stand on.
    self->spr_Icon = b.Sprite(obj, "spr_Icon", {}, {}, kIconSize, kIconDepth);
    // The icon's collider: a tap area of its own, so that a tap never swaps the icon's sprite.
    self->collider_ = b.TapArea(self->spr_Icon->gameObject(), "Collider", {}, kIconSize, "OnItemGet");
    self->collider_->gameObject()->GetComponent<ui::Widget>()->depth = kFigureDepth;
    self->collider_->enabled = false;
    if (setup.endAnimation) {
        // Its own sprite over the icon: the icon's sprite keeps telling the kind.
        ui::Sprite* end = b.Sprite(obj, "Ani_End", {}, {}, kIconSize, kIconDepth);
        self->Ani_End = end->gameObject()->AddComponent<AnimationItem>();
        self->Ani_End->spr_Item = end;
    }
    // The value on the icon's foot; the countdown, on its gauge, below the icon.
    self->lb_Value = b.Label(obj, "lb_Value", {0, -20, 0}, {kIconSize.width, 22}, {}, {.fontSize = 16});
    self->lb_Value->depth = kFigureDepth;
    self->lb_Timer = b.Label(obj, "lb_Timer", {0, -46, 0}, {96, 22}, {}, {.fontSize = 16});
    self->lb_Timer->depth = kFigureDepth;
    // A child of the countdown label, so hiding the label hides the gauge as well.
    self->spr_Timer =
        b.Gauge(self->lb_Timer->gameObject(), "spr_Timer", {}, "타이머게이지", {90, 22}, kIconDepth);
    self->spr_Timer->fillAmount = 0;
    Show(self->lb_Timer, false);

    self->lb_GetItemValue = b.Label(obj, "lb_GetItemValue", kValueFrom, {160, 30}, {}, {.fontSize = 22});
    self->lb_GetItemValue->alpha = 0;
    self->lb_GetItemValue->depth = kFigureDepth;
    GameObject* value = self->lb_GetItemValue->gameObject();
    // Both tweens wait disabled until Play starts them. The label's alpha of 0 keeps it unseen
    // before that, and the fade brings it back to 0 afterwards.
    auto* rise = value->AddComponent<ui::TweenPosition>();
    rise->from = kValueFrom;
    rise->to = kValueTo;
    rise->duration = kValueSeconds;
    rise->enabled = false;
    auto* fade = value->AddComponent<ui::TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    fade->duration = kValueSeconds;
    fade->enabled = false;

    self->wiggle_ = obj->AddComponent<ui::TweenRotation>();
    self->wiggle_->from = {0, 0, -kWiggleDegrees};
    self->wiggle_->to = {0, 0, kWiggleDegrees};
    self->wiggle_->duration = kWiggleSeconds;
    self->wiggle_->style = ui::Tweener::Style::PingPong;
    self->wiggle_->enabled = false;

    // The flying icon: the copy carries GetItem, its sprite child the flight and the shrinking,
    // whose end has the copy destroyed and the money asked for.
    GameObject* fly = self->obj_GetItem = b.Group(obj, "obj_GetItem");
    auto* getItem = fly->AddComponent<GetItem>();
    GameObject* flySprite = b.Sprite(fly, "spr_Item", {}, {}, {40, 40}, kFlyingDepth)->gameObject();
    // The end points are not set here, because SetGetItem gives each copy its own. Flight and
    // shrinking share one duration, and later one delay, so the icon is at its smallest when the
    // end of the flight calls DetroyItem.
    auto* flight = flySprite->AddComponent<ui::TweenPosition>();
    flight->duration = kFlightSeconds;
    flight->enabled = false;
    ui::AddCall(flight->onFinished, getItem, "DetroyItem");
    auto* shrink = flySprite->AddComponent<ui::TweenScale>();
    shrink->duration = kFlightSeconds;
    shrink->enabled = false;
    fly->SetActive(false);

    if (self->spr_Icon->spriteName != kWaitingSprite) obj->SetActive(false);
    return self;
}

// The tap area and Invoke look their methods up by these strings, so the spelling must match
// exactly, DelayObjcetOut included.
const eng::MethodTable& TimerItem::Methods() const {
    static const auto table = eng::MethodTable::Of<TimerItem>(
        {
            {"OnItemGet", &TimerItem::OnItemGet},
            {"DelayObjcetOut", &TimerItem::DelayObjcetOut},
        },
        &Behaviour::Methods());
    return table;
}

// ---- Kinds, values and texts ----

TimerItem::Kind TimerItem::KindOf(std::string_view sprite) {
    // Compares whole names. One that matches nothing here becomes Other, for which a tap sends no
    // request.
    if (sprite == kFarmSprite) return Kind::Farm;
    if (sprite == kMineSprite) return Kind::Mine;
    if (sprite == kPotionSprite) return Kind::Potion;
    for (const char* s : kResurrectionSprites)
        if (sprite == s) return Kind::Resurrection;
    return Kind::Other;
}

// Two per level on top of 20: level 10 gives 40.
int32_t TimerItem::FarmValue(int32_t level) {
    return Harvest(level, 2, 20);
}

// Ten per level on top of 100: level 10 gives 200.
int32_t TimerItem::MineValue(int32_t level) {
    return Harvest(level, 10, 100);
}

// Larger units appear only when they are needed: 3725 becomes 01:02:05, 75 becomes 01:15 and 5
// becomes 05. Long times keep their full hours, since %02d sets a minimum width and not a limit.
void TimerItem::CountdownText(int32_t seconds, std::string& out) {
    std::array<char, 48> buf{};
    int n = 0;
    if (seconds >= 3600)
        n = std::snprintf(buf.data(), buf.size(), "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60,
                          seconds % 60);
    else if (seconds >= 60)
        n = std::snprintf(buf.data(), buf.size(), "%02d:%02d", seconds / 60, seconds % 60);
    else
        n = std::snprintf(buf.data(), buf.size(), "%02d", seconds % 60);
    out.assign(buf.data(), static_cast<size_t>(std::max(n, 0)));
}

// ---- Showing and counting down ----

void TimerItem::SetItem(const std::string& ItemName, int32_t ItemValue, int32_t Timer) {
    // The active flag tells an icon in use from a free one. On this path ItemValue and Timer are
    // not read, so a countdown already running goes on unchanged.
    if (gameObject()->activeSelf()) {
        // Shown already: it keeps its state, tappable or not, and alternates the sprites.
        strDoubleItem = ItemName;
        bDoubleItem = true;
        fDoubleTime = 0;
        return;
    }
    // Closed before the object becomes active, so the icon takes no taps until Countdown opens it,
    // whatever state its last use left.
    SetTappable(false);
    gameObject()->SetActive(true);
    if (spr_Timer) spr_Timer->fillAmount = 0;
    if (spr_Icon) spr_Icon->spriteName = ItemName;
    const Kind kind = KindOf(ItemName);
    // These two kinds play the end animation instead of showing a value, and Timer is not read for
    // them.
    if (kind == Kind::Resurrection || kind == Kind::Potion) {
        if (Ani_End) Ani_End->FrameAni(kHealEndFrames, kEndFrameSeconds, kEndFrames, true);
    } else {
        if (lb_Value) lb_Value->text = std::to_string(ItemValue);
        if (Timer != 0) {
            Show(lb_Timer, true);
            nTimerMax = static_cast<float>(Timer);
            nTimerNow = Timer;
            if (lb_Timer) CountdownText(Timer, lb_Timer->text);
        }
    }
    // The clock starts for each kind, even with no countdown to show, because Countdown is what
    // makes the icon tappable.
    fTimer = 0;
    bTimer = true;
}

void TimerItem::Update() {
    const float dt = eng::Time::deltaTime;
    if (bDoubleItem) {
        fDoubleTime += dt;
        if (fDoubleTime >= kDoubleSeconds) {
            fDoubleTime = 0;
            // Swapping keeps the name that is not showing in strDoubleItem, ready for the next
            // turn. OnItemGet reads the icon's sprite, so a tap acts on whichever item is showing
            // at that moment.
            if (spr_Icon) std::swap(spr_Icon->spriteName, strDoubleItem);
        }
    }
    if (bTimer) Countdown(dt);
    if (bWaitCollect_) WaitForCollect(dt);
}

// Works in ticks of one second. Starting from 10 s, four ticks leave nTimerNow at 6 and the gauge
// at (10 - 6) / 10 = 0.4. With 0 left the fill reaches 1, and it is the full gauge that ends the
// countdown.
void TimerItem::Countdown(float dt) {
    fTimer += dt;
    if (fTimer < kCountdownTick) return;
    fTimer = 0;
    --nTimerNow;
    if (lb_Timer) CountdownText(nTimerNow, lb_Timer->text);
    // No countdown at all (0 s) is over at the first tick.
    const float fill = nTimerMax > 0
                           ? std::clamp((nTimerMax - static_cast<float>(nTimerNow)) / nTimerMax, 0.0f, 1.0f)
                           : 1.0f;
    if (spr_Timer) spr_Timer->fillAmount = fill;
    if (fill < 1) return;
    bTimer = false;
    Show(lb_Timer, false);
    PlayWiggle(true);
    SetTappable(true);
}

// The busy overlay gives up on a request after its time-out; so does the icon, taking taps again.
void TimerItem::WaitForCollect(float dt) {
    // Runs only after a farm or mine tap has set bWaitCollect_. ItemGetAni and CollectRefused end
    // the wait earlier by clearing that flag.
    fWaitCollect_ += dt;
    if (fWaitCollect_ < PANEL_Loading::kTimeout) return;
    bWaitCollect_ = false;
    SetTappable(true);
}

bool TimerItem::Tappable() const {
    return collider_ && collider_->enabled;
}

void TimerItem::SetTappable(bool on) {
    if (collider_) collider_->enabled = on;
}

void TimerItem::PlayWiggle(bool on) {
    if (!wiggle_) return;
    if (on) {
        wiggle_->Restart();
        return;
    }
    // Disabling the tween leaves the object at whatever angle it had reached, so the rotation is
    // set back by hand.
    wiggle_->enabled = false;
    gameObject()->localEulerAngles = {};
}

// ---- Collecting ----

void TimerItem::OnItemGet() {
    // Closed before the request goes out, so that a second tap cannot send it again.
    SetTappable(false);
    cSocketProcess* process = cSocketProcess::GetInstance();
    const Kind kind = KindOf(spr_Icon ? spr_Icon->spriteName : std::string_view());
    const int32_t level = LordState::Level();
    switch (kind) {
        // This kind and the potion return without starting the wait, so the time-out in
        // WaitForCollect does not apply to them.
        case Kind::Resurrection:
            if (process) process->req_DrugStoreHealEnd();
            return;
        case Kind::Potion:
            if (process) process->req_MakePotionEnd();
            return;
        case Kind::Farm:
            // The gain is worked out from the level at the time of the tap and only written here;
            // ItemGetAni makes it visible.
            ShowGain(lb_GetItemValue, FarmValue(level));
            if (process) process->req_FarmEat();
            break;
        case Kind::Mine:
            ShowGain(lb_GetItemValue, MineValue(level));
            if (process) process->req_MineEat();
            break;
        case Kind::Other:
            return;
    }
    bWaitCollect_ = true;
    fWaitCollect_ = 0;
}

void TimerItem::CollectRefused() {
    bWaitCollect_ = false;
    SetTappable(true);
}

void TimerItem::ItemGetAni() {
    // The wait ends first, or its time-out could open the collider again while the icon is on its
    // way out.
    bWaitCollect_ = false;
    Play(lb_GetItemValue);
    // Copy i starts i * kFlyingStep later than the first, so the icons leave in a stream and not
    // in one clump.
    if (bGetItem)
        for (int32_t i = 0; i < kFlyingIcons; ++i)
            SetGetItem(static_cast<float>(i) * kFlyingStep);
    // Hiding waits because the gain label is a child of this object and would vanish with it
    // before its tweens had played.
    Invoke("DelayObjcetOut", kHideDelay);
}

void TimerItem::DelayObjcetOut() {
    gameObject()->SetActive(false);
}

// Turns a world position into one relative to copy, which its sprite child needs. With the copy's
// origin at x 100 and a scale of 0.5, world x 150 becomes (150 - 100) / 0.5 = 100. A scale of 0
// gives 0 instead of a division by zero; z is dropped and rotation is not taken into account.
Vec3 TimerItem::ToCopy(const GameObject* copy, Vec3 world) const {
    const Vec3 origin = copy->WorldPosition();
    const Vec3 scale = copy->WorldScale();
    auto local = [](float v, float o, float s) { return s != 0 ? (v - o) / s : 0.0f; };
    return {local(world.x, origin.x, scale.x), local(world.y, origin.y, scale.y), 0};
}

void TimerItem::SetGetItem(float delay) {
    const MainGameUIManager* town = MainGameUIManager::g_Instance;
    if (!town || !town->lb_Top_Food || !obj_GetItem) return;
    // The copy goes beside the money bar's label and not under this icon, so hiding the icon does
    // not take the flying copies with it.
    GameObject* copy = GameObject::Instantiate(obj_GetItem, town->lb_Top_Food->gameObject()->parent());
    if (!copy) return;
    // Must come before ToCopy is used, since that divides by the copy's world scale.
    copy->localScale = {1, 1, 1};
    copy->SetActive(true);
    GameObject* flying = copy->FindChild("spr_Item");
    auto* sprite = flying ? flying->GetComponent<ui::Sprite>() : nullptr;
    auto* flight = flying ? flying->GetComponent<ui::TweenPosition>() : nullptr;
    auto* shrink = flying ? flying->GetComponent<ui::TweenScale>() : nullptr;
    if (!sprite || !flight || !shrink) return;

    // From where the player tapped, scattered a little, to the money bar's icon of the harvest.
    const eng::Vec2 pointer = ui::ScreenToUI(eng::Input::mousePosition());
    MouseStart = {pointer.x, pointer.y, 0};
    const Vec3 scatter{eng::Random::Range(-kScatter, kScatter), eng::Random::Range(-kScatter, kScatter), 0};
    const Vec3 start = ToCopy(copy, MouseStart + scatter);
    flying->localPosition = start;
    sprite->spriteName = spr_Icon ? spr_Icon->spriteName : std::string();
    // The kind has to be read while the sprite still carries the icon's name, because the farm and
    // mine branches replace it. A potion keeps its own picture and flies to the inventory button.
    const Kind kind = KindOf(sprite->spriteName);
    const GameObject* target = nullptr;
    if (kind == Kind::Farm) {
        target = town->spr_Top_Food ? town->spr_Top_Food->gameObject() : nullptr;
        sprite->spriteName = kFlyingFood;
    } else if (kind == Kind::Mine) {
        target = town->spr_Top_Gold ? town->spr_Top_Gold->gameObject() : nullptr;
        sprite->spriteName = kFlyingGold;
    } else if (kind == Kind::Potion) {
        target = town->btn_Inventory ? town->btn_Inventory->gameObject() : nullptr;
    }
    if (target) flight->to = ToCopy(copy, target->WorldPosition());
    flight->from = start;
    flight->delay = delay;
    flight->duration = kFlightSeconds;
    // The end points and the delay are in place before the tween is reset and played, so that it
    // starts from this copy's values.
    flight->ResetToBeginning();
    flight->PlayForward();

    shrink->from = kFlightScaleFrom;
    shrink->to = kFlightScaleTo;
    shrink->delay = delay;
    shrink->duration = kFlightSeconds;
    shrink->ResetToBeginning();
    shrink->PlayForward();
    shrink->enabled = true;
}

// ---- The end of a resurrection ----

void TimerItem::SetKingHealEnd() {
    if (lb_GetItemValue) {
        lb_GetItemValue->text = kHealEnd;
        Play(lb_GetItemValue);
    }
    // The field fighter stands up with full HP; the drug store's bed is empty again.
    eng::Group::SendMessage(LordState::kViews, "OnKingHealEnd");
    // With two items alternating, the flag goes off so that Update stops swapping, and the name is
    // copied to the icon before the string is cleared. The return keeps the closing steps below
    // for an icon with a single item.
    if (bDoubleItem) {
        bDoubleItem = false;
        if (spr_Icon) spr_Icon->spriteName = strDoubleItem;
        strDoubleItem.clear();
        SetTappable(true);
        return;
    }
    SetTappable(false);
    PlayWiggle(false);
    if (Ani_End) Ani_End->StopAni(kHealEndFrames, kEndFrames);
}
