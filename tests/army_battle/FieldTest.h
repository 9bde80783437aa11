#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "army_battle/BattleManager.h"
#include "army_battle/Monster.h"
#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "support/FakeServer.h"
#include "support/FieldFight.h"
#include "support/GlobalManager.h"
#include "support/ReplyWriter.h"
#include "support/TestClient.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

namespace fieldtest {

using namespace std::chrono_literals;
using testsupport::FakeServer;
using testsupport::FightFigures;
using testsupport::Request;

constexpr int32_t kLord = 1001;

// A request as the server read it: its six-digit code and its fields.
struct Sent {
    std::string code;
    std::vector<std::string> fields;
    friend bool operator==(const Sent&, const Sent&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Sent& s) {
    os << s.code;
    for (const std::string& f : s.fields)
        os << " " << f;
    return os;
}

// The town after a login with its field, the main link up on a fake server; the town's start-up
// requests already taken in.
class FieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const testsupport::GlobalManager g = testsupport::BuildLoggedInGlobals();
        main = g.main;
        proto = g.proto;
        cGlobalInfos::nUniqueID = kLord;
        cGlobalInfos::nCastleType = 25;
        ASSERT_TRUE(app.Connect(*main, "127.0.0.1", mainServer.port()) && mainServer.WaitForClient(10s));
        eng::Clock::SetFixed({2024, 5, 20, 10, 20, 10, 0});
        ASSERT_TRUE(eng::SceneManager::LoadScene("MainGame"));
        app.RunFrames(1);
        field = BattleManager::g_Instance;
        town = MainGameUIManager::g_Instance;
        ASSERT_NE(field, nullptr);
        ASSERT_NE(town, nullptr);
        lord = field->Monster_User;
        ASSERT_NE(lord, nullptr);
        Drain();
    }

    void TearDown() override { eng::Clock::UseSystem(); }

    // Everything the server got since the last call, pings left out. A marker request sent last
    // shows that the link has passed on everything before it.
    std::vector<Sent> Drain() {
        proto->req_RewardAd();
        EXPECT_TRUE(mainServer.WaitForCode("111800", 10s));
        std::vector<Sent> sent;
        for (const Request& r : mainServer.requests())
            if (r.code != "000000" && r.code != "111800") sent.push_back({r.code, r.fields});
        mainServer.ClearRequests();
        return sent;
    }

    // Only those of one code.
    std::vector<Sent> Drain(const std::string& code) {
        std::vector<Sent> all = Drain(), hits;
        for (Sent& s : all)
            if (s.code == code) hits.push_back(std::move(s));
        return hits;
    }

    void SetAutoHunt(bool on) { LordState::g_Instance->SetAutoHunt(on); }

    // The monster the last Setitem made, or null.
    Monster* Spawned() const {
        if (field->lItem.empty() || !field->lItem.back()) return nullptr;
        return field->lItem.back()->GetComponent<Monster>();
    }

    Monster* Spawn(int32_t id, int32_t level, int32_t type = 0) {
        const size_t before = field->lItem.size();
        field->Setitem(id, level, type);
        return field->lItem.size() > before ? Spawned() : nullptr;
    }

    // A monster in a spot and the lord, each with their figures, fighting from now on.
    Monster* Fight(const FightFigures& lordFigures, const FightFigures& monsterFigures, int32_t level = 30,
                   int32_t type = 0) {
        testsupport::SetFigures(*lord, lordFigures);
        Monster* m = Spawn(3001, level, type);
        if (m) testsupport::StartFight(*m, monsterFigures);
        return m;
    }

    // Frames of `step` seconds until pred holds, at most `seconds`; the seconds it took, or -1.
    static float SecondsUntil(const std::function<bool()>& pred, float seconds,
                              float step = testsupport::TestClient::kStep) {
        float elapsed = 0;
        while (!pred()) {
            if (elapsed > seconds) return -1;
            eng::Application::RunFrame(step);
            elapsed += step;
        }
        return elapsed;
    }

    // Hands a text reply to the dispatcher as the main link does with a whole message.
    void Deliver(const std::string& code, uint8_t result, const std::string& text = {}) {
        const std::vector<uint8_t> frame = testsupport::ReplyWriter(code).Head(result, 0).Text(text).Frame();
        constexpr size_t kEnd = 5;  // "<End>", which the link cuts off
        proto->DataProcess(frame.data(), static_cast<int32_t>(frame.size() - kEnd));
    }

    bool TurnPending() const {
        return field->IsInvoking("UserAttackTurn") || field->IsInvoking("MonsterAttackTurn");
    }

    testsupport::TestClient app;
    FakeServer mainServer;
    IPWORKSSOCKET* main = nullptr;
    cSocketProcess* proto = nullptr;
    BattleManager* field = nullptr;
    MainGameUIManager* town = nullptr;
    Monster* lord = nullptr;
};

}  // namespace fieldtest
