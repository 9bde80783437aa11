/*
 * Tests the transport guild: its form, its fees, the sending of goods and the lord's relocation to
 * another town, with real sockets to fake main, gateway and chat servers. A test fills the form as
 * the pickers would, calls a button's handler, and reads from Asked what reached the main server.
 * Reply plays the answer, after which the message box, the loading overlay, the guild's position
 * and any further requests are compared. Asked and the fake servers keep requests until they are
 * cleared, so each test starts from the empty lists SetUp leaves behind. The relocation tests add
 * a chat server that the client must move to by itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/AnimationItem.h"
#include "core/Config.h"
#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "support/CaseName.h"
#include "support/FakeServer.h"
#include "support/GlobalManager.h"
#include "support/ReplyWriter.h"
#include "support/SentRequest.h"
#include "support/TestClient.h"
#include "town/ConnectUserList.h"
#include "town/Item_Button_Map.h"
#include "town/MainGameUIManager.h"
#include "town/P_MAP.h"
#include "town/P_Top.h"
#include "town/cSocketProcess_Chat.h"

namespace {

using namespace std::chrono_literals;
using testsupport::FakeServer;
using testsupport::ReplyWriter;
using testsupport::Request;

// Result 250 gives this text for each of the guild's replies, whatever the request was.
constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";

using testsupport::SentList;

// A pop-up is shown by moving it to x 0 and hidden by moving it elsewhere, so its place tells
// whether it is open.
float X(const eng::ui::Panel* p) {
    return p->gameObject()->localPosition.x;
}

// The town after a login, its main link up on a fake main server, the chat link's gateway a silent
// fake; the guild in it, on a fixed clock that keeps the half-hourly refresh quiet.
class P_TopTest : public ::testing::Test {
  protected:
    // The order matters: the chat protocol, the gateway's address and the session values must be
    // there before the scene loads, since the town opens its chat link as it starts. The instances
    // of the guild and the town are read only after the load has made them.
    void SetUp() override {
        eng::Audio::UseNullBackend();
        const testsupport::GlobalManager g = testsupport::BuildLoggedInGlobals();
        main = g.main;
        chat = g.chat;
        proto = g.proto;
        g.global->AddComponent<cSocketProcess_Chat>();
        cGlobalInfos::nUniqueID = 1234;
        cGlobalInfos::nCastleType = 25;
        cGlobalInfos::m_GateWay = "127.0.0.1";
        cGlobalInfos::m_GateWayPort = gateway.port();
        Config::setString(CONFIGIDX::LOGIN_ID, "my-id");
        ASSERT_TRUE(app.Connect(*main, "127.0.0.1", mainServer.port()) && mainServer.WaitForClient(10s));
        eng::Clock::SetFixed({2024, 5, 20, 10, 20, 10, 0});
        ASSERT_TRUE(eng::SceneManager::LoadScene("MainGame"));
        app.RunFrames(1);
        // The town opens the chat link as it starts; its look-up goes out once the connect is done.
        ASSERT_TRUE(app.SettleConnect(*chat));
        if (chat->IsConnected()) {
            ASSERT_TRUE(gateway.WaitForCode("001000", 10s));
        }
        guild = P_Top::g_Instance;
        town = MainGameUIManager::g_Instance;
        ASSERT_NE(guild, nullptr);
        ASSERT_NE(town, nullptr);
        // Called for its side effect: it drops what the town asked of the main server while
        // starting.
        Asked();
        // The town's own chat look-up reaches the gateway on the server's thread; let it arrive
        // before forgetting it, so a later request there is one the test caused.
        ASSERT_TRUE(app.RunUntilRequest(gateway, "001000"));
        gateway.ClearRequests();
    }

    // The clock is shared by the whole process, so a fixed time left behind would reach the next
    // test.
    void TearDown() override { eng::Clock::UseSystem(); }

    // What the main server got since the last call, pings left out; a marker request sent last
    // shows that everything before it has arrived.
    SentList Asked() {
        proto->req_RewardAd();
        EXPECT_TRUE(mainServer.WaitForCode("111800", 10s));
        SentList sent = testsupport::SentTo(mainServer);
        // The marker is the last entry and is not part of the answer. The check for an empty list
        // matters because a failed wait does not stop the function, and pop_back on an empty
        // vector is undefined.
        if (!sent.empty()) sent.pop_back();
        mainServer.ClearRequests();
        return sent;
    }

    // Pushes one reply on the main link and runs until the client has handled it.
    void Reply(const std::vector<uint8_t>& frame, const std::string& code) {
        // A test may get the same code more than once, so the wait is for the count to grow and
        // not just for the line to exist.
        const size_t before = app.CountLogged("Rec = " + code);
        ASSERT_TRUE(mainServer.Push(frame));
        ASSERT_TRUE(app.RunUntil([&] { return app.CountLogged("Rec = " + code) > before; }));
    }

    // An escort chosen as the roster's row writes it.
    void ChooseHero(int64_t id) {
        // The sprite and the hidden plus are what the player sees; nHeroUnique is what the request
        // carries. Opening the guild resets the first two but not the id, so a test chooses the
        // escort after opening.
        guild->btn_Hero->normalSprite = "13";
        guild->spr_Plus->enabled = false;
        guild->nHeroUnique = id;
    }

    // An item attached as the item details write it.
    void AttachItem(int64_t id, const std::string& count) {
        // ChangeGold comes last because the fee depends on whether an item is attached, which it
        // reads from the state set just before.
        guild->btn_Item->normalSprite = "66";
        guild->ip_Item->Set(count);
        guild->ip_Item->enabled = true;
        guild->nItemUnique = id;
        guild->ChangeGold();
    }

    // Besides the text, the callback must be "OnExit". That tells a plain notice from a question
    // such as the relocation's, whose callback is "OnMoveHomeCancel".
    static bool BoxShows(const std::string& text) {
        cPopMsg* box = cPopMsg::g_Instance;
        return box && X(box->p_Pop) == 0 && box->lb_Msg->text == text && box->Callback() == "OnExit";
    }
    static bool BoxShown() { return cPopMsg::g_Instance && X(cPopMsg::g_Instance->p_Pop) == 0; }
    static bool OverlayShown() { return PANEL_Loading::GetInstance()->IsLoadingActive(); }

    // Returns the channel itself and not a copy, so a reference kept by a test follows the sound
    // as it plays.
    eng::AudioSource& Channel(int ch) const { return *SOUND01::Instance->chSound[ch].get(); }

    testsupport::TestClient app;
    FakeServer mainServer;
    FakeServer gateway;
    IPWORKSSOCKET* main = nullptr;
    IPWORKSSOCKET_CHAT* chat = nullptr;
    cSocketProcess* proto = nullptr;
    P_Top* guild = nullptr;
    MainGameUIManager* town = nullptr;
};

// ---- The pop-up ----

TEST_F(P_TopTest, CreationRunsTheIconAndParksTheGuild) {
    EXPECT_EQ(guild->Ani_Icon->str_Frame, "수송아이콘");
    EXPECT_FLOAT_EQ(guild->Ani_Icon->fFrame, 0.4f);
    EXPECT_EQ(guild->Ani_Icon->nMaxFrame, 4);
    EXPECT_TRUE(guild->Ani_Icon->bLoop && guild->Ani_Icon->bStartAni);
    // No test step has opened the guild yet, so this is the place its creation gives it, which is
    // checked apart from the closed place used after OnExit.
    EXPECT_EQ(X(guild->p_Pop), PopupManager::kParkedX);
    EXPECT_EQ(guild->p_Pop->depth, PopupManager::kParkedDepth);
}

TEST_F(P_TopTest, OpeningResetsTheFormKeepsThePickedIdsAndLoopsTheGuildSound) {
    // Everything is first given a value the opening must replace, so a field the reset forgets
    // would show. The ids of the escort, the king and the town are filled for the opposite reason:
    // they must survive.
    guild->lb_CastleName->text = "부산";
    guild->OnTapMoveHome();
    guild->lb_Gift_Gold->text = "123";
    guild->lb_Gift_Food->text = "9";
    AttachItem(66, "7");
    guild->lb_Reinforce->text = "+3";
    guild->ip_Gold->Set("1234");
    guild->ip_Food->Set("95");
    guild->ip_ID->Set("Target");
    ChooseHero(55);
    guild->nKing = 1;
    guild->nCastleType = 30;

    guild->EnablePOP(true);
    EXPECT_EQ(guild->lb_CastleName->text, "");
    EXPECT_TRUE(guild->obj_Gift->activeSelf());
    EXPECT_FALSE(guild->obj_MoveHome->activeSelf());
    EXPECT_EQ(guild->lb_Gift_Gold->text, "-");
    EXPECT_EQ(guild->lb_Gift_Food->text, "-");
    EXPECT_EQ(guild->btn_Item->normalSprite, P_Top::kNoItemSprite);
    for (const eng::ui::InputField* input : {guild->ip_Item, guild->ip_Gold, guild->ip_Food, guild->ip_ID})
        EXPECT_EQ(input->value, "");
    EXPECT_EQ(guild->lb_Reinforce->text, "");
    // The item's id is cleared with its picture, so an item from an earlier visit cannot be sent
    // or charged for.
    EXPECT_EQ(guild->nItemUnique, 0);
    EXPECT_TRUE(guild->spr_Plus->enabled);
    EXPECT_EQ(guild->btn_Hero->normalSprite, P_Top::kNoHeroSprite);
    EXPECT_FALSE(guild->ip_Item->enabled) << "the count is locked";
    // The escort's button looks empty, yet its id is kept, as are nKing and nCastleType.
    EXPECT_EQ(guild->nHeroUnique, 55);
    EXPECT_EQ(guild->nKing, 1);
    EXPECT_EQ(guild->nCastleType, 30);
    EXPECT_EQ(X(guild->p_Pop), 0);
    // The pop-up opened last stands at the back of the manager's list.
    EXPECT_EQ(PopupManager::g_Instance->lPanel.back().get(), guild->p_Pop);

    // The guild's sound runs on channel 2. The reference is held so that the same source can be
    // looked at before and after the second opening.
    eng::AudioSource& loop = Channel(2);
    ASSERT_TRUE(loop.clip);
    EXPECT_EQ(loop.clip->name, "상단");
    EXPECT_TRUE(loop.loop && loop.isPlaying());
    // Lets the sound get past its beginning; without this, a time of 0 after the next opening
    // would not prove a restart.
    app.RunSeconds(0.5f);
    EXPECT_GT(loop.time(), 0);
    guild->EnablePOP(true);
    EXPECT_EQ(loop.time(), 0) << "each opening starts the sound again";

    SOUND01::Instance->play(SOUNDIDX01::ITEM_SELL, 0, false);  // a one-shot goes too
    guild->OnExit();
    EXPECT_EQ(X(guild->p_Pop), PopupManager::kClosedX);
    // Closing stops each channel up to chMax, not just the guild's own loop.
    for (int ch = 0; ch < SOUND01::chMax; ++ch)
        EXPECT_FALSE(Channel(ch).isPlaying()) << ch;
    EXPECT_TRUE(Asked().empty());
}

TEST_F(P_TopTest, EachTabShowsItsContentsAndMarksTheOtherTab) {
    guild->OnTapMoveHome();
    EXPECT_FALSE(guild->obj_Gift->activeSelf());
    EXPECT_TRUE(guild->obj_MoveHome->activeSelf());
    // These sprites mark the tab that is not chosen, so spr_Gift is on while the relocation tab is
    // showing.
    EXPECT_TRUE(guild->spr_Gift->enabled);
    EXPECT_FALSE(guild->spr_MoveHome->enabled);
    guild->OnTapGift();
    EXPECT_TRUE(guild->obj_Gift->activeSelf());
    EXPECT_FALSE(guild->obj_MoveHome->activeSelf());
    EXPECT_FALSE(guild->spr_Gift->enabled);
    EXPECT_TRUE(guild->spr_MoveHome->enabled);
}

// ---- Fees ----

TEST_F(P_TopTest, FeesFollowTheAmountsTypedAndTheAttachedItem) {
    guild->EnablePOP(true);
    guild->ip_Gold->Set("1234");
    // The gold fee is a tenth of the amount, rounded down: 1234 gives 123.
    EXPECT_EQ(guild->lb_Gift_Gold->text, "123");
    AttachItem(66, "1");
    // An attached item adds a flat 500, whatever its count: 123 + 500 = 623. With the gold
    // emptied, only the 500 is left.
    EXPECT_EQ(guild->lb_Gift_Gold->text, "623");
    guild->ip_Gold->Set("");
    EXPECT_EQ(guild->lb_Gift_Gold->text, "500");

    // Opening again detaches the item, so the following lines see the fee for gold alone.
    guild->EnablePOP(true);
    guild->ip_Gold->Set("1234");
    guild->ip_Gold->Set("");
    EXPECT_EQ(guild->lb_Gift_Gold->text, "123") << "without an item an empty amount keeps the fee";

    guild->ip_Food->Set("95");
    // Food pays a tenth as well, rounded down: 95 gives 9. Emptying it leaves the 9 standing, as
    // with gold when no item is attached.
    EXPECT_EQ(guild->lb_Gift_Food->text, "9");
    guild->ip_Food->Set("");
    EXPECT_EQ(guild->lb_Gift_Food->text, "9");

    // Texts that come in past the input's filter and are no 32-bit number keep the fee's text.
    guild->ip_Gold->Set("99999999999");
    guild->ip_Food->Set("12a");
    // 99999999999 does not fit in 32 bits and "12a" is no number, so both labels still show the
    // fees from before.
    EXPECT_EQ(guild->lb_Gift_Gold->text, "123");
    EXPECT_EQ(guild->lb_Gift_Food->text, "9");
}

TEST_F(P_TopTest, AmountsTakeNineDigitsAndTheNicknameSixteenUnitsWithoutSeparators) {
    for (eng::ui::InputField* amount : {guild->ip_Item, guild->ip_Gold, guild->ip_Food}) {
        // Insert filters as typing does, unlike Set. The dash, the letter and the space fall out,
        // and of the thirteen digits left the first nine are kept.
        amount->Insert("1-2a3 4567890123");
        EXPECT_EQ(amount->value, "123456789");
    }
    // The bar separates the fields of a request, so a name that held one would shift the fields
    // after it.
    guild->ip_ID->Insert("강|변");
    EXPECT_EQ(guild->ip_ID->value, "강변");
    // Two units are taken and sixteen more are offered. Fourteen fit, which is "성주" seven times.
    guild->ip_ID->Insert("성주성주성주성주성주성주성주성주");
    EXPECT_EQ(guild->ip_ID->value, "강변성주성주성주성주성주성주성주");
    guild->ip_ID->Set("가나다라마바사아자차카타파하가");  // 15 units
    guild->ip_ID->Insert("\xF0\x9F\x98\x80");             // two more units: refused
    // The emoji is refused whole and not cut in half, so the one free unit is still there for the
    // x.
    guild->ip_ID->Insert("x");
    EXPECT_EQ(guild->ip_ID->value, "가나다라마바사아자차카타파하가x");
}

// ---- Transport ----

struct CheckCase {
    const char* name;
    // hero and item say whether an escort is chosen and an item attached; the texts that follow go
    // into the inputs as they are.
    bool hero;
    bool item;
    const char* count;
    const char* gold;
    const char* food;
    const char* id;
    float hp;  // the town's HP gauge
    const char* message;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class P_TopCheckTest : public P_TopTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(P_TopCheckTest, RefusesBeforeSendingAnything) {
    const CheckCase& c = GetParam();
    guild->EnablePOP(true);
    if (c.hero) ChooseHero(55);
    if (c.item) AttachItem(66, "");
    // Set puts in texts that typing could not, such as "-1" or "7a", so that the guild's own
    // checks are reached and not just the input's filter.
    guild->ip_Item->Set(c.count);
    guild->ip_Gold->Set(c.gold);
    guild->ip_Food->Set(c.food);
    guild->ip_ID->Set(c.id);
    // A gauge of 0 means the lord is exhausted. It is the only sign of it the test gives, so the
    // check has to read the town's gauge.
    town->spr_HP->fillAmount = c.hp;
    guild->OnGift();
    EXPECT_TRUE(BoxShows(c.message)) << cPopMsg::g_Instance->lb_Msg->text;
    EXPECT_TRUE(Asked().empty());
    // A refusal leaves the guild open, so that the form can be corrected.
    EXPECT_EQ(X(guild->p_Pop), 0);
}

// Most rows break a single rule, so the message names the check that fired. The row with count -1
// and gold -5 breaks two and expects the message for the count, which fixes the order of those
// checks. 2147483648 is one more than a signed 32-bit number can hold.
INSTANTIATE_TEST_SUITE_P(
    Checks, P_TopCheckTest,
    ::testing::Values(
        CheckCase{"NoEscort", false, true, "1", "10", "10", "Target", 1, "장수를 선택해주세요."},
        CheckCase{"NothingToSend", true, false, "", "", "", "Target", 1, "전달할 수송물이 없습니다."},
        CheckCase{"NoReceiver", true, false, "", "10", "", "", 1, "수송물을 받을 군주명을 입력해주세요."},
        CheckCase{"LordExhausted", true, false, "", "10", "", "Target", 0, "군주가 탈진상태입니다."},
        CheckCase{"NegativeCountBeforeNegativeGold", true, true, "-1", "-5", "", "Target", 1,
                  "잘못된 수량을 입력하였습니다."},
        CheckCase{"NegativeGold", true, false, "", "-5", "3", "Target", 1, "잘못된 금을 입력하였습니다."},
        CheckCase{"NegativeFood", true, false, "", "5", "-3", "Target", 1, "잘못된 군량을 입력하였습니다."},
        CheckCase{"CountNoNumber", true, true, "7a", "5", "", "Target", 1, "잘못된 수량을 입력하였습니다."},
        CheckCase{"GoldPastThirtyTwoBits", true, false, "", "2147483648", "", "Target", 1,
                  "잘못된 금을 입력하였습니다."},
        CheckCase{"FoodNoNumber", true, false, "", "5", "x", "Target", 1, "잘못된 군량을 입력하였습니다."}),
    testsupport::CaseName());

TEST_F(P_TopTest, TransportSendsEscortItemAmountsAndReceiver) {
    guild->EnablePOP(true);
    ChooseHero(55);
    AttachItem(66, "1");
    guild->ip_Gold->Set("1234");
    guild->ip_Food->Set("95");
    guild->ip_ID->Set("Target");
    guild->OnGift();
    // The fields are the lord, the escort, the item, its count, the gold, the food and the
    // receiver. The first 1234 is the lord's number and the second the gold.
    EXPECT_EQ(Asked(), (SentList{{"1159501", "1234|55|66|1|1234|95|Target|"}}));
    // The overlay stays up after sending; the reply is what takes it down.
    EXPECT_TRUE(OverlayShown());
    EXPECT_FALSE(BoxShown());
}

TEST_F(P_TopTest, ItemAloneIsEnoughAndEmptyAmountsGoAsZero) {
    guild->EnablePOP(true);
    ChooseHero(55);
    AttachItem(66, "");
    guild->ip_ID->Set("Target");
    guild->OnGift();
    // An attached item is cargo enough even with an empty count. Count, gold and food go out as 0,
    // and the inputs are rewritten to "0" to match.
    EXPECT_EQ(Asked(), (SentList{{"1159501", "1234|55|66|0|0|0|Target|"}}));
    for (const eng::ui::InputField* input : {guild->ip_Item, guild->ip_Gold, guild->ip_Food})
        EXPECT_EQ(input->value, "0");
}

TEST_F(P_TopTest, PickersOpenAsTheirPartsSayAndAskForTheirLists) {
    guild->EnablePOP(true);
    // Set to the value the guild must not leave, so the check below shows that OnGiftHero clears
    // it itself.
    P_Hero::g_Instance->bBtnHero = true;
    guild->OnGiftHero();
    EXPECT_EQ(X(P_Hero::g_Instance->p_Pop), 0);
    EXPECT_FALSE(P_Hero::g_Instance->bBtnHero);
    EXPECT_EQ(Asked(), (SentList{{"1150001", "1234|"}}));
    // Closes the roster again before the item picker is tried.
    P_Hero::g_Instance->EnablePOP(false, true);

    // A leftover type from another use of the item window. OnGiftItem has to set it to 0, which is
    // also the 0 in the request.
    P_Hero_ITEM::g_Instance->nType = 200;
    guild->OnGiftItem();
    EXPECT_EQ(P_Hero_ITEM::g_Instance->nType, 0);
    EXPECT_EQ(X(P_Hero_ITEM::g_Instance->p_Pop), 0);
    EXPECT_EQ(Asked(), (SentList{{"1160001", "1234|0|"}}));
}

struct ResultCase {
    const char* name;
    const char* code;  // the reply
    uint8_t result;
    const char* message;  // null: none
    bool closes;          // the guild
    // What the client asks for by itself once it has handled the reply; empty when it asks for
    // nothing.
    SentList sent;
};

void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

class P_TopReplyTest : public P_TopTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(P_TopReplyTest, ShowsItsResultAndClosesTheGuildOnlyOnSuccess) {
    const ResultCase& c = GetParam();
    guild->EnablePOP(true);
    // The overlay is put up as a sent request would leave it. Without it, the check that the reply
    // takes it down would prove nothing.
    PANEL_Loading::GetInstance()->EnableShow(LOADING_TYPE::LOADING, true, "");
    Reply(ReplyWriter(c.code).Head(c.result, 0).Frame(), c.code);
    EXPECT_FALSE(OverlayShown());
    if (c.message)
        EXPECT_TRUE(BoxShows(c.message));
    else
        EXPECT_FALSE(BoxShown());
    // Compared with exact places: a guild that stays open must still be at 0, and a finished one
    // must be at kClosedX.
    EXPECT_EQ(X(guild->p_Pop), c.closes ? PopupManager::kClosedX : 0);
    EXPECT_EQ(Asked(), c.sent);
}

// The same result number means different things for each code: 1 is a missing escort for 115950
// and a missing lord for 115900. A result with no row in the client, such as 9 or 7, still takes
// the overlay down but shows no message and leaves the guild open. A started relocation closes it
// without a message.
INSTANTIATE_TEST_SUITE_P(
    Results, P_TopReplyTest,
    ::testing::Values(
        ResultCase{"GiftSent", "115950", 0, "수송을 성공 하였습니다.", true, {{"1140001", "1234|"}}},
        ResultCase{"GiftNoHero", "115950", 1, "장수가 존재하지 않습니다.", false, {}},
        ResultCase{"GiftNoItem", "115950", 2, "아이템을 찾을 수 없습니다.", false, {}},
        ResultCase{"GiftLordBusy", "115950", 3, "군주가 다른 임무를 수행중입니다.", false, {}},
        ResultCase{"GiftNoGold", "115950", 4, "금이 부족합니다.", false, {}},
        ResultCase{"GiftNoFood", "115950", 5, "군량이 부족합니다.", false, {}},
        ResultCase{"GiftTooFewItems", "115950", 6, "아이템 개수가 부족합니다.", false, {}},
        ResultCase{"GiftNoSuchLord", "115950", 7, "존재하지 않는 군주명입니다.", false, {}},
        ResultCase{"GiftToOneself", "115950", 8, "본인에게는 수송을 보낼 수 없습니다.", false, {}},
        ResultCase{"GiftDatabase", "115950", 250, kDatabaseText, false, {}},
        ResultCase{"GiftUnlisted", "115950", 9, nullptr, false, {}},
        ResultCase{"MoveHomeStarted", "115900", 0, nullptr, true, {{"1140001", "1234|"}}},
        ResultCase{"MoveHomeNoLord", "115900", 1, "군주가 존재하지 않습니다.", false, {}},
        ResultCase{"MoveHomeBusy", "115900", 2, "다른 임무를 수행 중 입니다.", false, {}},
        ResultCase{"MoveHomeNoGold", "115900", 3, "임무를 수행 할 자금이 부족합니다.", false, {}},
        ResultCase{"MoveHomeNoFood", "115900", 4, "임무를 수행 할 군량이 부족합니다.", false, {}},
        ResultCase{"MoveHomeExhausted", "115900", 5, "군주가 탈진 상태입니다.", false, {}},
        ResultCase{"MoveHomeThisTown", "115900", 6, "현재 지역은 선택 할 수 없습니다.", false, {}},
        ResultCase{"MoveHomeDatabase", "115900", 250, kDatabaseText, false, {}},
        ResultCase{"MoveHomeUnlisted", "115900", 7, nullptr, false, {}}),
    testsupport::CaseName());

// ---- Relocation ----

TEST_F(P_TopTest, RelocationGoesToTheTownPickedOnTheMapAndNowhereWithoutOne) {
    guild->EnablePOP(true);
    guild->OnTapMoveHome();
    guild->nCastleType = 30;  // an earlier pick; the empty name says none counts now
    // nCastleType alone is not enough to send. The opening has emptied lb_CastleName, and with no
    // name shown the button does nothing.
    guild->OnMoveHomeOK();
    EXPECT_TRUE(Asked().empty());

    guild->OnMoveHomeMap();
    P_MAP* map = P_MAP::g_Instance;
    EXPECT_EQ(X(map->p_Pop), 0);
    // Picks the town through its own button on the map, so the way back from the map to the guild
    // is tested too.
    map->obj_Map->FindChild("Town30")->GetComponent<Item_Button_Map>()->OnMap();
    // The pick closes the map by itself and fills in both the number and the name, which the
    // confirmation needs together.
    EXPECT_NE(X(map->p_Pop), 0);
    EXPECT_EQ(guild->nCastleType, 30);
    EXPECT_EQ(guild->lb_CastleName->text, "부산");
    EXPECT_TRUE(Asked().empty()) << "the pick itself sends nothing";
    guild->OnMoveHomeOK();
    EXPECT_EQ(Asked(), (SentList{{"1159001", "1234|30|"}}));
}

TEST_F(P_TopTest, CancelledRelocationRefreshesMoneyAndHeroesAndClosesTheQuestion) {
    struct Case {
        uint8_t result;
        const char* message;
        SentList sent;
    };
    const Case cases[] = {
        {0, nullptr, {{"1140001", "1234|"}, {"1150001", "1234|"}}},
        {1, "군주가 존재하지 않습니다.", {}},
        {2, "임무중이 아닌 장수입니다.", {}},
        {250, kDatabaseText, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // The question is put up first because its answer is what led here. Success has no
        // message, so it must close the box, while a failure must replace the question with its
        // own notice.
        cPopMsg::g_Instance->EnablePOP(
            true, "이주를 정말 취소하시겠습니까?\n사용한 금의 절반만 돌려받습니다.", "OnMoveHomeCancel");
        Reply(ReplyWriter("115910").Head(c.result, 0).Frame(), "115910");
        if (c.message)
            EXPECT_TRUE(BoxShows(c.message));
        else
            EXPECT_FALSE(BoxShown());
        // Only success asks again, for the money first and then for the heroes, since both have
        // changed on the server.
        EXPECT_EQ(Asked(), c.sent);
    }
}

// The relocation's end: the chat link is up on the old town's chat server; the chat server the
// gateway named earlier is a fake of its own.
class P_TopRelocationTest : public P_TopTest {
  protected:
    // The base brings the town and its first chat link up before this one adds to it. The chat
    // address is set only afterwards, as if the gateway had named it earlier, so the town's own
    // start does not use it.
    void SetUp() override {
        P_TopTest::SetUp();
        users = ConnectUserList::g_Instance;
        ASSERT_TRUE(users && users->obj_User_List);
        users->obj_User_List->SetActive(true);  // the list shown, as after its reply
        cGlobalInfos::m_ChatIP = "127.0.0.1";
        cGlobalInfos::m_ChatPort = chatServer.port();
        // Set to true so that the test can see the chat login turn it back to false.
        cGlobalInfos::bFirstChatSeverData = true;
        // The fake accepts the chat login. The client sends its next request, 205100, only after
        // such an answer.
        chatServer.OnReply("1000000", ReplyWriter("100000").Head(0, 0).Frame());
    }

    // The session, both town labels and the user list must be as they were: town 25 is "서울". No
    // request on either server shows that neither the refresh nor the chat login was begun.
    void ExpectTownUnmoved() {
        EXPECT_EQ(cGlobalInfos::nCastleType, 25);
        EXPECT_EQ(town->lb_MyTown->text, "서울");
        EXPECT_EQ(town->lb_Town_Name->text, "서울");
        EXPECT_TRUE(users->obj_User_List->activeSelf());
        EXPECT_TRUE(Asked().empty());
        EXPECT_EQ(chatServer.requestCount(), 0u);
    }

    FakeServer chatServer;
    ConnectUserList* users = nullptr;
};

TEST_F(P_TopRelocationTest, MovesTheTownAndLogsIntoTheNewTownsChat) {
    Reply(ReplyWriter("115920").Head(0, 0).Text("30|").Frame(), "115920");
    EXPECT_EQ(cGlobalInfos::nCastleType, 30);
    EXPECT_EQ(town->lb_MyTown->text, "부산");
    EXPECT_EQ(town->lb_Town_Name->text, "부산");
    // The list belongs to the old town's chat, so the move hides it.
    EXPECT_FALSE(users->obj_User_List->activeSelf());
    EXPECT_EQ(Asked(), (SentList{{"1159901", "1234|"}, {"1150001", "1234|"}}));

    // 205100 is the second request of the chat login, so once it is there, the list compared below
    // is complete.
    ASSERT_TRUE(app.RunUntilRequest(chatServer, "205100"));
    EXPECT_EQ(testsupport::SentTo(chatServer),
              (SentList{{"1000000", "7|1234|100|"}, {"2051000", "1234|10|"}}));
    EXPECT_FALSE(cGlobalInfos::bFirstChatSeverData);
    EXPECT_TRUE(chat->IsConnected());
    EXPECT_TRUE(gateway.requests().empty()) << "straight to the chat server, not through the gateway";
    EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "MainGame");
}

TEST_F(P_TopRelocationTest, ChatServerDownLeavesTheLordWithoutChatSilently) {
    // Stopped only after SetUp has stored its port, so the client has an address to try but nobody
    // answers there.
    chatServer.Stop();
    Reply(ReplyWriter("115920").Head(0, 0).Text("30|").Frame(), "115920");
    // The overlay goes down when the connection attempt is over. Checking earlier could miss a
    // message that comes with the failure.
    ASSERT_TRUE(app.RunUntil([&] { return !OverlayShown(); }));
    // The move itself stands: the town has changed even though its chat could not be reached.
    EXPECT_EQ(town->lb_MyTown->text, "부산");
    EXPECT_FALSE(chat->IsConnected());
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(gateway.requests().empty());
}

TEST_F(P_TopRelocationTest, RefusalsLeaveTheTownWhereItWas) {
    const ResultCase cases[] = {
        {"NoLord", "115920", 1, "군주가 존재하지 않습니다.", false, {}},
        {"NotFinished", "115920", 2, "임무완료가 아닌 장수입니다.", false, {}},
        {"NotYet", "115920", 3, "아직 이주시간이 완료가 되지 않았습니다.", false, {}},
        {"Database", "115920", 250, kDatabaseText, false, {}},
        {"Unlisted", "115920", 4, nullptr, false, {}},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        PANEL_Loading::GetInstance()->EnableShow(LOADING_TYPE::LOADING, true, "");
        // Each refusal names town 30 as a success would, so only the result byte can keep the lord
        // in town 25.
        Reply(ReplyWriter(c.code).Head(c.result, 0).Text("30|").Frame(), c.code);
        EXPECT_FALSE(OverlayShown());
        if (c.message)
            EXPECT_TRUE(BoxShows(c.message));
        else
            EXPECT_FALSE(BoxShown());
        ExpectTownUnmoved();
        // The next round may expect no message at all, as the unlisted result does, so the box
        // must not be left standing.
        if (BoxShown()) cPopMsg::g_Instance->OnExit();
    }
}

TEST_F(P_TopRelocationTest, CastleNumberMissingOrOfNoTownChangesNothing) {
    // The bodies cover a missing number, the values just outside 1 to 42, a negative one, a text
    // and a number too big for 32 bits. Each comes with result 0, so nothing but the check of the
    // number stops the move.
    for (const char* body : {"", "|", "0|", "43|", "-1|", "서울|", "99999999999|"}) {
        SCOPED_TRACE(body);
        PANEL_Loading::GetInstance()->EnableShow(LOADING_TYPE::LOADING, true, "");
        // Cleared in each round, or the line from the body before would satisfy the check for this
        // one.
        app.ClearLog();
        Reply(ReplyWriter("115920").Head(0, 0).Text(body).Frame(), "115920");
        EXPECT_FALSE(OverlayShown());
        EXPECT_TRUE(app.Logged("Relocation result names no castle of 1 to 42, dropped"));
        EXPECT_FALSE(BoxShown());
        ExpectTownUnmoved();
    }
}

}  // namespace
