/*
 * Runs the mini-war board screen: the defence layout, the obstacle chooser, the attack placement
 * and the start of a battle. The mode in whatnow decides which card list is in use and whether
 * restored units count as the player's own. Opening goes from EnablePOP to Enavlebattleset, which
 * reads the roster, makes the cards, empties the tiles and leaves a delayed routine to put the
 * saved layout in svw back. Menu commands act on the tile whose index is in nowtitle. The sides
 * are shown and hidden by moving their panels along x.
 */
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"

#include <algorithm>
#include <array>

#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "miniwar/PF_MINIWAR_ARMY_ARRANGEMENT.h"
#include "miniwar/PF_MINIWAR_SETHERO.h"
#include "miniwar/P_MINIWAR_ATK.h"
#include "miniwar/P_MINIWAR_BATTLESTART.h"
#include "miniwar/P_MINIWAR_LIST.h"
#include "miniwar/P_MINIWAR_RANKING.h"
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"
#include "miniwar/P_MINI_WAR_TAP.h"
#include "miniwar/UnitKind.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

using eng::GameObject;
using eng::Vec3;
using Tile = PF_MINIWAR_ARMY_ARRANGEMENT;
namespace ui = eng::ui;

namespace {

// ---- Tables ----

constexpr const char* kTabShown = "btn_03";
constexpr const char* kTabHidden = "box01";
// Sethero and setdefences give this sprite to the tab that is not open, and the inactive one to
// the tab that is.
constexpr const char* kBarActive = "세력텝바_활성";
constexpr const char* kBarInactive = "세력텝바_비활성";
constexpr const char* kLimitText = "출전 가능 부대 ";
constexpr const char* kNoPlace = "배치불가";

// The stock every restore starts from: barricades, traps, big traps, towers.
constexpr std::array<int32_t, P_MINIWAR_ARRANGEMENT::kObstacleKinds> kRestoreStock{3, 3, 1, 1};

// Each obstacle kind's pair of covers over the buttons; the big trap's and the tower's second
// cover carries the "배치불가" label.
struct CoverPair {
    // Both numbers are indices into blockobj; second also indexes blocklabel when labelled is set.
    size_t first;
    size_t second;
    bool labelled;
};
// The place in this table is the obstacle kind, and the eight covers are each used once. Kind 2,
// the big trap, owns covers 0 and 1, so cover numbers do not follow the kinds' order.
constexpr std::array<CoverPair, P_MINIWAR_ARRANGEMENT::kObstacleKinds> kCovers{
    {{4, 5, false}, {6, 7, false}, {0, 1, true}, {2, 3, true}}};
// The lord-level locks: the trap button with covers 2 and 3, the tower button with covers 0 and 1.
constexpr CoverPair kTripCovers{2, 3, true};
constexpr CoverPair kTowerCovers{0, 1, true};
// Below this level both the trap and the tower button are locked; ApplyLordLevel tests it first.
constexpr int32_t kTripLevel = 50;
constexpr int32_t kTowerLevel = 70;

constexpr int32_t kAttackZoneEnd = 24;     // tiles below this are rows 1 and 2
constexpr int32_t kDefenceZoneStart = 72;  // tiles from this are rows 7 to 12

// ---- Layout ----

constexpr float kBoardY = 200;
constexpr float kSideY = 30;  // the hero-setting side sits a little lower than the others
// The depths build up from the window: sides at 1 above it, card lists at 2, and the unit
// information at 20 to lie over them.
constexpr int kSideDepth = P_MINIWAR_ARRANGEMENT::kDepth + 1;
constexpr int kListDepth = P_MINIWAR_ARRANGEMENT::kDepth + 2;
constexpr int kInfoDepth = P_MINIWAR_ARRANGEMENT::kDepth + 20;
constexpr ui::Size kCardList{700, 160};
constexpr ui::TextStyle kCaption{.fontSize = 20, .wrap = false};
constexpr ui::TextStyle kSmall{.fontSize = 18, .wrap = false};
constexpr ui::TextStyle kLeft{.fontSize = 20, .alignment = ui::Label::Alignment::Left, .wrap = false};
// A plain cover lies at 7, the labelled strip over it at 8, and the strip's text at 9.
constexpr int kCoverDepth = 7;
constexpr int kOverCover = 8;

// Changes x alone, so a side keeps its own height, such as the hero setting's kSideY.
void MoveX(ui::Panel* panel, float x) {
    if (panel) panel->gameObject()->localPosition.x = x;
}

// The exact comparison works because the sides are put in place by assignment. It means "shown"
// only as long as PopupManager::kShownX is 0.
bool AtZero(const ui::Panel* panel) {
    return panel && panel->gameObject()->localPosition.x == 0;
}

// Skips objects already in the wanted state, so SetActive is called just on a real change.
void Show(GameObject* obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

// References that are already empty are passed over, and the list is emptied afterwards so that no
// destroyed card stays in it.
void DestroyAll(std::vector<eng::Ref<GameObject>>& cards) {
    for (const auto& card : cards)
        if (card) GameObject::Destroy(card.get());
    cards.clear();
}

// Gives null for an empty reference as well as for an object without the card component, so
// callers need one test.
PF_MINIWAR_SETHERO* CardOf(const eng::Ref<GameObject>& card) {
    return card ? card->GetComponent<PF_MINIWAR_SETHERO>() : nullptr;
}

// A card's del is its index in its list, and deluse erases by index. After an erase or a sort the
// numbers must be written again: with card 1 of 0, 1, 2 gone, the old 2 becomes 1.
void Renumber(std::vector<eng::Ref<GameObject>>& cards) {
    for (size_t i = 0; i < cards.size(); ++i)
        if (PF_MINIWAR_SETHERO* c = CardOf(cards[i])) c->del = static_cast<int32_t>(i);
}

void RefreshGrid(ui::Grid* grid) {
    if (!grid) return;
    grid->enabled = true;
    grid->Reposition();
}

std::string LordPortrait() {
    return MainGameUIManager::ProfileSprite(cGlobalInfos::nProfile);
}

// A bar's share: whole points of hundredths, out of 100.
float Bar(float hundredths) {
    // Written as a negated test so that a NaN also gives an empty bar.
    if (!(hundredths > 0)) return 0;
    // The cap at 1e6 keeps the conversion to int32_t in range. Whole points are cut, not rounded:
    // 8550 becomes 85 and then 0.85, and 99 becomes 0.
    const float share = static_cast<float>(static_cast<int32_t>(std::min(hundredths, 1e6f)) / 100) / 100.0f;
    return std::min(share, 1.0f);
}

// ---- Building ----

// A tab of the board's own tab bar: its sprite, its caption and the tap that switches to it.
ui::Sprite* AddTab(const ui::WidgetBuilder& b, GameObject* parent, const char* name, float x, float y,
                   const char* caption, const char* method) {
    // Both tabs start with the inactive sprite; Sethero and setdefences set the pair afterwards.
    ui::Sprite* tab = b.Sprite(parent, name, {x, y, 0}, kBarInactive, {230, 54});
    b.Label(parent, std::string(name) + "_caption", {x, y, 0}, {210, 34}, caption, kCaption);
    b.TapArea(parent, std::string(name) + "_tap", {x, y, 0}, {230, 54}, method);
    return tab;
}

// One command menu of the tiles: its buttons stacked beside the tile it opens on.
ui::Panel* AddMenu(const ui::WidgetBuilder& b, GameObject* parent, const char* name,
                   std::initializer_list<std::pair<const char*, const char*>> commands) {
    // A menu is hidden by its depth and not by being switched off, so it is built at the hidden
    // depth and OpenMenu has only to raise it.
    ui::Panel* menu = b.Panel(parent, name, {}, P_MINIWAR_ARRANGEMENT::kMenuHiddenDepth);
    GameObject* items = b.Group(menu->gameObject(), "items");
    // Centres the stack on the tile: three commands stand at y 48, 0 and -48, two at 24 and -24,
    // and a single one at 0. The step of 48 leaves 4 between buttons 44 high.
    const float top = 24.0f * static_cast<float>(commands.size() - 1);
    float y = top;
    for (const auto& [method, caption] : commands) {
        b.Button(items, method, {0, y, 0}, {96, 44}, "btn_01", method, caption, kSmall);
        y -= 48;
    }
    return menu;
}

// A caption and its figure beside it, in the unit information.
ui::Label* AddFigure(const ui::WidgetBuilder& b, GameObject* parent, const char* name, const char* caption,
                     float x, float y) {
    b.Label(parent, std::string(name) + "_caption", {x, y, 0}, {60, 30}, caption, kLeft);
    // The figure begins 70 to the right of its caption's position and reads "0" until
    // OnInformation fills it.
    return b.Label(parent, name, {x + 70, y, 0}, {90, 30}, "0", kLeft);
}

// A bar with its caption and figure.
ui::Label* AddBar(const ui::WidgetBuilder& b, GameObject* parent, const char* name, const char* caption,
                  float y, ui::Sprite*& bar) {
    b.Label(parent, std::string(name) + "_caption", {-260, y, 0}, {60, 30}, caption, kLeft);
    b.Sprite(parent, std::string(name) + "_frame", {-20, y, 0}, "gauge_bg", {300, 22});
    // The gauge is handed back through the reference because the return value is already taken by
    // the number label. It has the frame's place and size, so a full bar covers the frame.
    bar = b.Gauge(parent, std::string(name) + "_bar", {-20, y, 0}, "gauge_fill", {300, 22});
    return b.Label(parent, std::string(name) + "_number", {150, y, 0}, {110, 30}, "0", kLeft);
}

}  // namespace

// Builds the whole window once, closed. The order counts in places: the tiles go in by index, the
// obstacle buttons come before the covers that reuse their x, and the level lock comes last
// because it works on buttons and covers that must exist by then.
P_MINIWAR_ARRANGEMENT* P_MINIWAR_ARRANGEMENT::Create(GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_MINIWAR_ARRANGEMENT", parent);
    panel->depth = kDepth;
    GameObject* obj = panel->gameObject();
    // Closed, not parked: its sides wait a screen further out, where they cover nothing.
    obj->localPosition = {PopupManager::kClosedX, 0, 0};
    auto* self = obj->AddComponent<P_MINIWAR_ARRANGEMENT>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    // Under the arrangement tab of the window's tab bar.
    self->box1 = b.Sprite(obj, "box1", {P_MINI_WAR_TAP::kTabX[0], P_MINI_WAR_TAP::kTabY, 0}, kTabHidden,
                          {P_MINI_WAR_TAP::kTabWidth, P_MINI_WAR_TAP::kTabHeight});

    // The board: the tiles in index order, and their menus in the same space.
    GameObject* tiles = b.Group(obj, "armylist", {0, kBoardY, 0});
    // The board sprite is 12 larger than the tiles' combined side, which leaves a rim.
    constexpr int kBoardSide = Tile::kSide * static_cast<int>(Tile::kSize) + 12;
    b.Sprite(tiles, "spr_board", {}, "전장판", {kBoardSide, kBoardSide}, 0);
    // A tile's place in armylist is its index on the board; TileAt and the zone limits rely on
    // that order.
    self->armylist.reserve(Tile::kTiles);
    for (int32_t i = 0; i < Tile::kTiles; ++i)
        self->armylist.push_back(Tile::Create(tiles, self, i));
    self->armysetmenu =
        AddMenu(b, tiles, "armysetmenu",
                {{"OnInformation", "정보"}, {"OnRecplacement", "교체"}, {"OnWithdrawal", "철수"}});
    self->towersetmenu = AddMenu(b, tiles, "towersetmenu", {{"OnDemolition1", "철거"}});
    self->atksetmenu = AddMenu(b, tiles, "atksetmenu", {{"OnAttack", "공격"}, {"OnMove", "이동"}});

    // The hero-setting side: its two tabs, the hero limit, the cards and the obstacle chooser.
    self->p_Pop1 = b.Panel(obj, "P_MINIWAR_HERO_SETTING", {PopupManager::kClosedX, kSideY, 0}, kSideDepth);
    GameObject* side = self->p_Pop1->gameObject();
    self->heroBG = AddTab(b, side, "heroBG", -120, -190, "장수 배치", "Sethero");
    self->towerBG = AddTab(b, side, "towerBG", 120, -190, "장애물 배치", "setdefences");
    self->lb_limit_army = b.Label(side, "lb_limit_army", {0, -245, 0}, {400, 32}, {}, {.fontSize = 22});

    self->hero = b.Group(side, "hero");
    self->SV_HERO_SETTING_LIST = b.ScrollView(self->hero, "SV_HERO_SETTING_LIST", {0, -370, 0}, kCardList,
                                              ui::ScrollView::Movement::Horizontal);
    self->SV_HERO_SETTING_LIST->panel()->depth = kListDepth;
    // The first card starts at the view's left edge plus half a card and 4. The cell is a card's
    // width plus 8, so 4 is half the gap between two cards.
    self->grid = b.Grid(self->SV_HERO_SETTING_LIST->gameObject(), "grid",
                        {-kCardList.width / 2.0f + PF_MINIWAR_SETHERO::kWidth / 2.0f + 4, 0, 0},
                        {PF_MINIWAR_SETHERO::kWidth + 8, PF_MINIWAR_SETHERO::kHeight}, 0,
                        ui::Grid::Arrangement::Horizontal);
    self->grid->sorted = true;

    self->setdefence = b.Group(side, "setdefence");
    // Describes one obstacle button as data. The last member is a pointer to a label field, which
    // lets the loop below store the label in the right field without a switch.
    struct ObstacleButton {
        const char* name;
        const char* sprite;
        const char* method;
        const char* caption;
        eng::ui::Label* P_MINIWAR_ARRANGEMENT::*label;
    };
    // The order here is the obstacle kind, 0 to 3, shared with kCovers, kRestoreStock, usedwp and
    // Stock. Moving a row would pair a button with another kind's stock.
    constexpr std::array<ObstacleButton, kObstacleKinds> kButtons{{
        {"btn_Barricade", "바리케이트버튼", "OnBarricade", "바리케이트",
         &P_MINIWAR_ARRANGEMENT::lb_Barricade_number},
        {"btn_Trap", "함정버튼", "OnTrap", "함정", &P_MINIWAR_ARRANGEMENT::lb_Trap_number},
        {"btn_Big_Trap", "큰함정버튼", "OnBig_Trap", "큰함정", &P_MINIWAR_ARRANGEMENT::lb_Big_Trap},
        {"btn_Tower", "망루버튼", "OnTower", "망루", &P_MINIWAR_ARRANGEMENT::lb_tower},
    }};
    std::array<float, kObstacleKinds> xs{};
    for (size_t k = 0; k < kButtons.size(); ++k) {
        const ObstacleButton& o = kButtons[k];
        // The four buttons stand at x -255, -85, 85 and 255.
        const float x = -255.0f + 170.0f * static_cast<float>(k);
        xs[k] = x;
        ui::Button* button = b.Button(self->setdefence, o.name, {x, -360, 0}, {140, 140}, o.sprite, o.method);
        // These two buttons are kept because ApplyLordLevel switches them on and off.
        if (k == 1) self->trip = button;
        if (k == 3) self->tower = button;
        b.Label(self->setdefence, std::string(o.name) + "_caption", {x, -275, 0}, {150, 30}, o.caption,
                kSmall);
        // The text is a placeholder until the side is opened, when Enavlebattleset writes the
        // restore stock into it, for instance "1/3" for the tower.
        self->*(o.label) = b.Label(self->setdefence, std::string(o.name) + "_number", {x, -450, 0}, {150, 30},
                                   "3/3", {.fontSize = 22});
        // Behind its button, a little larger: a frame around it.
        self->usedwp[k] = b.Sprite(self->setdefence, std::string(o.name) + "_usedwp", {x, -360, 0},
                                   "선택표시", {152, 152}, ui::WidgetBuilder::kButtonDepth - 1)
                              ->gameObject();
        // A frame shows up when Choose picks its kind.
        self->usedwp[k]->SetActive(false);
    }
    // The covers, pair by pair over the button whose stock they stand for.
    for (size_t k = 0; k < kCovers.size(); ++k) {
        // c is the cover's number in blockobj and not a running count. For kind 2 it is 0 and then
        // 1, both placed at that button's x of 85: first the full cover, then the strip with the
        // label.
        for (size_t c : {kCovers[k].first, kCovers[k].second}) {
            const bool labelled = kCovers[k].labelled && c == kCovers[k].second;
            ui::Sprite* cover = b.Sprite(self->setdefence, "blockobj" + std::to_string(c), {xs[k], -360, 0},
                                         labelled ? "배치불가바" : "잠금덮개", {140, labelled ? 40 : 140},
                                         labelled ? kOverCover : kCoverDepth);
            self->blockobj[c] = cover->gameObject();
            if (labelled) {
                ui::Label* l = b.Label(cover->gameObject(), "lb_block", {}, {130, 30}, kNoPlace, kSmall);
                l->depth = kOverCover + 1;
                self->blocklabel[c] = l;
            }
            // Covers start hidden; ApplyLordLevel and ShowCovers bring them up.
            cover->gameObject()->SetActive(false);
        }
    }
    // The hero tab is the one that opens first, so the obstacle chooser starts switched off.
    self->setdefence->SetActive(false);

    // The attack-placement side.
    self->p_Pop2 = b.Panel(obj, "P_MINIWAR_ATTACK", {PopupManager::kClosedX, 0, 0}, kSideDepth);
    GameObject* attack = self->p_Pop2->gameObject();
    b.Label(attack, "lb_title", {0, -170, 0}, {400, 36}, "공격 배치", {.fontSize = 24});
    self->SV = b.ScrollView(attack, "SV", {0, -300, 0}, kCardList, ui::ScrollView::Movement::Horizontal);
    self->SV->panel()->depth = kListDepth;
    self->gridATK = b.Grid(self->SV->gameObject(), "gridATK",
                           {-kCardList.width / 2.0f + PF_MINIWAR_SETHERO::kWidth / 2.0f + 4, 0, 0},
                           {PF_MINIWAR_SETHERO::kWidth + 8, PF_MINIWAR_SETHERO::kHeight}, 0,
                           ui::Grid::Arrangement::Horizontal);
    self->gridATK->sorted = true;
    b.Button(attack, "btn_Battlestrat", {0, -480, 0}, {260, 80}, "btn_01", "Battlestrat", "전투 시작",
             {.fontSize = 26});

    // The battle panel with its controller.
    self->p_Pop3 = b.Panel(obj, "P_MINIWAR_BATTLE", {PopupManager::kClosedX, 0, 0}, kSideDepth);
    self->battle = P_MINIWAR_BATTLESTART::Create(self->p_Pop3->gameObject(), self);

    // The unit information, over the board.
    self->obj_Heroinfo = b.Panel(obj, "obj_Heroinfo", {PopupManager::kClosedX, 0, 0}, kInfoDepth);
    GameObject* info = b.Group(self->obj_Heroinfo->gameObject(), "frame", {0, kBoardY, 0});
    b.Background(info, {640, 600});
    self->spr_info_profile = b.Sprite(info, "spr_info_profile", {-230, 200, 0}, Tile::kNone, {120, 120});
    self->lb_info_hero_nickname =
        b.Label(info, "lb_info_hero_nickname", {40, 240, 0}, {300, 36}, {}, {.fontSize = 28, .wrap = false});
    self->lb_info_unit_title = b.Label(info, "lb_info_unit_title", {40, 195, 0}, {300, 32}, {}, kCaption);
    self->lb_info_str_number = AddFigure(b, info, "lb_info_str_number", "무력", -280, 100);
    self->lb_info_lead_number = AddFigure(b, info, "lb_info_lead_number", "통솔", -280, 60);
    self->lb_info_atr_number = AddFigure(b, info, "lb_info_atr_number", "매력", -280, 20);
    self->lb_info_int_number = AddFigure(b, info, "lb_info_int_number", "지력", -280, -20);
    self->lb_info_atk_number = AddFigure(b, info, "lb_info_atk_number", "공격", 40, 100);
    self->lb_info_hp_number = AddFigure(b, info, "lb_info_hp_number", "체력", 40, 60);
    self->lb_info_def_number = AddFigure(b, info, "lb_info_def_number", "방어", 40, 20);
    self->lb_info_move_number = AddFigure(b, info, "lb_info_move_number", "이동", 40, -20);
    self->lb_info_loyalty_number = AddBar(b, info, "lb_info_loyalty", "충성", -80, self->spr_loyalty_exp);
    self->lb_info_training_number = AddBar(b, info, "lb_info_training", "훈련", -120, self->spr_training_exp);
    self->lb_info_l_cheat_number = AddBar(b, info, "lb_info_l_cheat", "사기", -160, self->spr_cheat_exp);
    b.Button(info, "btn_OK", {0, -240, 0}, {180, 64}, "btn_01", "OnOk", "확인", {.fontSize = 24});

    // MakeCard clones this object for the cards of both lists, so without it no card can be made.
    self->objhero = PF_MINIWAR_SETHERO::CreateTemplate(obj, self)->gameObject();

    // Locked until the lord's level opens them.
    self->ApplyLordLevel(0);
    // Comes after ApplyLordLevel, since the text includes maxhero; level 0 gives a limit of 5.
    self->RewriteLimit();
    return self;
}

const eng::MethodTable& P_MINIWAR_ARRANGEMENT::Methods() const {
    using P = P_MINIWAR_ARRANGEMENT;
    // These strings are the same as the ones given to the buttons, tabs and menus in Create, odd
    // spellings included. "autosett" is also the name used to start, stop and query the restore
    // routine.
    static const auto table = eng::MethodTable::Of<P>(
        {
            {"Sethero", &P::Sethero},
            {"setdefences", &P::setdefences},
            {"OnBarricade", &P::OnBarricade},
            {"OnTrap", &P::OnTrap},
            {"OnBig_Trap", &P::OnBig_Trap},
            {"OnTower", &P::OnTower},
            {"OnInformation", &P::OnInformation},
            {"OnRecplacement", &P::OnRecplacement},
            {"OnWithdrawal", &P::OnWithdrawal},
            {"OnDemolition1", &P::OnDemolition1},
            {"OnAttack", &P::OnAttack},
            {"OnMove", &P::OnMove},
            {"Battlestrat", &P::Battlestrat},
            {"OnOk", &P::OnOk},
            {"autosett", &P::autosett},
            {"EndGame", &P::EndGame},
            {"mapclear", &P::mapclear},
            {"deluse", &P::deluse},
        },
        &Behaviour::Methods());
    return table;
}

void P_MINIWAR_ARRANGEMENT::Awake() {
    g_Instance = this;
}

void P_MINIWAR_ARRANGEMENT::OnDestroy() {
    // Leaves the pointer alone when another board has registered itself in the meantime.
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MINIWAR_ARRANGEMENT::Update() {
    DeveloperKeys();
}

// Returns null outside the board, so callers can pass saved or selected indices unchecked as long
// as they test the result.
PF_MINIWAR_ARMY_ARRANGEMENT* P_MINIWAR_ARRANGEMENT::TileAt(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(armylist.size())) return nullptr;
    return armylist[static_cast<size_t>(index)];
}

// resaved asks this before it rewrites the saved layout. The answer is about the side's own x, so
// it does not change when the whole window is moved away.
bool P_MINIWAR_ARRANGEMENT::HeroSettingShown() const {
    return AtZero(p_Pop1);
}

bool P_MINIWAR_ARRANGEMENT::AttackSideShown() const {
    return AtZero(p_Pop2);
}

// ---- Opening, sides and modes ----

int32_t P_MINIWAR_ARRANGEMENT::MaxHeroOf(int32_t level) {
    // The limits are lower bounds of the next step: 49 gives 5, 50 and 64 give 6, 65 gives 7, 80
    // gives 8, and 95 or more gives 9.
    if (level < 50) return 5;
    if (level < 65) return 6;
    if (level < 80) return 7;
    if (level < 95) return 8;
    return 9;
}

// Sets the hero limit and the two level locks. The levels from 50 to 69 open the trap button and
// leave the tower as it was, which is locked if no higher level came before, because Create
// applies level 0.
void P_MINIWAR_ARRANGEMENT::ApplyLordLevel(int32_t level) {
    maxhero = MaxHeroOf(level);
    // A lock disables the button and shows both covers of the pair; unlocking does the reverse.
    // Null buttons and labels are skipped.
    auto lock = [this](ui::Button* button, const CoverPair& covers, bool locked) {
        if (button) button->isEnabled = !locked;
        Show(blockobj[covers.first], locked);
        Show(blockobj[covers.second], locked);
        if (covers.labelled && blocklabel[covers.second]) blocklabel[covers.second]->text = kNoPlace;
    };
    if (level < kTripLevel) {
        lock(trip, kTripCovers, true);
        lock(tower, kTowerCovers, true);
        return;
    }
    lock(trip, kTripCovers, false);
    if (level >= kTowerLevel) lock(tower, kTowerCovers, false);
}

// Opening resets the window to the defence mode and closes the other mini-war windows. Closing
// drops the attack cards and a pending move, then sends the window off screen; the hero side goes
// with its parent and keeps its own x.
void P_MINIWAR_ARRANGEMENT::EnablePOP(bool OnOff) {
    if (!OnOff) {
        Enavlebattle(false);
        if (p_Pop) p_Pop->gameObject()->localPosition = {PopupManager::kClosedX, 0, 0};
        if (box1) box1->spriteName = kTabHidden;
        movemode = false;
        return;
    }
    // The frames of an earlier obstacle choice are taken off before the window is seen.
    for (GameObject* mark : usedwp)
        Show(mark, false);
    if (p_Pop) p_Pop->gameObject()->localPosition = {PopupManager::kShownX, 0, 0};
    if (box1) box1->spriteName = kTabShown;
    // Must come before the limit text is written, because it sets maxhero from the lord's current
    // level.
    ApplyLordLevel(LordState::Level());
    whatnow = kDefence;
    RewriteLimit();
    Enavlebattle(false);
    Enavlebattleset(true);
    if (P_MINIWAR_RANKING* ranking = P_MINIWAR_RANKING::g_Instance) ranking->EnablePOP(false);
    if (P_MINIWAR_WIN_DEFEAT* result = P_MINIWAR_WIN_DEFEAT::g_Instance) result->EnablePOP(false);
    if (P_MINIWAR_LIST* list = P_MINIWAR_LIST::g_Instance) list->EnablePOP(false);
    if (P_MINIWAR_ATK* atk = P_MINIWAR_ATK::g_Instance) atk->EnablePOP(false);
}

// Empties the board, renumbers the tiles and opens one zone for placement. Tile 80 can be used in
// the defence zone but not for attack, tile 10 the other way round, and tiles 24 to 71 in neither.
void P_MINIWAR_ARRANGEMENT::ResetTiles(bool defenceZone) {
    for (size_t i = 0; i < armylist.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        Tile* t = armylist[i];
        t->thisnumber = index;
        t->clear();
        t->Setuse(defenceZone ? index >= kDefenceZoneStart : index < kAttackZoneEnd);
    }
}

void P_MINIWAR_ARRANGEMENT::Enavlebattleset(bool OnOff) {
    // The off branch returns early. This side and the attack side close each other when they open,
    // and the early return keeps those calls from going round in a circle.
    if (!OnOff) {
        MoveX(p_Pop1, PopupManager::kClosedX);
        clearSethero();
        return;
    }
    Sethero();
    // Writes the full stock as text: "3/3", "3/3", "1/3" and "1/3". The counters themselves are
    // set later by setdefencess.
    for (int32_t kind = 0; kind < kObstacleKinds; ++kind)
        if (ui::Label* l = StockLabel(kind))
            l->text = std::to_string(kRestoreStock[static_cast<size_t>(kind)]) + "/3";
    Enavlebattle(false);
    if (p_Pop1) p_Pop1->gameObject()->localPosition = {PopupManager::kShownX, kSideY, 0};
    ReadRoster();
    // Every opening puts the saved defence back: the board below is emptied, so a layout that did
    // not come back would be saved empty by the next placement.
    StopRoutine("autosett");
    // Old cards go before MakeHero adds new ones, or the list would hold each hero twice. An
    // earlier restore has been stopped by now, as MakeHero starts a fresh one.
    clearSethero();
    MakeHero();
    RewriteLimit();
    sethero = 0;
    // Runs while the new restore is still waiting out its delay, so the saved layout lands on an
    // empty board.
    ResetTiles(true);
    whatnow = kDefence;
}

void P_MINIWAR_ARRANGEMENT::Enavlebattle(bool OnOff) {
    if (!OnOff) {
        MoveX(p_Pop2, PopupManager::kClosedX);
        // Leaving the attack side destroys its cards; they have to be made again through
        // MakeATKHero.
        CLEARATK();
        return;
    }
    Enavlebattleset(false);
    whatnow = kAttack;
    MoveX(p_Pop2, PopupManager::kShownX);
    // The saved defence leaves the tiles here, and the first 24 open for the attackers.
    ResetTiles(false);
}

// Shows or hides the battle panel. Turning it on hands over the counts in myarm and youarm, so
// they must be ready beforehand; turning it off zeroes them and winds the battle controller back
// for the next fight.
void P_MINIWAR_ARRANGEMENT::Enavlestartbattle(bool OnOff) {
    if (p_Pop3)
        p_Pop3->gameObject()->localPosition = {OnOff ? PopupManager::kShownX : PopupManager::kClosedX, 0, 0};
    if (OnOff) {
        if (battle) {
            battle->ShowCounters(myarm, youarm);
            // The controller starts from the number of the player's own units.
            battle->how = myarm;
        }
        return;
    }
    myarm = 0;
    youarm = 0;
    if (!battle) return;
    battle->ShowCounters(0, 0);
    battle->timers = P_MINIWAR_BATTLESTART::kBattleSeconds;
    battle->bolstart = true;
}

// Gives up a move or replacement in progress. Without one it returns at once and leaves bolloK
// untouched.
void P_MINIWAR_ARRANGEMENT::EndReplacement() {
    if (!movemode) return;
    movemode = false;
    bolloK = false;
}

void P_MINIWAR_ARRANGEMENT::Sethero() {
    // A replacement belongs to the tile it was asked on; a change of tab gives it up.
    EndReplacement();
    whatnow = kDefence;
    Show(setdefence, false);
    Show(hero, true);
    // The list is scrolled back after its group has been switched on.
    if (SV_HERO_SETTING_LIST) SV_HERO_SETTING_LIST->ResetPosition();
    if (heroBG) heroBG->spriteName = kBarInactive;
    if (towerBG) towerBG->spriteName = kBarActive;
    CloseMenu(towersetmenu);
    CloseMenu(armysetmenu);
    CloseMenu(atksetmenu);
    // Drops the selection to tile 0, which is a valid index, so the closed menus no longer refer
    // to the tile chosen before.
    nowtitle = 0;
    for (Tile* t : armylist)
        t->SetOutline(Tile::Outline::Base);
}

void P_MINIWAR_ARRANGEMENT::setdefences() {
    // The saved defence comes back as the player's own only in the hero setting: when the obstacle
    // tab is pressed before it is back, it comes back now, before the mode changes.
    if (RestorePending()) {
        StopRoutine("autosett");
        // Has to run before whatnow changes below: setdefencess reads the mode to decide whose
        // units these are and whether to count them into sethero.
        setdefencess();
    }
    EndReplacement();
    if (heroBG) heroBG->spriteName = kBarActive;
    if (towerBG) towerBG->spriteName = kBarInactive;
    // No obstacle is chosen until one of the four buttons is pressed.
    nowtower = kNoObstacle;
    whatnow = kObstacles;
    Show(setdefence, true);
    Show(hero, false);
    CloseMenu(towersetmenu);
    CloseMenu(armysetmenu);
    for (Tile* t : armylist)
        t->SetOutline(Tile::Outline::Base);
}

namespace {

// Selects the obstacle kind to place and frames its button alone. A kind with no stock left is
// refused, and the earlier choice and its frame stay.
void Choose(P_MINIWAR_ARRANGEMENT& board, int32_t kind) {
    if (board.Stock(kind) <= 0) return;
    board.nowtower = kind;
    for (size_t k = 0; k < board.usedwp.size(); ++k)
        Show(board.usedwp[k], static_cast<int32_t>(k) == kind);
}

}  // namespace

// The four handlers pass the kind's number, in the order barricade, trap, big trap, tower.
void P_MINIWAR_ARRANGEMENT::OnBarricade() {
    Choose(*this, 0);
}
void P_MINIWAR_ARRANGEMENT::OnTrap() {
    Choose(*this, 1);
}
void P_MINIWAR_ARRANGEMENT::OnBig_Trap() {
    Choose(*this, 2);
}
void P_MINIWAR_ARRANGEMENT::OnTower() {
    Choose(*this, 3);
}

// ---- Stock ----

int32_t& P_MINIWAR_ARRANGEMENT::Stock(int32_t kind) {
    // Returns a reference, so a caller can change the counter through it. Any number other than 0,
    // 1 or 2 ends at the tower's counter, so the caller must pass a valid kind.
    switch (kind) {
        case 0:
            return bari;
        case 1:
            return trap;
        case 2:
            return bigtrap;
        default:
            return ntower;
    }
}

eng::ui::Label* P_MINIWAR_ARRANGEMENT::StockLabel(int32_t kind) const {
    // Maps the kinds as Stock does; the two switches have to change together.
    switch (kind) {
        case 0:
            return lb_Barricade_number;
        case 1:
            return lb_Trap_number;
        case 2:
            return lb_Big_Trap;
        default:
            return lb_tower;
    }
}

void P_MINIWAR_ARRANGEMENT::ShowStock(int32_t kind) {
    // The "/3" is fixed for the four kinds, so a single tower in stock reads "1/3".
    if (ui::Label* l = StockLabel(kind)) l->text = std::to_string(Stock(kind)) + "/3";
}

void P_MINIWAR_ARRANGEMENT::ShowCovers(int32_t kind, bool on) {
    // The kind is used as an array index here, so a value such as kNoObstacle must not get past
    // this test unless it is a real kind.
    if (kind < 0 || kind >= kObstacleKinds) return;
    const CoverPair& pair = kCovers[static_cast<size_t>(kind)];
    Show(blockobj[pair.first], on);
    Show(blockobj[pair.second], on);
    if (pair.labelled && blocklabel[pair.second]) blocklabel[pair.second]->text = kNoPlace;
}

void P_MINIWAR_ARRANGEMENT::RewriteLimit() {
    // With three units placed and a limit of five, the text ends in "3/5".
    if (lb_limit_army)
        lb_limit_army->text = kLimitText + std::to_string(sethero) + "/" + std::to_string(maxhero);
}

// ---- The saved defence ----

bool P_MINIWAR_ARRANGEMENT::RestorePending() const {
    // True from MakeHero's start of the routine until the delay has passed and the layout is back,
    // or until the routine is stopped.
    return IsRunning("autosett");
}

// Waits first and restores afterwards, which gives the opening code time to empty the tiles.
eng::Routine P_MINIWAR_ARRANGEMENT::autosett() {
    co_await eng::Seconds(kRestoreDelay);
    setdefencess();
}

// Puts the layout in svw back on the board and works out the unit count afresh. It is called after
// the delay, early by setdefences, and by the developer keys.
void P_MINIWAR_ARRANGEMENT::setdefencess() {
    bari = kRestoreStock[0];
    trap = kRestoreStock[1];
    bigtrap = kRestoreStock[2];
    ntower = kRestoreStock[3];
    // Marks the walk below as a restore and is cleared right after it, so code that runs during
    // placement can tell the two apart.
    autosettitle = true;
    int32_t units = 0;
    // Putting the layout back saves nothing, so svw stays as it is while it is walked.
    for (size_t i = 0; i < svw.size(); ++i) {
        // A reference into svw: adding or removing entries during this pass would leave it
        // dangling.
        const saveWARINFO& e = svw[i];
        Tile* t = TileAt(e.info_titlenum);
        if (!t) continue;
        // Outside the defence mode the same saved layout stands on the board as the opponent's.
        t->emnomy = whatnow != kDefence;
        // Saved tower states lie one above the obstacle kinds, so a state of 2 is passed on as
        // kind 1.
        if (e.info_tower >= Tile::kBarricade && e.info_tower <= Tile::kTower) {
            Settowers(e.info_titlenum, e.info_tower - 1);
        } else if (e.info_tower == Tile::kUnit) {
            // Numbers the units in saved order, 0 for the first and 1 for the second, before
            // setarmy runs for each.
            delnow = units++;
            setarmy(e.info_titlenum, e.info_herotype, e.info_heroname, e.info_armyname, e.info_level,
                    e.info_armynum, e.info_nloyalty, e.info_nmoral, e.info_ntraing, e.info_nunique,
                    e.info_moo, e.info_tong, e.info_mae, e.info_ji);
            // The opponent's units are counted on the board when the battle starts.
            if (battle) battle->AIpo.push_back(e.info_titlenum);
        }
    }
    autosettitle = false;
    // The count is taken from the tiles and replaces whatever it was during the walk. In other
    // modes it stays 0, because the units are not the player's.
    sethero = 0;
    if (whatnow == kDefence)
        for (const Tile* t : armylist)
            sethero += t->titlestate == Tile::kUnit ? 1 : 0;
    RewriteLimit();
}

void P_MINIWAR_ARRANGEMENT::resaved() {
    // The saved layout is rewritten only while the hero setting side is in place, so the tiles of
    // an attack or a battle do not replace it.
    if (!HeroSettingShown()) return;
    // Entries are written over in place, so a rebuild of the same board allocates nothing.
    rebuilding_ = true;
    // Counts the entries that savetitlelist writes during this pass.
    saved_ = 0;
    for (Tile* t : armylist)
        if (t->titlestate != Tile::kEmpty) t->tisa();
    rebuilding_ = false;
    // Cuts off what the pass did not reach: with five old entries and three occupied tiles,
    // entries 0 to 2 are overwritten and the last two dropped.
    svw.resize(saved_);
}

void P_MINIWAR_ARRANGEMENT::savetitlelist(int32_t titlenums, int32_t nHeroType, const std::string& heroname,
                                          const std::string& sprarmyname, const std::string& nlevel,
                                          const std::string& armynum, float nLoyalty, float nMorale,
                                          float nTraing, int64_t nUnique, const std::string& moo,
                                          const std::string& tong, const std::string& mae,
                                          const std::string& ji, int32_t towernum) {
    saveWARINFO* entry = nullptr;
    // During a rebuild the old entries are reused in order; past their end, or outside a rebuild,
    // a new one is appended.
    if (rebuilding_ && saved_ < svw.size()) {
        entry = &svw[saved_];
    } else {
        svw.emplace_back();
        // Taken after emplace_back, which may move the whole vector and make earlier pointers
        // invalid.
        entry = &svw.back();
    }
    if (rebuilding_) ++saved_;
    entry->SetInfo(titlenums, nHeroType, heroname, sprarmyname, nlevel, armynum, nLoyalty, nMorale, nTraing,
                   nUnique, moo, tong, mae, ji, towernum);
}

void P_MINIWAR_ARRANGEMENT::setarmy(int32_t titlenums, int32_t nHeroType, const std::string& heroname,
                                    const std::string& sprarmyname, const std::string& nlevel,
                                    const std::string& armynum, float nLoyalty, float nMorale, float nTraing,
                                    int64_t nUnique, const std::string& moo, const std::string& tong,
                                    const std::string& mae, const std::string& ji) {
    Tile* t = TileAt(titlenums);
    if (!t) return;
    t->titlewar.SetInfo(nHeroType, heroname, sprarmyname, nlevel, armynum, nLoyalty, nMorale, nTraing,
                        nUnique, moo, tong, mae, ji);
    // The tile's record is filled first, so the tile already has its unit's data when it is set.
    t->SetArmy();
}

void P_MINIWAR_ARRANGEMENT::nonesetarmy(int32_t titlenums, int32_t nHeroType, const std::string& heroname,
                                        const std::string& sprarmyname, const std::string& nlevel,
                                        const std::string& armynum, float nLoyalty, float nMorale,
                                        float nTraing, int64_t nUnique, const std::string& moo,
                                        const std::string& tong, const std::string& mae,
                                        const std::string& ji) {
    Tile* t = TileAt(titlenums);
    if (!t) return;
    t->titlewar.SetInfo(nHeroType, heroname, sprarmyname, nlevel, armynum, nLoyalty, nMorale, nTraing,
                        nUnique, moo, tong, mae, ji);
    // Differs from setarmy in the tile method it calls and in counting the unit for the opponent.
    // An index off the board returns earlier and counts nothing.
    t->noneSetArmy();
    ++youarm;
}

void P_MINIWAR_ARRANGEMENT::Settowers(int32_t titlenums, int32_t towerstate) {
    if (Tile* t = TileAt(titlenums)) t->Settower(towerstate);
}

// ---- Hero cards ----

void P_MINIWAR_ARRANGEMENT::ReadRoster() {
    // Cleared before the roster is looked up, so a missing roster leaves an empty list and not an
    // old one.
    lHero.clear();
    const P_Hero* roster = P_Hero::g_Instance;
    if (!roster) return;
    for (const eng::Ref<GameObject>& obj : roster->lItem) {
        const HeroItem* row = obj ? obj->GetComponent<HeroItem>() : nullptr;
        if (!row) continue;
        lHero.push_back({row->nUnique, row->nHeroType, row->Hungry(), row->stItem});
    }
    // Largest army first. The sort is stable, so heroes with equal armies keep the roster's order.
    std::stable_sort(lHero.begin(), lHero.end(), [](const HeroRow& a, const HeroRow& b) {
        return GetArmyCount(P_Hero::ArmyText(a.stItem)) > GetArmyCount(P_Hero::ArmyText(b.stItem));
    });
}

int32_t P_MINIWAR_ARRANGEMENT::GetArmyCount(std::string_view Army) {
    return WARINFO::GetArmyCount(Army);
}

// Clones the card template into a grid, fills it from a record and appends it to the list. It does
// nothing without a template or a grid. Callers that need the list in order sort it afterwards.
void P_MINIWAR_ARRANGEMENT::MakeCard(ui::Grid* into, std::vector<eng::Ref<GameObject>>& cards,
                                     const WARINFO& w) {
    if (!objhero || !into) return;
    GameObject* obj = GameObject::Instantiate(objhero, into->gameObject());
    obj->localScale = {1, 1, 1};
    obj->localPosition = {0, 0, 0};
    obj->SetActive(true);
    auto* card = obj->GetComponent<PF_MINIWAR_SETHERO>();
    card->board = this;
    card->SetHero(w.info_herotype, w.info_heroname, w.info_armyname, w.info_level, w.info_armynum,
                  w.info_nloyalty, w.info_nmoral, w.info_ntraing, w.info_nunique, w.info_moo, w.info_tong,
                  w.info_mae, w.info_ji);
    obj->name = PF_MINIWAR_SETHERO::CardName(w.info_armynum);
    // The size before the append is the new card's own index: with three cards in the list, the
    // fourth gets 3.
    card->del = static_cast<int32_t>(cards.size());
    cards.emplace_back(obj);
    into->Reposition();
}

// Turns a roster row into the record shared by cards and tiles. Strength, leadership, attraction
// and intellect go in as text, in the order of info_moo, info_tong, info_mae and info_ji.
WARINFO P_MINIWAR_ARRANGEMENT::CardRecord(const HeroRow& row) {
    const stHERO& h = row.stItem;
    WARINFO w;
    w.SetInfo(row.nHeroType, P_Hero::SetHeroName(row.nHeroType), P_Hero::ArmySprite(h), P_Hero::LevelText(h),
              P_Hero::ArmyText(h), h.nArmyFaith, h.nArmyMorale, h.nArmyTraining, row.nUnique,
              std::to_string(h.nSTR), std::to_string(h.nLEAD), std::to_string(h.nATR),
              std::to_string(h.nINT));
    return w;
}

void P_MINIWAR_ARRANGEMENT::MakeHero() {
    for (size_t i = 0; i < lHero.size(); ++i) {
        const HeroRow& row = lHero[i];
        // Empty rows, the lord's own and hungry heroes get no card.
        if (row.nUnique != 0 && row.nUnique != WARINFO::kLord && !row.hungry)
            MakeCard(grid, useHero, CardRecord(row));
        // The restore is started on the last roster row, whether or not that row got a card. With
        // an empty roster the loop does not run and nothing is started.
        if (i + 1 == lHero.size()) StartRoutine("autosett");
    }
}

void P_MINIWAR_ARRANGEMENT::MakeATKHero(int32_t ndel, int32_t nHeroType, const std::string& heroname,
                                        const std::string& sprarmyname, const std::string& nlevel,
                                        const std::string& armynum, float nLoyalty, float nMorale,
                                        float nTraing, int64_t nUnique, const std::string& moo,
                                        const std::string& tong, const std::string& mae,
                                        const std::string& ji) {
    (void)ndel;  // the card's place is its place in the list
    WARINFO w;
    w.SetInfo(nHeroType, heroname, sprarmyname, nlevel, armynum, nLoyalty, nMorale, nTraing, nUnique, moo,
              tong, mae, ji);
    MakeCard(gridATK, ATKHero, w);
}

void P_MINIWAR_ARRANGEMENT::clearSethero() {
    DestroyAll(useHero);
}

void P_MINIWAR_ARRANGEMENT::CLEARATK() {
    DestroyAll(ATKHero);
}

// Takes out the first row without a unique number, one per call; without such a row nothing
// changes.
void P_MINIWAR_ARRANGEMENT::removelist() {
    const auto empty =
        std::find_if(lHero.begin(), lHero.end(), [](const HeroRow& r) { return r.nUnique == 0; });
    if (empty != lHero.end()) lHero.erase(empty);
}

std::vector<eng::Ref<GameObject>>& P_MINIWAR_ARRANGEMENT::CurrentCards() {
    // The obstacle and battle modes also get the hero cards; only the attack mode has a list of
    // its own.
    return whatnow == kAttack ? ATKHero : useHero;
}

void P_MINIWAR_ARRANGEMENT::SortCards(std::vector<eng::Ref<GameObject>>& cards, ui::Grid* into) {
    // Comes first because the comparison below uses CardOf's result without a test.
    std::erase_if(cards, [](const eng::Ref<GameObject>& c) { return !CardOf(c); });
    std::stable_sort(
        cards.begin(), cards.end(), [](const eng::Ref<GameObject>& a, const eng::Ref<GameObject>& b) {
            return GetArmyCount(CardOf(a)->warin.info_armynum) > GetArmyCount(CardOf(b)->warin.info_armynum);
        });
    // Armies of 300, 900 and 500 now stand as 900, 500, 300, and their del values must read 0, 1,
    // 2 again.
    Renumber(cards);
    RefreshGrid(into);
}

void P_MINIWAR_ARRANGEMENT::returnHero() {
    returnHero(nowtitle);
}

// Makes a card from the tile's record and sorts it into the list of the current mode. The tile is
// not emptied here, so its record must still be intact when this is called.
void P_MINIWAR_ARRANGEMENT::returnHero(int32_t tile) {
    const Tile* t = TileAt(tile);
    if (!t) return;
    const bool attack = whatnow == kAttack;
    std::vector<eng::Ref<GameObject>>& cards = attack ? ATKHero : useHero;
    ui::Grid* into = attack ? gridATK : grid;
    MakeCard(into, cards, t->titlewar);
    SortCards(cards, into);
}

// Finds the card by the hero's unique number and not by index, so it works even if the list has
// been sorted since.
void P_MINIWAR_ARRANGEMENT::RemoveCard(std::vector<eng::Ref<GameObject>>& cards, int64_t nUnique) {
    const auto it = std::find_if(cards.begin(), cards.end(), [nUnique](const eng::Ref<GameObject>& c) {
        const PF_MINIWAR_SETHERO* card = CardOf(c);
        return card && card->warin.info_nunique == nUnique;
    });
    if (it != cards.end()) {
        // The object is destroyed before the erase, which makes the iterator invalid.
        GameObject::Destroy(it->get());
        cards.erase(it);
    }
    Renumber(cards);
    // The list's address tells which grid it belongs to, so a list other than these two would
    // refresh the wrong one.
    RefreshGrid(&cards == &ATKHero ? gridATK : grid);
}

void P_MINIWAR_ARRANGEMENT::Settitle() {
    if (Tile* t = TileAt(nowtitle)) t->titlewar.SetInfo(nowwarin);
}

void P_MINIWAR_ARRANGEMENT::deluse() {
    std::vector<eng::Ref<GameObject>>& cards = CurrentCards();
    // delnow may be out of date or unset, so it is checked against the list in use before it
    // serves as an index.
    if (delnow < 0 || delnow >= static_cast<int32_t>(cards.size())) return;
    if (GameObject* obj = cards[static_cast<size_t>(delnow)].get()) GameObject::Destroy(obj);
    cards.erase(cards.begin() + delnow);
    Renumber(cards);
    RefreshGrid(whatnow == kAttack ? gridATK : grid);
}

// Takes the selection mark off the cards other than delnow. An index outside the list clears them
// all.
void P_MINIWAR_ARRANGEMENT::offpref() {
    const std::vector<eng::Ref<GameObject>>& cards = CurrentCards();
    for (size_t i = 0; i < cards.size(); ++i)
        if (PF_MINIWAR_SETHERO* c = CardOf(cards[i]); c && static_cast<int32_t>(i) != delnow)
            Show(c->speselect, false);
}

// ---- Menus and commands ----

void P_MINIWAR_ARRANGEMENT::OpenMenu(ui::Panel* menu, const Tile& at) {
    if (!menu) return;
    menu->depth = kMenuShownDepth;
    GameObject* obj = menu->gameObject();
    // The tile's position can be taken over as it is because menus and tiles have the same parent.
    obj->localPosition = {at.gameObject()->localPosition.x, at.gameObject()->localPosition.y, 0};
    // Its buttons beside the tile, on the side with room.
    constexpr float kBeside = Tile::kSize / 2 + 52;
    // kBeside is half a tile plus 52, and a button is 96 wide, so its near edge stays 4 clear of
    // the tile. Tiles up to the middle column get the buttons at positive x, the others at
    // negative x.
    if (GameObject* items = obj->FindChild("items"))
        items->localPosition.x = at.thisx <= Tile::kSide / 2 ? kBeside : -kBeside;
}

// The menu keeps its place and stays active; a lower depth is what hides it.
void P_MINIWAR_ARRANGEMENT::CloseMenu(ui::Panel* menu) {
    if (menu) menu->depth = kMenuHiddenDepth;
}

// Copies the selected tile's record into the information panel, closes the unit menu and brings
// the panel on screen. An index off the board leaves everything as it is.
void P_MINIWAR_ARRANGEMENT::OnInformation() {
    const Tile* t = TileAt(nowtitle);
    if (!t) return;
    const titleWARINFO& w = t->titlewar;
    auto set = [](ui::Label* l, const std::string& text) {
        if (l) l->text = text;
    };
    set(lb_info_str_number, w.info_moo);
    set(lb_info_hero_nickname, ui::Label::Escape(w.info_heroname));
    set(lb_info_lead_number, w.info_tong);
    set(lb_info_atr_number, w.info_mae);
    set(lb_info_int_number, w.info_ji);
    // A unit kind without a title leaves the label's earlier text in place.
    if (const char* title = UnitKindOf(w.info_armyname).title) set(lb_info_unit_title, title);
    set(lb_info_atk_number, std::to_string(w.info_atk));
    set(lb_info_hp_number, std::to_string(w.info_hp));
    set(lb_info_def_number, std::to_string(w.info_defence));
    set(lb_info_move_number, std::to_string(w.info_move));
    set(lb_info_loyalty_number, eng::text::FormatGeneralSingle(w.info_nloyalty / 100.0f));
    set(lb_info_training_number, eng::text::FormatGeneralSingle(w.info_ntraing / 100.0f));
    set(lb_info_l_cheat_number, eng::text::FormatGeneralSingle(w.info_nmoral / 100.0f));
    // Loyalty, training and morale are stored in hundredths. A value of 8550 is given as the
    // figure 85.5, while its bar uses whole points and fills to 0.85.
    if (spr_loyalty_exp) spr_loyalty_exp->fillAmount = Bar(w.info_nloyalty);
    if (spr_training_exp) spr_training_exp->fillAmount = Bar(w.info_ntraing);
    if (spr_cheat_exp) spr_cheat_exp->fillAmount = Bar(w.info_nmoral);
    TileAt(nowtitle)->SetOutline(Tile::Outline::Base);
    CloseMenu(armysetmenu);
    if (spr_info_profile)
        spr_info_profile->spriteName =
            w.info_nunique == WARINFO::kLord ? LordPortrait() : std::to_string(w.info_herotype);
    if (obj_Heroinfo) obj_Heroinfo->gameObject()->localPosition = {PopupManager::kShownX, 0, 0};
}

void P_MINIWAR_ARRANGEMENT::OnOk() {
    if (obj_Heroinfo) obj_Heroinfo->gameObject()->localPosition = {PopupManager::kClosedX, 0, 0};
}

// Starts a replacement: movetile remembers the tile it was asked on, as nowtitle may change with
// the next choice. EndReplacement takes back both flags.
void P_MINIWAR_ARRANGEMENT::OnRecplacement() {
    CloseMenu(armysetmenu);
    movemode = true;
    bolloK = true;
    movetile = nowtitle;
}

void P_MINIWAR_ARRANGEMENT::OnWithdrawal() {
    CloseMenu(armysetmenu);
    if (Tile* t = TileAt(nowtitle)) t->ArmyDemoli();
}

void P_MINIWAR_ARRANGEMENT::OnDemolition1() {
    CloseMenu(towersetmenu);
    nowtower = kNoObstacle;
    if (Tile* t = TileAt(nowtitle)) {
        t->Demoli();
        t->SetOutline(Tile::Outline::Base);
    }
}

void P_MINIWAR_ARRANGEMENT::OnAttack() {
    CloseMenu(atksetmenu);
    // Set before WarATK is called, so the flag is already up while the tile works out the attack.
    bolfight = true;
    if (Tile* t = TileAt(nowtitle)) t->WarATK();
}

// Shares movemode and movetile with the replacement but leaves bolloK alone.
void P_MINIWAR_ARRANGEMENT::OnMove() {
    CloseMenu(atksetmenu);
    if (Tile* t = TileAt(nowtitle)) t->WarMove();
    movemode = true;
    movetile = nowtitle;
}

// Turns the placed board into a battle. It closes the attack side, counts both armies, shows the
// battle panel and gives the first turn, in that order.
void P_MINIWAR_ARRANGEMENT::Battlestrat() {
    Enavlebattle(false);
    whatnow = kBattle;
    CloseMenu(towersetmenu);
    CloseMenu(armysetmenu);
    // Both sides are counted on the board before the first turn starts, so that the turn start
    // (and a desertion in it) finds the counters as they are.
    myarm = 0;
    youarm = 0;
    for (size_t i = 0; i < armylist.size(); ++i) {
        Tile* t = armylist[i];
        const bool unit = t->titlestate == Tile::kUnit;
        if (static_cast<int32_t>(i) < kAttackZoneEnd) {
            // The player's units are looked for in the first 24 tiles, where they were placed, and
            // get the active outline. The opponent's are counted over the whole board.
            const bool own = unit && !t->emnomy;
            t->SetOutline(own ? Tile::Outline::Active : Tile::Outline::Base);
            myarm += own ? 1 : 0;
        }
        youarm += unit && t->emnomy ? 1 : 0;
        t->SetFloor(Tile::Floor::Base);
    }
    // Comes after the count, because it passes myarm and youarm to the controller.
    Enavlestartbattle(true);
    // Without a controller the panel is shown but no turn is started.
    if (!battle) return;
    battle->turnover(true);
    // Set after the turn has begun, so the first turn has the full time.
    battle->timers = P_MINIWAR_BATTLESTART::kBattleSeconds;
}

// ---- Outline resets and clean-ups ----

void P_MINIWAR_ARRANGEMENT::alltitleoff() {
    // Outlines marked Active are spared, so units that can still act stay visible as such.
    for (Tile* t : armylist)
        if (t->outline != Tile::Outline::Active) t->SetOutline(Tile::Outline::Base);
}

namespace {

// True for a unit of the player's that has its turn; both resets below use it to decide on the
// active outline.
bool ActiveOwnUnit(const Tile& t) {
    return t.myturn && t.titlestate == Tile::kUnit && !t.emnomy;
}

}  // namespace

// Takes back comok and lights up the units that can act. Other tiles keep the outline they have,
// unlike in alltitlebooloffs.
void P_MINIWAR_ARRANGEMENT::alltitlebooloff() {
    for (Tile* t : armylist) {
        t->comok = false;
        if (ActiveOwnUnit(*t)) t->SetOutline(Tile::Outline::Active);
    }
}

// Takes back fighok and writes an outline on each tile, so marks left from choosing a target go as
// well.
void P_MINIWAR_ARRANGEMENT::alltitlebooloffs() {
    for (Tile* t : armylist) {
        t->fighok = false;
        t->SetOutline(ActiveOwnUnit(*t) ? Tile::Outline::Active : Tile::Outline::Base);
    }
}

// Leaves the battle and reopens the defence. Enavlebattleset runs twice, once inside EnablePOP,
// but it stops a waiting restore before starting another, so one remains. The tiles are cleared at
// the end, and that restore then fills them.
void P_MINIWAR_ARRANGEMENT::EndGame() {
    EnablePOP(true);
    Enavlestartbattle(false);
    Enavlebattleset(true);
    for (Tile* t : armylist)
        t->clear();
}

void P_MINIWAR_ARRANGEMENT::mapclear() {
    ResetTiles(true);
}

// ---- Developer keys ----

void P_MINIWAR_ARRANGEMENT::DeveloperKeys() {
    const bool restore = eng::Input::GetKeyUp(eng::KeyCode::C);
    const bool restoreUncounted = eng::Input::GetKeyUp(eng::KeyCode::A);
    const bool empty = eng::Input::GetKeyUp(eng::KeyCode::F5);
    // Most frames end here, before the account is asked for.
    if (!restore && !restoreUncounted && !empty) return;
    // Typed by anyone else (in the town's chat, say) they are only letters.
    if (!cGlobalInfos::IsDeveloperAccount()) return;
    if (restore) setdefencess();
    if (restoreUncounted) {
        setdefencess();
        // The units stay on the board, but the count starts again from zero.
        sethero = 0;
    }
    if (!empty) return;
    for (size_t i = 0; i < armylist.size(); ++i) {
        Tile* t = armylist[i];
        if (t->titlestate == Tile::kUnit) {
            // ArmyDemoli is given no index, so the shared selection is pointed at the tile first;
            // methods such as returnHero go by nowtitle.
            nowtitle = static_cast<int32_t>(i);
            t->ArmyDemoli();
        } else if (t->titlestate != Tile::kEmpty) {
            t->Demoli();
        } else {
            t->clear();
        }
    }
    // The counters are written after the loop, so anything the clearing did to them is replaced by
    // the starting values before the texts are rewritten.
    sethero = 0;
    bari = kRestoreStock[0];
    trap = kRestoreStock[1];
    bigtrap = kRestoreStock[2];
    ntower = kRestoreStock[3];
    RewriteLimit();
    for (int32_t kind = 0; kind < kObstacleKinds; ++kind)
        ShowStock(kind);
}
