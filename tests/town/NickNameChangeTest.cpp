/*
 * Takes the lord's rename from the typed name to the server's answer, in a town scene linked to a
 * fake main server. The pop-up checks the name itself and sends request 117200 only when it
 * passes; the reply then either spreads the new name or leaves the old one standing. Ask plays the
 * player's side and Receive the server's. SentSinceLast empties the recorded requests with each
 * call, so where it is called decides which requests a later check sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PopupManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "heroes_items/P_Inventory.h"
#include "support/CaseName.h"
#include "town/MainGameUIManager.h"
#include "town/MapClient.h"
#include "town/NickNameChange.h"

namespace {

using testsupport::Sent;
using SentList = std::vector<Sent>;

class NickNameChangeTest : public testsupport::MapClient {
  protected:
    // The nickname is set before the scene opens, because the town's name label is filled from it
    // and the refusal tests read it back there. The closing SentSinceLast throws away whatever the
    // town asked for while starting.
    void SetUp() override {
        MapClient::SetUp();
        cGlobalInfos::strNickname = "모래성주";
        Open("MainGame");
        rename = NickNameChange::g_Instance;
        ASSERT_NE(rename, nullptr);
        SentSinceLast();
    }

    // Opening comes first because it empties the input: a name set before EnablePOP would be lost.
    // OnChange then checks the text and either shows a refusal or sends it.
    void Ask(const std::string& name) {
        rename->EnablePOP(true);
        rename->ip_Nickname->Set(name);
        rename->OnChange();
    }

    NickNameChange* rename = nullptr;
};

TEST_F(NickNameChangeTest, OpeningEmptiesTheInputAndTheExitClosesIt) {
    EXPECT_EQ(rename->p_Pop->gameObject()->localPosition.x, PopupManager::kParkedX);
    rename->ip_Nickname->Set("남은 글자");
    rename->EnablePOP(true);
    EXPECT_TRUE(Shown(rename->p_Pop));
    EXPECT_EQ(rename->ip_Nickname->value, "");
    rename->OnExit();
    EXPECT_EQ(rename->p_Pop->gameObject()->localPosition.x, PopupManager::kClosedX);
}

struct NameCase {
    const char* name;
    const char* typed;
    const char* refusal;  // null: sent
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class RenameCheckTest : public NickNameChangeTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(RenameCheckTest, OnlyACheckedNameIsSent) {
    const NameCase c = GetParam();
    Ask(c.typed);
    if (c.refusal) {
        EXPECT_EQ(BoxText(), c.refusal);
        EXPECT_EQ(BoxCallback(), "OnExit");
        EXPECT_EQ(SentSinceLast(), SentList{});
    } else {
        // The lord's number and the name each end in a bar, so "새이름" goes out as "1234|새이름|".
        EXPECT_EQ(SentSinceLast(), (SentList{{"1172001", "1234|" + std::string(c.typed) + "|"}}));
    }
    // The pop-up stays open either way: after a refusal the name can be corrected, and after
    // sending only the reply closes it.
    EXPECT_TRUE(Shown(rename->p_Pop));
}

// Two spaces count as no name and get the same message as the empty text. "왕ㅎ" fails because of
// the lone consonant at its end, with the message the reserved name gets.
INSTANTIATE_TEST_SUITE_P(Names, RenameCheckTest,
                         ::testing::Values(NameCase{"Empty", "", "군주명을 입력해주세요."},
                                           NameCase{"OnlySpaces", "  ", "군주명을 입력해주세요."},
                                           NameCase{"Reserved", "휘랑왕",
                                                    "군주명의 금칙어가 포함되어있습니다."},
                                           NameCase{"Letter", "왕ㅎ", "군주명의 금칙어가 포함되어있습니다."},
                                           NameCase{"Syllables", "새이름", nullptr}),
                         testsupport::CaseName());

TEST_F(NickNameChangeTest, AnAcceptedNameReachesTheSessionTheLordWindowAndTheTownThenTheBagIsAskedFor) {
    // This label lives only as long as the test, so the window's pointer to it is set back to null
    // at the end.
    eng::ui::Label lordName;
    P_Inventory::g_Instance->lb_ID = &lordName;
    Ask("새이름");
    // Drops the rename request, so the list checked below holds only what the reply set off.
    SentSinceLast();
    Receive("117200", 0, "[ff0000]새이름|");
    EXPECT_EQ(cGlobalInfos::strNickname, "[ff0000]새이름");
    // The session keeps the name as it came, while both labels hold its opening bracket as "[[]".
    EXPECT_EQ(lordName.text, "[[]ff0000]새이름");
    EXPECT_EQ(MainGameUIManager::g_Instance->lb_MyName->text, "[[]ff0000]새이름");
    EXPECT_EQ(SentSinceLast(), (SentList{{"1160001", "1234|0|"}}));
    EXPECT_EQ(BoxText(), "군주명 변경이 완료되었습니다.");
    EXPECT_EQ(BoxCallback(), "OnExit");
    EXPECT_FALSE(Shown(rename->p_Pop));
    P_Inventory::g_Instance->lb_ID = nullptr;
}

struct RefusalCase {
    const char* name;
    uint8_t result;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class RenameRefusalTest : public NickNameChangeTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RenameRefusalTest, ARefusalKeepsTheNameAndThePopUp) {
    const RefusalCase c = GetParam();
    Ask("새이름");
    // The refusal carries a name too. Only the result byte tells it from an acceptance, so the
    // name must reach neither the session nor the town's label.
    Receive("117200", c.result, "새이름|");
    EXPECT_EQ(cGlobalInfos::strNickname, "모래성주");
    EXPECT_EQ(MainGameUIManager::g_Instance->lb_MyName->text, "모래성주");
    EXPECT_EQ(BoxText(), c.message);
    EXPECT_TRUE(Shown(rename->p_Pop));
    EXPECT_EQ(rename->ip_Nickname->value, "새이름");
    // The rename itself is the only request: a refusal does not ask for the bag as an acceptance
    // does.
    EXPECT_EQ(SentSinceLast(), (SentList{{"1172001", "1234|새이름|"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Results, RenameRefusalTest,
    ::testing::Values(RefusalCase{"NoTicket", 1, "군주명 변경서가 없습니다."},
                      RefusalCase{"NameTaken", 2, "중복된 군주명입니다."},
                      RefusalCase{"Database", 250, "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)"}),
    testsupport::CaseName());

TEST_F(NickNameChangeTest, AnAcceptanceWithoutANameIsDropped) {
    Ask("새이름");
    // Result 0 says success, but the name is a single space. The client logs this and keeps the
    // old name, with the pop-up still open.
    Receive("117200", 0, " |");
    EXPECT_EQ(cGlobalInfos::strNickname, "모래성주");
    EXPECT_TRUE(app.LoggedContaining("Rename reply without a new name"));
    EXPECT_TRUE(Shown(rename->p_Pop));
}

}  // namespace
