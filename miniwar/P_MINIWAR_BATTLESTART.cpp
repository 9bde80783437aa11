/*
 * Builds the battle panel's widgets and keeps the state of the turns beside the board. Setstart
 * fills the unit panel for one unit and ResetUnitPanel empties it, both through small helpers that
 * skip null widgets and unchanged values. ShowCounters stores the unit counts, and turnover(true)
 * copies the player's count into how, the number of actions for the turn, so the counts have to be
 * set first. autonext then takes one action off per call and passes control to turnover(false) on
 * the last.
 */
#include "miniwar/P_MINIWAR_BATTLESTART.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/PF_MINIWAR_ARMY_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/UnitKind.h"

using eng::GameObject;
using Tile = PF_MINIWAR_ARMY_ARRANGEMENT;
namespace ui = eng::ui;

namespace {

// These two names serve both as the sprites Create starts with and as the state ResetUnitPanel
// returns to.
constexpr const char* kNoHero = "장수선택창";
constexpr const char* kNoArmy = "ㅁㄴㅇ";

constexpr ui::TextStyle kValue{.fontSize = 20, .alignment = ui::Label::Alignment::Left, .wrap = false};
constexpr ui::TextStyle kCaption{.fontSize = 20, .wrap = false};

void Set(ui::Label* l, const std::string& text) {
    if (l && l->text != text) l->text = text;
}
// A separate overload for literals, so comparing them with the label builds no temporary
// std::string.
void Set(ui::Label* l, const char* text) {
    if (l && l->text != text) l->text = text;
}
void SetNumber(ui::Label* l, int32_t v) {
    if (!l) return;
    // Printed into a buffer of its own: a figure written every touch allocates nothing.
    char buf[16];
    // Sixteen bytes hold the longest int32_t, "-2147483648", with its 11 characters and the
    // terminator.
    const int n = std::snprintf(buf, sizeof buf, "%d", v);
    if (n > 0 && l->text != std::string_view(buf, static_cast<size_t>(n)))
        l->text.assign(buf, static_cast<size_t>(n));
}
void Show(GameObject* obj, bool on) {
    // Compares with the object's own active flag, not its parents', so SetActive runs only on a
    // real change.
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

// A figure of the unit panel: its caption and its value beside it.
ui::Label* AddFigure(const ui::WidgetBuilder& b, GameObject* parent, const char* name, const char* caption,
                     float x, float y) {
    // The caption's object name is derived from the value's, which keeps the two apart under one
    // parent. The value sits 32 to the right: a figure at x -290 has its number centred at -258.
    b.Label(parent, std::string(name) + "_caption", {x, y, 0}, {50, 28}, caption, kCaption);
    return b.Label(parent, name, {x + 32, y, 0}, {80, 28}, "0", kValue);
}

}  // namespace

P_MINIWAR_BATTLESTART* P_MINIWAR_BATTLESTART::Create(GameObject* panel, P_MINIWAR_ARRANGEMENT* board) {
    auto* self = panel->AddComponent<P_MINIWAR_BATTLESTART>();
    self->board = board;
    const ui::WidgetBuilder b(self);
    b.Sprite(panel, "spr_unit_panel", {0, -390, 0}, "유닛정보창", {700, 460}, 0);
    self->hero = b.Sprite(panel, "hero", {-270, -240, 0}, kNoHero, {110, 110});
    // The small army sprite overlaps the portrait's lower right corner (the portrait ends at x
    // -215, the sprite starts at -248), hence its explicit depth.
    self->army = b.Sprite(panel, "army", {-230, -280, 0}, kNoArmy, {36, 36}, 2);
    self->heroname =
        b.Label(panel, "heroname", {-70, -205, 0}, {200, 30}, {}, {.fontSize = 24, .wrap = false});
    self->herolevel = b.Label(panel, "herolevel", {90, -205, 0}, {100, 30}, {}, kCaption);
    self->armyname = b.Label(panel, "armyname", {-70, -245, 0}, {200, 28}, {}, kCaption);
    self->armynum = b.Label(panel, "armynum", {90, -245, 0}, {100, 28}, {}, kCaption);
    self->moo = AddFigure(b, panel, "moo", "무력", -290, -320);
    self->tong = AddFigure(b, panel, "tong", "통솔", -150, -320);
    self->ji = AddFigure(b, panel, "ji", "지력", -10, -320);
    self->mae = AddFigure(b, panel, "mae", "매력", 130, -320);
    self->atk = AddFigure(b, panel, "atk", "공격", -290, -360);
    self->def = AddFigure(b, panel, "def", "방어", -150, -360);
    self->speed = AddFigure(b, panel, "speed", "이동", -10, -360);

    // The starting text is written by hand and matches kBattleSeconds: 5 * 60 + 30 = 330. Changing
    // one means changing the other.
    self->time =
        b.Label(panel, "time", {250, -200, 0}, {150, 34}, "05 : 30", {.fontSize = 26, .wrap = false});
    b.Label(panel, "myarm_caption", {210, -245, 0}, {60, 28}, "아군", kCaption);
    self->myarm = b.Label(panel, "myarm", {210, -280, 0}, {60, 28}, "0", kCaption);
    b.Label(panel, "youarm_caption", {290, -245, 0}, {60, 28}, "적군", kCaption);
    self->youarm = b.Label(panel, "youarm", {290, -280, 0}, {60, 28}, "0", kCaption);
    // Both turn markers occupy the same place, so only one may be active. Each caption is a child
    // of its marker and is hidden with it.
    self->myturn = b.Sprite(panel, "myturn", {250, -420, 0}, "아군차례", {160, 44})->gameObject();
    b.Label(self->myturn, "caption", {}, {150, 30}, "아군 차례", kCaption);
    self->youturn = b.Sprite(panel, "youturn", {250, -420, 0}, "적군차례", {160, 44})->gameObject();
    b.Label(self->youturn, "caption", {}, {150, 30}, "적군 차례", kCaption);
    self->youturn->SetActive(false);
    // "nextturn" is looked up by name and must stay equal to the key in Methods().
    self->btn =
        b.Button(panel, "btn", {250, -490, 0}, {160, 64}, "btn_01", "nextturn", "턴 종료", {.fontSize = 22})
            ->gameObject();
    return self;
}

const eng::MethodTable& P_MINIWAR_BATTLESTART::Methods() const {
    static const auto table = eng::MethodTable::Of<P_MINIWAR_BATTLESTART>(
        {{"nextturn", &P_MINIWAR_BATTLESTART::nextturn}}, &Behaviour::Methods());
    return table;
}

void P_MINIWAR_BATTLESTART::Awake() {
    g_Instance = this;
}

void P_MINIWAR_BATTLESTART::Start() {
    ResetUnitPanel();
}

void P_MINIWAR_BATTLESTART::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MINIWAR_BATTLESTART::ResetUnitPanel() {
    Set(armyname, "");
    if (hero && hero->spriteName != kNoHero) hero->spriteName = kNoHero;
    if (army && army->spriteName != kNoArmy) army->spriteName = kNoArmy;
    Set(armynum, "");
    // The figures are reset to "0", while the names and the troop count are blanked.
    for (ui::Label* l : {ji, moo, tong, mae, atk, def, speed})
        Set(l, "0");
    runhero.clear();
    Set(herolevel, "LV.0");
    Set(heroname, "");
}

// The text figures come in the order ji, moo, mae, tong, with mae before tong. All are strings, so
// the compiler will not notice two swapped arguments.
void P_MINIWAR_BATTLESTART::Setstart(const std::string& sprhero, const std::string& sprarmy,
                                     const std::string& armcount, const std::string& jis,
                                     const std::string& moos, const std::string& maes,
                                     const std::string& tongs, int32_t atks, int32_t defs, int32_t moves,
                                     const std::string& arnames, const std::string& levels,
                                     const std::string& heronames) {
    if (hero && hero->spriteName != sprhero) hero->spriteName = sprhero;
    if (army && army->spriteName != sprarmy) army->spriteName = sprarmy;
    Set(armynum, armcount);
    Set(ji, jis);
    Set(moo, moos);
    Set(tong, tongs);
    Set(mae, maes);
    SetNumber(atk, atks);
    SetNumber(def, defs);
    SetNumber(speed, moves);
    Set(herolevel, levels);
    Set(heroname, heronames);
    // arnames is a key for looking up the unit kind, not text for the panel. A kind without a
    // title leaves the army name blank.
    const char* title = UnitKindOf(arnames).title;
    Set(armyname, title ? title : "");
}

// Leaves how alone: a unit lost during a turn changes the count for the next refill, not the
// actions left now.
void P_MINIWAR_BATTLESTART::ShowCounters(int32_t mine, int32_t theirs) {
    myarmcount = mine;
    youarmcount = theirs;
    SetNumber(myarm, mine);
    SetNumber(youarm, theirs);
}

void P_MINIWAR_BATTLESTART::ClearTrapSlots() {
    // All eight directions are cleared together, so nothing from the last marked move range
    // carries over into a new turn.
    uptrap = downtrap = lefttrap = righttrap = 0;
    crossuplefttrap = crossuprighttrap = crossdownlefttrap = crossdownrighttrap = 0;
}

void P_MINIWAR_BATTLESTART::turnover(bool Onoff) {
    // The computer's turn comes with the battle against the computer.
    if (!Onoff) return;
    ResetUnitPanel();
    bolwho = false;
    if (board) board->movemode = false;
    // Emptied before the loop below refills it; otherwise the opponent's units would be listed
    // again each turn.
    AIpo.clear();
    ClearTrapSlots();
    Show(myturn, true);
    Show(youturn, false);
    Show(btn, true);
    // One action per unit: with four units left, the fourth autonext call ends the turn.
    how = myarmcount;
    if (board) {
        // Every tile gets its turn flag back, whether or not it holds a unit. The entries are used
        // without a null check, so armylist must hold none.
        for (Tile* t : board->armylist) {
            t->myturn = true;
            if (t->titlestate != Tile::kUnit) continue;
            // Opponent units are only recorded by tile number; skipping the rest keeps the active
            // outline for the player's own units.
            if (t->emnomy) {
                AIpo.push_back(t->thisnumber);
                continue;
            }
            // The morale test and the traps' hold on a unit come with the battle's combat rules.
            t->SetOutline(Tile::Outline::Active);
        }
        board->movemode = false;
    }
}

void P_MINIWAR_BATTLESTART::nextturn() {
    turnover(false);
}

void P_MINIWAR_BATTLESTART::autonext() {
    // Tested before the decrement. Starting from 3, two calls leave 2 and then 1; the third sees
    // 1, hands over and refills how from myarmcount.
    const bool last = how == 1;
    --how;
    if (!last) return;
    turnover(false);
    how = myarmcount;
}
