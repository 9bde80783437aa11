#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "support/TowerEntry.h"
#include "support/TownScene.h"

class P_CLOUDTOWER_MAINGAME;
class P_CLOUDTOWER_REWARD;
class P_CLOUDTOWER_SETTING;
class clodmonster;
class cloddoor;

namespace testsupport {

// A floor of the tower in the town of TownScene, started as the army setup starts it on the server's
// admission: the gate's game-over flag cleared, the director's inputs written, the reset run, the
// battle shown and the gate's script for the floor begun. Fixed steps (1/60 s unless a test sets
// `step`), the test client's seeded randomness. Chances are forced through fields: a Cri of -1
// never doubles a hit, 99 always does; a unit's skil of -1 never opens with its skill, 99 always.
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

    // A unit of a kind (1 to 7) made by the director's own AddUnit, then moved to a field x; null
    // when nothing was made.
    eng::GameObject* PlaceFigure(float fieldX, int32_t kind, int32_t level = 1, float skill = 0);
    // The same, as its kind's class.
    template <class U>
    U* Place(float fieldX, int32_t level = 1, float skill = 0) {
        eng::GameObject* obj = PlaceFigure(fieldX, U::kKind, level, skill);
        return obj ? obj->GetComponent<U>() : nullptr;
    }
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
