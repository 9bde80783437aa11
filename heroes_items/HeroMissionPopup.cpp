/*
 * Drives the pop-up from which a timed hero mission is sent. Build lays out the widgets and Start
 * parks the panel; EnablePOP resets the choices and puts it on the pop-up stack. OnHero opens the
 * roster, whose pick writes the hero button, and the arrows change the time, after which
 * SucPercent recomputes the chance shown. OnStart sends the request that the mission's table row
 * names.
 */
#include "heroes_items/HeroMissionPopup.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"

namespace ui = eng::ui;

namespace {

// ---- Tables ----

// The base chance by the hero's charm, for the fortune search and the recruitment.
struct ChanceRow {
    // Highest charm the row covers, inclusive: charm 35 still takes the first row, 36 the second.
    int32_t upToCharm;
    int32_t findHero;
    int32_t selectHero;
};
// Rows must stay in rising charm order, since SucPercent takes the first one that fits, and the
// last must stay at 100, where the extra steps begin.
constexpr std::array<ChanceRow, 12> kChances{{
    {35, 10, 4},
    {40, 12, 5},
    {50, 14, 6},
    {60, 16, 7},
    {73, 18, 8},
    {80, 20, 9},
    {89, 22, 10},
    {91, 24, 11},
    {94, 26, 12},
    {97, 28, 13},
    {99, 30, 14},
    {100, 32, 15},
}};
// Above 100, every whole ten of charm adds a step to the base of 100.
constexpr int32_t kCharmStep = 10;

// What tells the two missions apart.
struct MissionRow {
    const char* title;
    // Points at the ChanceRow column to read, so both missions share one lookup loop.
    int32_t ChanceRow::*base;
    int32_t stepAbove100;
    std::array<int32_t, 3> timeBonus;  // for time options 1 to 3
    bool (cSocketProcess::*start)(int64_t, int32_t, int32_t);
};
// Indexed by the value of Mission, so the rows must keep the enum's order: FindHero, then
// SelectHero.
constexpr std::array<MissionRow, 2> kMissions{{
    {"기연", &ChanceRow::findHero, 2, {3, 7, 15}, &cSocketProcess::req_FindHero},
    {"등용", &ChanceRow::selectHero, 1, {2, 4, 8}, &cSocketProcess::req_SelectHero},
}};

const MissionRow& RowOf(HeroMissionPopup::Mission m) {
    return kMissions[static_cast<size_t>(m)];
}

// The time options, both missions alike.
struct TimeRow {
    const char* time;
    const char* money;
};
// Display text only: the request carries the option's number. A row's place must match it, option
// 1 being row 0.
constexpr std::array<TimeRow, 3> kTimes{{{"6 시간", "-600"}, {"12 시간", "-1,200"}, {"24 시간", "-2,400"}}};

constexpr int32_t kMaxChance = 100;
constexpr const char* kNoHeroText = "장수를 선택해주세요.";

// ---- Layout ----

constexpr ui::TextStyle kTitle{.fontSize = 36};
constexpr ui::TextStyle kValue{.fontSize = 28};
constexpr ui::TextStyle kButtonCaption{.fontSize = 26};
constexpr int kHeroSlot = 200;

}  // namespace

// ---- Building ----

void HeroMissionPopup::Build(ui::Panel* panel) {
    p_Pop = panel;
    eng::GameObject* obj = panel->gameObject();
    const ui::WidgetBuilder b(this);
    b.Label(obj, "lb_Title", {0, 470, 0}, {500, 50}, RowOf(mission_).title, kTitle);
    b.Button(obj, "BTN_Close", {310, 560, 0}, {70, 60}, ui::WidgetBuilder::kButtonSprite, "OnExit", "X",
             kButtonCaption);
    btn_Hero = HeroItem::CreateHeroButton(b, obj, {0, 260, 0}, kHeroSlot, "OnHero", spr_Plus);
    lb_SucPercent = b.Label(obj, "lb_SucPercent", {0, 110, 0}, {400, 40}, {}, kValue);
    // No charm is known yet, so the chance stays hidden until SetSucPercent shows it.
    lb_SucPercent->gameObject()->SetActive(false);

    b.Button(obj, "BTN_Down", {-220, 0, 0}, {80, 90}, "btn_arrow_left", "OnDown", "<", {.fontSize = 30});
    lb_Time = b.Label(obj, "lb_Time", {0, 0, 0}, {300, 44}, kTimes[0].time, {.fontSize = 32});
    b.Button(obj, "BTN_Up", {220, 0, 0}, {80, 90}, "btn_arrow_right", "OnUp", ">", {.fontSize = 30});
    b.Sprite(obj, "spr_Gold", {-90, -80, 0}, "top_icon01", {36, 36});
    lb_Money = b.Label(obj, "lb_Money", {-60, -80, 0}, {200, 40}, kTimes[0].money,
                       {.fontSize = 28, .alignment = ui::Label::Alignment::Left});

    b.Button(obj, "BTN_Start", {0, -260, 0}, {240, 86}, ui::WidgetBuilder::kButtonSprite, "OnStart", "시작",
             {.fontSize = 30});
}

const eng::MethodTable& HeroMissionPopup::Methods() const {
    // The names must match the handler strings given to the buttons in Build. The table is made at
    // the first call and shared by all instances.
    static const auto table = eng::MethodTable::Of<HeroMissionPopup>(
        {
            {"OnExit", &HeroMissionPopup::OnExit},
            {"OnHero", &HeroMissionPopup::OnHero},
            {"OnUp", &HeroMissionPopup::OnUp},
            {"OnDown", &HeroMissionPopup::OnDown},
            {"OnStart", &HeroMissionPopup::OnStart},
            {"AfterAnimation", &HeroMissionPopup::AfterAnimation},
        },
        &Behaviour::Methods());
    return table;
}

void HeroMissionPopup::Start() {
    AfterAnimation();
}

// ---- The chance ----

int32_t HeroMissionPopup::SucPercent(Mission mission, int32_t nATR, int32_t nType_Time) {
    const MissionRow& m = RowOf(mission);
    const ChanceRow& top = kChances.back();
    // Integer division drops a part of ten: charm 125 gives two steps, so 32 + 2 * 2 = 36 for
    // FindHero and 15 + 1 * 2 = 17 for SelectHero. The max keeps the steps at 0 for charm of 100
    // or less.
    int32_t base =
        top.*(m.base) + m.stepAbove100 * ((std::max(nATR, top.upToCharm) - top.upToCharm) / kCharmStep);
    // Charm up to 100 finds a row here and replaces the base; above 100 no row fits and the value
    // computed above stays.
    for (const ChanceRow& r : kChances)
        if (nATR <= r.upToCharm) {
            base = r.*(m.base);
            break;
        }
    // A time outside 1 to 3 adds nothing instead of reading past the array. Charm 75 over 12 hours
    // in FindHero takes the row for 80 and gives 20 + 7 = 27.
    const bool known = nType_Time >= kFirstTime && nType_Time <= kLastTime;
    const int32_t bonus = known ? m.timeBonus[static_cast<size_t>(nType_Time - kFirstTime)] : 0;
    return std::min(base + bonus, kMaxChance);
}

void HeroMissionPopup::SetSucPercent(int32_t nATR) {
    // Kept even without a label, because the arrows recompute the chance from it.
    nHeroATR = nATR;
    if (!lb_SucPercent) return;
    lb_SucPercent->text = "성공확률 " + std::to_string(SucPercent(mission_, nATR, nType_Time)) + "%";
    lb_SucPercent->gameObject()->SetActive(true);
}

// ---- Buttons ----

void HeroMissionPopup::EnablePOP(bool OnOff) {
    if (OnOff) {
        nType_Time = kFirstTime;
        ShowTime();
        if (spr_Plus) spr_Plus->enabled = true;
        if (lb_SucPercent) lb_SucPercent->gameObject()->SetActive(false);
        // This sprite doubles as the sign that no hero is picked; OnStart tests it.
        if (btn_Hero) btn_Hero->normalSprite = HeroItem::kNoHeroSprite;
        nHeroATR = 0;
    }
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void HeroMissionPopup::OnExit() {
    EnablePOP(false);
}

void HeroMissionPopup::OnHero() {
    if (P_Hero* roster = P_Hero::g_Instance) roster->EnablePOP(true, false);
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_HeroList();
}

void HeroMissionPopup::OnUp() {
    if (nType_Time >= kLastTime) return;
    ++nType_Time;
    ShowTime();
    SetSucPercent(nHeroATR);
}

void HeroMissionPopup::OnDown() {
    if (nType_Time <= kFirstTime) return;
    --nType_Time;
    ShowTime();
    SetSucPercent(nHeroATR);
}

void HeroMissionPopup::ShowTime() {
    // Clamped because nType_Time is public and indexes the table.
    const TimeRow& t =
        kTimes[static_cast<size_t>(std::clamp(nType_Time, kFirstTime, kLastTime) - kFirstTime)];
    if (lb_Time) lb_Time->text = t.time;
    if (lb_Money) lb_Money->text = t.money;
}

void HeroMissionPopup::OnStart() {
    // The roster's pick writes the hero button; until then it shows the empty slot.
    if (!btn_Hero || btn_Hero->normalSprite == HeroItem::kNoHeroSprite) {
        reply::ShowMessage(kNoHeroText, "OnExit");
        return;
    }
    if (cSocketProcess* process = cSocketProcess::GetInstance())
        (process->*(RowOf(mission_).start))(nHeroUnique, nType_Time, nKing);
}

void HeroMissionPopup::AfterAnimation() {
    if (!p_Pop) return;
    p_Pop->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
}
