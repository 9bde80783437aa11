/*
 * Drives the hero details pop-up, its upgrade preview and the dismissal through replies and button
 * calls, then checks labels, sprites and outgoing requests. A details reply is one text of 17
 * fields separated by '|', built here by a helper whose arguments vary the fields under test.
 * Grade and level are not part of that reply; they are set on the pop-up separately, and the
 * upgrade preview needs both. The panels keep their state between replies, so several tests first
 * show good data and then check that a later reply clears it or leaves it alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroInfo.h"
#include "heroes_items/HeroTest.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_Hero_Upgrade.h"
#include "heroes_items/P_ItemInfo.h"

namespace {

using testsupport::SentList;

// Fields 0 to 16 of a details reply, each followed by '|'.
std::string Details(const std::string& country = "82", const std::string& item = "41",
                    const std::string& count = "3", const std::string& options = "1&5&7&3&12&1200") {
    // The arguments fill field 0, the country, 13, the item type, 15, the option count, and 16,
    // the options. Options are kind and value pairs joined by '&', so "1&5&7&3" means kind 1 with
    // 5 and kind 7 with 3.
    return country + "|52|48|35|40|87|1560|580|2720|5.5|3|2.5|7001|" + item + "|청동 호부|" + count + "|" +
           options + "|";
}

class HeroInfoTest : public herotest::HeroTest {
  protected:
    void SetUp() override {
        HeroTest::SetUp();
        if (HasFatalFailure()) return;
        info = HeroInfo::g_Instance;
        up = P_Hero_Upgrade::g_Instance;
        // The base SetUp has to succeed first, or these pointers would be read from a scene that
        // is not there.
        ASSERT_TRUE(info && up);
    }

    void DeliverDetails(const std::string& text, uint8_t result = 0) { DeliverText("115100", result, text); }
    // The details as the roster row and the reply leave them.
    void ShowDetails(int32_t grade, int32_t level) {
        // Level and grade are set before the reply, because its fields do not carry them. The 2 in
        // the next call later turns up as the sprite name in the preview.
        info->SetLevel(level);
        info->SetInfo(grade, "강무", 2, 52, 48, 35, 40);
        DeliverDetails(Details());
    }

    HeroInfo* info = nullptr;
    P_Hero_Upgrade* up = nullptr;
};

// ---- The details reply ----

TEST_F(HeroInfoTest, TheDetailsShowTheHerosFiguresAndItsItemWithTwoOptionsALine) {
    ShowBusy();
    DeliverDetails(Details());
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(Shown(info->p_Pop));
    EXPECT_EQ(info->spr_Country->spriteName, "kor");
    EXPECT_EQ(info->lb_STR->text, "52");
    EXPECT_EQ(info->lb_LEAD->text, "48");
    EXPECT_EQ(info->lb_INT->text, "35");
    EXPECT_EQ(info->lb_ATR->text, "40");
    EXPECT_EQ(info->lb_FAITH->text, "87");
    // Whole figures get thousands separators, while the percentages below keep the digits of the
    // reply, so 3 stays "3 %" and not "3.0 %".
    EXPECT_EQ(info->lb_ATK->text, "1,560");
    EXPECT_EQ(info->lb_ARMOR->text, "580");
    EXPECT_EQ(info->lb_HP->text, "2,720");
    EXPECT_EQ(info->lb_CRITICAL_PER->text, "5.5 %");
    EXPECT_EQ(info->lb_BLOCK_PER->text, "3 %");
    EXPECT_EQ(info->lb_AVO_PER->text, "2.5 %");
    EXPECT_EQ(info->nItemUnique, 7001);
    EXPECT_EQ(info->nItemType, 41);
    EXPECT_EQ(info->btn_Item->normalSprite, "41");
    EXPECT_EQ(info->lb_Item_Name->text, "청동 호부");
    EXPECT_EQ(info->lb_Item_Grade->text, "일반");
    // Three pairs make two lines. Spaces follow each option that has another after it, and a line
    // break is added after the second. Kind 7 takes a percent sign, while kind 12 is a plain
    // number with separators.
    EXPECT_EQ(info->lb_Item_Option->text, "무력 +5          치명타 확률 +3%          \nHP +1,200");
}

TEST_F(HeroInfoTest, AnItemNameColoursByItsGrade) {
    // The grade comes from the item type: 43 gives this grade and its blue, while 41 in the test
    // above gives the common one. Name and grade share the colour.
    DeliverDetails(Details("82", "43"));
    EXPECT_EQ(info->lb_Item_Grade->text, "명품");
    const eng::Color blue{97 / 255.0f, 168 / 255.0f, 241 / 255.0f, 1};
    EXPECT_EQ(info->lb_Item_Grade->color, blue);
    EXPECT_EQ(info->lb_Item_Name->color, blue);
}

TEST_F(HeroInfoTest, OptionValuesBelowOneShowTheirSizeAfterTheMinus) {
    struct Case {
        const char* options;
        const char* text;
    };
    // The minus is chosen for anything below 1, so 0 becomes "-0", and the size is then written
    // without its own sign. Kind 15 has no name, which leaves only the space and the value.
    const Case cases[] = {
        {"5&-3", "공격력 -3"},        {"5&0", "공격력 -0"}, {"9&-12", "회피율 -12%"},
        {"6&-2000", "방어력 -2,000"}, {"15&4", " +4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        DeliverDetails(Details("82", "41", "1", c.options));
        EXPECT_EQ(info->lb_Item_Option->text, c.text);
    }
}

TEST_F(HeroInfoTest, AnOptionCountPastThePairsShowsThePairsThatCame) {
    struct Case {
        const char* count;
        const char* options;
        const char* text;
    };
    // The number shown is the smaller of the count and the whole pairs. A count of 5 with two
    // pairs shows two, "1&5&2" holds one whole pair, and a count of -1 shows none. The first case
    // also shows that no separator is left after the last option.
    const Case cases[] = {
        {"5", "1&5&2&7", "무력 +5          통솔력 +7"},
        {"2", "1&5&2", "무력 +5"},
        {"3", "", ""},
        {"1", "1&5&2&7", "무력 +5"},
        {"-1", "1&5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " of " + c.options);
        DeliverDetails(Details("82", "41", c.count, c.options));
        EXPECT_TRUE(Shown(info->p_Pop));
        EXPECT_EQ(info->lb_Item_Option->text, c.text);
    }
}

TEST_F(HeroInfoTest, WithoutAnItemTheSlotShowsThePlusAndTheItemTextsAreEmpty) {
    // An item is shown first, so the empty texts prove that the second reply cleared them. That
    // reply still carries a name and options, which item type 0 must suppress.
    DeliverDetails(Details());
    DeliverDetails(Details("82", "0", "3", "1&5&7&3&12&1200"));
    EXPECT_EQ(info->nItemType, 0);
    EXPECT_EQ(info->btn_Item->normalSprite, "item대장간기본_플러스");
    EXPECT_EQ(info->lb_Item_Name->text, "");
    EXPECT_EQ(info->lb_Item_Grade->text, "");
    EXPECT_EQ(info->lb_Item_Option->text, "");
}

TEST_F(HeroInfoTest, TheCountryCodeChoosesTheFlagAndAnotherKeepsThePreviousOne) {
    struct Case {
        const char* code;
        const char* flag;
    };
    // The order matters: "99" must keep the flag set by "81", and the empty code the one set by
    // "86". An unknown country is therefore accepted, unlike a malformed number.
    const Case cases[] = {{"81", "jp"}, {"99", "jp"}, {"86", "cn"}, {"", "cn"}, {"82", "kor"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        DeliverDetails(Details(c.code));
        EXPECT_EQ(info->spr_Country->spriteName, c.flag);
    }
}

TEST_F(HeroInfoTest, AShortOrMalformedReplyIsLoggedAndChangesNothing) {
    DeliverDetails(Details());
    // Hidden after a good reply, so a bad one that opens the pop-up would be noticed, while its
    // figures stay in place for comparison.
    info->EnablePOP(false);
    // Apart from the two short bodies, each breaks one number: the item type, the option count, an
    // option's kind, a figure with a comma, and the item's unique number. Fields before the broken
    // one are valid, so all must be checked before any is written.
    const std::string bodies[] = {
        "82|52|48|35|40|87|1560|580|2720|5.5|3|2.5|7001|41|청동 호부|3|",  // sixteen fields
        "",
        Details("82", "x"),
        Details("82", "41", "three"),
        Details("82", "41", "2", "1&5&x&7"),
        "82|52|48|35|40|87|1,560|580|2720|5.5|3|2.5|7001|41|청동 호부|0||",
        "82|52|48|35|40|87|1560|580|2720|5.5|3|2.5|item|41|청동 호부|0||",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        app.ClearLog();
        ShowBusy();
        DeliverDetails(body);
        EXPECT_FALSE(Busy());
        EXPECT_FALSE(Shown(info->p_Pop));
        EXPECT_EQ(info->lb_STR->text, "52");
        EXPECT_EQ(info->nItemType, 41);
        EXPECT_EQ(info->lb_Item_Name->text, "청동 호부");
        EXPECT_TRUE(app.LoggedContaining("Hero details without their 17 fields"));
    }
}

TEST_F(HeroInfoTest, RefusalsOfTheDetailsShowTheirMessage) {
    struct Case {
        uint8_t result;
        const char* text;
    };
    const Case cases[] = {{1, "장수가 존재하지 않습니다."}, {250, herotest::kDatabaseText}, {7, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.result));
        ShowBusy();
        // The body is a complete, valid one, so it is the result alone that keeps the pop-up
        // closed. Result 7 is not listed and shows no text.
        DeliverDetails(Details(), c.result);
        EXPECT_FALSE(Busy());
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_FALSE(Shown(info->p_Pop));
        // Closes the box, so that the next case cannot pass on this one's text.
        if (BoxShown()) cPopMsg::g_Instance->OnExit();
    }
}

// ---- The pop-up's buttons ----

TEST_F(HeroInfoTest, TheUpgradeButtonIsOffForAHeroAtLevelThirty) {
    // Only level 30 itself disables the button; 31 enables it again. The level is set before the
    // pop-up opens, and the state is read after that.
    for (int32_t level : {1, 29, 30, 31}) {
        SCOPED_TRACE(level);
        info->SetLevel(level);
        info->EnablePOP(true);
        EXPECT_EQ(info->btn_Reinforce->isEnabled, level != 30);
    }
}

TEST_F(HeroInfoTest, TheItemButtonWithoutAnItemOpensThePickerOfHeroItems) {
    DeliverDetails(Details("82", "0"));
    // Discards the requests recorded so far, so the check below sees only what the click sends.
    SentSinceLastCall();
    info->btn_Item->Click();
    EXPECT_TRUE(Shown(P_Hero_ITEM::g_Instance->p_Pop));
    EXPECT_EQ(P_Hero_ITEM::g_Instance->nType, 100);
    // An empty slot leads to a list request of type 100, the same type the picker was given, and
    // no item details are requested.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1160001", "1001|100|"}}));
}

TEST_F(HeroInfoTest, TheItemButtonWithAnItemOffersToReplaceOrTakeItOffAndAsksForItsDetails) {
    DeliverDetails(Details());
    SentSinceLastCall();
    P_ItemInfo* details = P_ItemInfo::g_Instance;
    // These four lines put the panel in the opposite of the expected state, as another use might
    // leave it. The click has to set each part itself and cannot rely on defaults.
    details->btn_Reinforce->gameObject()->SetActive(true);
    details->btn_Use->isEnabled = false;
    details->btn_Sell->isEnabled = false;
    details->ShowQuantity(true, "5");
    info->btn_Item->Click();
    EXPECT_EQ(details->nUnique, 7001);
    EXPECT_EQ(details->nItemType, 41);
    EXPECT_EQ(details->lb_Name->text, "청동 호부");
    EXPECT_EQ(details->lb_Grade->text, "일반");
    EXPECT_EQ(details->lb_EquieSlot->text, "장수전용");
    EXPECT_FALSE(details->btn_Reinforce->gameObject()->activeSelf());
    EXPECT_FALSE(details->obj_Material->activeSelf());
    EXPECT_EQ(details->lb_ReinforceValue->text, "");
    EXPECT_TRUE(details->btn_Use->isEnabled);
    EXPECT_TRUE(details->btn_Sell->isEnabled);
    EXPECT_EQ(details->lb_Btn_Use->text, "교체");
    EXPECT_EQ(details->lb_Btn_Sell->text, "해제");
    // The actions are stored along with the button texts, so the two must change together: replace
    // goes with Swap, take off with Release.
    EXPECT_EQ(details->useAction, P_ItemInfo::UseAction::Swap);
    EXPECT_EQ(details->sellAction, P_ItemInfo::SellAction::Release);
    EXPECT_FALSE(Shown(P_Hero_ITEM::g_Instance->p_Pop));
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1161001", "1001|7001|"}}));
}

TEST_F(HeroInfoTest, DismissingAsksFirstAndItsOKSendsTheHero) {
    // The hero to dismiss is held by the message box, not by the details pop-up, and is read when
    // OK is pressed. Asking alone sends nothing.
    cPopMsg::g_Instance->nOutHeroUnique = 5002;
    info->OnOutHero();
    EXPECT_EQ(BoxText(), "이 장수를 퇴출하시겠습니까?\n(퇴출한 장수는 사라집니다)");
    EXPECT_EQ(BoxCallback(), "OnOutHero");
    EXPECT_EQ(SentSinceLastCall(), SentList{});
    PressOK();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1158001", "1001|5002|"}}));
}

// ---- The upgrade preview ----

TEST_F(HeroInfoTest, TheUpgradeCostsByGradeAndLevelAndGainsByTheTens) {
    struct Case {
        int32_t grade;
        int32_t level;
        const char* price;
        const char* gain;
        const char* need;
    };
    // Levels fall into three bands, 1 to 10, 11 to 20 and 21 to 30, which need 1, 2 and 3 copies.
    // The gain equals the band, plus one for grade 4, so grade 4 at 29 gains 4. The price grows
    // evenly with the level: grade 4 adds 400 a level, from 2,500 at level 1 to 2,500 + 28 * 400 =
    // 13,700 at 29.
    const Case cases[] = {
        {4, 29, "-13,700", "4", "같은 장수 3명 필요"}, {1, 10, "-1,900", "1", "같은 장수 1명 필요"},
        {1, 11, "-2,000", "2", "같은 장수 2명 필요"},  {2, 20, "-5,300", "2", "같은 장수 2명 필요"},
        {3, 21, "-8,000", "3", "같은 장수 3명 필요"},  {4, 1, "-2,500", "2", "같은 장수 1명 필요"},
        {4, 11, "-6,500", "3", "같은 장수 2명 필요"},  {2, 30, "-7,300", "3", "같은 장수 3명 필요"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grade) + " at " + std::to_string(c.level));
        ShowDetails(c.grade, c.level);
        info->OnReeinforce();
        EXPECT_TRUE(Shown(up->P_pop));
        EXPECT_EQ(up->lb_price->text, c.price);
        // All four figures rise by the same amount.
        for (const eng::ui::Label* l : {up->lb_STR_UP, up->lb_LEAD_UP, up->lb_INT_UP, up->lb_ATRUP})
            EXPECT_EQ(l->text, c.gain);
        EXPECT_EQ(up->lb_hero_need->text, c.need);
        const std::string level = "LV." + std::to_string(c.level);
        EXPECT_EQ(up->lb_characters_level->text, level);
        EXPECT_EQ(up->lb_level1->text, level);
        EXPECT_EQ(up->lb_level2->text, "LV." + std::to_string(c.level + 1));
        EXPECT_EQ(up->spr_Characters->spriteName, "2");
        EXPECT_EQ(up->lb_STR_STATS->text, "52");
        EXPECT_EQ(up->lb_ATR_STATS->text, "40");
        // Closed again, so that the next case has to open the preview itself.
        up->EnablePOP(false);
    }
}

TEST_F(HeroInfoTest, AboveLevelThirtyTheCopiesLeftStandAndAGradeOutsideTheTableLeavesTheCost) {
    ShowDetails(2, 30);
    // This first call at level 30 writes the copies text that the second call, at 31, is expected
    // to leave unchanged.
    info->OnReeinforce();
    info->SetLevel(31);
    info->SetInfo(7, "강무", 2, 52, 48, 35, 40);
    info->OnReeinforce();
    EXPECT_EQ(up->lb_hero_need->text, "같은 장수 3명 필요");
    EXPECT_EQ(up->lb_level2->text, "LV.32");
    // Grade 7 left the details' grade sprite, so the cost is still that grade's, at level 31.
    EXPECT_EQ(info->spr_Grade->spriteName, "장수등급_용장");
    // Grade 2 adds 200 a level, so the 7,300 of level 30 becomes 7,500. The cost therefore follows
    // the new level even though the grade was not accepted.
    EXPECT_EQ(up->lb_price->text, "-7,500");
}

TEST_F(HeroInfoTest, TheUpgradeButtonSendsTheHeroOfTheDetails) {
    // The number is set on the upgrade panel itself, which is where the request takes it from; the
    // details need not be open.
    up->nHeroUnique = 5001;
    up->OnReinforce();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1154001", "1001|5001|"}}));
}

// ---- Upgrade and dismissal replies ----

TEST_F(HeroInfoTest, ASuccessfulUpgradeClosesBothAndAsksForMoneyAndHeroes) {
    ShowDetails(1, 10);
    info->OnReeinforce();
    // Removes the requests made while opening, leaving just the two that the success reply sends,
    // in this order.
    SentSinceLastCall();
    ShowBusy();
    DeliverHead("115400", 0);
    EXPECT_FALSE(Shown(up->P_pop));
    EXPECT_FALSE(Shown(info->p_Pop));
    EXPECT_EQ(BoxText(), "강화를 완료했습니다.");
    EXPECT_EQ(BoxCallback(), "OnExit");
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1140001", "1001|"}, {"1150001", "1001|"}}));
}

TEST_F(HeroInfoTest, ARefusedUpgradeShowsWhyAndLeavesBothOpen) {
    struct Case {
        uint8_t result;
        const char* text;
    };
    const Case cases[] = {
        {1, "강화에 사용 될 장수가 부족합니다."},
        {2, "장수를 찾을 수 없습니다."},
        {3, "장수가 다른 임무를 수행중입니다."},
        {4, "아이템 착용 또는 다른 임무를 수행중입니다."},
        {5, "금이 부족합니다."},
        {250, herotest::kDatabaseText},
        {9, ""},
    };
    // Both panels are opened once, before the loop. A refusal that closed either would fail its
    // own case and the ones after it.
    ShowDetails(1, 10);
    info->OnReeinforce();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.result));
        ShowBusy();
        DeliverHead("115400", c.result);
        EXPECT_FALSE(Busy());
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_TRUE(Shown(up->P_pop));
        EXPECT_TRUE(Shown(info->p_Pop));
        // A refusal changes nothing on the server's side that the screens show, so neither the
        // money nor the heroes are requested again.
        EXPECT_EQ(SentSinceLastCall(), SentList{});
        if (BoxShown()) cPopMsg::g_Instance->OnExit();
    }
}

TEST_F(HeroInfoTest, ASuccessfulDismissalClosesTheBoxAndTheDetailsAndAsksForHeroes) {
    DeliverDetails(Details());
    // Opens the question box, so that the reply has something to close. OK is not pressed here;
    // the success reply is delivered directly.
    info->OnOutHero();
    SentSinceLastCall();
    DeliverHead("115800", 0);
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(Shown(info->p_Pop));
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1150001", "1001|"}}));
}

TEST_F(HeroInfoTest, ARefusedDismissalShowsWhyAndKeepsTheDetails) {
    struct Case {
        uint8_t result;
        const char* text;
    };
    const Case cases[] = {{1, "장수가 존재하지 않습니다."},
                          {2, "장수가 다른 임무를 수행하고 있습니다."},
                          {3, "장수가 아이템을 장착하고 있습니다."},
                          {250, herotest::kDatabaseText},
                          {4, ""}};
    // Shown once for all the cases, since each refusal must leave the details open for the next.
    DeliverDetails(Details());
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.result));
        ShowBusy();
        DeliverHead("115800", c.result);
        EXPECT_FALSE(Busy());
        // Result 4 is not listed, so no text is expected, but the overlay must still be hidden.
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_TRUE(Shown(info->p_Pop));
        EXPECT_EQ(SentSinceLastCall(), SentList{});
        if (BoxShown()) cPopMsg::g_Instance->OnExit();
    }
}

}  // namespace
