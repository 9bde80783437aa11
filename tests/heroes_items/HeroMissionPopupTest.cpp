/*
 * Checks the success chance of the two hero missions and the pop-ups that start them. The chance
 * is a static function and is tested first, from numbers alone, without a town. The pop-ups share
 * a base class, so one set of cases runs over both, with the start request and the expected
 * chances taken from the parameter. The cases follow the player's path: opening resets the choice,
 * a pick and the arrows change it, and the start sends it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroMissionPopup.h"
#include "heroes_items/P_Event_FindHero.h"
#include "heroes_items/P_Event_SelectHero.h"
#include "heroes_items/P_Hero.h"
#include "support/CaseName.h"
#include "town/TownTest.h"

namespace {

using Mission = HeroMissionPopup::Mission;
using towntest::SentList;
using towntest::TownTest;

// The chance is a base by charm plus a bonus by time option, capped at 100. The bonuses for
// options 1, 2 and 3 come to 3, 7 and 15 for the search and 2, 4 and 8 for the recruitment.
TEST(HeroMissionChance, TheBaseComesFromTheCharmRowAndTheTimeAddsItsBonusUpToAHundred) {
    struct Case {
        Mission mission;
        int32_t charm;
        int32_t time;
        int32_t chance;
    };
    constexpr Mission F = Mission::FindHero;
    constexpr Mission S = Mission::SelectHero;
    // For the search the base is 10 up to charm 35 and 12 from 36. From 100 on it starts at 32 and
    // gains 2 per full ten: 250 gives 32 + 15 × 2 = 62, and option 3 makes it 77. The recruitment
    // gains 1 per ten from 15. An unknown time option adds no bonus, which leaves the bare 10 and
    // 4 at charm 35.
    const Case cases[] = {
        // The row edges: 35 and 36, 73 and 74, 89 and 90.
        {F, 35, 1, 13},
        {F, 36, 1, 15},
        {S, 35, 1, 6},
        {S, 36, 1, 7},
        {F, 73, 2, 25},
        {F, 74, 2, 27},
        {S, 73, 2, 12},
        {S, 74, 2, 13},
        {F, 89, 3, 37},
        {F, 90, 3, 39},
        {S, 89, 3, 18},
        {S, 90, 3, 19},
        // 100, and 109 the same; 110 one step more.
        {F, 100, 1, 35},
        {F, 109, 1, 35},
        {F, 110, 1, 37},
        {S, 100, 1, 17},
        {S, 109, 1, 17},
        {S, 110, 1, 18},
        // The worked examples: 85 on the 24-hour recruitment, 250 on the 24-hour search.
        {S, 85, 3, 18},
        {F, 250, 3, 77},
        // Never above 100, however high the charm.
        {F, 1000, 3, 100},
        {S, 2000, 3, 100},
        {F, INT_MAX, 3, 100},
        // No charm yet, and a time option of no row.
        {F, 0, 1, 13},
        {S, -5, 2, 8},
        {F, 35, 0, 10},
        {S, 35, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.mission == F ? "search, charm " : "recruitment, charm ") + std::to_string(c.charm) +
                     ", option " + std::to_string(c.time));
        EXPECT_EQ(HeroMissionPopup::SucPercent(c.mission, c.charm, c.time), c.chance);
    }
}

// The two mission pop-ups of lord 1234's town, each run through the same cases.
struct MissionScreen {
    const char* name;
    bool search;        // the fortune search, else the recruitment
    const char* start;  // its request
};
// GoogleTest finds this through the parameter's namespace and prints the name in a failure;
// without it the struct would appear as raw bytes.
void PrintTo(const MissionScreen& m, std::ostream* os) {
    *os << m.name;
}
const MissionScreen kScreens[] = {
    {"FortuneSearch", true, "1155501"},
    {"Recruitment", false, "1155001"},
};

// WithParamInterface supplies GetParam to a fixture that already has a base of its own.
class HeroMissionPopupTest : public TownTest, public ::testing::WithParamInterface<MissionScreen> {
  protected:
    void SetUp() override {
        TownTest::SetUp();
        // A failed ASSERT in the base's SetUp leaves just that function, so without this check the
        // town would be opened on a broken setup.
        if (HasFatalFailure()) return;
        OpenTown();
        // Popup dereferences these instances without a check of its own.
        ASSERT_TRUE(P_Event_FindHero::g_Instance && P_Event_SelectHero::g_Instance);
    }

    static bool IsSearch() { return GetParam().search; }
    static HeroMissionPopup& Popup() {
        if (IsSearch()) return *P_Event_FindHero::g_Instance;
        return *P_Event_SelectHero::g_Instance;
    }

    // What the roster's pick writes.
    static void Pick(HeroMissionPopup& p, int64_t id, int32_t king, int32_t charm) {
        p.spr_Plus->enabled = false;
        p.btn_Hero->normalSprite = "22";
        p.nHeroUnique = id;
        p.nKing = king;
        // Stores the charm and also rewrites the chance label, so the label can be read right
        // after a pick and later arrow steps reckon with the same hero.
        p.SetSucPercent(charm);
    }

    static bool ChanceShown(const HeroMissionPopup& p) { return p.lb_SucPercent->gameObject()->activeSelf(); }
};

TEST_P(HeroMissionPopupTest, OpeningResetsTimeHeroAndChance) {
    HeroMissionPopup& p = Popup();
    // Before its first opening the pop-up already stands in the parked place that it returns to
    // after closing.
    EXPECT_EQ(p.p_Pop->gameObject()->localPosition.x, PopupManager::kParkedX);
    EXPECT_EQ(p.p_Pop->depth, PopupManager::kParkedDepth);
    p.EnablePOP(true);
    EXPECT_TRUE(Shown(p.p_Pop));
    // Time, hero and chance are all changed first; otherwise the checks after the second opening
    // would pass on the values of the first.
    Pick(p, 77, 0, 90);
    p.OnUp();
    EXPECT_TRUE(ChanceShown(p));

    p.OnExit();
    EXPECT_FALSE(Shown(p.p_Pop));
    p.EnablePOP(true);
    EXPECT_EQ(p.nType_Time, 1);
    EXPECT_EQ(p.lb_Time->text, "6 시간");
    EXPECT_EQ(p.lb_Money->text, "-600");
    EXPECT_TRUE(p.spr_Plus->enabled);
    EXPECT_FALSE(ChanceShown(p));
    EXPECT_EQ(p.btn_Hero->normalSprite, "장수선택창");
    EXPECT_EQ(p.nHeroATR, 0);
    p.OnExit();
}

TEST_P(HeroMissionPopupTest, TheArrowsStepThroughTheThreeTimesAndShowTheChanceEvenBeforeAPick) {
    HeroMissionPopup& p = Popup();
    p.EnablePOP(true);
    p.OnDown();
    EXPECT_EQ(p.nType_Time, 1);
    EXPECT_EQ(p.lb_Time->text, "6 시간");
    EXPECT_FALSE(ChanceShown(p)) << "the down arrow at 6 hours does nothing";

    // Each step doubles both the time and the price: 6 hours cost 600, 12 cost 1,200 and 24 cost
    // 2,400. With charm 0 the 12-hour chance is 10 + 7 = 17 for the search and 4 + 4 = 8 for the
    // recruitment.
    p.OnUp();
    EXPECT_EQ(p.lb_Time->text, "12 시간");
    EXPECT_EQ(p.lb_Money->text, "-1,200");
    ASSERT_TRUE(ChanceShown(p));
    // Charm 0: the lowest base and the 12-hour bonus.
    EXPECT_EQ(p.lb_SucPercent->text, IsSearch() ? "성공확률 17%" : "성공확률 8%");
    p.OnUp();
    EXPECT_EQ(p.lb_Time->text, "24 시간");
    EXPECT_EQ(p.lb_Money->text, "-2,400");
    // Already at the third option, so this press must leave time and price alone, as the down
    // arrow does at the first.
    p.OnUp();
    EXPECT_EQ(p.nType_Time, 3);
    EXPECT_EQ(p.lb_Money->text, "-2,400");

    // The picked hero's charm stays for the next step.
    Pick(p, 77, 0, 85);
    // Charm 85 has a base of 22 for the search and 10 for the recruitment; 24 hours add 15 or 8.
    // One step down the bonus shrinks to 7 or 4, hence 29 and 14.
    EXPECT_EQ(p.lb_SucPercent->text, IsSearch() ? "성공확률 37%" : "성공확률 18%");
    p.OnDown();
    EXPECT_EQ(p.lb_Money->text, "-1,200");
    EXPECT_EQ(p.lb_SucPercent->text, IsSearch() ? "성공확률 29%" : "성공확률 14%");
    p.OnExit();
}

TEST_P(HeroMissionPopupTest, StartingWithoutAHeroAsksForOneAndSendsNothing) {
    Popup().EnablePOP(true);
    Popup().OnStart();
    EXPECT_EQ(ShownMessage(), "장수를 선택해주세요.");
    EXPECT_EQ(SentSinceLast(), SentList());
    // The message box is shared with other screens, so it is closed here along with the pop-up.
    if (cPopMsg* box = cPopMsg::g_Instance) box->OnExit();
    Popup().OnExit();
}

TEST_P(HeroMissionPopupTest, StartingSendsThePickedHeroTheTimeAndTheLordFlag) {
    HeroMissionPopup& p = Popup();
    p.EnablePOP(true);
    Pick(p, 77, 0, 40);
    // Two steps from option 1 give the 3 in the request, whose fields run town's lord, hero, time,
    // lord flag.
    p.OnUp();
    p.OnUp();
    p.OnStart();
    EXPECT_EQ(SentSinceLast(), (SentList{{GetParam().start, "1234|77|3|0|"}}));
    // The lord as the hero: id -1 and the lord flag.
    p.OnDown();
    Pick(p, -1, 1, 40);
    p.OnStart();
    EXPECT_EQ(SentSinceLast(), (SentList{{GetParam().start, "1234|-1|2|1|"}}));
    p.OnExit();
}

TEST_P(HeroMissionPopupTest, TheHeroSlotOpensTheRosterAsAPickerAndAsksForTheList) {
    Popup().EnablePOP(true);
    Tap(Popup().btn_Hero->gameObject());
    ASSERT_TRUE(P_Hero::g_Instance);
    EXPECT_TRUE(Shown(P_Hero::g_Instance->p_Pop));
    // False marks the roster as a picker; when it is true, a tap on a row is not meant to choose a
    // hero for a mission.
    EXPECT_FALSE(P_Hero::g_Instance->bBtnHero);
    EXPECT_EQ(SentSinceLast(), (SentList{{"1150001", "1234|"}}));
    P_Hero::g_Instance->EnablePOP(false, true);
    // The list request gets no reply in this test, so the loading panel is stopped by hand.
    PANEL_Loading::GetInstance()->StopLoading();
    Popup().OnExit();
}

TEST_P(HeroMissionPopupTest, TheClosingAnimationsEndParksThePopUp) {
    HeroMissionPopup& p = Popup();
    p.EnablePOP(true);
    p.OnExit();
    // Called by hand in place of the animation's end; closing alone does not move the pop-up to
    // its parked place until this has run.
    p.AfterAnimation();
    EXPECT_EQ(p.p_Pop->gameObject()->localPosition.x, PopupManager::kParkedX);
    EXPECT_EQ(p.p_Pop->depth, PopupManager::kParkedDepth);
}

// Runs every case above once for each screen in kScreens.
INSTANTIATE_TEST_SUITE_P(Missions, HeroMissionPopupTest, ::testing::ValuesIn(kScreens),
                         testsupport::CaseName());

}  // namespace
