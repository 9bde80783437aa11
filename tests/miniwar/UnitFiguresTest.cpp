/*
 * Checks the battle figures worked out from a hero's record and the way a tile draws them. The
 * first half calls SetInfo on a bare titleWARINFO and needs no board. The second half fills a
 * tile's record, calls SetArmy and reads the sprite names, so side and record have to be set
 * before that call. The last test lets time run to follow the blinking of the troop icons.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/ui/Sprite.h"
#include "miniwar/BoardTest.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/titleWARINFO.h"
#include "support/CaseName.h"
#include "town/MainGameUIManager.h"

namespace {

using boardtest::BoardTest;
using boardtest::Tile;

// ---- Figures ----

struct FigureCase {
    const char* name;
    const char* army;
    // Text, because empty and malformed strengths are cases of their own and count as zero.
    const char* strength;
    // In hundredths: 3550 stands for 35.50, of which the whole part 35 is used.
    float training;
    // Present and full number of troops; the figures follow the part before the slash.
    const char* troops;
    int32_t atk, def, move, hp, firstarm;
};
void PrintTo(const FigureCase& c, std::ostream* os) {
    *os << c.name;
}

// Works on plain records, so it needs no board fixture.
class UnitFigures : public ::testing::TestWithParam<FigureCase> {};

// Strength 25 (b = 2), training 35.50 (h = 35), 45 of 60 troops, kind by kind.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnitFigures,
    ::testing::Values(
        FigureCase{"Swords", "b_item_swords", "25", 3550, "45/60", 420, 92, 1, 675, 45},
        FigureCase{"Spears", "b_item_spears", "25", 3550, "45/60", 420, 92, 1, 900, 45},
        FigureCase{"Bows", "b_item_bows", "25", 3550, "45/60", 600, 47, 1, 675, 45},
        FigureCase{"Gun", "b_item_gun", "25", 3550, "45/60", 585, 47, 1, 675, 45},
        FigureCase{"Horses", "b_item_horses", "25", 3550, "45/60", 600, 92, 2, 1125, 45},
        FigureCase{"Cannon", "b_item_cannon", "25", 3550, "45/60", 960, 2, 1, 585, 45},
        FigureCase{"Shield", "b_item_shield", "25", 3550, "45/60", 105, 182, 1, 900, 45},
        FigureCase{"NoTroopsKind", "병력없음", "25", 3550, "0/60", 25, 2, 0, 50, 0},
        FigureCase{"UnknownKind", "b_item_dragon", "25", 3550, "45/60", 25, 2, 0, 50, 45},
        FigureCase{"EmptyStrengthIsZero", "b_item_swords", "", 0, "10/60", 40, 20, 1, 100, 10},
        FigureCase{"BadStrengthIsZero", "b_item_swords", "x1", 0, "10/60", 40, 20, 1, 100, 10},
        FigureCase{"StrengthFiveTenthIsZero", "b_item_cannon", "5", 0, "0/10", 20, 0, 1, 10, 0},
        FigureCase{"StrengthFifteenTenthIsTwo", "b_item_cannon", "15", 0, "0/10", 60, 2, 1, 30, 0},
        FigureCase{"StrengthThirtyFiveTenthIsFour", "b_item_cannon", "35", 0, "0/10", 140, 4, 1, 70, 0}),
    testsupport::CaseName());

TEST_P(UnitFigures, FollowTheKindsTable) {
    // The StrengthFive, Fifteen and ThirtyFive rows show how a tenth of the strength is rounded,
    // since with no troops the cannon's defence is that tenth alone. Halves go to the even number:
    // 0.5 gives 0, 1.5 gives 2, 2.5 gives 2 and 3.5 gives 4. The other kinds add a multiple of the
    // troops, as swords do with 2 + 2 * 45 = 92.
    const FigureCase& c = GetParam();
    titleWARINFO w;
    // Only kind, troops, training and strength vary between the rows.
    w.SetInfo(4, "장수", c.army, "LV.3", c.troops, 10000, 8000, c.training, 55, c.strength, "30", "40", "20");
    EXPECT_EQ(w.info_atk, c.atk);
    EXPECT_EQ(w.info_defence, c.def);
    EXPECT_EQ(w.info_move, c.move);
    EXPECT_EQ(w.info_hp, c.hp);
    EXPECT_EQ(w.info_firstarm, c.firstarm);
    EXPECT_EQ(w.info_nunique, 55);
}

TEST(UnitFiguresEdges, AnEmptyTroopTextKeepsTheFiguresAndCountsNoTroops) {
    titleWARINFO w;
    w.SetInfo(4, "장수", "b_item_swords", "LV.3", "45/60", 0, 0, 3550, 55, "25", "1", "1", "1");
    // Without a troop text the attack and hp of the first call stay, 4 * (25 + 35 + 45) = 420 and
    // 675, although kind, strength and training differ. Name, id and troops at placement are still
    // overwritten.
    w.SetInfo(4, "장수", "b_item_gun", "LV.3", "", 0, 0, 0, 56, "90", "1", "1", "1");
    EXPECT_EQ(w.info_atk, 420);
    EXPECT_EQ(w.info_hp, 675);
    EXPECT_EQ(w.info_firstarm, 0);
    EXPECT_EQ(w.info_armyname, "b_item_gun");
    EXPECT_EQ(w.info_nunique, 56);
}

TEST(UnitFiguresEdges, ClearingARecordKeepsItsTroopsAtPlacement) {
    titleWARINFO w;
    w.SetInfo(4, "장수", "b_item_swords", "LV.3", "45/60", 100, 200, 300, 55, "25", "1", "1", "1");
    // info_firstarm alone outlives the clearing among the fields checked here; the id becomes
    // kCleared and not 0.
    w.clear();
    EXPECT_EQ(w.info_firstarm, 45);
    EXPECT_EQ(w.info_nunique, WARINFO::kCleared);
    EXPECT_TRUE(w.info_heroname.empty() && w.info_armynum.empty() && w.info_moo.empty());
    EXPECT_EQ(w.info_atk + w.info_defence + w.info_move + w.info_hp + w.info_herotype, 0);
    EXPECT_EQ(w.info_nloyalty + w.info_nmoral + w.info_ntraing, 0);
}

// Without a slash the whole text is read. No digits, a word or a number too large for 32 bits
// gives 0 and no error.
TEST(UnitFiguresEdges, TroopCountsReadTheNumberBeforeTheSlash) {
    EXPECT_EQ(WARINFO::GetArmyCount("45/60"), 45);
    EXPECT_EQ(WARINFO::GetArmyCount("300"), 300);
    EXPECT_EQ(WARINFO::GetArmyCount(""), 0);
    EXPECT_EQ(WARINFO::GetArmyCount("/60"), 0);
    EXPECT_EQ(WARINFO::GetArmyCount("many/60"), 0);
    EXPECT_EQ(WARINFO::GetArmyCount("99999999999/60"), 0);
}

// ---- Troop icons ----

struct IconCase {
    const char* name;
    int16_t troops;
    bool opponent;
    // One icon for each full ten plus one, at most nine, and none below ten: 10 gives 2, 89 gives
    // 8 + 1 = 9, and 95 would give 10 but stops at 9.
    int32_t icons;
    const char* marker;
    const char* icon;
};
void PrintTo(const IconCase& c, std::ostream* os) {
    *os << c.name;
}

// BoardTest already brings the GoogleTest base class, so only the parameter interface is added.
class TroopIcons : public BoardTest, public ::testing::WithParamInterface<IconCase> {};

INSTANTIATE_TEST_SUITE_P(Counts, TroopIcons,
                         ::testing::Values(IconCase{"NineOwn", 9, false, 0, "군주아군", "창병"},
                                           IconCase{"TenOwn", 10, false, 2, "군주아군", "창병"},
                                           IconCase{"EightyNineOwn", 89, false, 9, "군주아군", "창병"},
                                           IconCase{"NinetyFiveOwn", 95, false, 9, "군주아군", "창병"},
                                           IconCase{"NineOpponent", 9, true, 0, "군주적군", "창병_적"},
                                           IconCase{"TenOpponent", 10, true, 2, "군주적군", "창병_적"},
                                           IconCase{"EightyNineOpponent", 89, true, 9, "군주적군", "창병_적"},
                                           IconCase{"NinetyFiveOpponent", 95, true, 9, "군주적군",
                                                    "창병_적"}),
                         testsupport::CaseName());

TEST_P(TroopIcons, ShowTheSideAndOneMoreIconEveryTenTroops) {
    const IconCase& c = GetParam();
    Tile& t = T(5, 9);
    // The side picks both the marker and the icon set, so it has to be set before SetArmy draws.
    t.emnomy = c.opponent;
    t.titlewar.SetInfo(4, "장수", "b_item_spears", "LV.3", std::to_string(c.troops) + "/99", 0, 0, 0, 55,
                       "25", "1", "1", "1");
    t.SetArmy();
    EXPECT_EQ(t.armyset[0]->spriteName, c.marker);
    // Slot 0 holds the side marker, so icons start at 1. Slots past the count must show kNone and
    // not keep an older sprite.
    for (int32_t i = 1; i <= 9; ++i)
        EXPECT_EQ(t.armyset[static_cast<size_t>(i)]->spriteName, i <= c.icons ? c.icon : Tile::kNone)
            << "icon " << i;
    EXPECT_EQ(t.livearmy, c.troops);
    EXPECT_EQ(t.maxarm, 99);
    EXPECT_EQ(t.spr_unit_profile->spriteName, "b_item_spears");
    EXPECT_EQ(t.spr_Hero_profile->spriteName, "4");
    EXPECT_EQ(t.spr_unit_bg->spriteName, "일반장수테두리");
}

TEST_F(BoardTest, AUnitWithoutTroopsShowsOnlyItsSideAndTheLordHisPortrait) {
    Tile& t = T(5, 9);
    t.emnomy = true;
    // The id kLord selects the lord's frame and portrait. An ordinary hero of type 4 shows sprite
    // "4", while the lord with 3 shows ProfileSprite(2).
    t.titlewar.SetInfo(3, "군주", "병력없음", "LV.3", "", 0, 0, 0, WARINFO::kLord, "25", "1", "1", "1");
    t.SetArmy();
    EXPECT_EQ(t.armyset[0]->spriteName, "군주적군");
    for (size_t i = 1; i < t.armyset.size(); ++i)
        EXPECT_EQ(t.armyset[i]->spriteName, Tile::kNone);
    EXPECT_EQ(t.spr_unit_bg->spriteName, "군주테두리");
    EXPECT_EQ(t.spr_Hero_profile->spriteName, MainGameUIManager::ProfileSprite(2));
    // Without this the comparison above would also pass if both names were empty.
    EXPECT_FALSE(t.spr_Hero_profile->spriteName.empty());
}

TEST_F(BoardTest, AKindOutsideTheSevenShowsIconsFortyThreeAndFortyFour) {
    for (const bool opponent : {false, true}) {
        Tile& t = T(opponent ? 6 : 5, 9);
        t.emnomy = opponent;
        // Thirty troops, because below ten no icon would be drawn at all.
        t.titlewar.SetInfo(4, "장수", "b_item_dragon", "LV.3", "30/99", 0, 0, 0, 55, "25", "1", "1", "1");
        t.SetArmy();
        EXPECT_EQ(t.armyset[1]->spriteName, opponent ? "44" : "43");
    }
}

TEST_F(BoardTest, ABlowOfFewerThanTenShowsOneIcon) {
    Tile& t = T(5, 9);
    t.titlewar.SetInfo(4, "장수", "b_item_horses", "LV.3", "60/99", 0, 0, 0, 55, "25", "1", "1", "1");
    t.SetArmy();
    // SetArmy has drawn 60 / 10 + 1 = 7 icons. A direct call with 0 must leave one and clear the
    // rest, whereas SetArmy with 9 troops shows none.
    t.SEtarmyimg(0);
    EXPECT_EQ(t.armyset[1]->spriteName, "기병");
    for (size_t i = 2; i < t.armyset.size(); ++i)
        EXPECT_EQ(t.armyset[i]->spriteName, Tile::kNone);
}

TEST_F(BoardTest, TroopIconsBlinkEveryHalfSecondOnlyWhileTheHeroSettingIsShown) {
    Roster({});
    Open();
    Tile& t = T(5, 9);
    t.titlewar.SetInfo(4, "장수", "b_item_bows", "LV.3", "30/99", 0, 0, 0, 55, "25", "1", "1", "1");
    t.SetArmy();
    // Starts the half second here, so the checks at about 0.3, 0.7 and 1.2 seconds fall before the
    // first change, after it and after the second.
    t.timer = 0;
    app.RunSeconds(0.3f);
    EXPECT_EQ(t.armyset[1]->spriteName, "궁병");
    app.RunSeconds(0.4f);
    // Thirty troops make four icons, and all of them change together; the unused fifth slot must
    // stay empty.
    for (size_t i = 1; i <= 4; ++i)
        EXPECT_EQ(t.armyset[i]->spriteName, "궁병1") << i;
    EXPECT_EQ(t.armyset[5]->spriteName, Tile::kNone);
    app.RunSeconds(0.5f);
    EXPECT_EQ(t.armyset[1]->spriteName, "궁병");

    // With the setting hidden the timer itself stands still, so exact equality holds after two
    // more seconds.
    board->Enavlebattleset(false);
    const float before = t.timer;
    app.RunSeconds(2);
    EXPECT_EQ(t.timer, before);
}

}  // namespace
