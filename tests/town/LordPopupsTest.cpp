/*
 * Checks the shortcut menu, the level-up pop-up and the notice against a running town. The fixture
 * opens the town before each test, so the screens can be reached through their g_Instance
 * pointers. Buttons are pressed with Click, handlers are run by name with CallByName, and the
 * outcome is read from the widgets, the shared message box and the list of requests sent. That
 * list starts afresh at each SentSinceLastCall, so a test reads it once for each step it wants to
 * judge.
 */
#include <gtest/gtest.h>

#include <string>

#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "core/AnimationItem.h"
#include "core/Config.h"
#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "engine/app/Settings.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/P_Inventory.h"
#include "support/TownScene.h"
#include "town/LordState.h"
#include "town/P_EventMsg.h"
#include "town/P_LevelUP.h"
#include "town/P_MAP.h"
#include "town/PlusManager.h"

namespace {

using testsupport::SentList;

// Gives each test an open town and a menu known not to be null. Visibility is judged by a panel's
// x alone, compared with PopupManager's shown, closed and parked places, since closing a pop-up
// moves its panel.
class LordPopupsTest : public testsupport::TownScene {
  protected:
    void SetUp() override {
        TownScene::SetUp();
        // A fatal failure in the base SetUp ends only that function, so without this check the
        // town would be opened on a scene that never came up.
        if (HasFatalFailure()) return;
        OpenTown();
        menu = PlusManager::g_Instance;
        ASSERT_NE(menu, nullptr);
    }

    static float X(const eng::ui::Panel* p) { return p->gameObject()->localPosition.x; }
    static bool BoxShown() { return X(cPopMsg::g_Instance->p_Pop) == PopupManager::kShownX; }

    PlusManager* menu = nullptr;
};

// ---- The shortcut menu ----

TEST_F(LordPopupsTest, PlusOpensTheMenuAndASecondPlusBringsItBack) {
    eng::GameObject* shortcuts = menu->obj_Plus;
    EXPECT_EQ(shortcuts->localPosition.x, PlusManager::kClosedX);
    EXPECT_EQ(menu->btn_PlusIcon->normalSprite, "분배버튼2");
    EXPECT_TRUE(menu->ani_Plus->bStartAni);
    for (AnimationItem* icon : {menu->ani_AIFight, menu->ani_Fatigue, menu->ani_Map}) {
        EXPECT_TRUE(icon->bStartAni);
        EXPECT_TRUE(icon->bLoop);
        EXPECT_EQ(icon->nMaxFrame, 4);
        EXPECT_FLOAT_EQ(icon->fFrame, 0.4f);
    }

    menu->btn_PlusIcon->Click();
    EXPECT_EQ(shortcuts->localPosition.x, 0);
    EXPECT_EQ(menu->btn_PlusIcon->normalSprite, "분배버튼1");
    // Opening stops the animation on a fixed sprite, so closing has to start it again from its
    // frame name, which the second click checks.
    EXPECT_FALSE(menu->ani_Plus->bStartAni);
    EXPECT_EQ(menu->ani_Plus->spr_Item->spriteName, "플러스버튼4");

    menu->btn_PlusIcon->Click();
    EXPECT_EQ(shortcuts->localPosition.x, PlusManager::kClosedX);
    EXPECT_EQ(menu->btn_PlusIcon->normalSprite, "분배버튼2");
    EXPECT_TRUE(menu->ani_Plus->bStartAni);
    EXPECT_EQ(menu->ani_Plus->str_Frame, "플러스버튼");
}

TEST_F(LordPopupsTest, TheDuelShortcutIsRefusedWhileHuntingButForTheDevelopersAccount) {
    struct Case {
        const char* name;
        bool hunting;
        const char* developerId;
        const char* loginId;
        bool sends;
    };
    // While hunting, only the row whose login is the configured developer account sends the duel
    // request. At rest the account makes no difference.
    const Case cases[] = {
        {"resting", false, "", "sandbox", true},
        {"hunting", true, "", "sandbox", false},
        {"hunting, no developer account set", true, "", "", false},
        {"hunting, another account", true, "dev01", "sandbox", false},
        {"hunting, the developer", true, "dev01", "dev01", true},
        {"resting, the developer", false, "dev01", "dev01", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One message box serves all the cases, so a refusal left open by the previous row would
        // be taken for this one's.
        cPopMsg::g_Instance->EnablePOP(false, "", "");
        eng::Settings::Current().developer_account_id = c.developerId;
        Config::setString(CONFIGIDX::LOGIN_ID, c.loginId);
        LordState::g_Instance->SetAutoHunt(c.hunting);
        // Cleared by hand because a row that sends leaves it true, and the next refused row
        // expects false.
        menu->bAIFight = false;

        menu->CallByName("OnAIFight");

        EXPECT_EQ(menu->bAIFight, c.sends);
        EXPECT_EQ(BoxShown(), !c.sends);
        if (!c.sends) {
            EXPECT_EQ(cPopMsg::g_Instance->lb_Msg->text, "군주가 자동사냥중입니다.");
            EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnExit");
        }
        // A refusal must send nothing at all, so the whole list is compared rather than searched
        // for the duel request.
        const SentList duel = {{"1201001", "1001|"}};
        EXPECT_EQ(SentSinceLastCall(), c.sends ? duel : SentList{});
    }
}

TEST_F(LordPopupsTest, TheOtherShortcutsAskTheirQuestionsAndOpenTheirScreens) {
    P_BARRACKS_MANAGEMENT* army = P_BARRACKS_MANAGEMENT::g_Instance;
    ASSERT_NE(army, nullptr);
    // Any value but 0 will do here: it makes the reset by OnArmyManagement visible.
    army->nCursor = 7;

    menu->CallByName("OnFatigue");
    menu->CallByName("OnArmyManagement");
    EXPECT_EQ(army->nCursor, 0);
    EXPECT_EQ(X(army->p_Pop), PopupManager::kShownX);
    menu->CallByName("OnMap");
    EXPECT_EQ(X(P_MAP::g_Instance->p_Pop), PopupManager::kShownX);

    // Three shortcuts but two requests, in the order of the calls: the map opens without asking
    // the server for anything.
    const SentList asked = {{"1181501", "1001|"}, {"1260501", "1001|"}};
    EXPECT_EQ(SentSinceLastCall(), asked);
}

// ---- Level-up ----

TEST_F(LordPopupsTest, LevelUpShowsTheNextLevelWithTheFiguresAsTheyStand) {
    // The pop-up takes its figures from the last lord info, so one is delivered first. It carries
    // level 9, and the pop-up is expected to show 9 + 1 = 10.
    DeliverText("117100", 0, "9|10|20|1500|60|420|2500|5.5|3|2.5|1200|10|8|9|150|0|0|");
    P_LevelUP* pop = P_LevelUP::g_Instance;
    ASSERT_NE(pop, nullptr);
    // Put in place after the reply and just before the pop-up opens, so the single sound expected
    // below can only be the pop-up's own.
    eng::NullAudioBackend& sounds = eng::Audio::UseNullBackend();

    pop->EnablePOP(true);

    EXPECT_EQ(X(pop->p_Pop), PopupManager::kShownX);
    EXPECT_EQ(pop->lb_Level->text, "10");
    EXPECT_EQ(pop->lb_Attack->text, P_Inventory::g_Instance->lb_Top_Value_Attack->text);
    EXPECT_EQ(pop->lb_Attack->text, "1,500");
    EXPECT_EQ(pop->lb_Defense->text, "60");
    EXPECT_EQ(pop->lb_HP->text, "2500");  // the maximum as plain digits
    EXPECT_EQ(pop->lb_STR->text, "1,200");
    EXPECT_EQ(pop->lb_LEAD->text, "10");
    EXPECT_EQ(pop->lb_INT->text, "8");
    EXPECT_EQ(pop->lb_ATR->text, "9");
    EXPECT_TRUE(pop->ani_Light->bStartAni);
    EXPECT_EQ(pop->ani_Light->str_Frame, "레벨업_빛0");
    EXPECT_FLOAT_EQ(pop->ani_Light->fFrame, 0.2f);
    EXPECT_EQ(pop->ani_Light->nMaxFrame, 3);
    ASSERT_EQ(sounds.Heard().size(), 1u);
    EXPECT_EQ(sounds.Heard()[0].clipName, "레벨업");
    for (eng::ui::Sprite* mark :
         {pop->spr_UpDown_Attack, pop->spr_UpDown_Defense, pop->spr_UpDown_HP, pop->spr_UpDown_Critical,
          pop->spr_UpDown_BlockingShield, pop->spr_UpDown_Evasion})
        EXPECT_FALSE(mark->gameObject()->activeSelf());

    // Closing takes two steps. OnExit moves the panel to its closed place and stops the light on
    // its last sprite; AfterAnimation, called by hand here, then parks the panel and lowers its
    // depth.
    pop->CallByName("OnExit");
    EXPECT_EQ(X(pop->p_Pop), PopupManager::kClosedX);
    EXPECT_FALSE(pop->ani_Light->bStartAni);
    EXPECT_EQ(pop->ani_Light->spr_Item->spriteName, "레벨업_빛03");
    pop->CallByName("AfterAnimation");
    EXPECT_EQ(X(pop->p_Pop), PopupManager::kParkedX);
    EXPECT_EQ(pop->p_Pop->depth, PopupManager::kParkedDepth);
}

// ---- Notice ----

TEST_F(LordPopupsTest, TheNoticeShowsItsTextAndIconAndEveryCloseHidesTheHurtMark) {
    P_EventMsg* notice = P_EventMsg::g_Instance;
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->p_Pop->depth, PopupManager::kParkedDepth);

    notice->EnablePOP(true, "출정에 성공하였습니다.", "출정성공");
    EXPECT_EQ(X(notice->p_Pop), PopupManager::kShownX);
    EXPECT_EQ(notice->lb_Msg->text, "출정에 성공하였습니다.");
    EXPECT_EQ(notice->spr_Icon->spriteName, "출정성공");
    // The mark is switched on by hand, so that finding it inactive after OnExit proves the close
    // hid it.
    notice->spr_Hurt->gameObject()->SetActive(true);
    notice->CallByName("OnExit");
    EXPECT_EQ(X(notice->p_Pop), PopupManager::kClosedX);
    EXPECT_FALSE(notice->spr_Hurt->gameObject()->activeSelf());

    // Also when it was not shown.
    notice->EnablePOP(true, "환단제조를 완료하였습니다.", "환단제조완료");
    // The second close goes through EnablePOP itself instead of OnExit, with the mark already
    // hidden, and must leave it hidden.
    notice->EnablePOP(false, "", "");
    EXPECT_FALSE(notice->spr_Hurt->gameObject()->activeSelf());
    notice->CallByName("AfterAnimation");
    EXPECT_EQ(X(notice->p_Pop), PopupManager::kParkedX);
}

}  // namespace
