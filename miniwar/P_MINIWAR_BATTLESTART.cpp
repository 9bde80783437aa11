#include "miniwar/P_MINIWAR_BATTLESTART.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

#include "engine/time/Time.h"
#include "engine/ui/Panel.h"
#include "miniwar/PF_AIMOVE.h"
#include "miniwar/PF_MINIWAR_ARMY_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"
#include "miniwar/UnitKind.h"
#include "town/P_EventMsg.h"

using eng::GameObject;
using Tile = PF_MINIWAR_ARMY_ARRANGEMENT;
namespace ui = eng::ui;

namespace {

constexpr const char* kNoHero = "장수선택창";
constexpr const char* kNoArmy = "ㅁㄴㅇ";
constexpr const char* kDeserted = "사기가 낮은 부대가 도주 하였습니다.\n\n도망간 부대 : ";
constexpr const char* kDesertedIcon = "전장탈주";

// The result's fixed figures.
constexpr int32_t kWarPoints = 20;
constexpr const char* kPortraitKey = "태왕";
constexpr const char* kName = "안녕하세요";
constexpr int32_t kTroopTotal = 500;
constexpr int32_t kSpoils = 1000;
constexpr int32_t kOwnWarLayout = 1;

constexpr ui::TextStyle kValue{.fontSize = 20, .alignment = ui::Label::Alignment::Left, .wrap = false};
constexpr ui::TextStyle kCaption{.fontSize = 20, .wrap = false};

void Set(ui::Label* l, const std::string& text) {
    if (l && l->text != text) l->text = text;
}
void Set(ui::Label* l, const char* text) {
    if (l && l->text != text) l->text = text;
}
void SetNumber(ui::Label* l, int32_t v) {
    if (!l) return;
    // Printed into a buffer of its own: a figure written every touch allocates nothing.
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%d", v);
    if (n > 0 && l->text != std::string_view(buf, static_cast<size_t>(n)))
        l->text.assign(buf, static_cast<size_t>(n));
}
void Show(GameObject* obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

// A figure of the unit panel: its caption and its value beside it.
ui::Label* AddFigure(const ui::WidgetBuilder& b, GameObject* parent, const char* name, const char* caption,
                     float x, float y) {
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

    self->time =
        b.Label(panel, "time", {250, -200, 0}, {150, 34}, "05 : 30", {.fontSize = 26, .wrap = false});
    b.Label(panel, "myarm_caption", {210, -245, 0}, {60, 28}, "아군", kCaption);
    self->myarm = b.Label(panel, "myarm", {210, -280, 0}, {60, 28}, "0", kCaption);
    b.Label(panel, "youarm_caption", {290, -245, 0}, {60, 28}, "적군", kCaption);
    self->youarm = b.Label(panel, "youarm", {290, -280, 0}, {60, 28}, "0", kCaption);
    self->myturn = b.Sprite(panel, "myturn", {250, -420, 0}, "아군차례", {160, 44})->gameObject();
    b.Label(self->myturn, "caption", {}, {150, 30}, "아군 차례", kCaption);
    self->youturn = b.Sprite(panel, "youturn", {250, -420, 0}, "적군차례", {160, 44})->gameObject();
    b.Label(self->youturn, "caption", {}, {150, 30}, "적군 차례", kCaption);
    self->youturn->SetActive(false);
    self->btn =
        b.Button(panel, "btn", {250, -490, 0}, {160, 64}, "btn_01", "nextturn", "턴 종료", {.fontSize = 22})
            ->gameObject();
    self->ai = panel->AddComponent<PF_AIMOVE>();
    self->ai->board = board;
    return self;
}

const eng::MethodTable& P_MINIWAR_BATTLESTART::Methods() const {
    static const auto table = eng::MethodTable::Of<P_MINIWAR_BATTLESTART>(
        {{"nextturn", &P_MINIWAR_BATTLESTART::nextturn}, {"ATKAITIME", &P_MINIWAR_BATTLESTART::ATKAITIME}},
        &Behaviour::Methods());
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
    for (ui::Label* l : {ji, moo, tong, mae, atk, def, speed})
        Set(l, "0");
    runhero.clear();
    Set(herolevel, "LV.0");
    Set(heroname, "");
}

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
    const char* title = UnitKindOf(arnames).title;
    Set(armyname, title ? title : "");
}

void P_MINIWAR_BATTLESTART::ShowCounters(int32_t mine, int32_t theirs) {
    myarmcount = mine;
    youarmcount = theirs;
    SetNumber(myarm, mine);
    SetNumber(youarm, theirs);
}

void P_MINIWAR_BATTLESTART::ClearTrapSlots() {
    uptrap = downtrap = lefttrap = righttrap = 0;
    crossuplefttrap = crossuprighttrap = crossdownlefttrap = crossdownrighttrap = 0;
}

// ---- Turns ----

void P_MINIWAR_BATTLESTART::BeginBattle() {
    StopRoutine("order");
    started_ = true;
    finished_ = false;
    survivorsRecorded_ = false;
    hitting_ = false;
    action_ = 0;
    openHits_ = 0;
    bolturns = false;
    bolwho = false;
    emtimer = 0;
    ATcount = 0;
    run = false;
    runhero.clear();
    shownSeconds_ = -1;
    // Lines and rows of an earlier result are not this battle's.
    if (P_MINIWAR_WIN_DEFEAT* result = P_MINIWAR_WIN_DEFEAT::g_Instance) {
        result->dmglist.clear();
        result->fin = false;
    }
}

void P_MINIWAR_BATTLESTART::turnover(bool Onoff) {
    if (finished_) return;
    ResetUnitPanel();
    // Whatever the last computer unit left running is no longer its action.
    action_ = 0;
    openHits_ = 0;
    hitting_ = false;
    StopRoutine("order");
    if (!Onoff) {
        bolturns = false;
        bolwho = true;
        ATcount = 0;
        how = youarmcount;
        userpo.clear();
        Show(myturn, false);
        Show(youturn, true);
        Show(btn, false);
        if (board) {
            board->movemode = false;
            board->bolfight = false;
            for (Tile* t : board->armylist) {
                t->myturn = true;
                t->SetOutline(Tile::Outline::Base);
                if (!t->emnomy && t->titlestate == Tile::kUnit) {
                    t->myturn = false;
                    userpo.push_back(t->thisnumber);
                } else if (t->emnomy && t->titlestate == Tile::kUnit) {
                    t->SetOutline(Tile::Outline::Active);
                }
            }
        }
        SwitchTowers(true);
        if (!AIpo.empty()) {
            ATKAITIME();
            return;
        }
        finishBattle(Outcome::VictoryEmpty);
        return;
    }
    bolwho = false;
    emtimer = 0;
    if (board) board->movemode = false;
    AIpo.clear();
    if (ai) ai->bolstop = false;
    ClearTrapSlots();
    SwitchTowers(false);
    Show(myturn, true);
    Show(youturn, false);
    Show(btn, true);
    if (board) {
        for (Tile* t : board->armylist) {
            t->myturn = true;
            if (t->titlestate != Tile::kUnit) continue;
            if (t->emnomy) {
                AIpo.push_back(t->thisnumber);
                continue;
            }
            t->SetOutline(Tile::Outline::Active);
            t->RUNARMY();
            // The last unit deserted: the battle is over, nothing more of this turn start runs.
            if (finished_) return;
            if (t->titlestate != Tile::kUnit) continue;
            if (t->trapShown) {
                t->ShowTrapPicture(Tile::kTrap, false);
            } else if (t->bigtrapShown && !t->bolbigtrap) {
                t->myturn = false;
                t->SetOutline(Tile::Outline::Base);
                t->bolbigtrap = true;
            } else if (t->bolbigtrap) {
                t->ShowTrapPicture(Tile::kBigTrap, false);
                t->bolbigtrap = false;
            }
        }
        board->movemode = false;
    }
    how = myarmcount;
    if (run) {
        if (P_EventMsg* notice = P_EventMsg::g_Instance)
            notice->EnablePOP(true, std::string(kDeserted) + runhero, kDesertedIcon);
        run = false;
        runhero.clear();
    }
}

void P_MINIWAR_BATTLESTART::nextturn() {
    if (finished_ || bolwho) return;
    turnover(false);
}

void P_MINIWAR_BATTLESTART::autonext() {
    if (finished_ || bolwho) return;
    const bool last = how == 1;
    --how;
    if (!last) return;
    turnover(false);
    how = myarmcount;
}

void P_MINIWAR_BATTLESTART::countarmy(bool other) {
    if (finished_) return;
    int32_t& counter = other ? youarmcount : myarmcount;
    --counter;
    SetNumber(other ? youarm : myarm, counter);
    if (counter > 0) return;
    finishBattle(other ? Outcome::Victory : Outcome::Defeat);
}

void P_MINIWAR_BATTLESTART::AInext() {
    if (survivorsRecorded_ || !board) return;
    survivorsRecorded_ = true;
    for (Tile* t : board->armylist)
        if (t->titlestate == Tile::kUnit && !t->emnomy && t->titlewar.info_hp > 0) t->adddmglist();
}

void P_MINIWAR_BATTLESTART::finishBattle(Outcome outcome) {
    if (finished_ || !started_) return;
    finished_ = true;
    bolstart = false;
    bolwho = false;
    emtimer = 0;
    action_ = 0;
    openHits_ = 0;
    hitting_ = false;
    StopRoutine("order");
    SwitchTowers(false);
    if (board) {
        board->movemode = false;
        board->bolfight = false;
        for (Tile* t : board->armylist)
            t->CancelCleanups();
    }
    if (outcome == Outcome::Surrender) return;
    if (outcome == Outcome::TimeOut) timers = kSilentClock;
    if (outcome == Outcome::VictoryEmpty)
        survivorsRecorded_ = true;
    else
        AInext();
    const bool victory = outcome == Outcome::Victory || outcome == Outcome::VictoryEmpty;
    P_MINIWAR_WIN_DEFEAT* result = P_MINIWAR_WIN_DEFEAT::g_Instance;
    if (!result) return;
    const int32_t spoils = victory ? kSpoils : 0;
    result->SetItem(victory, kWarPoints, kPortraitKey, kPortraitKey, kName, kName, kTroopTotal, kTroopTotal,
                    spoils, spoils, kOwnWarLayout);
    result->EnablePOP(true);
}

// ---- The computer's turn ----

void P_MINIWAR_BATTLESTART::ATKAITIME() {
    if (finished_ || !bolwho || !board) return;
    if (ATcount >= static_cast<int32_t>(AIpo.size())) {
        board->movemode = false;
        if (!bolturns) {
            bolturns = true;
            turnover(true);
            for (Tile* t : board->armylist)
                t->anire();
            return;
        }
        for (Tile* t : board->armylist)
            if ((t->titlestate == Tile::kUnit && t->emnomy) || (t->titlestate != Tile::kUnit && !t->emnomy))
                t->SetOutline(Tile::Outline::Base);
        return;
    }
    Tile* t = board->TileAt(AIpo[static_cast<size_t>(ATcount)]);
    if (!t) return;
    SortUserpo(t->thisx + t->thisy);
    const int32_t cases = PF_AIMOVE::CaseOf(t->unitSprite);
    if (cases == PF_AIMOVE::kNoCase) return;  // the watchdog ends the turn
    emtimer = 0;
    StartRoutine(order(cases, t->thisnumber), "order");
}

void P_MINIWAR_BATTLESTART::SortUserpo(int32_t ace) {
    if (!board) return;
    auto distance = [this, ace](int32_t index) {
        const Tile* u = board->TileAt(index);
        return u ? std::abs(u->thisx + u->thisy - ace) : 0;
    };
    std::sort(userpo.begin(), userpo.end(), [&distance](int32_t a, int32_t b) {
        const int32_t da = distance(a);
        const int32_t db = distance(b);
        return da != db ? da < db : a < b;
    });
}

eng::Routine P_MINIWAR_BATTLESTART::order(int32_t cases, int32_t numbers) {
    ++ATcount;
    if (ai) {
        ai->bolleft = false;
        ai->bolright = false;
    }
    const uint32_t token = ++actions_ == 0 ? ++actions_ : actions_;
    action_ = token;
    openHits_ = 0;
    co_await eng::Seconds(cotime);
    if (finished_ || !bolwho || action_ != token || !board) co_return;
    if (Tile* t = board->TileAt(numbers)) t->SetOutline(Tile::Outline::Active);
    if (ai) ai->moes(cases, numbers);
}

void P_MINIWAR_BATTLESTART::HandOver() {
    if (finished_ || action_ == 0) return;
    action_ = 0;
    openHits_ = 0;
    ATKAITIME();
}

void P_MINIWAR_BATTLESTART::EndHits() {
    hitting_ = false;
    if (action_ != 0 && openHits_ <= 0) HandOver();
}

void P_MINIWAR_BATTLESTART::HitStarted(uint32_t token) {
    if (token != 0 && token == action_) ++openHits_;
}

void P_MINIWAR_BATTLESTART::HitEnded(uint32_t token) {
    if (token == 0 || token != action_ || hitting_) return;
    if (--openHits_ <= 0) HandOver();
}

void P_MINIWAR_BATTLESTART::SwitchTowers(bool computerOn) {
    if (!board) return;
    // The tiles' own boxes take part only while a tower may touch them.
    for (Tile* t : board->armylist) {
        t->SetArea(computerOn);
        t->SetTowerArea(computerOn && t->titlestate == Tile::kTower && t->emnomy);
    }
}

// ---- Clock and watchdog ----

void P_MINIWAR_BATTLESTART::ShowClock() {
    const int32_t s = static_cast<int32_t>(timers) % 3600;
    if (s == shownSeconds_ || !time) return;
    shownSeconds_ = s;
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%02d : %02d", s / 60, s % 60);
    if (n > 0) time->text.assign(buf, static_cast<size_t>(n));
}

void P_MINIWAR_BATTLESTART::Watchdog() {
    action_ = 0;
    openHits_ = 0;
    StopRoutine("order");
    turnover(true);
}

void P_MINIWAR_BATTLESTART::Update() {
    if (finished_ || !board || !board->p_Pop3) return;
    if (board->p_Pop3->gameObject()->localPosition.x != 0) return;
    const float dt = eng::Time::deltaTime;
    if (bolstart) {
        timers -= dt;
        ShowClock();
        if (timers <= 0) {
            bolstart = false;
            finishBattle(Outcome::TimeOut);
            return;
        }
    }
    if (!bolwho) {
        emtimer = 0;
        return;
    }
    emtimer += dt;
    if (emtimer >= kWatchdogSeconds) Watchdog();
}
