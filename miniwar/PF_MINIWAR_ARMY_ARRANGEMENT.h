#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Vec.h"
#include "miniwar/UnitKind.h"
#include "miniwar/titleWARINFO.h"

class P_MINIWAR_ARRANGEMENT;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Sprite;
}  // namespace eng::ui

// One tile of the board war's 12 × 12 board: empty, or holding a barricade, a trap, a big trap, a
// tower or a unit (a hero with his troops, whose record and figures the tile owns). The tile is a
// button; a touch acts by the board's mode (setting, placing, ordering in battle). What the tile
// shows is kept in its fields (usable mark, outline, portrait, unit sprite, pictures, troop icons);
// the sprites are written from them.
class PF_MINIWAR_ARMY_ARRANGEMENT : public eng::Behaviour {
  public:
    // Tile states.
    static constexpr int32_t kEmpty = 0;
    static constexpr int32_t kBarricade = 1;
    static constexpr int32_t kTrap = 2;
    static constexpr int32_t kBigTrap = 3;
    static constexpr int32_t kTower = 4;
    static constexpr int32_t kUnit = 5;

    static constexpr int32_t kSide = 12;  // columns and rows
    static constexpr int32_t kTiles = kSide * kSide;
    static constexpr float kSize = 54;  // UI units a tile takes on the board

    static constexpr const char* kNone = "asd";  // names no picture: a blank sprite

    // The usable mark (spr_tile) and the outline (spr_tile_outside).
    enum class Floor : uint8_t { Usable, Unusable, Base };
    enum class Outline : uint8_t { Base, Selected, Active, Move, Attack };
    enum class Frame : uint8_t { None, Lord, Hero };
    static const char* FloorSprite(Floor f);
    static const char* OutlineSprite(Outline o);

    // What every outline reset and range marking reads, together in one place of the tile.
    int32_t titlestate = kEmpty;
    bool comok = false;
    bool emnomy = false;
    bool fighok = false;
    bool myturn = true;
    Floor floor = Floor::Base;
    Outline outline = Outline::Base;

    titleWARINFO titlewar;
    eng::ui::Sprite* spr_barricade = nullptr;
    eng::ui::Sprite* spr_tile = nullptr;
    eng::ui::Sprite* spr_tile_outside = nullptr;
    eng::ui::Sprite* spr_Hero_profile = nullptr;
    eng::ui::Sprite* spr_unit_bg = nullptr;
    eng::ui::Sprite* spr_unit_profile = nullptr;
    eng::ui::Sprite* spr_tower = nullptr;
    eng::ui::Sprite* spr_trap = nullptr;
    eng::ui::Sprite* spr_bigtrap = nullptr;
    eng::ui::Sprite* spr_battle_vicinity = nullptr;
    eng::ui::Sprite* spr_bomb = nullptr;
    eng::ui::Sprite* spr_battle_gun = nullptr;
    eng::ui::Sprite* spr_arrow = nullptr;
    eng::ui::Sprite* spr_cannon = nullptr;
    eng::ui::Sprite* spraroowar = nullptr;
    std::array<eng::ui::Sprite*, 10> armyset{};  // [0] side marker, [1] to [9] troop icons
    bool myOnOff = true;
    int32_t thisnumber = 0;
    int32_t towerhp = 0;
    int32_t thisx = 1;
    int32_t thisy = 1;
    int32_t maxarm = 0;
    int32_t livearmy = 0;
    int32_t testloyal = 0;
    int32_t testmo = 0;
    bool bolbigtrap = false;
    eng::ui::Label* LB_dmg = nullptr;
    eng::ui::Sprite* s_black = nullptr;
    float timer = 0;
    std::string armstr;  // base name of the troop icons while they blink

    // What the sprites show.
    Frame frame = Frame::None;
    std::string portrait = kNone;    // the portrait sprite: the hero type, the lord's portrait or none
    std::string unitSprite = kNone;  // the unit sprite: the record's army name, or none
    UnitKind unitKind = UnitKind::None;
    bool barricadeShown = false;
    bool trapShown = false;
    bool bigtrapShown = false;
    bool towerShown = false;
    enum class Marker : uint8_t { None, Own, Enemy };
    Marker marker = Marker::None;
    int32_t icons = 0;      // troop icons [1] to [icons] shown
    bool iconsLit = false;  // the blinking's second half: the icons' names end in "1"

    P_MINIWAR_ARRANGEMENT* board = nullptr;  // the board the tile lies on

    // The tile of index under parent at its place on the board, empty and at rest, as the scene
    // starts it; its column and row follow from the index.
    static PF_MINIWAR_ARMY_ARRANGEMENT* Create(eng::GameObject* parent, P_MINIWAR_ARRANGEMENT* board,
                                               int32_t index);
    // Where the tile of a column and row lies on the board.
    static eng::Vec3 PlaceOf(int32_t x, int32_t y);
    static int32_t IndexOf(int32_t x, int32_t y) { return (y - 1) * kSide + (x - 1); }

    // ---- Display and bookkeeping ----
    void Setuse(bool OnOff);
    void SetArmy();
    void noneSetArmy();
    void SEtarmyimg(int32_t armysets);
    void Settower(int32_t nowstower);
    void clear();
    void savetitle();
    void tisa();
    void anire();
    // The field and its sprite; unchanged, nothing is written.
    void SetOutline(Outline o) {
        if (outline != o) ShowOutline(o);
    }
    void SetFloor(Floor f) {
        if (floor != f) ShowFloor(f);
    }

    // ---- Ranges and moves ----
    void WarMove();
    void WarATK();
    void movesets(int32_t ups, int32_t downs, int32_t lefts, int32_t rights, int32_t crosslefts,
                  int32_t crossrights, int32_t downlefts, int32_t downrights);
    void warmovesets(int32_t ups, int32_t downs, int32_t lefts, int32_t rights, int32_t crosslefts,
                     int32_t crossrights, int32_t downlefts, int32_t downrights);
    void wartitle();
    void Ativitytrap();
    void OKMOVE();

    // ---- Touch ----
    void Ontouch();

    // ---- Taking things back off the board while it is laid out ----
    void Demoli();
    void ArmyDemoli();

    // ---- What the battle completes ----
    // A hit by the unit on the board's nowtitle; for now only its label.
    void demege(int32_t dmg);
    // The unit standing on this trap suffers it.
    void intotrap(int32_t dmg);
    // The tile's hit animation of an effect kind.
    void fightani(int32_t kind);

    // The threshold below which a draw of 0 to 99 obeys, from a loyalty in hundredths.
    static int32_t LoyaltyThreshold(float nloyalty);

    void Update() override;
    const eng::MethodTable& Methods() const override;

  private:
    void ShowOutline(Outline o);
    void ShowFloor(Floor f);
    bool OnBoard(int32_t x, int32_t y) const { return x >= 1 && x <= kSide && y >= 1 && y <= kSide; }
    PF_MINIWAR_ARMY_ARRANGEMENT* At(int32_t x, int32_t y) const;
    void ShowPicture(int32_t state, bool on);
    void ShowPortrait();
    void ShowIcons();
    void DrawUnit(bool troopsWhenEmpty);
    void SetMarker();
    void TouchSetting();
    void TouchPlacing();
    void TouchBattle();
    void EnterTrap();
    void Refuse(bool moveOrder);
    void AttackHere();
    void CountStock(int32_t kind);
};
