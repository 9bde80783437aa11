// The busiest town a player can have, one frame at a time: "MainGame" as after a login, answered by
// the sandbox's servers on 127.0.0.1 in this process, with every periodic piece the town has
// running. Prints the logic time and the operator-new allocations of a steady frame and, with the
// window built, the off-screen draw of one frame.
//
// A later piece of per-frame town work belongs in Town::Open, so that this keeps measuring the
// busiest town (the field fight, thirty hero rows counting down, thirty armies resting, the collect
// icons); a finger held on the town view keeps its drag running, and the lord skills are pressed
// whenever they are ready, so that their cool-downs always count. The lord window, the drug store,
// the smithy, the army management and the board war's board stop that drag while they are open, so
// the window's falling lights, the store's and smithy's titles, the armies' marching figures and the
// board's tiles are measured apart, over the same town; so are a duel and the reward chests.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "app/Boot.h"
#include "army_battle/BattleManager.h"
#include "army_battle/Fight_User.h"
#include "army_battle/GiftBoxItem.h"
#include "army_battle/Monster.h"
#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "army_battle/P_Fight.h"
#include "army_battle/P_Fight_Select.h"
#include "army_battle/P_GiftBox.h"
#include "army_battle/armyset.h"
#include "bench/AllocationCount.h"
#include "core/cGlobalInfos.h"
#include "core/cLoginManager.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "core/records/stHERO.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/InputField.h"
#include "heroes_items/P_DrugStore.h"
#include "heroes_items/P_FLASH_EVENT.h"
#include "heroes_items/P_FLASH_EVENT_GUIDE.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Inventory.h"
#include "heroes_items/P_Smithy.h"
#include "miniwar/PF_MINIWAR_ARMY_ARRANGEMENT.h"
#include "miniwar/PF_MINIWAR_SETHERO.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINI_WAR_TAP.h"
#include "support/FieldFight.h"
#include "support/TestClient.h"
#include "tools/sandbox/Sandbox.h"
#include "town/ConnectUserList.h"
#include "town/MainGameUIManager.h"
#include "town/PlusManager.h"
#include "town/TimerItem.h"

#ifdef CLIENT_WINDOW
#include "engine/app/Window.h"
#include "engine/render/OffscreenRenderer.h"
#endif

namespace {

constexpr float kStep = testsupport::TestClient::kStep;
constexpr int kScreenWidth = 360;
constexpr int kScreenHeight = 640;
// Frames run once the start-up replies are in, so that their after-effects (tweens, fades, the
// overlay) are over before anything is measured.
constexpr int kSettleFrames = 600;

// The town of the sandbox's sample lord: the client starts, the account logs in on the login screen
// and the town takes in its start-up replies and the chat history.
class Town {
  public:
    bool Open(std::string& error) {
#ifdef CLIENT_WINDOW
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        sdl_ = eng::SdlSession::Start(SDL_INIT_VIDEO | SDL_INIT_EVENTS, error);
        if (sdl_) target_ = eng::render::OffscreenRenderer::Create(kScreenWidth, kScreenHeight, error);
        if (target_) target_->SyncScreen();
        error.clear();  // without a surface the logic is still measured
#endif
        if (!sandbox_.problem().empty()) {
            error = "the sandbox does not listen: " + sandbox_.problem();
            return false;
        }
        cGlobalInfos::m_GateWay = "127.0.0.1";
        cGlobalInfos::m_GateWayPort = sandbox_.ports().gateway;
        // Away from the two refresh minutes, so that every start-up request goes out at once, and in
        // the machine's own hour, which is when the sandbox holds a city event in the lord's town.
        eng::Clock::SetFixed({2024, 5, 20, MachineHour(), 20, 0, 0});
        StartClient();
        if (!app_.RunUntil([] { return cLoginManager::g_Instance && !cGlobalInfos::m_MainIP.empty(); })) {
            error = "the login screen did not get the gateway's answer";
            return false;
        }
        cLoginManager* login = cLoginManager::g_Instance;
        if (!login->input_Id || !login->input_Pwd) {
            error = "the login screen has no fields";
            return false;
        }
        const sandbox::Account account = sandbox::SampleAccount();
        login->input_Id->Set(account.id);
        login->input_Pwd->Set(account.password);
        login->OnLogin();
        const bool opened = app_.RunUntil([] {
            const IPWORKSSOCKET_CHAT* chat = IPWORKSSOCKET_CHAT::g_Instance;
            return eng::SceneManager::GetActiveSceneName() == "MainGame" && MainGameUIManager::g_Instance &&
                   chat && chat->IsConnected();
        });
        if (!opened) {
            error = "the town did not open with its chat after the sample account's login";
            return false;
        }
        // The lords of the town listed beside it.
        if (ConnectUserList* users = ConnectUserList::g_Instance) {
            users->OnUserList();
            if (!app_.RunUntil([users] { return users->obj_User_List->activeSelf(); })) {
                error = "the town's connected lords did not arrive";
                return false;
            }
        }
        FillField();
        ShowCollectIcons();
        FillRoster();
        FillArmies();
        app_.RunUntil([] { return false; }, kSettleFrames);
        RunDrugStoreAndEvents();
        // A finger held on the town view, above the bottom bar: every frame runs its drag.
        eng::Input::InjectPointer(eng::PointerPhase::Down, {static_cast<float>(eng::Screen::width) / 2,
                                                            static_cast<float>(eng::Screen::height) * 0.75f});
        app_.RunFrames(2);
        // A capturing sink would cost the log lines (the pings) allocations of its own.
        app_.StopCapturingLog();
        return true;
    }

    // A player who presses every lord skill the moment it is ready again.
    void RunFrame() {
        if (MainGameUIManager* town = MainGameUIManager::g_Instance) {
            town->Skill_level10();
            town->Skill_level20();
            town->Skill_level30();
            town->Skill_level50();
            town->Skill_level80();
        }
        eng::Application::RunFrame(kStep);
    }

    // The lord window as the town's lord button opens it, its replies in and its lights falling as
    // they do for as long as it stays open.
    void OpenLordWindow() {
        if (MainGameUIManager* town = MainGameUIManager::g_Instance) town->OnExchange();
        app_.RunUntil([] { return false; }, kSettleFrames);
    }
    void CloseLordWindow() {
        if (P_Inventory* window = P_Inventory::g_Instance) window->EnablePOP(false);
        app_.RunFrames(2);
    }

    // The drug store as the town's button opens it, its material counts in and its title turning.
    void OpenDrugStore() {
        if (MainGameUIManager* town = MainGameUIManager::g_Instance) town->OnDrugStore();
        app_.RunUntil([] { return false; }, kSettleFrames);
    }
    void CloseDrugStore() {
        if (P_DrugStore* store = P_DrugStore::g_Instance) store->EnablePOP(false);
        app_.RunFrames(2);
    }

    // The board war as the town's 대전 button opens it: the window on the board in the hero setting,
    // as many of the roster's heroes placed as the lord may, the rest of the cards beside it.
    void OpenBoardWar() {
        if (MainGameUIManager* town = MainGameUIManager::g_Instance) town->OnBoardWar();
        app_.RunUntil([] { return false; }, kSettleFrames);
        P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance;
        if (!board) return;
        for (int32_t i = 0; i < 12 && board->sethero < board->maxhero && !board->useHero.empty(); ++i) {
            if (auto* card = board->useHero.front()->GetComponent<PF_MINIWAR_SETHERO>()) card->Onclick();
            if (PF_MINIWAR_ARMY_ARRANGEMENT* tile = board->TileAt(72 + 2 * i)) tile->Ontouch();
        }
        app_.RunFrames(2);
    }
    void CloseBoardWar() {
        if (P_MINI_WAR_TAP* window = P_MINI_WAR_TAP::g_Instance) window->OnExit();
        app_.RunFrames(2);
    }

    // The smithy as the town's forge opens it, its stones in and its smith hammering.
    void OpenSmithy() {
        if (MainGameUIManager* town = MainGameUIManager::g_Instance) town->OnSmithy();
        app_.RunUntil([] { return false; }, kSettleFrames);
    }
    void CloseSmithy() {
        if (P_Smithy* smithy = P_Smithy::g_Instance) smithy->EnablePOP(false);
        app_.RunFrames(2);
    }

    // A duel between two lords at its busiest: every round a special strike on both sides, with
    // its sparks and damage texts, between fighters that never fall. The rounds go round again
    // before the twelfth, so the duel never ends.
    void OpenDuel() {
        P_Fight* arena = P_Fight::g_Instance;
        P_Fight_Select* select = P_Fight_Select::g_Instance;
        if (!arena || !select || !PlusManager::g_Instance) return;
        PlusManager::g_Instance->bAIFight = false;
        arena->EnablePOP(true);
        select->EnablePOP(true);
        constexpr int32_t kEndlessHp = 2'000'000'000;
        select->StartGame(20, 0, kEndlessHp, 20, 0, kEndlessHp);
        for (Fight_User* user : {arena->User_Red, arena->User_Blue})
            user->SetSkillList("6&6&6&6&6&6&6&6&6&6&6&6&");
        app_.RunUntil([arena] { return arena->nRound > 0; }, kSettleFrames * 2);
    }
    void RunDuelFrame() {
        if (P_Fight* arena = P_Fight::g_Instance; arena && arena->nRound >= 11) arena->nRound = 1;
        RunFrame();
    }
    void CloseDuel() {
        if (P_Fight* arena = P_Fight::g_Instance) {
            arena->bGame = false;
            arena->CancelInvoke();
            arena->EnablePOP(false);
        }
        app_.RunFrames(2);
    }

    // The reward chests with every line falling and a box's prize turning without end.
    void OpenChests() {
        P_GiftBox* chests = P_GiftBox::g_Instance;
        if (!chests) return;
        chests->EnablePOP(true);
        app_.RunUntil([] { return false; }, kSettleFrames);
    }
    void RunChestsFrame() {
        if (P_GiftBox* chests = P_GiftBox::g_Instance)
            if (GiftBoxItem* box = chests->lBox[4]; box && !box->bTurnItem) {
                box->bOpen = true;
                box->bTurnItem = true;
            }
        RunFrame();
    }
    void CloseChests() {
        if (P_GiftBox* chests = P_GiftBox::g_Instance) chests->EnablePOP(false);
        app_.RunFrames(2);
    }

    // The army management as the '+' menu leaves it, over the armies already in: its figures march.
    void OpenArmies() {
        if (P_BARRACKS_MANAGEMENT* army = P_BARRACKS_MANAGEMENT::g_Instance) army->EnablePOP(true);
        app_.RunUntil([] { return false; }, kSettleFrames);
    }
    // One frame's work of the rows, as the frame's behaviour step runs it.
    static void StepArmyRows() {
        eng::Time::deltaTime = kStep;
        if (P_BARRACKS_MANAGEMENT* army = P_BARRACKS_MANAGEMENT::g_Instance)
            for (armyset* row : army->armylist)
                row->Update();
    }
    void CloseArmies() {
        if (P_BARRACKS_MANAGEMENT* army = P_BARRACKS_MANAGEMENT::g_Instance) army->OnCancel();
        app_.RunFrames(2);
    }

    static int MachineHour() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local.tm_hour;
    }

    // The countdowns of the drug store and the city events all running: the lord in the healing
    // bed (his countdown runs with the store closed), both elixir buffs, and the city event of this
    // hour with its icon shown (its guide, which opens once, closed again).
    static void RunDrugStoreAndEvents() {
        constexpr int32_t kEndless = 2'000'000'000;
        if (P_DrugStore* store = P_DrugStore::g_Instance) store->nResurrectionTime = kEndless;
        if (P_FLASH_EVENT* events = P_FLASH_EVENT::g_Instance)
            events->nReinforcePotion_Time1 = events->nReinforcePotion_Time2 = kEndless;
        if (P_FLASH_EVENT_GUIDE* guide = P_FLASH_EVENT_GUIDE::g_Instance) guide->OnNotcityMove();
    }

    // The field hunt at its busiest: every spot taken by a wandering monster (the sandbox's three
    // of the town's start-up among them), the queues full, the lord in a fight with a named boss
    // that neither of them can end, and a monster with its five drop boxes open, their lights
    // blinking behind the items.
    static void FillField() {
        BattleManager* field = BattleManager::g_Instance;
        if (!field || !field->Monster_User) return;
        constexpr int32_t kBoss = 8000;
        for (int32_t i = 0; i < static_cast<int32_t>(BattleManager::kMaxSpots); ++i)
            field->Setitem(kBoss + i, 5 + 10 * i, i < 2 ? 1 : 0);
        field->Setitem(8100, 30, 0);
        field->Setitem(8101, 60, 1);
        field->Setitem(8102, 90, 1);
        Monster* boss = nullptr;
        Monster* looted = nullptr;
        for (const eng::Ref<eng::GameObject>& obj : field->lItem) {
            Monster* m = obj ? obj->GetComponent<Monster>() : nullptr;
            if (!m) continue;
            if (m->nMonsterUnique == kBoss) boss = m;
            if (!looted && m->nMonsterUnique < kBoss) looted = m;
        }
        if (looted) {
            for (int32_t item = 82; item <= 86; ++item)
                looted->AddBoxItem(item, item - 80);
            looted->nDropBoxCount = 5;
            looted->DropBox();
        }
        if (!boss) return;
        constexpr int32_t kEndless = 2'000'000'000;
        testsupport::SetFigures(
            *field->Monster_User,
            {.hp = kEndless, .attack = 500, .defense = 100, .evasion = 20, .block = 20, .critical = 20});
        testsupport::StartFight(
            *boss,
            {.hp = kEndless, .attack = 400, .defense = 100, .evasion = 20, .block = 20, .critical = 20});
    }

    // The farm and the mine ready, swaying to be collected and, reported ready once more, each
    // alternating a second sprite; the heal icon playing its end animation.
    void ShowCollectIcons() {
        MainGameUIManager* town = MainGameUIManager::g_Instance;
        cSocketProcess* process = cSocketProcess::GetInstance();
        if (!town || !process) return;
        app_.RunUntil(
            [town] { return town->TimerItem_Food->Tappable() && town->TimerItem_Gold->Tappable(); });
        process->req_FarmMineInfo();
        app_.RunUntil(
            [town] { return town->TimerItem_Food->bDoubleItem && town->TimerItem_Gold->bDoubleItem; });
        town->TimerItem_HeroHeal->SetItem("군주부활1", 0, 0);
    }

    // The busiest roster: thirty rows, every one counting a task down, none of them near its end
    // (an end asks for the list again). The sandbox's own list is in by now and is replaced.
    static void FillRoster() {
        P_Hero* roster = P_Hero::g_Instance;
        if (!roster) return;
        roster->ClearItem();
        constexpr std::array<uint8_t, 10> kTasks = {1, 3, 5, 7, 9, 10, 12, 13, 15, 20};
        for (size_t i = 0; i < P_Hero::kRows; ++i) {
            stHERO h;
            h.nUnique = i == 0 ? -1 : 6000 + static_cast<int64_t>(i);
            h.nHeroType = 1 + static_cast<int32_t>(i);
            h.nGrade = i == 0 ? 0 : static_cast<uint8_t>(1 + i % 4);
            h.nLevel = 20;
            h.nState = kTasks[i % kTasks.size()];
            h.nTime = 36000 + static_cast<int32_t>(i) * 61;
            roster->Setitem(&h);
        }
    }

    // The busiest army list: thirty armies of veterans, every one resting for days (its countdown
    // runs whether the list is shown or not), the first selected so that it writes the pane's
    // countdown. The sandbox's own list is replaced.
    static void FillArmies() {
        P_BARRACKS_MANAGEMENT* army = P_BARRACKS_MANAGEMENT::g_Instance;
        if (!army) return;
        army->ClearItem(true);
        constexpr std::array<const char*, 7> kClasses = {"swords", "spears", "bows",  "horses",
                                                         "gun",    "shield", "cannon"};
        constexpr int32_t kResting = 2;
        constexpr uint8_t kRestTask = 15;
        for (size_t i = 0; i < P_BARRACKS_MANAGEMENT::kRows; ++i) {
            const int32_t troops = 150 + static_cast<int32_t>(i);
            army->SetEITEM(kRestTask, 360000.0f + static_cast<float>(i) * 61, kResting,
                           6000 + static_cast<int64_t>(i), i == 0 ? 0 : 1, std::to_string(1 + i),
                           kClasses[i % kClasses.size()], 200, troops, troops * 4, troops * 2, troops * 10, 1,
                           8000, 6000, 7000);
        }
        army->SelectAgain();
    }

    bool CanDraw() const {
#ifdef CLIENT_WINDOW
        return target_ != nullptr;
#else
        return false;
#endif
    }
    void Draw() {
#ifdef CLIENT_WINDOW
        target_->Render();
#endif
    }

  private:
#ifdef CLIENT_WINDOW
    std::unique_ptr<eng::SdlSession> sdl_;
    std::unique_ptr<eng::render::OffscreenRenderer> target_;
#endif
    testsupport::TestClient app_;  // resets the engine and the session first
    sandbox::Sandbox sandbox_{sandbox::Ports{0, 0, 0}};
};

Town* g_town = nullptr;

// The game clock moves on with the frames, so a run also takes in the refresh minutes, whose
// requests allocate, and the field fight sends both HP values after every blow: "allocating" counts
// those frames. A frame that sends nothing allocates nothing.
void BM_TownFrame(benchmark::State& state) {
    bench::Run(state, "logic of one frame", [] { g_town->RunFrame(); });
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same town under the lord window: the drag stops there, the window's lights fall.
void BM_TownFrameLordWindow(benchmark::State& state) {
    g_town->OpenLordWindow();
    bench::Run(state, "logic of one frame, lord window open", [] { g_town->RunFrame(); });
    g_town->CloseLordWindow();
}
BENCHMARK(BM_TownFrameLordWindow)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same town under the drug store: the drag stops there, the store's title turns.
void BM_TownFrameDrugStore(benchmark::State& state) {
    g_town->OpenDrugStore();
    bench::Run(state, "logic of one frame, drug store open", [] { g_town->RunFrame(); });
    g_town->CloseDrugStore();
}
BENCHMARK(BM_TownFrameDrugStore)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same town under the smithy: the drag stops there, the smith hammers.
void BM_TownFrameSmithy(benchmark::State& state) {
    g_town->OpenSmithy();
    bench::Run(state, "logic of one frame, smithy open", [] { g_town->RunFrame(); });
    g_town->CloseSmithy();
}
BENCHMARK(BM_TownFrameSmithy)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same town under the army management: the drag stops there, thirty squads march.
void BM_TownFrameArmy(benchmark::State& state) {
    g_town->OpenArmies();
    bench::Run(state, "logic of one frame, army management open", [] { g_town->RunFrame(); });
    g_town->CloseArmies();
}
BENCHMARK(BM_TownFrameArmy)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What the thirty army rows add to such a frame: their figures' march and their countdowns alone.
void BM_TownArmyRows(benchmark::State& state) {
    g_town->OpenArmies();
    bench::Run(state, "thirty army rows of one frame, shown", [] { g_town->StepArmyRows(); });
    g_town->CloseArmies();
}
BENCHMARK(BM_TownArmyRows)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same town under a duel at its busiest: the drag stops there, the fighters strike.
void BM_TownFrameDuel(benchmark::State& state) {
    g_town->OpenDuel();
    bench::Run(state, "logic of one frame, duel under way", [] { g_town->RunDuelFrame(); });
    g_town->CloseDuel();
}
BENCHMARK(BM_TownFrameDuel)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same town under the reward chests: their lines fall, a prize turns.
void BM_TownFrameChests(benchmark::State& state) {
    g_town->OpenChests();
    bench::Run(state, "logic of one frame, reward chests open", [] { g_town->RunChestsFrame(); });
    g_town->CloseChests();
}
BENCHMARK(BM_TownFrameChests)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same town under the board war's board: the drag stops there, the tiles look after their
// troop icons every frame.
void BM_TownFrameBoardWar(benchmark::State& state) {
    g_town->OpenBoardWar();
    bench::Run(state, "logic of one frame, board war open", [] { g_town->RunFrame(); });
    g_town->CloseBoardWar();
}
BENCHMARK(BM_TownFrameBoardWar)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TownDraw(benchmark::State& state) {
    if (!g_town->CanDraw()) {
        state.SkipWithError("no off-screen surface (the window is not built, or SDL did not start)");
        return;
    }
    bench::Run(state, "off-screen draw of one frame", [] { g_town->Draw(); });
}
BENCHMARK(BM_TownDraw)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::string error;
    auto town = std::make_unique<Town>();
    if (!town->Open(error)) {
        std::fprintf(stderr, "town_bench: %s\n", error.c_str());
        return 1;
    }
    g_town = town.get();
    benchmark::RunSpecifiedBenchmarks();
    g_town = nullptr;
    town.reset();
    benchmark::Shutdown();
    return 0;
}
