/*
 * Checks how eng::Resources finds files by name, refuses names that point outside its root, picks
 * the root, and reads atlas lists. The fixture makes a throwaway folder in the system temp
 * directory, points the process-wide root at a subfolder of it and gathers log lines through a
 * sink. A test then writes real files, loads them by name and compares both the result and the
 * lines logged. Root and sink outlive a single test, so teardown must put the old root back and
 * take the sink out.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep runs side by side from sharing a folder. What an
        // earlier run left under the same name is removed first; remove_all accepts a path that
        // does not exist.
        base_ =
            fs::temp_directory_path() / ("resources_test_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(base_);
        // The root sits one level below base_, so a test can put a file outside the root and still
        // have teardown delete it.
        root_ = base_ / "root";
        fs::create_directories(root_);
        oldRoot_ = eng::Resources::Root();
        eng::Resources::SetRoot(root_.string());
        // The sink writes into lines_ through this, so it must be removed before the fixture goes
        // away.
        sink_ = eng::Log::AddSink([this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        eng::Log::RemoveSink(sink_);
        eng::Resources::SetRoot(oldRoot_);
        fs::remove_all(base_);
    }

    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before any
        // load. Binary mode keeps "\r\n" and the byte order mark as written.
        std::ofstream(file, std::ios::binary) << text;
    }

    // Compares whole lines, not parts of them, so an expected message has to be complete.
    int CountLines(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines_)
            n += (l == line);
        return n;
    }

    fs::path base_;
    fs::path root_;
    std::string oldRoot_;
    int sink_ = 0;
    std::vector<std::string> lines_;
};

TEST_F(ResourcesTest, FindsTextByNameWithOrWithoutSuffix) {
    Write(root_ / "Text/Plain.txt", "plain");
    Write(root_ / "Text/Data.json", "{\"a\":1}");
    Write(root_ / "Text/Blob.bytes", "blob");
    Write(root_ / "Text/Exact", "exact");
    Write(root_ / "Text/Exact.txt", "suffixed");
    // EF BB BF is the UTF-8 byte order mark and EC 95 88 a single Korean syllable. Only the
    // syllable may come back.
    Write(root_ / "Text/Bom.txt", "\xEF\xBB\xBF\xEC\x95\x88");
    // An empty file counts as found: the optional holds an empty string, unlike that of a missing
    // file.
    Write(root_ / "Text/Empty.txt", "");

    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"Text/Plain", "plain"},   {"Text/Plain.txt", "plain"},  {"Text/Data", "{\"a\":1}"},
        {"Text/Blob", "blob"},     {"Text/Exact", "exact"},  // the name as given wins over a suffixed file
        {"./Text/Plain", "plain"}, {"Text/Bom", "\xEC\x95\x88"}, {"Text/Empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = eng::Resources::LoadText(c.name);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.expected);
    }
    // Trying a suffix on the way to a hit must not be logged as a miss.
    EXPECT_TRUE(lines_.empty());
}

TEST_F(ResourcesTest, MissingResourceIsLoggedOncePerName) {
    fs::create_directories(root_ / "Text/Folder");  // a folder is not a resource

    EXPECT_FALSE(eng::Resources::LoadText("Text/Nothing").has_value());
    EXPECT_FALSE(eng::Resources::LoadText("Text/Nothing").has_value());
    EXPECT_FALSE(eng::Resources::LoadText("Text/Folder").has_value());

    EXPECT_EQ(CountLines("Resource not found: Text/Nothing"), 1);
    EXPECT_EQ(CountLines("Resource not found: Text/Folder"), 1);
    // The total rules out any further line, such as one for each suffix tried.
    EXPECT_EQ(lines_.size(), 2u);
}

TEST_F(ResourcesTest, NamesCannotLeaveTheRoot) {
    // The file exists, so "../secret" is refused for its path and not because nothing is there.
    Write(base_ / "secret.txt", "outside");
    Write(root_ / "Text/..name.txt", "dots inside a name are fine");

    // Parent steps at the start, in the middle and at the end, both kinds of slash, absolute
    // paths, a drive prefix and the empty name.
    const char* refused[] = {"../secret",  "../secret.txt", "Text/../../secret", "..",  "a/..",
                             "..\\secret", "/etc/passwd",   "\\etc\\passwd",     "C:x", ""};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(eng::Resources::IsSafePath(name));
        EXPECT_FALSE(eng::Resources::LoadText(name).has_value());
        EXPECT_TRUE(eng::Resources::LoadAtlas(name).empty());
    }
    EXPECT_EQ(CountLines("Resource path refused: ../secret"), 1);
    EXPECT_EQ(CountLines("Resource path refused: /etc/passwd"), 1);

    // The length is given because a plain literal would end at the NUL: "Text/a", the NUL and "b"
    // make 8 characters.
    EXPECT_FALSE(eng::Resources::IsSafePath(std::string_view("Text/a\0b", 8)));
    EXPECT_EQ(eng::Resources::LoadText("Text/..name").value_or(""), "dots inside a name are fine");
}

TEST_F(ResourcesTest, EmptyRootFallsBackToTheEnvironment) {
    Write(root_ / "Text/Plain.txt", "plain");
    const char* old = std::getenv("CLIENT_RESOURCES");
    // Copied at once, since setenv may invalidate the pointer getenv returned. Afterwards old only
    // tells whether the variable was set.
    const std::string saved = old ? old : "";

    ::setenv("CLIENT_RESOURCES", root_.c_str(), 1);
    eng::Resources::SetRoot("");
    EXPECT_EQ(eng::Resources::Root(), root_.string());
    EXPECT_EQ(eng::Resources::LoadText("Text/Plain").value_or("-"), "plain");

    ::unsetenv("CLIENT_RESOURCES");
    // No SetRoot call comes between, so Root() looks at the environment when asked and keeps no
    // earlier answer.
    EXPECT_EQ(eng::Resources::Root(), "");
    EXPECT_FALSE(eng::Resources::LoadText("Text/Plain").has_value());

    if (old) ::setenv("CLIENT_RESOURCES", saved.c_str(), 1);
}

TEST_F(ResourcesTest, AtlasListsSpriteNamesOnePerLine) {
    // One input for many edge cases: a byte order mark, CRLF, LF and a lone CR as line ends, a
    // blank line, spaces and a tab around a name, and no line end after the last one.
    Write(root_ / "Atlas/Battle.atlas", "\xEF\xBB\xBFskill1\r\nskill2\n\n  spark0_1 \t\rpk_win");

    const std::vector<std::string> expected = {"skill1", "skill2", "spark0_1", "pk_win"};
    EXPECT_EQ(eng::Resources::LoadAtlas("Battle"), expected);
    // The "Atlas/" prefix may be given or left out; both names reach the same list.
    EXPECT_EQ(eng::Resources::LoadAtlas("Atlas/Battle"), expected);

    EXPECT_TRUE(eng::Resources::LoadAtlas("NewMaster").empty());
    EXPECT_EQ(CountLines("Resource not found: Atlas/NewMaster.atlas"), 1);
}

}  // namespace

namespace {

// What the terminal shows of a call: warnings and errors only.
template <class F>
std::string Console(F&& f) {
    // Echo has to be on before f runs, otherwise an empty capture would prove nothing about the
    // level of the message.
    eng::Log::SetConsoleEcho(true);
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}

}  // namespace

// No art ships with the client, so an atlas without its list is routine: logged, not warned of. A
// missing text table is a fault and is.
TEST_F(ResourcesTest, AMissingAtlasListIsNoWarningAndAMissingTextIs) {
    EXPECT_EQ(Console([] { eng::Resources::LoadAtlas("All_Map2"); }), "");
    // The sink still receives the line that the terminal did not show.
    EXPECT_EQ(CountLines("Resource not found: Atlas/All_Map2.atlas"), 1);
    EXPECT_EQ(Console([] { eng::Resources::LoadText("Text/L_TEXT_UI_KOREA"); }),
              "Resource not found: Text/L_TEXT_UI_KOREA\n");
}
