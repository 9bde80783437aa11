/*
 * Runs one tile of the board: it draws what stands there, marks ranges around it and answers taps.
 * titlewar holds the unit's record and titlestate says what occupies the tile; the pictures are
 * redrawn from these and the display fields. Ontouch branches on the board's mode into obstacle
 * setting, unit placing or battle. In battle a tap on an own unit makes it nowtitle, WarMove or
 * WarATK marks the tiles it can reach, and a tap on a marked one completes the order and calls
 * autonext. Tiles share the order in progress through the board's movemode, bolfight, movetile and
 * nowtitle.
 */
#include "miniwar/PF_MINIWAR_ARMY_ARRANGEMENT.h"

#include <string>

#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/text/Parse.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_BATTLESTART.h"
#include "town/MainGameUIManager.h"
#include "town/P_EventMsg.h"

using eng::GameObject;
using Tile = PF_MINIWAR_ARMY_ARRANGEMENT;
namespace ui = eng::ui;

namespace {

// ---- Tables ----

constexpr const char* kLordFrame = "군주테두리";
constexpr const char* kHeroFrame = "일반장수테두리";
constexpr const char* kOwnMarker = "군주아군";
constexpr const char* kEnemyMarker = "군주적군";

constexpr const char* kCannotPlace = "이 곳에는 배치가 불능 합니다.";
constexpr const char* kChooseObstacle = " 배치할 장애물을 선택하세요.";
constexpr const char* kChooseHero = "배치할 장수를 선택하세요.";
constexpr const char* kAllPlaced = "이미 모든 장수를 배치하였습니다.";
constexpr const char* kNoMoreThisTurn = "이 부대는 이번 차례에 더 이상 움직일 수 없습니다.";
constexpr const char* kCannotMove = "이 곳으로는 이동이 불가합니다.";
constexpr const char* kCannotAttack = "해당지역은 공격이 불가합니다.";
constexpr const char* kRefused = "충성도가 낮아 부대가 명령 수행을 거부 하였습니다.";
constexpr const char* kRefusedIcon = "명령거부";

// The eight directions of the markers, in the order they are walked (left, right, up, down, then
// the diagonals), with the argument each takes from the eight (up, down, left, right, up-left,
// up-right, down-left, down-right) and the battle controller's first-trap slot of each.
struct Direction {
    // dx and dy are one step; argument is an index into the args array of movesets and
    // warmovesets, whose order differs from the walking order.
    int32_t dx;
    int32_t dy;
    size_t argument;
    int32_t P_MINIWAR_BATTLESTART::*slot;
};
constexpr std::array<Direction, 8> kDirections{{
    {-1, 0, 2, &P_MINIWAR_BATTLESTART::lefttrap},
    {1, 0, 3, &P_MINIWAR_BATTLESTART::righttrap},
    {0, 1, 0, &P_MINIWAR_BATTLESTART::uptrap},
    {0, -1, 1, &P_MINIWAR_BATTLESTART::downtrap},
    {-1, 1, 4, &P_MINIWAR_BATTLESTART::crossuplefttrap},
    {1, 1, 5, &P_MINIWAR_BATTLESTART::crossuprighttrap},
    {-1, -1, 6, &P_MINIWAR_BATTLESTART::crossdownlefttrap},
    {1, -1, 7, &P_MINIWAR_BATTLESTART::crossdownrighttrap},
}};
// warmovesets compares its loop index with this, so the two have to change together if kDirections
// is reordered.
constexpr size_t kUp = 2;  // the up direction's place in kDirections

struct Offset {
    int32_t dx;
    int32_t dy;
};
// Spearmen and gunners also reach the knight cells; gunners sixteen more, to fill their square.
constexpr std::array<Offset, 8> kKnightCells{
    {{1, -2}, {2, -1}, {-2, -1}, {-1, -2}, {-2, 1}, {-1, 2}, {1, 2}, {2, 1}}};
// Lines of three tiles in eight directions are 24 cells; with the 8 knight cells and these 16 that
// makes 48, a 7 by 7 square without its centre.
constexpr std::array<Offset, 16> kGunCells{{{-3, 2},
                                            {-2, 3},
                                            {-3, 1},
                                            {-1, 3},
                                            {2, 3},
                                            {3, 2},
                                            {1, 3},
                                            {3, 1},
                                            {3, -2},
                                            {3, -1},
                                            {2, -3},
                                            {1, -3},
                                            {-2, -3},
                                            {-1, -3},
                                            {-3, -2},
                                            {-3, -1}}};
// The ring a cannon's shot splashes, in the order it is hit.
constexpr std::array<Offset, 8> kSplash{
    {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}}};

constexpr int32_t kTrapDraw[2] = {700, 800};       // a trap takes a tenth of a draw from these
constexpr int32_t kBigTrapDraw[2] = {1400, 1600};  // and a big trap
constexpr int32_t kTrapEffect = 6;
constexpr int32_t kBigTrapEffect = 5;

// ---- Layout ----

constexpr int kFloorDepth = 1;
constexpr int kOutlineDepth = 2;
constexpr int kPictureDepth = 3;
constexpr int kFrameDepth = 4;
constexpr int kPortraitDepth = 5;
constexpr int kUnitDepth = 6;
constexpr int kShadeDepth = 7;
constexpr int kEffectDepth = 8;
constexpr int kTouchDepth = 9;
constexpr int kDamageDepth = 10;
constexpr int kTile = static_cast<int>(Tile::kSize);

// Relies on the obstacle states being consecutive from kBarricade to kTower, traps included. clear
// loops over the same range.
bool IsObstacle(int32_t state) {
    return state >= Tile::kBarricade && state <= Tile::kTower;
}
// Traps are left out on purpose: a path leads across them, and Ativitytrap decides later whether
// the unit is stopped there.
bool Blocks(int32_t state) {
    return state == Tile::kBarricade || state == Tile::kTower || state == Tile::kUnit;
}
bool IsTrap(int32_t state) {
    return state == Tile::kTrap || state == Tile::kBigTrap;
}

// Writes just on a difference, so repeated redraws leave an unchanged sprite untouched; a null
// sprite is ignored.
void SetName(ui::Sprite* s, const char* name) {
    if (s && s->spriteName != name) s->spriteName = name;
}
void SetName(ui::Sprite* s, const std::string& name) {
    if (s && s->spriteName != name) s->spriteName = name;
}
void Show(ui::Sprite* s, bool on) {
    if (s && s->gameObject()->activeSelf() != on) s->gameObject()->SetActive(on);
}

// Without a message box the text is dropped and the caller carries on.
void Message(const char* text) {
    if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(true, text, "OnExit");
}

// The troop icon code of a living count of 10 or more: one more icon for every ten, nine at most.
int32_t IconCode(int32_t living) {
    return living >= 90 ? 9 : living / 10;
}

}  // namespace

// ---- Building ----

const char* Tile::FloorSprite(Floor f) {
    switch (f) {
        case Floor::Usable:
            return "범위_사용";
        case Floor::Unusable:
            return "범위_불가";
        case Floor::Base:
            break;
    }
    return "범위_기본";
}

const char* Tile::OutlineSprite(Outline o) {
    switch (o) {
        case Outline::Selected:
            return "범위_선택";
        case Outline::Active:
            return "범위_활성";
        case Outline::Move:
            return "범위_이동";
        case Outline::Attack:
            return "범위공격";
        case Outline::Base:
            break;
    }
    return "범위_기본";
}

// half is the middle coordinate, so the board is centred on its parent. With a side of 12 it is
// 6.5: x = 1 lies 5.5 tiles to the left, x = 12 as far to the right.
eng::Vec3 Tile::PlaceOf(int32_t x, int32_t y) {
    const float half = (kSide + 1) / 2.0f;
    return {(static_cast<float>(x) - half) * kSize, (static_cast<float>(y) - half) * kSize, 0};
}

// index runs row by row from 0 while x and y start at 1. IndexOf has to undo this exactly, since
// At finds neighbours by coordinates and the board stores tiles by index.
Tile* Tile::Create(GameObject* parent, P_MINIWAR_ARRANGEMENT* board, int32_t index) {
    const int32_t x = index % kSide + 1;
    const int32_t y = index / kSide + 1;
    GameObject* obj = GameObject::Create(std::to_string(index), parent);
    obj->localPosition = PlaceOf(x, y);
    auto* self = obj->AddComponent<Tile>();
    self->board = board;
    self->thisnumber = index;
    self->thisx = x;
    self->thisy = y;
    const ui::WidgetBuilder b(self);

    self->spr_tile = b.Sprite(obj, "spr_tile", {}, FloorSprite(self->floor), {kTile, kTile}, kFloorDepth);
    self->spr_tile_outside =
        b.Sprite(obj, "spr_tile_outside", {}, OutlineSprite(self->outline), {kTile, kTile}, kOutlineDepth);
    constexpr ui::Size kPicture{kTile - 8, kTile - 8};
    self->spr_barricade = b.Sprite(obj, "spr_barricade", {}, "바리케이트", kPicture, kPictureDepth);
    self->spr_trap = b.Sprite(obj, "spr_trap", {}, "함정", kPicture, kPictureDepth);
    self->spr_bigtrap = b.Sprite(obj, "spr_bigtrap", {}, "큰함정", kPicture, kPictureDepth);
    self->spr_tower = b.Sprite(obj, "spr_tower", {}, "망루", kPicture, kPictureDepth);
    for (ui::Sprite* s : {self->spr_barricade, self->spr_trap, self->spr_bigtrap, self->spr_tower})
        s->gameObject()->SetActive(false);

    self->spr_unit_bg = b.Sprite(obj, "spr_unit_bg", {0, 4, 0}, kNone, {44, 44}, kFrameDepth);
    self->spr_Hero_profile = b.Sprite(obj, "spr_Hero_profile", {0, 4, 0}, kNone, {38, 38}, kPortraitDepth);
    self->spr_unit_profile = b.Sprite(obj, "spr_unit_profile", {17, -17, 0}, kNone, {18, 18}, kUnitDepth);
    // The side marker in the corner, the nine troop icons along the bottom.
    self->armyset[0] = b.Sprite(obj, "armyset0", {-19, 19, 0}, kNone, {12, 12}, kUnitDepth);
    // Slot 0 is the side marker, so troop icons start at 1. They stand 4 apart: icon 1 at x = -22,
    // icon 9 at x = 10.
    for (size_t i = 1; i < self->armyset.size(); ++i)
        self->armyset[i] =
            b.Sprite(obj, "armyset" + std::to_string(i), {-22.0f + 4.0f * static_cast<float>(i - 1), -22, 0},
                     kNone, {4, 6}, kUnitDepth);

    self->s_black = b.Sprite(obj, "s_black", {}, "검정", {kTile, kTile}, kShadeDepth);
    self->s_black->gameObject()->SetActive(false);
    struct Effect {
        const char* name;
        ui::Sprite* Tile::*field;
    };
    constexpr Effect kEffects[] = {{"spr_battle_vicinity", &Tile::spr_battle_vicinity},
                                   {"spr_bomb", &Tile::spr_bomb},
                                   {"spr_battle_gun", &Tile::spr_battle_gun},
                                   {"spr_arrow", &Tile::spr_arrow},
                                   {"spr_cannon", &Tile::spr_cannon},
                                   {"spraroowar", &Tile::spraroowar}};
    // The effect sprites start nameless and hidden; the member pointers let one loop fill six
    // fields.
    for (const Effect& e : kEffects) {
        self->*(e.field) = b.Sprite(obj, e.name, {}, kNone, {kTile, kTile}, kEffectDepth);
        (self->*(e.field))->gameObject()->SetActive(false);
    }
    b.TapArea(obj, "btn_touch", {}, {kTile, kTile}, "Ontouch")
        ->gameObject()
        ->GetComponent<ui::Widget>()
        ->depth = kTouchDepth;
    self->LB_dmg = b.Label(obj, "LB_dmg", {0, 14, 0}, {kTile, 20}, {}, {.fontSize = 14, .wrap = false});
    self->LB_dmg->depth = kDamageDepth;
    self->LB_dmg->gameObject()->SetActive(false);
    return self;
}

const eng::MethodTable& Tile::Methods() const {
    // The tap area names its handler as the text "Ontouch", so this entry must keep the same
    // spelling or taps find no method.
    static const auto table =
        eng::MethodTable::Of<Tile>({{"Ontouch", &Tile::Ontouch}}, &Behaviour::Methods());
    return table;
}

// Null for a place off the board. The range and splash loops count on that to stop or skip at the
// edges.
Tile* Tile::At(int32_t x, int32_t y) const {
    if (!board || !OnBoard(x, y)) return nullptr;
    return board->TileAt(IndexOf(x, y));
}

// ---- Display ----

// The sprite follows the field; a change of the field is a change of the sprite, so no compare.
void Tile::ShowOutline(Outline o) {
    outline = o;
    if (spr_tile_outside) spr_tile_outside->spriteName = OutlineSprite(o);
}

void Tile::ShowFloor(Floor f) {
    floor = f;
    if (spr_tile) spr_tile->spriteName = FloorSprite(f);
}

// Keeps the flag and the sprite in step. States without a picture of their own, such as empty or
// unit, are ignored.
void Tile::ShowPicture(int32_t state, bool on) {
    switch (state) {
        case kBarricade:
            barricadeShown = on;
            Show(spr_barricade, on);
            break;
        case kTrap:
            trapShown = on;
            Show(spr_trap, on);
            break;
        case kBigTrap:
            bigtrapShown = on;
            Show(spr_bigtrap, on);
            break;
        case kTower:
            towerShown = on;
            Show(spr_tower, on);
            break;
        default:
            break;
    }
}

// Draws from portrait, frame and unitSprite, so these are set first, in DrawUnit for a unit and in
// clear for an empty tile.
void Tile::ShowPortrait() {
    SetName(spr_Hero_profile, portrait);
    SetName(spr_unit_bg, frame == Frame::Lord ? kLordFrame : frame == Frame::Hero ? kHeroFrame : kNone);
    SetName(spr_unit_profile, unitSprite);
}

void Tile::ShowIcons() {
    SetName(armyset[0], marker == Marker::Own ? kOwnMarker : marker == Marker::Enemy ? kEnemyMarker : kNone);
    for (int32_t i = 1; i < static_cast<int32_t>(armyset.size()); ++i) {
        ui::Sprite* icon = armyset[static_cast<size_t>(i)];
        if (!icon) continue;
        // Slots beyond the count are blanked, which removes icons left from a larger unit.
        if (i > icons) {
            SetName(icon, kNone);
            continue;
        }
        // The base name, and in the second half of the blinking the same followed by "1"; both fit
        // the string's own buffer, so a blink costs no allocation.
        const size_t n = armstr.size();
        // Length, prefix and trailing "1" are compared in place, so the wanted name need not be
        // built first.
        const bool same = icon->spriteName.size() == n + (iconsLit ? 1 : 0) &&
                          icon->spriteName.compare(0, n, armstr) == 0 &&
                          (!iconsLit || icon->spriteName[n] == '1');
        if (same) continue;
        icon->spriteName.assign(armstr);
        if (iconsLit) icon->spriteName.push_back('1');
    }
}

void Tile::SetMarker() {
    marker = emnomy ? Marker::Enemy : Marker::Own;
}

// armysets is the code from IconCode. 47 living troops give code 4 and 5 icons; 95 give code 9,
// and the cap keeps it at 9 because there are no more slots.
void Tile::SEtarmyimg(int32_t armysets) {
    const UnitKindRow& row = UnitKindOf(titlewar.info_armyname);
    SetMarker();
    armstr = emnomy ? row.iconEnemy : row.iconOwn;
    // A unit of fewer than ten shows one icon.
    icons = armysets < 1 ? 1 : std::min(armysets + 1, 9);
    // The new icons start with the plain name; Update puts them back in step with its timer.
    iconsLit = false;
    ShowIcons();
}

// Redraws the tile from titlewar, which the caller must have filled. It leaves titlestate alone,
// so SetArmy and noneSetArmy set that themselves.
void Tile::DrawUnit(bool markerWhenEmpty) {
    // The lord's portrait follows the profile number in cGlobalInfos; other heroes use their type
    // number as the sprite name.
    if (titlewar.info_nunique == WARINFO::kLord) {
        portrait = MainGameUIManager::ProfileSprite(cGlobalInfos::nProfile);
        frame = Frame::Lord;
    } else {
        portrait = std::to_string(titlewar.info_herotype);
        frame = Frame::Hero;
    }
    unitSprite = titlewar.info_armyname;
    unitKind = UnitKindOf(unitSprite).kind;
    ShowPortrait();

    const std::string_view living = WARINFO::LivingPart(titlewar.info_armynum);
    if (living.empty()) {
        // No troops to draw; a fresh tile shows its side.
        icons = 0;
        if (markerWhenEmpty) SetMarker();
        ShowIcons();
        return;
    }
    // info_armynum carries the living and the maximum count in one text. Both fields are updated
    // just when there is a living part, so a unit without troops leaves maxarm and livearmy as
    // they were.
    maxarm = eng::text::ToInt(WARINFO::MaximumPart(titlewar.info_armynum));
    const int32_t n = eng::text::ToInt(living);
    livearmy = n;
    if (n >= 10) {
        SEtarmyimg(IconCode(n));
        return;
    }
    // Below ten troops the side marker is shown without troop icons.
    icons = 0;
    SetMarker();
    ShowIcons();
}

void Tile::Setuse(bool OnOff) {
    SetFloor(OnOff ? Floor::Usable : Floor::Unusable);
    SetOutline(Outline::Base);
    myOnOff = false;
}

// Puts a newly picked hero on this tile. titlewar must already hold the record, as the drawing and
// the id come from it. A unit that is already on the board goes through noneSetArmy instead, which
// neither counts it nor takes a card.
void Tile::SetArmy() {
    DrawUnit(true);
    titlestate = kUnit;
    if (!board) return;
    // Placements count against the hero limit in the modes other than attack.
    if (board->whatnow != P_MINIWAR_ARRANGEMENT::kAttack) {
        ++board->sethero;
        board->RewriteLimit();
    }
    // The picked card is used up: with bolloK false, a tap on the next empty tile cannot place it
    // a second time.
    board->nowwarin.clear();
    SetOutline(Outline::Base);
    board->bolloK = false;
    const int64_t id = titlewar.info_nunique;
    // While a layout is being set automatically the board is not saved for each unit, and the card
    // comes from useHero whichever side is shown.
    if (board->autosettitle) {
        board->RemoveCard(board->useHero, id);
        return;
    }
    savetitle();
    board->RemoveCard(board->AttackSideShown() ? board->ATKHero : board->useHero, id);
}

// For a unit that changes tiles: the hero count and the card lists stay as they are. titlestate is
// set before savetitle so that the save sees the unit here.
void Tile::noneSetArmy() {
    DrawUnit(false);
    titlestate = kUnit;
    SetOutline(Outline::Base);
    if (board) board->bolloK = false;
    savetitle();
}

// kind is the obstacle's index from 0, one less than its tile state, and must be valid because it
// indexes usedwp unchecked. When the last piece is used the cover goes over that kind.
void Tile::CountStock(int32_t kind) {
    if (!board) return;
    int32_t& stock = board->Stock(kind);
    --stock;
    board->ShowStock(kind);
    if (GameObject* mark = board->usedwp[static_cast<size_t>(kind)]) mark->SetActive(false);
    if (stock <= 0) board->ShowCovers(kind, true);
}

void Tile::Settower(int32_t nowstower) {
    if (titlestate != kEmpty || nowstower < 0 || nowstower >= P_MINIWAR_ARRANGEMENT::kObstacleKinds) return;
    titlestate = nowstower + 1;
    // In attack mode a trap is placed without its picture, so the player does not see where it
    // lies.
    const bool hiddenTrap = IsTrap(titlestate) && board && board->whatnow == P_MINIWAR_ARRANGEMENT::kAttack;
    ShowPicture(titlestate, !hiddenTrap);
    CountStock(nowstower);
    // Hit points differ in scale: a barricade gets 3, a tower 4000.
    if (titlestate == kBarricade) towerhp = 3;
    if (titlestate == kTower) towerhp = 4000;
    if (board) board->nowtower = P_MINIWAR_ARRANGEMENT::kNoObstacle;
    SetOutline(Outline::Base);
}

// Empties the display and the state but leaves titlewar alone. Callers that move a unit away clear
// the record separately, and ArmyDemoli still has it when the hero is returned.
void Tile::clear() {
    marker = Marker::None;
    icons = 0;
    ShowIcons();
    portrait = kNone;
    unitSprite = kNone;
    unitKind = UnitKind::None;
    frame = Frame::None;
    ShowPortrait();
    titlestate = kEmpty;
    SetOutline(Outline::Base);
    for (int32_t state = kBarricade; state <= kTower; ++state)
        ShowPicture(state, false);
    emnomy = false;
}

void Tile::savetitle() {
    if (board) board->resaved();
}

// Passes this tile to the board's list whatever stands on it; titlestate goes along as the last
// value, which tells obstacles, units and empty tiles apart. Nothing is passed while the hero
// setting is hidden.
void Tile::tisa() {
    if (!board || !board->HeroSettingShown()) return;
    const titleWARINFO& w = titlewar;
    board->savetitlelist(thisnumber, w.info_herotype, w.info_heroname, w.info_armyname, w.info_level,
                         w.info_armynum, w.info_nloyalty, w.info_nmoral, w.info_ntraing, w.info_nunique,
                         w.info_moo, w.info_tong, w.info_mae, w.info_ji, titlestate);
}

// Hides the arrow, gun and cannon effects; the outline is reset just on enemy tiles, so an own
// unit keeps its mark.
void Tile::anire() {
    for (ui::Sprite* s : {spr_arrow, spraroowar, spr_battle_gun, spr_cannon})
        Show(s, false);
    if (emnomy) SetOutline(Outline::Base);
}

// Every frame while the hero setting is shown, each troop icon alternates every half second between
// its name and its name followed by "1".
void Tile::Update() {
    if (!board || !board->HeroSettingShown()) return;
    timer += eng::Time::deltaTime;
    // Taken before the timer restarts, so the frame that passes 1.0 still counts as lit and the
    // plain name returns on the next one.
    const bool lit = timer > 0.5f;
    if (timer > 1.0f) timer = 0;
    // Most frames end here: the icons are rewritten when the phase flips, about twice a second.
    if (lit == iconsLit) return;
    iconsLit = lit;
    if (icons > 0) ShowIcons();
}

// ---- Ranges and moves ----

void Tile::wartitle() {
    // Sets comok and fighok as opposites, which TouchBattle later reads as permission to move here
    // or to attack. A trap is marked as an ordinary move, so the colour does not give it away.
    if (Blocks(titlestate)) {
        SetOutline(Outline::Attack);
        fighok = true;
        comok = false;
        return;
    }
    SetOutline(Outline::Move);
    comok = true;
    fighok = false;
}

void Tile::movesets(int32_t ups, int32_t downs, int32_t lefts, int32_t rights, int32_t crosslefts,
                    int32_t crossrights, int32_t downlefts, int32_t downrights) {
    const std::array<int32_t, 8> args{ups,        downs,       lefts,     rights,
                                      crosslefts, crossrights, downlefts, downrights};
    P_MINIWAR_BATTLESTART* battle = board ? board->battle : nullptr;
    for (const Direction& d : kDirections) {
        // Each argument is an exclusive limit: 4 marks up to three tiles, 1 or 0 marks none.
        for (int32_t k = 1; k < args[d.argument]; ++k) {
            Tile* t = At(thisx + d.dx * k, thisy + d.dy * k);
            // A barricade, tower or unit ends the line without being marked itself, so movement
            // cannot pass it.
            if (!t || Blocks(t->titlestate)) break;
            t->wartitle();
            // A slot still at 0 takes the trap, so the nearest one in each direction is kept and
            // those behind it are ignored.
            if (battle && IsTrap(t->titlestate) && battle->*(d.slot) == 0) battle->*(d.slot) = t->thisnumber;
        }
    }
}

void Tile::warmovesets(int32_t ups, int32_t downs, int32_t lefts, int32_t rights, int32_t crosslefts,
                       int32_t crossrights, int32_t downlefts, int32_t downrights) {
    const std::array<int32_t, 8> args{ups,        downs,       lefts,     rights,
                                      crosslefts, crossrights, downlefts, downrights};
    // The special rules for cannon, spears and gun apply while an attack order is active;
    // otherwise the plain lines are marked.
    const bool ordered = board && board->bolfight;
    const UnitKind kind = UnitKindOf(titlewar.info_armyname).kind;
    for (size_t i = 0; i < kDirections.size(); ++i) {
        const Direction& d = kDirections[i];
        for (int32_t k = 1; k < args[d.argument]; ++k) {
            Tile* t = At(thisx + d.dx * k, thisy + d.dy * k);
            // Just the board's edge ends a line; shots pass over units and obstacles, unlike the
            // walk in movesets.
            if (!t) break;
            // A cannon shoots over the two rows in front of it.
            if (ordered && kind == UnitKind::Cannon && i == kUp && k <= 2) continue;
            t->wartitle();
        }
    }
    if (!ordered) return;
    auto mark = [this](const Offset& o) {
        // Cells off the board come back as null and are skipped.
        if (Tile* t = At(thisx + o.dx, thisy + o.dy)) t->wartitle();
    };
    if (kind == UnitKind::Spears || kind == UnitKind::Gun)
        for (const Offset& o : kKnightCells)
            mark(o);
    if (kind == UnitKind::Gun)
        for (const Offset& o : kGunCells)
            mark(o);
}

void Tile::WarMove() {
    // The first traps found belong to this marking only: a slot left from another unit's range
    // would send this unit onto a trap it never passes.
    if (board && board->battle) board->battle->ClearTrapSlots();
    // The table row is in the argument order up, down, left, right, then the diagonals, not in the
    // order of kDirections.
    const std::array<int32_t, 8>& a = UnitKindOf(titlewar.info_armyname).moveRange;
    movesets(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
}

void Tile::WarATK() {
    const std::array<int32_t, 8>& a = UnitKindOf(titlewar.info_armyname).attackRange;
    warmovesets(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
}

// Decides whether a move ends on its destination or on a trap along the way. The direction is read
// from the index difference d, where a row is worth 12: steps to the right add 1, up 12, up-left
// 11 and up-right 13. A single step of 1 or 12 fits no window, as no tile lies between.
void Tile::Ativitytrap() {
    if (!board || !board->battle) return;
    const P_MINIWAR_BATTLESTART& s = *board->battle;
    const int32_t D = thisnumber;
    const int32_t d = D - board->movetile;
    // The first rule whose window holds decides: commit here, or stop on the trap passed over.
    int32_t onto = -1;
    // From tile 40 to 64, d is 24; with uptrap at 52 the trap lies below the destination, so the
    // unit stops at 52. A trap beyond the destination is ignored.
    if (d >= 13 && s.uptrap > 0) {
        if (D > s.uptrap) onto = s.uptrap;
    } else if (d >= 2 && d <= 11 && s.righttrap > 0) {
        if (s.righttrap < D) onto = s.righttrap;
    } else if (d >= -11 && d <= -2 && s.lefttrap > 0) {
        if (s.lefttrap > D) onto = s.lefttrap;
    } else if (d <= -13 && s.downtrap > 0) {
        if (s.downtrap > D) onto = s.downtrap;
    } else if (d == 22 && s.crossuplefttrap > 0) {
        if (s.crossuplefttrap + 11 == D) onto = s.crossuplefttrap;
    } else if (d == 26 && s.crossuprighttrap > 0) {
        if (s.crossuprighttrap + 13 == D) onto = s.crossuprighttrap;
    } else if (d == -26 && s.crossdownlefttrap > 0) {
        if (s.crossdownlefttrap - 13 == D) onto = s.crossdownlefttrap;
    } else if (d == -22 && s.crossdownrighttrap > 0) {
        if (s.crossdownrighttrap - 11 == D) onto = s.crossdownrighttrap;
    }
    if (onto >= 0) {
        // The trap tile is handled as if it had been tapped: it runs through TouchBattle again,
        // with a new obedience draw, and on success ends in EnterTrap.
        if (Tile* trapTile = board->TileAt(onto)) trapTile->Ontouch();
        return;
    }
    OKMOVE();
}

// Completes a move onto this tile. The record is copied before the origin is cleared, and
// noneSetArmy follows the copy because it draws from titlewar. If movetile names no tile, nothing
// changes.
void Tile::OKMOVE() {
    if (!board) return;
    Tile* m = board->TileAt(board->movetile);
    if (!m) return;
    titlewar.SetInfo(m->titlewar);
    titlewar.info_firstarm = m->titlewar.info_firstarm;
    noneSetArmy();
    m->titlewar.clear();
    m->clear();
    // Both ends of the move lose their turn, the origin here and the destination below, so neither
    // tile can be used again in this round.
    m->myturn = false;
    board->movemode = false;
    if (board->battle) board->battle->ResetUnitPanel();
    board->alltitlebooloff();
    SetOutline(Outline::Base);
    if (board->battle) board->battle->autonext();
    myturn = false;
}

// ---- Touch ----

void Tile::Ontouch() {
    if (!board) return;
    const int32_t mode = board->whatnow;
    // The saved defence comes back half a second after the hero setting opens; a placement before
    // that would save the board without it.
    if ((mode == P_MINIWAR_ARRANGEMENT::kObstacles || mode == P_MINIWAR_ARRANGEMENT::kDefence) &&
        board->RestorePending())
        return;
    board->alltitleoff();
    // The floor limits where obstacles and units may be set up. Battle taps ignore it and depend
    // on the range marks instead.
    if (floor == Floor::Usable) {
        SetOutline(Outline::Selected);
        if (mode == P_MINIWAR_ARRANGEMENT::kObstacles) TouchSetting();
        if (mode == P_MINIWAR_ARRANGEMENT::kDefence || mode == P_MINIWAR_ARRANGEMENT::kAttack) TouchPlacing();
    }
    if (mode == P_MINIWAR_ARRANGEMENT::kBattle) TouchBattle();
}

void Tile::TouchSetting() {
    P_MINIWAR_ARRANGEMENT& b = *board;
    const bool chosen = b.nowtower != P_MINIWAR_ARRANGEMENT::kNoObstacle;
    // Comes before the menu branches: with an obstacle in hand, a tap on an occupied tile is
    // refused and opens no menu.
    if (titlestate != kEmpty && chosen) {
        P_MINIWAR_ARRANGEMENT::CloseMenu(b.towersetmenu);
        P_MINIWAR_ARRANGEMENT::CloseMenu(b.armysetmenu);
        Message(kCannotPlace);
        SetOutline(Outline::Base);
        return;
    }
    if (titlestate == kUnit) {
        b.Sethero();
        b.OpenMenu(b.armysetmenu, *this);
        b.nowtitle = thisnumber;
        SetOutline(Outline::Selected);
        return;
    }
    if (IsObstacle(titlestate)) {
        b.OpenMenu(b.towersetmenu, *this);
        b.nowtitle = thisnumber;
        return;
    }
    P_MINIWAR_ARRANGEMENT::CloseMenu(b.towersetmenu);
    P_MINIWAR_ARRANGEMENT::CloseMenu(b.armysetmenu);
    if (!chosen) {
        Message(kChooseObstacle);
        SetOutline(Outline::Base);
        return;
    }
    // Kept in a local because nowtower is reset before CountStock needs the kind.
    const int32_t kind = b.nowtower;
    if (b.Stock(kind) < 1) return;
    titlestate = kind + 1;
    ShowPicture(titlestate, true);
    b.nowtower = P_MINIWAR_ARRANGEMENT::kNoObstacle;
    CountStock(kind);
    SetOutline(Outline::Base);
    // Saved last, when the tile's state and the stock already agree.
    savetitle();
}

// Without movemode a tap places the picked card, opens the menu of what stands here or explains
// what is lacking. With movemode it moves the unit from movetile here, or swaps the two.
void Tile::TouchPlacing() {
    P_MINIWAR_ARRANGEMENT& b = *board;
    b.nowtitle = thisnumber;
    auto closeMenus = [&b] {
        P_MINIWAR_ARRANGEMENT::CloseMenu(b.towersetmenu);
        P_MINIWAR_ARRANGEMENT::CloseMenu(b.armysetmenu);
    };
    if (!b.movemode) {
        // A hero is placed when the limit leaves room, the tile is empty and a card has been
        // picked. SetArmy draws what titlewar holds, so it comes after Settitle.
        if (b.sethero >= 0 && b.sethero < b.maxhero && titlestate == kEmpty && b.bolloK) {
            b.Settitle();
            SetArmy();
        } else if (titlestate == kUnit) {
            b.OpenMenu(b.armysetmenu, *this);
        } else if (titlestate == kEmpty) {
            closeMenus();
            // Asks for a hero while there is room and a card left; with either used up, it says
            // that all are placed.
            Message(b.sethero < b.maxhero && !b.CurrentCards().empty() ? kChooseHero : kAllPlaced);
            SetOutline(Outline::Base);
        } else {
            b.setdefences();
            b.OpenMenu(b.towersetmenu, *this);
            b.nowtitle = thisnumber;
            SetOutline(Outline::Selected);
        }
        return;
    }
    Tile* m = b.TileAt(b.movetile);
    // movemode without a picked unit or a valid origin asks for a hero and leaves the mode on.
    if (!b.bolloK || !m) {
        closeMenus();
        Message(kChooseHero);
        SetOutline(Outline::Base);
        return;
    }
    closeMenus();
    if (titlestate == kEmpty) {
        titlewar.SetInfo(m->titlewar);
        // The origin is emptied after the copy, record and display separately, since clear does
        // not touch titlewar.
        m->titlewar.clear();
        m->clear();
        b.movemode = false;
        noneSetArmy();
        return;
    }
    if (IsObstacle(titlestate)) {
        // An obstacle takes no unit: the replacement ends where it stands.
        Message(kCannotPlace);
        b.EndReplacement();
        SetOutline(Outline::Base);
        return;
    }
    // A swap in three steps with nowwarin as the spare place: this unit goes to nowwarin, the
    // origin's unit comes here, and nowwarin goes to the origin. Without the spare copy the first
    // assignment would lose this unit's record.
    b.nowwarin.SetInfo(titlewar.info_herotype, titlewar.info_heroname, titlewar.info_armyname,
                       titlewar.info_level, titlewar.info_armynum, titlewar.info_nloyalty,
                       titlewar.info_nmoral, titlewar.info_ntraing, titlewar.info_nunique, titlewar.info_moo,
                       titlewar.info_tong, titlewar.info_mae, titlewar.info_ji);
    titlewar.SetInfo(m->titlewar);
    m->clear();
    m->titlewar.SetInfo(b.nowwarin);
    m->noneSetArmy();
    b.movemode = false;
    noneSetArmy();
}

// Starts from 50 and adds one for each full 200 of loyalty, as the cast drops the fraction: 0 and
// 100 give 50, 200 gives 51.
int32_t Tile::LoyaltyThreshold(float nloyalty) {
    return static_cast<int32_t>(nloyalty / 100.0f * 0.5f) + 50;
}

// Handles a tap in battle. A move order is looked at first, then an attack order; without either
// the tap selects. A wrong tile cancels the order but keeps the unit's turn, while a refusal costs
// it.
void Tile::TouchBattle() {
    P_MINIWAR_ARRANGEMENT& b = *board;
    P_MINIWAR_BATTLESTART* battle = b.battle;
    // The flag belongs to the tapped tile, so destinations and targets must have it set too, not
    // just the unit giving the order.
    if (!myturn) {
        Message(kNoMoreThisTurn);
        SetOutline(Outline::Base);
        return;
    }
    const int32_t r = eng::Random::Range(0, 100);
    // Obedience depends on the unit under orders, not on the tile tapped. If there is none,
    // loyalty counts as 0 and the threshold is 50.
    const Tile* ordered = b.TileAt(b.nowtitle);
    testloyal = LoyaltyThreshold(ordered ? ordered->titlewar.info_nloyalty : 0);
    const bool obeys = r < testloyal;
    SetOutline(Outline::Selected);
    const titleWARINFO& w = titlewar;
    if (battle)
        battle->Setstart(portrait, unitSprite, w.info_armynum, w.info_ji, w.info_moo, w.info_mae, w.info_tong,
                         w.info_atk, w.info_defence, w.info_move, w.info_armyname, w.info_level,
                         w.info_heroname);

    if (b.movemode) {
        if (titlestate == kEmpty || IsTrap(titlestate)) {
            // Not marked by movesets, hence out of range: the order ends and the marks go, but the
            // unit may be ordered again.
            if (!comok) {
                b.movemode = false;
                if (battle) battle->ResetUnitPanel();
                b.alltitlebooloff();
                Message(kCannotMove);
            } else if (!obeys) {
                Refuse(true);
            } else if (titlestate == kEmpty) {
                Ativitytrap();
            } else {
                EnterTrap();
            }
            return;
        }
        Message(kCannotMove);
        SetOutline(Outline::Base);
        b.movemode = false;
        b.alltitlebooloff();
        return;
    }
    if (b.bolfight) {
        // Both are needed: fighok is also set on own units and obstacles in range, and emnomy
        // alone says nothing about the range.
        if (!emnomy || !fighok) {
            P_MINIWAR_ARRANGEMENT::CloseMenu(b.atksetmenu);
            if (battle) battle->ResetUnitPanel();
            b.alltitlebooloff();
            Message(kCannotAttack);
            b.bolfight = false;
            b.alltitlebooloff();
            SetOutline(Outline::Base);
        } else if (!obeys) {
            Refuse(false);
        } else {
            AttackHere();
        }
        return;
    }
    // With no order running, a tap on an enemy just shows its figures in the panel.
    if (emnomy) return;
    if (titlestate == kEmpty) {
        if (battle) battle->ResetUnitPanel();
        P_MINIWAR_ARRANGEMENT::CloseMenu(b.atksetmenu);
        b.alltitlebooloff();
        return;
    }
    b.OpenMenu(b.atksetmenu, *this);
    // Remembered as the unit under orders; the next tap reads its loyalty and attack from here.
    b.nowtitle = thisnumber;
}

// Carries out the attack of the unit on nowtitle against this tile. Without such a unit it returns
// before anything changes, leaving the order open.
void Tile::AttackHere() {
    P_MINIWAR_ARRANGEMENT& b = *board;
    Tile* u = b.TileAt(b.nowtitle);
    if (!u) return;
    const int32_t attack = u->titlewar.info_atk;
    demege(attack);
    P_MINIWAR_ARRANGEMENT::CloseMenu(b.atksetmenu);
    if (b.battle) b.battle->ResetUnitPanel();
    b.alltitlebooloff();
    b.bolfight = false;
    // The cannon's shot also hits the eight tiles around this one with the same attack value; the
    // centre was hit above and is not in the ring.
    if (u->unitKind == UnitKind::Cannon)
        for (const Offset& o : kSplash)
            if (Tile* t = At(thisx + o.dx, thisy + o.dy)) t->demege(attack);
    b.alltitlebooloffs();
    u->SetOutline(Outline::Base);
    if (b.battle) b.battle->autonext();
    // The attacker loses its turn, not the tile that was hit.
    u->myturn = false;
}

void Tile::EnterTrap() {
    P_MINIWAR_ARRANGEMENT& b = *board;
    Tile* m = b.TileAt(b.movetile);
    if (!m) return;
    // Saved first, because noneSetArmy overwrites titlestate with kUnit and the kind of trap is
    // still needed for the draw and the effect.
    const int32_t trapState = titlestate;
    // Set before the redraw, which picks the side marker by this flag; the arriving unit is the
    // player's.
    emnomy = false;
    titlewar.SetInfo(m->titlewar);
    titlewar.info_firstarm = m->titlewar.info_firstarm;
    noneSetArmy();
    m->titlewar.clear();
    m->clear();
    if (b.battle) b.battle->ResetUnitPanel();
    b.alltitlebooloff();
    const int32_t* range = trapState == kTrap ? kTrapDraw : kBigTrapDraw;
    intotrap(eng::Random::Range(range[0], range[1]));
    b.movemode = false;
    SetOutline(Outline::Base);
    myturn = false;
    if (b.battle) b.battle->autonext();
    fightani(trapState == kTrap ? kTrapEffect : kBigTrapEffect);
}

// The unit under orders loses its turn without acting. moveOrder selects which order flag is
// cleared; leaving it set would make the next tap continue the refused order.
void Tile::Refuse(bool moveOrder) {
    P_MINIWAR_ARRANGEMENT& b = *board;
    if (P_EventMsg* notice = P_EventMsg::g_Instance) notice->EnablePOP(true, kRefused, kRefusedIcon);
    SetOutline(Outline::Base);
    if (Tile* u = b.TileAt(b.nowtitle)) u->myturn = false;
    if (moveOrder)
        b.movemode = false;
    else
        b.bolfight = false;
    b.alltitlebooloff();
    if (b.battle) b.battle->autonext();
}

// ---- Taking things back ----

void Tile::Demoli() {
    // Takes an obstacle back into stock, the reverse of CountStock: the picture goes, the stock
    // rises by one and the cover is lifted. The kind is the state less one, so it is read before
    // titlestate is emptied.
    if (!IsObstacle(titlestate) || !board) return;
    const int32_t kind = titlestate - 1;
    ShowPicture(titlestate, false);
    titlestate = kEmpty;
    ++board->Stock(kind);
    board->ShowStock(kind);
    if (board->Stock(kind) >= 1) board->ShowCovers(kind, false);
    if (kind + 1 == kTower) {
        P_MINIWAR_ARRANGEMENT::CloseMenu(board->towersetmenu);
        SetOutline(Outline::Base);
    }
}

void Tile::ArmyDemoli() {
    if (titlestate != kUnit || !board) return;
    clear();
    // Frees a place under the hero limit in defence mode; the limit text is rewritten in every
    // mode.
    if (board->whatnow == P_MINIWAR_ARRANGEMENT::kDefence) --board->sethero;
    board->RewriteLimit();
    titlestate = kEmpty;
    // This tile's own hero comes back, whatever tile the board works on by now.
    board->returnHero(thisnumber);
    P_MINIWAR_ARRANGEMENT::CloseMenu(board->towersetmenu);
    SetOutline(Outline::Base);
}

// ---- What the battle completes ----

void Tile::demege(int32_t dmg) {
    if (!LB_dmg) return;
    // A dmg of 350 reads "- 350".
    LB_dmg->text = "- " + std::to_string(dmg);
}

void Tile::intotrap(int32_t) {}

void Tile::fightani(int32_t) {}
