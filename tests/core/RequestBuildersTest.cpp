/*
 * Drives the request methods of cSocketProcess against a fake server and checks both what reaches
 * the wire and what a call changes on the client. The fixture puts the link and the request object
 * on one global object; tests connect them when they need traffic and stay offline when local
 * effects are enough. A call may clear lists first, then hands its code and '|'-closed fields to
 * the link, and may show the overlay, play a clip or keep pending values. Text that would break
 * the framing is refused ahead of all that. Requests reach the server later, so tests wait for a
 * code before counting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "army_battle/armyset.h"
#include "core/PANEL_Loading.h"
#include "core/SOUND01.h"
#include "core/cGlobalInfos.h"
#include "core/cLoginManager.h"
#include "core/cPopRegister.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/requests/PendingSession.h"
#include "engine/audio/Audio.h"
#include "engine/object/GameObject.h"
#include "engine/text/Utf16.h"
#include "engine/ui/Panel.h"
#include "heroes_items/G_EquitSlot.h"
#include "heroes_items/Inventory_Item.h"
#include "heroes_items/P_EXCHANGE.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_ITEM_SALE.h"
#include "heroes_items/P_Inventory.h"
#include "support/FakeServer.h"
#include "support/TestClient.h"
#include "tower_raid/P_CLOUDTOWER_RANKING.h"
#include "town/ConnectUserList.h"
#include "town/P_POST.h"
#include "town/P_Top.h"

namespace {

using namespace std::chrono_literals;
using Fields = std::vector<std::string>;
using Call = std::function<bool(cSocketProcess&)>;

// Clip names as the audio backend reports them. Selling plays the first; both equip requests play
// the second, while req_ItemRelese plays nothing. They are compared as exact strings, so they must
// match the names the client asks for.
constexpr const char* kSellClip = "아이템판매1";
constexpr const char* kWearClip = "아이템장착";

// Each text field followed by '|', the last one included.
std::u16string BodyOf(const Fields& fields) {
    std::string s;
    // The fields {"1234", "42"} become "1234|42|". A field that held a bar itself would look like
    // two fields here, which is why the requests refuse such text.
    for (const auto& f : fields)
        s += f + "|";
    return eng::text::Utf8ToUtf16(s);
}

// Returns n separate live objects that share one name. They are held through Ref and not raw
// pointers, so a test can ask afterwards whether the client destroyed them.
std::vector<eng::Ref<eng::GameObject>> MakeRows(const char* name, int n) {
    std::vector<eng::Ref<eng::GameObject>> rows;
    for (int i = 0; i < n; ++i)
        rows.emplace_back(eng::GameObject::Create(name));
    return rows;
}

// A Ref turns false once its object is destroyed, so this tells a real clear-out from a list that
// was merely emptied. One survivor is enough for false. An empty vector gives true, so callers
// check the size too or keep their own filled copy.
bool AllGone(const std::vector<eng::Ref<eng::GameObject>>& rows) {
    for (const auto& r : rows)
        if (r) return false;
    return true;
}

class RequestBuildersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pending values are static and outlive a test, so they are cleared on both sides:
        // here against leftovers from elsewhere, and in TearDown so that nothing is handed on.
        PendingSession::Clear();
        // The link and the request object sit on the same global object. The link is not connected
        // yet; a test that wants traffic calls Connect itself, and the offline tests rely on it
        // staying down.
        global = eng::GameObject::Create("G_GLOBALMANAGER");
        link = global->AddComponent<IPWORKSSOCKET>();
        proto = global->AddComponent<cSocketProcess>();
        loading = eng::GameObject::Create("PANEL_Loading")->AddComponent<PANEL_Loading>();
        sound = eng::GameObject::Create("SOUND01")->AddComponent<SOUND01>();
        login = eng::GameObject::Create("cLoginManager")->AddComponent<cLoginManager>();
        // These values come back as expected fields: the phone number opens the login request and
        // is the fourth field of registration, where the phone ID is the fifth. The number 1234 is
        // the first field of nearly all the other requests.
        login->strPhoneNumber = "01012345678";
        login->strPhoneID = "a1b2c3d4";
        cGlobalInfos::nUniqueID = 1234;
        // The overlay checks read this panel, so it has to be the instance the client finds for
        // itself. Otherwise a test could watch a panel that no request ever touches.
        ASSERT_EQ(PANEL_Loading::GetInstance(), loading);
    }
    void TearDown() override { PendingSession::Clear(); }

    // True needs both ends: the client's connect call succeeded and the server has seen the client
    // within ten seconds. A request sent before the second half holds could race with the server's
    // accept.
    bool Connect() { return app.Connect(*link, "127.0.0.1", server.port()) && server.WaitForClient(10s); }
    bool Overlay() const { return loading->IsLoadingActive(); }
    // Puts the overlay back to hidden between calls. Without it an overlay shown by an earlier
    // request would still be up and be counted for the next one.
    void HideOverlay() { loading->EnableShow(LOADING_TYPE::LOADING, false, ""); }
    // Reduces the backend's record to clip names in playing order. The record grows until
    // audio.Clear() is called, so a loop has to clear it before each call it wants to judge alone.
    std::vector<std::string> Heard() const {
        std::vector<std::string> clips;
        for (const auto& e : audio.Heard())
            clips.push_back(e.clipName);
        return clips;
    }
    // Nothing of a refused request can be waited for, so a marker request sent after it shows
    // that the link has passed on everything before.
    std::vector<testsupport::Request> RequestsUpToMarker() {
        // The marker shows the loading overlay like many other requests, so overlay checks belong
        // before this call. The returned list includes the marker itself: a refused request before
        // it leaves exactly one entry, with code 111800.
        proto->req_RewardAd();
        auto marker = server.WaitForCode("111800", 10s);
        EXPECT_TRUE(marker);
        return server.requests();
    }

    // Members are built in this order and destroyed in reverse, so the client outlives the server
    // and is there before either the server or the audio backend is set up.
    testsupport::TestClient app;
    testsupport::FakeServer server;
    // Installed while the fixture is constructed, that is before SetUp adds SOUND01, so no clip of
    // a test goes to another backend.
    eng::NullAudioBackend& audio = eng::Audio::UseNullBackend();
    // Plain pointers to engine objects made in SetUp. The fixture does not delete them, and one
    // test destroys the link itself, after which that pointer must not be used.
    eng::GameObject* global = nullptr;
    IPWORKSSOCKET* link = nullptr;
    cSocketProcess* proto = nullptr;
    PANEL_Loading* loading = nullptr;
    SOUND01* sound = nullptr;
    cLoginManager* login = nullptr;
};

// One expected request: how to make it, what the server must receive, and what the player sees and
// hears straight after the call.
struct BuilderRow {
    const char* name;
    Call call;
    // The first six characters are the code the server files requests under. The seventh is the
    // body flag: the two codes ending in 0, for req_GetIP and req_Pause, are the ones whose bodies
    // go out undeflated.
    const char* code;  // all seven characters
    // The texts between the bars, without the bars. The empty piece after the closing bar is not
    // listed.
    Fields fields;
    bool overlay;
    std::vector<std::string> sound;
};

TEST_F(RequestBuildersTest, EveryBuilderSendsItsCodeAndFieldsInOrder) {
    // req_Register takes no arguments and reads its first three fields from this pop-up. Without
    // the pop-up it sends nothing, so it must exist before the table runs.
    auto* reg = eng::GameObject::Create("cPopRegister")->AddComponent<cPopRegister>();
    reg->input_ID = "hong";
    reg->input_PWD = "pass1234";
    reg->input_Email = "hong@example.com";
    ASSERT_TRUE(Connect());

    // The expected first field, from nUniqueID. Some rows test more than order. 9007199254740993
    // is 2^53 + 1, which a double cannot hold, so a detour through floating point would show.
    // 1100000000123 and 5000000000 do not fit 32 bits. req_BattleHPInfo(-15, 40) must send "0" and
    // "40", while the -1 of req_FindHero stays "-1". The argument of req_ArmyList does not travel
    // at all.
    const std::string L = "1234";
    // clang-format off
    const std::vector<BuilderRow> rows = {
        // Client core, town, lord and social.
        {"req_GetIP", [](cSocketProcess& p) { return p.req_GetIP(80); }, "0010000", {"80"}, true, {}},
        {"req_Login", [](cSocketProcess& p) { return p.req_Login("hong", "pw9"); }, "1000001",
         {"01012345678", "hong", "pw9", "103"}, true, {}},
        {"req_RewardAd", [](cSocketProcess& p) { return p.req_RewardAd(); }, "1118001", {L}, true, {}},
        {"req_CreatKing", [](cSocketProcess& p) { return p.req_CreatKing(2, "홍길동"); }, "1121001",
         {L, "2", "홍길동"}, true, {}},
        {"req_CreatSTAT", [](cSocketProcess& p) { return p.req_CreatSTAT(71, 72, 73, 74); }, "1122001",
         {L, "71", "72", "73", "74"}, true, {}},
        {"req_CastleInfo", [](cSocketProcess& p) { return p.req_CastleInfo(42); }, "1130001", {L, "42"}, true, {}},
        {"req_CastleSelect", [](cSocketProcess& p) { return p.req_CastleSelect(7); }, "1131001", {L, "7"}, true, {}},
        {"req_NewMoney", [](cSocketProcess& p) { return p.req_NewMoney(); }, "1140001", {L}, false, {}},
        {"req_UserList", [](cSocketProcess& p) { return p.req_UserList(12); }, "1141001", {L, "12"}, true, {}},
        {"req_UserInfo", [](cSocketProcess& p) { return p.req_UserInfo(98765); }, "1142001", {L, "98765"}, true, {}},
        {"req_LevelRanking", [](cSocketProcess& p) { return p.req_LevelRanking(); }, "1143001", {L}, true, {}},
        {"req_MoveHome", [](cSocketProcess& p) { return p.req_MoveHome(31); }, "1159001", {L, "31"}, true, {}},
        {"req_MoveHomeCancel", [](cSocketProcess& p) { return p.req_MoveHomeCancel(); }, "1159101", {L}, true, {}},
        {"req_MoveHomeResult", [](cSocketProcess& p) { return p.req_MoveHomeResult(); }, "1159201", {L}, true, {}},
        {"req_Gift", [](cSocketProcess& p) { return p.req_Gift(5001, 0, 3, 400, 500, "받는군주"); }, "1159501",
         {L, "5001", "0", "3", "400", "500", "받는군주"}, true, {}},
        {"req_PostList", [](cSocketProcess& p) { return p.req_PostList(); }, "1159551", {L}, true, {}},
        {"req_PostDetail", [](cSocketProcess& p) { return p.req_PostDetail(70001); }, "1159601", {L, "70001"}, true, {}},
        {"req_PostGet", [](cSocketProcess& p) { return p.req_PostGet(70002); }, "1159651", {L, "70002"}, true, {}},
        {"req_PostAllGet", [](cSocketProcess& p) { return p.req_PostAllGet(); }, "1159671", {L}, true, {}},
        {"req_PostDelete", [](cSocketProcess& p) { return p.req_PostDelete(70003); }, "1159701", {L, "70003"}, true, {}},
        {"req_PostAllDelete", [](cSocketProcess& p) { return p.req_PostAllDelete(); }, "1159751", {L}, true, {}},
        {"req_PostNew", [](cSocketProcess& p) { return p.req_PostNew(); }, "1159901", {L}, true, {}},
        {"req_KingInfo", [](cSocketProcess& p) { return p.req_KingInfo(); }, "1171001", {L}, false, {}},
        {"req_NicknameChange", [](cSocketProcess& p) { return p.req_NicknameChange(" 새 이름 "); }, "1172001",
         {L, " 새 이름 "}, true, {}},
        {"req_KingState", [](cSocketProcess& p) { return p.req_KingState(); }, "1173001", {L}, true, {}},
        {"req_FatigueBuy", [](cSocketProcess& p) { return p.req_FatigueBuy(); }, "1181001", {L}, true, {}},
        {"req_FatigueInfo", [](cSocketProcess& p) { return p.req_FatigueInfo(); }, "1181501", {L}, true, {}},
        {"req_FarmMineInfo", [](cSocketProcess& p) { return p.req_FarmMineInfo(); }, "1250001", {L}, true, {}},
        {"req_FarmEat", [](cSocketProcess& p) { return p.req_FarmEat(); }, "1251001", {L}, true, {}},
        {"req_MineEat", [](cSocketProcess& p) { return p.req_MineEat(); }, "1252001", {L}, true, {}},
        {"req_Register", [](cSocketProcess& p) { return p.req_Register(); }, "9500001",
         {"hong", "pass1234", "hong@example.com", "01012345678", "a1b2c3d4"}, true, {}},
        {"req_Pause", [](cSocketProcess& p) { p.req_Pause(1); return true; }, "0000020", {L, "1"}, false, {}},

        // Heroes, items and trade.
        {"req_HeroList", [](cSocketProcess& p) { return p.req_HeroList(); }, "1150001", {L}, true, {}},
        {"req_HeroInfo", [](cSocketProcess& p) { return p.req_HeroInfo(1100000000123); }, "1151001",
         {L, "1100000000123"}, true, {}},
        {"req_HeroReinforce", [](cSocketProcess& p) { return p.req_HeroReinforce(55); }, "1154001", {L, "55"}, true, {}},
        {"req_SelectHero", [](cSocketProcess& p) { return p.req_SelectHero(56, 3, 0); }, "1155001",
         {L, "56", "3", "0"}, true, {}},
        {"req_FindHero", [](cSocketProcess& p) { return p.req_FindHero(-1, 2, 1); }, "1155501",
         {L, "-1", "2", "1"}, true, {}},
        {"req_SelectHeroCancel", [](cSocketProcess& p) { return p.req_SelectHeroCancel(57, 0); }, "1156001",
         {L, "57", "0"}, true, {}},
        {"req_FindHeroCancel", [](cSocketProcess& p) { return p.req_FindHeroCancel(58, 1); }, "1156501",
         {L, "58", "1"}, true, {}},
        {"req_SelectHeroResult", [](cSocketProcess& p) { return p.req_SelectHeroResult(59, 0); }, "1157001",
         {L, "59", "0"}, true, {}},
        {"req_FindHeroResult", [](cSocketProcess& p) { return p.req_FindHeroResult(60, 1); }, "1157501",
         {L, "60", "1"}, true, {}},
        {"req_OutHero", [](cSocketProcess& p) { return p.req_OutHero(61); }, "1158001", {L, "61"}, true, {}},
        {"req_ItemList", [](cSocketProcess& p) { return p.req_ItemList(100); }, "1160001", {L, "100"}, true, {}},
        {"req_ItemEquitList", [](cSocketProcess& p) { return p.req_ItemEquitList(200); }, "1160501",
         {L, "200"}, true, {}},
        {"req_ItemInfo", [](cSocketProcess& p) { return p.req_ItemInfo(62); }, "1161001", {L, "62"}, true, {}},
        {"req_ItemSell", [](cSocketProcess& p) { return p.req_ItemSell(5678, 3); }, "1162001",
         {L, "5678", "3"}, true, {kSellClip}},
        {"req_ItemSlotCount", [](cSocketProcess& p) { return p.req_ItemSlotCount(); }, "1162501", {L}, true, {}},
        {"req_ItemSort", [](cSocketProcess& p) { return p.req_ItemSort(84); }, "1163001", {L, "84"}, true, {}},
        {"req_ItemCount", [](cSocketProcess& p) { return p.req_ItemCount(86); }, "1163501", {L, "86"}, true, {}},
        {"req_ItemEquie", [](cSocketProcess& p) { return p.req_ItemEquie(63, 64); }, "1164001",
         {L, "63", "64"}, true, {kWearClip}},
        {"req_ItemEquieMy", [](cSocketProcess& p) { return p.req_ItemEquieMy(-1, 65); }, "1164101",
         {L, "-1", "65"}, true, {kWearClip}},
        {"req_ItemRelese", [](cSocketProcess& p) { return p.req_ItemRelese(66, 67); }, "1164501",
         {L, "66", "67"}, true, {}},
        {"req_ItemCashUse", [](cSocketProcess& p) { return p.req_ItemCashUse(68); }, "1165001", {L, "68"}, true, {}},
        {"req_ItemKivUse", [](cSocketProcess& p) { return p.req_ItemKivUse(69); }, "1165101", {L, "69"}, true, {}},
        {"req_ItemLockKivUse", [](cSocketProcess& p) { return p.req_ItemLockKivUse(70); }, "1165151",
         {L, "70"}, true, {}},
        {"req_ItemFastUse", [](cSocketProcess& p) { return p.req_ItemFastUse(71, 72); }, "1165201",
         {L, "71", "72"}, true, {}},
        {"req_ItemSlotUpgrade", [](cSocketProcess& p) { return p.req_ItemSlotUpgrade(); }, "1165301", {L}, true, {}},
        {"req_ItemSummerHero", [](cSocketProcess& p) { return p.req_ItemSummerHero(8800000000001); }, "1165401",
         {L, "8800000000001"}, true, {}},
        {"req_ItemReinforceUse", [](cSocketProcess& p) { return p.req_ItemReinforceUse(73, 1); }, "1165501",
         {L, "73", "1"}, true, {}},
        {"req_BurfSetting", [](cSocketProcess& p) { return p.req_BurfSetting(); }, "1165601", {L}, true, {}},
        {"req_ReinforceInfo", [](cSocketProcess& p) { return p.req_ReinforceInfo(74); }, "1166001", {L, "74"}, true, {}},
        {"req_ReinforceItem", [](cSocketProcess& p) { return p.req_ReinforceItem(75); }, "1167001", {L, "75"}, true, {}},
        {"req_MakePotion", [](cSocketProcess& p) { return p.req_MakePotion(); }, "1168001", {L}, true, {}},
        {"req_MakePotionStart", [](cSocketProcess& p) { return p.req_MakePotionStart(2, 150); }, "1169001",
         {L, "2", "150"}, true, {}},
        {"req_MakePotionEnd", [](cSocketProcess& p) { return p.req_MakePotionEnd(); }, "1169501", {L}, true, {}},
        {"req_ShopBuyItem", [](cSocketProcess& p) { return p.req_ShopBuyItem(3, 4); }, "1180001",
         {L, "3", "4"}, true, {}},
        {"req_MarketRegister", [](cSocketProcess& p) { return p.req_MarketRegister(-1, 76, 10, 25); }, "1190001",
         {L, "-1", "76", "10", "25"}, true, {}},
        {"req_MyMarketList", [](cSocketProcess& p) { return p.req_MyMarketList(1); }, "1190101", {L, "1"}, true, {}},
        {"req_MarketList", [](cSocketProcess& p) { return p.req_MarketList(21, 1, 4, 2, "검"); }, "1190201",
         {L, "21", "1", "4", "2", "검"}, true, {}},
        {"req_MarketDelete", [](cSocketProcess& p) { return p.req_MarketDelete(9007199254740993); }, "1190301",
         {L, "9007199254740993"}, true, {}},
        {"req_MarketBuy", [](cSocketProcess& p) { return p.req_MarketBuy(77, 1); }, "1190501", {L, "77", "1"}, true, {}},
        {"req_FlashEvent", [](cSocketProcess& p) { return p.req_FlashEvent(); }, "1360001", {L}, true, {}},
        {"req_TradeInfo", [](cSocketProcess& p) { return p.req_TradeInfo(); }, "1370001", {L}, true, {}},
        {"req_TradeBuy", [](cSocketProcess& p) { return p.req_TradeBuy(5); }, "1370101", {L, "5"}, true, {}},
        {"req_TradeReset", [](cSocketProcess& p) { return p.req_TradeReset(1); }, "1370201", {L, "1"}, true, {}},

        // Army, hunt, duel, tower and raid.
        {"req_CarrotCount", [](cSocketProcess& p) { return p.req_CarrotCount(); }, "1200001", {L}, false, {}},
        {"req_AIFightCan", [](cSocketProcess& p) { return p.req_AIFightCan(); }, "1201001", {L}, true, {}},
        {"req_AIFightStart", [](cSocketProcess& p) { return p.req_AIFightStart(); }, "1202001", {L}, false, {}},
        {"req_AIFightResult", [](cSocketProcess& p) { return p.req_AIFightResult(1); }, "1203001", {L, "1"}, true, {}},
        {"req_AIFightBoxKeyBuy", [](cSocketProcess& p) { return p.req_AIFightBoxKeyBuy(); }, "1204001", {L}, true, {}},
        {"req_AIFightBoxOpen", [](cSocketProcess& p) { return p.req_AIFightBoxOpen(9); }, "1210001",
         {L, "9"}, false, {}},
        {"req_UserFightApply", [](cSocketProcess& p) { return p.req_UserFightApply(4321, 1); }, "1220001",
         {L, "4321", "1"}, true, {}},
        {"req_UserFightOKType", [](cSocketProcess& p) { return p.req_UserFightOKType(4321, 0, 1); }, "1222001",
         {L, "4321", "0", "1"}, true, {}},
        {"req_UserFightSkillSet", [](cSocketProcess& p) { return p.req_UserFightSkillSet(4321, "1&2&3&"); },
         "1223001", {L, "4321", "1&2&3&"}, false, {}},
        {"req_UserFightInfo", [](cSocketProcess& p) { return p.req_UserFightInfo(4321); }, "1224001",
         {L, "4321"}, false, {}},
        {"req_UserFightResult", [](cSocketProcess& p) { return p.req_UserFightResult(4321, 1); }, "1225001",
         {L, "4321", "1"}, false, {}},
        {"req_ArmyCreate", [](cSocketProcess& p) { return p.req_ArmyCreate(-1, 7, 120, 5000000000, 6000000000, 3600); },
         "1260101", {L, "-1", "7", "120", "5000000000", "6000000000", "3600"}, true, {}},
        {"req_ArmyCreateCancel", [](cSocketProcess& p) { return p.req_ArmyCreateCancel(81); }, "1260201",
         {L, "81"}, true, {}},
        {"req_ArmyCreateResult", [](cSocketProcess& p) { return p.req_ArmyCreateResult(82); }, "1260301",
         {L, "82"}, true, {}},
        {"req_ArmyList", [](cSocketProcess& p) { return p.req_ArmyList(true); }, "1260501", {L}, true, {}},
        {"req_ArmyFree", [](cSocketProcess& p) { return p.req_ArmyFree(83); }, "1261001", {L, "83"}, true, {}},
        {"req_ArmyReward", [](cSocketProcess& p) { return p.req_ArmyReward(84); }, "1261301", {L, "84"}, true, {}},
        {"req_ArmyFood", [](cSocketProcess& p) { return p.req_ArmyFood(85); }, "1261401", {L, "85"}, true, {}},
        {"req_ArmyTraning", [](cSocketProcess& p) { return p.req_ArmyTraning(86); }, "1261501", {L, "86"}, true, {}},
        {"req_ArmyHeal", [](cSocketProcess& p) { return p.req_ArmyHeal(87); }, "1261601", {L, "87"}, true, {}},
        {"req_ArmyRest", [](cSocketProcess& p) { return p.req_ArmyRest(88); }, "1261701", {L, "88"}, true, {}},
        {"req_ArmyRestEnd", [](cSocketProcess& p) { return p.req_ArmyRestEnd(89); }, "1261801", {L, "89"}, true, {}},
        {"req_ArmyRestCancel", [](cSocketProcess& p) { return p.req_ArmyRestCancel(90); }, "1261901",
         {L, "90"}, true, {}},
        {"req_CommandPost", [](cSocketProcess& p) { return p.req_CommandPost(-1, 4, 3); }, "1270101",
         {L, "-1", "4", "3"}, true, {}},
        {"req_CommandState", [](cSocketProcess& p) { return p.req_CommandState(); }, "1270501", {L}, true, {}},
        {"req_CommandCancel", [](cSocketProcess& p) { return p.req_CommandCancel(91); }, "1270701", {L, "91"}, true, {}},
        {"req_CommandResult", [](cSocketProcess& p) { return p.req_CommandResult(92); }, "1271001", {L, "92"}, true, {}},
        {"req_DrugStoreHeal", [](cSocketProcess& p) { return p.req_DrugStoreHeal(); }, "1301001", {L}, true, {}},
        {"req_DrugStoreHealEnd", [](cSocketProcess& p) { return p.req_DrugStoreHealEnd(); }, "1301501", {L}, true, {}},
        {"req_MonsterStart", [](cSocketProcess& p) { return p.req_MonsterStart(3003); }, "1311001",
         {L, "3003"}, false, {}},
        {"req_BattleHPInfo", [](cSocketProcess& p) { return p.req_BattleHPInfo(-15, 40); }, "1315001",
         {L, "0", "40"}, false, {}},
        {"req_MonsterKill", [](cSocketProcess& p) { return p.req_MonsterKill(3004, 1); }, "1317001",
         {L, "3004", "1"}, false, {}},
        {"req_MonsterEscape", [](cSocketProcess& p) { return p.req_MonsterEscape(); }, "1318001", {L}, false, {}},
        {"req_EquiePotionCount", [](cSocketProcess& p) { return p.req_EquiePotionCount(); }, "1330001", {L}, false, {}},
        {"req_EatPotion", [](cSocketProcess& p) { return p.req_EatPotion(); }, "1331001", {L}, false, {}},
        {"req_HaomooonPotionEat", [](cSocketProcess& p) { return p.req_HaomooonPotionEat(); }, "1332001", {L}, true, {}},
        {"req_HaomooonCount", [](cSocketProcess& p) { return p.req_HaomooonCount(); }, "1340001", {L}, true, {}},
        {"req_HaomooonStart", [](cSocketProcess& p) { return p.req_HaomooonStart(); }, "1340101", {L}, true, {}},
        {"req_HaomooonResult", [](cSocketProcess& p) { return p.req_HaomooonResult(25, 1300); }, "1340201",
         {L, "25", "1300"}, true, {}},
        {"req_HaomooonBonus", [](cSocketProcess& p) { return p.req_HaomooonBonus(); }, "1340301", {L}, true, {}},
        {"req_HaomoonKivEnter", [](cSocketProcess& p) { return p.req_HaomoonKivEnter(); }, "1340401", {L}, true, {}},
        {"req_TowerInfo", [](cSocketProcess& p) { return p.req_TowerInfo(); }, "1350001", {L}, true, {}},
        {"req_TowerIn", [](cSocketProcess& p) { return p.req_TowerIn(101, -1, 0, 104); }, "1351001",
         {L, "101", "-1", "0", "104"}, true, {}},
        {"req_TowerRanking", [](cSocketProcess& p) { return p.req_TowerRanking(); }, "1352001", {L}, true, {}},
        {"req_TowerResult", [](cSocketProcess& p) { return p.req_TowerResult(1, 10, 83.25f); }, "1355001",
         {L, "1", "10", "83.25"}, true, {}},
    };
    // clang-format on
    ASSERT_EQ(rows.size(), 120u);

    // All rows share one connection and one fixture, so the overlay, the sound record and the
    // server's request list are reset first. What is checked below then comes from this row's call
    // alone.
    for (const BuilderRow& r : rows) {
        SCOPED_TRACE(r.name);
        HideOverlay();
        audio.Clear();
        server.ClearRequests();

        // True means the request was accepted for sending. In the req_Pause row the value comes
        // from the lambda and not from the method, so that row says nothing about a return value.
        EXPECT_TRUE(r.call(*proto));
        // Overlay and sound are read at once, without waiting for the server, because they are
        // effects of the call itself and not of an answer.
        EXPECT_EQ(Overlay(), r.overlay);
        EXPECT_EQ(Heard(), r.sound);

        // The server is asked by the six-character code: "1130001" is looked up as "113000". The
        // whole seven characters are compared further down.
        const std::string code = std::string(r.code).substr(0, 6);
        auto req = server.WaitForCode(code, 10s);
        // A fatal check, since the lines below dereference the request. It ends the whole test, so
        // later rows do not run after a timeout.
        ASSERT_TRUE(req);
        EXPECT_TRUE(req->error.empty()) << req->error;
        EXPECT_EQ(req->codeString, r.code);
        EXPECT_EQ(req->fields, r.fields);
        // The field list does not show whether the last bar was sent; the full text does. For
        // req_CastleInfo(42) it must be "1234|42|".
        EXPECT_EQ(req->text, BodyOf(r.fields));
        // Counted after the wait, when the request is known to have arrived. A second request seen
        // by then, for example from a builder that sends twice, fails here.
        EXPECT_EQ(server.requestCount(), 1u);
    }
}

// These two requests must be readable without inflating, so this test looks at the raw body bytes,
// where the table test compares decoded text.
TEST_F(RequestBuildersTest, LookupAndPauseGoOutUndeflated) {
    ASSERT_TRUE(Connect());
    const struct {
        const char* name;
        // Returns nothing because req_Pause has no result to pass on. The outcome is judged from
        // the received bytes only.
        std::function<void()> call;
        const char* code;
        const char* body;
    } rows[] = {
        {"req_GetIP", [&] { proto->req_GetIP(180); }, "001000", "180|"},
        {"req_Pause", [&] { proto->req_Pause(0); }, "000002", "1234|0|"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        server.ClearRequests();
        r.call();
        auto req = server.WaitForCode(r.code, 10s);
        ASSERT_TRUE(req);
        EXPECT_EQ(req->flag, '0');
        // The expected bytes are the UTF-16LE form with no length or mark in front: "180|" is 31
        // 00 38 00 30 00 7C 00, eight bytes. A deflated body would differ even if it decoded to
        // the same text.
        std::vector<uint8_t> plain;
        eng::text::AppendUtf16Le(r.body, plain);
        EXPECT_EQ(req->rawBody, plain);
    }
}

TEST_F(RequestBuildersTest, TowerTimeUsesTheGeneralNumericForm) {
    ASSERT_TRUE(Connect());
    // Seven significant digits with trailing zeros dropped: 90.0f goes out as "90" and not "90.0".
    // One third as a float is about 0.33333334, and cutting it to seven digits gives "0.3333333".
    // A fixed number of decimals would fail at least one of these rows.
    const struct {
        float time;
        const char* text;
    } rows[] = {
        {83.25f, "83.25"}, {90.0f, "90"}, {0.5f, "0.5"}, {123.4567f, "123.4567"}, {1.0f / 3, "0.3333333"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        server.ClearRequests();
        proto->req_TowerResult(0, 3, r.time);
        auto req = server.WaitForCode("135500", 10s);
        ASSERT_TRUE(req);
        EXPECT_EQ(req->fields, (Fields{"1234", "0", "3", r.text}));
    }
}

TEST_F(RequestBuildersTest, UnsafeTextSendsNothingClearsNothingAndShowsNoOverlay) {
    auto* reg = eng::GameObject::Create("cPopRegister")->AddComponent<cPopRegister>();
    reg->input_ID = "hong";
    reg->input_PWD = "pass1234";
    // Page 1 of req_MarketList normally clears this list before sending. With two rows in it, the
    // market cases show that the text is checked before the clearing starts.
    auto* market = eng::GameObject::Create("P_EXCHANGE")->AddComponent<P_EXCHANGE>();
    market->EXlilst = MakeRows("row", 2);
    ASSERT_TRUE(Connect());

    // UTF-16LE 3C 45 6E 64 3E 00 and, one byte later, 41 3C 45 6E 64 3E: the terminator either way.
    const std::string endEven = "\u453C\u646E>";
    // In little-endian order the three units are 41 3C, 45 6E and 64 3E, so the terminator starts
    // at the second byte. The "a" put before it below adds two bytes and keeps that odd offset. A
    // search that steps by whole UTF-16 units would miss it.
    const std::string endOdd = "\u3C41\u6E45\u3E64";
    const struct {
        const char* name;
        // Optional preparation for cases whose bad text is not an argument but a stored value.
        // Left empty, it is skipped, as calling an empty std::function would throw.
        std::function<void()> arrange;
        Call call;
    } rows[] = {
        {"login id", {}, [](cSocketProcess& p) { return p.req_Login("ho|ng", "pw"); }},
        {"login password", {}, [](cSocketProcess& p) { return p.req_Login("hong", "pw|1"); }},
        {"stored phone number", [&] { login->strPhoneNumber = "010|1"; },
         [](cSocketProcess& p) { return p.req_Login("hong", "pw"); }},
        {"registration password", [&] { reg->input_PWD = "a|b"; },
         [](cSocketProcess& p) { return p.req_Register(); }},
        {"lord name", {}, [](cSocketProcess& p) { return p.req_CreatKing(1, "군주|"); }},
        {"rename", {}, [](cSocketProcess& p) { return p.req_NicknameChange("|"); }},
        {"transport receiver", {}, [](cSocketProcess& p) { return p.req_Gift(1, 2, 3, 4, 5, "a|b"); }},
        {"market search", {}, [](cSocketProcess& p) { return p.req_MarketList(1, 0, 0, 0, "검|색"); }},
        {"card list", {}, [](cSocketProcess& p) { return p.req_UserFightSkillSet(7, "1&2|3&"); }},
        {"terminator, even bytes", {}, [&](cSocketProcess& p) { return p.req_NicknameChange(endEven); }},
        {"terminator, odd bytes",
         {},
         [&](cSocketProcess& p) { return p.req_MarketList(1, 0, 0, 0, "a" + endOdd); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Puts the stored values back before the case changes them. The "010|1" of the third case
        // would otherwise stay in the phone number and make the registration case fail for the
        // wrong reason, since that request sends the number too.
        login->strPhoneNumber = "01012345678";
        reg->input_PWD = "pass1234";
        if (r.arrange) r.arrange();
        // The marker request of the previous round has left the overlay showing.
        HideOverlay();
        server.ClearRequests();

        EXPECT_FALSE(r.call(*proto));
        EXPECT_FALSE(Overlay());
        // At least one row object is still alive, and the size below shows that no entry was taken
        // out of the list.
        EXPECT_FALSE(AllGone(market->EXlilst));
        EXPECT_EQ(market->EXlilst.size(), 2u);
        // An accepted req_CreatKing keeps its name here until the server answers. The refused
        // "군주|" must not be kept, or a later answer could store it.
        EXPECT_FALSE(PendingSession::strNickname.has_value());
        // Comes last because the marker shows the overlay. A single entry, the marker, means the
        // refused request never reached the link's queue ahead of it.
        const auto sent = RequestsUpToMarker();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].code, "111800");
    }
}

// Typed as ASCII it becomes 3C 00 45 00 ... in UTF-16LE, which cannot cut the frame.
TEST_F(RequestBuildersTest, TypedTerminatorCharactersAreSentAsTheyAre) {
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(proto->req_NicknameChange("x<End>y"));
    auto req = server.WaitForCode("117200", 10s);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->fields, (Fields{"1234", "x<End>y"}));
}

TEST_F(RequestBuildersTest, RegistrationWithoutItsPopUpSendsNothing) {
    ASSERT_TRUE(Connect());
    // The fixture creates no cPopRegister, so there is no input to read. The call reports false
    // and leaves the overlay hidden, since no answer would come to hide it again.
    EXPECT_FALSE(proto->req_Register());
    EXPECT_FALSE(Overlay());
    const auto sent = RequestsUpToMarker();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, "111800");
}

TEST_F(RequestBuildersTest, LinkDownIsLoggedAndAfterStepsStillRun) {
    // A known value that differs from the 17 selected below, so the check near the end can tell
    // whether the selection leaked into the live setting.
    cGlobalInfos::nCastleType = 3;
    // The link exists but was never connected. The call still returns true, shows the overlay and
    // plays the sale clip, so true does not mean that bytes went out.
    EXPECT_TRUE(proto->req_ItemSell(5678, 1));
    EXPECT_TRUE(app.Logged("Main Server Not Connect"));
    EXPECT_TRUE(Overlay());
    EXPECT_EQ(Heard(), (std::vector<std::string>{kSellClip}));

    // Drops the message of the first request, so the next Logged check can only be met by
    // req_MonsterStart.
    app.ClearLog();
    EXPECT_TRUE(proto->req_MonsterStart(3003));
    EXPECT_TRUE(app.Logged("Main Server Not Connect"));
    EXPECT_TRUE(proto->bCheckMonsterStart);

    EXPECT_TRUE(proto->req_CastleSelect(17));
    EXPECT_TRUE(proto->req_CreatKing(3, "홍길동"));
    // The choices wait in PendingSession even though nothing was sent, and the live castle type
    // stays 3. Only an accepting answer moves them over.
    EXPECT_EQ(PendingSession::nCastleType, 17);
    EXPECT_EQ(PendingSession::nProfile, 3);
    EXPECT_EQ(PendingSession::strNickname, "홍길동");
    EXPECT_EQ(cGlobalInfos::nCastleType, 3);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(RequestBuildersTest, WithoutAnyMainLinkTheRequestIsLoggedAsNotSent) {
    // Removes the link altogether, unlike the test before, where it was only disconnected. The
    // static instance has to be null at once, because the request is made in the same frame.
    eng::GameObject::Destroy(link);
    ASSERT_EQ(IPWORKSSOCKET::g_Instance, nullptr);
    // With no link object the result is false, where a disconnected link gave true. The equip clip
    // still plays, so this step does not depend on the result.
    EXPECT_FALSE(proto->req_ItemEquie(1, 2));
    EXPECT_TRUE(app.Logged("Main Server Not Connect"));
    EXPECT_EQ(Heard(), (std::vector<std::string>{kWearClip}));
}

TEST_F(RequestBuildersTest, CastleAndLordAreStoredOnlyWhenTheServerAccepts) {
    ASSERT_TRUE(Connect());
    // These globals are static and another test sets the castle type to 3, so the start values are
    // set here and not assumed.
    cGlobalInfos::nCastleType = 0;
    cGlobalInfos::nProfile = 1;
    cGlobalInfos::strNickname = "";

    proto->req_CastleSelect(17);
    EXPECT_EQ(cGlobalInfos::nCastleType, 0);
    // Answer 1 is a refusal: the pending 17 is thrown away and the live value stays 0. Without the
    // drop, a later accepting answer could store a castle the server had turned down.
    PendingSession::CastleSelectAnswered(1);
    EXPECT_EQ(cGlobalInfos::nCastleType, 0);
    EXPECT_FALSE(PendingSession::nCastleType.has_value());
    proto->req_CastleSelect(18);
    // Answer 0 accepts, and the value stored is the one from the latest request, 18.
    PendingSession::CastleSelectAnswered(0);
    EXPECT_EQ(cGlobalInfos::nCastleType, 18);
    PendingSession::CastleSelectAnswered(0);  // a second answer has nothing left to store
    EXPECT_EQ(cGlobalInfos::nCastleType, 18);

    proto->req_CreatKing(2, "이미있음");
    // The refusal covers both parts of the request: neither profile 2 nor the name is stored. The
    // next request then starts with fresh pending values.
    PendingSession::CreatKingAnswered(1);
    EXPECT_EQ(cGlobalInfos::nProfile, 1);
    EXPECT_EQ(cGlobalInfos::strNickname, "");
    proto->req_CreatKing(3, "홍길동");
    // Still empty between request and answer. Profile and name change together once the 0 arrives.
    EXPECT_EQ(cGlobalInfos::strNickname, "");
    PendingSession::CreatKingAnswered(0);
    EXPECT_EQ(cGlobalInfos::nProfile, 3);
    EXPECT_EQ(cGlobalInfos::strNickname, "홍길동");
}

// The link stays down here: what is cleared before sending stays cleared when nothing goes out.
TEST_F(RequestBuildersTest, BeforeStepsClearTheirListsEvenWhenTheLinkIsDown) {
    auto* users = eng::GameObject::Create("ConnectUserList")->AddComponent<ConnectUserList>();
    auto* post = eng::GameObject::Create("P_POST")->AddComponent<P_POST>();
    auto* heroes = eng::GameObject::Create("P_Hero")->AddComponent<P_Hero>();
    auto* bag = eng::GameObject::Create("P_Inventory")->AddComponent<P_Inventory>();
    auto* picker = eng::GameObject::Create("P_Hero_ITEM")->AddComponent<P_Hero_ITEM>();
    auto* market = eng::GameObject::Create("P_EXCHANGE")->AddComponent<P_EXCHANGE>();
    auto* sales = eng::GameObject::Create("P_ITEM_SALE")->AddComponent<P_ITEM_SALE>();
    auto* ranking = eng::GameObject::Create("P_CLOUDTOWER_RANKING")->AddComponent<P_CLOUDTOWER_RANKING>();
    auto* guild = eng::GameObject::Create("P_Top")->AddComponent<P_Top>();
    // The request code looks at where this panel stands, so it needs a real object under the guild
    // panel whose position the cases can move.
    guild->p_Pop = eng::GameObject::Create("p_Pop", guild->gameObject())->AddComponent<eng::ui::Panel>();

    using RowList = std::vector<eng::Ref<eng::GameObject>>;
    // A second set of references beside the panel's list. When the list has been emptied, these
    // still tell whether the row objects were destroyed or just dropped from it.
    RowList made;  // the rows a case puts into its list
    struct Row {
        const char* name;
        // Points at the panel's own list, so one loop can fill and inspect lists of different
        // panels. The panels are created above and must stay alive through the loop.
        RowList* list;
        // Local x of the guild pop-up: 1500 stands for closed and 0 for open. It decides the
        // outcome for req_ItemList(0), which clears the picker only while the guild is open. Kinds
        // 1, 100 and 200 clear it even when closed, and kind 7 leaves it alone even when open.
        float guildX;
        Call call;
        // For paged lists only the first page clears: req_MarketList(1, ...) starts a new list,
        // while the request with 21 keeps the rows already there so that more can be added.
        // req_MyMarketList follows the same rule with 1 and 2.
        bool cleared;
    };
    // clang-format off
    const Row rows[] = {
        {"req_UserList", &users->lItem, 1500, [](cSocketProcess& p) { return p.req_UserList(5); }, true},
        {"req_PostList", &post->postlist, 1500, [](cSocketProcess& p) { return p.req_PostList(); }, true},
        {"req_PostGet keeps the letters", &post->postlist, 1500,
         [](cSocketProcess& p) { return p.req_PostGet(9); }, false},
        {"req_HeroList", &heroes->lItem, 1500, [](cSocketProcess& p) { return p.req_HeroList(); }, true},
        {"req_ItemSlotCount", &bag->lItem, 1500, [](cSocketProcess& p) { return p.req_ItemSlotCount(); }, true},
        {"req_ItemList(0) keeps the bag cells", &bag->lItem, 1500,
         [](cSocketProcess& p) { return p.req_ItemList(0); }, false},
        {"req_ItemList(1)", &picker->lItem, 1500, [](cSocketProcess& p) { return p.req_ItemList(1); }, true},
        {"req_ItemList(100)", &picker->lItem, 1500, [](cSocketProcess& p) { return p.req_ItemList(100); }, true},
        {"req_ItemList(200)", &picker->lItem, 1500, [](cSocketProcess& p) { return p.req_ItemList(200); }, true},
        {"req_ItemList(0), guild closed", &picker->lItem, 1500,
         [](cSocketProcess& p) { return p.req_ItemList(0); }, false},
        {"req_ItemList(0), guild open", &picker->lItem, 0, [](cSocketProcess& p) { return p.req_ItemList(0); }, true},
        {"req_ItemList(7)", &picker->lItem, 0, [](cSocketProcess& p) { return p.req_ItemList(7); }, false},
        {"req_MarketList page 1", &market->EXlilst, 1500,
         [](cSocketProcess& p) { return p.req_MarketList(1, 0, 0, 0, ""); }, true},
        {"req_MarketList page 21", &market->EXlilst, 1500,
         [](cSocketProcess& p) { return p.req_MarketList(21, 0, 0, 0, ""); }, false},
        {"req_MyMarketList page 1", &sales->EXlilst, 1500, [](cSocketProcess& p) { return p.req_MyMarketList(1); }, true},
        {"req_MyMarketList page 2", &sales->EXlilst, 1500, [](cSocketProcess& p) { return p.req_MyMarketList(2); }, false},
        {"req_TowerRanking", &ranking->Rankinglist, 1500, [](cSocketProcess& p) { return p.req_TowerRanking(); }, true},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        made = MakeRows("row", 3);
        *r.list = made;
        // Set before the call, which reads the position while deciding what to clear.
        guild->p_Pop->gameObject()->localPosition.x = r.guildX;
        app.ClearLog();

        EXPECT_TRUE(r.call(*proto));

        EXPECT_TRUE(app.Logged("Main Server Not Connect"));
        // Both halves must agree. A cleared list is empty and its objects are gone; a kept list
        // still has entries and live objects behind them.
        EXPECT_EQ(r.list->empty(), r.cleared);
        EXPECT_EQ(AllGone(made), r.cleared);
        // Kept rows would otherwise stay in the panel and be met by later cases, which share
        // panels such as the picker and the bag.
        r.list->clear();
    }
}

TEST_F(RequestBuildersTest, ListResetsRestartTheirScrollViewsAndState) {
    auto* users = eng::GameObject::Create("ConnectUserList")->AddComponent<ConnectUserList>();
    auto* post = eng::GameObject::Create("P_POST")->AddComponent<P_POST>();
    auto* market = eng::GameObject::Create("P_EXCHANGE")->AddComponent<P_EXCHANGE>();
    auto* sales = eng::GameObject::Create("P_ITEM_SALE")->AddComponent<P_ITEM_SALE>();
    // Starts away from 1 so that the reset by req_UserList is visible.
    users->nItemBGType = 2;
    post->giftlist = {{57, 3, 0}, {58, 1, 7}};

    proto->req_UserList(5);
    EXPECT_EQ(users->nItemBGType, 1);
    // The scroll reset is scheduled by name and not run inside the request, so right after the
    // call it is still pending.
    EXPECT_TRUE(users->IsInvoking("ResetScrollView"));

    // Three post requests drop the collected gifts. The list is filled again before each one,
    // since otherwise the first would leave nothing for the others to prove.
    proto->req_PostAllGet();
    EXPECT_TRUE(post->giftlist.empty());
    post->giftlist = {{57, 3, 0}};
    proto->req_PostGet(9);
    EXPECT_TRUE(post->giftlist.empty());
    post->giftlist = {{57, 3, 0}};
    proto->req_PostList();
    EXPECT_TRUE(post->giftlist.empty());

    // The first page is asked for in both cases, as that is the one that restarts a list. Here the
    // lists are empty, and the scroll reset is scheduled all the same.
    proto->req_MarketList(1, 0, 0, 0, "");
    proto->req_MyMarketList(1);
    // The name is given as text and its spelling differs by panel: ResetScrollview for these two,
    // ResetScrollView for the user list.
    EXPECT_TRUE(market->IsInvoking("ResetScrollview"));
    EXPECT_TRUE(sales->IsInvoking("ResetScrollview"));
    // Lets the client's clock run so the delayed calls come due. After 0.3 seconds they must have
    // ended and not repeat.
    app.RunSeconds(0.3f);
    EXPECT_FALSE(users->IsInvoking("ResetScrollView"));
    EXPECT_FALSE(market->IsInvoking("ResetScrollview"));
}

TEST_F(RequestBuildersTest, ItemListZeroResetsTheMaterialCountersAndTheBag) {
    auto* bag = eng::GameObject::Create("P_Inventory")->AddComponent<P_Inventory>();
    // Two occupied cells, each given the number 77, so that a reset to -1 can be told from a cell
    // that was never filled.
    bag->lItem = MakeRows("cell", 2);
    for (auto& cell : bag->lItem)
        cell->AddComponent<Inventory_Item>()->nUnique = 77;
    bag->ItemCount = 2;
    // Five different non-zero values, so a counter that was skipped shows up in the final loop by
    // its own number.
    proto->nCheckCount82 = 1;
    proto->nCheckCount83 = 2;
    proto->nCheckCount84 = 3;
    proto->nCheckCount85 = 4;
    proto->nCheckCount86 = 5;

    proto->req_ItemList(0);

    EXPECT_EQ(bag->ItemCount, 0);
    // For kind 0 the bag keeps its cells and only their contents are reset. The fatal check on
    // each cell guards the GetComponent call after it, and -1 marks an empty cell.
    ASSERT_EQ(bag->lItem.size(), 2u);
    for (auto& cell : bag->lItem) {
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->GetComponent<Inventory_Item>()->nUnique, -1);
    }
    for (int32_t n : {proto->nCheckCount82, proto->nCheckCount83, proto->nCheckCount84, proto->nCheckCount85,
                      proto->nCheckCount86})
        EXPECT_EQ(n, 0);
}

TEST_F(RequestBuildersTest, EquipmentListEmptiesTheSlotsOnlyForKind200) {
    auto* bag = eng::GameObject::Create("P_Inventory")->AddComponent<P_Inventory>();
    // Seven slots numbered 100 to 106. None of them is -1, the value that marks an emptied slot.
    for (int i = 0; i < 7; ++i) {
        auto* slot = eng::GameObject::Create("slot", bag->gameObject())->AddComponent<G_EquitSlot>();
        slot->nUnique = 100 + i;
        bag->lEquitItem.emplace_back(slot);
    }
    // Kind 100 comes first on purpose: it must leave the slots filled, and after kind 200 there
    // would be nothing left to compare.
    proto->req_ItemEquitList(100);
    for (auto& s : bag->lEquitItem)
        EXPECT_NE(s->nUnique, -1);
    proto->req_ItemEquitList(200);
    for (auto& s : bag->lEquitItem)
        EXPECT_EQ(s->nUnique, -1);
}

TEST_F(RequestBuildersTest, ArmyListRemembersTheSelectedRowUnlessFreed) {
    ASSERT_TRUE(Connect());
    P_BARRACKS_MANAGEMENT* army = P_BARRACKS_MANAGEMENT::Create(eng::GameObject::Create("UI"));
    // Fills thirty rows with the numbers 500 to 529, so the row at index i carries 500 + i and
    // index 4 is 504.
    for (int i = 0; i < 30; ++i)
        army->SetEITEM(0, 0, 0, 500 + i, 1, "4", "swords", 60, 10, 40, 20, 100, 1, 5000, 5000, 5000);
    // With false the selection is carried over as an index, here 4. With true the cursor goes to
    // the first row, 0.
    const struct {
        bool bFree;
        int32_t cursor;
    } rows[] = {{false, 4}, {true, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.bFree);
        // Starting from 0, the 4 of the first case has to be worked out during the call. Both
        // marks set below point to it: number 504 and the cursor shown on row 4. The call wipes
        // both, so the index must be taken before the rows are reset.
        army->nCursor = 0;
        army->nHeroUnique = 504;
        army->myativitycount = 30;
        army->armylist[4]->ShowCurser(true);
        server.ClearRequests();

        proto->req_ArmyList(r.bFree);

        EXPECT_EQ(army->nCursor, r.cursor);
        // The hero number and the activity count are reset in both cases. After false, only the
        // row index is left to find the selection again.
        EXPECT_EQ(army->nHeroUnique, 0);
        EXPECT_EQ(army->myativitycount, 0);
        // Rows are blanked and not removed, and the next case uses armylist[4] again. Their
        // cursors are hidden too, even on the row that nCursor now remembers.
        for (auto& row : army->armylist) {
            EXPECT_FALSE(row->CurserShown());
            EXPECT_EQ(row->nUnique, 0);
            EXPECT_EQ(row->nowcount, 0);
        }
        auto req = server.WaitForCode("126050", 10s);
        ASSERT_TRUE(req);
        // The flag stays on the client: the request looks the same for both cases and carries the
        // user number alone.
        EXPECT_EQ(req->fields, Fields{"1234"});
    }
}

}  // namespace
