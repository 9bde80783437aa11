#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/ScrollView.h"
#include "support/TestClient.h"
#include "town/cChat.h"

namespace {

class cChatTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::GameObject::Create("UI Root")->AddComponent<eng::ui::Root>();
        list = cChat::Create(nullptr);
        app.RunFrames(1);
    }

    eng::ui::Rect Row(size_t i) const { return list->lChat[i]->GetComponent<eng::ui::Label>()->WorldRect(); }

    testsupport::TestClient app;
    cChat* list = nullptr;
};

TEST_F(cChatTest, RowsStackDownTheListInArrivalOrderAndMoveUpWhenTheOldestGoes) {
    for (int i = 0; i < 3; ++i)
        list->SetList("길동", "줄 " + std::to_string(i));
    ASSERT_EQ(list->lChat.size(), 3u);
    const eng::ui::Rect region = list->scrollview->panel()->WorldClipRect();
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const eng::ui::Rect row = Row(i);
        EXPECT_TRUE(region.Contains({row.xMin, row.yMax}) && region.Contains({row.xMax, row.yMin}));
        if (i == 0) continue;
        EXPECT_EQ(row.xMin, Row(0).xMin);
        EXPECT_LE(row.yMax, Row(i - 1).yMin) << "below the row before, not on it";
    }

    const eng::ui::Rect top = Row(0);
    for (size_t i = 3; i <= cChat::kMaxRows; ++i)
        list->SetWhisperList("[ffffff]줄[-]");
    ASSERT_EQ(list->lChat.size(), cChat::kMaxRows);
    EXPECT_EQ(list->lChat[0]->GetComponent<eng::ui::Label>()->processedText(), "길동 : 줄 1");
    EXPECT_EQ(Row(0), top) << "the second line takes the first one's place";
}

}  // namespace
