// What the tower's battle does where its first design went wrong: one outcome a fight, one strike a
// swing at any frame rate, no snow once the ice is gone, no dead monster acting, the deserter
// general's blow on every unit once, no fallen unit rising or shooting, and no blast left armed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SOUND01.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "support/CaseName.h"
#include "support/TowerFloor.h"
#include "tower_raid/ArcherUnit.h"
#include "tower_raid/CannonUnit.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/SWORDUNIT.h"
#include "tower_raid/cloddoor.h"
#include "tower_raid/clodmonster.h"

namespace {

using testsupport::TowerFloor;

struct StepCase {
    const char* name;
    float step;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

std::string ClipOf(SOUNDIDX01 idx) {
    const std::string path = SOUND01::ResourceOf(idx);
    return path.substr(path.find('/') + 1);
}

class TowerFaults : public TowerFloor, public ::testing::WithParamInterface<StepCase> {
  protected:
    void SetUp() override {
        TowerFloor::SetUp();
        step = GetParam().step;
    }
    void Quiet(const Entry& e = {.maxhp = 10000}) {
        Enter(e);
        door->StopAllRoutines();
    }
    size_t AttackSounds() {
        size_t n = 0;
        for (const eng::AudioEvent& e : rec.Heard())
            for (SOUNDIDX01 idx :
                 {SOUNDIDX01::USER_ATTACK, SOUNDIDX01::USER_ATTACK2, SOUNDIDX01::USER_ATTACK3})
                n += e.clipName == ClipOf(idx);
        rec.Clear();
        return n;
    }
    eng::NullAudioBackend& rec = eng::Audio::UseNullBackend();
};

// ---- One outcome a fight ----

TEST_P(TowerFaults, SeveralBlowsAtNoHpInOneFrameLoseOnce) {
    Quiet({.maxhp = 100});
    Results();
    director->nowhp = 0;
    director->fight(50);
    director->fight(50);
    director->fight(50);
    RunFor(1);
    const auto results = Results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0][1], "0");
}

TEST_P(TowerFaults, TwoBossesOutOfTheLaneLoseOnce) {
    Quiet();
    Results();
    door->ADDBoss(22);
    door->ADDfakeBoss(12, 40);
    for (const auto& m : door->Monsterlist)
        m->localPosition.x = clodmonster::kOutX - 5;
    RunFor(1);
    EXPECT_EQ(Results().size(), 1u);
}

TEST_P(TowerFaults, ALossInTheFramesOfTheFallReportsOnlyTheWin) {
    Quiet();
    Results();
    door->bolboos = false;
    door->bossdie = true;
    door->HP = 0;
    Frames(1);
    director->nowhp = 0;
    director->fight(10);  // a blow in the same frame, after the gate's step
    director->userdeath();
    RunFor(1);
    const auto results = Results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0][1], "1");
}

TEST_P(TowerFaults, AWinAfterTheLossIsNotReported) {
    Quiet();
    Results();
    director->userdeath();
    door->bolboos = false;
    door->bossdie = true;
    door->HP = 0;
    RunFor(1);
    const auto results = Results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0][1], "0");
}

// ---- One strike a swing ----

TEST_P(TowerFaults, OneStrikeOneSoundAndOneMpGainASwing) {
    Quiet({.maxhp = 10000, .userATK = 100});
    clodmonster* m = PlaceMonster(4, director->LordFieldX() + 140);  // within the strike, clear of the lord
    ASSERT_NE(m, nullptr);
    m->Speed = 0;
    Frames(1);
    ASSERT_FALSE(m->boluser);
    director->StopRoutine("mpup");  // only the strikes' MP
    AttackSounds();
    for (int swing = 0; swing < 3; ++swing) {
        SCOPED_TRACE(swing);
        director->nowmp = 50;
        director->coolnoAtk = 0;
        const float hp = m->NowHP;
        director->Flat();
        RunFor(1.1f);
        EXPECT_FLOAT_EQ(hp - m->NowHP, 100);
        EXPECT_FLOAT_EQ(director->nowmp, 60);
        EXPECT_EQ(AttackSounds(), 1u);
        EXPECT_FALSE(director->objuseratk->activeSelf());
    }
}

TEST_P(TowerFaults, ASwingWithNothingInReachStrikesForAFrameOrTwo) {
    Quiet();
    director->nowmp = 50;
    director->Flat();
    int framesOn = 0;
    const float start = eng::Time::time;
    while (eng::Time::time - start < 1.1f) {
        Frames(1);
        framesOn += director->objuseratk->activeSelf();
    }
    EXPECT_GE(framesOn, 1);
    EXPECT_LE(framesOn, static_cast<int>(0.05f / step) + 2);
}

// ---- No snow once the ice is gone ----

TEST_P(TowerFaults, LosingOrLeavingWhileTheIceStandsLeavesNoSnow) {
    for (const char* how : {"lost", "left"}) {
        SCOPED_TRACE(how);
        Quiet({.floor = 9, .maxhp = 10000});
        door->ADDBoss(29);
        ASSERT_TRUE(director->snowskill->activeSelf());
        RunFor(0.2f);
        EXPECT_GT(director->snowskill->childCount(), 0u);
        if (std::string(how) == "lost")
            director->userdeath();
        else
            director->OnExit();
        Quiet({.floor = 1});
        EXPECT_FALSE(director->snowskill->activeSelf());
        EXPECT_FALSE(director->bolice);
    }
}

// ---- No dead monster acting ----

TEST_P(TowerFaults, AKilledMonkeyDoesNotSplit) {
    Quiet();
    door->ADDBoss(22);
    clodmonster* monkey = door->Monsterlist.back()->GetComponent<clodmonster>();
    monkey->Speed = 0;
    monkey->fight(monkey->HP + 1);  // from whole to dead in one blow
    Frames(2);
    EXPECT_EQ(door->Monsterlist.size(), 1u);
    // A living one splits into two clones, once.
    door->ADDBoss(22);
    clodmonster* other = door->Monsterlist.back()->GetComponent<clodmonster>();
    other->Speed = 0;
    other->fight(other->HP * 0.31f);
    Frames(2);
    EXPECT_EQ(door->Monsterlist.size(), 4u);
    other->fight(100);
    Frames(2);
    EXPECT_EQ(door->Monsterlist.size(), 4u);
}

TEST_P(TowerFaults, ADrunkardKilledBeforeHisThirtiethSecondDoesNotRise) {
    Quiet();
    door->ADDBoss(24);
    clodmonster* drunk = door->Monsterlist.back()->GetComponent<clodmonster>();
    drunk->Speed = 0;
    RunFor(29);
    drunk->fight(drunk->HP + 10);
    RunFor(1.2f);
    ASSERT_TRUE(drunk->IsAlive());
    EXPECT_LE(drunk->NowHP, 0);
    EXPECT_EQ(drunk->anistate, 3);
}

TEST_P(TowerFaults, ADeadTigerKingCallsNoTiger) {
    Quiet();
    door->ADDBoss(25);
    clodmonster* king = door->Monsterlist.back()->GetComponent<clodmonster>();
    king->Speed = 0;
    RunFor(6.5f);
    king->fight(king->HP + 10);
    RunFor(1);
    EXPECT_EQ(door->Monsterlist.size(), 1u);
}

// ---- No fallen unit acting ----

TEST_P(TowerFaults, TheDeserterGeneralsBlowReachesEveryUnitOnceThoughItKillsSome) {
    Quiet();
    auto* a = Place<SWORDUNIT>(300);
    auto* b = Place<SWORDUNIT>(200);
    auto* c = Place<SWORDUNIT>(100);
    ASSERT_TRUE(a && b && c);
    Frames(1);
    ASSERT_EQ(director->Unitlist.front().get(), a->gameObject());
    // The first and the last fall to the blow and leave the list while it is being walked.
    a->NowHP = 100;
    c->NowHP = 100;
    door->ADDBoss(27);
    ASSERT_EQ(director->Unitlist.size(), 1u);
    EXPECT_EQ(director->Unitlist.front().get(), b->gameObject());
    EXPECT_FLOAT_EQ(b->NowHP, b->HP * 0.5f);
    EXPECT_EQ(a->anistate, 3);
    EXPECT_EQ(c->anistate, 3);
    const eng::Ref<eng::GameObject> fallen(a->gameObject());
    RunFor(0.6f);
    EXPECT_FALSE(fallen);
    EXPECT_FLOAT_EQ(b->NowHP, b->HP * 0.5f);
}

TEST_P(TowerFaults, AUnitKilledInTheRecoveryAreaStaysFallen) {
    Quiet();
    director->objuser->gameObject()->GetComponent<eng::Collider>()->SetEnabled(false);
    auto* sword = Place<SWORDUNIT>(director->LordFieldX() + 100, 1, -1);
    clodmonster* m = PlaceMonster(4, director->LordFieldX() + 180);
    m->Speed = 0;
    Frames(1);
    sword->fight(sword->HP);  // killed: out of the list, falling for half a second
    ASSERT_LE(sword->NowHP, 0);
    const float x = sword->gameObject()->localPosition.x;
    director->nowmp = 100;
    director->OnRecovery();
    const eng::Ref<eng::GameObject> fallen(sword->gameObject());
    RunFor(0.4f);
    ASSERT_TRUE(fallen);
    EXPECT_LE(sword->NowHP, 0);
    EXPECT_EQ(sword->anistate, 3);
    EXPECT_FLOAT_EQ(sword->gameObject()->localPosition.x, x);
    EXPECT_FLOAT_EQ(m->NowHP, m->HP);
    RunFor(0.2f);
    EXPECT_FALSE(fallen);
}

TEST_P(TowerFaults, ARangedUnitAtExactlyNoHpShootsNoMore) {
    Quiet();
    auto* archer = Place<ArcherUnit>(200, 1, -1);
    clodmonster* m = PlaceMonster(4, 500);
    m->Speed = 0;
    ASSERT_TRUE(RunUntil([&] { return m->NowHP < m->HP; }, 3));
    const float hp = m->NowHP;
    // Out of the director's list, so that only its own step can stop it; the blow leaves exactly 0.
    director->Unitlist.clear();
    archer->NowHP = archer->HP * 0.5f;
    archer->outskill();
    ASSERT_EQ(archer->NowHP, 0);
    const eng::Ref<eng::GameObject> fallen(archer->gameObject());
    RunFor(0.4f);
    EXPECT_FLOAT_EQ(m->NowHP, hp);
    EXPECT_EQ(archer->anistate, 3);
    EXPECT_EQ(archer->mainspr->spriteName, "궁병_쓰러짐");
    RunFor(0.2f);
    EXPECT_FALSE(fallen);
}

// ---- No blast left armed ----

TEST_P(TowerFaults, ACannonDisengagedWhileItsBlastBurnsWalksOnWithoutIt) {
    Quiet();
    director->canonoATK = 53;
    auto* cannon = Place<CannonUnit>(0);  // its reach short of the gate
    clodmonster* m = PlaceMonster(4, 600);
    m->Speed = 0;
    eng::Collider* blast = cannon->sprboom->gameObject()->GetComponent<eng::Collider>();
    ASSERT_TRUE(RunUntil([&] { return blast->Participates(); }, 5));
    ASSERT_FALSE(cannon->boldoor);
    // The lane empties in the blast's window: the cannon walks on, its blast's box off.
    door->Gameclear();
    Frames(2);
    EXPECT_EQ(cannon->anistate, 0);
    EXPECT_FALSE(blast->Participates());
    // Past the cannon's reach, where only the blast's box would find it.
    clodmonster* next = PlaceMonster(4, cannon->gameObject()->localPosition.x + 740);
    next->Speed = 0;
    const float gate = door->HP;
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(next->NowHP, next->HP);
    EXPECT_FLOAT_EQ(door->HP, gate);
}

TEST_P(TowerFaults, ACannonFallingWhileItsBlastBurnsKeepsThePictureNotTheBox) {
    Quiet();
    auto* cannon = Place<CannonUnit>(200);
    clodmonster* m = PlaceMonster(4, 700);
    m->Speed = 0;
    eng::Collider* blast = cannon->sprboom->gameObject()->GetComponent<eng::Collider>();
    ASSERT_TRUE(RunUntil([&] { return blast->Participates(); }, 5));
    cannon->bolfight = true;
    cannon->fight(10000);
    EXPECT_FALSE(blast->enabled());
    Frames(1);
    EXPECT_EQ(cannon->sprboom->spriteName, "폭발1");
    EXPECT_FALSE(blast->enabled());
}

INSTANTIATE_TEST_SUITE_P(Rates, TowerFaults,
                         ::testing::Values(StepCase{"At60fps", 1.0f / 60}, StepCase{"At20fps", 1.0f / 20}),
                         testsupport::CaseName());

}  // namespace
