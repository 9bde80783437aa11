/*
 * Shows the outcome of a raid as a timed sequence and then sends the claim. SetRes fills in the
 * stage, the item counts and the count-up targets; EnablePOP(true) resets the display and starts a
 * chain in which PlayAni1, PlayAni2 and PlayAni3 reveal one group each, half a second apart. The
 * last two also raise flags that Update reads to run the count-up and the bonus spin. The claim
 * button appears when the spin ends, and OnReward then reports the kills and closes both the
 * result and the raid.
 */
#include "tower_raid/P_HAOMOON_RESULT.h"

#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "core/Attach.h"
#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/text/Concat.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "tower_raid/P_HAOMOON.h"

namespace ui = eng::ui;

namespace {

// Rows must stay in ascending fromKills order, since RewardOf keeps the last row that fits and the
// reward pop-up derives the end of a range from the row after it. The first row starts at 0, so
// every non-negative count has a row.
constexpr std::array<P_HAOMOON_RESULT::RewardRow, 11> kRewards = {{
    {0, {0, 0, 0, 0, 0}, false},
    {5, {5, 0, 0, 0, 1}, false},
    {10, {10, 0, 0, 0, 2}, false},
    {15, {15, 0, 0, 0, 3}, false},
    {20, {20, 0, 0, 0, 5}, false},
    {25, {20, 3, 0, 0, 7}, false},
    {30, {20, 6, 0, 0, 9}, false},
    {35, {20, 9, 0, 0, 11}, false},
    {40, {20, 9, 2, 0, 14}, false},
    {45, {20, 9, 4, 0, 17}, false},
    {49, {20, 9, 4, 1, 22}, true},
}};

// The bonus icon's cycle while it spins.
constexpr std::array<int32_t, 7> kIconCycle = {86, 69, 70, 71, 72, 73, 74};

constexpr const char* kStepWord = "단계 클리어";

void Show(eng::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

void Show(ui::Button* b, bool on) {
    if (b) Show(b->gameObject(), on);
}

void SetText(ui::Label* l, std::string_view text) {
    if (l) l->text.assign(text);
}

}  // namespace

const std::array<P_HAOMOON_RESULT::RewardRow, 11>& P_HAOMOON_RESULT::RewardTable() {
    return kRewards;
}

const P_HAOMOON_RESULT::RewardRow& P_HAOMOON_RESULT::RewardOf(int32_t kills) {
    // Starting on the first row gives a negative count a row too. With 47 kills the rows from 0 to
    // 45 match in turn and 49 does not, which leaves {20, 9, 4, 0, 17}; 49 or more reach the last
    // row.
    const RewardRow* row = &kRewards.front();
    for (const RewardRow& r : kRewards)
        if (kills >= r.fromKills) row = &r;
    return *row;
}

P_HAOMOON_RESULT* P_HAOMOON_RESULT::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_HAOMOON_RESULT", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_HAOMOON_RESULT>();
    P_HAOMOON_RESULT& r = *self;
    r.p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Label(obj, "lb_Title", {0, 470, 0}, {400, 50}, "하오문 결과", {.fontSize = 36});
    r.lb_step = b.Label(obj, "lb_step", {0, 390, 0}, {400, 50}, {}, {.fontSize = 32});

    // The five reward items.
    r.obj_Ani1 = b.Group(obj, "obj_Ani1", {0, 230, 0});
    b.Label(r.obj_Ani1, "lb_ItemTitle", {0, 105, 0}, {300, 36}, "보상 아이템", {.fontSize = 26});
    // Pointers to members let one loop build each icon with its count and store the label in its
    // own field. Column i stands at x = -240 + 120i, so the five run from -240 to 240.
    ui::Label* P_HAOMOON_RESULT::*kItems[] = {&P_HAOMOON_RESULT::lb_itme1, &P_HAOMOON_RESULT::lb_itme2,
                                              &P_HAOMOON_RESULT::lb_itme3, &P_HAOMOON_RESULT::lb_itme4,
                                              &P_HAOMOON_RESULT::lb_itme5};
    for (size_t i = 0; i < std::size(kItems); ++i) {
        const std::string n = std::to_string(i + 1);
        const float x = -240 + 120 * static_cast<float>(i);
        b.Sprite(r.obj_Ani1, "spr_Item" + n, {x, 15, 0}, "하오문보상" + n, {96, 96});
        r.*kItems[i] = b.Label(r.obj_Ani1, "lb_itme" + n, {x, -58, 0}, {100, 34}, "0", {.fontSize = 24});
    }

    // Gold, food and EXP, counted up.
    r.obj_Ani2 = b.Group(obj, "obj_Ani2", {0, -10, 0});
    struct Figure {
        const char* name;
        const char* caption;
        ui::Label* P_HAOMOON_RESULT::*label;
    };
    constexpr std::array<Figure, 3> kFigures = {{
        {"lb_good", "금", &P_HAOMOON_RESULT::lb_good},
        {"lb_amount_of_money", "식량", &P_HAOMOON_RESULT::lb_amount_of_money},
        {"lb_exp", "경험치", &P_HAOMOON_RESULT::lb_exp},
    }};
    for (size_t i = 0; i < kFigures.size(); ++i) {
        const float y = 60 - 60 * static_cast<float>(i);
        b.Label(r.obj_Ani2, std::string(kFigures[i].name) + "_title", {-160, y, 0}, {160, 40},
                kFigures[i].caption, {.fontSize = 26});
        r.*(kFigures[i].label) = b.Label(r.obj_Ani2, kFigures[i].name, {230, y, 0}, {300, 40}, "0",
                                         {.fontSize = 28, .alignment = ui::Label::Alignment::Right});
    }

    // The bonus item.
    r.obj_Ani3 = b.Group(obj, "obj_Ani3", {0, -250, 0});
    b.Label(r.obj_Ani3, "lb_BonusTitle", {0, 95, 0}, {300, 36}, "보너스", {.fontSize = 26});
    r.spr_AddItem = b.Sprite(r.obj_Ani3, "spr_AddItem", {0, 10, 0}, std::to_string(kFirstIcon), {110, 110});
    r.lb_AddItemValue = b.Label(r.obj_Ani3, "lb_AddItemValue", {0, -70, 0}, {160, 36}, {}, {.fontSize = 26});

    r.btn_Reward = b.Button(obj, "btn_Reward", {0, -470, 0}, {260, 80}, ui::WidgetBuilder::kButtonSprite,
                            "OnReward", "보상 받기", {.fontSize = 28});
    for (eng::GameObject* part : {r.obj_Ani1, r.obj_Ani2, r.obj_Ani3, r.btn_Reward->gameObject()})
        Show(part, false);
    return self;
}

void P_HAOMOON_RESULT::Awake() {
    g_Instance = this;
}

void P_HAOMOON_RESULT::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

const eng::MethodTable& P_HAOMOON_RESULT::Methods() const {
    static const auto table = eng::MethodTable::Of<P_HAOMOON_RESULT>(
        {
            {"PlayAni1", &P_HAOMOON_RESULT::PlayAni1},
            {"PlayAni2", &P_HAOMOON_RESULT::PlayAni2},
            {"PlayAni3", &P_HAOMOON_RESULT::PlayAni3},
            {"OnReward", &P_HAOMOON_RESULT::OnReward},
        },
        &Behaviour::Methods());
    return table;
}

bool P_HAOMOON_RESULT::IsShown() const {
    return p_Pop && attach::Shown(*p_Pop->gameObject());
}

void P_HAOMOON_RESULT::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        bNumberAni = false;
        if (stack) stack->EnablePOP(false, p_Pop);
        return;
    }
    if (SOUND01* sound = SOUND01::Instance) sound->play(SOUNDIDX01::HAOOMOON_RESULT, 0, false);
    // Opened again (the bonus of a cleared raid), the sequence starts over: nothing of the first
    // one may still step it on.
    for (const char* step : {"PlayAni1", "PlayAni2", "PlayAni3"})
        CancelInvoke(step);
    bNumberAni = bAddRewardAni = false;
    for (eng::GameObject* part : {obj_Ani1, obj_Ani2, obj_Ani3})
        Show(part, false);
    Show(btn_Reward, false);
    // The display goes back to its start, but the targets from SetRes and the bonus in nAddItem
    // and nAddItemValue are left as they are, so new ones have to be set separately.
    nShownMoney = nShownFood = nShownExp = 0;
    for (ui::Label* figure : {lb_good, lb_amount_of_money, lb_exp})
        SetText(figure, "0");
    SetText(lb_AddItemValue, {});
    if (spr_AddItem) {
        spr_AddItem->spriteName = std::to_string(kFirstIcon);
        spr_AddItem->gameObject()->localEulerAngles = {};
    }
    fAddAni = 0;
    if (stack) stack->EnablePOP(true, p_Pop);
    // The steps come 0.5, 1 and 1.5 seconds after opening; with the 3-second spin the button
    // follows at about 4.5 seconds.
    Invoke("PlayAni1", kStepSeconds);
}

void P_HAOMOON_RESULT::SetRes(int32_t stage, int32_t item1, int32_t item2, int32_t item3, int32_t item4,
                              int32_t item5, int32_t gold, int32_t rice, int32_t exp) {
    SetText(lb_step, eng::text::Concat({std::to_string(stage), kStepWord}));
    const std::array<std::pair<ui::Label*, int32_t>, 5> counts = {
        {{lb_itme1, item1}, {lb_itme2, item2}, {lb_itme3, item3}, {lb_itme4, item4}, {lb_itme5, item5}}};
    for (const auto& [label, n] : counts)
        SetText(label, std::to_string(n));
    // Only the targets change here; the labels follow in RunCountUp, from the nShown figures that
    // EnablePOP(true) zeroes.
    nResultMoney = gold;
    nResultFood = rice;
    nResultExp = exp;
}

void P_HAOMOON_RESULT::PlayAni1() {
    Show(obj_Ani1, true);
    Invoke("PlayAni2", kStepSeconds);
}

void P_HAOMOON_RESULT::PlayAni2() {
    Show(obj_Ani2, true);
    bNumberAni = true;
    Invoke("PlayAni3", kStepSeconds);
}

void P_HAOMOON_RESULT::PlayAni3() {
    Show(obj_Ani3, true);
    bAddRewardAni = true;
}

void P_HAOMOON_RESULT::OnReward() {
    P_HAOMOON* raid = P_HAOMOON::g_Instance;
    // The kills and EXP are read before the raid is closed below; with no raid both go out as 0.
    // The pop-ups close without waiting for the reply.
    if (cSocketProcess* process = cSocketProcess::GetInstance())
        process->req_HaomooonResult(raid ? raid->kill : 0, raid ? raid->EXP : 0);
    EnablePOP(false);
    if (raid) raid->EnablePOP(false);
}

// ---- Every frame ----

int32_t P_HAOMOON_RESULT::CountUp(int32_t shown, int32_t target) {
    // A figure already at or beyond its target, such as 0 with a negative target, comes back
    // unchanged. From 0, a target of 99 rises by 2 and takes 50 steps, the last one cut from 100
    // to 99; a target of 12345 rises by 123 and arrives on step 101.
    if (shown >= target) return shown;
    const int32_t step = target >= -99 && target <= 99 ? 2 : target / 100;
    // Widened to 64 bits because shown plus step could pass the int32_t limit when the target lies
    // close to it.
    const int64_t next = static_cast<int64_t>(shown) + step;
    return next > target ? target : static_cast<int32_t>(next);
}

void P_HAOMOON_RESULT::Update() {
    if (bNumberAni) RunCountUp();
    if (bAddRewardAni) RunSpin();
}

void P_HAOMOON_RESULT::RunCountUp() {
    const std::array<std::tuple<ui::Label*, int32_t*, int32_t>, 3> figures = {{
        {lb_good, &nShownMoney, nResultMoney},
        {lb_amount_of_money, &nShownFood, nResultFood},
        {lb_exp, &nShownExp, nResultExp},
    }};
    for (const auto& [label, shown, target] : figures) {
        // A figure that has arrived is skipped, so its label is not rewritten while the others
        // still count. bNumberAni stays set afterwards, and the later frames simply skip all
        // three.
        if (*shown >= target) continue;
        *shown = CountUp(*shown, target);
        SetText(label, eng::text::FormatN0(*shown));
    }
}

void P_HAOMOON_RESULT::RunSpin() {
    if (!spr_AddItem) return;
    fAddAni += eng::Time::deltaTime;
    eng::Vec3& angles = spr_AddItem->gameObject()->localEulerAngles;
    angles.y = std::fmod(angles.y + kSpinDegrees, 360.0f);
    const int angle = static_cast<int>(angles.y);
    // At 30 degrees a frame the sprite reaches 180 on the sixth frame and 0 on the twelfth, so the
    // icon changes every six frames. The end of the spin depends on elapsed seconds instead. A
    // kSpinDegrees that does not divide 180 could step over one of the two angles.
    if (angle == 0 || angle == 180) {
        for (size_t i = 0; i < kIconCycle.size(); ++i) {
            if (spr_AddItem->spriteName != std::to_string(kIconCycle[i])) continue;
            spr_AddItem->spriteName = std::to_string(kIconCycle[(i + 1) % kIconCycle.size()]);
            // Without the break the new name would match the next entry in the same pass, and the
            // icon would run on through the list to 86.
            break;
        }
    }
    if (fAddAni <= kSpinSeconds) return;
    bAddRewardAni = false;
    Show(btn_Reward, true);
    // The drawn item replaces whatever icon the spin stopped on, and clearing angles, a reference
    // to the sprite's own rotation, undoes the turn.
    spr_AddItem->spriteName = std::to_string(nAddItem);
    SetText(lb_AddItemValue, std::to_string(nAddItemValue));
    angles = {};
}
