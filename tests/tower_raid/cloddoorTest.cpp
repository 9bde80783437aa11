/*
 * Checks the tower's gate, which sends out monsters and falls when its HP is gone. The first part
 * plays ten floors for 130 simulated seconds and compares each arrival with a timeline computed
 * from a plan. The second part stops the gate's routines where they would interfere, sets its HP
 * or flags by hand and runs a few frames for the gate's own step to react. Two flags recur:
 * bolboos is true while the boss may still come, and bossdie is true once it has died.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"
#include "support/CaseName.h"
#include "support/TowerFloor.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/TowerLane.h"
#include "tower_raid/UserSenser.h"
#include "tower_raid/cloddoor.h"
#include "tower_raid/clodmonster.h"

namespace {

using testsupport::TowerFloor;

// ---- The floors' timelines ----

// A floor's plan as the floor tables give it: the levels each opening step makes (at 1, 11, 16, 21,
// 26 and 31 s), each level's spawner period, and the timed wave's delay.
struct Plan {
    const char* name;
    int32_t floor;
    // Entry i belongs to time i of kTimes. A level listed twice means two spawners of that level,
    // each with its own beat, and an empty entry means that nothing new starts then.
    std::vector<std::vector<int>> steps;
    // Seconds from the floor's start at which each planned spawner's level brings one extra
    // monster.
    float waveDelay;
};

void PrintTo(const Plan& p, std::ostream* os) {
    *os << p.name;
}

const std::map<int, float> kPeriods = {{1, 14}, {2, 15},    {3, 30}, {4, 19.5f}, {5, 15},
                                       {6, 15}, {7, 22.5f}, {8, 15}, {9, 22.5f}, {10, 30}};
constexpr float kTimes[] = {1, 11, 16, 21, 26, 31};
// Last second that is compared. It lies beyond the longest wave delay of 100 s, so each floor's
// wave is covered.
constexpr float kHorizon = 130;

// The monsters a plan brings by level, with their times, up to the horizon.
std::map<int, std::vector<float>> Expected(const Plan& p) {
    // On floor 1 the level 1 spawner gives 1, 15, 29 and so on up to 127, ten arrivals, and the
    // wave at 100 makes eleven.
    std::map<int, std::vector<float>> out;
    for (size_t i = 0; i < p.steps.size(); ++i)
        for (int level : p.steps[i]) {
            for (float t = kTimes[i]; t <= kHorizon; t += kPeriods.at(level))
                out[level].push_back(t);
            out[level].push_back(p.waveDelay);
        }
    // The wave's time is appended last but falls between two beats, such as 99 and 113 for level
    // 1, so the times need sorting before they are compared in order.
    for (auto& [level, times] : out)
        std::sort(times.begin(), times.end());
    return out;
}

class FloorTimeline : public TowerFloor, public ::testing::WithParamInterface<Plan> {};

TEST_P(FloorTimeline, BringsItsOpeningSpawnersAndWave) {
    const Plan& plan = GetParam();
    // With this much HP the gate stays above half, so no boss mixes into the counted arrivals.
    Enter({.floor = plan.floor, .maxhp = kHugeHP});
    // The lord steps aside: the monsters walk the whole lane and leave it at its end.
    director->objuser->gameObject()->GetComponent<eng::Collider>()->SetEnabled(false);
    const float start = eng::Time::time;
    std::map<int, std::vector<float>> seen;
    const auto note = [&] {
        for (const auto& child : door->father->children()) {
            if (child->name != "objmonster") continue;
            // Renaming marks the monster as seen, so the next frame's pass does not count it
            // again.
            child->name = "counted";
            const clodmonster* m = child->GetComponent<clodmonster>();
            int level = 0;
            // The level is found through the picture's name, and the first kind that matches wins.
            // A monster that matches none is filed under level 0, which no plan has, so the size
            // check below fails.
            for (const clodmonster::Kind& k : clodmonster::kKinds)
                if (m->strmain == k.strmain && level == 0) level = k.level;
            seen[level].push_back(eng::Time::time - start);
        }
    };
    // Three seconds beyond the horizon leave room for an arrival that is due just before it but
    // slips.
    while (eng::Time::time - start < kHorizon + 3) {
        Frames(1);
        note();
    }
    const auto expected = Expected(plan);
    // This must come before the loop, because looking up a missing level in seen adds an empty
    // entry and would change the size.
    EXPECT_EQ(seen.size(), expected.size());
    for (const auto& [level, times] : expected) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<float>& got = seen[level];
        size_t due = 0;
        while (due < times.size() && times[due] <= kHorizon)
            ++due;
        // Fatal, because the loop below reads the first due entries of got by index.
        ASSERT_GE(got.size(), due);
        // Each spawner restarts in the frame its wait ends, so its beat slips by at most a frame a cycle.
        for (size_t i = 0; i < due; ++i) {
            EXPECT_GE(got[i], times[i] - 0.02f) << i;
            EXPECT_LE(got[i], times[i] + 0.25f) << i;
        }
        // Arrivals are noted in time order, so if the first surplus one lies past the horizon the
        // others do too.
        if (got.size() > due) {
            EXPECT_GT(got[due], kHorizon - 0.02f);
        }
    }
    EXPECT_TRUE(door->bolboos);  // the gate stood whole: no boss came
}

INSTANTIATE_TEST_SUITE_P(
    Floors, FloorTimeline,
    ::testing::Values(Plan{"Floor1", 1, {{1}, {}, {2}, {}, {4}, {}}, 100},
                      Plan{"Floor2", 2, {{1}, {}, {2}, {7, 10}, {4}, {}}, 100},
                      Plan{"Floor3", 3, {{1, 1}, {}, {2}, {7, 10}, {4, 3}, {}}, 95},
                      Plan{"Floor4", 4, {{1, 1}, {}, {2}, {7, 10}, {4, 3}, {}}, 95},
                      Plan{"Floor5", 5, {{1, 1, 1}, {}, {2}, {7, 10}, {4, 3}, {}}, 90},
                      Plan{"Floor6", 6, {{1, 1, 1}, {5}, {2, 2, 6}, {7, 10}, {4, 3}, {}}, 80},
                      Plan{"Floor7", 7, {{1, 1, 1, 1}, {5}, {2, 2, 6}, {7, 10}, {4, 3}, {9}}, 80},
                      Plan{"Floor8", 8, {{1, 1, 1, 1}, {5}, {2, 2, 6}, {7, 8, 10}, {4, 3, 3}, {9}}, 70},
                      Plan{"Floor9", 9, {{1, 1, 1, 1, 1}, {5}, {2, 2, 2, 6}, {7, 8, 10}, {4, 3, 3}, {9}}, 70},
                      Plan{"Floor10", 10, {{1, 1, 1, 1, 1}, {5}, {2, 2, 6}, {7, 8, 10}, {4, 3, 3}, {9}}, 60}),
    testsupport::CaseName());

class GateTest : public TowerFloor {
  protected:
    // No routine of the gate brings anything more: a test places what it needs.
    void Quiet() { door->StopAllRoutines(); }
    size_t Bosses() const {
        // Entries whose monster is already gone are skipped before the component is read.
        return static_cast<size_t>(std::count_if(
            door->Monsterlist.begin(), door->Monsterlist.end(),
            [](const auto& m) { return m && m->template GetComponent<clodmonster>()->bolboss; }));
    }
};

TEST_F(GateTest, FloorStartFillsTheGate) {
    Enter({.floor = 7});
    EXPECT_FLOAT_EQ(door->HP, 7000);
    EXPECT_FLOAT_EQ(door->maxhp, 7000);
    EXPECT_FALSE(door->death);
    EXPECT_TRUE(door->doorbox->enabled());
    EXPECT_TRUE(door->IsRunning("stagesevenfr"));
    EXPECT_TRUE(door->IsRunning("Bossseven"));
}

TEST_F(GateTest, DoorPicturesFollowTheHpBands) {
    Enter({.floor = 1});
    Quiet();
    struct Case {
        float hp;
        const char* door;
        const char* door2;
    };
    // Floor 1 has 4000 HP, so the bands change at half and at zero: 2001 still shows the first
    // picture, 2000 and 1 the second, 0 and below the third. The gauge is the share of the full
    // HP, and -50 is held at 0.
    for (const Case& c : {Case{4000, "몬스터문1", "몬스터문1_1"}, Case{2001, "몬스터문1", "몬스터문1_1"},
                          Case{2000, "몬스터문2", "몬스터문2_1"}, Case{1, "몬스터문2", "몬스터문2_1"},
                          Case{0, "몬스터문3", "몬스터문3_1"}, Case{-50, "몬스터문3", "몬스터문3_1"}}) {
        SCOPED_TRACE(c.hp);
        door->HP = c.hp;
        Frames(1);
        EXPECT_EQ(door->sprdoor->spriteName, c.door);
        EXPECT_EQ(door->sprdoor2->spriteName, c.door2);
        EXPECT_FLOAT_EQ(door->spr_hpgage->fillAmount, std::max(0.0f, c.hp / 4000));
    }
}

TEST_F(GateTest, BossComesOnceAtExactlyHalfWithItsBanner) {
    Enter({.floor = 3});
    Quiet();
    // Floor 3 has 5000 HP. At 2501 the gate is one point above half and nothing comes, at 2500 the
    // boss does.
    door->HP = 2501;
    Frames(1);
    EXPECT_EQ(Bosses(), 0u);
    door->HP = 2500;
    Frames(1);
    ASSERT_EQ(Bosses(), 1u);
    const clodmonster* boss = door->Monsterlist.back()->GetComponent<clodmonster>();
    EXPECT_EQ(boss->strmain, "산적두목");
    EXPECT_EQ(boss->gameObject()->localScale, (eng::Vec3{1.5f, 1.5f, 1}));
    EXPECT_FLOAT_EQ(boss->gameObject()->localPosition.y, 108.8f);
    EXPECT_TRUE(door->objboss->activeSelf());
    // The banner stays for about three seconds. Lowering the HP further afterwards must not bring
    // a second boss.
    RunFor(3.05f);
    EXPECT_FALSE(door->objboss->activeSelf());
    door->HP = 100;
    Frames(2);
    EXPECT_EQ(Bosses(), 1u);
}

TEST_F(GateTest, BossComesOnceOnAJumpBelowZero) {
    for (int32_t floor : {9, 10}) {
        SCOPED_TRACE(floor);
        Enter({.floor = floor});
        Quiet();
        // One blow can carry the gate past the whole band between half and zero. The boss is still
        // owed, and three frames show that it comes only once.
        door->HP = -300;
        Frames(3);
        ASSERT_EQ(Bosses(), 1u);
        EXPECT_EQ(door->Monsterlist.back()->GetComponent<clodmonster>()->strmain,
                  floor == 9 ? "빙도술사" : "무투거인");
        EXPECT_EQ(door->sprdoor->spriteName, "몬스터문3");
    }
}

TEST_F(GateTest, NoMonsterComesWhileTheGateIsDownButBossesAndClonesDo) {
    Enter({.floor = 2});
    Quiet();
    // No frame runs in this test after the HP is set, so the gate's own step cannot add a boss and
    // the two entries come from the direct calls alone.
    door->HP = 0;
    door->AddUnit(1);
    door->makemonster();
    EXPECT_TRUE(door->Monsterlist.empty());
    door->ADDBoss(22);
    door->ADDfakeBoss(12, 50);
    ASSERT_EQ(door->Monsterlist.size(), 2u);
    const clodmonster* clone = door->Monsterlist[1]->GetComponent<clodmonster>();
    EXPECT_NEAR(clone->mainspr->alpha, 2.0f / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(clone->gameObject()->localPosition.x, 50);
}

TEST_F(GateTest, FallsOnceWhenDownAfterABossDied) {
    Enter({.floor = 1});
    Quiet();
    Results();
    // Marks the boss as already used, so that taking the HP to 0 does not bring one.
    door->bolboos = false;
    door->HP = 0;
    Frames(2);  // down, but no boss has died
    EXPECT_FALSE(door->bCheckGameOver);
    clodmonster* m = PlaceMonster(1, 600);
    EXPECT_EQ(m, nullptr);  // the gate is down: nothing comes
    door->HP = 10;
    m = PlaceMonster(5, 600);
    ASSERT_NE(m, nullptr);
    door->bossdie = true;  // as a boss's death leaves it
    Frames(2);
    EXPECT_FALSE(door->bCheckGameOver);  // the boss died first: the gate still stands
    // Only now are both conditions met, a dead boss and no HP left. The earlier steps had one of
    // them at a time, and the gate stood.
    door->HP = -1;
    Frames(1);
    EXPECT_TRUE(door->bCheckGameOver);
    EXPECT_TRUE(door->death);
    EXPECT_FALSE(door->doorbox->enabled());
    EXPECT_TRUE(door->Monsterlist.empty());
    // The gate stays down through these frames, and still only one result may be reported.
    Frames(5);
    const auto results = Results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0][1], "1");
    EXPECT_EQ(results[0][2], "1");
}

TEST_F(GateTest, AParkedBattleStopsEveryRoutineOfTheGate) {
    Enter({.floor = 10});
    RunFor(1.5f);
    door->bolboos = true;
    door->HP = 100;  // half down: boss and banner
    Frames(1);
    ASSERT_TRUE(door->objboss->activeSelf());
    // Moving the director's object away from its place is what parks the battle; one frame later
    // the banner and the routines must be gone.
    director->gameObject()->localPosition.x = 1500;
    Frames(1);
    EXPECT_FALSE(door->objboss->activeSelf());
    EXPECT_FALSE(door->IsRunning("stageonten"));
    EXPECT_FALSE(door->IsRunning("monsterone"));
    EXPECT_FALSE(door->IsRunning("Bosssten"));
    const size_t count = door->Monsterlist.size();
    // Longer than the 31 s of the opening steps, so a routine still alive would have added
    // monsters. The count may fall, hence the comparison with at most.
    RunFor(40);
    EXPECT_LE(door->Monsterlist.size(), count);
}

TEST_F(GateTest, TimedWaveAfterTheGateFellBringsNothing) {
    Enter({.floor = 10, .maxhp = kHugeHP});
    director->objuser->gameObject()->GetComponent<eng::Collider>()->SetEnabled(false);
    // Floor 10's wave is due at 60 s. The gate falls at 59 s and the run goes on to 60.5 s, past
    // that moment. The boss is ruled out first, since bosses come even when the gate is down.
    RunFor(59);
    door->bolboos = false;
    door->HP = 0;
    const size_t before = door->Monsterlist.size();
    RunFor(1.5f);
    EXPECT_LE(door->Monsterlist.size(), before);
}

TEST_F(GateTest, StrikesAndBlastsHurtTheGateOnceAContact) {
    Enter({.floor = 1, .userATK = 150});
    Quiet();
    director->canonoATK = 90;
    eng::GameObject* strike = director->objuseratk;
    PlaceLord(cloddoor::kFieldX - 150);  // the strike reaches into the gate
    strike->SetActive(true);
    // Three frames of contact and one loss of 150: the strike switches itself off after it lands.
    // The blast below also stays for three frames and takes its 90 once, leaving 3760.
    Frames(3);
    EXPECT_FLOAT_EQ(door->HP, 4000 - 150);
    EXPECT_FALSE(strike->activeSelf());
    eng::GameObject* blast = eng::GameObject::Create("boom", director->grid);
    blast->localPosition = {cloddoor::kFieldX, 230, 0};
    TowerLane::AddBox(*blast, "boom", {100, 100}, TowerLane::kShot, TowerLane::kShotMeets);
    Frames(3);
    EXPECT_FLOAT_EQ(door->HP, 4000 - 150 - 90);
}

TEST_F(GateTest, TheLordLeavingTheGateClearsTheSensorsNote) {
    Enter({.floor = 1});
    Quiet();
    PlaceLord(cloddoor::kFieldX);
    Frames(2);
    EXPECT_TRUE(UserSenser::g_Instance->boldoor);
    // Moving the lord away ends the contact, and the sensor has to drop its note by itself within
    // two frames.
    PlaceLord(0);
    Frames(2);
    EXPECT_FALSE(UserSenser::g_Instance->boldoor);
}

}  // namespace
