// The largest reply the link carries, for every list code: each keeps at most what its screen holds
// (the shared list bound, the bag's cells, the chat's rows), says in one log line what it dropped,
// and a second full reply grows nothing. How long the worst takes is bench/list_bench's to measure.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "core/ReplySteps.h"
#include "core/net/IPWORKSSOCKET.h"
#include "engine/ui/Grid.h"
#include "heroes_items/P_EXCHANGE.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_ITEM_SALE.h"
#include "heroes_items/P_Inventory.h"
#include "support/LargestReplies.h"
#include "support/TownScene.h"
#include "tower_raid/P_CLOUDTOWER_RANKING.h"
#include "town/ConnectUserList.h"
#include "town/MainGameUIManager.h"
#include "town/P_Community.h"
#include "town/P_POST.h"
#include "town/cChat.h"
#include "town/cChatZone.h"
#include "town/cSocketProcess_Chat.h"

namespace {

using testsupport::FindListReply;
using testsupport::ListReply;

constexpr int kBagCells = 40;

class ListRepliesTest : public testsupport::TownScene {
  protected:
    void SetUp() override {
        TownScene::SetUp();
        if (HasFatalFailure()) return;
        OpenTown();
    }

    // Through the main link, flagged, as the server sends it; the chat's reply goes to its own
    // dispatcher as its link hands it on. Returns once its handler has run and a frame has laid out
    // what it made.
    void Receive(const ListReply& list, uint8_t result) {
        const std::string code = list.code;
        if (code == "205000") {
            std::vector<uint8_t> frame = list.Largest(result, false);
            frame.resize(frame.size() - 5);
            cSocketProcess_Chat::GetInstance()->DataProcess(frame.data(), static_cast<int32_t>(frame.size()));
        } else {
            app.ClearLog();
            ASSERT_TRUE(mainServer.Push(list.Largest(result)));
            ASSERT_TRUE(app.RunUntil([&] { return app.Logged("Rec = " + code); }));
        }
        app.RunFrames(1);
    }
};

TEST_F(ListRepliesTest, TheLargestReplyOfEveryListKeepsWhatItsScreenHolds) {
    struct Case {
        const char* code;
        std::function<void()> open;  // the screen the reply fills, as the player has it
        std::function<size_t()> held;
        size_t bound;
        uint8_t last = 2;  // the received items' end shows (and so takes) their first batch
        // The log's words for the records past the bound; null: " of <count> records dropped", as
        // the shared reading says it; "": the screen keeps no more and reads them all.
        const char* dropped = nullptr;
    };
    const size_t rows = reply::kMaxListRows;
    const Case cases[] = {
        {"114100", [] {}, [] { return ConnectUserList::g_Instance->lItem.size(); }, rows},
        {"114300", [] { P_Community::g_Instance->OnRanking(); },
         [] { return P_Community::g_Instance->rank.size(); }, rows},
        {"115000", [] {}, [] { return P_Hero::g_Instance->lItem.size(); }, P_Hero::kMaxRows},
        {"115955", [] {}, [] { return P_POST::g_Instance->postlist.size(); }, rows},
        {"115965", [] {}, [] { return P_POST::g_Instance->giftlist.size(); }, rows, 0},
        {"115967", [] {}, [] { return P_POST::g_Instance->giftlist.size(); }, rows, 0},
        {"116000",
         [this] {
             DeliverText("116250", 0, std::to_string(kBagCells) + "|");
             P_Inventory::g_Instance->EnablePOP(true);
         },
         [] { return static_cast<size_t>(P_Inventory::g_Instance->ItemCount); }, kBagCells, 2, ""},
        {"116050", [] {}, [] { return P_Inventory::g_Instance->lEquitItem.size(); },
         P_Inventory::g_Instance->lEquitItem.size()},
        {"119010", [] { P_ITEM_SALE::g_Instance->EnablePOP(true); },
         [] { return P_ITEM_SALE::g_Instance->EXlilst.size(); }, rows},
        {"119020", [] {}, [] { return P_EXCHANGE::g_Instance->EXlilst.size(); }, rows},
        {"126050", [] {},
         [] { return static_cast<size_t>(P_BARRACKS_MANAGEMENT::g_Instance->myativitycount); },
         P_BARRACKS_MANAGEMENT::kRows, 2, "Army list past its 30 rows, the rest dropped"},
        {"135200", [] {}, [] { return P_CLOUDTOWER_RANKING::g_Instance->Rankinglist.size(); }, rows},
        {"205000", [] { cChatZone::g_Instance->nChatType = 10; },
         [] { return cChat::g_Instance->lChat.size(); }, cChat::kMaxRows, 2, ""},
    };
    ASSERT_EQ(std::size(cases), testsupport::ListReplies().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const ListReply& list = FindListReply(c.code);
        c.open();
        app.ClearLog();
        // More of the list to come, then its end: the second adds nothing to a full list.
        Receive(list, 0);
        EXPECT_EQ(c.held(), c.bound);
        Receive(list, c.last);
        EXPECT_EQ(c.held(), c.bound);
        const std::string dropped =
            c.dropped ? c.dropped : " of " + std::to_string(list.LargestCount()) + " records dropped";
        if (!dropped.empty()) EXPECT_TRUE(app.LoggedContaining(dropped));
        EXPECT_TRUE(main->IsConnected());
    }
}

// The rows a reply makes are laid out by the frame that follows it, all at once and in order.
TEST_F(ListRepliesTest, RowsOfALongReplyAreLaidOutInArrivalOrderByTheNextFrame) {
    P_Community* community = P_Community::g_Instance;
    community->OnRanking();
    Receive(FindListReply("114300"), 2);
    ASSERT_EQ(community->rank.size(), reply::kMaxListRows);
    const float step = community->rankgrid->cellHeight;
    for (size_t i = 0; i < community->rank.size(); ++i)
        ASSERT_FLOAT_EQ(community->rank[i]->localPosition.y, -step * static_cast<float>(i)) << i;
    EXPECT_FALSE(community->rankgrid->repositionNow);
}

}  // namespace
