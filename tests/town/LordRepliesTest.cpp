/*
 * Feeds the lord's replies to their handlers and checks what each one writes to the lord window,
 * the town's top bar, the fighter and the message box. Most tests hand a reply straight in with
 * DeliverText or DeliverHead; the fatigue purchase instead lets the test server answer real
 * requests. The screens share state that outlives a reply, such as the gold last shown, the hunt
 * switch, the skill bonuses and the one message box, so loops over cases reset what they judge, or
 * rely on the order of their rows where the carry-over is the point.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "army_battle/BattleManager.h"
#include "army_battle/Monster.h"
#include "core/AnimationItem.h"
#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "heroes_items/P_Inventory.h"
#include "miniwar/P_MINIWAR_OPNING.h"
#include "support/ReplyWriter.h"
#include "support/TownScene.h"
#include "tower_raid/HaomoonBattle.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"
#include "town/PlusManager.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ReplyWriter;
using testsupport::SentList;

// The text expected for result 250, whichever of the lord handlers receives it.
constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";

// The seventeen lord-info fields of a lord at level 55, each replaceable by its place.
struct KingInfo {
    // Places, from 0: level, experience, experience needed, attack, defense, health, maximum
    // health, critical, block, evasion, force, leadership, intellect, charm, fatigue, then the
    // additions to the maximum mana and to its gain. Tests replace fields by these numbers, so the
    // order must stay that of the reply.
    std::array<std::string, 17> fields = {"55",  "340",  "1000", "1500", "60", "420", "500", "5.5", "3",
                                          "2.5", "1200", "10",   "8",    "9",  "150", "0",   "0"};
    // Returns the object itself so that calls can be chained on a temporary; the result has to be
    // used or copied within the same statement. The index is not checked and must be below 17.
    KingInfo& Set(size_t i, std::string v) {
        fields[i] = std::move(v);
        return *this;
    }
    // Every field is closed by a bar, the last one too, so a full body holds seventeen bars.
    std::string Text() const {
        std::string t;
        for (const std::string& f : fields)
            t += f + "|";
        return t;
    }
};

// Keeps pointers to the four objects the replies write to, taken once the town is open. The static
// helpers read the message box and the busy overlay, which belong to no single screen.
class LordRepliesTest : public testsupport::TownScene {
  protected:
    void SetUp() override {
        TownScene::SetUp();
        if (HasFatalFailure()) return;
        OpenTown();
        lord = LordState::g_Instance;
        window = P_Inventory::g_Instance;
        town = MainGameUIManager::g_Instance;
        fighter = BattleManager::g_Instance->Monster_User;
        ASSERT_TRUE(lord && window && town && fighter);
    }

    void DeliverKingInfo(const KingInfo& k) { DeliverText("117100", 0, k.Text()); }

    static bool BoxShown() {
        return cPopMsg::g_Instance->p_Pop->gameObject()->localPosition.x == PopupManager::kShownX;
    }
    static std::string BoxText() { return cPopMsg::g_Instance->lb_Msg->text; }
    static bool Busy() { return PANEL_Loading::GetInstance()->IsLoadingActive(); }
    // Replies delivered by hand follow no request, so a test that expects the overlay to be hidden
    // has to put it up first.
    static void ShowBusy() { PANEL_Loading::GetInstance()->EnableShow(LOADING_TYPE::LOADING, true, ""); }

    LordState* lord = nullptr;
    P_Inventory* window = nullptr;
    MainGameUIManager* town = nullptr;
    Monster* fighter = nullptr;
};

// ---- Lord info (117100) ----

TEST_F(LordRepliesTest, LordInfoWritesTheLordWindowTheTownAndTheFighterInTheirFormats) {
    ShowBusy();
    DeliverKingInfo(KingInfo{});

    EXPECT_FALSE(Busy());
    EXPECT_EQ(lord->figures.nLevel, 55);
    EXPECT_EQ(window->lb_Level->text, "55");
    EXPECT_EQ(window->lb_Expvalue->text, "340 / 1,000");
    EXPECT_EQ(window->lb_Exp_Percent->text, "34%");
    EXPECT_FLOAT_EQ(window->spr_Exp->fillAmount, 0.34f);
    EXPECT_FLOAT_EQ(town->spr_Exp->fillAmount, 0.34f);
    EXPECT_EQ(window->lb_Top_Value_Attack->text, "1,500");
    EXPECT_EQ(window->lb_Top_Value_Defense->text, "60");
    EXPECT_EQ(window->lb_Top_Value_HP->text, "420 / 500");
    EXPECT_EQ(window->nMaxHp, 500);
    EXPECT_EQ(window->lb_Top_Value_Critical->text, "5.5%");
    EXPECT_EQ(window->lb_Top_Value_Blocking_Shield->text, "3%");
    EXPECT_EQ(window->lb_Top_Value_Evasion->text, "2.5%");
    EXPECT_EQ(window->lb_Top_Value_Force->text, "1,200");
    EXPECT_EQ(window->lb_Top_Value_Leadership->text, "10");
    EXPECT_EQ(window->lb_Top_Value_Intellect->text, "8");
    EXPECT_EQ(window->lb_Top_Value_Charm->text, "9");

    EXPECT_EQ(town->lb_HP->text, "420 / 500");
    // 420 of 500 is 0.84, and the same share is expected on the town's gauge and on both of the
    // fighter's, the past gauge included.
    EXPECT_FLOAT_EQ(town->spr_HP->fillAmount, 0.84f);
    EXPECT_EQ(town->lb_Fatigue->text, "피로도 150 / 200");
    EXPECT_EQ(town->lb_MP->text, "0 / 100");

    EXPECT_EQ(fighter->nHP, 500);
    EXPECT_EQ(fighter->nNowHP, 420);
    EXPECT_FLOAT_EQ(fighter->spr_HPNowGage->fillAmount, 0.84f);
    EXPECT_FLOAT_EQ(fighter->spr_HPPastGage->fillAmount, 0.84f);
    EXPECT_EQ(fighter->nAttack, 1500);
    EXPECT_EQ(fighter->nDefense, 60);
    EXPECT_FLOAT_EQ(fighter->nCritical, 5.5f);
    EXPECT_FLOAT_EQ(fighter->nDefensePer, 3);
    EXPECT_FLOAT_EQ(fighter->nEvasion, 2.5f);
    EXPECT_EQ(fighter->lb_Level->text, "55");
    // The last two fields are added to a base of 100 and 2. Both are 0 here, so the bases show
    // unchanged.
    EXPECT_FLOAT_EQ(BattleManager::g_Instance->nMaxMp, 100);
    EXPECT_FLOAT_EQ(BattleManager::g_Instance->nUpMP, 2);
}

// The fatigue is text: the town prints it as it came, whatever its form.
TEST_F(LordRepliesTest, FatigueShowsAsTheServerWroteIt) {
    for (const char* fatigue : {"12.5", "0", "200", "[ff0000]9"}) {
        SCOPED_TRACE(fatigue);
        DeliverKingInfo(KingInfo{}.Set(14, fatigue).Set(3, "1600"));
        // The expected text is escaped because the label would otherwise read the bracketed value
        // as a colour code instead of printing it.
        EXPECT_EQ(town->lb_Fatigue->text, "피로도 " + eng::ui::Label::Escape(fatigue) + " / 200");
        EXPECT_EQ(window->lb_Top_Value_Attack->text, "1,600");  // the rest of the reply is taken too
    }
    EXPECT_EQ(town->lb_Fatigue->processedText(), "피로도 [ff0000]9 / 200");  // printed, not a colour
}

// Each label has its own number format. The experience share keeps up to two decimals and the
// chances one, without trailing zeros, and a chance of exactly 0 prints no digit, leaving only the
// percent sign.
TEST_F(LordRepliesTest, ExperienceAndChancesPrintAsTheLordWindowShowsThem) {
    struct Case {
        const char* name;
        KingInfo info;
        int32_t criticalBonus, blockBonus;
        const char* percent;
        float fill;
        const char* critical;
        const char* block;
    };
    // Worked rows: 1 of 3 gives 33.33%, critical 12.0 + 25 gives 37%, and block 0.25 + 10 = 10.25
    // rounds to 10.3%. A need of 0 or less counts as complete, so the bar is full and nothing is
    // divided by it.
    const Case cases[] = {
        {"one of three", KingInfo{}.Set(1, "1").Set(2, "3"), 0, 0, "33.33%", 1.0f / 3, "5.5%", "3%"},
        {"one of two", KingInfo{}.Set(1, "1").Set(2, "2"), 0, 0, "50%", 0.5f, "5.5%", "3%"},
        {"nothing more to gain", KingInfo{}.Set(1, "7").Set(2, "0"), 0, 0, "100%", 1, "5.5%", "3%"},
        {"a negative need", KingInfo{}.Set(1, "7").Set(2, "-4"), 0, 0, "100%", 1, "5.5%", "3%"},
        {"skill bonuses", KingInfo{}.Set(7, "12.0").Set(8, "0"), 25, 0, "34%", 0.34f, "37%", "%"},
        {"a block bonus", KingInfo{}.Set(8, "0.25"), 0, 10, "34%", 0.34f, "5.5%", "10.3%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bonuses are added while the reply is being written to the labels, so they must be
        // set before it is delivered.
        BattleManager::g_Instance->nPowerUpCri = c.criticalBonus;
        BattleManager::g_Instance->nSkill4DefensUp = c.blockBonus;
        DeliverKingInfo(c.info);
        EXPECT_EQ(window->lb_Exp_Percent->text, c.percent);
        EXPECT_FLOAT_EQ(window->spr_Exp->fillAmount, c.fill);
        EXPECT_FLOAT_EQ(town->spr_Exp->fillAmount, c.fill);
        EXPECT_EQ(window->lb_Top_Value_Critical->text, c.critical);
        EXPECT_EQ(window->lb_Top_Value_Blocking_Shield->text, c.block);
    }
    // What the readers take back: the raw chances, a block of 0 included.
    EXPECT_FLOAT_EQ(lord->figures.fBlock, 0.25f);
    DeliverKingInfo(KingInfo{}.Set(8, "0"));
    // The bonus of 10 from the last row would still be added to the label. It is cleared before
    // the block of 0 is delivered again, so that the label shows the bare 0.
    BattleManager::g_Instance->nSkill4DefensUp = 0;
    DeliverKingInfo(KingInfo{}.Set(8, "0"));
    EXPECT_EQ(window->lb_Top_Value_Blocking_Shield->text, "%");
    EXPECT_FLOAT_EQ(lord->figures.fBlock, 0);
    EXPECT_FLOAT_EQ(fighter->nDefensePer, 0);
}

TEST_F(LordRepliesTest, NoMaximumLeavesTheGaugesEmptyInsteadOfDividingByIt) {
    // A maximum health of 0, and an addition of -100 that brings the base mana of 100 down to 0,
    // so both kinds of gauge meet a zero maximum in one reply.
    DeliverKingInfo(KingInfo{}.Set(6, "0").Set(15, "-100"));
    EXPECT_EQ(window->lb_Top_Value_HP->text, "420 / 0");
    EXPECT_FLOAT_EQ(town->spr_HP->fillAmount, 0);
    EXPECT_FLOAT_EQ(fighter->spr_HPNowGage->fillAmount, 0);
    EXPECT_FLOAT_EQ(fighter->spr_HPPastGage->fillAmount, 0);
    EXPECT_FLOAT_EQ(BattleManager::g_Instance->nMaxMp, 0);
    EXPECT_EQ(town->lb_MP->text, "0 / 0");
    EXPECT_FLOAT_EQ(fighter->spr_SkillGage->fillAmount, 0);
}

TEST_F(LordRepliesTest, ManaKeepsWhatTheLordHasUpToTheNewMaximum) {
    BattleManager* field = BattleManager::g_Instance;
    // Above the coming maximum on purpose: 100 + 20.5 = 120.5, so the reply has to cut 130 down to
    // it. The gain becomes 2 + 1.5 = 3.5.
    field->nNowMp = 130;
    DeliverKingInfo(KingInfo{}.Set(15, "20.5").Set(16, "1.5"));
    EXPECT_FLOAT_EQ(field->nMaxMp, 120.5f);
    EXPECT_FLOAT_EQ(field->nUpMP, 3.5f);
    EXPECT_FLOAT_EQ(field->nNowMp, 120.5f);
    EXPECT_EQ(town->lb_MP->text, "120.5 / 120.5");
    EXPECT_FLOAT_EQ(fighter->spr_SkillGage->fillAmount, 1);

    // SetMp takes a change, not a new value: 120.5 - 60.25 leaves 60.25, half the gauge, and the
    // next call takes 100 more from that, down to -39.75.
    field->SetMp(-60.25f);
    EXPECT_EQ(town->lb_MP->text, "60.25 / 120.5");
    EXPECT_FLOAT_EQ(fighter->spr_SkillGage->fillAmount, 0.5f);
    field->SetMp(-100);  // no floor
    EXPECT_FLOAT_EQ(field->nNowMp, -39.75f);
}

TEST_F(LordRepliesTest, LordSkillsOpenByLevelAndStayOpen) {
    const std::array<eng::GameObject*, 5> locks = {town->obj_Lock_Skill1, town->obj_Lock_Skill2,
                                                   town->obj_Lock_Skill3, town->obj_Lock_Skill4,
                                                   town->obj_Lock_Skill5};
    struct Case {
        const char* level;
        std::array<bool, 5> locked;
    };
    // The rows run in one town and their order matters. Level 10 opens the first skill and 49
    // finds three open; the second 9 comes after 49 and must still find those three open, although
    // a fresh lord at 9 has none.
    const Case cases[] = {
        {"9", {true, true, true, true, true}},       {"10", {false, true, true, true, true}},
        {"49", {false, false, false, true, true}},   {"9", {false, false, false, true, true}},
        {"70", {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        DeliverKingInfo(KingInfo{}.Set(0, c.level));
        for (size_t i = 0; i < locks.size(); ++i)
            EXPECT_EQ(locks[i]->activeSelf(), c.locked[i]) << "skill " << i + 1;
    }
}

TEST_F(LordRepliesTest, TheLordsFigureTakesTheHigherAtlasesByLevelAndNeverALowerOne) {
    // These three sprites keep the highest atlas they were ever given, while the portrait below
    // follows the level of the latest reply, down as well as up.
    eng::ui::Sprite* figures[] = {window->Ani_Charactor->spr_Item, HaomoonBattle::g_Instance->charter,
                                  P_CLOUDTOWER_MAINGAME::g_Instance->objuser};
    eng::ui::Sprite* portrait = P_MINIWAR_OPNING::g_Instance->sprmaster;
    struct Case {
        const char* level;
        const char* figure;
        const char* portrait;
    };
    // The bounds lie at 50 and 100, each tried from just below. The last row falls from 100 back
    // to 49: the figures stay on Atlas/Characters1 and only the portrait returns to Atlas/Battle.
    const Case cases[] = {
        {"49", "Atlas/Battle", "Atlas/Battle"},       {"50", "Atlas/NewMaster", "Atlas/NewMaster"},
        {"99", "Atlas/NewMaster", "Atlas/NewMaster"}, {"100", "Atlas/Characters1", "Atlas/Characters1"},
        {"49", "Atlas/Characters1", "Atlas/Battle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        DeliverKingInfo(KingInfo{}.Set(0, c.level));
        for (eng::ui::Sprite* figure : figures)
            EXPECT_EQ(figure->atlas, c.figure);
        EXPECT_EQ(portrait->atlas, c.portrait);
    }
}

TEST_F(LordRepliesTest, AShortOrMalformedLordInfoIsLoggedAndChangesNothing) {
    // A good reply goes first, so that there are known figures for the bad ones to leave
    // untouched.
    DeliverKingInfo(KingInfo{});
    const std::string before = window->lb_Top_Value_Attack->text;
    KingInfo sixteen;
    std::string text = sixteen.Text();
    // The last 0 in the text is the whole seventeenth field, and erasing from there to the end
    // takes its closing bar along.
    text.erase(text.rfind('0'));  // the last field gone: sixteen fields
    struct Case {
        const char* name;
        std::string text;
    };
    // Besides missing fields and stray letters, the rows cover numbers that look well formed but
    // cannot be used: a level too large for 32 bits, a NaN, and 1e999, which overflows a double to
    // infinity.
    const Case cases[] = {
        {"sixteen fields", text},
        {"a letter for the attack", KingInfo{}.Set(3, "1a00").Text()},
        {"a level past int", KingInfo{}.Set(0, "99999999999").Text()},
        {"no critical number", KingInfo{}.Set(7, "nan").Text()},
        {"an infinite block", KingInfo{}.Set(8, "1e999").Text()},
        {"no body", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.ClearLog();
        ShowBusy();
        DeliverText("117100", 0, c.text);
        // Refusing the reply must still take the overlay down, or the player would be left behind
        // it with no further reply to remove it.
        EXPECT_FALSE(Busy());
        EXPECT_TRUE(app.Logged("Lord info reply with missing or malformed fields, ignored"));
        EXPECT_EQ(lord->figures.nAttack, 1500);
        EXPECT_EQ(window->lb_Top_Value_Attack->text, before);
        EXPECT_EQ(town->lb_HP->text, "420 / 500");
    }
}

// ---- Results every lord handler shares ----

TEST_F(LordRepliesTest, EveryLordHandlerHidesTheOverlayAndShowsTheDatabaseFailure) {
    // Each code is tried with two results: 250, which must open the box, and an unlisted one,
    // which must only hide the overlay. The box is closed before each, so neither result can pass
    // on what the other left.
    for (const char* code : {"111800", "114000", "117100", "117300", "118100", "118150"}) {
        SCOPED_TRACE(code);
        cPopMsg::g_Instance->EnablePOP(false, "", "");
        ShowBusy();
        DeliverHead(code, 250);
        EXPECT_FALSE(Busy());
        EXPECT_TRUE(BoxShown());
        EXPECT_EQ(BoxText(), kDatabaseText);
        EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnExit");

        cPopMsg::g_Instance->EnablePOP(false, "", "");
        ShowBusy();
        DeliverHead(code, 7);  // a result no handler lists
        EXPECT_FALSE(Busy());
        EXPECT_FALSE(BoxShown());
    }
    // None of the failures may ask the server for anything, although a successful fatigue purchase
    // does send follow-up requests.
    EXPECT_EQ(SentSinceLastCall(), SentList{});
}

TEST_F(LordRepliesTest, TheAdvertRewardIsAnnounced) {
    DeliverHead("111800", 0);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), "광고 시청 보상으로\n실버가 지급 되었습니다.");
    EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnExit");
}

// ---- Money (114000) ----

TEST_F(LordRepliesTest, LessGoldThanShownShowsTheSpentAmountFading) {
    // Sets the gold that the next reply is compared with: 1000 against 1500 gives the -500 below.
    DeliverText("114000", 0, "1500|300|20|");
    EXPECT_EQ(town->lb_Top_Gold->text, "1,500");
    EXPECT_EQ(town->lb_MinusGold->text, "");  // from 0: more, nothing spent

    DeliverText("114000", 0, "1000|34000|1234567|");
    EXPECT_EQ(town->lb_MinusGold->text, "-500");
    auto* fade = town->lb_MinusGold->gameObject()->GetComponent<eng::ui::TweenAlpha>();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->enabled);
    EXPECT_FLOAT_EQ(town->lb_MinusGold->alpha, 1);
    EXPECT_EQ(town->lb_Top_Gold->text, "1,000");
    EXPECT_EQ(town->lb_Top_Food->text, "34,000");
    EXPECT_EQ(town->lb_Top_Cash->text, "1,234,567");
    EXPECT_EQ(window->lb_Gold->text, "1,000");
    EXPECT_EQ(lord->nGold, 1000);
    // The fade must have ended by now, with the label invisible and the tween switched off by
    // itself.
    app.RunSeconds(2);
    EXPECT_FLOAT_EQ(town->lb_MinusGold->alpha, 0);
    EXPECT_FALSE(fade->enabled);
}

TEST_F(LordRepliesTest, MoreGoldThanShownLeavesTheSpentAmountAlone) {
    DeliverText("114000", 0, "1500|0|0|");
    DeliverText("114000", 0, "2000|0|0|");
    EXPECT_EQ(town->lb_MinusGold->text, "");
    EXPECT_FALSE(town->lb_MinusGold->gameObject()->GetComponent<eng::ui::TweenAlpha>()->enabled);
    EXPECT_EQ(town->lb_Top_Gold->text, "2,000");
}

TEST_F(LordRepliesTest, AShortMoneyReplyIsLoggedAndChangesNothing) {
    DeliverText("114000", 0, "1500|300|20|");
    // The first two bodies begin with a readable 900, less than the 1500 shown. A handler that
    // applied the gold before checking the other fields would change the total and print -600 as
    // spent.
    for (const char* text : {"900|300|", "900|3x0|20|", ""}) {
        SCOPED_TRACE(text);
        app.ClearLog();
        DeliverText("114000", 0, text);
        EXPECT_TRUE(app.Logged("Money reply with missing or malformed fields, ignored"));
        EXPECT_EQ(town->lb_Top_Gold->text, "1,500");
        EXPECT_EQ(town->lb_MinusGold->text, "");
        EXPECT_EQ(lord->nGold, 1500);
    }
}

// ---- Auto hunt (117300) ----

TEST_F(LordRepliesTest, TheAutoHuntSwitchFollowsTheLordsState) {
    struct Case {
        const char* name;
        const char* field;
        bool huntingBefore;
        bool fighting;
        bool huntingAfter;
        bool refused;
        eng::Vec3 place;  // the fighter's place after the reply
    };
    const eng::Vec3 start{123, 45, 0};
    // A state of 0 flips the switch either way. Any hunt that is on can be stopped, even with
    // state 3, but a busy lord cannot start one. Starting puts the fighter at 565 and stopping at
    // -2000, unless a fight is on, which leaves the fighter where it stands.
    const Case cases[] = {
        {"free, off", "0", false, false, true, false, {565, 730, 0}},
        {"free, off, fighting", "0", false, true, true, false, start},
        {"free, on", "0", true, false, false, false, {-2000, 730, 0}},
        {"free, on, fighting", "0", true, true, false, false, start},
        {"busy, off", "3", false, false, false, true, start},
        {"busy, off, fighting", "3", false, true, false, true, start},
        {"busy, on", "3", true, false, false, false, {-2000, 730, 0}},
        {"busy, on, fighting", "3", true, true, false, false, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cPopMsg::g_Instance->EnablePOP(false, "", "");
        lord->SetAutoHunt(c.huntingBefore);
        fighter->bBattle = c.fighting;
        fighter->gameObject()->localPosition = start;
        // A state that the hunt does not set, so that a change to STAY can only come from the
        // reply.
        fighter->SetAni(DIE);
        DeliverText("117300", 0, std::string(c.field) + "|");
        EXPECT_EQ(LordState::AutoHunt(), c.huntingAfter);
        EXPECT_EQ(town->btn_AutoBattle->normalSprite, c.huntingAfter ? "자동사냥" : "수동사냥");
        EXPECT_EQ(town->lb_AutoBattle->text, c.huntingAfter ? "자동사냥" : "수동사냥");
        EXPECT_EQ(BoxShown(), c.refused);
        if (c.refused) {
            EXPECT_EQ(BoxText(), "군주가 다른 임무를 수행하고 있습니다.");
        }
        const eng::Vec3 at = fighter->gameObject()->localPosition;
        EXPECT_EQ(at.x, c.place.x);
        EXPECT_EQ(at.y, c.place.y);
        // Only a start outside a fight resets the fighter to STAY. Stopping moves the fighter away
        // but leaves its animation as it was.
        const bool placedToHunt = c.huntingAfter && !c.fighting;
        EXPECT_EQ(fighter->ani_State, placedToHunt ? STAY : DIE);
    }
}

TEST_F(LordRepliesTest, AutoHuntRefusalsAndAMissingStateChangeNothing) {
    DeliverHead("117300", 1);
    EXPECT_EQ(BoxText(), "군주를 찾을 수 없습니다.");
    cPopMsg::g_Instance->EnablePOP(false, "", "");
    // A successful result with no state in the body must not be read as 0, which would switch the
    // hunt on.
    DeliverText("117300", 0, "");
    EXPECT_TRUE(app.Logged("Lord state reply without its state, ignored"));
    EXPECT_FALSE(LordState::AutoHunt());
    EXPECT_FALSE(BoxShown());
}

// ---- Fatigue (118150, 118100) ----

TEST_F(LordRepliesTest, TheFatigueShortcutAsksThenBuysAndRefreshesMoneyAndFigures) {
    // Both answers are set up before the shortcut is pressed. The first brings the question with
    // its count of recharges, and the second confirms the purchase that OK asks for.
    mainServer.OnReply("1181501", ReplyWriter("118150").Head(0, 0).Text("2|").Frame(true));
    mainServer.OnReply("1181001", ReplyWriter("118100").Head(0, 0).Frame(true));
    PlusManager::g_Instance->OnFatigue();
    ASSERT_TRUE(app.RunUntil([] { return BoxShown(); }, 2000));
    EXPECT_EQ(BoxText(),
              "곡옥 100개를 사용하여 피로도 100을\n회복 하시겠습니까?\n\n(남은 충전 횟수 : 2 / 3)");
    EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnFatiguePlus");

    cPopMsg::g_Instance->btn_OK->Click();
    ASSERT_TRUE(app.RunUntil([] { return !BoxShown(); }, 2000));
    EXPECT_FALSE(Busy());
    // The order is part of the check: the question, the purchase, and only then the money and the
    // lord info, which the purchase has changed.
    const SentList expected = {
        {"1181501", "1001|"}, {"1181001", "1001|"}, {"1140001", "1001|"}, {"1171001", "1001|"}};
    EXPECT_EQ(SentSinceLastCall(), expected);
}

TEST_F(LordRepliesTest, NoRechargeLeftStopsTheHuntBeforeAskingAllTheSame) {
    lord->SetAutoHunt(true);
    // The fighter's hunting place. A count of 0 switches the hunt off without moving the fighter,
    // unlike a stop through the 117300 reply, which sends it to -2000.
    fighter->gameObject()->localPosition = {565, 730, 0};
    DeliverText("118150", 0, "0|");
    EXPECT_FALSE(LordState::AutoHunt());
    EXPECT_EQ(town->btn_AutoBattle->normalSprite, "수동사냥");
    EXPECT_EQ(town->lb_AutoBattle->text, "수동사냥");
    EXPECT_EQ(fighter->gameObject()->localPosition.x, 565);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(),
              "곡옥 100개를 사용하여 피로도 100을\n회복 하시겠습니까?\n\n(남은 충전 횟수 : 0 / 3)");

    // The counterpart: with one recharge left the same question leaves the hunt running.
    lord->SetAutoHunt(true);
    DeliverText("118150", 0, "1|");
    EXPECT_TRUE(LordState::AutoHunt());
}

TEST_F(LordRepliesTest, FatigueRefusalsShowTheirMessages) {
    struct Case {
        const char* code;
        uint8_t result;
        const char* text;
    };
    const Case cases[] = {
        {"118150", 1, "군주를 찾을 수 없습니다."},
        {"118100", 1, "곡옥이 부족합니다."},
        {"118100", 2, "일일 구매 한도를 초과하였습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cPopMsg::g_Instance->EnablePOP(false, "", "");
        DeliverHead(c.code, c.result);
        EXPECT_TRUE(BoxShown());
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnExit");
    }
    // The last refusal is still on screen and would hide the fact that a malformed count opens no
    // box.
    cPopMsg::g_Instance->EnablePOP(false, "", "");
    app.ClearLog();
    DeliverText("118150", 0, "x|");
    EXPECT_TRUE(app.Logged("Fatigue reply without a count of recharges, ignored"));
    EXPECT_FALSE(BoxShown());
    // Covers the whole test: neither the three refusals nor the unreadable count may start a
    // purchase or a refresh.
    EXPECT_EQ(SentSinceLastCall(), SentList{});
}

}  // namespace
