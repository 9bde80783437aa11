/*
 * Runs the drug store pop-up in a loaded town scene and checks its three tabs, its requests and
 * its handling of server replies. A 116800 reply supplies four material counts; these set the
 * owned/needed labels and the largest order of each product, and a redraw resets the typed count
 * and its estimates. A typed count is lowered to that largest order, then priced with the discount
 * from the global intellect, which SetUp puts back to 35. Requests are read as those sent since
 * the last call, so tests drain them before the step they measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/P_DrugStore.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_ItemInfo.h"
#include "heroes_items/P_ItemInfo2.h"
#include "support/TownScene.h"
#include "town/LordState.h"
#include "town/P_EventMsg.h"

namespace {

using testsupport::Sent;
using testsupport::SentList;

constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";
const eng::Color kWhite{1, 1, 1, 1};
const eng::Color kRed{228 / 255.0f, 14 / 255.0f, 14 / 255.0f, 1};

float X(const eng::ui::Panel* p) {
    return p->gameObject()->localPosition.x;
}
// A pop-up is open or closed by where its panel stands, not by whether its object is active.
bool Shown(const eng::ui::Panel* p) {
    return X(p) == PopupManager::kShownX;
}
// Counts the parents too: a widget that is itself active still fails when an object above it is
// switched off.
bool Visible(const eng::ui::Widget* w) {
    return w->gameObject()->activeInHierarchy();
}

class P_DrugStoreTest : public testsupport::TownScene {
  protected:
    void SetUp() override {
        // Set before the scene is built, so that sounds started from then on go to the null
        // backend and need no audio device.
        eng::Audio::UseNullBackend();
        TownScene::SetUp();
        if (HasFatalFailure()) return;
        OpenTown();
        store = P_DrugStore::g_Instance;
        ASSERT_TRUE(store && P_ItemInfo2::g_Instance && P_ItemInfo::g_Instance && P_Hero_ITEM::g_Instance);
        // Global, so a value left by an earlier test would change the estimates. At 35 the
        // discount is 1, which makes the factor 0.99.
        cGlobalInfos::nINT = 35;
    }

    // Four counts, each closed by a bar: "9|5|3|0|" means 9 of the first material and none of the
    // fourth. The body is passed on unchecked, so tests also send broken ones through it.
    void Materials(const std::string& counts) { DeliverText("116800", 0, counts); }

    // Typed into the field as a player types over its "0": emptied, focused, the text, one frame.
    void Type(eng::ui::InputField* input, const std::string& text) {
        input->Set("", false);
        input->SetSelected(true);
        eng::Input::InjectText(text);
        // The injected text is taken up during this frame, so the field has to stay selected until
        // it has run.
        app.RunFrames(1);
        input->SetSelected(false);
    }

    static bool BoxShows(const std::string& text) {
        const cPopMsg* box = cPopMsg::g_Instance;
        return Shown(box->p_Pop) && box->lb_Msg->text == text && box->Callback() == "OnExit";
    }
    static bool BoxShown() { return Shown(cPopMsg::g_Instance->p_Pop); }
    // Needed between rows: the box is shared, and one left up could satisfy the next check.
    static void CloseBox() { PopupManager::g_Instance->EnablePOP(false, cPopMsg::g_Instance->p_Pop); }
    static bool Busy() { return PANEL_Loading::GetInstance()->IsLoadingActive(); }

    P_DrugStore* store = nullptr;
};

// ---- Opening and tabs ----

TEST_F(P_DrugStoreTest, OpeningShowsThePotionTabAsksForTheMaterialsAndLoopsTheStoreSound) {
    // Leaves another tab selected first, so the checks below prove that opening goes back to the
    // potion tab.
    store->OnResurrectionPotionMaking();
    store->EnablePOP(true);
    EXPECT_TRUE(Shown(store->p_Pop));
    EXPECT_TRUE(store->obj_SmallPotion->activeSelf());
    EXPECT_FALSE(store->obj_Hurbmaking->activeSelf());
    EXPECT_FALSE(store->obj_Resurrection->activeSelf());
    EXPECT_FALSE(store->spr_SmallPotion->enabled);
    EXPECT_TRUE(store->spr_Hurbmaking->enabled && store->spr_Resurrection->enabled);
    EXPECT_TRUE(Busy());
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1168001", "1001|"}}));
    eng::AudioSource& loop = *SOUND01::Instance->chSound[2].get();
    ASSERT_TRUE(loop.clip);
    EXPECT_EQ(loop.clip->name, "약방");
    EXPECT_TRUE(loop.loop && loop.isPlaying());

    store->OnExit();
    EXPECT_EQ(X(store->p_Pop), PopupManager::kClosedX);
    EXPECT_FALSE(loop.isPlaying());
}

TEST_F(P_DrugStoreTest, TheMakingTabsAskForTheMaterialsAndTheHealingTabAsksNothing) {
    store->EnablePOP(true);
    SentSinceLastCall();
    store->OnHurbMaking();
    EXPECT_TRUE(store->obj_Hurbmaking->activeSelf());
    EXPECT_FALSE(store->obj_SmallPotion->activeSelf());
    EXPECT_FALSE(store->spr_Hurbmaking->enabled);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1168001", "1001|"}}));
    store->OnResurrectionPotionMaking();
    EXPECT_TRUE(store->obj_Resurrection->activeSelf());
    EXPECT_TRUE(SentSinceLastCall().empty());
    store->OnSmallPotionMaking();
    EXPECT_TRUE(store->obj_SmallPotion->activeSelf());
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1168001", "1001|"}}));
}

TEST_F(P_DrugStoreTest, TheTitleTurnsEveryFourTenthsOfASecondOnlyWhileTheStoreIsOpen) {
    const std::string parked = store->spr_TitleAni->spriteName;
    app.RunSeconds(1);
    EXPECT_EQ(store->spr_TitleAni->spriteName, parked);
    store->EnablePOP(true);
    std::vector<std::string> frames;
    for (int i = 0; i < 5; ++i) {
        // Each later pass starts right after a change. No change within 0.38 seconds shows the
        // interval is not shorter, and the wait that follows catches the turn itself. The fifth
        // turn shows the first picture again.
        const int32_t before = store->nFrame_TitleAni;
        app.RunSeconds(0.38f);
        EXPECT_EQ(store->nFrame_TitleAni, before);
        ASSERT_TRUE(app.RunUntil([&] { return store->nFrame_TitleAni != before; }, 3));
        frames.push_back(store->spr_TitleAni->spriteName);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"약제조1", "약제조2", "약제조3", "약제조4", "약제조1"}));
    store->EnablePOP(false);
    const std::string last = store->spr_TitleAni->spriteName;
    app.RunSeconds(1);
    EXPECT_EQ(store->spr_TitleAni->spriteName, last);
}

TEST_F(P_DrugStoreTest, TheHealingCountsDownWhileTheStoreIsClosed) {
    ASSERT_FALSE(Shown(store->p_Pop));
    DeliverText("130100", 0, "62|");
    EXPECT_EQ(store->lb_Heal_Time->text, "00:01:02");
    // A tenth over two seconds leaves room for the second tick: 62 goes down to 60, shown as
    // 00:01:00.
    app.RunSeconds(2.1f);
    EXPECT_EQ(store->nResurrectionTime, 60);
    EXPECT_EQ(store->lb_Heal_Time->text, "00:01:00");
}

// ---- The potion and refining tables ----

TEST_F(P_DrugStoreTest, OwnedMaterialsGiveTheLargestOrderOfEachPotionAndRedShortOnes) {
    struct Row {
        int32_t kind;
        const char* icon;
        const char* largest;
        std::vector<std::string> labels;
        std::vector<bool> shown;
        std::vector<bool> red;
    };
    // Labels read owned/needed, and the scarcest needed material sets the largest order. Kind 2
    // needs 4, 2 and 1: 9 / 4 and 5 / 2 both give 2 and 3 / 1 gives 3, so the order is 2. Kind 3
    // also needs one of the fourth; with none owned the order is 0 and that icon turns red. A
    // material with a need of 0 is hidden, though its label is still written.
    const Row rows[] = {
        {1,
         "66",
         "4",
         {"9/2", "5/0", "3/0", "0/0"},
         {true, false, false, false},
         {false, false, false, false}},
        {2, "67", "2", {"9/4", "5/2", "3/1", "0/0"}, {true, true, true, false}, {false, false, false, false}},
        {3, "68", "0", {"9/7", "5/4", "3/2", "0/1"}, {true, true, true, true}, {false, false, false, true}},
    };
    Materials("9|5|3|0|");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        while (store->nPotionType < row.kind)
            store->OnPotionRight();
        EXPECT_EQ(store->spr_Potion->normalSprite, row.icon);
        EXPECT_EQ(store->lb_Making_Small_Value->text, row.largest);
        EXPECT_EQ(store->ip_PotionValue->value, "0");
        EXPECT_EQ(store->lb_Potion_Price->text, "-");
        const eng::ui::Sprite* icons[] = {store->spr_Material1, store->spr_Material2, store->spr_Material3,
                                          store->spr_Material4};
        const eng::ui::Label* labels[] = {store->lb_Material1, store->lb_Material2, store->lb_Material3,
                                          store->lb_Material4};
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(labels[i]->text, row.labels[i]);
            // Works with the store closed, because a closed panel stands aside while its objects
            // stay active.
            EXPECT_EQ(Visible(icons[i]), row.shown[i]);
            EXPECT_EQ(Visible(labels[i]), row.shown[i]);
            EXPECT_EQ(icons[i]->color, row.red[i] ? kRed : kWhite);
        }
    }
    store->OnPotionLeft();
    EXPECT_EQ(store->spr_Material4->color, kWhite) << "a redraw starts from white";
}

TEST_F(P_DrugStoreTest, ThePlainHerbsGiveTheLargestRefiningOrderOfEachGrade) {
    // Refining uses the first count alone: 10, 100 or 1000 of it per product, so 999 allows 99, 9
    // and 0.
    Materials("999|0|0|0|");
    const struct {
        const char* icon;
        const char* owned;
        const char* largest;
    } rows[] = {{"83", "999/10", "99"}, {"84", "999/100", "9"}, {"85", "999/1000", "0"}};
    for (int grade = 1; grade <= 3; ++grade) {
        SCOPED_TRACE(grade);
        if (grade > 1) store->OnHurbMakingRight();
        EXPECT_EQ(store->nHurbType, grade);
        EXPECT_EQ(store->spr_Hurb->normalSprite, rows[grade - 1].icon);
        EXPECT_EQ(store->lb_Hurbvalue->text, rows[grade - 1].owned);
        EXPECT_EQ(store->lb_Making_hurb_Value->text, rows[grade - 1].largest);
        EXPECT_EQ(store->ip_HurbValue->value, "0");
    }
}

TEST_F(P_DrugStoreTest, TheArrowsStopAtTheFirstAndTheLastKind) {
    Materials("30|10|10|10|");
    // A redraw puts the input back to 0, so a kept 3 proves the arrow did nothing. With 30 of the
    // first material at 2 each the limit is 15, so 3 is not lowered either.
    store->ip_PotionValue->Set("3");
    store->OnPotionLeft();
    EXPECT_EQ(store->nPotionType, 1);
    EXPECT_EQ(store->ip_PotionValue->value, "3") << "nothing is redrawn";
    store->OnPotionRight();
    store->OnPotionRight();
    store->ip_PotionValue->Set("1");
    store->OnPotionRight();
    EXPECT_EQ(store->nPotionType, 3);
    EXPECT_EQ(store->ip_PotionValue->value, "1");

    store->OnHurbMakingLeft();
    EXPECT_EQ(store->nHurbType, 1);
    store->OnHurbMakingRight();
    store->OnHurbMakingRight();
    store->OnHurbMakingRight();
    EXPECT_EQ(store->nHurbType, 3);
    EXPECT_EQ(store->spr_Hurb->normalSprite, "85");
}

TEST_F(P_DrugStoreTest, TheIntellectDiscountFollowsItsBands) {
    // The discount is a percentage. Several rows sit on the two sides of a band edge, such as 35
    // and 36 or 109 and 110. From 100 up the rows fit two per full ten: 119 gives 11 × 2 = 22 and
    // 150 gives 15 × 2 = 30.
    const struct {
        int32_t intellect;
        int32_t discount;
    } rows[] = {{0, 1},    {35, 1},   {36, 3},   {43, 3},   {44, 5},   {59, 7},
                {60, 9},   {75, 11},  {83, 13},  {91, 15},  {92, 20},  {99, 20},
                {100, 20}, {109, 20}, {110, 22}, {119, 22}, {120, 24}, {150, 30}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.intellect);
        EXPECT_EQ(P_DrugStore::Discount(row.intellect), row.discount);
    }
}

// ---- Estimates ----

struct EstimateCase {
    // Becomes the test's name suffix through the generator below, so it must be unique and hold
    // just letters, digits or underscores.
    const char* name;
    bool refining;
    int32_t kind;
    int32_t intellect;
    const char* typed;
    const char* price;
    const char* time;
};

// GoogleTest finds this overload through the type's namespace and prints the name in failures
// instead of the raw bytes of the struct.
void PrintTo(const EstimateCase& c, std::ostream* os) {
    *os << c.name;
}

class EstimateTest : public P_DrugStoreTest, public ::testing::WithParamInterface<EstimateCase> {};

TEST_P(EstimateTest, TypingACountShowsTheDiscountedGoldAndTimeInSinglePrecision) {
    const EstimateCase& c = GetParam();
    cGlobalInfos::nINT = c.intellect;
    // Enough for the largest case: five of the third refined product take 5 × 1000 of the first
    // material, exactly 5000. Fewer would lower the typed count.
    Materials("5000|100|100|100|");
    store->EnablePOP(true);
    if (c.refining) store->OnHurbMaking();
    for (int i = 1; i < c.kind; ++i)
        c.refining ? store->OnHurbMakingRight() : store->OnPotionRight();
    eng::ui::InputField* input = c.refining ? store->ip_HurbValue : store->ip_PotionValue;
    Type(input, c.typed);
    EXPECT_EQ(input->value, c.typed);
    EXPECT_EQ((c.refining ? store->lb_hurbprice : store->lb_Potion_Price)->text, c.price);
    EXPECT_EQ((c.refining ? store->lb_hurbtime : store->lb_Potion_Time)->text, c.time);
}

// Count times unit value, less the discount, with the fraction cut off. One middle potion at 50:
// 150 less 5% is 142.5, shown as 142, and 180 seconds become 171, or 00:02:51. Five of the third
// refined product at 120: 25,000 less 24% is 19,000. A count of 0 gives dashes.
INSTANTIATE_TEST_SUITE_P(
    Orders, EstimateTest,
    ::testing::Values(
        // 0.99 × 100 is 98.99999 in single precision.
        EstimateCase{"TwoSmallPotionsAtIntellect35", false, 1, 35, "2", "-98", "00:00:59"},
        EstimateCase{"OneMiddlePotionAtIntellect50", false, 2, 50, "1", "-142", "00:02:51"},
        EstimateCase{"ThreeMiddlePotionsAtIntellect110", false, 2, 110, "3", "-351", "00:07:01"},
        // 0.8 is 0.79999995 once 80 × 0.01 is rounded to a float.
        EstimateCase{"TwoRefinedHerbsAtIntellect100", true, 1, 100, "2", "-799", "00:00:47"},
        EstimateCase{"AMountainGinsengAtIntellect120", true, 3, 120, "5", "-19,000", "00:38:00"},
        EstimateCase{"NothingOrdered", false, 1, 35, "0", "-", "-"}),
    [](const ::testing::TestParamInfo<EstimateCase>& info) { return std::string(info.param.name); });

TEST_F(P_DrugStoreTest, ACountAboveTheLargestOrderIsLoweredToIt) {
    Materials("6|0|0|0|");
    store->EnablePOP(true);
    Type(store->ip_PotionValue, "50");
    EXPECT_EQ(store->ip_PotionValue->value, "3");
    EXPECT_EQ(store->lb_Potion_Price->text, "-148");  // 0.99 × 150
    // The limit is 6 / 2 = 3 potions. At 30 seconds each that is 90; 0.99 of it is 89.1, cut to
    // 89.
    EXPECT_EQ(store->lb_Potion_Time->text, "00:01:29");
}

TEST_F(P_DrugStoreTest, NegativeMaterialCountsFromTheServerAllowNoOrder) {
    // Plain division would turn -25 / 2 into -12; the limit is expected to be held at 0, so a
    // typed 5 drops to 0 and the estimates show dashes.
    Materials("-25|-3|1|0|");
    store->EnablePOP(true);
    EXPECT_EQ(store->lb_Making_Small_Value->text, "0");
    Type(store->ip_PotionValue, "5");
    EXPECT_EQ(store->ip_PotionValue->value, "0");
    EXPECT_EQ(store->lb_Potion_Price->text, "-");
    EXPECT_EQ(store->lb_Potion_Time->text, "-");
    store->OnHurbMaking();
    EXPECT_EQ(store->lb_Making_hurb_Value->text, "0");
}

TEST_F(P_DrugStoreTest, TheOrderInputTakesNineDigitsAndNothingElse) {
    // Allows 1,000,000,000 small potions, above any nine-digit count, so the result shows the
    // input's own limit and not the lowering. The minus sign and letters are skipped, and digits
    // after the ninth are dropped.
    Materials("2000000000|0|0|0|");
    store->EnablePOP(true);
    Type(store->ip_PotionValue, "-1a2b34567890123");
    EXPECT_EQ(store->ip_PotionValue->value, "123456789");
    // 123,456,789 × 50 only fits in 64 bits; 0.99 × that in single precision.
    EXPECT_EQ(store->lb_Potion_Price->text, "-6,111,110,656");
    // Hours are not cut to two digits. 123,456,789 × 30 × 0.99 is about 3,666,666,633 seconds,
    // past a signed 32-bit number, and single precision moves in steps of 256 there, giving
    // 3,666,666,240.
    EXPECT_EQ(store->lb_Potion_Time->text, "1018518:24:00");
}

TEST_F(P_DrugStoreTest, AnEmptiedInputLeavesTheEstimatesAndARedrawResetsThem) {
    Materials("20|0|0|0|");
    store->EnablePOP(true);
    Type(store->ip_PotionValue, "4");
    store->ip_PotionValue->SetSelected(true);
    eng::Input::InjectKeyPress(eng::KeyCode::Backspace);
    app.RunFrames(2);
    store->ip_PotionValue->SetSelected(false);
    EXPECT_EQ(store->ip_PotionValue->value, "");
    // Still the estimate for 4: 200 × 0.99 lands just under 198 in single precision and is cut to
    // 197.
    EXPECT_EQ(store->lb_Potion_Price->text, "-197");
    EXPECT_EQ(store->lb_Potion_Time->text, "00:01:58");

    Type(store->ip_PotionValue, "4");
    // The same counts again: it is the redraw, not a change in stock, that resets the input and
    // estimates.
    Materials("20|0|0|0|");
    EXPECT_EQ(store->ip_PotionValue->value, "0");
    EXPECT_EQ(store->lb_Potion_Price->text, "-");
    EXPECT_EQ(store->lb_Potion_Time->text, "-");
}

// ---- Starting an order ----

TEST_F(P_DrugStoreTest, TheStartButtonOrdersTheTypedCountOfTheShownKind) {
    Materials("25|3|1|0|");
    store->EnablePOP(true);
    SentSinceLastCall();
    Type(store->ip_PotionValue, "2");
    store->OnSmallPotionStart();
    // The second field is the kind and the third the count. The refined products go on from the
    // three potions, so below the first of them is 4 and the second 5.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1169001", "1001|1|2|"}}));

    store->OnHurbMaking();
    Type(store->ip_HurbValue, "1");
    store->OnSmallPotionStart();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1168001", "1001|"}, {"1169001", "1001|4|1|"}}));
    store->OnHurbMakingRight();
    // The second refined product takes 100 herbs, so 25 would lower the order to 0; 250 allows
    // two. The redraw keeps the chosen kind.
    Materials("250|3|1|0|");
    Type(store->ip_HurbValue, "2");
    store->OnSmallPotionStart();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1169001", "1001|5|2|"}}));
}

TEST_F(P_DrugStoreTest, AnEmptyOrZeroCountSendsNothing) {
    Materials("25|3|1|0|");
    store->EnablePOP(true);
    SentSinceLastCall();
    // "00" has to count as zero too, which a plain comparison with the text "0" would miss.
    for (const char* typed : {"", "0", "00"}) {
        SCOPED_TRACE(typed);
        store->ip_PotionValue->Set(typed, false);
        store->OnSmallPotionStart();
        EXPECT_TRUE(SentSinceLastCall().empty());
    }
    EXPECT_FALSE(BoxShown());
}

TEST_F(P_DrugStoreTest, WhileTheLordHuntsByHimselfTheStartIsRefusedAndNothingIsSent) {
    Materials("25|3|1|0|");
    store->EnablePOP(true);
    Type(store->ip_PotionValue, "2");
    SentSinceLastCall();
    // Set after a valid order of 2 was typed, so the hunt is the one reason for the refusal.
    LordState::g_Instance->SetAutoHunt(true);
    store->OnSmallPotionStart();
    EXPECT_TRUE(BoxShows("군주가 자동사냥중입니다."));
    EXPECT_TRUE(SentSinceLastCall().empty());
}

TEST_F(P_DrugStoreTest, TheHealingTabsStartAsksForTheHealing) {
    store->EnablePOP(true);
    store->OnResurrectionPotionMaking();
    SentSinceLastCall();
    store->OnResurrectionStart();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1301001", "1001|"}}));
}

// ---- Product details ----

TEST_F(P_DrugStoreTest, TheInfoButtonShowsTheShownProductInTheSecondItemDetails) {
    const struct {
        bool refining;
        int32_t kind;
        const char* icon;
        const char* name;
        const char* grade;
        const char* slot;
        const char* info;
        const char* gold;
    } rows[] = {
        {false, 1, "66", "환단(소)", "일반", "소모품", "HP 회복량 +20%", "50"},
        {false, 2, "67", "환단(중)", "고급", "소모품", "HP 회복량 +40%", "150"},
        {false, 3, "68", "환단(대)", "명품", "소모품", "HP 회복량 +100%", "500"},
        {true, 1, "83", "고급약초", "고급", "재료", "", "5"},
        {true, 2, "84", "녹용", "명품", "재료", "", "33"},
        {true, 3, "85", "100년근 산삼", "유물", "재료", "", "100"},
    };
    P_ItemInfo2* details = P_ItemInfo2::g_Instance;
    store->EnablePOP(true);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.icon);
        if (row.refining)
            store->OnHurbMaking();
        else
            store->OnSmallPotionMaking();
        // Both kinds are set, so the open tab alone decides the product: kind 1 gives 66 on the
        // potion tab and 83 on the refining tab.
        store->nPotionType = store->nHurbType = row.kind;
        // Leftovers as if from an earlier item. The refined products have no info and no row has a
        // level, so both labels must be overwritten even when there is nothing to show.
        details->lb_LevelLock->text = "Lv.10";
        details->lb_Info->text = "old";
        store->OnPotionInfo();
        EXPECT_TRUE(Shown(details->p_Pop));
        EXPECT_EQ(details->spr_Item->spriteName, row.icon);
        EXPECT_EQ(details->lb_Name->text, row.name);
        EXPECT_EQ(details->lb_Grade->text, row.grade);
        EXPECT_EQ(details->lb_EquieSlot->text, row.slot);
        EXPECT_EQ(details->lb_Info->text, row.info);
        EXPECT_EQ(details->lb_Gold->text, row.gold);
        EXPECT_EQ(details->lb_LevelLock->text, "");
        details->EnablePOP(false);
    }
}

// ---- Replies ----

TEST_F(P_DrugStoreTest, TheMaterialCountsCloseTheItemDetailsAndRedrawBothTabs) {
    store->EnablePOP(true);
    P_ItemInfo::g_Instance->EnablePOP(true);
    P_Hero_ITEM::g_Instance->EnablePOP(true, true);
    // Typed into the tab that is not showing; it must go back to 0, since one reply redraws both
    // tabs.
    store->ip_HurbValue->Set("7", false);
    Materials("25|3|1|0|");
    EXPECT_FALSE(Busy());
    EXPECT_FALSE(Shown(P_ItemInfo::g_Instance->p_Pop));
    EXPECT_FALSE(Shown(P_Hero_ITEM::g_Instance->p_Pop));
    EXPECT_EQ(store->nMyMaterial1, 25);
    EXPECT_EQ(store->nMyMaterial2, 3);
    EXPECT_EQ(store->nMyMaterial3, 1);
    EXPECT_EQ(store->nMyMaterial4, 0);
    for (int32_t herbs : {store->nMyHurbvalue1, store->nMyHurbvalue2, store->nMyHurbvalue3})
        EXPECT_EQ(herbs, 25);
    EXPECT_EQ(store->lb_Material1->text, "25/2");
    EXPECT_EQ(store->lb_Making_Small_Value->text, "12");
    EXPECT_EQ(store->lb_Hurbvalue->text, "25/10");
    EXPECT_EQ(store->lb_Making_hurb_Value->text, "2");
    EXPECT_EQ(store->ip_HurbValue->value, "0");
}

TEST_F(P_DrugStoreTest, AMaterialReplyOfTheDatabaseFailureSaysSoAndKeepsTheCounts) {
    Materials("25|3|1|0|");
    DeliverHead("116800", 250);
    EXPECT_TRUE(BoxShows(kDatabaseText));
    EXPECT_EQ(store->nMyMaterial1, 25);
    CloseBox();
    DeliverHead("116800", 3);
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(store->nMyMaterial1, 25);
}

TEST_F(P_DrugStoreTest, MalformedMaterialCountsAreLoggedAndChangeNothing) {
    Materials("25|3|1|0|");
    P_ItemInfo::g_Instance->EnablePOP(true);
    // Too few fields, a letter, and a number beyond 32 bits. The leading 30 is valid in three of
    // the bodies, yet 25 must stay, so a bad later field has to keep the good ones from being
    // stored.
    for (const char* body : {"", "30|3|1|", "30|3|x|0|", "30|3|1|99999999999|"}) {
        SCOPED_TRACE(body);
        app.ClearLog();
        Materials(body);
        EXPECT_TRUE(app.LoggedContaining("reply with missing or malformed fields, dropped"));
        EXPECT_EQ(store->nMyMaterial1, 25);
        EXPECT_EQ(store->lb_Material1->text, "25/2");
        EXPECT_TRUE(Shown(P_ItemInfo::g_Instance->p_Pop));
    }
}

TEST_F(P_DrugStoreTest, AStartedMakingAsksForTheMoneyClosesTheStoreAndSaysSo) {
    store->EnablePOP(true);
    SentSinceLastCall();
    DeliverHead("116900", 0);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1140001", "1001|"}}));
    EXPECT_EQ(X(store->p_Pop), PopupManager::kClosedX);
    EXPECT_TRUE(BoxShows("제조를 시작하였습니다."));
}

TEST_F(P_DrugStoreTest, ARefusedStartSaysWhyAndLeavesTheStoreOpen) {
    const struct {
        uint8_t result;
        const char* text;
    } rows[] = {{1, "군주를 찾을 수 없습니다."},
                {2, "군주가 탈진 상태입니다."},
                {3, "군주가 다른 임무를 수행하고 있습니다."},
                {4, "금이 부족합니다."},
                {5, "재료가 부족합니다."},
                {250, kDatabaseText}};
    store->EnablePOP(true);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.result);
        SentSinceLastCall();
        DeliverHead("116900", row.result);
        EXPECT_TRUE(BoxShows(row.text));
        EXPECT_TRUE(Shown(store->p_Pop));
        EXPECT_TRUE(SentSinceLastCall().empty());
        CloseBox();
    }
    // A result outside the table shows no box, and the store stays open all the same.
    DeliverHead("116900", 7);
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(Shown(store->p_Pop));
}

TEST_F(P_DrugStoreTest, AFinishedMakingRefreshesTheHeroesAndPotionsAndAnnouncesIt) {
    DeliverHead("116950", 0);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1150001", "1001|"}, {"1330001", "1001|"}}));
    const P_EventMsg* notice = P_EventMsg::g_Instance;
    EXPECT_TRUE(Shown(notice->p_Pop));
    EXPECT_EQ(notice->lb_Msg->text, "환단제조를 완료하였습니다.");
    EXPECT_EQ(notice->spr_Icon->spriteName, "환단제조완료");
}

TEST_F(P_DrugStoreTest, ARefusedEndSaysWhyAndAsksNothing) {
    // Numbers are read per reply code: 2 here is a lack of inventory slots, while for 116900 it is
    // the exhausted lord.
    const struct {
        uint8_t result;
        const char* text;
    } rows[] = {{1, "군주를 찾을 수 없습니다."}, {2, "인벤토리 슬롯이 부족합니다."}, {250, kDatabaseText}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.result);
        DeliverHead("116950", row.result);
        EXPECT_TRUE(BoxShows(row.text));
        EXPECT_FALSE(Shown(P_EventMsg::g_Instance->p_Pop));
        EXPECT_TRUE(SentSinceLastCall().empty());
        CloseBox();
    }
}

}  // namespace
