// The sandbox's duels: tickets, chests and the town's lords as opponents, and a player's road
// through a duel against the computer with its chests and through a duel against a lord.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "army_battle/DuelRules.h"
#include "army_battle/Fight_User.h"
#include "army_battle/GiftBoxItem.h"
#include "army_battle/P_Fight.h"
#include "army_battle/P_Fight_MSG.h"
#include "army_battle/P_Fight_Select.h"
#include "army_battle/P_GiftBox.h"
#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "support/SandboxReplyReader.h"
#include "support/SandboxRoad.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Town.h"
#include "town/ConnectUserItem.h"
#include "town/ConnectUserList.h"
#include "town/MainGameUIManager.h"
#include "town/PlusManager.h"

namespace {

using sandbox::Server;
using testsupport::DecodedReply;
using testsupport::TextFields;

constexpr int32_t kLord = 1001;

// Each test gets its own world. Replies are checked as plain lines, while tickets, gold and gems
// are read and set directly in the town's state.
class SandboxDuels : public ::testing::Test {
  protected:
    std::vector<DecodedReply> Answers(const std::string& code7, const std::string& body) {
        return testsupport::AnswerAll(world, Server::Main, code7, body);
    }
    // The code, result and fields of every reply.
    std::vector<std::string> Summary(const std::string& code7, const std::string& body) {
        // One line a reply, in the order they came: code 120000 with result 0 and the fields 1001
        // and 0 becomes "120000 0 1001 0". A reply without fields ends after its result.
        std::vector<std::string> lines;
        for (DecodedReply& d : Answers(code7, body)) {
            std::string line = d.code + " " + std::to_string(d.head.usnCommand);
            for (const std::string& f : TextFields(d))
                line += " " + f;
            lines.push_back(line);
        }
        return lines;
    }
    using Lines = std::vector<std::string>;
    // Returns the live state by reference, so a test can set a value before a request and read the
    // effect after it.
    sandbox::TownState& Town() { return world.Of<sandbox::TownState>(kLord); }

    sandbox::World world{40001, 40002};
};

TEST_F(SandboxDuels, ADuelAgainstTheComputerSpendsATicketAndIsRefusedWithoutOne) {
    // Two rounds of two requests use up exactly two tickets, so a round costs one ticket, not one
    // for each request.
    Town().duelTickets = 2;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Summary("1201001", "1001|"), Lines{"120100 0"});
        EXPECT_EQ(Summary("1202001", "1001|"), Lines{"120200 0"});
    }
    EXPECT_EQ(Town().duelTickets, 0);
    // With no ticket left both requests answer 1, and the count asked for next is still 0, so a
    // refusal doesn't push it below zero.
    EXPECT_EQ(Summary("1201001", "1001|"), Lines{"120100 1"});
    EXPECT_EQ(Summary("1202001", "1001|"), Lines{"120200 1"});
    EXPECT_EQ(Summary("1200001", "1001|"), Lines{"120000 0 1001 0"});
    EXPECT_EQ(Summary("1201001", "77|"), Lines{"120100 250"});
}

TEST_F(SandboxDuels, AResultComesBackAsItWasSent) {
    EXPECT_EQ(Summary("1203001", "1001|1|"), Lines{"120300 0 1001 1"});
    EXPECT_EQ(Summary("1203001", "1001|0|"), Lines{"120300 0 1001 0"});
    // A result that is not a number is refused with 250 and not echoed.
    EXPECT_EQ(Summary("1203001", "1001|x|"), Lines{"120300 250"});
}

TEST_F(SandboxDuels, TheBoxesHoldGoldFoodAndGemsInTurnPaidToTheTownAndTwoKeysCostTenGems) {
    // Kept from before the first box, so the sums below hold whatever the sample town starts with.
    const int64_t gold = Town().gold, food = Town().food, gems = Town().gems;
    // The content follows the order of opening, not the box number: boxes 5, 1, 9 and 2 give kinds
    // 1, 2, 3 and 1 again. Gold therefore comes twice, 2 × 500 = 1000. Box 10 is out of range and
    // gets 250.
    EXPECT_EQ(Summary("1210001", "1001|5|"), Lines{"121000 0 1 500"});
    EXPECT_EQ(Summary("1210001", "1001|1|"), Lines{"121000 0 2 300"});
    EXPECT_EQ(Summary("1210001", "1001|9|"), Lines{"121000 0 3 5"});
    EXPECT_EQ(Summary("1210001", "1001|2|"), Lines{"121000 0 1 500"});
    EXPECT_EQ(Town().gold, gold + 1000);
    EXPECT_EQ(Town().food, food + 300);
    EXPECT_EQ(Town().gems, gems + 5);
    EXPECT_EQ(Summary("1210001", "1001|10|"), Lines{"121000 250"});
    // 19 gems pay for the keys once and leave 9, one short of the second price, which is refused
    // with 1.
    Town().gems = 19;
    EXPECT_EQ(Summary("1204001", "1001|"), Lines{"120400 0"});
    EXPECT_EQ(Town().gems, 9);
    EXPECT_EQ(Summary("1204001", "1001|"), Lines{"120400 1"});
}

TEST_F(SandboxDuels, TheTownsLordsAnswerAChallengeEachInHisWay) {
    struct Case {
        const char* body;
        Lines answer;
    };
    // The third field of the body is 1 for a plunder and 0 for a friendly duel. An answered
    // challenge brings a second reply whose last field is 1 for yes and 0 for no; a refused one
    // brings a single reply with the reason. Lord 3009 turns down a plunder with 8 but accepts a
    // friendly duel.
    for (const Case& c : std::vector<Case>{
             {"1001|3003|1|", {"122000 0", "122210 0 1001 1"}},
             {"1001|3007|0|", {"122000 0", "122210 0 1001 0"}},
             {"1001|3006|0|", {"122000 5"}},
             {"1001|3009|1|", {"122000 8"}},
             {"1001|3009|0|", {"122000 0", "122210 0 1001 1"}},
             {"1001|3001|0|", {"122000 4"}},  // in no town of his
             {"1001|42|0|", {"122000 4"}},
         }) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Summary("1220001", c.body), c.answer);
    }
    // The other direction, the lord answering a challenge made to him: his no or yes, the last
    // field, comes back in the reply.
    EXPECT_EQ(Summary("1222001", "1001|3003|1|0|"), Lines{"122200 0 1001 0"});
    EXPECT_EQ(Summary("1222001", "1001|3003|1|1|"), Lines{"122200 0 1001 1"});
}

TEST_F(SandboxDuels, AnAcceptedDuelRelaysTheOpponentsCardsAfterAnOKAndFiguresNearTheLords) {
    Summary("1220001", "1001|3003|1|");
    // The first card list sent in a duel is answered by OK alone, and the next one by the
    // opponent's cards, so the same request has to go out twice.
    EXPECT_EQ(Summary("1223001", "1001|3003|1&2&3&4&5&6&1&2&3&4&5&6&|"), Lines{"122300 0 1001 OK"});
    std::vector<DecodedReply> lists = Answers("1223001", "1001|3003|1&2&3&4&5&6&1&2&3&4&5&6&|");
    ASSERT_EQ(lists.size(), 1u);
    const std::vector<std::string> fields = TextFields(lists[0]);
    ASSERT_EQ(fields.size(), 2u);
    duel::CardList cards = duel::ReadCardList(fields[1]);
    // The opponent's deck comes in no order the test relies on. Sorting leaves only the question
    // whether it holds the same cards as the computer's deck.
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(cards, duel::kComputerDeck);
    // Asking again repeats the same list in the same order, even with an unreadable list in the
    // request: the hand is not dealt anew within a duel.
    EXPECT_EQ(Summary("1223001", "1001|3003|x|")[0], "122300 0 1001 " + fields[1]);
    std::vector<DecodedReply> figures = Answers("1224001", "1001|3003|");
    ASSERT_EQ(figures.size(), 1u);
    const std::vector<std::string> f = TextFields(figures[0]);
    ASSERT_EQ(f.size(), 10u);
    // Fields 1 and 3 are the lord's own attack and health, exact. Fields 4 and 6 are the
    // opponent's, which may lie up to 10 and 40 away from them.
    EXPECT_EQ(f[1], std::to_string(Town().attack));
    EXPECT_EQ(f[3], std::to_string(Town().maxHp));
    EXPECT_NEAR(std::stoi(f[4]), Town().attack, 10);
    EXPECT_NEAR(std::stoi(f[6]), Town().maxHp, 40);
    EXPECT_EQ(f[7], "백호낭자");
    EXPECT_GE(std::stoi(f[8]), 1);
    EXPECT_LE(std::stoi(f[8]), 3);
    EXPECT_EQ(Summary("1224001", "1001|42|"), Lines{"122400 250"});
}

TEST_F(SandboxDuels, TheWinnerTakesAPlundersStakeAndALosersClosingResultCostsHimIt) {
    // Set before the challenge, because the stake of 8750 gold and 1750 food is the one expected
    // at this level.
    Town().level = 55;
    const int64_t gold = Town().gold, food = Town().food;
    Summary("1220001", "1001|3003|1|");
    EXPECT_EQ(Summary("1225001", "1001|3003|1|"), Lines{"122500 0 1001 1 8750 1750"});
    // The plunder is already settled by the win, so this closing result of 0 takes nothing back
    // and brings no second reply.
    EXPECT_EQ(Summary("1203001", "1001|0|"), Lines{"120300 0 1001 0"});
    EXPECT_EQ(Town().gold, gold + 8750);
    EXPECT_EQ(Town().food, food + 1750);
    // A new plunder, this time one the lord accepts. It is still unsettled when his closing result
    // says he lost, so the stake is taken then.
    Summary("1222001", "1001|3002|1|1|");
    EXPECT_EQ(Summary("1203001", "1001|0|"), (Lines{"120300 0 1001 0", "122500 0 1001 0 8750 1750"}));
    // Won 8750 and lost 8750, so the gold is back where it began.
    EXPECT_EQ(Town().gold, gold);
    // A friendly duel puts nothing at stake.
    Summary("1220001", "1001|3003|0|");
    EXPECT_EQ(Summary("1203001", "1001|0|"), (Lines{"120300 0 1001 0", "122500 0 1001 0 0 0"}));
    EXPECT_EQ(Summary("1225001", "1001|3003|0|"), Lines{"122500 0 1001 1 0 0"});
    EXPECT_EQ(Town().gold, gold);
}

TEST_F(SandboxDuels, TheFirstListOfTheTownsLordsAfterALoginBringsAChallenge) {
    EXPECT_EQ(Summary("1141001", "1001|1|").size(), 2u);  // no login yet
    // The login is what makes the next list carry the challenge. That list uses it up, and the one
    // after has two replies again.
    Answers("1000001", "01000000000|sandbox|sandbox1|103|");
    std::vector<DecodedReply> replies = Answers("1141001", "1001|1|");
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[2].code, "122100");
    EXPECT_EQ(TextFields(replies[2]), (std::vector<std::string>{"1001", "3003", "0", "백호낭자"}));
    EXPECT_EQ(Answers("1141001", "1001|1|").size(), 2u);
}

// Panels are moved aside to hide them, so being shown is a matter of position. A null panel counts
// as not shown.
bool Shown(const eng::ui::Panel* p) {
    return p && p->gameObject()->localPosition.x == PopupManager::kShownX;
}

// The town's connected lords, with the challenge their first list brings let go.
bool ListLords(testsupport::TestClient& app) {
    ConnectUserList* list = ConnectUserList::g_Instance;
    if (!list) return false;
    // The challenge arrives with the list and opens the same dialog the lord's own challenge uses.
    // It has to be closed here, or a caller would find the dialog already open.
    list->OnUserList();
    if (!app.RunUntil([] { return Shown(P_Fight_MSG::g_Instance->p_Pop); })) return false;
    P_Fight_MSG::g_Instance->OnExit();
    return app.RunUntil([] { return !Shown(P_Fight_MSG::g_Instance->p_Pop); });
}

TEST(SandboxDuelRoad, AWonDuelAgainstTheComputerOpensTheChestsWhoseExitClosesBoth) {
    testsupport::SandboxRoad road;
    testsupport::TestClient& app = road.app;
    // Waiting for the label, not just for the manager, makes sure the five tickets have reached
    // the town; the later "X 4" then proves that one was spent.
    ASSERT_TRUE(road.LogIn([] {
        return MainGameUIManager::g_Instance &&
               MainGameUIManager::g_Instance->lb_AIFight_Value->text == "X 5";
    }));
    P_Fight* arena = P_Fight::g_Instance;
    P_Fight_Select* select = P_Fight_Select::g_Instance;
    P_GiftBox* chests = P_GiftBox::g_Instance;
    PlusManager::g_Instance->OnAIFight();
    ASSERT_TRUE(app.RunUntil([&] { return Shown(select->p_Pop); }));
    EXPECT_TRUE(Shown(arena->p_Pop));
    ASSERT_TRUE(select->btn_SkillOK->Click());
    // The general is nearly beaten before the duel: the first blow that lands wins it.
    arena->User_Blue->nHp = 1;
    // The limit counts frames, sixty to a second: ten seconds for the fighters to run in, and
    // further down a minute for the duel.
    ASSERT_TRUE(app.RunUntil([&] { return arena->User_Red->nHero_AniType == duel::RUN_IN; }, 60 * 10));
    EXPECT_TRUE(app.RunUntil([] { return MainGameUIManager::g_Instance->lb_AIFight_Value->text == "X 4"; }));
    ASSERT_TRUE(app.RunUntil([&] { return Shown(chests->p_Pop); }, 60 * 60));
    EXPECT_EQ(arena->nResult, P_Fight::Outcome::Win);
    // Three boxes are opened, and the exit is awaited only after the third.
    for (size_t box : {0, 4, 8}) {
        GiftBoxItem* item = chests->lBox[box];
        // The button is awaited before each click, since a box can't be clicked while its button
        // is disabled.
        ASSERT_TRUE(app.RunUntil([&] { return item->btn_Box->isEnabled; }, 60 * 5));
        ASSERT_TRUE(item->btn_Box->Click());
        ASSERT_TRUE(app.RunUntil([&] { return item->bOpen; }));
    }
    ASSERT_TRUE(app.RunUntil([&] { return chests->btn_Exit->gameObject()->activeSelf(); }));
    // The value label is switched on later than the box is marked open, so the contents are read
    // only after this wait.
    ASSERT_TRUE(app.RunUntil([&] { return chests->lBox[8]->lb_Value->enabled; }));
    // The server hands out gold, food and gems in turn, so the first box opened shows 500 gold and
    // the third shows the gems' sprite.
    EXPECT_EQ(chests->lBox[0]->lb_Value->text, "+500");
    EXPECT_EQ(chests->lBox[8]->spr_Item->spriteName, "89");
    ASSERT_TRUE(chests->btn_Exit->Click());
    EXPECT_FALSE(Shown(chests->p_Pop));
    EXPECT_FALSE(Shown(arena->p_Pop));
    // Runs on for three seconds to catch anything delayed that would bring the arena back after
    // the exit.
    app.RunSeconds(3);
    EXPECT_FALSE(Shown(arena->p_Pop));
}

TEST(SandboxDuelRoad, ALordWhoAcceptsIsFoughtAndTheDuelIsSettled) {
    testsupport::SandboxRoad road;
    testsupport::TestClient& app = road.app;
    ASSERT_TRUE(road.LogIn([] { return ConnectUserList::g_Instance != nullptr; }));
    ASSERT_TRUE(ListLords(app));
    ConnectUserList* list = ConnectUserList::g_Instance;
    ConnectUserItem* row = nullptr;
    // Looks for lord 3003, who accepts challenges; another lord might refuse and the duel would
    // never open. Empty entries of the list are skipped.
    for (const eng::Ref<eng::GameObject>& obj : list->lItem)
        if (obj && obj->GetComponent<ConnectUserItem>()->nUnique == 3003)
            row = obj->GetComponent<ConnectUserItem>();
    ASSERT_NE(row, nullptr);
    row->OnFight();
    P_Fight_MSG* dialog = P_Fight_MSG::g_Instance;
    ASSERT_TRUE(Shown(dialog->p_Pop));
    // OK sends the challenge, and the card selection appears only after the acceptance has come
    // back, hence the wait.
    ASSERT_TRUE(dialog->btn_OK->Click());
    P_Fight_Select* select = P_Fight_Select::g_Instance;
    ASSERT_TRUE(app.RunUntil([&] { return Shown(select->p_Pop); }));
    EXPECT_FALSE(Shown(dialog->p_Pop));
    ASSERT_TRUE(select->btn_SkillOK->Click());
    P_Fight* arena = P_Fight::g_Instance;
    // Both lists are in once the time is up; the figures follow and the duel runs.
    ASSERT_TRUE(app.RunUntil([&] { return !Shown(select->p_Pop); }, 60 * 40));
    EXPECT_EQ(arena->User_Blue->lb_HeroName->text, "백호낭자");
    // A real first card shows that the opponent's list has arrived and was laid out.
    EXPECT_NE(arena->User_Blue->lCard[0], duel::kNoCard);
    ASSERT_TRUE(app.RunUntil(
        [] {
            // The message box may be missing or show something else, so it counts only when it is
            // visible and its text begins as a duel's settlement does.
            const cPopMsg* box = cPopMsg::g_Instance;
            return box && Shown(box->p_Pop) && box->lb_Msg->text.starts_with("일기토에서");
        },
        60 * 60));
    EXPECT_FALSE(arena->bGame);
    const std::string settled = cPopMsg::g_Instance->lb_Msg->text;
    const bool won = arena->nResult == P_Fight::Outcome::Win;
    // The duel is played out in full and may end either way. The test asks only that the message
    // speaks of a victory exactly when the arena recorded a win.
    EXPECT_EQ(settled.starts_with("일기토에서 승리하였습니다."), won) << settled;
    // The arena closes by itself after the settlement, with five seconds allowed for it.
    ASSERT_TRUE(app.RunUntil([&] { return !Shown(arena->p_Pop); }, 60 * 5));
}

}  // namespace
