/*
 * Drives the chat list the way the game does: lines go in through SetList or SetWhisperList and
 * come out as rows in lChat, whose text, colours, widths and places are then checked. SetList
 * builds the markup from a sender and a text and makes typed brackets inert, while SetWhisperList
 * takes markup that is already finished. Both carry a long line on into further rows and push out
 * the oldest rows beyond kMaxRows. A row's place is only checked after a frame has laid the rows
 * out; texts and widths are read straight away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/text/Utf16.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UISystem.h"
#include "support/TestClient.h"
#include "town/cChat.h"
#include "town/cItemChat.h"

namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

class cChatTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Screen::width = 720;
        eng::Screen::height = 1280;
        eng::GameObject::Create("UI Root")->AddComponent<eng::ui::Root>();
        list = cChat::Create(nullptr);
        app.RunFrames(1);
    }

    // The row must still be alive: a destroyed row leaves a null handle in lChat, and this follows
    // the handle without looking.
    eng::ui::Label* RowLabel(size_t i) const { return list->lChat[i]->GetComponent<eng::ui::Label>(); }
    eng::ui::Rect Row(size_t i) const { return RowLabel(i)->WorldRect(); }
    std::string Printed(size_t i) const { return RowLabel(i)->processedText(); }

    // The colours a row prints in, markup read as the label reads it.
    std::vector<eng::Color> Colours(size_t i) const {
        std::vector<eng::Color> out;
        // Runs without text print nothing, so they are skipped; an ordinary line then gives
        // exactly two entries, one for the sender and one for the text.
        for (const eng::ui::TextRun& run : eng::ui::Label::Parse(RowLabel(i)->text, {}))
            if (!run.text.empty()) out.push_back(run.color);
        return out;
    }

    // A tag alone prints nothing that could carry its colour, so a letter is put behind it and the
    // first run's colour is taken.
    static eng::Color ColourOf(const char* tag) {
        return eng::ui::Label::Parse(std::string(tag) + "x", {})[0].color;
    }

    // Constructed before SetUp runs, so the client is there when the first GameObject is made.
    testsupport::TestClient app;
    cChat* list = nullptr;
};

TEST_F(cChatTest, RowsStackDownTheListInArrivalOrderAndMoveUpWhenTheOldestGoes) {
    for (int i = 0; i < 3; ++i)
        list->SetList("길동", "줄 " + std::to_string(i));
    ASSERT_EQ(list->lChat.size(), 3u);
    app.RunFrames(1);  // lays the rows out
    const eng::ui::Rect region = list->scrollview->panel()->WorldClipRect();
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const eng::ui::Rect row = Row(i);
        // Two opposite corners inside the region mean the whole row is inside. The y axis points
        // up, so yMax is the row's top edge.
        EXPECT_TRUE(region.Contains({row.xMin, row.yMax}) && region.Contains({row.xMax, row.yMin}));
        if (i == 0) continue;
        EXPECT_EQ(row.xMin, Row(0).xMin);
        EXPECT_LE(row.yMax, Row(i - 1).yMin) << "below the row before, not on it";
    }

    const eng::ui::Rect top = Row(0);
    for (size_t i = 3; i <= cChat::kMaxRows; ++i)
        list->SetWhisperList("[ffffff]줄[-]");
    ASSERT_EQ(list->lChat.size(), cChat::kMaxRows);
    app.RunFrames(1);
    EXPECT_EQ(Printed(0), "길동 : 줄 1");
    EXPECT_EQ(Row(0), top) << "the second line takes the first one's place";
}

TEST_F(cChatTest, RowsAreCopiesOfTheTemplateNamedInArrivalOrder) {
    list->SetList("길동", "하나");
    list->SetList("철수", "둘");
    ASSERT_EQ(list->lChat.size(), 2u);
    EXPECT_FALSE(list->pf_Item->activeSelf());
    for (size_t i = 0; i < 2; ++i) {
        eng::GameObject* row = list->lChat[i].get();
        EXPECT_EQ(row->name, i == 0 ? "00000" : "00001");
        EXPECT_EQ(row->parent(), list->grid->gameObject());
        const cItemChat* item = row->GetComponent<cItemChat>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->lb_Chat, RowLabel(i)) << "the copy's own label, not the template's";
    }
    // Destroying a row does not take its entry out of lChat. The entry stays at index 0 and reads
    // as null, so code that walks the rows has to check each handle.
    list->lChat[0]->GetComponent<cItemChat>()->ItemDestroy();
    EXPECT_EQ(list->lChat[0].get(), nullptr);
}

TEST_F(cChatTest, LinesTakeTheColoursOfTheirSender) {
    struct Case {
        const char* name;
        std::string id, text;
        std::string markup;
    };
    // The doubled backslash in the last case puts a backslash and the letter n into the string,
    // two typed characters and not a real line break.
    const Case cases[] = {
        {"the service family", "타브렐", "점검 안내", "[09d4ff]타브렐 : [-][09d4ff]점검 안내[-]"},
        {"another player", "길동", "안녕", "[ede096]길동 : [-][ffffff]안녕[-]"},
        {"no sender", "", "알림", "[ffffff]알림[-]"},
        {"typed breaks left out", "길동", "한\\n줄\\n", "[ede096]길동 : [-][ffffff]한줄[-]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->ClearItem();
        list->SetList(c.id, c.text);
        ASSERT_EQ(list->lChat.size(), 1u);
        EXPECT_EQ(RowLabel(0)->text, c.markup);
    }
}

TEST_F(cChatTest, MarkupTypedByAPlayerIsShownLiterally) {
    list->SetList("[ff0000]운영자", "[-][00ff00]공짜[[]");
    EXPECT_EQ(Printed(0), "[ff0000]운영자 : [-][00ff00]공짜[[]");
    // Exactly two runs are expected. If a typed tag were obeyed, it would add a run or change one
    // of the two colours.
    EXPECT_EQ(Colours(0), (std::vector<eng::Color>{ColourOf("[ede096]"), ColourOf("[ffffff]")}));
}

TEST_F(cChatTest, LongKoreanLineGoesOnInAWhiteRowWithNoCharacterSplit) {
    const std::string text = Repeat("가나다라", 10);
    list->SetList("길동", text);
    ASSERT_EQ(list->lChat.size(), 2u);
    const float first = RowLabel(0)->PrintedWidth();
    EXPECT_LT(first, cChat::kWrapWidth);
    // Less than one font size may stay free at the end of the row; with more room than that,
    // another character would have fitted.
    EXPECT_GE(first, cChat::kWrapWidth - RowLabel(0)->fontSize) << "the row takes all that fits";
    EXPECT_EQ(Printed(0) + Printed(1), "길동 : " + text);
    EXPECT_EQ(Colours(1), std::vector<eng::Color>{ColourOf("[ffffff]")});
    for (size_t i = 0; i < 2; ++i) {
        // Whole characters only: the row's text reads back unchanged through UTF-16.
        const std::string& markup = RowLabel(i)->text;
        // A Hangul syllable takes three bytes in UTF-8. A cut between them would leave broken
        // bytes at the row's edge, and those would not survive the trip to UTF-16 and back.
        EXPECT_EQ(eng::text::Utf16ToUtf8(eng::text::Utf8ToUtf16(markup)), markup);
    }
}

TEST_F(cChatTest, WrappingNeverSplitsAnEscapeAndTheRestIsNotEscapedTwice) {
    const std::string text = Repeat("[", 80);
    list->SetList("길동", text);
    ASSERT_EQ(list->lChat.size(), 2u);
    // Each typed bracket is stored as the three characters [[] and prints as one. Escaping the
    // rest again when it moves to the second row would print extra brackets here.
    EXPECT_EQ(Printed(0) + Printed(1), "길동 : " + text);
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the row begins with the white tag and one whole escape.
    EXPECT_EQ(RowLabel(1)->text.rfind("[ffffff][[]", 0), 0u) << RowLabel(1)->text;
}

TEST_F(cChatTest, VeryLongLineBecomesAsManyRowsAsItNeeds) {
    list->SetList("", Repeat("가", 100));
    ASSERT_GE(list->lChat.size(), 3u);
    std::string all;
    for (size_t i = 0; i < list->lChat.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(RowLabel(i)->PrintedWidth(), cChat::kWrapWidth);
        EXPECT_EQ(Colours(i), std::vector<eng::Color>{ColourOf("[ffffff]")});
        all += Printed(i);
    }
    EXPECT_EQ(all, Repeat("가", 100));
}

TEST_F(cChatTest, KeptLineTooLongGoesOnWithItsRestUnchanged) {
    const std::string whisper = "[ede096]길동 : [-][ff8800]" + Repeat("가", 40) + "[-]";
    list->SetWhisperList(whisper);
    ASSERT_EQ(list->lChat.size(), 2u);
    // The raw markup is compared, not the printed text: unlike SetList, the continuation gets no
    // white tag of its own and nothing is escaped.
    EXPECT_EQ(RowLabel(0)->text + RowLabel(1)->text, whisper);
}

TEST_F(cChatTest, HundredFiftyFirstLinePushesTheFirstOut) {
    for (int i = 0; i < 151; ++i)
        list->SetList("길동", std::to_string(i));
    ASSERT_EQ(list->lChat.size(), cChat::kMaxRows);
    EXPECT_EQ(Printed(0), "길동 : 1");
    EXPECT_EQ(Printed(149), "길동 : 150");
}

TEST_F(cChatTest, DraggingOverTheRowsScrollsTheList) {
    for (int i = 0; i < 40; ++i)
        list->SetList("길동", std::to_string(i));
    app.RunFrames(1);
    const eng::Vec2 from = Row(5).center();
    eng::Input::InjectPointer(eng::PointerPhase::Down, eng::ui::UIToScreen(from));
    app.RunFrames(1);
    // Four moves of 50 units make 200, the offset expected at the end. The pointer is released
    // where the last move left it, so letting go adds nothing.
    for (int step = 1; step <= 4; ++step) {
        eng::Input::InjectPointer(eng::PointerPhase::Move,
                                  eng::ui::UIToScreen({from.x, from.y + 50.0f * step}));
        app.RunFrames(1);
    }
    eng::Input::InjectPointer(eng::PointerPhase::Up, eng::ui::UIToScreen({from.x, from.y + 200}));
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(list->scrollview->contentOffset().y, 200);
}

TEST_F(cChatTest, ShortWhisperListReturnsToItsStartAndClearingDoesSoShortlyAfter) {
    for (int i = 0; i < 40; ++i)
        list->SetList("길동", std::to_string(i));
    list->scrollview->MoveRelative({0, 300});
    list->ClearItem();
    EXPECT_TRUE(list->lChat.empty());
    // ClearItem empties the rows at once but resets the scroll position later, so the old offset
    // must still be there until some time has passed.
    EXPECT_FLOAT_EQ(list->scrollview->contentOffset().y, 300) << "not yet";
    app.RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(list->scrollview->contentOffset().y, 0);

    list->scrollview->MoveRelative({0, 120});
    list->SetWhisperList("[ffffff]줄[-]");
    EXPECT_FLOAT_EQ(list->scrollview->contentOffset().y, 0);
}

}  // namespace
