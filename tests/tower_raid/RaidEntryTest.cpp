/*
 * Drives the way into the raid, from the town's button to the open raid, by calling the windows'
 * handlers and feeding in server replies by hand. A count of entries left leads to the
 * confirmation box or to the paid offer, and the reply to the chosen entry opens the raid or puts
 * its refusal in the box. The later tests check what the opening reads, the lord's figures and the
 * potion slot, and then the potion's ask and answer. The windows are singletons that keep their
 * state between steps, so cases close the box or the raid before going on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ReplyCommon.h"
#include "engine/app/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/tower_raid/RaidTest.h"
#include "tower_raid/P_HAOMOON_MSG.h"
#include "tower_raid/P_HAOMOON_MSG_KIV.h"
#include "tower_raid/P_HAOMOON_REWARD.h"
#include "town/MainGameUIManager.h"

namespace {

using namespace raidtest;

constexpr const char* kNoEntry = "오늘은 더 이상 입장할 수 없습니다.";

class RaidEntryTest : public RaidTest {
  protected:
    // Looks at the paid offer's own popup, which is separate from the box BoxShown looks at, so a
    // test can tell which of the two questions stands.
    static bool OfferShown() { return Shown(P_HAOMOON_MSG::g_Instance->p_Pop); }
};

// Requests are recorded under seven digits and their replies are fed in under the first six:
// 1340001 goes out here, 134000 comes back in the next test. Fields end with a bar, so "1001|" is
// a body of one field.
TEST_F(RaidEntryTest, TheTownsRaidButtonAsksForTheEntriesLeft) {
    MainGameUIManager::g_Instance->OnHAOMOON();
    EXPECT_EQ(BodiesOf("1340001"), (std::vector<std::string>{"1001|"}));
}

// The reply's one field is the number of entries left. "2|" lands in raid->count and in the box's
// "2 / 3"; "0|" keeps the box away and puts up the paid offer, whose OK sends 1340401 where the
// box's OK sends 1340101.
TEST_F(RaidEntryTest, EntriesLeftOfferTheEntryAndNoneLeftTheOfferOfAPaidOne) {
    DeliverText("134000", 0, "2|");
    EXPECT_EQ(raid->count, 2);
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), "하오문에 입장하시겠습니까?\n(남은 입장 가능 횟수 2 / 3)");
    EXPECT_EQ(BoxCallback(), "OnHao");
    EXPECT_FALSE(OfferShown());

    // OK asks for the entry while one is left.
    cPopMsg::g_Instance->OnHao();
    EXPECT_EQ(BodiesOf("1340101"), (std::vector<std::string>{"1001|"}));

    // No entry reply comes here to close the question, so it is closed by hand; the check that
    // "0|" shows no box would otherwise meet the old one.
    CloseBox();
    DeliverText("134000", 0, "0|");
    EXPECT_EQ(raid->count, 0);
    EXPECT_TRUE(OfferShown());
    EXPECT_FALSE(BoxShown());
    P_HAOMOON_MSG::g_Instance->OnOk();
    EXPECT_EQ(BodiesOf("1340401"), (std::vector<std::string>{"1001|"}));
}

TEST_F(RaidEntryTest, TheOfferExplainsKivAndOpensTheTavrelPageOnlyWhenOneIsSet) {
    P_HAOMOON_MSG::g_Instance->EnablePOP(true);
    P_HAOMOON_MSG::g_Instance->OnKiv();
    P_HAOMOON_MSG_KIV* kiv = P_HAOMOON_MSG_KIV::g_Instance;
    EXPECT_TRUE(Shown(kiv->p_Pop));
    // The settings are shared by the whole process. The page is cleared here so that the first
    // OnTavrel has nothing to open, and again further down so that it does not leak into later
    // tests.
    eng::Settings::Current().kiv_store_page.clear();
    kiv->OnTavrel();
    EXPECT_FALSE(app.LoggedContaining("Open page: "));
    eng::Settings::Current().kiv_store_page = "market://details?id=kr.example.tavrel";
    kiv->OnTavrel();
    EXPECT_TRUE(app.Logged("Open page: market://details?id=kr.example.tavrel"));
    eng::Settings::Current().kiv_store_page.clear();
    kiv->OnCancel();
    EXPECT_FALSE(Shown(kiv->p_Pop));
    P_HAOMOON_MSG::g_Instance->OnCancel();
    EXPECT_FALSE(OfferShown());
}

TEST_F(RaidEntryTest, TheRaidsRewardButtonOpensTheRewardTable) {
    Open();
    raid->OnReward();
    P_HAOMOON_REWARD* table = P_HAOMOON_REWARD::g_Instance;
    EXPECT_TRUE(Shown(table->p_Pop));
    // Closing has two steps: OnCancel hides the table, and AfterAnimation then moves it to the
    // parked position and depth. The second is called by hand, so no animation has to run.
    table->OnCancel();
    EXPECT_FALSE(Shown(table->p_Pop));
    table->AfterAnimation();
    EXPECT_EQ(table->p_Pop->gameObject()->localPosition.x, PopupManager::kParkedX);
    EXPECT_EQ(table->p_Pop->depth, PopupManager::kParkedDepth);
}

TEST_F(RaidEntryTest, ARefusedOrBrokenCountOffersNothing) {
    DeliverText("134000", 250, "");
    EXPECT_EQ(BoxText(), reply::kDatabaseText);
    EXPECT_EQ(BoxCallback(), "OnExit");
    CloseBox();
    // An absent field, one that is no number and an empty one. The count keeps its 3, so a failed
    // parse is not taken for 0, which would bring up the paid offer.
    for (const char* body : {"", "x|", "|"}) {
        SCOPED_TRACE(body);
        DeliverText("134000", 0, body);
        EXPECT_FALSE(BoxShown());
        EXPECT_FALSE(OfferShown());
        EXPECT_EQ(raid->count, 3);
    }
    // With result 0 this body would bring the paid offer. Under a result that is neither success
    // nor a known refusal the body is left unused and nothing is shown.
    DeliverText("134000", 4, "0|");
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(OfferShown());
}

TEST_F(RaidEntryTest, TheEntryOpensTheRaidAndClosesTheBoxOrShowsItsRefusal) {
    struct Case {
        uint8_t result;
        const char* text;  // null: nothing shown
    };
    for (const Case& c : std::vector<Case>{{1, kNoEntry}, {250, reply::kDatabaseText}, {7, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // Removes the refusal of the case before. Result 7 comes last and must show nothing, which
        // a leftover box would hide.
        CloseBox();
        DeliverHead("134010", c.result);
        EXPECT_FALSE(raid->IsOpen());
        EXPECT_EQ(BoxShown(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(BoxText(), c.text);
            EXPECT_EQ(BoxCallback(), "OnExit");
        }
    }
    // The question has to stand before the entry is granted, so that its closing can be seen.
    DeliverText("134000", 0, "3|");
    ASSERT_TRUE(BoxShown());
    DeliverHead("134010", 0);
    EXPECT_TRUE(raid->IsOpen());
    EXPECT_FALSE(BoxShown());
}

// A known refusal swaps the offer for the box with its reason; an acceptance closes the offer,
// opens the raid and asks for the money again, since the entry was paid for.
TEST_F(RaidEntryTest, APaidEntryOpensTheRaidAndRefreshesTheMoneyOrClosesTheOfferWithItsRefusal) {
    struct Case {
        uint8_t result;
        const char* text;
    };
    for (const Case& c :
         std::vector<Case>{{1, kNoEntry}, {2, "곡옥이 부족합니다."}, {250, reply::kDatabaseText}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        CloseBox();
        P_HAOMOON_MSG::g_Instance->EnablePOP(true);
        DeliverHead("134040", c.result);
        EXPECT_FALSE(OfferShown());
        EXPECT_FALSE(raid->IsOpen());
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_EQ(BoxCallback(), "OnExit");
    }
    // Result 9 has no text here, and then the offer stays up and no box appears.
    CloseBox();
    P_HAOMOON_MSG::g_Instance->EnablePOP(true);
    DeliverHead("134040", 9);
    EXPECT_TRUE(OfferShown());
    EXPECT_FALSE(BoxShown());

    // Drops what was sent so far, so the money request found below can come only from the accepted
    // entry.
    SentSinceLastCall();
    DeliverHead("134040", 0);
    EXPECT_TRUE(raid->IsOpen());
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(BodiesOf("1140001"), (std::vector<std::string>{"1001|"}));
}

// The lord's field names need care: nmaxHP is his current HP and nmaxhpbar the maximum, nDefens is
// the defence and Defens the block chance, and miss is the evasion chance. At the opening the
// first two are equal, here both 6400.
TEST_F(RaidEntryTest, TheOpeningStartsStageOneWithOneMonsterAndTheLordsFiguresAsTheServerSentThem) {
    SetLord({.level = 72,
             .attack = 410,
             .defense = 130,
             .maxHp = 6400,
             .critical = 12.5f,
             .block = 7,
             .evasion = 3});
    // The lord window's labels carry the field skills' bonuses; the raid does not read them.
    P_Inventory::g_Instance->lb_Top_Value_Critical->text = "42.5%";
    Open();
    EXPECT_EQ(raid->stage, 1);
    EXPECT_FLOAT_EQ(raid->maintime, P_HAOMOON::kFirstStageSeconds);
    EXPECT_TRUE(raid->bolfin);
    ASSERT_EQ(raid->monster.size(), 1u);
    EXPECT_EQ(Monster(0)->name, "백호");
    EXPECT_EQ(raid->lbstage->text, "단계 1");
    EXPECT_EQ(raid->lb_step->text, "7");
    EXPECT_EQ(raid->lb_next_kill_number->text, "5");
    const std::string bg = raid->spr_HaomoonBG->spriteName;
    // The background is one of three sprites, so the whole set is accepted and the name is printed
    // on a failure.
    EXPECT_TRUE(bg == "하오문배경1" || bg == "하오문배경2" || bg == "하오문배경3") << bg;
    for (eng::ui::Sprite* fill : {raid->spr_skill1, raid->spr_skill2, raid->spr_skill3, raid->spr_skill4})
        EXPECT_FLOAT_EQ(fill->fillAmount, 1);

    EXPECT_FLOAT_EQ(lord->nattack, 410);
    EXPECT_FLOAT_EQ(lord->nDefens, 130);
    EXPECT_FLOAT_EQ(lord->nmaxHP, 6400);
    EXPECT_FLOAT_EQ(lord->nmaxhpbar, 6400);
    EXPECT_FLOAT_EQ(lord->ncri, 12.5f);
    EXPECT_FLOAT_EQ(lord->Defens, 7);
    EXPECT_FLOAT_EQ(lord->miss, 3);
    EXPECT_FLOAT_EQ(lord->level, 72);
    EXPECT_EQ(lord->lblevel->text, "72");
    EXPECT_EQ(lord->lb_HP->text, "6,400 / 6,400");
    EXPECT_EQ(lord->aniset, "stay");
}

// The slot gives at most three potions: five of item 66 make "3/3", two of item 68 make "2/3".
// Items 66, 67 and 68 become kinds 0, 1 and 2. An empty slot and item 185 both give no potions,
// kind 0 and a disabled button, so kind 0 alone does not mean that a potion is there.
TEST_F(RaidEntryTest, ThePotionSlotGivesUpToThreePotionsOfItsKindOrSwitchesThePotionOff) {
    struct Case {
        const char* name;
        int32_t item;
        int32_t count;
        int32_t potions;
        int32_t kind;
        const char* label;
        const char* sprite;
    };
    const std::vector<Case> cases = {
        {"five", 66, 5, 3, 0, "3/3", "66"},
        {"two", 68, 2, 2, 2, "2/3", "68"},
        {"one_without_a_count", 67, 1, 1, 1, "1/3", "67"},
        {"none", 0, 0, 0, 0, "", P_HAOMOON::kNoPotion},
        {"not_a_potion", 185, 1, 0, 0, "", P_HAOMOON::kNoPotion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An open raid ignores a second opening, so the raid of the case before must be closed
        // before the new potion can be read.
        raid->EnablePOP(false);
        WearPotion(c.item, c.count);
        Open();
        EXPECT_EQ(raid->potion, c.potions);
        EXPECT_EQ(raid->pokind, c.kind);
        EXPECT_EQ(raid->lb_number_of_use->text, c.label);
        EXPECT_EQ(raid->btnpo->normalSprite, c.sprite);
        EXPECT_EQ(raid->spr_use->spriteName, c.sprite);
        EXPECT_EQ(raid->btnpo->enabled, c.potions > 0);
        EXPECT_EQ(raid->spr_skill0->gameObject()->activeSelf(), c.potions > 0);
    }
}

// Pressing the button merely sends the ask. Healing and counting down wait for the reply with
// result 0, so a refusal costs neither a potion nor any change of HP.
TEST_F(RaidEntryTest, APotionIsAskedForHealsOnItsAcceptanceAndKeepsItsCountOnARefusal) {
    WearPotion(67, 2);
    Open();
    lord->nmaxHP = 1000;  // of 5000
    lord->DrawHP();
    SentSinceLastCall();
    raid->OnUseHp();
    EXPECT_EQ(BodiesOf("1332001"), (std::vector<std::string>{"1001|"}));

    struct Case {
        uint8_t result;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{1, "군주를 찾을 수 없습니다."},
                                           {2, "군주가 탈진 상태입니다."},
                                           {3, "환단을 찾을 수 없습니다."},
                                           {250, reply::kDatabaseText}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        CloseBox();
        DeliverHead("133200", c.result);
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_EQ(raid->potion, 2);
        EXPECT_FLOAT_EQ(lord->nmaxHP, 1000);
    }
    CloseBox();
    SentSinceLastCall();
    DeliverHead("133200", 0);
    EXPECT_EQ(BodiesOf("1330001"), (std::vector<std::string>{"1001|"}));
    EXPECT_EQ(raid->potion, 1);
    EXPECT_FLOAT_EQ(lord->nmaxHP, 3000);  // 40 % of the maximum for "67"
    EXPECT_EQ(raid->lb_number_of_use->text, "1/3");
    EXPECT_TRUE(raid->btnpo->enabled);

    // The reply alone does the counting, so no new press is needed to use up the last potion. At
    // "0/3" the button goes dead and the slot takes the sprite of no potion.
    DeliverHead("133200", 0);
    EXPECT_EQ(raid->potion, 0);
    EXPECT_EQ(raid->lb_number_of_use->text, "0/3");
    EXPECT_FALSE(raid->btnpo->enabled);
    EXPECT_EQ(raid->spr_use->spriteName, P_HAOMOON::kNoPotion);
    EXPECT_FALSE(raid->spr_skill0->gameObject()->activeSelf());
    // Clears the record first, so the empty list proves that a press without potions sends
    // nothing.
    SentSinceLastCall();
    raid->OnUseHp();
    EXPECT_TRUE(BodiesOf("1332001").empty());
}

}  // namespace
