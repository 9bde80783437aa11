/*
 * Puts single monsters and bosses on a tower floor whose gate has had its running routines
 * stopped, so new monsters arrive only when a test or a boss brings them. Ordinary ones come
 * through Stand, bosses through the gate's ADDBoss and then from the back of its Monsterlist. Each
 * test then runs frames or game seconds and reads what changed on the monster, the gate and the
 * director. Writing Speed, anistate or localPosition directly puts a monster into a situation
 * without waiting for it to walk there. The bosses' extras run as one table of cases, and the
 * timing of blows and stun runs at two frame rates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/SOUND01.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "support/CaseName.h"
#include "support/TowerFloor.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_CLOUDTOWER_REWARD.h"
#include "tower_raid/SWORDUNIT.h"
#include "tower_raid/cloddoor.h"
#include "tower_raid/clodmonster.h"

namespace {

using testsupport::TowerFloor;

// A shown child of that name (a template of the name stays hidden beside the copies).
eng::GameObject* ShownChild(const eng::GameObject& parent, const std::string& name) {
    // The first match in child order is returned as a borrowed pointer that the parent still owns;
    // a test that runs on past the child's end has to watch it through an eng::Ref instead.
    for (const auto& child : parent.children())
        if (child->name == name && child->alive() && child->activeSelf()) return child.get();
    return nullptr;
}

// Monsters on a quiet floor: the gate's own routines stopped, each test placing what it needs.
class MonsterTest : public TowerFloor {
  protected:
    // Enter has to come first, because only routines already running can be stopped. What ADDBoss
    // starts later still runs, which the tests of timed boss skills depend on. The default of
    // 10000 HP lets the lord outlast stray blows.
    void Quiet(const Entry& e = {.maxhp = 10000}) {
        Enter(e);
        door->StopAllRoutines();
    }
    // A monster standing at a field x, never doubling its blows.
    clodmonster* Stand(int32_t level, float fieldX) {
        clodmonster* m = PlaceMonster(level, fieldX);
        // The damage tests compare exact multiples, such as 3 * 120, so one doubled blow would
        // break them.
        if (m) m->Cri = -1;
        return m;
    }
    // The field x where a monster's box just touches the lord's.
    float AtTheLord() const { return director->LordFieldX() + 100; }
};

// ---- Set-up ----

TEST_F(MonsterTest, SetMonsterTakesTheKindsRow) {
    Quiet();
    clodmonster* m = Stand(7, 600);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->strmain, "사무라이창");
    EXPECT_EQ(m->mainspr->atlas, "Atlas/Battle");
    EXPECT_EQ(m->ATK, 400);
    EXPECT_EQ(m->Speed, 1);
    EXPECT_FLOAT_EQ(m->ATKsp, 3);
    EXPECT_FLOAT_EQ(m->HP, 400);
    EXPECT_FLOAT_EQ(m->NowHP, 400);
    EXPECT_FALSE(m->bolboss);
    Frames(1);
    // The depth follows the y position, cut to a whole number, so a lower monster gets a larger
    // depth: y = -50 would give 250.
    EXPECT_EQ(m->mainspr->depth, 200 - static_cast<int>(m->gameObject()->localPosition.y));
    // The gauge keeps this sprite until a blow lands through fight, which swaps it for 몬스터_체력게이지;
    // a spear leaves it alone.
    EXPECT_EQ(m->spr_hpgage->spriteName, "띠붕");
    EXPECT_EQ(m->gameObject()->tag, "monster");
}

// Level 15 has no row of its own, so the figures are compared with each other and not with fixed
// numbers: the monster must still start at full health and not count as a boss.
TEST_F(MonsterTest, ALevelWithoutAKindKeepsTheTemplatesFigures) {
    Quiet();
    clodmonster* m = Stand(15, 600);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->strmain, "");
    EXPECT_FLOAT_EQ(m->NowHP, m->HP);
    EXPECT_FALSE(m->bolboss);
}

// The gate's upboss flag is read once, when a monster is set up. The bandit placed before the
// chief keeps 130, the one placed during its life gets 180 and keeps it after the chief's death,
// and the next one is back at 130.
TEST_F(MonsterTest, BanditsHitHarderWhileTheBanditChiefLives) {
    Quiet();
    clodmonster* before = Stand(1, 600);
    door->ADDBoss(23);
    // ADDBoss puts the boss at the end of the list, so back() must be read before anything else is
    // spawned.
    clodmonster* chief = door->Monsterlist.back()->GetComponent<clodmonster>();
    EXPECT_TRUE(door->upboss);
    clodmonster* during = Stand(1, 600);
    EXPECT_EQ(before->ATK, 130);
    EXPECT_EQ(during->ATK, 180);
    chief->fight(1e6f);
    Frames(1);
    EXPECT_FALSE(door->upboss);
    EXPECT_EQ(during->ATK, 180);
    EXPECT_EQ(Stand(1, 600)->ATK, 130);
}

// ---- Bosses' extras ----

struct BossCase {
    const char* name;
    int32_t level;
    // Takes the base fixture because BossExtras is declared further down; Self turns it back into
    // the derived one.
    std::function<void(TowerFloor&, clodmonster&)> check;
};

// GoogleTest finds this overload by argument lookup and prints the case's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const BossCase& c, std::ostream* os) {
    *os << c.name;
}

// The checks are lambdas outside the class, so the using declarations make the inherited members
// public for them.
class BossExtras : public MonsterTest, public ::testing::WithParamInterface<BossCase> {
  public:
    using TowerFloor::director;
    using TowerFloor::door;
    using TowerFloor::Frames;
    using TowerFloor::RunFor;
    using TowerFloor::RunUntil;
};

TEST_P(BossExtras, SetUpAsTheBossTableSays) {
    Quiet();
    door->ADDBoss(GetParam().level);
    clodmonster* boss = door->Monsterlist.back()->GetComponent<clodmonster>();
    EXPECT_TRUE(boss->bolboss);
    boss->Speed = 0;  // stays where it came out
    // No frame runs between ADDBoss and the check, so the seconds a check counts start at the
    // boss's arrival.
    GetParam().check(*this, *boss);
}

// The cast is unchecked. It holds because SetUpAsTheBossTableSays passes its own *this; a fixture
// of another type would be undefined behaviour.
BossExtras* Self(TowerFloor& f) {
    return static_cast<BossExtras*>(&f);
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, BossExtras,
    ::testing::Values(BossCase{"GiantBlocksTheUnitButtonsForTwentySeconds", 20,
                               [](TowerFloor& f, clodmonster&) {
                                   auto* t = Self(f);
                                   EXPECT_FALSE(t->director->bolunit);
                                   // 19.9 and then 20.1 seconds lie on either side of the twenty,
                                   // leaving a margin of a tenth for the frame in which the block
                                   // ends.
                                   t->RunFor(19.9f);
                                   EXPECT_FALSE(t->director->bolunit);
                                   t->RunFor(0.2f);
                                   EXPECT_TRUE(t->director->bolunit);
                               }},
                      BossCase{"LordShadowIsBlackTurnedAndWalksLeft", 21,
                               [](TowerFloor& f, clodmonster& b) {
                                   EXPECT_EQ(b.mainspr->color, (eng::Color{0, 0, 0, 1}));
                                   EXPECT_FLOAT_EQ(b.gameObject()->localEulerAngles.y, 180);
                                   EXPECT_EQ(clodmonster::KindOf(21)->Speed, -1);
                                   // The test body set Speed to 0, so the kind's own -1 is put
                                   // back. An unturned monster of speed 2 loses 72 of x a second;
                                   // this one, turned by 180 degrees and with a negative speed,
                                   // still moves left, at 36.
                                   b.Speed = -1;
                                   const float x = b.gameObject()->localPosition.x;
                                   Self(f)->RunFor(1);
                                   EXPECT_NEAR(b.gameObject()->localPosition.x, x - 36, 1);
                               }},
                      BossCase{"BanditChiefRaisesTheBandits", 23,
                               [](TowerFloor& f, clodmonster&) { EXPECT_TRUE(Self(f)->door->upboss); }},
                      BossCase{"DrunkardHealsAFifthOnceAtThirtySeconds", 24,
                               [](TowerFloor& f, clodmonster& b) {
                                   // Far enough below the full 4600 that the heal shows whole: a
                                   // fifth is 920, so 1000 becomes 1920. The last run ends at 61.1
                                   // seconds, past a second thirty, where a repeated heal would
                                   // give 2840.
                                   b.NowHP = 1000;
                                   Self(f)->RunFor(29.9f);
                                   EXPECT_FLOAT_EQ(b.NowHP, 1000);
                                   Self(f)->RunFor(0.2f);
                                   EXPECT_FLOAT_EQ(b.NowHP, 1000 + 4600 * 0.2f);
                                   Self(f)->RunFor(31);
                                   EXPECT_FLOAT_EQ(b.NowHP, 1000 + 4600 * 0.2f);
                               }},
                      BossCase{"TigerKingCallsATigerEverySevenSeconds", 25,
                               [](TowerFloor& f, clodmonster& b) {
                                   EXPECT_FLOAT_EQ(b.objShadow->localPosition.x, 7);
                                   EXPECT_FLOAT_EQ(b.objShadow->localPosition.y, -52.9f);
                                   EXPECT_EQ(b.objShadow->localScale, (eng::Vec3{1.4f, 1.4f, 1.4f}));
                                   auto* t = Self(f);
                                   // Calls fall at 7 and 14 seconds, so two tigers stand by 14.1.
                                   t->RunFor(14.1f);
                                   const auto tigers = std::count_if(
                                       t->door->Monsterlist.begin(), t->door->Monsterlist.end(),
                                       [](const auto& m) {
                                           // An entry of the list can be empty, so it is tested
                                           // before its component is read. The template keyword is
                                           // needed because m has a deduced type in this lambda.
                                           return m &&
                                                  m->template GetComponent<clodmonster>()->strmain == "백호";
                                       });
                                   EXPECT_EQ(tigers, 2);
                               }},
                      BossCase{"BanditQueenStopsAtMinus160AndThrowsKnives", 26,
                               [](TowerFloor& f, clodmonster& b) {
                                   // A walking speed is given back first, so that the 0 read below
                                   // can only come from the boss stopping itself at -160.
                                   b.Speed = 1;
                                   b.gameObject()->localPosition.x = -160;
                                   ASSERT_TRUE(Self(f)->RunUntil(
                                       [&] { return ShownChild(*b.gameObject(), "knifeobj"); }, 3));
                                   EXPECT_EQ(b.Speed, 0);
                                   EXPECT_FLOAT_EQ(b.gameObject()->localPosition.x, -160);
                                   EXPECT_EQ(ShownChild(*b.gameObject(), "knifeobj")->tag, "emyknife");
                               }},
                      BossCase{"IceSorcererBringsTheSnowUntilItFalls", 29,
                               [](TowerFloor& f, clodmonster& b) {
                                   auto* t = Self(f);
                                   EXPECT_TRUE(t->director->bolice);
                                   EXPECT_TRUE(t->director->snowskill->activeSelf());
                                   b.fight(1e6f);
                                   // The snow ends in the frame after the killing blow, not inside
                                   // fight, so one frame has to run.
                                   t->Frames(1);
                                   EXPECT_FALSE(t->director->bolice);
                                   EXPECT_FALSE(t->director->snowskill->activeSelf());
                               }}),
    testsupport::CaseName());

TEST_F(MonsterTest, SamuraiBossTakesHitsOnlyInItsTwoSecondWindows) {
    Quiet();
    door->ADDBoss(28);
    clodmonster* boss = door->Monsterlist.back()->GetComponent<clodmonster>();
    boss->Speed = 0;
    boss->fight(100);  // the template's flag: hits count at first
    EXPECT_FLOAT_EQ(boss->NowHP, 5300);
    RunFor(7.05f);
    // Blows take HP while bolmiss is true and none while it is false. At 7.05 seconds the window
    // has just opened, and two seconds later it has closed again, so the next blow of 100 leaves
    // 5300 unchanged.
    EXPECT_TRUE(boss->bolmiss);
    EXPECT_TRUE(boss->objskill->activeSelf());
    RunFor(2);
    EXPECT_FALSE(boss->bolmiss);
    EXPECT_FALSE(boss->objskill->activeSelf());
    boss->fight(100);
    EXPECT_FLOAT_EQ(boss->NowHP, 5300);
    // hitspear ignores a monster in state 0 or 3, so a fighting state is set to make sure that
    // only the closed window is being tested.
    boss->anistate = 1;
    boss->hitspear(100);  // a spear hurts it any time
    EXPECT_FLOAT_EQ(boss->NowHP, 5200);
}

TEST_F(MonsterTest, DeserterGeneralHalvesEveryUnitOnArrival) {
    Quiet();
    auto* a = Place<SWORDUNIT>(-300);
    auto* b = Place<SWORDUNIT>(-250, 2);
    ASSERT_TRUE(a && b);
    Frames(1);
    // The units must already stand on the floor. The halving happens inside ADDBoss, with no frame
    // run before the HP is read: 630 becomes 315 and 908 becomes 454.
    door->ADDBoss(27);
    EXPECT_FLOAT_EQ(a->NowHP, 630 * 0.5f);
    EXPECT_FLOAT_EQ(b->NowHP, 908 * 0.5f);
}

// ---- Walking and attacking ----

struct StepCase {
    const char* name;
    float step;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

// The same figures are expected at both rates, so a timer that counted frames in place of seconds
// would fail at one of them.
const auto kSteps = ::testing::Values(StepCase{"At60fps", 1.0f / 60}, StepCase{"At20fps", 1.0f / 20});

class MonsterAtRate : public MonsterTest, public ::testing::WithParamInterface<StepCase> {
  protected:
    // The step is changed after the base set-up and before the test body enters the floor, so the
    // frames of the body have the case's length.
    void SetUp() override {
        MonsterTest::SetUp();
        step = GetParam().step;
    }
};

TEST_P(MonsterAtRate, StrikesTheLordOnceEveryAttackCycle) {
    // With no defence each blow costs the lord its full 120, and the large HP keeps him standing.
    Quiet({.maxhp = 100000, .userDefens = 0});
    clodmonster* m = Stand(4, AtTheLord());  // 120 a blow, a 2.5-s cycle
    ASSERT_NE(m, nullptr);
    m->Speed = 0;
    RunFor(0.2f);
    ASSERT_TRUE(m->boluser);
    const float start = director->nowhp;
    // A window of three whole cycles holds three blows wherever in the cycle it begins, so the 0.2
    // seconds spent making contact do not matter.
    RunFor(7.5f);  // three cycles
    EXPECT_FLOAT_EQ(start - director->nowhp, 3 * 120);
}

TEST_P(MonsterAtRate, StrikesTheFrontUnitOnceEveryCycle) {
    Quiet();
    // With the lord's collider off, the unit is the only thing the monster can touch, and bolunit
    // rather than boluser decides the fight.
    director->objuser->gameObject()->GetComponent<eng::Collider>()->SetEnabled(false);
    auto* unit = Place<SWORDUNIT>(300, 1, -1);
    clodmonster* m = Stand(2, 380);  // 140 a blow, a 1-s cycle
    ASSERT_TRUE(unit && m);
    m->Speed = 0;
    RunFor(0.2f);
    ASSERT_TRUE(m->bolunit);
    const float before = unit->NowHP;
    RunFor(3);
    EXPECT_FLOAT_EQ(before - unit->NowHP, 3 * 140);
}

TEST_P(MonsterAtRate, StunLastsUntilTheCyclesFirstSecondIsOver) {
    Quiet();
    director->objuser->gameObject()->GetComponent<eng::Collider>()->SetEnabled(false);
    clodmonster* m = Stand(4, 600);
    ASSERT_NE(m, nullptr);
    // anittime is the clock of the attack cycle, and a stun ends when it reaches one second.
    // Starting at 0.8 leaves 0.2 seconds of stun and is already past the half second in which the
    // mark shows.
    m->anittime = 0.8f;
    m->anistate = 4;
    const float from = eng::Time::time;
    Frames(1);
    EXPECT_EQ(m->anistate, 4);
    EXPECT_FALSE(m->ston->activeSelf());  // the mark shows only in the stun's first half second
    ASSERT_TRUE(RunUntil([&] { return m->anistate != 4; }, 1));
    // The end can only be seen at a frame boundary, so the tolerance is one step plus a hundredth
    // of it for rounding.
    EXPECT_NEAR(eng::Time::time - from, 0.2f, step * 1.01f);
    EXPECT_EQ(m->anistate, 1);
    // Back at the start of the cycle the same state falls in the first half second, so the mark
    // and the hit sprite appear.
    m->anittime = 0;
    m->anistate = 4;
    Frames(1);
    EXPECT_TRUE(m->ston->activeSelf());
    EXPECT_EQ(m->mainspr->spriteName, "패잔병_맞기");
}

INSTANTIATE_TEST_SUITE_P(Rates, MonsterAtRate, kSteps, testsupport::CaseName());

TEST_F(MonsterTest, WalksLeftAtATenthOfItsSpeed) {
    Quiet();
    // The lord could otherwise stop the walk before the second is over.
    director->objuser->gameObject()->GetComponent<eng::Collider>()->SetEnabled(false);
    clodmonster* m = Stand(2, 600);  // speed 2
    const float x = m->gameObject()->localPosition.x;
    RunFor(1);
    EXPECT_NEAR(m->gameObject()->localPosition.x, x - 72, 1);
    EXPECT_EQ(m->anistate, 0);
}

TEST_F(MonsterTest, PastTheLaneAMonsterGoesAndABossLosesTheFloor) {
    Quiet();
    // The return value is dropped on purpose: results from before this point must not count
    // towards the single one expected below.
    Results();
    clodmonster* m = Stand(1, 0);
    // The monster is destroyed during the test, so m would dangle; the Ref turns false when its
    // object goes.
    const eng::Ref<eng::GameObject> ref(m->gameObject());
    m->gameObject()->localPosition.x = clodmonster::kOutX;
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(door->bCheckGameOver);
    door->ADDBoss(22);
    clodmonster* boss = door->Monsterlist.back()->GetComponent<clodmonster>();
    boss->gameObject()->localPosition.x = clodmonster::kOutX - 1;
    Frames(1);
    EXPECT_TRUE(door->bCheckGameOver);
    const auto results = Results();
    ASSERT_EQ(results.size(), 1u);
    // Field 1 holds 1 for a won floor, so 0 reports a loss.
    EXPECT_EQ(results[0][1], "0");
}

// ---- Hits ----

TEST_F(MonsterTest, AKilledMonsterIsTaggedDeadFallsAndGoesAfterASecondAndAHalf) {
    Quiet();
    clodmonster* m = Stand(8, 600);
    const eng::Ref<eng::GameObject> ref(m->gameObject());
    // Level 8 starts at 300 HP: 100 leaves 200 and a gauge of two thirds, and the next 250 is more
    // than what is left.
    m->fight(100);
    EXPECT_FLOAT_EQ(m->NowHP, 200);
    EXPECT_EQ(m->spr_hpgage->spriteName, "몬스터_체력게이지");
    EXPECT_FLOAT_EQ(m->spr_hpgage->fillAmount, 200.0f / 300);
    m->fight(250);
    // The tag and the fallen state are set inside fight, before another frame runs.
    EXPECT_EQ(m->gameObject()->tag, "dead");
    EXPECT_EQ(m->anistate, 3);
    RunFor(1.4f);
    // Must stay an ASSERT, as the next line reads through m. The two runs end at 1.4 and 1.55
    // seconds, on either side of the second and a half.
    ASSERT_TRUE(ref);
    EXPECT_EQ(m->mainspr->spriteName, "도적_쓰러짐");
    RunFor(0.15f);
    EXPECT_FALSE(ref);
}

TEST_F(MonsterTest, AKilledBossMarksTheGate) {
    Quiet();
    door->ADDBoss(21);
    clodmonster* boss = door->Monsterlist.back()->GetComponent<clodmonster>();
    boss->fight(1e6f);
    // The killing blow alone does not tell the gate; the boss reports its death in the following
    // frame.
    EXPECT_FALSE(door->bossdie);
    Frames(1);
    EXPECT_TRUE(door->bossdie);
}

TEST_F(MonsterTest, SpearsHurtOnlyFightingOrStunnedMonsters) {
    Quiet();
    clodmonster* m = Stand(4, 600);
    // No frame runs inside the loop, so the state written here is the one hitspear sees. The three
    // spears that hurt take 150 of 900 HP, so the monster never falls on the way.
    for (const auto& [state, hurt] : {std::pair{0, false}, {1, true}, {2, true}, {3, false}, {4, true}}) {
        SCOPED_TRACE(state);
        const float before = m->NowHP;
        m->anistate = state;
        m->hitspear(50);
        EXPECT_FLOAT_EQ(before - m->NowHP, hurt ? 50 : 0);
    }
    EXPECT_EQ(m->spr_hpgage->spriteName, "띠붕");  // no flash, no bar change
}

TEST_F(MonsterTest, WithoutItsFlagAMonsterFlashesButLosesNothingAndTheLordStillGainsMp) {
    Quiet({.userATK = 100});
    clodmonster* m = Stand(4, 600);
    m->bolmiss = false;
    director->nowmp = 50;
    // The lord stands 150 to the left, so that the strike area switched on next reaches the
    // monster. The strike adds 10 MP although it takes no HP.
    PlaceLord(600 - 150);
    director->objuseratk->SetActive(true);
    Frames(2);
    EXPECT_FLOAT_EQ(m->NowHP, 900);
    EXPECT_FLOAT_EQ(director->nowmp, 60);
    EXPECT_EQ(director->lb_mp->text, "60/100");
    // The strike area has switched itself off again within the two frames.
    EXPECT_FALSE(director->objuseratk->activeSelf());
    int shown = 0;
    // Adds one for each active effect, so the sum of 1 means that a single hit mark was used.
    for (eng::GameObject* e : m->effectobj)
        shown += e->activeSelf();
    EXPECT_EQ(shown, 1);
}

TEST_F(MonsterTest, TheStoneSorcererDropsAStoneThatFallsAndGoes) {
    Quiet();
    director->objuser->gameObject()->GetComponent<eng::Collider>()->SetEnabled(false);
    auto* unit = Place<SWORDUNIT>(300, 1, -1);
    clodmonster* m = Stand(10, 390);
    m->Speed = 0;
    // RunUntil stops as soon as the copy is shown, which is why its y can be compared with the
    // exact starting height before it has fallen.
    ASSERT_TRUE(RunUntil([&] { return ShownChild(*m->gameObject(), "dropdown") != nullptr; }, 5));
    eng::GameObject* stone = ShownChild(*m->gameObject(), "dropdown");
    EXPECT_EQ(stone->tag, "dropston");
    EXPECT_FLOAT_EQ(stone->localPosition.y, 531);
    // The x of the drop varies, so any place from -300 to -51, relative to the sorcerer, is
    // accepted.
    EXPECT_GE(stone->localPosition.x, -300);
    EXPECT_LE(stone->localPosition.x, -51);
    const eng::Ref<eng::GameObject> ref(stone);
    RunFor(0.5f);
    EXPECT_LT(stone->localPosition.y, 300);  // falling
    // The stone must still exist at half a second, where its y is read, and be gone 2.1 seconds
    // after it appeared.
    RunFor(1.6f);
    EXPECT_FALSE(ref);
    (void)unit;
}

}  // namespace
