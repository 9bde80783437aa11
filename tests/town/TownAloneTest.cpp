#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Scenes.h"
#include "core/PopupManager.h"
#include "core/SceneBase.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/HeroItemScreens.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Inventory.h"
#include "support/HeroRecord.h"
#include "support/ReplyWriter.h"
#include "support/TownScene.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"
#include "town/PlusManager.h"
#include "town/TimerItem.h"
#include "town/TownScreens.h"

// The town reaches the later features only through what they join when their screens are built.
// Built without them, it does its own part of every button and reply and nothing else: no screen
// opens, nothing breaks and nothing is logged but the messages it sends and takes.
namespace {

using testsupport::HeroRecord;
using testsupport::ReplyWriter;
using testsupport::SentList;

void BuildTownAlone() {
    BuildTownScreens(BuildUISceneBase());
}

void BuildTownAndHeroes() {
    eng::GameObject* root = BuildUISceneBase();
    BuildTownScreens(root);
    BuildHeroItemScreens(root);
}

class TownAloneTest : public testsupport::TownScene {
  protected:
    void Open(void (*build)()) {
        eng::SceneManager::Register("MainGame", build);
        OpenTown();
        town = MainGameUIManager::g_Instance;
        ASSERT_NE(town, nullptr);
        app.ClearLog();
    }

    void TearDown() override {
        RegisterScenes();
        TownScene::TearDown();
    }

    // What the log took since the town opened, the link's lines of requests and replies left out.
    std::vector<std::string> LoggedBesidesTraffic() const {
        std::vector<std::string> other;
        for (const std::string& line : app.log())
            if (line.rfind("Req Main = ", 0) != 0 && line.rfind("Rec = ", 0) != 0) other.push_back(line);
        return other;
    }

    static bool NothingOpen() { return PopupManager::g_Instance->lPanel.empty(); }

    MainGameUIManager* town = nullptr;
};

TEST_F(TownAloneTest, TheButtonsOfLaterScreensSendOnlyTheTownsOwnRequests) {
    Open(BuildTownAlone);
    struct Case {
        const char* method;
        SentList sent;
    };
    const Case cases[] = {
        {"OnTower", {{"1350001", "1001|"}}},
        {"OnTrade", {{"1370001", "1001|"}}},
        {"OnShop", {}},
        {"OnFindHero", {}},
        {"OnSelectHero", {}},
        {"OnHuman", {{"1150001", "1001|"}}},
        {"OnExchange", {{"1160501", "1001|200|"}, {"1160001", "1001|0|"}, {"1171001", "1001|"}}},
        {"OnSmithy", {}},
        {"OnDrugStore", {}},
        {"OnArmyControl", {{"1270501", "1001|"}}},
        {"OnExchangeCity", {{"1190201", "1001|1|0|0|0||"}}},
        {"OnArmyCreate", {}},
        {"OnFlash_event", {{"1360001", "1001|"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_TRUE(town->CallByName(c.method));
        EXPECT_EQ(SentSinceLastCall(), c.sent);
        EXPECT_TRUE(NothingOpen());
    }
    // The shortcut to army management still asks for the army list.
    PlusManager::g_Instance->CallByName("OnArmyManagement");
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1260501", "1001|"}}));
    EXPECT_TRUE(NothingOpen());
    EXPECT_EQ(LoggedBesidesTraffic(), std::vector<std::string>{});
}

TEST_F(TownAloneTest, TheLordsRepliesAndTimersWriteTheTownAndTellNoOne) {
    Open(BuildTownAlone);
    DeliverText("117100", 0, "55|340|1000|1500|60|420|500|5.5|3|2.5|1200|10|8|9|150|0|0|");
    DeliverText("114000", 0, "1500|300|20|");
    EXPECT_EQ(town->lb_HP->text, "420 / 500");
    EXPECT_FLOAT_EQ(town->spr_HP->fillAmount, 0.84f);
    EXPECT_EQ(town->lb_Top_Gold->text, "1,500");
    // No field fight: the auto-hunt switch is asked for, the skills wait with nothing to spend.
    town->CallByName("OnAutoBattle");
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1173001", "1001|"}}));
    DeliverText("117300", 0, "0|");
    EXPECT_TRUE(LordState::AutoHunt());
    town->obj_Lock_Skill1->SetActive(false);
    town->CallByName("Skill_level10");
    EXPECT_EQ(town->nSkillType, 1);
    app.RunSeconds(1.5f);
    town->TimerItem_HeroHeal->SetKingHealEnd();
    EXPECT_FALSE(cPopMsg::g_Instance->p_Pop->gameObject()->localPosition.x == PopupManager::kShownX);
    EXPECT_EQ(LoggedBesidesTraffic(), std::vector<std::string>{});
}

TEST_F(TownAloneTest, WithoutTheLaterPickersTheRostersRowOpensTheHerosDetails) {
    Open(BuildTownAndHeroes);
    P_Hero* roster = P_Hero::g_Instance;
    ASSERT_NE(roster, nullptr);
    roster->EnablePOP(true, false);
    proto->req_HeroList();
    ReplyWriter w("115000");
    w.Head(2, 1);
    HeroRecord h;
    h.nUnique = 8;
    h.nHeroType = 13;
    h.WriteTo(w);
    Deliver(w.Frame());
    SentSinceLastCall();
    HeroItem* row = roster->lItem.empty() || !roster->lItem.front()
                        ? nullptr
                        : roster->lItem.front()->GetComponent<HeroItem>();
    ASSERT_NE(row, nullptr);
    row->CallByName("OnHero");
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1151001", "1001|8|"}}));

    // The lord window without the field: no lights to copy, no skill bonuses.
    P_Inventory* window = P_Inventory::g_Instance;
    window->EnablePOP(true);
    app.RunFrames(30);
    EXPECT_TRUE(window->lLight.empty());
    DeliverText("117100", 0, "55|340|1000|1500|60|420|500|5.5|3|2.5|1200|10|8|9|150|0|0|");
    EXPECT_EQ(window->lb_Top_Value_Critical->text, "5.5%");
    EXPECT_EQ(LoggedBesidesTraffic(), std::vector<std::string>{});
}

}  // namespace
