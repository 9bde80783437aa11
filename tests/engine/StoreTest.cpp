/*
 * Checks two key-value stores that keep integers and UTF-16 text on disk: SecureStore, which
 * writes unreadable data beside a key file, and PlainStore, which writes JSON. Most tests write
 * through one store object and open a second on the same folder, so the values must come from
 * disk. Others damage the files in between and expect an empty store, a log line and a repair by
 * the next write. The fixture supplies a temporary folder and collects log lines for these checks.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/store/PlainStore.h"
#include "engine/store/SecureStore.h"

namespace fs = std::filesystem;
using eng::store::PlainStore;
using eng::store::SecureStore;

namespace {

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Overwrites in place, so an existing file keeps its permission bits. The key tests rely on this
// when they change only the content.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> FileNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted for comparison with a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
}

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(temp_.path().empty());
        dir_ = temp_.path();
        sink_ = eng::Log::AddSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override { eng::Log::RemoveSink(sink_); }

    bool LogMentions(const std::string& text) const {
        for (const auto& l : logs_) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }

    testsupport::TempDir temp_{"store-test"};
    fs::path dir_;
    std::vector<std::string> logs_;
    int sink_ = 0;
};

// Holds zeros, a lone surrogate and 0xFFFF. Text that ended at a zero, or went through a strict
// Unicode conversion, would not come back the same.
const std::u16string kOddText = {u'a', 0, char16_t(0xD800), u'\uAC00', 0, 0xFFFF, u'z'};

TEST_F(StoreTest, SecureValuesSurviveReopeningAndKeepEveryUnit) {
    {
        // The inner scope destroys this store before the next one opens the folder.
        SecureStore store(dir_);
        EXPECT_TRUE(store.SetInt("COUNTRY", 3));
        EXPECT_TRUE(store.SetInt("MIN", INT32_MIN));
        EXPECT_TRUE(store.SetString("TEXT", kOddText));
        EXPECT_TRUE(store.SetString("EMPTY", u""));
    }
    SecureStore reopened(dir_);
    EXPECT_FALSE(reopened.WasDamaged());
    EXPECT_EQ(reopened.GetInt("COUNTRY"), 3);
    EXPECT_EQ(reopened.GetInt("MIN"), INT32_MIN);
    EXPECT_EQ(reopened.GetString("TEXT", u"x"), kOddText);
    // An empty string is a stored value, distinct from a missing key: the default u"x" below must
    // not come back.
    EXPECT_TRUE(reopened.Has("EMPTY"));
    EXPECT_EQ(reopened.GetString("EMPTY", u"x"), u"");
    EXPECT_TRUE(logs_.empty());
}

// A key holds one value of one kind. Writing the other kind replaces it, and reading with the
// wrong kind acts as if the key were missing.
TEST_F(StoreTest, KindsShareOneKeyNamespace) {
    SecureStore store(dir_);
    store.SetInt("K", 7);
    EXPECT_EQ(store.GetString("K"), std::nullopt);
    EXPECT_EQ(store.GetString("K", u"dflt"), u"dflt");
    store.SetString("K", u"seven");
    EXPECT_EQ(store.GetInt("K"), std::nullopt);
    EXPECT_EQ(store.GetInt("K", -4), -4);
    EXPECT_EQ(store.GetString("K", u""), u"seven");
}

TEST_F(StoreTest, RemoveIsStored) {
    {
        SecureStore store(dir_);
        store.SetInt("A", 1);
        store.SetInt("B", 2);
        EXPECT_TRUE(store.Remove("A"));
        // The second call finds nothing to remove and says so.
        EXPECT_FALSE(store.Remove("A"));
    }
    SecureStore reopened(dir_);
    EXPECT_FALSE(reopened.Has("A"));
    EXPECT_EQ(reopened.GetInt("B"), 2);
}

TEST_F(StoreTest, InvalidKeysAreRefused) {
    SecureStore store(dir_);
    // Covers an empty key, a space, 200 characters, an embedded zero and non-ASCII bytes. The
    // length 7 is passed explicitly because the string would otherwise end at the zero, leaving
    // the valid key "nul".
    for (const std::string& key : {std::string(), std::string("with space"), std::string(200, 'k'),
                                   std::string("nul\0key", 7), std::string("\xC3\xA9")}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store.SetInt(key, 1));
        EXPECT_FALSE(store.Has(key));
    }
    // A refused key must not cause a write, so the store file never comes into being.
    EXPECT_FALSE(fs::exists(store.FilePath()));
}

TEST_F(StoreTest, OpeningAndReadingCreatesNoFile) {
    SecureStore store(dir_ / "sub");
    EXPECT_EQ(store.GetInt("X", 5), 5);
    // Even the folder is made only when something is written.
    EXPECT_FALSE(fs::exists(dir_ / "sub"));
}

TEST_F(StoreTest, KeyFileIsPrivateAndStoreHoldsNoPlainText) {
    SecureStore store(dir_ / "nested" / "deeper");
    store.SetString("LOGIN_ID", u"visible-id");
    struct stat st {};
    ASSERT_EQ(::stat(store.KeyPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // The mask 07777 includes the setuid, setgid and sticky bits, so the mode must be exactly
    // 0600.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    ASSERT_EQ(::stat(store.FilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);

    const std::string raw = ReadBytes(store.FilePath());
    EXPECT_EQ(raw.find("LOGIN_ID"), std::string::npos);
    EXPECT_EQ(raw.find("visible"), std::string::npos);
    // Text could also leak as a list of unit numbers, the form PlainStore's JSON uses, so the code
    // of 'v' is looked for as well.
    EXPECT_EQ(raw.find("118"), std::string::npos);  // 'v' as a unit number
    EXPECT_EQ(FileNames(store.FilePath().parent_path()),
              (std::vector<std::string>{"settings.dat", "settings.key"}));
}

TEST_F(StoreTest, EveryWriteUsesAFreshNonce) {
    SecureStore store(dir_);
    store.SetInt("A", 1);
    const std::string first = ReadBytes(store.FilePath());
    // Writes the same value again: the file keeps its length but its bytes must differ.
    store.SetInt("A", 1);
    const std::string second = ReadBytes(store.FilePath());
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);
}

struct Damage {
    const char* name;
    std::function<void(const SecureStore&)> apply;
};

// gtest finds this by argument lookup and prints the case name in place of the raw bytes of the
// struct.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class SecureStoreDamageTest : public StoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(SecureStoreDamageTest, ReadsAsEmptyWithOneLogLineAndTheNextWriteRepairs) {
    {
        SecureStore store(dir_);
        store.SetInt("COUNTRY", 3);
        store.SetString("LOGIN_PWD", u"hunter2-secret");
        // The damage is done while the first store is still open, because the paths are taken from
        // it.
        GetParam().apply(store);
    }
    logs_.clear();
    {
        SecureStore damaged(dir_);
        EXPECT_TRUE(damaged.WasDamaged());
        EXPECT_FALSE(damaged.Has("COUNTRY"));
        EXPECT_EQ(damaged.GetInt("COUNTRY", 0), 0);
        EXPECT_EQ(damaged.GetString("LOGIN_PWD", u""), u"");
        // Opening and three reads together give one line, so the damage is not reported again on
        // each access.
        EXPECT_EQ(logs_.size(), 1u);
        // The first write after the damage starts a new store and clears the flag; the old values
        // stay lost.
        EXPECT_TRUE(damaged.SetInt("BGSOUND", 1));
        EXPECT_FALSE(damaged.WasDamaged());
    }
    SecureStore repaired(dir_);
    EXPECT_FALSE(repaired.WasDamaged());
    EXPECT_EQ(repaired.GetInt("BGSOUND"), 1);
    EXPECT_FALSE(repaired.Has("COUNTRY"));
    // The password must not reach the log, even while a broken store is being reported.
    EXPECT_FALSE(LogMentions("hunter2"));
}

INSTANTIATE_TEST_SUITE_P(
    Store, SecureStoreDamageTest,
    ::testing::Values(
        Damage{"CutInHalf",
               [](const SecureStore& s) {
                   const std::string raw = ReadBytes(s.FilePath());
                   WriteBytes(s.FilePath(), raw.substr(0, raw.size() / 2));
               }},
        Damage{"Garbage", [](const SecureStore& s) { WriteBytes(s.FilePath(), std::string(300, '\x5c')); }},
        Damage{"Empty", [](const SecureStore& s) { WriteBytes(s.FilePath(), ""); }},
        Damage{"OneBitFlipped",
               [](const SecureStore& s) {
                   std::string raw = ReadBytes(s.FilePath());
                   // One bit near the end changes while the length stays the same, so only a check
                   // over the content can notice it.
                   raw[raw.size() - 3] ^= 0x01;
                   WriteBytes(s.FilePath(), raw);
               }},
        Damage{"KeyFileMissing", [](const SecureStore& s) { fs::remove(s.KeyPath()); }},
        Damage{"OtherInstallsKey",
               [](const SecureStore& s) {
                   // The replacement key has the right size and, through the chmod, the right
                   // mode. It is therefore not refused as a file; the stored data simply does not
                   // open with it.
                   WriteBytes(s.KeyPath(), std::string(32, '\x07'));
                   ::chmod(s.KeyPath().c_str(), 0600);
               }}),
    testsupport::CaseName());

TEST_F(StoreTest, AFolderInPlaceOfTheStoreReadsAsEmptyAndIsNotReplaced) {
    fs::create_directory(dir_ / "settings.dat");
    // A file inside keeps the folder from being empty, so it cannot be removed or replaced by a
    // simple rename.
    WriteBytes(dir_ / "settings.dat" / "inside", "x");
    SecureStore store(dir_);
    EXPECT_TRUE(store.WasDamaged());
    EXPECT_EQ(store.GetInt("A", 4), 4);
    EXPECT_FALSE(store.SetInt("A", 9));
    // The failed write is reported by SetInt, yet the value is kept in memory for this store
    // object.
    EXPECT_EQ(store.GetInt("A"), 9);
    EXPECT_TRUE(fs::exists(dir_ / "settings.dat" / "inside"));
}

TEST_F(StoreTest, StoreInAFolderThatCannotBeMadeFailsTheWriteButKeepsTheValue) {
    // A regular file where the folder should be makes folder creation fail for every user, which
    // permission bits would not do for root.
    WriteBytes(dir_ / "blocker", "a file, not a folder");
    SecureStore store(dir_ / "blocker");
    EXPECT_FALSE(store.SetInt("A", 9));
    EXPECT_EQ(store.GetInt("A"), 9);
    EXPECT_TRUE(LogMentions("write failed"));
}

struct UnsafeKey {
    const char* name;
    std::function<void(const fs::path& key)> make;
};

void PrintTo(const UnsafeKey& k, std::ostream* os) {
    *os << k.name;
}

class SecureStoreUnsafeKeyTest : public StoreTest, public ::testing::WithParamInterface<UnsafeKey> {};

// A key file with the wrong mode, type or size is not used, so the store reads as empty. The next
// write moves both the key and the store file to names ending in .rejected and starts with a new
// key.
TEST_P(SecureStoreUnsafeKeyTest, IsRefusedAndSetAsideWithItsStoreOnTheNextWrite) {
    fs::path keyPath;
    std::string oldStore;
    {
        SecureStore store(dir_);
        store.SetInt("COUNTRY", 3);
        keyPath = store.KeyPath();
        oldStore = ReadBytes(store.FilePath());
    }
    GetParam().make(keyPath);
    logs_.clear();
    {
        SecureStore store(dir_);
        EXPECT_FALSE(store.Has("COUNTRY"));
        EXPECT_TRUE(LogMentions("key file refused"));
        EXPECT_TRUE(store.SetInt("EFFECT", 1));
    }
    struct stat st {};
    // lstat does not follow links, so a symlink left in place would fail the regular file check.
    ASSERT_EQ(::lstat(keyPath.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // Looks at the entry itself, since in the symlink case the thing set aside is a link.
    EXPECT_TRUE(fs::exists(fs::symlink_status(keyPath.string() + ".rejected")));
    // The old store is kept byte for byte, not overwritten by the new one.
    EXPECT_EQ(ReadBytes(dir_ / "settings.dat.rejected"), oldStore);

    SecureStore reopened(dir_);
    EXPECT_EQ(reopened.GetInt("EFFECT"), 1);
    EXPECT_FALSE(reopened.Has("COUNTRY"));
}

INSTANTIATE_TEST_SUITE_P(
    Store, SecureStoreUnsafeKeyTest,
    ::testing::Values(UnsafeKey{"GroupReadable", [](const fs::path& k) { ::chmod(k.c_str(), 0640); }},
                      UnsafeKey{"WorldReadable", [](const fs::path& k) { ::chmod(k.c_str(), 0604); }},
                      UnsafeKey{"Symlink",
                                [](const fs::path& k) {
                                    // The real key keeps its content and mode under another name,
                                    // so the link is the only reason for refusal.
                                    const fs::path target = k.string() + ".real";
                                    fs::rename(k, target);
                                    fs::create_symlink(target, k);
                                }},
                      UnsafeKey{"Folder",
                                [](const fs::path& k) {
                                    fs::remove(k);
                                    fs::create_directory(k);
                                }},
                      UnsafeKey{"WrongSize", [](const fs::path& k) { WriteBytes(k, std::string(16, 'k')); }}),
    testsupport::CaseName());

TEST_F(StoreTest, PlainValuesSurviveReopeningInReadableJson) {
    {
        PlainStore store(dir_);
        EXPECT_TRUE(store.SetInt("oping", 1));
        EXPECT_TRUE(store.SetString("ANDROID_ID", kOddText));
    }
    PlainStore reopened(dir_);
    EXPECT_EQ(reopened.GetInt("oping", 0), 1);
    EXPECT_EQ(reopened.GetString("ANDROID_ID", u""), kOddText);
    EXPECT_NE(ReadBytes(reopened.FilePath()).find("\"oping\""), std::string::npos);
}

TEST_F(StoreTest, PlainStoreDamageReadsAsEmptyAndIsRepaired) {
    // Each text breaks one rule of the format. 4294967296 is 2^32 and does not fit a 32-bit
    // integer; 70000 is above 65535, the largest UTF-16 unit.
    const std::vector<std::string> damaged = {
        "{\"format\":1,\"values\":{\"oping\":{\"int\":1}",           // cut short
        "\x01\x02garbage",                                           // not JSON
        "{\"format\":2,\"values\":{}}",                              // another format
        "{\"format\":1,\"values\":{\"oping\":{\"int\":1e99}}}",      // out of range
        "{\"format\":1,\"values\":{\"oping\":{\"text\":[70000]}}}",  // not a unit
        "{\"format\":1,\"values\":{\"oping\":{\"int\":4294967296}}}",
        "{\"format\":1,\"values\":[]}",
    };
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes);
        WriteBytes(dir_ / "prefs.json", bytes);
        logs_.clear();
        PlainStore store(dir_);
        EXPECT_TRUE(store.WasDamaged());
        // The first text does contain oping with the value 1, but a damaged file is dropped whole,
        // so the default is returned.
        EXPECT_EQ(store.GetInt("oping", 0), 0);
        EXPECT_EQ(logs_.size(), 1u);
        EXPECT_TRUE(store.SetInt("oping", 2));
        // A new store object reads the file again, proving that the repair reached the disk.
        EXPECT_EQ(PlainStore(dir_).GetInt("oping", 0), 2);
    }
}

TEST_F(StoreTest, WritesLeaveNoTemporaryFiles) {
    PlainStore plain(dir_);
    SecureStore secure(dir_);
    for (int i = 0; i < 5; ++i) {
        plain.SetInt("n", i);
        secure.SetInt("n", i);
    }
    // The exact list shows two things: no temporary file remains after repeated writes, and the
    // two stores can share a folder without touching each other's files.
    EXPECT_EQ(FileNames(dir_), (std::vector<std::string>{"prefs.json", "settings.dat", "settings.key"}));
}

}  // namespace
