/*
 * Drives the smithy panel from the outside: a test puts an item in its slot, feeds it replies as
 * text, and compares labels, sprites, sounds, popups and requests with what is expected. OpenWith
 * goes through the item details and ends by draining the sent list, so a later SentSinceLastCall
 * holds only what the test itself caused. Reply 116350 brings the stone count, 116600 the preview
 * and 116700 the outcome of an attempt. The bar and the title picture advance through
 * app.RunFrames, so their timing is counted in frames.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/PANEL_Loading.h"
#include "core/SOUND01.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/ItemsTest.h"
#include "heroes_items/P_Smithy.h"
#include "heroes_items/ReinforceItem.h"
#include "support/CaseName.h"

namespace {

using itemstest::ItemsTest;
using testsupport::SentList;
using Kind = items::ItemAmount::Kind;

constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";
constexpr const char* kEmpty = P_Smithy::kEmptySlotSprite;
constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};

// The town with its smithy at hand.
class SmithyTest : public ItemsTest {
  protected:
    void SetUp() override {
        ItemsTest::SetUp();
        // A failed ASSERT in the base returns only from the base, so this check keeps the rest
        // from running on a half-built town.
        if (HasFatalFailure()) return;
        smithy = P_Smithy::g_Instance;
        ASSERT_TRUE(smithy);
    }

    // The smithy open with item 77 (a weapon, number 108) at a level in its slot, as the picker's
    // details put it there, and nothing sent since.
    void OpenWith(int32_t level) {
        // The smithy opens before the item is placed, because opening empties the slot.
        smithy->EnablePOP(true);
        info->nUnique = 77;
        info->nItemType = 108;
        info->SetUse(P_ItemInfo::UseAction::Reinforce, "강화");
        // Level 0 is passed as an empty ItemAmount, not as a Reinforce amount of 0.
        info->SetReinforceValue(level > 0 ? items::ItemAmount{Kind::Reinforce, level} : items::ItemAmount{});
        info->EnablePOP(true);
        // OnUse carries out the action given to SetUse, so the item, the action and the level must
        // all be set by now. The details stay open afterwards; it is the preview reply that closes
        // them.
        info->OnUse();
        // Throws away the requests made by opening and by placing the item. Without this, each
        // exact comparison of the sent list would have to include them.
        SentSinceLastCall();
    }

    // Presses start and runs frames until just before the bar fills.
    void RunBarToItsLastFrame() {
        // The fill grows by about 0.03 a frame: 33 frames reach 0.99, and the 34th passes 1 and
        // sends the attempt. A change of bar speed or frame length moves this count.
        smithy->OnReinforceStart();
        app.RunFrames(33);
    }

    // Returned as a std::string so that EXPECT_EQ against a char pointer compares the text and not
    // two addresses.
    std::string Picture() const { return std::string(smithy->SlotPicture()); }
    static bool Active(const eng::GameObject* o) { return o->activeSelf(); }

    // Borrowed from P_Smithy::g_Instance in SetUp; the fixture does not delete it.
    P_Smithy* smithy = nullptr;
};

// ---- Opening and closing ----

TEST_F(SmithyTest, OpeningEmptiesTheSlotLoopsItsSoundAndAsksForTheStones) {
    // Filling and closing the smithy first means the checks below run on a used panel and not on
    // fresh defaults.
    OpenWith(3);
    smithy->EnablePOP(false);
    SentSinceLastCall();

    smithy->EnablePOP(true);
    EXPECT_TRUE(Shown(smithy->p_Pop));
    EXPECT_EQ(PopupManager::g_Instance->lPanel.back().get(), smithy->p_Pop);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1163501", "1001|86|"}}));
    EXPECT_EQ(Picture(), kEmpty);
    EXPECT_EQ(smithy->Reinforce_Item->nUnique, -1);
    EXPECT_EQ(smithy->lb_ItemCount->text, "0 / 0");
    EXPECT_EQ(smithy->lb_Value_ReinforcePercent->text, "0%");
    EXPECT_EQ(smithy->lb_Price->text, "-");
    EXPECT_EQ(smithy->lb_ReinforceMain->text, "");
    EXPECT_EQ(smithy->lb_Reinforce->text, "");
    EXPECT_FALSE(Active(smithy->obj_ReinforceLine));

    const eng::AudioSource& loop = *SOUND01::Instance->chSound[2];
    // Asserted, not expected, because the next line reads through the pointer.
    ASSERT_TRUE(loop.clip);
    EXPECT_EQ(loop.clip->name, "대장간");
    EXPECT_TRUE(loop.loop && loop.isPlaying());

    // The stones reply knows only how many are held, so the number needed stays 0 until a preview
    // comes. The space after the last 0 is part of the label's text here, while the emptied label
    // has none.
    DeliverText("116350", 0, "12|");
    EXPECT_EQ(smithy->lb_ItemCount->text, "12 / 0 ");
}

TEST_F(SmithyTest, ClosingStopsTheSoundEmptiesTheSlotAndListsAnOpenBagAgain) {
    for (const bool bagOpen : {false, true}) {
        SCOPED_TRACE(bagOpen);
        // The bag is set before OpenWith, whose drain also discards anything the bag asks for on
        // opening. What is compared at the end is then OnExit's doing alone.
        window->EnablePOP(bagOpen);
        OpenWith(3);
        smithy->OnExit();
        EXPECT_FALSE(Shown(smithy->p_Pop));
        EXPECT_EQ(Picture(), kEmpty);
        EXPECT_EQ(smithy->lb_Reinforce->text, "");
        // All channels are checked, not just channel 2 where the loop plays.
        for (int ch = 0; ch < SOUND01::chMax; ++ch)
            EXPECT_FALSE(SOUND01::Instance->chSound[ch]->isPlaying()) << ch;
        // The two passes differ only here: a closed bag needs no new list, so nothing may be sent.
        const SentList listed = bagOpen ? SentList{{"1160001", "1001|0|"}} : SentList{};
        EXPECT_EQ(SentSinceLastCall(), listed);
    }
}

TEST_F(SmithyTest, TheStonesReplyRefusesOnlyWithTheDatabaseMessage) {
    smithy->EnablePOP(true);
    // Busy is raised by hand so that its absence after the reply proves the reply cleared it.
    ShowBusy();
    DeliverText("116350", 250, "");
    EXPECT_FALSE(Busy());
    EXPECT_EQ(BoxText(), kDatabaseText);
    EXPECT_EQ(BoxCallback(), "OnExit");
    // The box has to go before the next reply, or BoxShown would still see the old one.
    CloseBox();
    // The body is well formed on purpose: the label staying at 0 / 0 shows that a nonzero result
    // keeps the count from being read, even when no box appears.
    DeliverText("116350", 1, "7|");
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(smithy->lb_ItemCount->text, "0 / 0");
}

// ---- The preview ----

TEST_F(SmithyTest, APreviewClosesDetailsAndPickerAndShowsStonesChanceAndPrice) {
    struct Case {
        const char* body;
        eng::Color tint;
        const char* count;
        const char* chance;
        float fill;
        const char* price;
    };
    // The body holds stones held, stones needed, chance and price. Holding 3 of 5 tints red, while
    // exactly 5 of 5 is already enough for white. A chance of 120 is capped at 100% with a full
    // bar, and 37.5 keeps its fraction and fills 0.375. Held stones and price get a thousands
    // comma.
    const Case cases[] = {
        {"3|5|120|1500|", kRed, "3 / 5", "100%", 1.0f, "1,500"},
        {"1234|5|37.5|200|", kWhite, "1,234 / 5", "37.5%", 0.375f, "200"},
        {"5|5|100|0|", kWhite, "5 / 5", "100%", 1.0f, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        OpenWith(3);
        // OpenWith leaves the details open; the picker is opened as well so that the reply has
        // both to close.
        OpenPanel(picker->p_Pop);
        ASSERT_TRUE(Shown(info->p_Pop));
        DeliverText("116600", 0, c.body);
        EXPECT_FALSE(Shown(info->p_Pop));
        EXPECT_FALSE(Shown(picker->p_Pop));
        EXPECT_EQ(smithy->lb_ItemCount->text, c.count);
        EXPECT_EQ(smithy->lb_ItemCount->color, c.tint);
        EXPECT_EQ(smithy->spr_Material->color, c.tint);
        EXPECT_EQ(smithy->lb_Value_ReinforcePercent->text, c.chance);
        EXPECT_FLOAT_EQ(smithy->spr_ReinforcePercent->fillAmount, c.fill);
        EXPECT_EQ(smithy->lb_Price->text, c.price);
    }
}

TEST_F(SmithyTest, ARefusedOrMalformedPreviewLeavesTheSlotAsItWas) {
    struct Case {
        uint8_t result;
        const char* body;
        const char* message;  // null: no box
    };
    // The first three are refused by their result, and code 2 has no message. The last two have
    // result 0 but too few fields or a word where a number belongs; they are dropped silently,
    // with none of their good fields shown.
    const Case cases[] = {
        {1, "", "아이템이 존재하지 않습니다."},
        {250, "", kDatabaseText},
        {2, "", nullptr},
        {0, "3|5|", nullptr},
        {0, "3|five|50|100|", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.result) + " " + c.body);
        OpenWith(3);
        ShowBusy();
        DeliverText("116600", c.result, c.body);
        EXPECT_FALSE(Busy());
        EXPECT_EQ(BoxShown(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(BoxText(), c.message);
        }
        // Unlike an accepted preview, a dropped one leaves the details open.
        EXPECT_TRUE(Shown(info->p_Pop));
        EXPECT_EQ(smithy->lb_ItemCount->text, "0 / 0");
        EXPECT_EQ(smithy->lb_Price->text, "-");
        CloseBox();
    }
}

// ---- The attempt ----

TEST_F(SmithyTest, StartRunsTheBarAndSendsTheAttemptOnItsThirtyFourthFrame) {
    OpenWith(3);
    RunBarToItsLastFrame();
    EXPECT_TRUE(smithy->bReinforceAni);
    EXPECT_TRUE(Active(smithy->objstart));
    // The sprite is named after the item's number, 108, while requests identify the item by its
    // unique id, 77.
    EXPECT_EQ(smithy->sprstItem->spriteName, "108");
    EXPECT_EQ(smithy->lb_stvalue->text, "+3");
    // The fill after 33 float steps need not be exactly 0.99, hence the tolerance.
    EXPECT_NEAR(smithy->sprani->fillAmount, 0.99f, 1e-4f);
    EXPECT_TRUE(SentSinceLastCall().empty());

    // One more frame completes the bar; the request, the cleared flag and the emptied fill all
    // belong to that same frame.
    app.RunFrames(1);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1167001", "1001|77|"}}));
    EXPECT_FALSE(smithy->bReinforceAni);
    EXPECT_FALSE(Active(smithy->objstart));
    EXPECT_EQ(smithy->sprani->fillAmount, 0);
    // Sixty frames would be enough for another whole bar, so silence shows that it does not
    // restart by itself.
    app.RunFrames(60);
    EXPECT_TRUE(SentSinceLastCall().empty()) << "one attempt a press";
}

TEST_F(SmithyTest, NoAttemptWithAnEmptySlotOrOnceTheSmithyClosesMidBar) {
    smithy->EnablePOP(true);
    SentSinceLastCall();
    smithy->OnReinforceStart();
    // Forty frames are more than the 34 a full bar takes, so an attempt would have been sent by
    // now if the bar had started.
    app.RunFrames(40);
    EXPECT_FALSE(smithy->bReinforceAni);
    EXPECT_FALSE(Active(smithy->objstart));
    EXPECT_TRUE(SentSinceLastCall().empty());

    OpenWith(3);
    smithy->OnReinforceStart();
    // Twenty frames bring the bar to about 0.6. The 40 after closing would more than finish it, so
    // nothing being sent means that closing cancels the attempt and does not merely hide it.
    app.RunFrames(20);
    smithy->EnablePOP(false);
    app.RunFrames(40);
    EXPECT_TRUE(SentSinceLastCall().empty());
}

TEST_F(SmithyTest, TheTitleSmithStepsEveryTenthOfASecondThroughItsFourPicturesWhileShown) {
    smithy->EnablePOP(true);
    // Timer, counter and picture are set by hand to give the table below a known start.
    smithy->fTime_TitleAni = 0;
    smithy->nFrame_TitleAni = 0;
    smithy->spr_TitleAni->spriteName = "start";
    // The picture after each step of 0.1 s: counter values 0 to 10.
    const char* expected[] = {
        "start",
        "대장망치2_영점1초",
        "대장망치3_영점2초",
        "대장망치3_영점2초",
        "대장망치4_영점6초",
        "대장망치4_영점6초",
        "대장망치4_영점6초",
        "대장망치4_영점6초",
        "대장망치4_영점6초",
        "대장망치4_영점6초",
        "대장망치1_영점2초",
    };
    // Eleven steps make one cycle. Counter 0 leaves the picture alone, 1 picks the second, 2 the
    // third, 4 the fourth and 10 the first; the values between keep the last picture. After 10 the
    // counter is back at 0.
    for (int step = 0; step < 11; ++step) {
        SCOPED_TRACE(step);
        // Starting 1 ms short of a step lets a single frame complete it, so the test does not
        // depend on adding up frame times. The timer then restarts at 0 and drops the overshoot.
        smithy->fTime_TitleAni = P_Smithy::kTitleStep - 0.001f;
        app.RunFrames(1);
        EXPECT_EQ(smithy->spr_TitleAni->spriteName, expected[step]);
        EXPECT_EQ(smithy->fTime_TitleAni, 0);
    }
    EXPECT_EQ(smithy->nFrame_TitleAni, 0);

    smithy->EnablePOP(false);
    smithy->fTime_TitleAni = 0;
    app.RunFrames(30);
    EXPECT_EQ(smithy->fTime_TitleAni, 0) << "nothing runs while hidden";
}

// ---- The outcome ----

TEST_F(SmithyTest, ASuccessRaisesTheLevelShowsItAndAsksForTheNextStep) {
    OpenWith(14);
    // The null backend must be in place before the reply, or the outcome's sound would not be
    // among those heard.
    eng::NullAudioBackend& heard = eng::Audio::UseNullBackend();
    // The first field, 1, means success and the second is the level before the attempt: 14 becomes
    // 15, and the next aim is 16.
    DeliverText("116700", 0, "1|14|");
    EXPECT_EQ(smithy->lb_ReinforceMain->text, "+15");
    EXPECT_EQ(smithy->lb_Reinforce->text, "+16");
    EXPECT_TRUE(Active(smithy->objSucces));
    EXPECT_TRUE(Active(smithy->objkang));
    EXPECT_TRUE(Active(smithy->objimg));
    EXPECT_EQ(smithy->sprsuItem->spriteName, "108");
    EXPECT_EQ(smithy->lb_scvalue1->text, "15");
    EXPECT_EQ(smithy->lb_scvalue2->text, "15");
    EXPECT_EQ(smithy->lb_scvalue3->text, "+ 1");
    // The second request asks for a new preview, since the chance and price shown belonged to the
    // step just made.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1140001", "1001|"}, {"1166001", "1001|77|"}}));
    const std::vector<eng::AudioEvent> sounds = heard.Heard();
    const std::string clip = SOUND01::ResourceOf(SOUNDIDX01::REINFORCE_SUC);
    // ResourceOf gives a path but the event only a clip name. The added slash makes the whole last
    // part match, so a clip whose name merely ends alike does not count.
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(),
                            [&](const eng::AudioEvent& e) { return clip.ends_with("/" + e.clipName); }));

    smithy->ONSucces();
    EXPECT_FALSE(Active(smithy->objSucces));
}

// One failed attempt: the level before it and what the screen must show after. The texts from
// state to change are compared only when panel is true.
struct FailureCase {
    const char* name;
    int32_t level;
    const char* now;  // lb_ReinforceMain after
    const char* aim;  // lb_Reinforce after
    const char* state;
    const char* item;
    const char* before;
    const char* change;
    bool destroyed;
    bool panel;  // the failure panel shows
};
// GoogleTest finds this overload through the type's namespace and prints the case's name instead
// of its raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class SmithyFailureTest : public SmithyTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SmithyFailureTest, AFailureDoesToTheItemWhatItsAimCalledFor) {
    const FailureCase& c = GetParam();
    OpenWith(c.level);
    // Switched off first, so that finding it active can only come from this reply.
    smithy->objfaild->SetActive(false);
    DeliverText("116700", 0, "0|" + std::to_string(c.level) + "|");

    EXPECT_EQ(smithy->lb_ReinforceMain->text, c.now);
    EXPECT_EQ(smithy->lb_Reinforce->text, c.aim);
    EXPECT_EQ(Active(smithy->objfaild), c.panel);
    SentList sent{{"1140001", "1001|"}};
    // A new preview is asked for only when the failure panel shows and an item is left: at levels
    // 4, 5 and 9, but not at 12 or 15.
    if (c.panel && !c.destroyed) sent.push_back({"1166001", "1001|77|"});
    EXPECT_EQ(SentSinceLastCall(), sent);
    if (!c.panel) {
        EXPECT_EQ(Picture(), "108");
        return;
    }
    EXPECT_EQ(smithy->lb_faSTate->text, c.state);
    EXPECT_EQ(smithy->lb_faItem->text, c.item);
    EXPECT_EQ(smithy->lb_FAvalue1->text, c.before);
    EXPECT_EQ(smithy->lb_favalue2->text, c.change);
    EXPECT_EQ(Active(smithy->objkang), !c.destroyed);
    EXPECT_EQ(Active(smithy->objimg), !c.destroyed);
    EXPECT_EQ(smithy->sprFaItem->spriteName, c.destroyed ? kEmpty : "108");
    EXPECT_EQ(Picture(), c.destroyed ? kEmpty : "108");
    // A destroyed item leaves the slot as a fresh opening does, with no item, count, chance or
    // price.
    if (c.destroyed) {
        EXPECT_EQ(smithy->Reinforce_Item->nUnique, -1);
        EXPECT_EQ(smithy->lb_ItemCount->text, "0 / 0");
        EXPECT_EQ(smithy->lb_Value_ReinforcePercent->text, "0%");
        EXPECT_EQ(smithy->lb_Price->text, "-");
    }
    smithy->ONfalids();
    EXPECT_FALSE(Active(smithy->objfaild));
}

// Failing at 4 keeps +4, at 5 drops to +4, and at 9 loses all nine levels, so the current label is
// empty and the aim is +1. At 12 the item is gone, yet the aim label still reads +13. At 15
// nothing moves and no panel opens. Levels between these are not covered.
INSTANTIATE_TEST_SUITE_P(
    ByLevel, SmithyFailureTest,
    ::testing::Values(FailureCase{"AtFourTheLevelIsKept", 4, "+4", "+5", "강화에 실패하셨습니다.", "+4", "+4",
                                  "- 0", false, true},
                      FailureCase{"AtFiveOneLevelIsLost", 5, "+4", "+5",
                                  "강화에 실패하여 강화단계가 하락하였습니다.", "4", "4", "- 1", false, true},
                      FailureCase{"AtNineTheLevelFallsToNothing", 9, "", "+1",
                                  "강화에 실패하여 강화단계가 초기화되었습니다.", "", "9", "- 9", false,
                                  true},
                      FailureCase{"AtTwelveTheItemIsDestroyed", 12, "", "+13",
                                  "강화에 실패하여 아이템이 파괴되었습니다.", "", " ", " ", true, true},
                      FailureCase{"AtFifteenNothingChanges", 15, "+15", "+16", "", "", "", "", false, false}),
    testsupport::CaseName());

TEST_F(SmithyTest, ARefusedAttemptSaysWhyAndKeepsTheSlotWithTheBarReset) {
    struct Case {
        uint8_t result;
        const char* message;  // null: no box
    };
    const Case cases[] = {
        {1, "아이템이 존재하지 않습니다."},
        {2, "강화석이 부족합니다."},
        {3, "금이 부족합니다."},
        {250, kDatabaseText},
        {9, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        OpenWith(3);
        // The bar is put halfway by hand, so the reset can be seen without running frames.
        smithy->bReinforceAni = true;
        smithy->obj_ReinforceLine->SetActive(true);
        smithy->spr_ReinforceLine->fillAmount = 0.5f;
        ShowBusy();
        // With result 0 this body would be a success at level 3. The level staying at +3 shows
        // that the result is judged before the body.
        DeliverText("116700", c.result, "1|3|");
        EXPECT_FALSE(Busy());
        EXPECT_FALSE(smithy->bReinforceAni);
        EXPECT_FALSE(Active(smithy->obj_ReinforceLine));
        EXPECT_EQ(smithy->spr_ReinforceLine->fillAmount, 0);
        EXPECT_EQ(BoxShown(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(BoxText(), c.message);
            EXPECT_EQ(BoxCallback(), "OnExit");
        }
        EXPECT_EQ(smithy->lb_ReinforceMain->text, "+3");
        EXPECT_EQ(Picture(), "108");
        EXPECT_FALSE(Active(smithy->objSucces));
        EXPECT_TRUE(SentSinceLastCall().empty());
        CloseBox();
    }
}

TEST_F(SmithyTest, AnOutcomeWithoutItsLevelOrWithAnUnknownTextChangesNothing) {
    // In turn: no level, a level that is no number, an unknown outcome, and an empty outcome.
    for (const char* body : {"1|", "1|high|", "2|3|", "|3|"}) {
        SCOPED_TRACE(body);
        OpenWith(3);
        DeliverText("116700", 0, body);
        EXPECT_EQ(smithy->lb_ReinforceMain->text, "+3");
        EXPECT_EQ(smithy->lb_Reinforce->text, "+4");
        EXPECT_FALSE(Active(smithy->objSucces));
        EXPECT_FALSE(Active(smithy->objfaild));
        // Result 0 still sends the first request even when the body is unusable; only the new
        // preview is held back.
        EXPECT_EQ(SentSinceLastCall(), (SentList{{"1140001", "1001|"}}));
    }
}

}  // namespace
