#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "support/TowerEntry.h"
#include "support/TownScene.h"
#include "tower_raid/TowerUnit.h"

class P_CLOUDTOWER_MAINGAME;
class P_CLOUDTOWER_REWARD;
class P_CLOUDTOWER_SETTING;
class clodmonster;
class cloddoor;
namespace eng {
class Collider;
class GameObject;
}  // namespace eng

namespace testsupport {

// A unit that stands where it is put: what the monsters and the director need of a unit, and no
// more. It takes hits (fight, outskill), counts them, and is in combat once a monster has touched it.
class LaneUnit : public eng::Cloneable<LaneUnit, TowerUnit> {
  public:
    int32_t level = 0;
    int32_t hits = 0;
    float taken = 0;  // damage of all hits
    int32_t outskills = 0;
    bool engaged = false;

    void SetMonster(int32_t lvl) override;
    void fight(float colatk) override;
    void outskill() override;
    bool InCombat() const override { return engaged; }
    void Start() override { NowHP = HP; }
    void OnTriggerEnter(eng::Collider* other) override;
};

// A floor of the tower in the town of TownScene, started as the army setup starts it on the server's
// admission: the gate's game-over flag cleared, the director's inputs written, the reset run, the
// battle shown and the gate's script for the floor begun. Fixed steps (1/60 s unless a test sets
// `step`), the test client's seeded randomness. Chances are forced through fields: a monster's Cri
// of -1 never doubles a hit, 99 always does.
class TowerFloor : public TownScene {
  protected:
    static constexpr float kHugeHP = 1e9f;

    using Entry = TowerEntry;

    void SetUp() override;
    // The floor started as StartTowerFloor starts it.
    void Enter(const Entry& e);
    void Enter() { Enter(Entry{}); }
    static std::string Army(std::initializer_list<std::array<float, 3>> groups) { return TowerArmy(groups); }

    // Frames of `step` seconds.
    void Frames(int n);
    void RunFor(float seconds);
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds);

    // The stand-in unit as the template of a kind (1 to 7).
    void UseLaneUnit(int32_t kind);
    // A unit of a kind made by the director's own AddUnit (with the kind's template, the stand-in for
    // a kind without one), then moved to a field x; null when nothing was made.
    eng::GameObject* PlaceFigure(float fieldX, int32_t kind, int32_t level = 1, float skill = 0);
    // A stand-in unit placed so.
    LaneUnit* PlaceUnit(float fieldX, int32_t kind = 1);
    // A monster of a level made by the gate, then moved to a field x (the gate needs HP above 0).
    clodmonster* PlaceMonster(int32_t level, float fieldX);
    // The lord moved to a field x, the field left where it is.
    void PlaceLord(float fieldX);

    // The results the client reported since the last call ("1355001": lord, success, floor, time).
    std::vector<std::vector<std::string>> Results();

    float step = TestClient::kStep;
    P_CLOUDTOWER_MAINGAME* director = nullptr;
    cloddoor* door = nullptr;
    P_CLOUDTOWER_REWARD* reward = nullptr;
    P_CLOUDTOWER_SETTING* setup = nullptr;
};

}  // namespace testsupport
