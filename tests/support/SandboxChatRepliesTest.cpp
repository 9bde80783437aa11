#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "support/SandboxRoad.h"
#include "town/cChat.h"
#include "town/cChatZone.h"

namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Everything the chat list prints, row after row, without its colours.
std::string ListText() {
    std::string text;
    for (const eng::Ref<eng::GameObject>& row : cChat::g_Instance->lChat)
        if (row) text += eng::ui::Label::StripMarkup(row->GetComponent<eng::ui::Label>()->text);
    return text;
}

// A long line typed in the chat comes back from the server and is shown whole, over several rows;
// typing stops at what one line can carry.
TEST(SandboxChatRoad, ALongLineTypedInTheChatIsShownWholeOverSeveralRows) {
    testsupport::SandboxRoad road;
    ASSERT_TRUE(road.LogIn([] { return cChat::g_Instance && cChat::g_Instance->lChat.size() >= 2; }));
    cChatZone* zone = cChatZone::g_Instance;
    const size_t before = cChat::g_Instance->lChat.size();
    zone->input_Chat->Insert(Repeat("가", 240));
    EXPECT_EQ(zone->input_Chat->value, Repeat("가", 200));
    zone->OnChatSubmit();
    ASSERT_TRUE(road.app.RunUntil([&] { return cChat::g_Instance->lChat.size() > before + 1; }));
    const std::string shown = ListText();
    EXPECT_NE(shown.find("모래성주 : " + Repeat("가", 200)), std::string::npos) << shown;
}

}  // namespace
