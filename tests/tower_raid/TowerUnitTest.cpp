/*
 * Places single units and monsters at chosen field positions in a running tower battle, and checks
 * what they do and what they lose. A test first calls Quiet, which enters the floor and removes
 * the disturbances, then places its figures and runs frames until a condition holds or the time is
 * up. Units take their figures in their first active frame, so tests that strike a unit directly
 * run one frame before. The hit cases share one parameterised test, each with its own scene
 * function. The shot tests run at two frame rates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"
#include "support/CaseName.h"
#include "support/TowerFloor.h"
#include "tower_raid/ArcherUnit.h"
#include "tower_raid/CannonUnit.h"
#include "tower_raid/GunUnit.h"
#include "tower_raid/HorseUNIT.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/SWORDUNIT.h"
#include "tower_raid/ShildUnit.h"
#include "tower_raid/SpearUnit.h"
#include "tower_raid/bullet.h"
#include "tower_raid/cloddoor.h"
#include "tower_raid/clodmonster.h"

namespace {

using testsupport::TowerFloor;

// Calls f with the unit component of a figure, whatever its kind.
template <class F>
void WithUnit(eng::GameObject* figure, F&& f) {
    // A missing figure means f is not called, so expectations inside f would be skipped without a
    // failure; a test that depends on them must assert the figure first. The call is compiled for
    // seven unit classes, so f may use only members that they all have.
    if (!figure) return;
    if (auto* u = figure->GetComponent<SWORDUNIT>()) f(*u);
    if (auto* u = figure->GetComponent<SpearUnit>()) f(*u);
    if (auto* u = figure->GetComponent<ArcherUnit>()) f(*u);
    if (auto* u = figure->GetComponent<HorseUNIT>()) f(*u);
    if (auto* u = figure->GetComponent<GunUnit>()) f(*u);
    if (auto* u = figure->GetComponent<CannonUnit>()) f(*u);
    if (auto* u = figure->GetComponent<ShildUnit>()) f(*u);
}

// Shown copies of a shot's template under a muzzle.
size_t ShotsUnder(const eng::GameObject* muzzle) {
    size_t n = 0;
    for (const auto& c : muzzle->children())
        n += c->alive() && c->activeSelf();
    return n;
}

// Units on a quiet floor: the gate's routines stopped, the lord out of every fight, every unit and
// monster placed by the test, no blow doubled and no skill drawn unless a test says so.
class UnitTest : public TowerFloor {
  public:
    // Must be the first call of a test, because entering the floor is what starts the gate's
    // routines that are then stopped. The 10000 HP keep the gate far above half, where its boss
    // would come: the biggest loss expected of it here is 106.
    void Quiet(const Entry& e = {.maxhp = 10000}) {
        Enter(e);
        door->StopAllRoutines();
        director->objuser->gameObject()->GetComponent<eng::Collider>()->SetEnabled(false);
    }
    template <class U>
    U* Unit(float fieldX, int32_t level = 1, float skill = -1) {
        // Cri and skill are set to -1, below what a draw can reach, so losses are exact. A test
        // that wants doubled blows sets Cri to 99 afterwards.
        U* u = Place<U>(fieldX, level, skill);
        if (u) u->Cri = -1;
        return u;
    }
    // A monster standing at a field x, never doubling its blows.
    clodmonster* Stand(int32_t level, float fieldX) {
        // The result is null when no monster can be placed, for example with the gate down. Speed
        // 0 holds the monster at its x, so the distance to a unit changes only by the unit's own
        // walk. Its state is still that of a walker until it meets something.
        clodmonster* m = PlaceMonster(level, fieldX);
        if (m) {
            m->Cri = -1;
            m->Speed = 0;
        }
        return m;
    }
    // A stone ("dropston") or ice ("dropice") falling from high above a field x, as the sorcerers
    // throw them.
    eng::GameObject* Drop(float fieldX, const char* tag = "dropston") {
        // The height of 700 lets the stone fall onto the unit rather than start in contact with
        // it. The tag is set before any frame runs, so the first contact already finds it.
        eng::GameObject* stone = Thrown(MonsterTemplate()->dropdown, {fieldX, 700, 0}, 2);
        stone->tag = tag;
        return stone;
    }
    // A knife flying left from a little right of a unit.
    eng::GameObject* Knife(const eng::GameObject& at) {
        // The copy hangs under the grid, while the unit's position counts from the director's
        // father object, so the father's y is added to bring the knife to the unit's height. For a
        // unit at x 200 the knife starts at 350.
        return Thrown(MonsterTemplate()->knifeobj,
                      {at.localPosition.x + 150, director->father->localPosition.y + at.localPosition.y, 0},
                      2.5f);
    }
    // Runs until the pred holds or a few seconds have gone.
    bool Until(const std::function<bool()>& pred, float seconds = 5) { return RunUntil(pred, seconds); }

    using TowerFloor::director;
    using TowerFloor::door;
    using TowerFloor::Frames;
    using TowerFloor::RunFor;

  private:
    clodmonster* MonsterTemplate() const { return door->objmonster->GetComponent<clodmonster>(); }
    eng::GameObject* Thrown(const eng::GameObject* original, eng::Vec3 at, float life) {
        eng::GameObject* copy = eng::GameObject::Instantiate(original, director->grid);
        copy->localPosition = at;
        copy->SetActive(true);
        // The delayed destroy limits a shot that hits nothing: a stone lasts 2 s and a knife 2.5
        // s, so it cannot disturb a later part of a long test.
        eng::GameObject::Destroy(copy, life);
        return copy;
    }
};

// ---- Set-up ----

TEST_F(UnitTest, LevelsGiveTheKindsFiguresAndOtherLevelsKeepTheTemplates) {
    Quiet();
    struct Case {
        int32_t kind, level;
        float hp, dfens;
        int32_t atk;
    };
    // Kinds run from 1 to 7 in the order sword, spear, archer, horse, gun, cannon, shield. Figures
    // do not always grow with the level, so the rows include the odd ones: level 3 has less HP
    // than level 2, and only the spear of level 2 has a defence, 60, among these rows.
    for (const Case& c : {
             Case{1, 2, 908, 0, 45},
             Case{1, 3, 844, 0, 68},  // less than level 2
             Case{2, 2, 908, 60, 56},
             Case{2, 3, 844, 0, 84},
             Case{2, 5, 1536, 0, 252},  // where the sword has 1636
             Case{1, 5, 1636, 0, 204},
             Case{3, 4, 562, 0, 137},
             Case{4, 5, 1744, 0, 96},
             Case{5, 1, 300, 0, 45},
             Case{6, 3, 380, 0, 46},
             Case{7, 5, 3676, 0, 15},
         }) {
        SCOPED_TRACE(std::to_string(c.kind) + " level " + std::to_string(c.level));
        eng::GameObject* figure = PlaceFigure(600, c.kind, c.level);
        Frames(1);
        WithUnit(figure, [&](auto& u) {
            EXPECT_EQ(u.ulevel, c.level);
            EXPECT_FLOAT_EQ(u.HP, c.hp);
            EXPECT_FLOAT_EQ(u.NowHP, c.hp);
            EXPECT_FLOAT_EQ(u.Dfens, c.dfens);
            EXPECT_EQ(u.ATK, c.atk);
        });
        // Removed before the next row, which places its figure at the same x of 600.
        eng::GameObject::Destroy(figure);
    }
    // Level 6 keeps what the template holds.
    auto* tmpl = director->unit[TowerUnit::kHorse]->GetComponent<HorseUNIT>();
    // The template is changed before the unit is placed, since the copy takes its values from it.
    // 777 and 77 match none of the figures in the table above, so finding them shows that level 6
    // overwrote nothing.
    tmpl->HP = 777;
    tmpl->ATK = 77;
    auto* horse = Unit<HorseUNIT>(600, 6);
    Frames(1);
    EXPECT_EQ(horse->ulevel, 6);
    EXPECT_FLOAT_EQ(horse->NowHP, 777);
    EXPECT_EQ(horse->ATK, 77);
}

TEST_F(UnitTest, FirstActiveFrameFillsTheUnitAndHidesItsGauge) {
    Quiet();
    auto* gun = Unit<GunUnit>(300, 2);
    auto* cannon = Unit<CannonUnit>(200);
    auto* shield = Unit<ShildUnit>(100);
    Frames(1);
    EXPECT_FLOAT_EQ(gun->NowHP, 354);
    EXPECT_EQ(gun->spr_hpgage->spriteName, "씨");
    EXPECT_EQ(gun->sprbg->spriteName, "씨");
    const float y = gun->gameObject()->localPosition.y;
    // The depth falls as y rises, so a unit lower on the field is drawn in front of one above it.
    // The cast drops the fraction: a y of -20.6 gives 50 + 20 = 70.
    EXPECT_EQ(gun->mainspr->depth, 50 - static_cast<int>(y));
    EXPECT_EQ(cannon->sprboom->spriteName, "ㅁㄴㅇ");
    EXPECT_FALSE(cannon->sprboom->gameObject()->GetComponent<eng::Collider>()->Participates());
    EXPECT_TRUE(shield->IsRunning("nodamege"));
}

// ---- Meeting a monster ----

struct MeetCase {
    const char* name;
    int32_t kind;
    // The skill value given to the placed figure: 99 lets a skill be drawn where the kind and
    // place allow one, -1 rules it out.
    float skil;
    bool atGate;
    // The expected anistate. For units 0 is walking, 1 attacking, 2 using the skill and 3 falling.
    int32_t state;
};

void PrintTo(const MeetCase& c, std::ostream* os) {
    *os << c.name;
}

class UnitMeets : public UnitTest, public ::testing::WithParamInterface<MeetCase> {};

TEST_P(UnitMeets, AMonsterPutsTheUnitInItsState) {
    const MeetCase& c = GetParam();
    Quiet();
    // Kinds 3, 5 and 6 are the archer, the gun and the cannon, which engage from a distance.
    const bool ranged = c.kind == 3 || c.kind == 5 || c.kind == 6;
    // A ranged unit meets what its own area reaches; a melee one what it touches.
    const float x = c.atGate ? (ranged ? 700 : 830) : 200;
    eng::GameObject* figure = PlaceFigure(x, c.kind, 1, c.skil);
    ASSERT_NE(figure, nullptr);
    bool atGate = false;
    // The gate has to be noted before the monster appears. Otherwise the unit would meet the
    // monster as if in the open lane, where a sword with skill 99 goes to state 2 and not to the 1
    // expected at the gate.
    if (c.atGate) {
        ASSERT_TRUE(Until([&] {
            WithUnit(figure, [&](auto& u) { atGate = u.boldoor; });
            return atGate;
        }));
    }
    // A ranged unit gets its monster 300 ahead and a melee one 80 ahead, so a sword at 200 faces a
    // monster at 280 and a gun at the gate, placed at 700, one at 1000.
    Stand(4, x + (ranged ? 300 : 80));
    bool engaged = false;
    ASSERT_TRUE(Until([&] {
        WithUnit(figure, [&](auto& u) { engaged = u.bolmonster; });
        return engaged;
    }));
    // The state is read as soon as the contact is seen, before a later attack cycle can draw
    // something else.
    WithUnit(figure, [&](auto& u) { EXPECT_EQ(u.anistate, c.state); });
}

// The same skill of 99 gives different states: sword and spear open with 2 in the lane, the shield
// stays at 1, the archer draws nothing at the moment of contact, and at the gate even the sword
// stays at 1.
INSTANTIATE_TEST_SUITE_P(Kinds, UnitMeets,
                         ::testing::Values(MeetCase{"SwordWithSkill99OpensWithItsSkill", 1, 99, false, 2},
                                           MeetCase{"SwordWithSkillMinus1Attacks", 1, -1, false, 1},
                                           MeetCase{"SpearWithSkill99OpensWithItsSkill", 2, 99, false, 2},
                                           MeetCase{"HorseWithSkillMinus1Attacks", 4, -1, false, 1},
                                           MeetCase{"ShieldAttacksWhateverItsSkill", 7, 99, false, 1},
                                           MeetCase{"SwordAtTheGateKeepsStriking", 1, 99, true, 1},
                                           MeetCase{"ShieldAtTheGateAttacks", 7, 99, true, 1},
                                           MeetCase{"ArcherDrawsNoSkillOnContact", 3, 99, false, 1},
                                           MeetCase{"GunAtTheGateShoots", 5, 99, true, 1}),
                         testsupport::CaseName());

TEST_F(UnitTest, AUnitWalksOnWhileInTheStartWhateverItMeets) {
    Quiet();
    // Both units are placed inside the start area, with the monster 70 ahead of the sword. After
    // 0.3 s they are still inside and walk on; one second later the archer has left it, its own
    // area is switched on and it attacks.
    auto* sword = Unit<SWORDUNIT>(-330);
    auto* archer = Unit<ArcherUnit>(-340);
    Stand(4, -260);
    const float from = sword->gameObject()->localPosition.x;
    RunFor(0.3f);
    // Without this the state of 0 would prove nothing, because the sword might simply not have
    // touched the monster yet.
    ASSERT_TRUE(sword->bolmonster);
    EXPECT_EQ(sword->anistate, 0);
    EXPECT_GT(sword->gameObject()->localPosition.x, from);
    EXPECT_EQ(archer->anistate, 0);
    EXPECT_FALSE(archer->OwnBox()->enabled());  // the archer's own area is off in the start
    RunFor(1);
    EXPECT_EQ(archer->anistate, 1);
    EXPECT_TRUE(archer->OwnBox()->enabled());
}

// ---- Hits ----

// One hit and what its target lost: the scene is set up and run by `run`, which returns the loss.
struct HitCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // fixture as their argument. It returns HP lost, or -1 when the scene did not reach the state
    // the case is about.
    float (*run)(UnitTest&);
    float lost;
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

// A unit's first blow on a monster of 900 HP standing in its reach.
template <class U>
float FirstBlow(UnitTest& t, int32_t cri, float skil = -1, int32_t level = 1) {
    // Unit sets Cri to -1, so the wanted value must be written after it. The loss is read in the
    // first frame that shows one, which keeps a second blow out of the sum. If no blow lands
    // within five seconds the result is 0 and the case fails.
    U* u = t.Unit<U>(200, level, skil);
    u->Cri = cri;
    clodmonster* m = t.Stand(4, U::kKind == 3 || U::kKind == 5 ? 500 : 280);
    t.Until([m] { return m->NowHP < m->HP; });
    return m->HP - m->NowHP;
}

// A monster's blow of 140 on a unit that stands in its way.
template <class U>
float MonsterBlow(UnitTest& t, int32_t level = 1) {
    // Calls fight directly, so no monster is needed and the incoming blow is exactly 140. The
    // frame before it matters: the unit fills its HP in its first active frame, which would wipe
    // out an earlier loss.
    U* u = t.Unit<U>(200, level);
    t.Frames(1);
    u->fight(140);
    return u->HP - u->NowHP;
}

// Loss from one knife that reaches the unit by flight and contact, not by a direct call. The sword
// loses only 30 where the other kinds lose 100, and the level 2 spear's defence of 60 leaves 40.
template <class U>
float KnifeOn(UnitTest& t, int32_t level = 1) {
    U* u = t.Unit<U>(200, level);
    t.Frames(1);
    t.Knife(*u->gameObject());
    t.Until([u] { return u->NowHP < u->HP; }, 2);
    return u->HP - u->NowHP;
}

// Loss from one falling stone. The wait of 2 s equals the stone's lifetime, so a miss ends with 0.
template <class U>
float StoneOn(UnitTest& t) {
    U* u = t.Unit<U>(200);
    t.Frames(1);
    t.Drop(u->gameObject()->localPosition.x);
    t.Until([u] { return u->NowHP < u->HP; }, 2);
    return u->HP - u->NowHP;
}

// What the gate loses of a gun's first shot at it (nothing in a cycle and more: none came).
float GunAtTheGate(UnitTest& t, float skil, int monsters) {
    // The gate's HP is read only after the gun has noted the gate. The monsters stand from x 300,
    // behind the gun at 700, so they are in the lane but not between gun and gate. Waiting one
    // attack period plus half a second covers a full cycle, and a shot that spares the gate
    // returns 0.
    GunUnit* gun = t.Unit<GunUnit>(700, 1, skil);
    t.Until([gun] { return gun->boldoor; });
    for (int i = 0; i < monsters; ++i)
        t.Stand(4, 300 + 20.0f * static_cast<float>(i));
    const float hp = t.door->HP;
    t.Until([&] { return t.door->HP < hp; }, gun->ATKsp + 0.5f);
    return hp - t.door->HP;
}

// What the lane's monsters lost in one big-bullet shot.
float BigBullet(UnitTest& t, int monsters) {
    // Needs at least one monster, since the wait looks at the first. They stand at 480, 510 and
    // 540, close enough for one shot to reach several. The extra frame lets hits that land just
    // after the first one count as well.
    GunUnit* gun = t.Unit<GunUnit>(200, 1, 99);
    std::vector<clodmonster*> ms;
    for (int i = 0; i < monsters; ++i)
        ms.push_back(t.Stand(4, 480 + 30.0f * static_cast<float>(i)));
    t.Until([&] { return ms[0]->NowHP < ms[0]->HP; });
    t.Frames(1);
    float lost = 0;
    for (clodmonster* m : ms)
        lost += m->HP - m->NowHP;
    return gun ? lost : 0;
}

// The losses follow from a few base values. A sword's 30 doubles to 60 with Cri 99, and an arrow
// of 41 to 82, while the fire arrow stays at 1.5 times 41, which is 61.5. A level 2 spear turns
// 140 into 80. A big bullet takes 45 from each of at most two monsters, so three in the lane lose
// 90 together and not 135.
const auto kHits = ::testing::Values(
    HitCase{"SwordBlow", [](UnitTest& t) { return FirstBlow<SWORDUNIT>(t, -1); }, 30},
    HitCase{"SwordCriticalBlowDoubles", [](UnitTest& t) { return FirstBlow<SWORDUNIT>(t, 99); }, 60},
    HitCase{"HorseBlow", [](UnitTest& t) { return FirstBlow<HorseUNIT>(t, -1); }, 38},
    HitCase{"SpearOfLevel2TakesSixtyLess", [](UnitTest& t) { return MonsterBlow<SpearUnit>(t, 2); }, 80},
    HitCase{"SpearOfLevel3TakesTheWholeBlow", [](UnitTest& t) { return MonsterBlow<SpearUnit>(t, 3); }, 140},
    HitCase{"ShieldOnGuardAt15_5sTakesNothing",
            [](UnitTest& t) {
                // Starting far back at -250 gives the shield a long walk while its guard builds
                // up. The guard is on after 15.5 s and a blow of 140 is then lost completely.
                ShildUnit* shield = t.Unit<ShildUnit>(-250);
                t.RunFor(15.5f);
                shield->fight(140);
                return shield->HP - shield->NowHP;
            },
            0},
    HitCase{"ShieldOnGuardStillLosesAStone",
            [](UnitTest& t) {
                ShildUnit* shield = t.Unit<ShildUnit>(-250);
                t.RunFor(15.2f);
                t.Drop(shield->gameObject()->localPosition.x);
                t.Until([shield] { return shield->NowHP < shield->HP; }, 1);
                // The guard must still be on when the stone lands. If it has ended by then, the -1
                // makes the case fail instead of passing on an ordinary hit.
                return shield->bolnomal ? shield->HP - shield->NowHP : -1;
            },
            110},
    HitCase{"KnifeOnASword", [](UnitTest& t) { return KnifeOn<SWORDUNIT>(t); }, 30},
    HitCase{"KnifeOnASpear", [](UnitTest& t) { return KnifeOn<SpearUnit>(t); }, 100},
    HitCase{"KnifeOnASpearOfLevel2", [](UnitTest& t) { return KnifeOn<SpearUnit>(t, 2); }, 40},
    HitCase{"KnifeOnAHorse", [](UnitTest& t) { return KnifeOn<HorseUNIT>(t); }, 100},
    HitCase{"KnifeOnAShield", [](UnitTest& t) { return KnifeOn<ShildUnit>(t); }, 100},
    HitCase{"KnifeOnAGunsSensorPastItsDefence", [](UnitTest& t) { return KnifeOn<GunUnit>(t); }, 100},
    HitCase{"RangedUnitNotEngagedLosesNothing", [](UnitTest& t) { return MonsterBlow<ArcherUnit>(t); }, 0},
    HitCase{"StoneOnASword", [](UnitTest& t) { return StoneOn<SWORDUNIT>(t); }, 110},
    HitCase{"StoneOnACannonsSensorBeforeItIsEngaged", [](UnitTest& t) { return StoneOn<CannonUnit>(t); }, 110},
    HitCase{"FireArrowNeverDoubled", [](UnitTest& t) { return FirstBlow<ArcherUnit>(t, 99, 99); }, 61.5f},
    HitCase{"ArrowDoubled", [](UnitTest& t) { return FirstBlow<ArcherUnit>(t, 99); }, 82},
    HitCase{"BigBulletOnTheOnlyMonster", [](UnitTest& t) { return BigBullet(t, 1); }, 45},
    HitCase{"BigBulletOnTheTwoFrontOnesOfThree", [](UnitTest& t) { return BigBullet(t, 3); }, 90},
    HitCase{"GunAtTheGateShootsTheGate", [](UnitTest& t) { return GunAtTheGate(t, 99, 0); }, 45},
    HitCase{"GunAtTheGateWithSkill100HurtsOnlyMonsters", [](UnitTest& t) { return GunAtTheGate(t, 100, 1); }, 0},
    HitCase{"HorseSkillStunsWith57",
            [](UnitTest& t) {
                t.Unit<HorseUNIT>(200, 1, 99);
                // The monster stands 130 ahead here. State 4 is the monster's stun, and a hit
                // without it returns -1. The 57 is one and a half times the horse's plain blow of
                // 38.
                clodmonster* m = t.Stand(4, 330);
                t.Until([m] { return m->NowHP < m->HP; });
                return m->anistate == 4 ? m->HP - m->NowHP : -1;
            },
            57});

class UnitHits : public UnitTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(UnitHits, TheTargetLosesWhatTheRulesSay) {
    Quiet();
    EXPECT_FLOAT_EQ(GetParam().run(*this), GetParam().lost);
}

INSTANTIATE_TEST_SUITE_P(Hits, UnitHits, kHits, testsupport::CaseName());

TEST_F(UnitTest, ARangedUnitNotEngagedStillFlashes) {
    Quiet();
    auto* archer = Unit<ArcherUnit>(200);
    Frames(1);
    // The archer has met nothing, so this blow costs it no HP, yet it still shows one effect and
    // its gauge. The effect has to be off again after 0.6 s.
    archer->fight(140);
    int shown = 0;
    for (eng::GameObject* e : archer->effectobj)
        shown += e->activeSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(archer->spr_hpgage->spriteName, "몬스터_체력게이지");
    RunFor(0.6f);
    for (eng::GameObject* e : archer->effectobj)
        EXPECT_FALSE(e->activeSelf());
}

TEST_F(UnitTest, TheSpearsSkillHurtsEveryFightingMonsterAndSkipsWalkers) {
    Quiet();
    auto* spear = Unit<SpearUnit>(200, 1, 99);
    clodmonster* near = Stand(4, 280);
    // Speed 0 keeps this monster still, but its state remains 0, and it is the state that makes
    // the skill pass over it.
    clodmonster* walker = Stand(4, 700);
    ASSERT_TRUE(Until([&] { return near->NowHP < near->HP; }));
    // The first loss only marks that the spear is at work. The next one is measured by itself and
    // must come within one attack period plus 0.2 s, which gives 38 for a single hit.
    const float before = near->NowHP;
    ASSERT_TRUE(Until([&] { return near->NowHP < before; }, spear->ATKsp + 0.2f));
    EXPECT_FLOAT_EQ(before - near->NowHP, 38);
    EXPECT_FLOAT_EQ(walker->NowHP, walker->HP);
    EXPECT_EQ(walker->anistate, 0);
}

TEST_F(UnitTest, ASpearsThrustReachesAStunnedMonsterFarAway) {
    Quiet();
    Unit<SpearUnit>(200, 1, 99);
    clodmonster* near = Stand(4, 280);
    clodmonster* far = Stand(4, 750);
    ASSERT_TRUE(Until([&] { return near->anistate != 0; }));
    // The stun is forced by hand, so the far monster is no longer a walker although nothing has
    // touched it. The spear stands near 200, so the thrust reaches over a distance of about 550.
    // Waiting for the near monster first makes sure the spear is already engaged.
    far->anistate = 4;
    far->anittime = -100;  // stays stunned
    ASSERT_TRUE(Until([&] { return far->NowHP < far->HP; }, 3));
    EXPECT_FLOAT_EQ(far->HP - far->NowHP, 38);
}

TEST_F(UnitTest, ASwordWithSkill99NeverHurtsMonstersButTheGate) {
    Quiet();
    auto* sword = Unit<SWORDUNIT>(200, 1, 99);
    clodmonster* m = Stand(4, 280);
    RunFor(5);
    EXPECT_EQ(sword->anistate, 2);
    // Searching from position 0 for a match at 0 is a test for the start of the name, since the
    // end of it changes with the animation frame.
    EXPECT_EQ(sword->mainspr->spriteName.rfind("검병_필살", 0), 0u);
    EXPECT_FLOAT_EQ(m->NowHP, m->HP);
}

TEST_F(UnitTest, TheRecoveryAreaHealsUpToTheMaximum) {
    Quiet();
    auto* sword = Unit<SWORDUNIT>(director->LordFieldX() + 100);
    Frames(1);
    sword->fight(50);
    // Enough points for the recovery to be paid for. The sword stands 100 from the lord, inside
    // the area, and must end at its maximum and not above it.
    director->nowmp = 100;
    director->OnRecovery();
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(sword->NowHP, sword->HP);
}

// ---- The cannon ----

TEST_F(UnitTest, ABlastHurtsTwoMonstersAndTheGateOnceACycle) {
    Quiet();
    // The blast takes its damage from the director, so gate and monsters all lose this 53 whatever
    // the cannon's own figures are.
    director->canonoATK = 53;
    auto* cannon = Unit<CannonUnit>(300);
    ASSERT_TRUE(Until([cannon] { return cannon->boldoor; }));
    // Both monsters come in after the cannon has noted the gate, so one blast there can reach them
    // and the gate together.
    clodmonster* a = Stand(4, 880);
    clodmonster* b = Stand(4, 920);
    const float gate = door->HP;
    ASSERT_TRUE(Until([&] { return door->HP < gate; }, 4));
    Frames(1);
    EXPECT_FLOAT_EQ(gate - door->HP, 53);
    EXPECT_FLOAT_EQ(a->HP - a->NowHP, 53);
    EXPECT_FLOAT_EQ(b->HP - b->NowHP, 53);
    // A blast that stayed in contact would hurt again in these 3.2 s. The totals stay at 53, and
    // only the next cycle, due within the following 0.5 s, brings them to 106.
    RunFor(3.2f);  // the rest of the cycle
    EXPECT_FLOAT_EQ(gate - door->HP, 53);
    EXPECT_FLOAT_EQ(a->HP - a->NowHP, 53);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(gate - door->HP, 106);
    EXPECT_FLOAT_EQ(b->HP - b->NowHP, 106);
}

TEST_F(UnitTest, TheCannonAimsAtTheFrontMonsterAndKeepsItsPlaceWhenTheLaneEmpties) {
    Quiet();
    auto* cannon = Unit<CannonUnit>(0);
    clodmonster* m = Stand(4, 600);
    Frames(2);
    const eng::GameObject& self = *cannon->gameObject();
    // boomx counts from the cannon and not from the field's origin: had the cannon walked to 5, a
    // monster at 600 would give 595.
    EXPECT_NEAR(cannon->boomx, 600 - self.localPosition.x, 0.01f);
    eng::GameObject::Destroy(m->gameObject());
    const float kept = cannon->boomx;
    RunFor(0.5f);
    // Confirms that the lane is really empty, as a monster still in the list would keep the aim
    // unchanged for another reason.
    ASSERT_TRUE(door->Monsterlist.empty());
    EXPECT_FLOAT_EQ(cannon->boomx, kept);
}

// ---- Deaths ----

TEST_F(UnitTest, AUnitKilledBehindTheFrontRemovesItselfAndFallsForHalfASecond) {
    Quiet();
    auto* front = Unit<SWORDUNIT>(300);
    auto* behind = Unit<GunUnit>(100);
    Frames(1);
    // A ranged unit that is not engaged loses nothing, so the flag is set by hand before the
    // deadly blow. The archer's flag for the same purpose is bolfight.
    behind->bofighr = true;
    behind->fight(10000);
    ASSERT_EQ(director->Unitlist.size(), 1u);
    EXPECT_EQ(director->Unitlist[0].get(), front->gameObject());
    EXPECT_EQ(behind->gameObject()->tag, "Unitdead");
    EXPECT_EQ(behind->unitcol->tag, "otherunit");
    EXPECT_EQ(behind->anistate, 3);
    // The reference turns false once the object is destroyed, whereas a plain pointer would be
    // left dangling after the fall.
    const eng::Ref<eng::GameObject> fallen(behind->gameObject());
    RunFor(0.4f);
    EXPECT_TRUE(fallen);
    EXPECT_EQ(behind->mainspr->spriteName, "포수_쓰러짐");
    RunFor(0.2f);
    EXPECT_FALSE(fallen);
}

TEST_F(UnitTest, AnArcherShowsItsFallAtOnceAndItsAreaGoes) {
    Quiet();
    auto* archer = Unit<ArcherUnit>(100);
    Frames(1);
    archer->bolfight = true;
    archer->fight(10000);
    // No frame runs between the blow and these checks, so both changes must happen inside fight
    // itself.
    EXPECT_EQ(archer->mainspr->spriteName, "궁병_쓰러짐");
    EXPECT_FALSE(archer->OwnBox()->enabled());
}

TEST_F(UnitTest, AQuietDeathGoesWithTheDirectorsUpkeep) {
    Quiet();
    auto* sword = Unit<SWORDUNIT>(200);
    Frames(1);
    // With 50 HP left the stone's 110 is deadly. The death comes through the contact and not
    // through fight, so the director's upkeep has to take the unit out of its list.
    sword->NowHP = 50;
    const eng::Ref<eng::GameObject> ref(sword->gameObject());
    Drop(sword->gameObject()->localPosition.x);
    ASSERT_TRUE(Until([&] { return !ref; }, 2));
    EXPECT_TRUE(director->Unitlist.empty());
}

TEST_F(UnitTest, AClosedBattleTakesEveryUnitAtOnce) {
    Quiet();
    std::vector<eng::Ref<eng::GameObject>> units;
    for (int32_t kind = 1; kind <= 7; ++kind)
        units.emplace_back(PlaceFigure(100.0f * static_cast<float>(kind), kind));
    Frames(1);
    // Parked without the reset, so that only the units' own step can take them.
    director->Unitlist.clear();
    // One frame is all the units get to notice that the battle's popup is closed and remove
    // themselves, each of the seven kinds by its own code.
    PopupManager::g_Instance->EnablePOP(false, director->p_Pop);
    Frames(1);
    for (const auto& u : units)
        EXPECT_FALSE(u);
}

// ---- Shots ----

struct StepCase {
    const char* name;
    // Seconds that pass in one frame. At 20 frames a second a shot covers three times the time per
    // step that it does at 60, which is where it could jump over its target.
    float step;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class ShotTest : public UnitTest, public ::testing::WithParamInterface<StepCase> {
  protected:
    void SetUp() override {
        UnitTest::SetUp();
        // Set after the base's SetUp, so this value is the one in force when the test body runs
        // its frames.
        step = GetParam().step;
    }
    // A shot of a unit's template flying from a field x.
    bullet* Fire(const eng::GameObject* shot, float fieldX) {
        // The copy starts at height 0 under the director's father object and flies without any
        // unit having shot it. The unit in each test only lends its template and waits far back at
        // -250.
        eng::GameObject* copy = eng::GameObject::Instantiate(shot, director->father);
        copy->localPosition = {fieldX, 0, 0};
        copy->SetActive(true);
        return copy->GetComponent<bullet>();
    }
};

TEST_P(ShotTest, AnArrowGoesAtTheFirstMonsterItMeets) {
    Quiet();
    auto* archer = Unit<ArcherUnit>(-250);
    Frames(1);
    bullet* arrow = Fire(archer->arrow, 100);
    EXPECT_FLOAT_EQ(arrow->speed, 1.2f);
    EXPECT_EQ(arrow->sprbullet->spriteName, "화살");
    const eng::Ref<eng::GameObject> ref(arrow->gameObject());
    clodmonster* m = Stand(4, 400);
    ASSERT_TRUE(Until([&] { return !ref; }, 2));
    EXPECT_FLOAT_EQ(m->NowHP, m->HP);  // the shot is only its picture
}

TEST_P(ShotTest, AFireArrowStopsAndShowsItsImpact) {
    Quiet();
    auto* archer = Unit<ArcherUnit>(-250);
    Frames(1);
    bullet* fire = Fire(archer->firearrow, 100);
    Stand(4, 400);
    // Speed 0 marks the impact. The picture of it stays for at least 0.5 s and the object is gone
    // by 0.7 s.
    ASSERT_TRUE(Until([&] { return fire->speed == 0; }, 2));
    EXPECT_EQ(fire->sprbullet->spriteName, "불화살타격1");
    const eng::Ref<eng::GameObject> ref(fire->gameObject());
    RunFor(0.5f);
    EXPECT_TRUE(ref);
    RunFor(0.2f);
    EXPECT_FALSE(ref);
}

TEST_P(ShotTest, ASpecialBulletPassesTwoMonstersAndBurstsOnTheThird) {
    Quiet();
    auto* gun = Unit<GunUnit>(-250);
    Frames(1);
    bullet* big = Fire(gun->bigbullet, 0);
    EXPECT_EQ(big->boomcount, 3);
    // The count goes from 3 to 2 at 200, to 1 at 400 and to 0 at 600, where the bullet stops.
    // World positions are compared below, so the result does not depend on which parent each
    // object hangs from.
    std::vector<clodmonster*> ms = {Stand(4, 200), Stand(4, 400), Stand(4, 600)};
    ASSERT_TRUE(Until([&] { return big->speed == 0; }, 3));
    const float x = big->gameObject()->WorldPosition().x;
    EXPECT_GT(x, ms[2]->gameObject()->WorldPosition().x - 100);
    EXPECT_EQ(big->boomcount, 0);
    const eng::Ref<eng::GameObject> ref(big->gameObject());
    RunFor(0.7f);
    EXPECT_FALSE(ref);
}

TEST_P(ShotTest, ABulletEndsAtTheGate) {
    Quiet();
    auto* gun = Unit<GunUnit>(-250);
    Frames(1);
    // No monster is placed, so the gate is the only thing ahead that can end the bullet.
    const eng::Ref<eng::GameObject> ref(Fire(gun->nullet, 600)->gameObject());
    ASSERT_TRUE(Until([&] { return !ref; }, 3));
}

INSTANTIATE_TEST_SUITE_P(Rates, ShotTest,
                         ::testing::Values(StepCase{"At60fps", 1.0f / 60}, StepCase{"At20fps", 1.0f / 20}),
                         testsupport::CaseName());

TEST_F(UnitTest, AnArcherShootsItsArrowUnderItsMuzzle) {
    Quiet();
    auto* archer = Unit<ArcherUnit>(200);
    clodmonster* m = Stand(4, 500);
    ASSERT_TRUE(Until([&] { return m->NowHP < m->HP; }));
    // Counted in the frame in which the damage shows. The arrow is only a picture, so a loss of HP
    // alone would not prove that one was shot.
    EXPECT_EQ(ShotsUnder(archer->arrowtr), 1u);
    EXPECT_EQ(archer->mainspr->spriteName, "궁병_공격2");
}

}  // namespace
