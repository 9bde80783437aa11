/*
 * Sets up the board with the screens around it on a bare UI root and drives it through the
 * handlers a player's touches reach: a card's Onclick, a tile's Ontouch, a button by name. Roster
 * fills the rows the cards are made from, so it comes before Open or StartAttack. Both of those
 * leave a delayed restore of the saved defence behind, which Settle runs out by stepping frames.
 * PutUnit and PutObstacle go round the cards and write tiles directly, and the readers turn tiles,
 * cards and boxes into strings and id lists that tests compare.
 */
#include "miniwar/BoardTest.h"

#include <sstream>

#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/P_Hero.h"
#include "miniwar/PF_MINIWAR_SETHERO.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_BATTLESTART.h"
#include "town/LordState.h"
#include "town/P_EventMsg.h"

namespace boardtest {

stHERO Hero(int64_t id, int32_t type, uint8_t armyType, int16_t troops, int16_t lead) {
    stHERO h;
    h.nUnique = id;
    h.nHeroType = type;
    h.nLevel = 12;
    h.nGrade = 1;
    h.nSTR = 25;
    h.nLEAD = lead;
    h.nINT = 30;
    h.nATR = 40;
    h.nArmyType = armyType;
    h.nArmyCount = troops;
    h.nArmyFaith = 10000;
    h.nArmyTraining = 3550;
    h.nArmyMorale = 8000;
    return h;
}

// The id -1 keeps the lord apart from the positive ids the tests give their heroes.
stHERO Lord() {
    stHERO h = Hero(-1, 3, 1, 50);
    h.nGrade = 0;
    return h;
}

int32_t At(int32_t x, int32_t y) {
    return Tile::IndexOf(x, y);
}

// The order matters: SetLevel writes through LordState::g_Instance, so the lord must exist by
// then, and battle is taken from the board once that is made.
void BoardTest::SetUp() {
    cGlobalInfos::nProfile = 2;
    root = eng::GameObject::Create("UI Root (3D)");
    root->AddComponent<eng::ui::Root>();
    eng::GameObject::Create("PopupManager", root)->AddComponent<PopupManager>();
    cPopMsg::Create(root);
    P_EventMsg::Create(root);
    roster = P_Hero::Create(root);
    LordState::Create(root);
    board = P_MINIWAR_ARRANGEMENT::Create(root);
    battle = board->battle;
    SetLevel(60);
    app.RunFrames(1);
}

// The profile is static and outlives the fixture, so it is put back for the tests that follow.
void BoardTest::TearDown() {
    cGlobalInfos::nProfile = 0;
}

void BoardTest::Roster(const std::vector<stHERO>& heroes) {
    roster->ClearItem();
    const stHERO lord = Lord();
    roster->Setitem(&lord);
    for (const stHERO& h : heroes)
        roster->Setitem(&h);
    // Three heroes and the lord make four rows, so empty ones fill the rest up to kRows. The loop
    // ends only because a null hero adds a row as well.
    while (roster->lItem.size() < P_Hero::kRows)
        roster->Setitem(nullptr);
}

void BoardTest::SetLevel(int32_t level) {
    LordState::g_Instance->figures.nLevel = level;
}

// EnablePOP and Enavlebattleset each ask for the defence to come back; the later request replaces
// the waiting one, so a single Settle is enough.
void BoardTest::Open() {
    board->EnablePOP(true);
    board->Enavlestartbattle(false);
    board->Enavlebattleset(true);
    Settle();
}

// The extra 0.1 s carries the fixed steps past the delay; stopping exactly on it could leave the
// restore pending.
void BoardTest::Settle() {
    app.RunSeconds(P_MINIWAR_ARRANGEMENT::kRestoreDelay + 0.1f);
}

Tile& BoardTest::T(int32_t x, int32_t y) const {
    return T(At(x, y));
}

// The tile is dereferenced unchecked, so the index has to be one on the board.
Tile& BoardTest::T(int32_t index) const {
    return *board->TileAt(index);
}

namespace {

// Empty references and objects without the card component are passed over; null means the hero has
// no card in this list.
PF_MINIWAR_SETHERO* Find(const std::vector<eng::Ref<eng::GameObject>>& cards, int64_t hero) {
    for (const auto& obj : cards)
        if (auto* c = obj ? obj->GetComponent<PF_MINIWAR_SETHERO>() : nullptr;
            c && c->warin.info_nunique == hero)
            return c;
    return nullptr;
}

std::vector<int64_t> Ids(const std::vector<eng::Ref<eng::GameObject>>& cards) {
    std::vector<int64_t> ids;
    for (const auto& obj : cards)
        if (auto* c = obj ? obj->GetComponent<PF_MINIWAR_SETHERO>() : nullptr)
            ids.push_back(c->warin.info_nunique);
    return ids;
}

}  // namespace

PF_MINIWAR_SETHERO* BoardTest::Card(int64_t hero) const {
    return Find(board->useHero, hero);
}

PF_MINIWAR_SETHERO* BoardTest::AttackCard(int64_t hero) const {
    return Find(board->ATKHero, hero);
}

std::vector<int64_t> BoardTest::Cards() const {
    return Ids(board->useHero);
}

std::vector<int64_t> BoardTest::AttackCards() const {
    return Ids(board->ATKHero);
}

// CurrentCards lets the same helper serve both defence and attack. The id is compared as well as
// the state: touching a tile where hero 10 already stands, with 12 picked, leaves a unit there but
// still returns false.
bool BoardTest::Place(int64_t hero, int32_t x, int32_t y) {
    PF_MINIWAR_SETHERO* card = Find(board->CurrentCards(), hero);
    if (!card) return false;
    card->Onclick();
    T(x, y).Ontouch();
    return T(x, y).titlestate == Tile::kUnit && T(x, y).titlewar.info_nunique == hero;
}

// kind runs from 0 to 3 and picks the button; the tile's state is one higher, so kind 2 presses
// OnBig_Trap and expects state 3. The board is left on the obstacle tab, so a test that goes on
// with heroes must switch back.
bool BoardTest::PlaceObstacle(int32_t kind, int32_t x, int32_t y) {
    const char* buttons[] = {"OnBarricade", "OnTrap", "OnBig_Trap", "OnTower"};
    if (board->whatnow != P_MINIWAR_ARRANGEMENT::kObstacles) board->setdefences();
    board->CallByName(buttons[kind]);
    T(x, y).Ontouch();
    return T(x, y).titlestate == kind + 1;
}

void BoardTest::StartAttack(const std::vector<int64_t>& heroes, bool settle) {
    board->EnablePOP(true);
    board->Enavlebattle(true);
    // An id that is not among the board's rows gets no card and raises no error. Cards follow the
    // order of the ids asked for, as each takes the list's present size as its index.
    for (int64_t id : heroes)
        for (const P_MINIWAR_ARRANGEMENT::HeroRow& row : board->lHero)
            if (row.nUnique == id) {
                const WARINFO w = P_MINIWAR_ARRANGEMENT::CardRecord(row);
                board->MakeATKHero(static_cast<int32_t>(board->ATKHero.size()), w.info_herotype,
                                   w.info_heroname, w.info_armyname, w.info_level, w.info_armynum,
                                   w.info_nloyalty, w.info_nmoral, w.info_ntraing, w.info_nunique, w.info_moo,
                                   w.info_tong, w.info_mae, w.info_ji);
            }
    if (settle) Settle();
}

// Ids come from the tile's index, 100 or 900 above it, so two units of one side on different tiles
// never share one.
void BoardTest::PutUnit(int32_t x, int32_t y, const char* army, int16_t troops, bool opponent,
                        float loyalty) {
    Tile& t = T(x, y);
    t.clear();
    t.emnomy = opponent;
    t.titlewar.SetInfo(7, "장수", army, "LV.10", std::to_string(troops) + "/99", loyalty, 8000, 3550,
                       opponent ? 900 + At(x, y) : 100 + At(x, y), "25", "30", "40", "20");
    t.noneSetArmy();
    t.myturn = true;
}

void BoardTest::PutObstacle(int32_t x, int32_t y, int32_t state) {
    Tile& t = T(x, y);
    t.clear();
    // Obstacle states go through Settower, whose kind is one below the state, the reverse of
    // PlaceObstacle. Any other state is written bare.
    if (state >= Tile::kBarricade && state <= Tile::kTower) {
        // Its picture too; the stock is the test's to mind.
        board->Stock(state - 1) = 3;
        t.Settower(state - 1);
        return;
    }
    t.titlestate = state;
}

// A panel counts as shown when it stands at x 0; a box that was never created counts as hidden.
bool BoardTest::BoxShown() {
    const cPopMsg* box = cPopMsg::g_Instance;
    return box && box->p_Pop->gameObject()->localPosition.x == 0;
}

// Hidden gives an empty string, so text left over from an earlier message can't satisfy a test.
std::string BoardTest::BoxText() {
    return BoxShown() ? cPopMsg::g_Instance->lb_Msg->text : std::string();
}

void BoardTest::CloseBox() {
    if (BoxShown()) cPopMsg::g_Instance->EnablePOP(false, {}, {});
}

bool BoardTest::NoticeShown() {
    const P_EventMsg* n = P_EventMsg::g_Instance;
    return n && n->p_Pop->gameObject()->localPosition.x == 0;
}

std::string BoardTest::NoticeText() {
    return NoticeShown() ? P_EventMsg::g_Instance->lb_Msg->text : std::string();
}

std::string BoardTest::NoticeIcon() {
    return NoticeShown() ? P_EventMsg::g_Instance->spr_Icon->spriteName : std::string();
}

void BoardTest::CloseNotice() {
    if (NoticeShown()) P_EventMsg::g_Instance->EnablePOP(false, {}, {});
}

std::vector<int32_t> BoardTest::Outlined(Tile::Outline o) const {
    std::vector<int32_t> out;
    for (const Tile* t : board->armylist)
        if (t->outline == o) out.push_back(t->thisnumber);
    return out;
}

// Empty tiles are skipped, so an empty board gives "". An opponent's unit 920 on tile 20 with
// troops "45/99" reads "20:", its state, then "=920/45/99! ". The "!" makes a defence that returns
// on the wrong side differ from the one laid out.
std::string BoardTest::Snapshot() const {
    std::ostringstream os;
    for (const Tile* t : board->armylist) {
        if (t->titlestate == Tile::kEmpty) continue;
        os << t->thisnumber << ":" << t->titlestate;
        if (t->titlestate == Tile::kUnit)
            os << "=" << t->titlewar.info_nunique << "/" << t->titlewar.info_armynum;
        os << (t->emnomy ? "!" : "") << " ";
    }
    return os.str();
}

}  // namespace boardtest
