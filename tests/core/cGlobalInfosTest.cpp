/*
 * Checks the process-wide session values in cGlobalInfos: their start values, the gateway host
 * copied from the settings, the developer account test, UTF-16 text conversion and the order of
 * steps on quitting. Because settings, session values, close hooks and the quit flag are shared by
 * all tests in the process, the fixture saves and restores what it can, and the quit tests reset
 * the application flag themselves.
 */
#include "core/cGlobalInfos.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/Config.h"
#include "engine/app/Application.h"
#include "engine/app/Settings.h"

namespace fs = std::filesystem;

namespace {

class cGlobalInfosTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Saved before the assertion because googletest runs TearDown even after a fatal failure
        // in SetUp, and it would then write back a blank copy.
        savedSettings_ = eng::Settings::Current();
        ASSERT_FALSE(temp_.path().empty());
        dir_ = temp_.path();
        Config::ResetForTests(dir_.string());
        cGlobalInfos::ResetSession();
    }
    void TearDown() override {
        // The hooks hold references to locals of a finished test, so they must go.
        cGlobalInfos::onCloseMainLink = nullptr;
        cGlobalInfos::onCloseChatLink = nullptr;
        // Has to come before ResetSession, which copies gateway_host from the current settings
        // into m_GateWay.
        eng::Settings::Current() = savedSettings_;
        cGlobalInfos::ResetSession();
        Config::ResetForTests({});
    }

    eng::Settings savedSettings_;
    testsupport::TempDir temp_{"globalinfos-test"};
    fs::path dir_;
};

TEST_F(cGlobalInfosTest, ConvertStringKeepsEveryNonZeroUnit) {
    struct Case {
        std::u16string units;
        std::string expected;
    };
    // A zero unit is skipped wherever it stands and does not end the text, so A, 0, B, 0, 0 gives
    // "AB". Zeros go before surrogates are paired, which is why the split pair still yields one
    // four-byte character.
    const Case cases[] = {
        {{u'A', 0, u'B', 0, 0}, "AB"},
        {{0, 0, 0, 0}, ""},
        {{}, ""},
        {{0, u'\uAD70', u'\uC8FC'}, "\xEA\xB5\xB0\xEC\xA3\xBC"},
        {{char16_t(0xD83D), 0, char16_t(0xDE00)}, "\xF0\x9F\x98\x80"},  // the 0 between the halves is skipped
        {{u'x', char16_t(0xDC00)}, "x\xEF\xBF\xBD"},                    // a lone surrogate is replaced
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(cGlobalInfos::ConvertString(c.units), c.expected);
        EXPECT_EQ(cGlobalInfos::ConvertString(c.units.data(), c.units.size()), c.expected);
    }
    // A null pointer gives an empty string even when the length claims four units.
    EXPECT_EQ(cGlobalInfos::ConvertString(nullptr, 4), "");
}

TEST_F(cGlobalInfosTest, ResetSessionRestoresEveryStartValue) {
    // Set before the reset, and unlike the other values here it must survive: m_GateWay has to
    // pick it up.
    eng::Settings::Current().gateway_host = "gw.example";
    cGlobalInfos::m_MainGateWay = 180;
    cGlobalInfos::m_ChatGateWay = 104;
    cGlobalInfos::m_MainIP = "10.0.0.1";
    cGlobalInfos::m_MainPort = 9000;
    cGlobalInfos::nUniqueID = 42;
    cGlobalInfos::strNickname = "lord";
    cGlobalInfos::bFistLoadAd = false;
    cGlobalInfos::nMyLogOut = true;
    cGlobalInfos::ResetSession();

    EXPECT_EQ(cGlobalInfos::m_strMainVersion, "103");
    EXPECT_EQ(cGlobalInfos::m_strChatVersion, "100");
    EXPECT_EQ(cGlobalInfos::m_ClinetVersion, "20211013");
    EXPECT_EQ(cGlobalInfos::m_GameServerLocate, -1);
    EXPECT_EQ(cGlobalInfos::m_ChatServerLocate, -1);
    EXPECT_EQ(cGlobalInfos::m_GateWay, "gw.example");
    EXPECT_EQ(cGlobalInfos::m_GateWayPort, 16008);
    EXPECT_EQ(cGlobalInfos::m_MainIP, "");
    EXPECT_EQ(cGlobalInfos::m_MainPort, 0);
    EXPECT_EQ(cGlobalInfos::_TestCount, 0);
    EXPECT_EQ(cGlobalInfos::m_MainGateWay, 80);
    EXPECT_EQ(cGlobalInfos::m_ChatGateWay, 10);
    EXPECT_EQ(cGlobalInfos::nUniqueID, 0);
    EXPECT_EQ(cGlobalInfos::strNickname, "");
    EXPECT_TRUE(cGlobalInfos::bFistLoadAd);
    EXPECT_FALSE(cGlobalInfos::bFirstBanner);
    EXPECT_FALSE(cGlobalInfos::nMyLogOut);
}

TEST_F(cGlobalInfosTest, GatewayHostComesFromTheSettings) {
    eng::Settings::Current().gateway_host = "gateway.test";
    cGlobalInfos::ApplySettings();
    EXPECT_EQ(cGlobalInfos::m_GateWay, "gateway.test");
}

TEST_F(cGlobalInfosTest, DeveloperAccountNeedsANonEmptyMatchingId) {
    struct Case {
        const char* developerId;
        const char* storedLoginId;
        bool expected;
    };
    // Two empty strings are equal, so a plain comparison would make a player without a login a
    // developer; the first row guards against that. The last row shows that case matters.
    const Case cases[] = {
        {"", "", false},  // no developer id configured: nobody, not even an empty login
        {"", "lord01", false},    {"dev01", "", false},      {"dev01", "lord01", false},
        {"dev01", "dev01", true}, {"dev01", "DEV01", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.developerId) + "/" + c.storedLoginId);
        eng::Settings::Current().developer_account_id = c.developerId;
        Config::setString(CONFIGIDX::LOGIN_ID, c.storedLoginId);
        EXPECT_EQ(cGlobalInfos::DeveloperAccountId(), c.developerId);
        EXPECT_EQ(cGlobalInfos::IsDeveloperAccount(), c.expected);
    }
}

TEST_F(cGlobalInfosTest, ThisBuildIsThePcPlayer) {
    EXPECT_FALSE(cGlobalInfos::IsPlatformAndroid());
    EXPECT_FALSE(cGlobalInfos::IsPlatformIOS());
    EXPECT_FALSE(cGlobalInfos::IsPlatformMobile());
    EXPECT_TRUE(cGlobalInfos::IsPlatformPC());
}

TEST_F(cGlobalInfosTest, ApplicationQuitClosesMainThenChatThenQuits) {
    // The quit flag outlives a test. Left set, it would make the hooks below record the "late-"
    // names, so it is cleared before and after.
    eng::Application::Reset();
    std::vector<std::string> order;
    cGlobalInfos::onCloseMainLink = [&] {
        // The recorded name carries two facts, the position in the order and whether quitting had
        // already begun, so the one comparison below proves both links close before the quit.
        order.push_back(eng::Application::IsQuitting() ? "late-main" : "main");
    };
    cGlobalInfos::onCloseChatLink = [&] {
        order.push_back(eng::Application::IsQuitting() ? "late-chat" : "chat");
    };
    cGlobalInfos::ApplicationQuit();
    EXPECT_EQ(order, (std::vector<std::string>{"main", "chat"}));
    EXPECT_TRUE(eng::Application::IsQuitting());
    eng::Application::Reset();
}

TEST_F(cGlobalInfosTest, ApplicationQuitWithoutLinksStillQuits) {
    eng::Application::Reset();
    // No hook is set at this point, so quitting must cope with both being empty.
    cGlobalInfos::ApplicationQuit();
    EXPECT_TRUE(eng::Application::IsQuitting());
    eng::Application::Reset();
}

}  // namespace
