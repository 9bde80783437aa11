/*
 * Covers the monsters on the field outside their fights: how they look, where they are put, how
 * they wait, leave and wander. A push through Setitem, or through the fixture's Spawn, ends on a
 * free spot, beside the lord during the automatic hunt, in one of two waiting lists, or nowhere.
 * ClearMonster frees a spot, and a waiting monster may then take it; ClearItem empties the whole
 * field. A monster's nSpot and its spot's Monster_Info point at each other, and several tests
 * check that both sides agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "army_battle/BattleSpot.h"
#include "core/AnimationItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "tests/army_battle/FieldTest.h"

namespace {

using namespace fieldtest;

eng::Vec3 At(const eng::ui::Widget* w) {
    return w->gameObject()->localPosition;
}

// ---- What a monster looks like ----

struct LookCase {
    // The level and type as pushed. The type picks the ordinary or the named list, and the level
    // picks the entry within it.
    int32_t level, type;
    const char* name;
    // The resulting nType, which is not the pushed type: ordinary monsters come out as 1, 2 or 4,
    // named ones as 3.
    int32_t kind;
    const char* atlas;  // "" keeps the template's
    int shadowWidth;
    eng::Vec3 shadow;
};

// The rows sit on both sides of several level limits, such as 4 and 5, 24 and 25, or 94 and 95.
// Levels below the first limit take the first entry and levels past the last take the last, so -3
// gives a deer and 5000 the same boss as 98.
TEST_F(FieldTest, AMonstersLevelAndTypeChooseItsNameKindAtlasAndShadow) {
    const eng::Vec3 keep{5, -55, 0};  // the template's shadow
    const LookCase cases[] = {
        {-3, 0, "사슴", 1, "Atlas/MainGame", 100, {10, -57, 0}},
        {0, 0, "사슴", 1, "Atlas/MainGame", 100, {10, -57, 0}},
        {4, 0, "사슴", 1, "Atlas/MainGame", 100, {10, -57, 0}},
        {5, 0, "붉은사슴", 1, "Atlas/Battle2", 100, {10, -57, 0}},
        {12, 0, "원숭이", 1, "Atlas/Battle2", 100, keep},
        {13, 0, "멧돼지", 1, "", 100, {5, -55, 0}},
        {24, 0, "황소", 1, "Atlas/Battle2", 150, {20, -58, 0}},
        {25, 0, "산적", 2, "", 150, {20, -58, 0}},
        {40, 0, "늑대", 1, "", 130, {5, -55, 0}},
        {60, 0, "탈영병", 2, "Atlas/Battle2", 100, {7, -57, 0}},
        {67, 0, "도적", 2, "", 90, {10, -55, 0}},
        {68, 0, "여도적", 4, "Atlas/Battle3", 100, {5, -55, 0}},
        {97, 0, "탈영장군", 4, "Atlas/Battle2", 100, {5, -55, 0}},
        {98, 0, "사무라이보스", 4, "Atlas/MainGame", 100, {5, -55, 0}},
        {5000, 0, "사무라이보스", 4, "Atlas/MainGame", 100, {5, -55, 0}},
        {-1, 1, "손오공", 3, "Atlas/Battle3", 100, keep},
        {20, 1, "손오공", 3, "Atlas/Battle3", 100, keep},
        {21, 1, "산적두목", 3, "Atlas/MainGame", 100, keep},
        {88, 1, "돌도술사", 3, "Atlas/MainGame", 100, keep},
        {94, 1, "빙도술사", 3, "Atlas/MainGame", 100, keep},
        {95, 1, "무투거인", 3, "Atlas/MainGame", 100, keep},
        {300, 7, "무투거인", 3, "Atlas/MainGame", 100, keep},
    };
    int32_t id = 500;
    // Each row gets an id of its own, so the id check below cannot pass on a monster from an
    // earlier row.
    for (const LookCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " type " + std::to_string(c.type));
        field->ClearItem();
        // A named push is dropped while the count stands at two, and seven rows here are named.
        field->nNamedMonsterCount = 0;
        Monster* m = Spawn(++id, c.level, c.type);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->strName, c.name);
        EXPECT_EQ(m->nType, c.kind);
        EXPECT_EQ(m->spr_Characters->atlas, c.atlas);
        EXPECT_EQ(m->spr_Shadow->width, c.shadowWidth);
        EXPECT_EQ(At(m->spr_Shadow), c.shadow);
        EXPECT_EQ(m->nMonsterUnique, id);
        // The label shows the level as pushed, even where the choice of the look has limited it,
        // as with -3 and 5000.
        EXPECT_EQ(m->lb_Level->text, std::to_string(c.level));
        EXPECT_EQ(m->gameObject()->localScale, (eng::Vec3{1, 1, 1}));
    }
}

// The boss trimmings follow the pushed type and not the level: 98 with type 0 is stronger than the
// giant at 95 but keeps the ordinary bars.
TEST_F(FieldTest, NamedBossesGetTheirFloorGaugeAndBarsAndTheGiantHisRaisedOnes) {
    const struct {
        int32_t level, type;
        bool named, raised;
    } cases[] = {{30, 0, false, false}, {30, 1, true, false}, {95, 1, true, true}, {98, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        field->ClearItem();
        field->nNamedMonsterCount = 0;
        Monster* m = Spawn(1, c.level, c.type);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->ani_bottomEffect->gameObject()->activeSelf(), c.named);
        EXPECT_EQ(m->spr_SkillGage->gameObject()->activeSelf(), c.named);
        // What the gauge gains per attack: at 25 a boss has it full after four, which matches its
        // skill on every fifth attack.
        EXPECT_EQ(m->nSkillGage, c.named ? 25 : 1);
        EXPECT_EQ(m->spr_BG_HP->spriteName, c.named ? "에너지바_몬스터_보스몹" : "에너지바_몬스터");
        // The three heights of the HP bars: 0 for ordinary monsters, 1 for named ones and 22.7 for
        // the giant.
        const eng::Vec3 bar = c.raised  ? eng::Vec3{12, 22.7f, 0}
                              : c.named ? eng::Vec3{12, 1, 0}
                                        : eng::Vec3{12, 0, 0};
        EXPECT_EQ(At(m->spr_HPNowGage), bar);
        EXPECT_EQ(At(m->spr_HPPastGage), bar);
        if (c.named) {
            EXPECT_TRUE(m->ani_bottomEffect->bStartAni);
            EXPECT_EQ(m->ani_bottomEffect->str_Frame, "보스몬스터바닥");
        }
        if (c.raised) {
            EXPECT_EQ(At(m->spr_BG_HP), (eng::Vec3{0, 21.4f, 0}));
            EXPECT_EQ(At(m->lb_Level), (eng::Vec3{-40, 21, 0}));
            EXPECT_EQ(At(m->spr_SkillGage), (eng::Vec3{12, 18, 0}));
        }
    }
}

// The two fields called nMonsterUnique differ. The field's is the counter for the next serial, a
// monster's is the pushed id, and the serial itself lands in nUnique. Pushing id 9 twice therefore
// gives two monsters with serials 41 and 42, and clearing the field does not turn the counter
// back.
TEST_F(FieldTest, EachSpawnTakesTheNextSerial) {
    field->nMonsterUnique = 41;
    Monster* a = Spawn(9, 10);
    Monster* b = Spawn(9, 10);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->nUnique, 41);
    EXPECT_EQ(b->nUnique, 42);
    EXPECT_EQ(field->nMonsterUnique, 43);
    field->ClearItem();
    EXPECT_EQ(Spawn(9, 10)->nUnique, 43);
}

// The automatic hunt adds this distance to the lord's x to place a monster; the deer's 80 is used
// that way further down.
TEST_F(FieldTest, DistanceFromTheLordByName) {
    const struct {
        const char* name;
        int32_t distance;
    } cases[] = {{"붉은멧돼지", 90}, {"산적두목", 90}, {"패잔병", 90},    {"탈영병", 80}, {"무도가", 80},
                 {"늑대", 80},       {"붉은사슴", 80}, {"사슴", 80},      {"산적", 80},   {"원숭이", 80},
                 {"도적", 70},       {"여도적", 100},  {"무투거인", 100}, {"", 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BattleManager::DistanceFromLord(c.name), c.distance);
    }
}

// ---- Placement and queues ----

void FillSpots(BattleManager& field, int32_t firstId) {
    // Fills the field with ordinary monsters whose ids count up from firstId, 100 to 109 for ten
    // spots. The automatic hunt must be off, or the first one would stand beside the lord and
    // leave a spot free.
    for (size_t i = 0; i < field.lBattleSpot.size(); ++i)
        field.Setitem(firstId + static_cast<int32_t>(i), 10, 0);
}

// Other code may index lBattleSpot with a monster's nSpot only because number and index are the
// same.
TEST_F(FieldTest, TheFieldHasTenSpotsNumberedByTheirIndex) {
    ASSERT_EQ(field->lBattleSpot.size(), BattleManager::kMaxSpots);
    for (size_t i = 0; i < field->lBattleSpot.size(); ++i) {
        EXPECT_EQ(field->lBattleSpot[i]->nSpotNumber, static_cast<int32_t>(i));
        EXPECT_FALSE(field->lBattleSpot[i]->Monster_Info);
    }
}

TEST_F(FieldTest, WithTheHuntOffEachMonsterTakesAFreeSpotAndWalks) {
    FillSpots(*field, 100);
    ASSERT_EQ(field->lItem.size(), 10u);
    std::vector<int32_t> spots;
    for (const eng::Ref<eng::GameObject>& obj : field->lItem) {
        const Monster* m = obj->GetComponent<Monster>();
        spots.push_back(m->nSpot);
        EXPECT_EQ(m->nUseAuto, 0);
        EXPECT_EQ(m->ani_State, Enum_BattleAni::WALK);
        EXPECT_EQ(field->lBattleSpot[static_cast<size_t>(m->nSpot)]->Monster_Info.get(), m);
    }
    // Which free spot a monster gets is left open, so the sorted numbers are compared: every spot
    // is taken exactly once.
    std::sort(spots.begin(), spots.end());
    EXPECT_EQ(spots, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(field->Monster_Battle);
    // Without the hunt no fight is asked for.
    EXPECT_TRUE(Drain("131100").empty());
}

// Monster 200 fills the single ordinary place, so 201 is lost; 300 and 301 fill the two named
// places, so 302 is lost. A push of type 2 is not kept at all. Waiting monsters are stored as id,
// level and type, each followed by a bar.
TEST_F(FieldTest, WhenNoSpotIsFreeOneOrdinaryAndTwoNamedWaitAndTheRestAreDropped) {
    FillSpots(*field, 100);
    field->Setitem(200, 10, 0);
    field->Setitem(201, 11, 0);
    field->Setitem(300, 50, 1);
    field->Setitem(301, 51, 1);
    field->Setitem(302, 52, 1);
    field->Setitem(400, 10, 2);
    EXPECT_EQ(field->lStayNormalMonster, (std::vector<std::string>{"200|10|0|"}));
    EXPECT_EQ(field->lStayNamedMonster, (std::vector<std::string>{"300|50|1|", "301|51|1|"}));
    EXPECT_EQ(field->lItem.size(), 10u);
    // Waiting bosses do not count as living ones.
    EXPECT_EQ(field->nNamedMonsterCount, 0);
}

// Eight spots are still free when the third boss comes, so it is the limit of two that turns it
// away, and it is not put on the waiting list either.
TEST_F(FieldTest, ANamedPushIsDroppedWhileTwoNamedBossesAreAlive) {
    field->Setitem(1, 50, 1);
    field->Setitem(2, 50, 1);
    EXPECT_EQ(field->nNamedMonsterCount, 2);
    field->Setitem(3, 50, 1);
    EXPECT_EQ(field->lItem.size(), 2u);
    EXPECT_EQ(field->nNamedMonsterCount, 2);
    EXPECT_TRUE(field->lStayNamedMonster.empty());
    field->Setitem(4, 50, 0);  // ordinary ones still come
    EXPECT_EQ(field->lItem.size(), 3u);
}

TEST_F(FieldTest, TheAutomaticHuntPlacesAMonsterBesideTheLordAndAsksForItsFightAtOnce) {
    SetAutoHunt(true);
    lord->gameObject()->localPosition = {565, 730, 0};
    Monster* m = Spawn(777, 3);  // a deer, 80 from the lord
    ASSERT_NE(m, nullptr);
    // The lord's x of 565 plus the deer's distance of 80 gives 645, at the lord's own height.
    EXPECT_EQ(m->gameObject()->localPosition, (eng::Vec3{645, 730, 0}));
    EXPECT_EQ(m->nUseAuto, 1);
    // kLordSpot lies above the numbers of the real spots and must not be used as an index into
    // lBattleSpot.
    EXPECT_EQ(m->nSpot, BattleManager::kLordSpot);
    EXPECT_EQ(field->Monster_Battle.get(), m);
    EXPECT_EQ(field->tempMonster.get(), m);
    EXPECT_EQ(Drain("131100"), (std::vector<Sent>{{"131100", {"1001", "777"}}}));
    for (const BattleSpot* spot : field->lBattleSpot)
        EXPECT_FALSE(spot->Monster_Info);

    // While it stays the battle monster, the next ones go to the spots.
    Monster* next = Spawn(778, 3);
    ASSERT_NE(next, nullptr);
    EXPECT_LT(next->nSpot, BattleManager::kLordSpot);
    EXPECT_EQ(next->nUseAuto, 0);
    EXPECT_TRUE(Drain("131100").empty());
}

// The place beside the lord is considered before the search for a free spot, so a full field does
// not send the monster to the waiting list.
TEST_F(FieldTest, TheAutomaticHuntTakesAMonsterBesideTheLordEvenWithNoSpotFree) {
    FillSpots(*field, 100);
    SetAutoHunt(true);
    Monster* m = Spawn(777, 3);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nSpot, BattleManager::kLordSpot);
    EXPECT_TRUE(field->lStayNormalMonster.empty());
}

// ---- Removal ----

TEST_F(FieldTest, ARemovalPlacesOneQueuedMonsterNamedFirst) {
    FillSpots(*field, 100);
    field->Setitem(200, 10, 0);
    field->Setitem(300, 50, 1);
    Monster* first = field->lItem.front()->GetComponent<Monster>();
    // Read before the removal, because the monster may not be touched once it is gone.
    const int32_t spot = first->nSpot;
    first->ClearMonster();
    // The removal takes effect over the next frame, so the lists are read only after it.
    app.RunFrames(1);
    EXPECT_EQ(field->lItem.size(), 10u);
    EXPECT_TRUE(field->lStayNamedMonster.empty());
    EXPECT_EQ(field->lStayNormalMonster, (std::vector<std::string>{"200|10|0|"}));
    Monster* placed = field->lBattleSpot[static_cast<size_t>(spot)]->Monster_Info.get();
    ASSERT_NE(placed, nullptr);
    // Boss 300 came after 200 but goes first, and it takes the very spot that was freed. One
    // removal brings in one monster, so 200 waits for the second.
    EXPECT_EQ(placed->nMonsterUnique, 300);
    EXPECT_EQ(placed->nType, Monster::kNamed);

    field->lItem.front()->GetComponent<Monster>()->ClearMonster();
    app.RunFrames(1);
    EXPECT_TRUE(field->lStayNormalMonster.empty());
    EXPECT_EQ(field->lItem.back()->GetComponent<Monster>()->nMonsterUnique, 200);
}

TEST_F(FieldTest, AMonsterBesideTheLordIsRemovedWithoutPlacingAQueuedOne) {
    SetAutoHunt(true);
    Monster* beside = Spawn(777, 3);
    ASSERT_NE(beside, nullptr);
    // The hunt is needed just long enough to put 777 beside the lord. Once it is off, the next ten
    // go to the spots and the one after them has to wait.
    SetAutoHunt(false);
    FillSpots(*field, 100);
    field->Setitem(200, 10, 0);
    ASSERT_EQ(field->lStayNormalMonster.size(), 1u);
    beside->ClearMonster();
    app.RunFrames(1);
    EXPECT_FALSE(field->Monster_Battle);
    EXPECT_EQ(field->lItem.size(), 10u);
    // The place beside the lord is not a spot, so its removal frees nothing for the waiting
    // monster.
    EXPECT_EQ(field->lStayNormalMonster.size(), 1u);

    // The lord's own fighter is never removed.
    lord->ClearMonster();
    app.RunFrames(1);
    EXPECT_TRUE(lord->gameObject()->alive());
}

TEST_F(FieldTest, ClearItemDestroysEveryMonsterAndEmptiesTheSpotsAndTheBattleMonster) {
    FillSpots(*field, 100);
    // Set by hand, since with the hunt off no monster becomes the battle monster by being placed.
    field->Monster_Battle = field->lItem.front()->GetComponent<Monster>();
    field->ClearItem();
    app.RunFrames(1);
    EXPECT_TRUE(field->lItem.empty());
    EXPECT_FALSE(field->Monster_Battle);
    for (const BattleSpot* spot : field->lBattleSpot)
        EXPECT_FALSE(spot->Monster_Info);
    // A cleared field must take new monsters again at once.
    EXPECT_NE(Spawn(1, 10), nullptr);
}

// ---- Wandering ----

TEST_F(FieldTest, AMonsterWalksFiveSecondsToAPointOfItsSpotStandsOneToFourAndWalksAgain) {
    Monster* m = Spawn(1, 10);
    ASSERT_NE(m, nullptr);
    BattleSpot& spot = *field->lBattleSpot[static_cast<size_t>(m->nSpot)];
    // The two corners of a spot may lie either way round, so the bounds are sorted for each axis.
    const float minX = std::min(spot.vLeftPos.x, spot.vRightPos.x),
                maxX = std::max(spot.vLeftPos.x, spot.vRightPos.x);
    const float minY = std::min(spot.vLeftPos.y, spot.vRightPos.y),
                maxY = std::max(spot.vLeftPos.y, spot.vRightPos.y);
    for (int walk = 0; walk < 6; ++walk) {
        SCOPED_TRACE(walk);
        ASSERT_EQ(m->ani_State, Enum_BattleAni::WALK);
        const eng::Vec3 from = m->gameObject()->localPosition, to = m->twPos->to;
        EXPECT_GE(to.x, minX);
        EXPECT_LE(to.x, maxX);
        EXPECT_GE(to.y, minY);
        EXPECT_LE(to.y, maxY);
        // The figure is unturned when it walks towards smaller x and turned by 180 degrees
        // otherwise, also when x stays the same.
        EXPECT_EQ(m->spr_Characters->gameObject()->localEulerAngles.y, from.x > to.x ? 0.0f : 180.0f);
        EXPECT_TRUE(m->btn_Figure->enabled);
        // The check just above then shows on the next round that every new walk makes the figure
        // clickable again.
        m->btn_Figure->enabled = false;  // as a refused fight start leaves it
        const float walked = SecondsUntil([&] { return m->ani_State == Enum_BattleAni::STAY; }, 6);
        EXPECT_NEAR(walked, 5, 0.02f);
        // The figure and its spot must both hold the point that was reached.
        for (const eng::Vec3& at : {m->gameObject()->localPosition, spot.vMovePos}) {
            EXPECT_NEAR(at.x, to.x, 1e-3f);
            EXPECT_NEAR(at.y, to.y, 1e-3f);
        }
        const float stood = SecondsUntil([&] { return m->ani_State == Enum_BattleAni::WALK; }, 5);
        EXPECT_GE(stood, 0.98f);
        EXPECT_LE(stood, 4.02f);
        // The pause is a whole number of seconds, with the tolerance allowing for the frame step.
        EXPECT_NEAR(stood, std::round(stood), 0.02f);
    }
}

}  // namespace
