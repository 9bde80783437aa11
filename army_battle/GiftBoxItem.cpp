/*
 * Runs one reward box from its drop to the reveal of its prize. A tap only sends the box number to
 * the server; the box opens when Open is called with a prize. From then on Update drives the rest:
 * the first glow step brings out the icon and starts its turn, and the turn swaps in the stored
 * prize. Clear returns everything to the closed, hidden state, from which DropIn shows the box
 * again.
 */
#include "army_battle/GiftBoxItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "army_battle/P_GiftBox.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/WidgetBuilder.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

// The prize icons by kind: gold, food and the third kind.
constexpr const char* kPrizeIcons[] = {"87", "88", "89"};
constexpr const char* kBlankIcon = "item00";
constexpr const char* kGlow = "item_light";
constexpr const char* kGlowClosed = "item_light2";
constexpr float kDropFromY = 335;
constexpr float kEdgeOn = 270;
// Must stay under half of kTurnStep so that one step of a turn matches, and that step has to land
// inside it: steps of 7 would pass from 266 to 273 and miss the swap on the first turn.
constexpr float kNear = 2;
constexpr float kWiggleDegrees = 8;
constexpr float kWiggleTurns = 3;
constexpr float kWiggleSway = 6;

// The glow's sprite number of a step: 0, 1, 2, 1, 2, ...
int32_t GlowFrame(int32_t step) {
    return step == 0 ? 0 : 1 + (step - 1) % 2;
}

// The prize icon at a turn about its upright axis: the window draws no rotation, so its width
// follows the turn, nothing at all when edge-on.
void ShowTurn(eng::ui::Sprite* icon, float degrees) {
    if (!icon) return;
    eng::GameObject* obj = icon->gameObject();
    obj->localEulerAngles.y = degrees;
    // Full width at 0, none at 90 and 270, and negative in between, so the icon is mirrored there
    // (-1 at 180).
    obj->localScale.x = std::cos(degrees * std::numbers::pi_v<float> / 180);
}

}  // namespace

GiftBoxItem* GiftBoxItem::Create(GameObject* parent, int32_t nBoxUnique, eng::Vec3 pos) {
    const ui::WidgetBuilder plain;
    GameObject* obj = plain.Group(parent, "GiftBoxItem" + std::to_string(nBoxUnique), pos);
    auto* self = obj->AddComponent<GiftBoxItem>();
    self->nBoxUnique = nBoxUnique;
    self->vOri = pos;
    const ui::WidgetBuilder b(self);
    self->spr_Light = b.Sprite(obj, "spr_Light", {}, kGlowClosed, {190, 190}, ui::WidgetBuilder::kGaugeDepth);
    self->btn_Box = b.Button(obj, "btn_Box", {}, {150, 150}, kClosed, "OnBox");
    self->obj_Item = b.Group(obj, "obj_Item", {0, 10, 0});
    self->spr_Item =
        b.Sprite(self->obj_Item, "spr_Item", {}, kBlankIcon, {80, 80}, ui::WidgetBuilder::kButtonDepth + 1);
    self->spr_Item->atlas = "Atlas/Item";
    self->lb_Value = b.Label(self->obj_Item, "lb_Value", {0, -62, 0}, {170, 34}, {}, {.fontSize = 26});
    // A new box starts closed, hidden and deaf to taps; DropIn shows it and SetTappable(true) arms
    // it.
    self->Clear();
    return self;
}

const eng::MethodTable& GiftBoxItem::Methods() const {
    static const auto table =
        eng::MethodTable::Of<GiftBoxItem>({{"OnBox", &GiftBoxItem::OnBox}}, &Behaviour::Methods());
    return table;
}

void GiftBoxItem::OnBox() {
    P_GiftBox* chests = P_GiftBox::g_Instance;
    if (!chests || chests->KeyCount() == 0) return;
    // Taps go off before the request is sent, so a second tap cannot ask again while the first is
    // pending.
    chests->SetBoxesTappable(false);
    cSocketProcess* process = cSocketProcess::GetInstance();
    if (!process) return;
    process->lOpenBox.push_back(nBoxUnique);
    process->req_AIFightBoxOpen(nBoxUnique);
}

void GiftBoxItem::SetItem(int32_t type, int32_t nValue) {
    // Kinds count from 1, so kind 2 takes kPrizeIcons[1], "88". Any other kind shows the blank
    // icon, yet the amount still appears.
    if (spr_Item) spr_Item->spriteName = type >= 1 && type <= 3 ? kPrizeIcons[type - 1] : kBlankIcon;
    if (lb_Value) {
        lb_Value->text = "+" + std::to_string(nValue);
        lb_Value->enabled = true;
    }
}

void GiftBoxItem::Clear() {
    if (btn_Box) btn_Box->normalSprite = kClosed;
    bOpen = false;
    bTurnItem = false;
    fTime = 0;
    nFrame = 0;
    fTurn = 0;
    wiggle_ = 0;
    ShowTurn(spr_Item, 0);
    if (spr_Item) spr_Item->spriteName = kBlankIcon;
    if (spr_Light) spr_Light->spriteName = kGlowClosed;
    if (lb_Value) lb_Value->enabled = false;
    SetTappable(false);
    if (obj_Item) obj_Item->SetActive(false);
    gameObject()->localEulerAngles = {};
    gameObject()->SetActive(false);
}

void GiftBoxItem::Open(int32_t type, int32_t nValue) {
    if (btn_Box) btn_Box->normalSprite = kOpened;
    bOpen = true;
    // The prize is only stored here; the icon stays blank until Turn reaches the edge-on angle.
    nItemType = type;
    nItemValue = nValue;
}

void GiftBoxItem::SetTappable(bool on) {
    if (btn_Box) btn_Box->isEnabled = on;
}

void GiftBoxItem::Wiggle() {
    wiggle_ = kWiggleSeconds;
}

void GiftBoxItem::DropIn(float seconds) {
    GameObject* obj = gameObject();
    obj->SetActive(true);
    obj->localPosition = {vOri.x, kDropFromY, 0};
    ui::TweenPosition::Begin(obj, seconds, vOri);
}

void GiftBoxItem::Update() {
    const float dt = eng::Time::deltaTime;
    if (wiggle_ > 0) {
        wiggle_ = std::max(0.0f, wiggle_ - dt);
        // t runs from 0 to 1 while the swing fades. At t = 1/12 the sine is 1 and swing is 11/12,
        // about 7.3 degrees and 5.5 units; at t = 1 it is 0, which leaves the box exactly upright
        // and in place.
        const float t = 1 - wiggle_ / kWiggleSeconds;
        const float swing = (1 - t) * std::sin(2 * std::numbers::pi_v<float> * kWiggleTurns * t);
        // The window draws no rotation: the box also sways sideways as it rocks.
        eng::GameObject* obj = gameObject();
        obj->localEulerAngles.z = kWiggleDegrees * swing;
        obj->localPosition.x = vOri.x + kWiggleSway * swing;
    }
    if (bOpen) {
        fTime += dt;
        if (fTime >= kGlowStep) {
            // Time past the step is dropped, so a glow step lasts at least kGlowStep and one frame
            // advances at most one step.
            fTime = 0;
            Glow();
        }
    }
    if (bTurnItem) Turn();
}

void GiftBoxItem::Glow() {
    // Only the first step starts the turn. nFrame keeps growing until Clear, so the glow goes on
    // alternating without turning the prize again.
    if (nFrame == 0) {
        if (obj_Item) obj_Item->SetActive(true);
        bTurnItem = true;
    }
    if (spr_Light) spr_Light->spriteName = kGlow + std::to_string(GlowFrame(nFrame));
    ++nFrame;
}

void GiftBoxItem::Turn() {
    fTurn += kTurnStep;
    if (fTurn >= 360) fTurn -= 360;
    ShowTurn(spr_Item, fTurn);
    if (std::abs(fTurn - kEdgeOn) <= kNear) {
        // The icon has no width at 270, which hides the change of sprite. The balance is asked for
        // at this same step, once a turn.
        SetItem(nItemType, nItemValue);
        if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_NewMoney();
    } else if (fTurn <= kNear || fTurn >= 360 - kNear) {
        bTurnItem = false;
        fTurn = 0;
        ShowTurn(spr_Item, 0);
    }
}
