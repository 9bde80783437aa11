// The largest reply of each list code, in the town after a login: the message as its link takes it
// in, one whole piece (the body inflated, the records read, the rows of its screen made), and the
// frame that follows (the rows laid out and started). Each list starts empty, as when its screen
// asks afresh; the slowest of these is what one hostile reply can hold a frame for.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "heroes_items/P_EXCHANGE.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_ITEM_SALE.h"
#include "heroes_items/P_Inventory.h"
#include "support/GlobalManager.h"
#include "support/LargestReplies.h"
#include "support/ReplyWriter.h"
#include "support/TestClient.h"
#include "tower_raid/P_CLOUDTOWER_RANKING.h"
#include "town/ConnectUserList.h"
#include "town/P_Community.h"
#include "town/P_POST.h"
#include "town/cChatZone.h"
#include "town/cSocketProcess_Chat.h"

namespace {

constexpr float kStep = testsupport::TestClient::kStep;

// The town with its links down and no watch on them (as after a log-out), fed by hand.
class Town {
  public:
    Town() {
        const testsupport::GlobalManager g = testsupport::BuildLoggedInGlobals();
        g.global->AddComponent<cSocketProcess_Chat>();
        g.proto->bLogout = true;
        cGlobalInfos::nUniqueID = 1001;
        cGlobalInfos::nCastleType = 25;
        cGlobalInfos::strNickname = "모래성주";
        eng::SceneManager::LoadScene("MainGame");
        client_.RunFrames(2);
        Dispatch(testsupport::ReplyWriter("116250").Head(0, 0).Text("40|").Frame());
    }

    // The frame as the stream cutter hands it to the link: the terminator gone, one end piece.
    static eng::net::Piece Piece(std::vector<uint8_t> frame) {
        frame.resize(frame.size() - 5);
        return {std::move(frame), true};
    }
    void Dispatch(std::vector<uint8_t> frame) {
        const eng::net::Piece piece = Piece(std::move(frame));
        cSocketProcess::GetInstance()->DataProcess(piece.bytes.data(),
                                                   static_cast<int32_t>(piece.bytes.size()));
    }
    void Frame() { eng::Application::RunFrame(kStep); }

  private:
    testsupport::TestClient client_;
};

struct ListCase {
    const char* code;
    std::function<void()> open;   // once, before the first reply
    std::function<void()> clear;  // before each reply, unmeasured
};

const std::vector<ListCase>& Cases() {
    static const std::vector<ListCase> cases = {
        {"114100", [] {}, [] { ConnectUserList::g_Instance->ClearItem(); }},
        {"114300", [] {}, [] { P_Community::g_Instance->rankclear(); }},
        {"115000", [] {}, [] { P_Hero::g_Instance->ClearItem(); }},
        {"115955", [] {}, [] { P_POST::g_Instance->Clear(); }},
        {"115965", [] {}, [] { P_POST::g_Instance->giftlist.clear(); }},
        {"115967", [] {}, [] { P_POST::g_Instance->giftlist.clear(); }},
        {"116000", [] { P_Inventory::g_Instance->EnablePOP(true); },
         [] { P_Inventory::g_Instance->bItemListEnded = true; }},
        {"116050", [] {}, [] {}},
        {"119010", [] { P_ITEM_SALE::g_Instance->EnablePOP(true); },
         [] { P_ITEM_SALE::g_Instance->ClearItem(); }},
        {"119020", [] {}, [] { P_EXCHANGE::g_Instance->ClearItem(); }},
        {"126050", [] {}, [] { P_BARRACKS_MANAGEMENT::g_Instance->ClearItem(false); }},
        {"135200", [] {}, [] { P_CLOUDTOWER_RANKING::g_Instance->ClearItem(); }},
        {"205000", [] { cChatZone::g_Instance->nChatType = cChatZone::kAllChat; }, [] {}},
    };
    return cases;
}

void BM_LargestListReply(benchmark::State& state) {
    const ListCase& c = Cases()[static_cast<size_t>(state.range(0))];
    const testsupport::ListReply& list = testsupport::FindListReply(c.code);
    // Chat lines come unflagged, as the chat server sends every message.
    const bool chat = std::string(c.code) == "205000";
    const eng::net::Piece piece = Town::Piece(list.Largest(2, !chat));
    Town town;
    ServerLink* link = chat ? static_cast<ServerLink*>(IPWORKSSOCKET_CHAT::g_Instance)
                            : static_cast<ServerLink*>(IPWORKSSOCKET::g_Instance);
    c.open();
    town.Frame();
    for (auto _ : state) {
        state.PauseTiming();
        c.clear();
        town.Frame();  // the cleared rows freed
        state.ResumeTiming();
        link->DateProcess(piece);
        town.Frame();
    }
    state.SetLabel(std::string(c.code) + ", " + std::to_string(list.LargestCount()) + " records");
}
BENCHMARK(BM_LargestListReply)->DenseRange(0, 11)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
