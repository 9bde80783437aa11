/*
 * Shows the player's armies in a fixed set of reused rows, with a pane above for the selected one
 * and six actions on it. A refresh goes through ClearItem, then one SetEITEM for each army, then
 * SelectAgain to restore the selection; myativitycount is the next row to fill. Setmanager and
 * SetType write the selected army into the pane. Each action passes a table row to Act, which
 * checks the army's state and maximum and opens either a refusal or a confirmation. The
 * confirmation carries the name of the callback for its OK, so no action changes an army here.
 */
#include "army_battle/P_BARRACKS_MANAGEMENT.h"

#include <array>
#include <string>

#include "army_battle/armyset.h"
#include "core/AnimationItem.h"
#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"
#include "town/MainGameUIManager.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

// The divisor for the gauges: a stored value of 7550 fills 0.755 of a bar and reads 75.5 beside
// it.
constexpr float kFullValue = 10000;  // hundredths: 100 points
constexpr float kTaskFrameTime = 0.4f;
constexpr int32_t kTaskFrames = 4;
constexpr float kFirstRowY = 293;
// Rows stand at 293, 181, 69 and so on downwards. The list area is 690 high, so about six of them
// fit in view.
constexpr float kRowStep = 112;

constexpr ui::TextStyle kCaption{.fontSize = 22, .alignment = ui::Label::Alignment::Left, .wrap = false};
constexpr ui::TextStyle kValue{.fontSize = 22, .alignment = ui::Label::Alignment::Right, .wrap = false};
constexpr ui::TextStyle kName{.fontSize = 24, .wrap = false};
constexpr ui::TextStyle kButton{.fontSize = 24, .wrap = false};

// Both helpers accept a null widget, so the code that fills the pane need not test each one.
void SetText(ui::Label* label, const std::string& text) {
    if (label) label->text = text;
}

void Show(GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

// A figure of the pane: its caption on the left, its value ending at x.
ui::Label* Figure(const ui::WidgetBuilder& b, GameObject* pane, const char* name, const char* caption,
                  float x, float y) {
    b.Label(pane, std::string(name) + "_Title", {x - 150, y, 0}, {80, 30}, caption, kCaption);
    return b.Label(pane, name, {x, y, 0}, {90, 30}, "0", kValue);
}

// A bar of the pane: caption, gauge and the value in points.
ui::Sprite* Bar(const ui::WidgetBuilder& b, GameObject* pane, const char* name, const char* caption, float y,
                ui::Label*& value) {
    b.Label(pane, std::string(name) + "_Title", {-90, y, 0}, {90, 30}, caption, kCaption);
    b.Sprite(pane, std::string(name) + "_Back", {90, y, 0}, "gauge_bg", {170, 22});
    ui::Sprite* bar = b.Gauge(pane, name, {90, y, 0}, "gauge_fill", {170, 22});
    // The label goes out through the reference, so that one call sets both the bar and the value
    // member of the pop-up.
    value = b.Label(pane, std::string("lb_") + name, {290, y, 0}, {100, 30}, "0", kValue);
    return bar;
}

// ---- The six actions ----

constexpr const char* kTrainingMax = "병력의 훈련도가 최대치입니다.";
constexpr const char* kMoraleMax = "병력의 사기가 최대치입니다.";
constexpr const char* kLoyaltyMax = "병력의 충성도가 최대치입니다.";
// The maximum is tested on the text as shown: 10000 hundredths read "100" and refuse the action,
// while 9999 read "99.99" and still allow it.
constexpr const char* kAtMaximum = "100";

enum ArmyState : int32_t { kNormal = 0, kInjured = 1 };
// Lies outside the states above, so it cannot be mistaken for one.
constexpr int32_t kAnyState = -1;

// An action: the state it needs (kAnyState: none) and the text of any other, the value of the
// pane that refuses at its maximum, and the confirmation with the callback of its OK.
struct ActionRow {
    int32_t needs;
    // Null where needs is kAnyState, since Act then skips the state test and never shows it.
    const char* wrongState;
    int32_t P_BARRACKS_MANAGEMENT::*value;  // null: no maximum
    const char* atMaximum;
    // Given the army's current number of troops, from which the text works out the cost. A plain
    // function pointer, so the lambdas below can capture nothing.
    std::string (*confirmation)(int64_t n);
    // A method name handed on to reply::ShowMessage; it is not one of this class's own Methods.
    const char* callback;
};

// Takes 64 bits because some costs are twice the troop number, which could pass the 32-bit range.
std::string N0(int64_t v) {
    return eng::text::FormatN0(v);
}

// Costs one gold and one food for each soldier: 1200 troops need 1200 of both.
const ActionRow kTraining{kNormal,
                          "병력이 훈련을 받을 상태가 아닙니다.",
                          &P_BARRACKS_MANAGEMENT::nTraining,
                          kTrainingMax,
                          [](int64_t n) {
                              return "해당 병력을 훈련시키겠습니까?\n훈련비용 : 금 " + N0(n) + " / 군량 " +
                                     N0(n) + "\n(훈련도 +5)";
                          },
                          "OnArmyTraning"};
// Free of cost. It raises morale and loyalty together, and has no maximum test, so it stays open
// even when one of them is full.
const ActionRow kRest{
    kNormal,
    "병력이 휴식을 할 수 있는 상태가 아닙니다.",
    nullptr,
    nullptr,
    [](int64_t) { return std::string("해당 병력을 휴식 시키겠습니까?\n(사기 +5 & 충성도 +5)"); },
    "OnArmyRest"};
// Costs two food for each soldier, so 1200 troops need 2400. Refused once morale is at its
// maximum.
const ActionRow kCooking{kNormal,
                         "병력이 취사를 받을 상태가 아닙니다.",
                         &P_BARRACKS_MANAGEMENT::nMorale,
                         kMoraleMax,
                         [](int64_t n) {
                             return "해당 병력에 군량을 보급하시겠습니까?\n취사비용 : 군량 " + N0(2 * n) +
                                    "\n(사기 +5)";
                         },
                         "OnArmyFood"};
// The one action that needs an injured army. One herb serves two soldiers, rounded up: 7 troops
// need 3 + 1 = 4 herbs, and 8 need 4.
const ActionRow kCure{
    kInjured,
    "병력이 치료를 받을 상태가 아닙니다.",
    nullptr,
    nullptr,
    [](int64_t n) { return "부상을 입은 군사들을 치료하시겠습니까?\n약초 " + N0(n / 2 + n % 2) + "개 필요"; },
    "OnArmyHeal"};
// Costs two gold for each soldier, so 1200 troops need 2400. Refused once loyalty is at its
// maximum.
const ActionRow kPrize{kNormal,
                       "병력이 포상을 받을 상태가 아닙니다.",
                       &P_BARRACKS_MANAGEMENT::nLoyalty,
                       kLoyaltyMax,
                       [](int64_t n) {
                           return "해당 부대에 포상을 지급하시겠습니까?\n포상금 지불 : 금 " + N0(2 * n) +
                                  "\n(충성도 +5)";
                       },
                       "OnArmyReward"};
// Open in any state, so an injured army can be disbanded as well.
const ActionRow kDissolution{kAnyState,
                             nullptr,
                             nullptr,
                             nullptr,
                             [](int64_t) { return std::string("해당 병력을 정말 해산하시겠습니까?"); },
                             "OnArmyFree"};

// The state test comes first, then the maximum; a refusal or the confirmation opens the box.
void Act(const P_BARRACKS_MANAGEMENT& pop, const ActionRow& action) {
    // Zero means that no army is selected, as ResetPane leaves it. The test is for zero alone, so
    // a negative number still counts as a selected army.
    if (pop.nHeroUnique == 0) return;
    if (action.needs != kAnyState && pop.nArmyState != action.needs)
        return reply::ShowMessage(action.wrongState, "OnExit");
    if (action.value && P_BARRACKS_MANAGEMENT::Points(pop.*(action.value)) == kAtMaximum)
        return reply::ShowMessage(action.atMaximum, "OnExit");
    // The troop number is read now, so the cost in the text is that of the army as the pane last
    // held it.
    reply::ShowMessage(action.confirmation(pop.nNowArmy), action.callback);
}

}  // namespace

P_BARRACKS_MANAGEMENT* P_BARRACKS_MANAGEMENT::Create(GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_BARRACKS_MANAGEMENT", parent);
    GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_BARRACKS_MANAGEMENT>();
    P_BARRACKS_MANAGEMENT& s = *self;
    s.p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Sprite(obj, "spr_Frame", {0, 0, 0}, "box01", {680, 1200});
    b.Label(obj, "lb_Title", {0, 555, 0}, {300, 44}, "병력관리", {.fontSize = 32});
    b.Button(obj, "BTN_Exit", {295, 555, 0}, {64, 64}, "btn_01", "OnCancel", "X", {.fontSize = 24});

    // One group holds the whole pane, so a single Show hides or brings back everything in it.
    GameObject* pane = s.obj_hero = b.Group(obj, "obj_hero", {0, 390, 0});
    b.Sprite(pane, "spr_hero_BG", {-235, 40, 0}, kHeroFrame, {150, 150});
    s.spr_hero = b.Sprite(pane, "spr_hero", {-235, 40, 0}, kNoHero, {130, 130});
    s.lb_heroname = b.Label(pane, "lb_heroname", {-235, -55, 0}, {190, 34}, {}, kName);
    // From top to bottom the bars are loyalty, training and morale. Setmanager takes and writes
    // its values in the same order.
    s.sprup = Bar(b, pane, "sprup", "충성도", 110, s.lb_loyalty);
    s.sprmiddle = Bar(b, pane, "sprmiddle", "훈련도", 70, s.lb_training);
    s.sprdown = Bar(b, pane, "sprdown", "사기", 30, s.lb_morale);
    b.Label(pane, "lb_army_Title", {-90, -10, 0}, {90, 30}, "병력", kCaption);
    s.lb_army_unit_number = b.Label(pane, "lb_army_unit_number", {290, -10, 0}, {260, 30}, "0/0", kValue);
    s.lb_atk = Figure(b, pane, "lb_atk", "공격력", 90, -50);
    s.lb_def = Figure(b, pane, "lb_def", "방어력", 290, -50);
    s.lb_hp = Figure(b, pane, "lb_hp", "체력", 90, -90);
    s.lb_move = Figure(b, pane, "lb_move", "이동력", 290, -90);
    GameObject* task = s.obj_Type = b.Group(pane, "obj_Type", {-235, -100, 0});
    ui::Sprite* icon = b.Sprite(task, "ani_StateIcon", {-60, 0, 0}, {}, {40, 40});
    s.ani_StateIcon = icon->gameObject()->AddComponent<AnimationItem>();
    s.ani_StateIcon->spr_Item = icon;
    s.lb_Type = b.Label(task, "lb_Type", {20, 0, 0}, {100, 30}, {}, kName);
    s.lbTimer = b.Label(pane, "lbTimer", {-235, -140, 0}, {180, 30}, {}, kName);

    // A button's caption with the method it calls. The second string must be a name in Methods,
    // and it also forms the button's object name.
    constexpr std::array<std::pair<const char*, const char*>, 6> kActions{{
        {"훈련", "OnTraining"},
        {"휴식", "OnRest"},
        {"취사", "OnCooking"},
        {"치료", "OnCure"},
        {"포상", "OnPrize"},
        {"해산", "OnDissolution"},
    }};
    // The six buttons stand from -275 to 275 in steps of 110, which leaves 10 between them at a
    // width of 100. They belong to the window and not to the pane, so they stay when the pane is
    // hidden; Act then stops at the zero hero number.
    for (size_t i = 0; i < kActions.size(); ++i)
        b.Button(obj, std::string("btn_") + kActions[i].second, {-275 + 110 * static_cast<float>(i), 175, 0},
                 {100, 64}, "btn_01", kActions[i].second, kActions[i].first, kButton);

    s.sv = b.ScrollView(obj, "sv", {0, -200, 0}, {640, 690});
    // All the rows are built once here. Refreshes only clear and refill them, so a row's index is
    // also its place in the list.
    for (size_t i = 0; i < kRows; ++i)
        s.armylist[i] = armyset::Create(s.sv->gameObject(), i, kFirstRowY - kRowStep * static_cast<float>(i));
    // Comes after the widgets exist, because the reset passes over any that are still null.
    s.ResetPane();
    Show(s.obj_Type, false);
    return self;
}

const eng::MethodTable& P_BARRACKS_MANAGEMENT::Methods() const {
    static const auto table = eng::MethodTable::Of<P_BARRACKS_MANAGEMENT>(
        {
            {"OpenArmyManagement", &P_BARRACKS_MANAGEMENT::OpenArmyManagement},
            {"OnCancel", &P_BARRACKS_MANAGEMENT::OnCancel},
            {"OnTraining", &P_BARRACKS_MANAGEMENT::OnTraining},
            {"OnHero", &P_BARRACKS_MANAGEMENT::OnHero},
            {"OnRest", &P_BARRACKS_MANAGEMENT::OnRest},
            {"OnCooking", &P_BARRACKS_MANAGEMENT::OnCooking},
            {"OnCure", &P_BARRACKS_MANAGEMENT::OnCure},
            {"OnPrize", &P_BARRACKS_MANAGEMENT::OnPrize},
            {"OnDissolution", &P_BARRACKS_MANAGEMENT::OnDissolution},
        },
        &Behaviour::Methods());
    return table;
}

void P_BARRACKS_MANAGEMENT::Awake() {
    g_Instance = this;
}

void P_BARRACKS_MANAGEMENT::OnDestroy() {
    // Leaves the pointer alone if another instance has registered since.
    if (g_Instance == this) g_Instance = nullptr;
}

void P_BARRACKS_MANAGEMENT::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        return;
    }
    if (stack) stack->EnablePOP(true, p_Pop);
    // The list has a panel with a depth of its own, set on each opening once the stack has taken
    // the window.
    if (sv && sv->panel()) sv->panel()->depth = kListDepth;
    // Hidden until there is an army to show. SetEITEM brings the pane back with the first one, so
    // an empty list leaves it hidden.
    Show(obj_hero, false);
}

void P_BARRACKS_MANAGEMENT::OpenArmyManagement() {
    // A fresh opening starts at the first army; only refreshes while the window is in use keep the
    // place.
    nCursor = 0;
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_ArmyList(false);
    EnablePOP(true);
}

void P_BARRACKS_MANAGEMENT::OnCancel() {
    EnablePOP(false);
}

// Turns hundredths into points with at most two decimals and no trailing zeros: 7525 gives
// "75.25", 7550 "75.5" and 10000 "100". Act compares this text with kAtMaximum, so a change of
// format here would also switch off the maximum test.
std::string P_BARRACKS_MANAGEMENT::Points(int32_t hundredths) {
    return eng::text::FormatHash(hundredths / 100.0, "0.##");
}

void P_BARRACKS_MANAGEMENT::ResetPane() {
    if (spr_hero) spr_hero->spriteName = kNoHero;
    for (ui::Sprite* bar : {sprup, sprmiddle, sprdown})
        if (bar) bar->fillAmount = 0;
    for (ui::Label* label : {lb_loyalty, lb_training, lb_morale, lb_atk, lb_def, lb_hp, lb_move})
        SetText(label, "0");
    SetText(lb_army_unit_number, "0/0");
    // Closes the actions. nLoyalty, nTraining and nMorale keep their old values, but Act returns
    // on a zero hero number before it reads them.
    nHeroUnique = 0;
}

// Empties the pane and the rows before a refill. With bFree false the marked row's place is
// remembered for SelectAgain; with true nCursor keeps the value it had.
void P_BARRACKS_MANAGEMENT::ClearItem(bool bFree) {
    SetType(0);
    for (size_t i = 0; i < armylist.size(); ++i) {
        armyset* row = armylist[i];
        if (!row) continue;
        // Has to be read before ShowCurser(false) on the next line takes the mark away. If row 3
        // is marked, nCursor becomes 3; if none is, it stays as it was.
        if (row->CurserShown() && !bFree) nCursor = static_cast<int32_t>(i);
        row->ShowCurser(false);
        row->SetTappable(false);
    }
    ResetPane();
    // The next SetEITEM starts again at the first row and shows the pane.
    myativitycount = 0;
    for (armyset* row : armylist)
        if (row) row->ClearItem();
}

// Fills the next free row with one army, so the order of the calls is the order of the list. It
// must follow ClearItem, or the armies are added below those already there.
void P_BARRACKS_MANAGEMENT::SetEITEM(int32_t nHeroState, float nTimer, int32_t nSate, int64_t nUnique,
                                     int32_t nGrade, const std::string& heros, const std::string& aclass,
                                     int32_t counts, int32_t nowcounts, int32_t atks, int32_t defs,
                                     int32_t hps, int32_t moves, int32_t ups, int32_t middles,
                                     int32_t downs) {
    if (myativitycount == 0) Show(obj_hero, true);
    // Armies beyond the last row are dropped without a trace, and the counter stays at the number
    // of rows.
    if (myativitycount < 0 || myativitycount >= static_cast<int32_t>(armylist.size())) return;
    armyset* row = armylist[static_cast<size_t>(myativitycount)];
    if (!row) return;
    // Grade 0 marks the king. His portrait is the player's profile picture, or the one passed in
    // if the profile gives none, and his frame differs from a hero's.
    const bool king = nGrade == 0;
    std::string portrait = heros;
    if (king) {
        const std::string lord = MainGameUIManager::ProfileSprite(cGlobalInfos::nProfile);
        if (!lord.empty()) portrait = lord;
    }
    row->Setarmy(nHeroState, nTimer, nSate, nUnique, portrait, aclass, counts, nowcounts, atks, defs, hps,
                 moves, ups, middles, downs);
    row->bKing = king;
    if (row->sprhero) {
        row->sprhero->spriteName = portrait;
        Show(row->sprhero->gameObject(), true);
    }
    if (row->sprherobg) {
        row->sprherobg->spriteName = king ? kKingFrame : kHeroFrame;
        Show(row->sprherobg->gameObject(), true);
    }
    // Also marks the row as filled: SelectAgain takes a row that cannot be tapped for an empty
    // one.
    row->SetTappable(true);
    // Counted last, so a call that returned early uses up no row.
    ++myativitycount;
}

// Writes one army's figures into the pane. The values up, tranig and feel are loyalty, training
// and morale in hundredths. The troop number goes into the label alone: nHeroUnique, nNowArmy and
// nArmyState, which Act reads, are not set here and must be kept in step by the caller.
void P_BARRACKS_MANAGEMENT::Setmanager(const std::string& hero, int32_t up, int32_t tranig, int32_t feel,
                                       int32_t armynow, int32_t armymax, int32_t atk, int32_t def, int32_t hp,
                                       int32_t move, int32_t) {
    if (spr_hero) spr_hero->spriteName = hero;
    // Kept unrounded for the maximum test in Act, since the labels hold only text.
    nLoyalty = up;
    nTraining = tranig;
    nMorale = feel;
    const std::array<std::pair<ui::Sprite*, ui::Label*>, 3> bars{
        {{sprup, lb_loyalty}, {sprmiddle, lb_training}, {sprdown, lb_morale}}};
    // Must stay in the order of the bars above, as the loop pairs the two by index.
    const std::array<int32_t, 3> values{up, tranig, feel};
    for (size_t i = 0; i < bars.size(); ++i) {
        if (bars[i].first) bars[i].first->fillAmount = static_cast<float>(values[i]) / kFullValue;
        SetText(bars[i].second, Points(values[i]));
    }
    SetText(lb_army_unit_number, std::to_string(armynow) + "/" + std::to_string(armymax));
    SetText(lb_atk, eng::text::FormatN0(atk));
    SetText(lb_def, eng::text::FormatN0(def));
    SetText(lb_hp, eng::text::FormatN0(hp));
    SetText(lb_move, std::to_string(move));
}

void P_BARRACKS_MANAGEMENT::SetType(int32_t nType) {
    // Type 0 is an army without a task, so its icon and caption are hidden together.
    if (nType == 0) return Show(obj_Type, false);
    Show(obj_Type, true);
    const HeroItem::TaskRow* task = HeroItem::FindTask(nType);
    if (!task) return;
    SetText(lb_Type, task->caption);
    if (ani_StateIcon) {
        // The picture is set here as well as through FrameAni, so the icon changes to the new task
        // together with its caption.
        if (ani_StateIcon->spr_Item) ani_StateIcon->spr_Item->spriteName = std::string(task->icon) + "4";
        ani_StateIcon->FrameAni(task->icon, kTaskFrameTime, kTaskFrames, true);
    }
}

// Takes oncur from all the rows and blanks the timer. A row that is to be the current one must set
// its flag after this call, or it is cleared with the rest.
void P_BARRACKS_MANAGEMENT::ONfalse() {
    for (armyset* row : armylist)
        if (row) row->oncur = false;
    SetText(lbTimer, "");
}

// An empty row at the remembered place (the list got shorter) selects the first.
void P_BARRACKS_MANAGEMENT::SelectAgain() {
    armyset* first = armylist[0];
    // Rows are filled from the first down, so a first row that cannot be tapped means an empty
    // list, with nothing to select.
    if (!first || !first->Tappable()) return;
    // A place outside the rows becomes null and falls back to the first row, as an empty one does.
    // With nCursor 3 and only two armies left, row 3 cannot be tapped and row 0 is selected.
    armyset* row = nCursor >= 0 && nCursor < static_cast<int32_t>(armylist.size())
                       ? armylist[static_cast<size_t>(nCursor)]
                       : nullptr;
    (row && row->Tappable() ? row : first)->Onsclick();
}

void P_BARRACKS_MANAGEMENT::OnTraining() {
    Act(*this, kTraining);
}

// Runs the same training action as OnTraining, reachable under its own name in Methods.
void P_BARRACKS_MANAGEMENT::OnHero() {
    Act(*this, kTraining);
}

// Can be refused only for the army's state, since its table row names no maximum.
void P_BARRACKS_MANAGEMENT::OnRest() {
    Act(*this, kRest);
}

void P_BARRACKS_MANAGEMENT::OnCooking() {
    Act(*this, kCooking);
}

// Refused for an army that is not injured, the reverse of training, rest, cooking and prize.
void P_BARRACKS_MANAGEMENT::OnCure() {
    Act(*this, kCure);
}

void P_BARRACKS_MANAGEMENT::OnPrize() {
    Act(*this, kPrize);
}

// Goes straight to the confirmation for any selected army, which makes that question the only
// check made here.
void P_BARRACKS_MANAGEMENT::OnDissolution() {
    Act(*this, kDissolution);
}
