/*
 * Checks the sandbox's hunt from the first monsters to the kill, its drops and the next monster,
 * both by decoding replies and by playing in the real client. The fixture's tests send requests to
 * one world and may set the lord's HP, fatigue or potions beforehand. A monster's id comes from a
 * push and must be given back in the fight and kill requests, so those tests open the town first.
 * Monsters due later are fetched by passing a time to the world. The client tests log in until the
 * field is ready and then run the client until each step shows.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "army_battle/BattleManager.h"
#include "army_battle/Monster.h"
#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "heroes_items/Inventory_Item.h"
#include "heroes_items/P_Inventory.h"
#include "heroes_items/P_ItemInfo.h"
#include "support/SandboxReplyReader.h"
#include "support/SandboxRoad.h"
#include "support/TestClient.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Hunt.h"
#include "tools/sandbox/replies/Town.h"
#include "town/MainGameUIManager.h"

namespace {

using sandbox::Server;
using testsupport::DecodedReply;
using testsupport::MakeRequest;
using testsupport::TextFields;

constexpr int32_t kLord = 1001;  // the sample account's lord

class SandboxHunt : public ::testing::Test {
  protected:
    // Every reply to one request, decoded.
    std::vector<DecodedReply> Answers(const std::string& code7, const std::string& body) {
        std::vector<DecodedReply> replies;
        for (const std::vector<uint8_t>& frame :
             sandbox::Answer(world, Server::Main, MakeRequest(code7, body))) {
            std::optional<DecodedReply> d = testsupport::DecodeReply(frame);
            EXPECT_TRUE(d);
            if (d) replies.push_back(std::move(*d));
        }
        return replies;
    }

    std::optional<DecodedReply> One(const std::string& code7, const std::string& body) {
        return testsupport::AnswerOne(world, Server::Main, code7, body);
    }

    // The town opens: its last start-up request brings the field's first monsters; their ids.
    std::vector<std::string> OpenTown() {
        std::vector<DecodedReply> replies = Answers("1165601", "1001|");
        std::vector<std::string> ids;
        EXPECT_EQ(replies.size(), 4u);
        for (size_t i = 1; i < replies.size(); ++i)
            ids.push_back(TextFields(replies[i]).at(0));
        return ids;
    }

    // 255 stands for no usable reply and is not a result that the tests expect.
    uint8_t ResultOf(const std::string& code7, const std::string& body) {
        std::optional<DecodedReply> d = One(code7, body);
        return d ? d->head.usnCommand : 255;
    }

    // A reference to the world's live state: tests write to it to set up a case and read it to see
    // what a request changed.
    sandbox::TownState& Town() { return world.Of<sandbox::TownState>(kLord); }

    sandbox::World world{40001, 40002};
};

TEST_F(SandboxHunt, TheTownsStartUpBringsThreeMonstersNearTheLordsLevelAfterTheBuffs) {
    std::vector<DecodedReply> replies = Answers("1165601", "1001|");
    ASSERT_EQ(replies.size(), 4u);
    // A request's code has seven digits and its reply carries the first six, so 1165601 is
    // answered as 116560. The monsters come under 131000, a code that was not asked for.
    EXPECT_EQ(replies[0].code, "116560");
    EXPECT_EQ(TextFields(replies[0]), (std::vector<std::string>{"1800", "0"}));
    std::set<std::string> ids;
    for (size_t i = 1; i < replies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(replies[i].code, "131000");
        EXPECT_EQ(replies[i].head.usnCommand, 0);
        const std::vector<std::string> f = TextFields(replies[i]);
        ASSERT_EQ(f.size(), 3u);
        // The set drops repeated ids, so its size of 3 at the end proves that the monsters differ.
        ids.insert(f[0]);
        const int level = std::stoi(f[1]);
        EXPECT_GE(level, Town().level - 2);
        EXPECT_LE(level, Town().level + 2);
        EXPECT_EQ(f[2], "0");
    }
    EXPECT_EQ(ids.size(), 3u);
}

TEST_F(SandboxHunt, EveryFifthMonsterIsNamed) {
    std::vector<std::string> types;
    // These are pushes 1 to 3, left out of the list below. The count runs on from one request to
    // the next.
    OpenTown();
    for (int i = 0; i < 3; ++i) {
        std::vector<DecodedReply> replies = Answers("1165601", "1001|");
        for (size_t k = 1; k < replies.size(); ++k)
            types.push_back(TextFields(replies[k]).at(2));
    }
    // Pushes 4 to 12: the fifth and the tenth are named.
    EXPECT_EQ(types, (std::vector<std::string>{"0", "1", "0", "0", "0", "0", "1", "0", "0"}));
}

TEST_F(SandboxHunt, AFightStartGivesTheMonstersFiguresAndSpendsFatigueUntilThereIsNoneLeft) {
    const std::vector<std::string> ids = OpenTown();
    std::optional<DecodedReply> start = One("1311001", "1001|" + ids[0] + "|");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->code, "131100");
    ASSERT_EQ(start->head.usnCommand, 0);
    const std::vector<std::string> f = TextFields(*start);
    ASSERT_EQ(f.size(), 7u);
    // The lord's blow (85 against 17) takes it in three or four; its own take 41 of 500.
    EXPECT_EQ(f[2], "17");
    // A blow takes 85 - 17 = 68, so three blows make 204 and four make 272.
    EXPECT_TRUE(f[0] == "204" || f[0] == "272") << f[0];
    EXPECT_EQ(f[1], "101");
    // The fatigue left after this start, which the client shows in its label.
    EXPECT_EQ(f[6], "140");

    EXPECT_EQ(ResultOf("1311001", "1001|999|"), 2);  // no such monster
    // The hunt answers 1 for an unknown lord, not the database refusal.
    EXPECT_EQ(ResultOf("1311001", "77|" + ids[0] + "|"), 1);
    // Too little for one more start.
    Town().fatigue = 9;
    EXPECT_EQ(ResultOf("1311001", "1001|" + ids[0] + "|"), 5);
    // Fatigue is restored so that the next refusal can come from the HP alone.
    Town().fatigue = 100;
    EXPECT_EQ(ResultOf("1315001", "1001|0|50|"), 0);
    EXPECT_EQ(Town().hp, 0);
    EXPECT_EQ(ResultOf("1311001", "1001|" + ids[0] + "|"), 3);  // the lord is exhausted
}

TEST_F(SandboxHunt, HPReportsKeepTheLordsHPWithinItsBounds) {
    EXPECT_EQ(ResultOf("1315001", "1001|333|10|"), 0);
    EXPECT_EQ(Town().hp, 333);
    // A report above the maximum is accepted but held to it, so the result is still 0.
    EXPECT_EQ(ResultOf("1315001", "1001|99999|10|"), 0);
    EXPECT_EQ(Town().hp, Town().maxHp);
    // A figure that is not a number is refused as a database error.
    EXPECT_EQ(ResultOf("1315001", "1001|x|10|"), sandbox::kDatabaseError);
    EXPECT_EQ(ResultOf("1315001", "77|1|1|"), 1);
}

TEST_F(SandboxHunt, AKillBringsDropsALevelEveryThirdKillAndTheNextMonster) {
    std::vector<std::string> ids = OpenTown();
    const int32_t level = Town().level;
    std::vector<std::vector<std::string>> kills;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // The oldest monster is killed and the new one joins the end, so ids keeps to the three on
        // the field. The last field is 0 for a hunt by hand, which brings the next monster along
        // with the kill's reply.
        std::vector<DecodedReply> replies = Answers("1317001", "1001|" + ids[0] + "|0|");
        ASSERT_EQ(replies.size(), 2u);
        EXPECT_EQ(replies[0].code, "131700");
        EXPECT_EQ(replies[0].head.usnCommand, 0);
        kills.push_back(TextFields(replies[0]));
        EXPECT_EQ(kills.back().size(), 12u);
        EXPECT_EQ(replies[1].code, "131000");
        ids.erase(ids.begin());
        ids.push_back(TextFields(replies[1]).at(0));
    }
    // The first field tells whether the lord rose a level and the second counts the drops. Five
    // pairs of item type and amount follow, with 0 and 0 for an empty place: here 5 of item 82, 1
    // of 86 and 2 of 84 make three drops.
    EXPECT_EQ(kills[0],
              (std::vector<std::string>{"0", "3", "82", "5", "0", "0", "86", "1", "84", "2", "0", "0"}));
    EXPECT_EQ(kills[1],
              (std::vector<std::string>{"0", "2", "82", "3", "86", "2", "0", "0", "0", "0", "0", "0"}));
    // The third kill raises the level, so three kills add one level in all.
    EXPECT_EQ(kills[2].at(0), "1");
    EXPECT_EQ(Town().level, level + 1);

    // A monster killed already, or one never pushed, is no monster.
    EXPECT_EQ(ResultOf("1317001", "1001|7001|0|"), 4);
    EXPECT_EQ(ResultOf("1317001", "1001|424242|0|"), 4);
}

TEST_F(SandboxHunt, APotionGivesBackPartOfTheHPUntilNoneIsLeftAndNotToTheExhausted) {
    Town().hp = 100;
    Town().potions = 1;
    std::optional<DecodedReply> potion = One("1331001", "1001|");
    ASSERT_TRUE(potion);
    EXPECT_EQ(potion->code, "133100");
    EXPECT_EQ(potion->head.usnCommand, 0);
    // The reply gives the HP after drinking: 100 becomes 300, a gain of 200.
    EXPECT_EQ(TextFields(*potion), (std::vector<std::string>{"300"}));
    std::optional<DecodedReply> count = One("1330001", "1001|");
    ASSERT_TRUE(count);
    EXPECT_EQ(TextFields(*count), (std::vector<std::string>{"0"}));
    // The only potion is gone, which gives 3.
    EXPECT_EQ(ResultOf("1331001", "1001|"), 3);
    Town().potions = 5;
    // A gain of 200 would lead to 650, but the HP stops at the maximum of 500.
    Town().hp = 450;
    std::optional<DecodedReply> full = One("1331001", "1001|");
    ASSERT_TRUE(full);
    EXPECT_EQ(TextFields(*full), (std::vector<std::string>{"500"}));
    // Potions are still left, so the refusal with 2 comes from the HP of 0.
    Town().hp = 0;
    EXPECT_EQ(ResultOf("1331001", "1001|"), 2);
}

TEST_F(SandboxHunt, EscapeResurrectionAndItsEndAreAnswered) {
    EXPECT_EQ(ResultOf("1318001", "1001|"), 0);
    std::optional<DecodedReply> heal = One("1301001", "1001|");
    ASSERT_TRUE(heal);
    EXPECT_EQ(heal->code, "130100");
    EXPECT_EQ(TextFields(*heal), (std::vector<std::string>{"30"}));
    // At 0 HP the lord counts as exhausted and could not start a fight. The end of the
    // resurrection must bring him above that.
    Town().hp = 0;
    std::optional<DecodedReply> end = One("1301501", "1001|");
    ASSERT_TRUE(end);
    EXPECT_EQ(end->code, "130150");
    EXPECT_EQ(end->head.usnCommand, 0);
    EXPECT_EQ(Town().hp, 1);
}

// The request that fills a new town's field also comes after an elixir, in the middle of a visit:
// the monsters the client shows then must still be there to fight.
TEST_F(SandboxHunt, MonstersStayToBeFoughtUntilKilledWhenTheFieldIsFilledAgain) {
    std::vector<std::string> first = OpenTown();
    // Ten more fillings push thirty more monsters, and the very first one must still be known.
    for (int i = 0; i < 10; ++i)
        OpenTown();
    EXPECT_EQ(ResultOf("1311001", "1001|" + first[0] + "|"), 0);
    std::vector<std::string> now = OpenTown();
    const std::string killed = now[0];
    // Each round kills the front monster and adds its successor, so now ends with the three
    // latest. Thirty kills show that neither age nor number removes a monster.
    for (int i = 0; i < 30; ++i) {
        std::vector<DecodedReply> replies = Answers("1317001", "1001|" + now[0] + "|0|");
        ASSERT_EQ(replies.size(), 2u);
        now.erase(now.begin());
        now.push_back(TextFields(replies[1]).at(0));
    }
    // Of these, the killed one alone is gone; the latest three and one from the first filling can
    // still be fought.
    EXPECT_EQ(ResultOf("1311001", "1001|" + killed + "|"), 2);
    for (const std::string& id : now)
        EXPECT_EQ(ResultOf("1311001", "1001|" + id + "|"), 0) << id;
    EXPECT_EQ(ResultOf("1311001", "1001|" + first[1] + "|"), 0);
}

TEST_F(SandboxHunt, TheNextMonsterOfAnAutomaticHuntComesOnceTheBodyIsGone) {
    const std::vector<std::string> ids = OpenTown();
    // The closing 1 marks an automatic hunt, in which the kill's reply comes alone and the next
    // monster is put off.
    std::vector<DecodedReply> replies = Answers("1317001", "1001|" + ids[0] + "|1|");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].code, "131700");
    // Taken after the kill, so the delay has already begun. TakeDue is given later times instead
    // of waiting: nothing is due after 5 seconds, and one monster is after 10.
    const auto now = sandbox::World::Clock::now();
    EXPECT_TRUE(world.TakeDue(now + std::chrono::seconds(5)).empty());
    const sandbox::Frames due = world.TakeDue(now + std::chrono::seconds(10));
    ASSERT_EQ(due.size(), 1u);
    std::optional<DecodedReply> monster = testsupport::DecodeReply(due[0]);
    ASSERT_TRUE(monster);
    EXPECT_EQ(monster->code, "131000");
    EXPECT_EQ(ResultOf("1311001", "1001|" + TextFields(*monster).at(0) + "|"), 0);
    // A frame that was taken must not come a second time, even much later.
    EXPECT_TRUE(world.TakeDue(now + std::chrono::seconds(60)).empty());
}

// ---- Through the client, as a player hunts ----

TEST(SandboxHuntRoad, TheTownsMonstersCanBeTappedFoughtAndKilledForTheirBoxesAndANewOneComes) {
    testsupport::SandboxRoad road;
    testsupport::TestClient& app = road.app;
    ASSERT_TRUE(road.LogIn(testsupport::SandboxRoad::FieldReady));
    BattleManager* field = BattleManager::g_Instance;
    MainGameUIManager::g_Instance->OnBattle();

    Monster* prey = field->lItem.front()->GetComponent<Monster>();
    // The reference turns empty once the monster is destroyed, which the raw pointer cannot tell.
    // After that, prey must not be used.
    const eng::Ref<Monster> body = prey;
    // The monster cannot be tapped until its button is enabled, so this is waited for before the
    // click.
    ASSERT_TRUE(app.RunUntil([&] { return prey->btn_Figure->enabled; }));
    ASSERT_TRUE(prey->btn_Figure->Click());
    ASSERT_TRUE(app.RunUntil([&] { return field->Monster_Battle.get() == prey; }));
    // The same 140 that the server sends with the start of a fight, out of 200.
    EXPECT_EQ(MainGameUIManager::g_Instance->lb_Fatigue->text, "피로도 140 / 200");
    ASSERT_TRUE(app.RunUntil([&] { return prey->ani_State == DIE; }, 60 * 60));
    EXPECT_GT(field->Monster_User->nNowHP, 0);
    ASSERT_TRUE(app.RunUntil([&] { return prey->nDropBoxCount > 0; }));
    EXPECT_TRUE(prey->btn_Box1->gameObject()->activeSelf());
    // The first kill's first drop is 5 of item 82, which the box shows as a picture named after
    // the type and the label +5.
    ASSERT_TRUE(app.RunUntil([&] { return prey->spr_Item1->spriteName == "82"; }));
    EXPECT_EQ(prey->lb_Value1->text, "+5");
    // The kill brought the next monster; the body goes a few seconds later.
    EXPECT_EQ(field->lItem.size(), 4u);
    ASSERT_TRUE(app.RunUntil([&] { return !body; }, 60 * 8));
    EXPECT_EQ(field->lItem.size(), 3u);
}

// With the automatic hunt on, a monster shows up beside the lord and its fight starts by itself;
// once its body is gone the server sends the next, which is fought the same way.
TEST(SandboxHuntRoad, WithTheAutomaticHuntOnEachFightIsFollowedByTheNextOnceTheBodyIsGone) {
    testsupport::SandboxRoad road;
    testsupport::TestClient& app = road.app;
    ASSERT_TRUE(road.LogIn(testsupport::SandboxRoad::FieldReady));
    BattleManager* field = BattleManager::g_Instance;
    MainGameUIManager* town = MainGameUIManager::g_Instance;
    town->OnAutoBattle();
    // True while a fight with a monster other than the given one is under way. Null rules out
    // none, so it then means any fight.
    auto fighting = [&](const Monster* other) {
        const Monster* battle = field->Monster_Battle.get();
        return battle && battle != other && field->Monster_User->bBattle;
    };
    ASSERT_TRUE(app.RunUntil([&] { return fighting(nullptr); }));
    EXPECT_EQ(town->btn_AutoBattle->normalSprite, "자동사냥");
    Monster* first = field->Monster_Battle.get();
    EXPECT_EQ(first->nSpot, 10);  // beside the lord
    // Watches for the destruction of the monster, which first alone would not show.
    const eng::Ref<Monster> body = first;
    ASSERT_TRUE(app.RunUntil([&] { return first->ani_State == DIE; }, 60 * 60));
    ASSERT_TRUE(app.RunUntil([&] { return !body; }, 60 * 8));
    // With its monster destroyed, the field must have let go of the fight before another can
    // begin.
    EXPECT_FALSE(field->Monster_Battle);
    // The server's next monster is due once the body is gone.
    EXPECT_EQ(road.PassTime(std::chrono::seconds(10)), 1u);
    ASSERT_TRUE(app.RunUntil([&] { return fighting(nullptr); }));
    EXPECT_EQ(field->Monster_Battle->nSpot, 10);
    EXPECT_EQ(field->Monster_Battle->nUseAuto, 1);
}

// An elixir from the bag asks for the buffs again, the request that also fills a new town's field:
// the monsters on the field before it can still be fought.
TEST(SandboxHuntRoad, AfterAnElixirTheMonstersAlreadyOnTheFieldCanBeFought) {
    testsupport::SandboxRoad road;
    testsupport::TestClient& app = road.app;
    ASSERT_TRUE(road.LogIn(testsupport::SandboxRoad::FieldReady));
    BattleManager* field = BattleManager::g_Instance;
    Monster* prey = field->lItem.front()->GetComponent<Monster>();

    MainGameUIManager::g_Instance->OnExchange();
    P_Inventory* window = P_Inventory::g_Instance;
    Inventory_Item* elixir = nullptr;
    // The condition also stores the cell it finds. The bag's cells appear while the client runs
    // and some may be empty, so the search is repeated until item 5017 is there.
    ASSERT_TRUE(app.RunUntil([&] {
        for (const eng::Ref<eng::GameObject>& cell : window->lItem)
            if (cell && cell->GetComponent<Inventory_Item>()->nUnique == 5017)
                elixir = cell->GetComponent<Inventory_Item>();
        return elixir != nullptr;
    }));
    elixir->OnItem();
    ASSERT_TRUE(app.RunUntil([] { return P_ItemInfo::g_Instance->Shown(); }));
    // Login has already brought one such reply, so the count before use is kept and a higher one
    // is waited for.
    const size_t buffs = app.CountLogged("Rec = 116560");
    P_ItemInfo::g_Instance->OnUse();
    ASSERT_TRUE(
        app.RunUntil([&] { return app.CountLogged("Rec = 116560") > buffs && field->lItem.size() == 6; }));
    window->OnExit();

    MainGameUIManager::g_Instance->OnBattle();
    ASSERT_TRUE(app.RunUntil([&] { return prey->btn_Figure->enabled; }));
    ASSERT_TRUE(prey->btn_Figure->Click());
    // True when the message box is on screen, which here means that the server refused the fight.
    auto refused = [] {
        const cPopMsg* box = cPopMsg::g_Instance;
        return box && box->p_Pop->gameObject()->localPosition.x == 0;
    };
    // Waits for either outcome, so that a refusal ends the wait at once and the check below can
    // print its message.
    ASSERT_TRUE(app.RunUntil([&] { return field->Monster_User->bBattle || refused(); }));
    EXPECT_FALSE(refused()) << cPopMsg::g_Instance->lb_Msg->text;  // "몬스터를 찾을 수 없습니다."
    // The fight must be with the monster from before the elixir, not with one of the newcomers.
    EXPECT_EQ(field->Monster_Battle.get(), prey);
}

// sandbox-server's own clock sends what falls due without a request to answer.
TEST(SandboxHuntRoad, TheRunningClockSendsAMonsterThatFallsDue) {
    // With the clock running, the sandbox looks for due frames by itself, so this test does not
    // call PassTime.
    testsupport::SandboxRoad road(sandbox::Sandbox::Clock::Running);
    ASSERT_TRUE(road.LogIn(testsupport::SandboxRoad::FieldReady));
    {
        sandbox::World& world = road.world();
        // The world is shared with the running sandbox, so it is locked while it is changed. The
        // block ends before the client runs, which frees the lock for the sending.
        std::lock_guard lock(world.Lock());
        // A delay of 0 makes the monster due at once. It joins the three already on the field,
        // hence the 4 below.
        world.Later(std::chrono::milliseconds(0), sandbox::PushMonster(world, *world.FindLord(kLord)));
    }
    EXPECT_TRUE(road.app.RunUntil([] { return BattleManager::g_Instance->lItem.size() == 4; }));
}

}  // namespace
