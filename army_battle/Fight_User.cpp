/*
 * Builds and animates one fighter of the card duel, along with his portrait, gauge, card row,
 * figure and effects. Create makes the widgets; from then on Update gathers frame time and, once
 * per fAniDelay, runs one step of the current action, which SetAniType chooses and restarts. The
 * two fighters find each other through the arena, and an attacker's step takes HP directly from
 * the other. Only the red fighter reports the end of a round, so the arena's CheckSkillList is
 * called once for both.
 */
#include "army_battle/Fight_User.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "army_battle/P_Fight.h"
#include "core/AnimationItem.h"
#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/WidgetBuilder.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

// Create puts one of these two in front of each figure name, which gives for example 장군red_대기1 for
// the red side's first idle picture.
constexpr const char* kRedFigure = "장군red_";
constexpr const char* kBlueFigure = "blue장군_";

// The figure's sprites by action: a name the step number 1 or 2 is appended to, or the steps' own
// names (the run before block, dodge and hit; the special strike's five).
struct FigureRow {
    // When this is null the row uses the step names instead; ShowFigure tells the two kinds apart
    // by it.
    const char* looped;  // + 1 or 2
    std::array<const char*, 5> steps;
};
// Indexed by action number, IDLE 0 to RUN_IN 10, so the rows must keep the order of duel::Action.
constexpr std::array<FigureRow, 11> kFigures{{
    {"대기", {}},
    {"가위", {}},
    {"주먹", {}},
    {"보", {}},
    {nullptr, {"달리기2", "막기"}},
    {nullptr, {"달리기2", "회피"}},
    {nullptr, {"달리기2", "맞기"}},
    {nullptr, {"필살1", "필살2", "필살3", "필살2", "필살3"}},
    {"승리", {}},
    {"쓰러짐", {}},
    {"달리기", {}},
}};

constexpr const char* kSpark0 = "spark0_";
constexpr const char* kSpark1 = "spark1_";
constexpr const char* kDefenseFlash = "일기토막기";
constexpr float kEffectFrame = 0.1f;
constexpr int32_t kEffectFrames = 2;
constexpr const char* kBlockText = "막기";
constexpr const char* kDodgeText = "회피";

// lb_State's four looks: font and colours (the text's own, then its gradient).
struct StateStyle {
    int fontSize;
    eng::Color color;
    eng::Color top;
    eng::Color bottom;
};
constexpr eng::Color kWhite{1, 1, 1, 1};
// Indexed by the StateType given to SetLabelState, so the order has to follow the STATE_ values.
constexpr std::array<StateStyle, 4> kStateStyles{{
    {32, kWhite, {1, 0.588f, 0, 1}, {0.929f, 0, 0, 1}},
    {28, kWhite, {1, 0.969f, 0.494f, 1}, {1, 0.635f, 0, 1}},
    {22, {0.808f, 0.984f, 1, 1}, kWhite, kWhite},
    {22, {0.953f, 0.953f, 0.953f, 1}, kWhite, kWhite},
}};
constexpr float kStateRise = 40;
constexpr float kStateSeconds = 0.6f;

constexpr int kSlotSize = 48;
constexpr float kSlotSpacing = 52;
// Centres the row on x = 0: twelve slots have eleven gaps, so the first sits at -52 x 11 / 2 =
// -286 and the last at 286.
constexpr float kFirstSlotX = -kSlotSpacing * (duel::kRounds - 1) / 2;

bool Guards(int32_t action) {
    return action == duel::BLOCK || action == duel::DODGE;
}

void PlayEffect(AnimationItem* ani, const char* frames) {
    if (ani) ani->FrameAni(frames, kEffectFrame, kEffectFrames, false);
}

}  // namespace

Fight_User* Fight_User::Create(const ui::WidgetBuilder& arena, GameObject* parent, bool bMy, eng::Vec3 pos) {
    GameObject* obj = arena.Group(parent, bMy ? "User_Red" : "User_Blue");
    auto* self = obj->AddComponent<Fight_User>();
    self->bMy = bMy;
    const ui::WidgetBuilder b(self);
    // Mirrors the layout: every x multiplied by side falls on the left for red and on the right
    // for blue.
    const float side = bMy ? -1.0f : 1.0f;
    const ui::TextStyle info{.fontSize = 20, .wrap = false};

    self->spr_Profile = b.Sprite(obj, "spr_Profile", {side * 290, 470, 0}, "군주초상기본", {90, 90});
    self->lb_HeroName = b.Label(obj, "lb_HeroName", {side * 155, 492, 0}, {170, 30}, {}, info);
    self->lb_Power_Title = b.Label(obj, "lb_Power_Title", {side * 205, 456, 0}, {70, 28},
                                   LTEXTUI::get(LTEXTUIIDX::MAIN_FIGHT_USERINFO_POWER), {.fontSize = 18});
    self->lb_Power_Value =
        b.Label(obj, "lb_Power_Value", {side * 125, 456, 0}, {90, 28}, {}, {.fontSize = 18, .wrap = false});
    b.Sprite(obj, "spr_HPBack", {side * 175, 415, 0}, "gauge_bg", {280, 20});
    self->spr_HPGage =
        b.Gauge(obj, "spr_HPGage", {side * 175, 415, 0}, bMy ? "gauge_red" : "gauge_blue", {280, 20});

    // The player's own cards lie along the bottom of the arena and the opponent's along the top.
    const float row = bMy ? -380.0f : 345.0f;
    for (size_t i = 0; i < duel::kRounds; ++i)
        self->lSkill[i] =
            b.Sprite(obj, "lSkill" + std::to_string(i), {kFirstSlotX + kSlotSpacing * i, row, 0},
                     duel::kFaceDownSprite, {kSlotSize, kSlotSize});
    self->spr_NowRound = b.Sprite(obj, "spr_NowRound", {kFirstSlotX, row, 0}, "skill_select",
                                  {kSlotSize + 8, kSlotSize + 8}, ui::WidgetBuilder::kSpriteDepth + 1);
    self->spr_NowRound->enabled = false;

    self->spr_NowSkill =
        b.Sprite(obj, "spr_NowSkill", {side * 200, -215, 0}, duel::kFaceDownSprite, {110, 140});
    self->spr_NowSkill_Over = b.Sprite(obj, "spr_NowSkill_Over", {side * 200, -215, 0}, "skill_view_o",
                                       {90, 90}, ui::WidgetBuilder::kSpriteDepth + 1);
    self->spr_NowSkill->enabled = false;
    self->spr_NowSkill_Over->enabled = false;

    // Two nested groups: obj_Place stays at the fighter's starting position and obj_Hero moves
    // inside it. The run and the pushes therefore count x from 0, and the effects and state label,
    // being children of obj_Hero, move along.
    GameObject* place = b.Group(obj, "obj_Place", pos);
    self->obj_Hero = b.Group(place, "obj_Hero");
    self->spr_Hero = b.Sprite(self->obj_Hero, "spr_Hero", {}, {}, {170, 250});
    // Each effect is a hidden sprite one layer above the markers, with an AnimationItem on the
    // same object to play its frames.
    auto effect = [&](const char* name, eng::Vec3 at, ui::Size size) {
        ui::Sprite* s = b.Sprite(self->obj_Hero, name, at, {}, size, ui::WidgetBuilder::kSpriteDepth + 2);
        s->enabled = false;
        auto* ani = s->gameObject()->AddComponent<AnimationItem>();
        ani->spr_Item = s;
        return ani;
    };
    // The sparks fly where this fighter's blow lands, towards the other one.
    self->ani_Spark = effect("ani_Spark", {-side * 90, 30, 0}, {120, 120});
    self->ani_Spark2 = effect("ani_Spark2", {-side * 70, 80, 0}, {100, 100});
    self->ani_Spark3 = effect("ani_Spark3", {-side * 110, -10, 0}, {100, 100});
    self->ani_Defense = effect("ani_Defense", {-side * 60, 20, 0}, {140, 180});
    // Kept because the label drifts upwards each time it is shown, and SetLabelState has to put it
    // back here first.
    self->statePlace_ = {0, 165, 0};
    self->lb_State = b.Label(self->obj_Hero, "lb_State", self->statePlace_, {220, 44}, {}, {.fontSize = 28});
    self->lb_State->enabled = false;

    const char* figure = bMy ? kRedFigure : kBlueFigure;
    for (size_t a = 0; a < kFigures.size(); ++a) {
        const FigureRow& r = kFigures[a];
        for (size_t n = 0; n < self->figures_[a].size(); ++n) {
            // Looped rows get two numbered names, the others their own step names. The remaining
            // entries stay empty, which ShowFigure takes as "keep the current picture".
            if (r.looped && n < 2)
                self->figures_[a][n] = std::string(figure) + r.looped + std::to_string(n + 1);
            else if (!r.looped && r.steps[n])
                self->figures_[a][n] = std::string(figure) + r.steps[n];
        }
    }
    // The figure's sprite was created without a name, so the idle picture is set here and not left
    // to the first step.
    self->ShowFigure(duel::IDLE, 1);
    return self;
}

void Fight_User::Start() {
    fAniDelay = cGlobalInfos::IsDeveloperAccount() ? kDeveloperStepSeconds : kStepSeconds;
}

// Null without an arena, and the arena's fighter itself may be null, so callers have to check the
// result.
Fight_User* Fight_User::Other() const {
    const P_Fight* arena = P_Fight::g_Instance;
    if (!arena) return nullptr;
    return bMy ? arena->User_Blue : arena->User_Red;
}

// lCard holds the real cards for both sides, but only the player's row shows them. The opponent's
// slots stay face down, so his list is not given away before it is played.
void Fight_User::SetSkillList(const std::string& SkillList) {
    str_SkillType = SkillList;
    lCard = duel::ReadCardList(SkillList);
    for (size_t i = 0; i < lSkill.size(); ++i)
        if (lSkill[i]) lSkill[i]->spriteName = bMy ? duel::SpriteOfCard(lCard[i]) : duel::kFaceDownSprite;
}

// Both counters restart, so the new action's step 1 comes a full fAniDelay from now and not in the
// middle of the old interval. Steps count from 1.
void Fight_User::SetAniType(int32_t AniType) {
    nHero_AniType = AniType;
    fAniTime = 0;
    nAniFrame = 1;
}

void Fight_User::SetHpFill(float fill) {
    fHpFill = fill;
    if (spr_HPGage) spr_HPGage->fillAmount = fill;
}

void Fight_User::SetLabelState(int32_t StateType, const std::string& strState) {
    if (!lb_State || StateType < 0 || StateType >= static_cast<int32_t>(kStateStyles.size())) return;
    if (StateType == STATE_SPECIAL || StateType == STATE_DAMAGE) {
        // Damage is a whole power, so the hundredfold is a whole number.
        const double shown = std::min(eng::text::ToDouble(strState) * 100, 1e15);
        // A power of 37 is shown as 3700, while zero, a negative value or unreadable text that
        // parses as 0 shows "100". The cap of 1e15 keeps the value within what llround can return.
        lb_State->text = shown > 0 ? eng::text::FormatN0(std::llround(shown)) : "100";
    } else {
        lb_State->text = strState;
    }
    const StateStyle& look = kStateStyles[static_cast<size_t>(StateType)];
    lb_State->fontSize = look.fontSize;
    lb_State->color = look.color;
    lb_State->applyGradient = true;
    lb_State->gradientTop = look.top;
    lb_State->gradientBottom = look.bottom;
    lb_State->enabled = true;
    // It rises from over the fighter and fades.
    GameObject* obj = lb_State->gameObject();
    obj->localPosition = statePlace_;
    ui::TweenPosition::Begin(obj, kStateSeconds, statePlace_ + eng::Vec3{0, kStateRise, 0});
    // An earlier showing may have left the label faded out. Setting the start to 1 and sampling at
    // 0 makes it fully visible at once, before the fade runs.
    if (ui::TweenAlpha* fade = ui::TweenAlpha::Begin(obj, kStateSeconds, 0)) {
        fade->from = 1;
        fade->Sample(0);
    }
}

void Fight_User::Update() {
    const P_Fight* arena = P_Fight::g_Instance;
    // While the arena is hidden no time is gathered, so an action pauses and does not catch up
    // later.
    if (!arena || !arena->Shown()) return;
    fAniTime += eng::Time::deltaTime;
    if (fAniTime < fAniDelay) return;
    // Set to zero, not reduced by the delay: a frame that lasts three delays still makes a single
    // step, so no blow or picture is skipped.
    fAniTime = 0;
    Step();
}

void Fight_User::Step() {
    switch (nHero_AniType) {
        case duel::SCISSORS:
        case duel::ROCK:
        case duel::PAPER:
            StepAttack();
            break;
        case duel::BLOCK:
        case duel::DODGE:
        case duel::HIT:
            StepGuard();
            break;
        case duel::SPECIAL:
            StepSpecial();
            break;
        case duel::IDLE:
        case duel::VICTORY:
        case duel::DOWN:
        case duel::RUN_IN:
            StepLoop();
            break;
        default:
            break;
    }
}

void Fight_User::StepLoop() {
    if (nHero_AniType == duel::RUN_IN && obj_Hero) {
        float& x = obj_Hero->localPosition.x;
        // The position is tested before moving. Red's arrival ends the run for both, while blue
        // simply stops at the mirrored point and waits for the arena to give the next action.
        if (bMy && x >= kRunInX) {
            EndRound();
            return;
        }
        if (!bMy && x <= -kRunInX) return;
        x += bMy ? kRunStep : -kRunStep;
    }
    ShowFigure(nHero_AniType, nAniFrame);
    if (++nAniFrame <= 2) return;
    nAniFrame = 1;
    // Reached after the second picture, so the duel counts as running until the victory or the
    // fall has been shown in full.
    if (nHero_AniType == duel::VICTORY || nHero_AniType == duel::DOWN)
        if (P_Fight* arena = P_Fight::g_Instance) arena->bGame = false;
}

// Step 1 shows the first picture, step 2 the second with the blow, and at step 3 red ends the
// round. Blue then stands still until the arena gives it a new action.
void Fight_User::StepAttack() {
    constexpr int32_t kBlowStep = 2;
    constexpr int32_t kEndStep = 3;
    if (nAniFrame >= kEndStep) {
        if (bMy) EndRound();
        return;
    }
    ShowFigure(nHero_AniType, nAniFrame);
    if (nAniFrame == kBlowStep)
        if (Fight_User* other = Other()) Blow(*other);
    ++nAniFrame;
}

void Fight_User::StepGuard() {
    const Fight_User* other = Other();
    const int32_t theirs = other ? other->nHero_AniType : duel::IDLE;
    // The guard has to last as long as the other side's action: six steps against a special
    // strike, three otherwise, the same numbers as duel::StepsOf.
    const int32_t endStep = theirs == duel::SPECIAL ? 6 : 3;
    if (bMy && nAniFrame >= endStep) {
        EndRound();
        return;
    }
    ShowFigure(nHero_AniType, nAniFrame);
    // Step 1 is only the run-up; the reactions below start with step 2, the step at which an
    // ordinary attack lands.
    if (nAniFrame++ == 1) return;
    switch (nHero_AniType) {
        case duel::BLOCK:
            // With both sides on guard no blow falls, so there is nothing to flash, name or be
            // pushed by.
            if (Guards(theirs)) break;
            PlayEffect(ani_Defense, kDefenseFlash);
            SetLabelState(STATE_BLOCK, kBlockText);
            Shift(bMy ? -kBlockShift : kBlockShift);
            break;
        case duel::DODGE:
            if (!Guards(theirs)) SetLabelState(STATE_DODGE, kDodgeText);
            break;
        case duel::HIT:
            // A hit takes the attacker's whole power, so his nPower is the damage to show.
            SetLabelState(theirs == duel::SPECIAL ? STATE_SPECIAL : STATE_DAMAGE,
                          std::to_string(other ? other->nPower : 0));
            Shift(bMy ? -kHitShift : kHitShift);
            break;
        default:
            break;
    }
}

// Steps 1 to 5 show the five pictures, with blows at 3 and 5 to match the two that duel::BlowsOf
// counts. At step 6 red ends the round.
void Fight_User::StepSpecial() {
    constexpr int32_t kEndStep = 6;
    if (nAniFrame >= kEndStep) {
        if (bMy) EndRound();
        return;
    }
    Fight_User* other = Other();
    // Sparks appear only when the other side is not guarding. The blows are struck either way,
    // because a block still lets 0.3 of the power through.
    const bool open = !other || !Guards(other->nHero_AniType);
    ShowFigure(duel::SPECIAL, nAniFrame);
    if (nAniFrame == 2 || nAniFrame == 4) {
        if (open) {
            PlayEffect(ani_Spark2, kSpark1);
            PlayEffect(ani_Spark3, kSpark1);
        }
    } else if (nAniFrame == 3 || nAniFrame == 5) {
        if (other) Blow(*other);
        if (open) PlayEffect(ani_Spark, kSpark1);
    }
    ++nAniFrame;
}

// Uses both current actions to settle one blow of this fighter. In a tie neither side plays the
// hit action that would show its damage, so each attacker puts the other's power over himself.
void Fight_User::Blow(Fight_User& target) {
    const int32_t mine = nHero_AniType;
    const int32_t theirs = target.nHero_AniType;
    // A tie: the other side's mirrored blow lands on this one at the same step.
    if (theirs == mine)
        SetLabelState(mine == duel::SPECIAL ? STATE_SPECIAL : STATE_DAMAGE, std::to_string(target.nPower));
    if (theirs == duel::DODGE) return;
    const float loss = duel::BlowLoss(theirs, nPower);
    // The gauge is worked out before nHp changes because FillAfter subtracts the loss itself. From
    // 100 of 100 HP a loss of 30 gives 0.7; in the reverse order it would be taken twice and give
    // 0.4.
    target.SetHpFill(duel::FillAfter(target.nHp, loss, target.nMaxHp));
    target.nHp -= loss;
    // The special strike is left out because StepSpecial plays its own sparks.
    if (mine != duel::SPECIAL && !Guards(theirs)) PlayEffect(ani_Spark, kSpark0);
}

// Both fighters move by the same amount, so a push carries the pair across the arena and the
// distance between them stays the same.
void Fight_User::Shift(float dx) {
    for (Fight_User* f : {this, Other()})
        if (f && f->obj_Hero) f->obj_Hero->localPosition.x += dx;
}

void Fight_User::EndRound() {
    if (P_Fight* arena = P_Fight::g_Instance) arena->CheckSkillList();
}

void Fight_User::ShowFigure(int32_t action, int32_t step) {
    if (!spr_Hero || action < 0 || action >= static_cast<int32_t>(figures_.size())) return;
    const auto& names = figures_[static_cast<size_t>(action)];
    const FigureRow& row = kFigures[static_cast<size_t>(action)];
    // Block, dodge and hit run first, then hold their own sprite.
    size_t i = static_cast<size_t>(std::max(step, 1) - 1);
    // Rows without a third name have just the run and one pose, so later steps hold the pose: step
    // 4 of a hit would be index 3 and is brought back to 1. The special strike has five names and
    // uses them all.
    if (!row.looped && !row.steps[2]) i = std::min<size_t>(i, 1);
    // A step without a picture leaves the last one standing instead of clearing the sprite.
    if (i >= names.size() || names[i].empty()) return;
    spr_Hero->spriteName = names[i];
}
