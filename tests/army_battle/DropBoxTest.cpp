/*
 * Runs a monster's DropBox() through simulated frames and checks which of the five boxes show,
 * when they open, how the items turn and light up, and how AddBoxItem fills the slots. The box
 * tests set nDropBoxCount, call DropBox() and then advance the app, because opening and turning
 * happen over later frames. The count governs the boxes only: with a count of 0 all five items
 * still come out. Drain empties the list of sent requests, so a call with its result dropped marks
 * where the counting starts.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "army_battle/BoxAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "support/CaseName.h"
#include "tests/army_battle/FieldTest.h"

namespace {

using namespace fieldtest;

std::array<eng::ui::Button*, 5> Boxes(const Monster& m) {
    return {m.btn_Box1, m.btn_Box2, m.btn_Box3, m.btn_Box4, m.btn_Box5};
}
std::array<eng::GameObject*, 5> Items(const Monster& m) {
    return {m.obj_Item1, m.obj_Item2, m.obj_Item3, m.obj_Item4, m.obj_Item5};
}

// Asks about the whole hierarchy, where activeSelf reads only the object's own flag, so a widget
// under a hidden parent counts as not shown.
bool Shown(const eng::Component* w) {
    return w->gameObject()->activeInHierarchy();
}

// ---- Boxes by count ----

struct CountCase {
    const char* name;
    int32_t count;
    std::array<bool, 5> shown;
    const char* thirdClip;  // the clip box 3 played; null when it is not shown
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the struct's raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class DropBoxCountTest : public FieldTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(DropBoxCountTest, ShowsItsBoxesAndTheThirdByItsClipThenOpensThemAllASecondLater) {
    const CountCase& c = GetParam();
    Monster* m = Spawn(3001, 10);
    ASSERT_NE(m, nullptr);
    // Set directly, without AddBoxItem, so that the boxes are seen to depend on the count and not
    // on the items held.
    m->nDropBoxCount = c.count;
    m->DropBox();
    const auto boxes = Boxes(*m);
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE("box " + std::to_string(i + 1));
        EXPECT_EQ(Shown(boxes[i]), c.shown[i]);
    }
    const auto* third = boxes[2]->gameObject()->GetComponent<BoxAnimation>();
    ASSERT_NE(third, nullptr);
    // A null clip skips the comparison, so nothing is claimed about the clip of a hidden third
    // box.
    if (c.thirdClip) {
        EXPECT_EQ(third->clip, c.thirdClip);
    }

    // The two runs bracket the one-second mark: still closed at 0.98, open by 1.02.
    app.RunSeconds(0.98f);
    EXPECT_FALSE(m->bOpen);
    app.RunSeconds(0.04f);
    EXPECT_TRUE(m->bOpen);
    // Hidden boxes change to the opened picture too, so this holds for counts such as 0 and 6 as
    // well.
    for (eng::ui::Button* box : boxes)
        EXPECT_EQ(box->normalSprite, "item_box02");
}

// A count outside 0 to 5 is not clamped: 6 shows no box at all, not five. The third box plays one
// clip when it is the last, and another when a fourth follows.
INSTANTIATE_TEST_SUITE_P(
    Counts, DropBoxCountTest,
    ::testing::Values(CountCase{"None", 0, {false, false, false, false, false}, nullptr},
                      CountCase{"One", 1, {true, false, false, false, false}, nullptr},
                      CountCase{"Two", 2, {true, true, false, false, false}, nullptr},
                      CountCase{"Three", 3, {true, true, true, false, false}, "Battle_SetBox5"},
                      CountCase{"Four", 4, {true, true, true, true, false}, "Battle_SetBox3"},
                      CountCase{"Five", 5, {true, true, true, true, true}, "Battle_SetBox3"},
                      CountCase{"Six", 6, {false, false, false, false, false}, nullptr},
                      CountCase{"Negative", -1, {false, false, false, false, false}, nullptr}),
    testsupport::CaseName());

// ---- Lights and the turn ----

TEST_F(FieldTest, WithNoBoxTheItemsStillComeOutAndTheLightsShowFrameZeroOnceThenAlternate) {
    Monster* m = Spawn(3001, 10);
    ASSERT_NE(m, nullptr);
    m->nDropBoxCount = 0;
    m->DropBox();
    app.RunSeconds(1.0f);
    ASSERT_TRUE(m->bOpen);
    // At the moment of opening the items are still inactive; they come out in the frames after it.
    for (eng::GameObject* item : Items(*m))
        EXPECT_FALSE(item->activeSelf());

    std::vector<std::string> lights;
    std::string last;
    // Keeps a light's picture only when it changes, so the list does not depend on how many frames
    // each one stays. The limit of 120 frames makes a stuck light fail the comparison instead of
    // looping forever.
    for (int frame = 0; frame < 120 && lights.size() < 6; ++frame) {
        app.RunFrames(1);
        if (!Shown(m->spr_Item1) || m->spr_Light1->spriteName == last) continue;
        last = m->spr_Light1->spriteName;
        lights.push_back(last);
    }
    EXPECT_EQ(lights, (std::vector<std::string>{"item_light0", "item_light1", "item_light2", "item_light1",
                                                "item_light2", "item_light1"}));
    for (eng::GameObject* item : Items(*m))
        EXPECT_TRUE(item->activeSelf());
    EXPECT_EQ(m->spr_Light5->spriteName, last);  // every shown item has its light
}

TEST_F(FieldTest, EachItemIsRevealedEdgeOnAsksForMoneyAndOnlyAnAmountOfTwoOrMoreShows) {
    Monster* m = Spawn(3001, 10);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->AddBoxItem(7, 1));
    ASSERT_TRUE(m->AddBoxItem(9, 2));
    m->nDropBoxCount = 2;
    m->DropBox();
    ASSERT_TRUE(app.RunUntil([m] { return m->bTurnItem; }, 120));
    // Throws away what was sent up to here, so the money requests counted below belong to the turn
    // alone.
    Drain();

    // The first turn step came with the items: 10 degrees. The picture changes at 270.
    const float& angle = m->spr_Item1->gameObject()->localEulerAngles.y;
    EXPECT_FLOAT_EQ(angle, 10);
    // 25 steps of 10 degrees on top of the first make 260, the last angle before the picture
    // changes.
    app.RunFrames(25);
    EXPECT_FLOAT_EQ(angle, 260);
    EXPECT_EQ(m->spr_Item1->spriteName, "");
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(angle, 270);
    EXPECT_EQ(m->spr_Item1->spriteName, "7");
    EXPECT_EQ(m->spr_Item2->spriteName, "9");
    // Slots 3 to 5 were never filled, so their items show type 0.
    EXPECT_EQ(m->spr_Item3->spriteName, "0");
    EXPECT_FALSE(Shown(m->lb_Value1));
    EXPECT_TRUE(Shown(m->lb_Value2));
    EXPECT_EQ(m->lb_Value2->text, "+2");
    // One request for the money figures for each of the five items shown, empty or not.
    EXPECT_EQ(Drain("114000"), (std::vector<Sent>(5, Sent{"114000", {"1001"}})));

    // One full turn in 36 frames, then the turn is over for all five.
    app.RunFrames(9);
    // From 270, nine more steps reach 360, which reads as 0.
    EXPECT_FLOAT_EQ(angle, 0);
    EXPECT_FALSE(m->bTurnItem);
    EXPECT_FLOAT_EQ(m->spr_Item5->gameObject()->localEulerAngles.y, 0);
    // Further frames must neither turn the items again nor ask for the money a second time.
    app.RunFrames(30);
    EXPECT_FLOAT_EQ(angle, 0);
    EXPECT_TRUE(Drain("114000").empty());
}

TEST_F(FieldTest, ADroppedItemTakesTheFirstEmptySlotAndASixthFindsNone) {
    Monster* m = Spawn(3001, 10);
    ASSERT_NE(m, nullptr);
    for (int32_t type = 1; type <= 5; ++type)
        EXPECT_TRUE(m->AddBoxItem(type, type * 10));
    EXPECT_FALSE(m->AddBoxItem(6, 60));
    EXPECT_EQ((std::array{m->nBoxItemType1, m->nBoxItemType2, m->nBoxItemType3, m->nBoxItemType4,
                          m->nBoxItemType5}),
              (std::array{1, 2, 3, 4, 5}));
    // The fifth slot still holds its own 50, so the refused sixth item overwrote nothing.
    EXPECT_EQ(m->nBoxItemValue5, 50);
}

}  // namespace
