/*
 * Checks that the static Config keeps settings in a folder: defaults, refused indexes, the masked
 * password, restarts and recovery from damaged files. Each test gets its own temporary folder
 * through the fixture, which points Config at it before the body and away from it afterwards,
 * because Config's state outlives a test. Restart resets that state over the same folder, so the
 * next read has to come from disk. Log lines gather in logs_, where the damage tests count them
 * and the last test searches them for stored values.
 */
#include "core/Config.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/store/SecureStore.h"
#include "engine/text/Utf16.h"

namespace fs = std::filesystem;

namespace {

class ConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT in SetUp skips the test body, so no test runs Config over an empty path.
        ASSERT_FALSE(temp_.path().empty());
        dir_ = temp_.path();
        Config::ResetForTests(dir_.string());
        sink_ = eng::Log::AddSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before the fixture is
        // destroyed.
        eng::Log::RemoveSink(sink_);
        Config::ResetForTests({});
    }

    // A new run of the client over the same folder.
    void Restart() { Config::ResetForTests(dir_.string()); }

    // Reads through a second SecureStore over the same folder, past Config, so a password comes
    // back still masked. The fallback tells a missing key from a stored empty string.
    std::u16string RawStored(const char* key) {
        return eng::store::SecureStore(dir_).GetString(key, u"<none>");
    }

    bool LogMentions(const std::string& text) const {
        for (const auto& l : logs_) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }

    testsupport::TempDir temp_{"config-test"};
    fs::path dir_;
    // Restart leaves these lines in place, so a test that counts them has to clear them first.
    std::vector<std::string> logs_;
    int sink_ = 0;
};

TEST_F(ConfigTest, FreshInstallGivesTheDefaults) {
    // Several defaults are not 0, so a getter that answered 0 for every missing key would fail
    // here.
    const std::pair<CONFIGIDX, int32_t> ints[] = {
        {CONFIGIDX::AUTO_LOGIN, 1},
        {CONFIGIDX::COUNTRY, 0},
        {CONFIGIDX::BGSOUND, 0},
        {CONFIGIDX::EFFECT, 0},
        {CONFIGIDX::VIBE, 0},
        {CONFIGIDX::AUTO_POTION, 50},
        {CONFIGIDX::PUSH_NOTICE, 1},
        {CONFIGIDX::PROMOTION_NOTICE, 1},
        {CONFIGIDX::HARVESTING_NOTICE, 1},
        {CONFIGIDX::SIEGE_NOTICE, 1},
    };
    for (const auto& [idx, expected] : ints) {
        SCOPED_TRACE(ConfigKeyName(idx));
        EXPECT_EQ(Config::getInt(idx), expected);
    }
    EXPECT_EQ(Config::getString(CONFIGIDX::LOGIN_ID), "");
    EXPECT_EQ(Config::getString(CONFIGIDX::LOGIN_PWD), "");
    // The accepted reads above have initialised Config; a refused index leaves this flag false.
    EXPECT_TRUE(Config::chkInit);
    EXPECT_TRUE(fs::is_empty(dir_));  // reading alone writes nothing
}

TEST_F(ConfigTest, KeyNamesAreTheMemberNames) {
    EXPECT_STREQ(ConfigKeyName(CONFIGIDX::AUTO_LOGIN), "AUTO_LOGIN");
    EXPECT_STREQ(ConfigKeyName(CONFIGIDX::HARVESTING_NOTICE), "HARVESTING_NOTICE");
    EXPECT_STREQ(ConfigKeyName(CONFIGIDX::SIEGE_NOTICE), "SIEGE_NOTICE");
    EXPECT_STREQ(ConfigKeyName(CONFIGIDX::LOGIN_PWD), "LOGIN_PWD");
    EXPECT_STREQ(ConfigKeyName(CONFIGIDX::C_MAX), "C_MAX");
    // EXPECT_STREQ tells a null pointer from "", so a number without a name must give an empty
    // string and not null.
    EXPECT_STREQ(ConfigKeyName(static_cast<CONFIGIDX>(14)), "");
    EXPECT_STREQ(ConfigKeyName(static_cast<CONFIGIDX>(-1)), "");
}

// The int calls refuse string indexes and the string calls refuse int ones, as both refuse the
// limits and numbers out of range. The refusal has to come before the lazy initialisation, or
// chkInit would turn true.
TEST_F(ConfigTest, RejectedIndexesNeverTouchTheStore) {
    const std::function<void()> calls[] = {
        [] { EXPECT_EQ(Config::getInt(CONFIGIDX::LOGIN_ID), 0); },
        [] { EXPECT_EQ(Config::getInt(CONFIGIDX::INTTYPE_MAX), 0); },
        [] { EXPECT_EQ(Config::getInt(CONFIGIDX::C_MAX), 0); },
        [] { EXPECT_EQ(Config::getInt(static_cast<CONFIGIDX>(-1)), 0); },
        [] { Config::setInt(CONFIGIDX::LOGIN_PWD, 5); },
        [] { Config::setInt(static_cast<CONFIGIDX>(99), 5); },
        [] { EXPECT_EQ(Config::getString(CONFIGIDX::COUNTRY), ""); },
        [] { EXPECT_EQ(Config::getString(CONFIGIDX::C_MAX), ""); },
        [] { Config::setString(CONFIGIDX::EFFECT, "1"); },
        [] { Config::setString(CONFIGIDX::INTTYPE_MAX, "x"); },
    };
    // The state is checked after each call, so the traced number points at the call that broke it.
    for (size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE(i);
        calls[i]();
        EXPECT_FALSE(Config::chkInit);
        EXPECT_TRUE(fs::is_empty(dir_));
    }
}

TEST_F(ConfigTest, PasswordIsStoredScrambledAndReadBackExactly) {
    // The literal is split before the 1 because a hex escape takes every hex digit that follows,
    // and \x9C1 would not fit a char. In UTF-16 the text is 10 units: six for "Zebra-", one Korean
    // syllable, the 1 and a surrogate pair.
    const std::string typed =
        "Zebra-\xED\x95\x9C"
        "1\xF0\x9F\x98\x80";  // 'Z' scrambles to a 0 unit
    Config::setString(CONFIGIDX::LOGIN_PWD, typed);
    EXPECT_EQ(Config::getString(CONFIGIDX::LOGIN_PWD), typed);

    const std::u16string units = eng::text::Utf8ToUtf16(typed);
    const std::u16string raw = RawStored("LOGIN_PWD");
    ASSERT_EQ(raw.size(), units.size());
    // The unit has to change while its high byte stays, so the difference must lie in the low
    // byte, at every position.
    for (size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(raw[i], units[i]);
        EXPECT_EQ(raw[i] & 0xFF00, units[i] & 0xFF00);  // only the low byte is masked
    }
    // The zero unit stands first, where 'Z' was. Storage that ended text at a zero would lose the
    // whole password.
    EXPECT_NE(raw.find(char16_t(0)), std::u16string::npos);

    Restart();
    EXPECT_EQ(Config::getString(CONFIGIDX::LOGIN_PWD), typed);
}

TEST_F(ConfigTest, EmptyPasswordStaysEmpty) {
    Config::setString(CONFIGIDX::LOGIN_PWD, "");
    EXPECT_EQ(RawStored("LOGIN_PWD"), u"");
    EXPECT_EQ(Config::getString(CONFIGIDX::LOGIN_PWD), "");
}

TEST_F(ConfigTest, LoginIdIsStoredUnchanged) {
    Config::setString(CONFIGIDX::LOGIN_ID, "lord\xEA\xB5\xB0");
    EXPECT_EQ(RawStored("LOGIN_ID"), u"lord\uAD70");
    EXPECT_EQ(Config::getString(CONFIGIDX::LOGIN_ID), "lord\xEA\xB5\xB0");
}

TEST_F(ConfigTest, ScramblerIsItsOwnInverseAndKeepsTheHighByte) {
    // Built from a list because a zero in the middle would end a plain literal. The last two units
    // are a surrogate pair; with their high bytes kept they stay a valid pair after masking.
    const std::u16string text = {u'a', u'\uAC00', 0, char16_t(0xD83D), char16_t(0xDE00)};
    const std::u16string once = Config::codedingAppString(text);
    ASSERT_EQ(once.size(), text.size());
    for (size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(once[i] & 0xFF00, text[i] & 0xFF00);
    // Without this check a function that changed nothing would pass as its own inverse.
    EXPECT_NE(once, text);
    EXPECT_EQ(Config::codedingAppString(once), text);
    EXPECT_EQ(Config::codedingAppString(Config::codedingAppString(std::string("pass \xED\x95\x9C"))),
              "pass \xED\x95\x9C");
    EXPECT_EQ(Config::codedingAppString(std::u16string()), u"");
}

TEST_F(ConfigTest, ValuesSurviveARestart) {
    Config::setInt(CONFIGIDX::COUNTRY, 3);
    // The default is 50, so reading 0 back shows that a stored zero is not taken for a missing
    // key.
    Config::setInt(CONFIGIDX::AUTO_POTION, 0);
    Config::setString(CONFIGIDX::LOGIN_ID, "lord01");
    Restart();
    EXPECT_FALSE(Config::chkInit);
    EXPECT_EQ(Config::getInt(CONFIGIDX::COUNTRY), 3);
    EXPECT_EQ(Config::getInt(CONFIGIDX::AUTO_POTION), 0);
    EXPECT_EQ(Config::getString(CONFIGIDX::LOGIN_ID), "lord01");
    EXPECT_EQ(Config::getInt(CONFIGIDX::EFFECT), 0);
}

TEST_F(ConfigTest, KeyFileIsCreatedOwnerOnly) {
    Config::setInt(CONFIGIDX::VIBE, 1);
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "settings.key").c_str(), &st), 0);
    // st_mode also carries the file type, which the mask removes before the permissions are
    // compared.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

struct Damage {
    const char* name;
    std::function<void(const fs::path& dir)> apply;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class ConfigDamageTest : public ConfigTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(ConfigDamageTest, DamagedStoreGivesDefaultsAndTheNextWriteRepairsIt) {
    // None of these values is a default, so a default read back later means the stored value was
    // lost.
    Config::setInt(CONFIGIDX::AUTO_POTION, 80);
    Config::setString(CONFIGIDX::LOGIN_ID, "lord01");
    Config::setString(CONFIGIDX::LOGIN_PWD, "s3cret-pw");
    GetParam().apply(dir_);
    Restart();
    logs_.clear();

    EXPECT_EQ(Config::getInt(CONFIGIDX::AUTO_POTION), 50);
    EXPECT_EQ(Config::getString(CONFIGIDX::LOGIN_ID), "");
    EXPECT_EQ(Config::getString(CONFIGIDX::LOGIN_PWD), "");
    // Three reads of a damaged store give one log line between them, not one each.
    EXPECT_EQ(logs_.size(), 1u);

    Config::setInt(CONFIGIDX::COUNTRY, 2);
    Restart();
    EXPECT_EQ(Config::getInt(CONFIGIDX::COUNTRY), 2);
    // The write starts a new store and does not bring back the old 80. The log count below still
    // stands at one, so neither the write nor the second restart reported anything.
    EXPECT_EQ(Config::getInt(CONFIGIDX::AUTO_POTION), 50);
    EXPECT_EQ(logs_.size(), 1u);
}

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

INSTANTIATE_TEST_SUITE_P(Config, ConfigDamageTest,
                         ::testing::Values(Damage{"CutInHalf",
                                                  [](const fs::path& d) {
                                                      const std::string raw = ReadBytes(d / "settings.dat");
                                                      // The temporary stream closes at the end of the
                                                      // statement, so the shortened file is complete
                                                      // before Restart.
                                                      std::ofstream(d / "settings.dat", std::ios::trunc)
                                                          << raw.substr(0, raw.size() / 2);
                                                  }},
                                           Damage{"Garbage",
                                                  [](const fs::path& d) {
                                                      std::ofstream(d / "settings.dat", std::ios::trunc)
                                                          << std::string(500, 'G');
                                                  }},
                                           Damage{"KeyFileMissing",
                                                  [](const fs::path& d) { fs::remove(d / "settings.key"); }}),
                         testsupport::CaseName());

TEST_F(ConfigTest, NoStoredValueEverReachesTheLog) {
    const std::string pw = "pw-Zq81x";
    Config::setString(CONFIGIDX::LOGIN_ID, "id-lord77");
    Config::setString(CONFIGIDX::LOGIN_PWD, pw);
    std::ofstream(dir_ / "settings.dat", std::ios::trunc) << "damaged";
    Restart();
    Config::getString(CONFIGIDX::LOGIN_PWD);
    // This write replaces the damaged store, so removing the key file next causes a second failure
    // with a real password behind it.
    Config::setString(CONFIGIDX::LOGIN_PWD, pw);
    fs::remove(dir_ / "settings.key");
    Restart();
    Config::getString(CONFIGIDX::LOGIN_ID);
    // With no lines at all the loop below would pass without checking anything.
    ASSERT_FALSE(logs_.empty());
    // The masked form counts as a leak too, since a second pass of the same function gives the
    // password back.
    const std::string scrambled = Config::codedingAppString(pw);
    for (const auto& line : logs_) {
        SCOPED_TRACE(line);
        EXPECT_EQ(line.find("id-lord77"), std::string::npos);
        EXPECT_EQ(line.find("pw-"), std::string::npos);
        EXPECT_EQ(line.find(scrambled), std::string::npos);
    }
}

}  // namespace
