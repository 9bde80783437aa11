#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Sprite;
class SpriteAnimation;
}  // namespace eng::ui

// The enemy gate at the far end of the tower's lane. It brings each floor's monsters by a fixed
// plan (an opening script, spawners that each bring one monster of one level at a fixed period, one
// timed wave, and the floor boss once its HP is down to half), takes the lord's strikes and the
// cannons' blasts, and wins the floor when it has fallen and a boss has died.
class cloddoor : public eng::Behaviour {
  public:
    static inline cloddoor* g_instance = nullptr;

    // Table 1: one row per floor.
    struct Floor {
        float hp;
        const char* opening;  // the opening script's routine
        const char* wave;     // the timed wave's routine
        float waveDelay;      // seconds
        int32_t bossLevel;
    };
    static const std::array<Floor, 10> kFloors;

    // Table 2: the levels each opening script makes at 1, 11, 16, 21, 26 and 31 s (0 ends a list;
    // an empty list is no step).
    static constexpr std::array<float, 6> kStepTimes{1, 11, 16, 21, 26, 31};
    using Levels = std::array<int8_t, 6>;
    static const std::array<std::array<Levels, 6>, 10> kOpening;

    // Table 3: one spawner per level 1 to 10.
    struct Spawner {
        const char* name;
        int32_t level;
        float period;  // seconds
    };
    static const std::array<Spawner, 10> kSpawners;

    // The door pictures by HP band.
    static constexpr const char* kDoorWhole = "몬스터문1";
    static constexpr const char* kDoorHalf = "몬스터문2";
    static constexpr const char* kDoorFallen = "몬스터문3";

    // Where the gate and its monsters' container stand on the field; monsters come out at x 133 of
    // the container, in front of the gate.
    static constexpr float kFieldX = 950;
    static constexpr float kMonstersX = 746;
    static constexpr float kMonstersY = 120;

    float HP = 0;
    float maxhp = 0;
    eng::ui::Sprite* sprdoor = nullptr;
    eng::ui::Sprite* sprdoor2 = nullptr;
    eng::ui::Sprite* spr_hpgage = nullptr;
    eng::ui::SpriteAnimation* sprdoorani = nullptr;
    eng::ui::SpriteAnimation* sprdoorani2 = nullptr;
    bool death = false;
    bool upboss = false;
    eng::GameObject* objmonster = nullptr;  // the monster template, kept hidden
    eng::GameObject* objboss = nullptr;     // the boss banner
    eng::GameObject* father = nullptr;      // the monsters' container
    bool bolboos = true;
    bool bossdie = false;
    std::vector<eng::Ref<eng::GameObject>> Monsterlist;  // front monster (smallest x) first
    bool bCheckGameOver = false;
    eng::Collider* doorbox = nullptr;  // the gate's trigger box, tag "Door"

    // Builds the gate on the field, its monsters' container beside it and the monster template under
    // templates; the banner goes into the lane's view, above the field.
    static cloddoor* Create(eng::GameObject* field, eng::GameObject* view, eng::GameObject* templates);

    void stageone() { StartFloor(1); }
    void stagetwo() { StartFloor(2); }
    void stagethree() { StartFloor(3); }
    void stagefour() { StartFloor(4); }
    void stagefive() { StartFloor(5); }
    void stagesix() { StartFloor(6); }
    void stageseven() { StartFloor(7); }
    void stageeight() { StartFloor(8); }
    void stagenine() { StartFloor(9); }
    void stagete() { StartFloor(10); }
    // Floor 1 to 10 by number; any other number starts nothing.
    void StartFloor(int32_t floor);

    void AddUnit(int32_t level);
    void ADDBoss(int32_t level);
    void ADDfakeBoss(int32_t level, float x);
    void makemonster();
    void clear();
    void Gameclear();
    void clearmis();

    // The opening scripts, spawners, timed waves and the banner, started by name.
    eng::Routine stagefr() { return Opening(1); }
    eng::Routine stagetwofr() { return Opening(2); }
    eng::Routine stagethreefr() { return Opening(3); }
    eng::Routine stagefourfr() { return Opening(4); }
    eng::Routine stagefivefr() { return Opening(5); }
    eng::Routine stagesixfr() { return Opening(6); }
    eng::Routine stagesevenfr() { return Opening(7); }
    eng::Routine stageeightfr() { return Opening(8); }
    eng::Routine stageninefr() { return Opening(9); }
    eng::Routine stageonten() { return Opening(10); }
    eng::Routine monsterone() { return Spawn(0); }
    eng::Routine monstertw() { return Spawn(1); }
    eng::Routine monstertr() { return Spawn(2); }
    eng::Routine monsterfour() { return Spawn(3); }
    eng::Routine monsterfive() { return Spawn(4); }
    eng::Routine monstersix() { return Spawn(5); }
    eng::Routine monsterseven() { return Spawn(6); }
    eng::Routine monstereight() { return Spawn(7); }
    eng::Routine monsternine() { return Spawn(8); }
    eng::Routine monsterten() { return Spawn(9); }
    eng::Routine Bossone() { return Wave(1); }
    eng::Routine Bosstwo() { return Wave(2); }
    eng::Routine Bossthree() { return Wave(3); }
    eng::Routine Bossfour() { return Wave(4); }
    eng::Routine Bossfive() { return Wave(5); }
    eng::Routine Bosssix() { return Wave(6); }
    eng::Routine Bossseven() { return Wave(7); }
    eng::Routine Bossseight() { return Wave(8); }
    eng::Routine Bosssnine() { return Wave(9); }
    eng::Routine Bosssten() { return Wave(10); }
    eng::Routine bossmessage();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

  private:
    eng::Routine Opening(int32_t floor);
    eng::Routine Spawn(size_t spawner);
    eng::Routine Wave(int32_t floor);
    // Stops every routine of the gate; the banner goes with them.
    void StopRoutines();
    void SortMonsters();
    eng::GameObject* MakeMonster(float scale, float x, float y);
};
