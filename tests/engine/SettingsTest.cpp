/*
 * Checks how client settings are parsed from JSON, loaded from a file and completed with a data
 * folder. Parse hands back a Settings object of its own, while Load writes to the one behind
 * Settings::Current(), which outlives a test. The fixture therefore saves that object first and
 * restores it at the end, and ScopedEnv does the same for environment variables. A log sink
 * gathers lines during each test, so the checks cover what is reported as well as what is read.
 */
#include "engine/app/Settings.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace fs = std::filesystem;
using eng::Settings;

namespace {

// Sets an environment variable for the scope of a test and puts the old value back.
class ScopedEnv {
  public:
    // A null value unsets the variable, so a test can also run without it. Only the pointer to the
    // name is kept, so the name must outlive this object; the tests pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because a later setenv may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    // Stays disengaged if the variable was not set, which is different from set but empty: the
    // destructor then unsets it instead of setting "".
    std::optional<std::string> old_;
};

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Saved before the assertion below, because TearDown runs even after SetUp fails and would
        // otherwise assign a default-constructed Settings.
        saved_ = Settings::Current();
        ASSERT_FALSE(temp_.path().empty());
        dir_ = temp_.path();
        // The sink captures this, so TearDown has to remove it before the fixture is destroyed.
        sink_ = eng::Log::AddSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        eng::Log::RemoveSink(sink_);
        Settings::Current() = saved_;
    }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is returned.
        std::ofstream(p) << text;
        return p;
    }

    bool LogMentions(const std::string& text) const {
        for (const auto& l : logs_) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }

    Settings saved_;
    testsupport::TempDir temp_{"settings-test"};
    fs::path dir_;
    std::vector<std::string> logs_;
    int sink_ = 0;
};

TEST_F(SettingsTest, EveryKeyIsRead) {
    bool ok = false;
    const Settings s = Settings::Parse(R"({
        "gateway_host": "gw.test", "notice_host": "notice.test", "account_web_host": "acct.test",
        "store_page": "page", "developer_account_id": "dev01", "phone_number": "010", "email": "a@b",
        "advert_ids": {"banner": "b1", "reward": "r1"}, "data_dir": "/d", "resources_dir": "/r",
        "desktop_rewarded_video": true})",
                                       &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.gateway_host, "gw.test");
    EXPECT_EQ(s.notice_host, "notice.test");
    EXPECT_EQ(s.account_web_host, "acct.test");
    EXPECT_EQ(s.store_page, "page");
    EXPECT_EQ(s.developer_account_id, "dev01");
    EXPECT_EQ(s.phone_number, "010");
    EXPECT_EQ(s.email, "a@b");
    EXPECT_EQ(s.advert_ids, (std::map<std::string, std::string>{{"banner", "b1"}, {"reward", "r1"}}));
    EXPECT_EQ(s.data_dir, "/d");
    EXPECT_EQ(s.resources_dir, "/r");
    EXPECT_TRUE(s.desktop_rewarded_video);
    // An empty log shows that none of the keys above was reported as unknown or mistyped.
    EXPECT_TRUE(logs_.empty());
}

// Bad entries cost only themselves: the parse still succeeds and the good keys around them are
// kept. Each bad key is logged by name, but its value is not, since settings can hold personal
// data.
TEST_F(SettingsTest, UnknownKeysAndWrongTypesAreLoggedAndSkippedWithoutTheirValues) {
    bool ok = false;
    const Settings s = Settings::Parse(R"({"gateway_host": "gw.test", "gateway_port": 1234,
        "notice_host": 5, "email": "private@mail", "phone_number": ["0105551234"],
        "advert_ids": {"banner": "b1", "bad": 7}, "desktop_rewarded_video": "yes"})",
                                       &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.gateway_host, "gw.test");
    EXPECT_EQ(s.notice_host, "");
    EXPECT_EQ(s.phone_number, "");
    EXPECT_EQ(s.email, "private@mail");
    // Entries of the nested map are judged one at a time: "bad" holds a number and is dropped,
    // while "banner" stays.
    EXPECT_EQ(s.advert_ids, (std::map<std::string, std::string>{{"banner", "b1"}}));
    EXPECT_TRUE(LogMentions("gateway_port"));
    EXPECT_TRUE(LogMentions("notice_host"));
    EXPECT_TRUE(LogMentions("phone_number"));
    EXPECT_TRUE(LogMentions("bad"));
    EXPECT_FALSE(s.desktop_rewarded_video);
    EXPECT_TRUE(LogMentions("desktop_rewarded_video"));
    EXPECT_FALSE(LogMentions("0105551234"));
    // The email was accepted, and even so its value must not show up in the log.
    EXPECT_FALSE(LogMentions("private@mail"));
}

// Some of these texts are valid JSON but not an object, such as [1, 2] and null; the others are
// not valid JSON at all. Both kinds fail the whole parse with one log line.
TEST_F(SettingsTest, MalformedTextGivesTheDefaults) {
    for (const std::string text :
         {"", "{", "[1, 2]", "null", "\"gw\"", "{\"gateway_host\": \"x\",}", "\xff\xfe"}) {
        SCOPED_TRACE(text);
        logs_.clear();
        // Starts as true so that the check below proves Parse wrote false.
        bool ok = true;
        const Settings s = Settings::Parse(text, &ok);
        EXPECT_FALSE(ok);
        // For the text with the trailing comma this also shows that nothing is half taken: the
        // host is the default, not "x".
        EXPECT_EQ(s.gateway_host, "127.0.0.1");
        EXPECT_EQ(s.developer_account_id, "");
        EXPECT_EQ(logs_.size(), 1u);
    }
}

TEST_F(SettingsTest, LoadReadsTheFileNamedByTheEnvironment) {
    const fs::path file =
        Write("client.json", R"({"gateway_host": "env.test", "developer_account_id": "dev"})");
    ScopedEnv env("CLIENT_SETTINGS", file.c_str());
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    EXPECT_TRUE(Settings::Load());
    EXPECT_EQ(Settings::Current().gateway_host, "env.test");
    EXPECT_EQ(Settings::Current().developer_account_id, "dev");
    // The file names no data_dir, so it is derived: /xdg/data from the environment plus /client.
    EXPECT_EQ(Settings::Current().data_dir, "/xdg/data/client");
}

TEST_F(SettingsTest, AnExplicitPathWinsOverTheEnvironment) {
    const fs::path envFile = Write("env.json", R"({"gateway_host": "env.test"})");
    const fs::path file = Write("given.json", R"({"gateway_host": "given.test", "data_dir": "/keep"})");
    ScopedEnv env("CLIENT_SETTINGS", envFile.c_str());
    EXPECT_TRUE(Settings::Load(file.string()));
    EXPECT_EQ(Settings::Current().gateway_host, "given.test");
    // A data_dir given in the file is used as it stands, without /client added.
    EXPECT_EQ(Settings::Current().data_dir, "/keep");
}

TEST_F(SettingsTest, LoadStartsOverFromTheDefaults) {
    // The file below does not mention notice_host, so this value would survive if Load merged into
    // the current settings instead of starting afresh.
    Settings::Current().notice_host = "stale";
    const fs::path file = Write("c.json", R"({"email": "x@y"})");
    EXPECT_TRUE(Settings::Load(file.string()));
    EXPECT_EQ(Settings::Current().notice_host, "");
    EXPECT_EQ(Settings::Current().gateway_host, "127.0.0.1");
}

TEST_F(SettingsTest, MissingOrMalformedFilesLeaveTheDefaults) {
    const fs::path bad = Write("bad.json", "{\"gateway_host\": ");
    // Three ways to fail: no such file, JSON that is cut short, and a folder in place of a file.
    for (const fs::path& file : {dir_ / "absent.json", bad, dir_}) {
        SCOPED_TRACE(file.string());
        // Set again in every round, so the default seen afterwards must come from the failing Load
        // itself.
        Settings::Current().gateway_host = "stale";
        logs_.clear();
        EXPECT_FALSE(Settings::Load(file.string()));
        EXPECT_EQ(Settings::Current().gateway_host, "127.0.0.1");
        // Even a failed Load leaves a usable data folder.
        EXPECT_FALSE(Settings::Current().data_dir.empty());
        EXPECT_EQ(logs_.size(), 1u);
    }
}

TEST_F(SettingsTest, DataDirFollowsXdgThenHome) {
    struct Case {
        // Null means the variable is unset, as ScopedEnv takes it.
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/x", "/h", "/x/client"},
        {nullptr, "/h", "/h/.local/share/client"},
        {"", "/h", "/h/.local/share/client"},
        {"relative/dir", "/h", "/h/.local/share/client"},  // XDG paths must be absolute
    };
    // The two ScopedEnv objects live for one round, so each case starts from the real environment.
    // Unset, empty and relative XDG values all fall back to HOME: "relative/dir" with /h gives
    // /h/.local/share/client.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Settings::DefaultDataDir(), c.expected);
    }
}

TEST_F(SettingsTest, TheShippedFileHoldsTheDefaults) {
    // CLIENT_RESOURCES_DIR has to be defined by the build as a string literal.
    const std::string shipped = std::string(CLIENT_RESOURCES_DIR) + "/client.json";
    EXPECT_TRUE(Settings::Load(shipped));
    EXPECT_EQ(Settings::Current().gateway_host, "127.0.0.1");
    EXPECT_EQ(Settings::Current().developer_account_id, "");
    EXPECT_FALSE(Settings::Current().desktop_rewarded_video);
    // No log line means that the shipped file has no key the parser rejects.
    EXPECT_TRUE(logs_.empty());
}

}  // namespace
