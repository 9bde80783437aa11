/*
 * Checks the static LTEXTUI caption table: how text is cut into captions, which language file is
 * opened, and what get returns when a file or position is missing. A caption is found by its
 * position among the non-empty lines, and the key in front of it plays no part in the lookup. The
 * table and its bInit flag are static, so the fixtures clear both and put the resource root back
 * afterwards. While bInit is false, get tries to load the Korean table itself. The last tests read
 * the shipped tables instead of ones they write.
 */
#include "core/LTEXTUI.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Config.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

namespace {

// Each test starts with no table loaded and its own resource folder.
class LTEXTUITest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep parallel runs apart, and leftovers under the same name
        // are removed first.
        root_ =
            fs::temp_directory_path() / ("ltextui_test_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(root_);
        // An ofstream does not create folders, so Text has to exist before WriteTable.
        fs::create_directories(root_ / "Text");
        oldRoot_ = eng::Resources::Root();
        eng::Resources::SetRoot(root_.string());
        Forget();
    }
    void TearDown() override {
        Forget();
        eng::Resources::SetRoot(oldRoot_);
        fs::remove_all(root_);
    }
    // Both have to be cleared: an ltext without a value means nothing was loaded, and a false
    // bInit makes the next get load a table.
    static void Forget() {
        LTEXTUI::ltext.reset();
        LTEXTUI::bInit = false;
    }

    void WriteTable(const std::string& language, const std::string& text) {
        // Binary mode keeps the line ends exactly as the test wrote them. The name has to match
        // the one Reset opens, such as Text/L_TEXT_UI_KOREA.txt.
        std::ofstream(root_ / "Text" / ("L_TEXT_UI_" + language + ".txt"), std::ios::binary) << text;
    }

    fs::path root_;
    std::string oldRoot_;
};

TEST(LTEXTUIParse, LinesBecomeCaptions) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> captions;
    };
    // The first comma or tab splits the line and later ones stay in the caption, which is then
    // trimmed. A line with no key, separator or caption gives "null" rather than being skipped, so
    // the captions after it keep their positions. Wholly empty lines take no position, whether CR,
    // LF or both end them. A backslash followed by n becomes a line break, and any other backslash
    // stays.
    const Case cases[] = {
        {"comma", "A,확인", {"확인"}},
        {"tab", "A\t확인", {"확인"}},
        {"first separator wins, the rest is kept", "A,  Hello, world  ", {"Hello, world"}},
        {"tab before comma", "A\tx,y\tz", {"x,y\tz"}},
        {"blanks around a tab caption", "A\t \tHello\t ", {"Hello"}},
        {"no separator", "ONLYKEY", {"null"}},
        {"nothing before", ",Caption", {"null"}},
        {"only blanks before", "  \tCaption", {"null"}},
        {"nothing after", "A,", {"null"}},
        {"only separators and blanks after", "A, ,\t ", {"null"}},
        {"backslash n", "A,First\\nSecond", {"First\nSecond"}},
        {"backslash without n", "A,C:\\path", {"C:\\path"}},
        {"ideographic blanks trimmed", "A,\xE3\x80\x80\xEC\x84\xA0\xE3\x80\x80", {"\xEC\x84\xA0"}},
        {"blank lines do not count", "A,one\n\n\r\nB,two\r\rC,three", {"one", "two", "three"}},
        {"CR only", "A,one\rB,two\r", {"one", "two"}},
        {"a line of blanks still counts", "A,one\n   \nB,two", {"one", "null", "two"}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LTEXTUI::Parse(c.text), c.captions);
    }
}

TEST_F(LTEXTUITest, PositionsFollowNonEmptyLines) {
    // The empty line takes no position, so the three others are 0, 1 and 2. MSG_TITLE has no
    // separator and reads "null", while NOTSERVER lies past the last line and reads "".
    WriteTable("KOREA", "MSG_BTNOK,  Hello, world  \n\nMSG_TITLE\nNOTFINTSERVER,First\\nSecond\n");
    LTEXTUI::Reset(0);
    ASSERT_TRUE(LTEXTUI::bInit);
    EXPECT_EQ(LTEXTUI::get(LTEXTUIIDX::MSG_BTNOK), "Hello, world");
    EXPECT_EQ(LTEXTUI::get(LTEXTUIIDX::MSG_TITLE), "null");
    EXPECT_EQ(LTEXTUI::get(LTEXTUIIDX::NOTFINTSERVER), "First\nSecond");
    EXPECT_EQ(LTEXTUI::get(LTEXTUIIDX::NOTSERVER), "");
}

TEST_F(LTEXTUITest, GetBeforeAnyResetLoadsKorean) {
    WriteTable("KOREA", "MSG_BTNOK\t확인\n");
    // With a second table present, getting the Korean word shows a choice and not the one file
    // available.
    WriteTable("ENGLISH", "MSG_BTNOK\tOK\n");
    EXPECT_EQ(LTEXTUI::get(LTEXTUIIDX::MSG_BTNOK), "확인");
    EXPECT_TRUE(LTEXTUI::bInit);
}

TEST_F(LTEXTUITest, EachLanguageNumberOpensItsOwnTable) {
    WriteTable("KOREA", "K\t확인\n");
    WriteTable("ENGLISH", "K\tOK\n");
    WriteTable("CHINA", "K\t确定\n");
    WriteTable("JAPAN", "K\tはい\n");
    // The stored COUNTRY: 0 Korea, 1 USA, 2 China, 3 Japan.
    const std::pair<int32_t, const char*> cases[] = {{0, "확인"}, {1, "OK"}, {2, "确定"}, {3, "はい"}};
    for (const auto& [language, caption] : cases) {
        SCOPED_TRACE(language);
        // There is no Forget between rounds, so each Reset has to replace the table loaded before
        // it.
        LTEXTUI::Reset(language);
        EXPECT_TRUE(LTEXTUI::bInit);
        EXPECT_EQ(LTEXTUI::get(0), caption);
    }
}

TEST_F(LTEXTUITest, UnknownLanguageKeepsTheLoadedTable) {
    // English is loaded and no Korean file exists, so falling back to Korean would give "" instead
    // of "OK".
    WriteTable("ENGLISH", "K\tOK\n");
    LTEXTUI::Reset(1);
    // 4 is the first number past the known languages.
    for (int32_t language : {7, 4, -1}) {
        SCOPED_TRACE(language);
        LTEXTUI::Reset(language);
        EXPECT_TRUE(LTEXTUI::bInit);
        EXPECT_EQ(LTEXTUI::get(LTEXTUIIDX::MSG_BTNOK), "OK");
    }

    Forget();
    LTEXTUI::Reset(7);
    EXPECT_FALSE(LTEXTUI::bInit);
    // An unknown number leaves ltext without a value, whereas a known language with no file leaves
    // an empty table.
    EXPECT_FALSE(LTEXTUI::ltext.has_value());
}

TEST_F(LTEXTUITest, MissingTableEmptiesTheCaptionsAndFallsBackToKorean) {
    WriteTable("KOREA", "K\t확인\n");
    LTEXTUI::Reset(0);
    ASSERT_EQ(LTEXTUI::ltext->size(), 1u);

    LTEXTUI::Reset(3);  // no Japanese table here
    EXPECT_FALSE(LTEXTUI::bInit);
    // The next check dereferences the optional, so this one has to stop the test if it is unset.
    ASSERT_TRUE(LTEXTUI::ltext.has_value());
    EXPECT_TRUE(LTEXTUI::ltext->empty());

    // Reset left bInit false, so this get loads the Korean table and sets the flag again.
    EXPECT_EQ(LTEXTUI::get(LTEXTUIIDX::MSG_BTNOK), "확인");
    EXPECT_TRUE(LTEXTUI::bInit);
}

TEST_F(LTEXTUITest, NoTableAtAllGivesNoText) {
    EXPECT_EQ(LTEXTUI::get(LTEXTUIIDX::MSG_BTNOK), "");
    // The failed load leaves the flag false, and get still returns an empty string.
    EXPECT_FALSE(LTEXTUI::bInit);
    EXPECT_FALSE(LTEXTUI::Init("Text/L_TEXT_UI_KOREA"));
}

TEST_F(LTEXTUITest, PositionsOutsideTheTableGiveNoText) {
    std::string text;
    // The table holds positions 0 to 299, so 299 is the last that gives a caption.
    for (int i = 0; i < 300; ++i)
        text += 'K' + std::to_string(i) + ",caption " + std::to_string(i) + '\n';
    WriteTable("KOREA", text);
    LTEXTUI::Reset(0);
    EXPECT_EQ(LTEXTUI::get(299), "caption 299");
    EXPECT_EQ(LTEXTUI::get(320), "");
    // A member whose position lies beyond this short table is treated like any number out of
    // range.
    EXPECT_EQ(LTEXTUI::get(LTEXTUIIDX::MAIN_AUTOBATTLE_AUTO), "");
    EXPECT_EQ(LTEXTUI::get(LTEXTUIIDX::T_MAX), "");
    EXPECT_EQ(LTEXTUI::get(-1), "");
}

TEST_F(LTEXTUITest, StoredCountryChoosesTheTable) {
    // Both tables exist, so ignoring the stored country and loading Korean would show the wrong
    // word.
    WriteTable("KOREA", "K\t확인\n");
    WriteTable("CHINA", "K\t确定\n");
    const fs::path store = root_ / "store";
    Config::ResetForTests(store.string());
    Config::setInt(CONFIGIDX::COUNTRY, 2);
    LTEXTUI::ResetFromConfig();
    EXPECT_EQ(LTEXTUI::get(LTEXTUIIDX::MSG_BTNOK), "确定");
    // Config has to let go of this folder before TearDown deletes it.
    Config::ResetForTests("");
}

// The tables shipped with the client.
class LTEXTUIShipped : public ::testing::Test {
  protected:
    void SetUp() override {
        oldRoot_ = eng::Resources::Root();
        // The root is the real resource folder, so these tests must not write to it or remove it.
        eng::Resources::SetRoot(CLIENT_RESOURCES_DIR);
        LTEXTUI::ltext.reset();
        LTEXTUI::bInit = false;
    }
    void TearDown() override {
        LTEXTUI::ltext.reset();
        LTEXTUI::bInit = false;
        eng::Resources::SetRoot(oldRoot_);
    }
    std::string oldRoot_;
};

class LTEXTUIShippedLanguage : public LTEXTUIShipped, public ::testing::WithParamInterface<int32_t> {};

TEST_P(LTEXTUIShippedLanguage, HoldsACaptionForEveryMember) {
    LTEXTUI::Reset(GetParam());
    ASSERT_TRUE(LTEXTUI::bInit);
    // Extra lines are allowed, but a shorter table would leave the last members without text.
    ASSERT_GE(LTEXTUI::ltext->size(), static_cast<size_t>(LTEXTUIIDX::T_MAX));
    for (int32_t i = 0; i < static_cast<int32_t>(LTEXTUIIDX::T_MAX); ++i) {
        SCOPED_TRACE(i);
        const std::string caption = LTEXTUI::get(i);
        EXPECT_FALSE(caption.empty());
        // "null" marks a line that is there without a caption, while the empty text checked above
        // means the position is missing.
        EXPECT_NE(caption, "null");
    }
}

std::string LanguageName(const ::testing::TestParamInfo<int32_t>& info) {
    // Indexed by the language number itself, so the order has to follow the values given to the
    // suite. GoogleTest needs the names unique and free of spaces.
    constexpr const char* kLanguages[] = {"Korean", "English", "Chinese", "Japanese"};
    return kLanguages[info.param];
}

INSTANTIATE_TEST_SUITE_P(LTEXTUI, LTEXTUIShippedLanguage, ::testing::Values(0, 1, 2, 3), LanguageName);

// Screens compare these captions with words they write themselves.
TEST_F(LTEXTUIShipped, KoreanHoldsTheWordsScreensCompare) {
    LTEXTUI::Reset(0);
    // Lookup goes by position, so a line added or removed in the file shifts every caption after
    // it. Words taken from different parts of the table reveal such a shift.
    const std::pair<LTEXTUIIDX, const char*> cases[] = {
        {LTEXTUIIDX::MAIN_ITMEINFO_BTN_USE, "사용"},
        {LTEXTUIIDX::MAIN_ITMEINFO_BTN_EQUIT, "장착"},
        {LTEXTUIIDX::MAIN_ITMEINFO_BTN_RELEASE, "해제"},
        {LTEXTUIIDX::MAIN_ITMEINFO_BTN_SELL, "팔기"},
        {LTEXTUIIDX::MAIN_ITMEINFO_BTN_REINFORCE, "강화"},
        {LTEXTUIIDX::MAIN_CHAT_BTN_ALL, "전체"},
        {LTEXTUIIDX::MAIN_CHAT_BTN_CASTLE, "성내"},
        {LTEXTUIIDX::MAIN_CHAT_BTN_WHIPSER, "귓속말"},
        {LTEXTUIIDX::MAIN_AUTOBATTLE_AUTO, "자동사냥"},
        {LTEXTUIIDX::MAIN_AUTOBATTLE_NOTAUTO, "수동사냥"},
        {LTEXTUIIDX::MSG_BTNOK, "확인"},
        {LTEXTUIIDX::ALLMAP_NAME_1, "구이양"},
        {LTEXTUIIDX::ALLMAP_NAME_25, "서울"},
        {LTEXTUIIDX::ALLMAP_NAME_42, "삿포로"},
    };
    for (const auto& [idx, word] : cases) {
        SCOPED_TRACE(static_cast<int32_t>(idx));
        EXPECT_EQ(LTEXTUI::get(idx), word);
    }
    // Town n is line 17 + n.
    EXPECT_EQ(LTEXTUI::get(17 + 30), "부산");
}

}  // namespace
