/*
 * Links the six-digit code of a reply to the cSocketProcess member that handles it. The constant
 * table kRows is the one source: the compiler checks its form, Rows hands it out in order and Find
 * looks a code up through an index built from it. Beside it stands a changeable map of test
 * handlers, which accepts codes that Find knows and has its own look-up. Nothing here calls a
 * handler; the choice and the call are left to the caller. Both maps are created on first use, so
 * no set-up call is needed.
 */
#include "core/ReplyCodeTable.h"

#include <array>
#include <map>
#include <string>
#include <unordered_map>

#include "core/cSocketProcess.h"

namespace {

// A handler is registered by naming its member in its row, once it is declared in
// core/ReplyHandlers.inc and defined beside its feature, e.g.
//     {"115000", "_rec_HeroList", &cSocketProcess::_rec_HeroList},
// Until then the row keeps nullptr and the dispatcher drops the reply, naming the handler.
constexpr std::array<ReplyCodeRow, ReplyCodeTable::kRowCount> kRows{{
    {"001000", "_rec_GetIP", &cSocketProcess::_rec_GetIP},
    {"100000", "_rec_Login", &cSocketProcess::_rec_Login},
    {"110100", "_rec_LevelRankingLogin", &cSocketProcess::_rec_LevelRankingLogin},
    {"111800", "_rec_RewardAD", &cSocketProcess::_rec_RewardAD},
    {"112100", "_rec_CreatKing", &cSocketProcess::_rec_CreatKing},
    {"112200", "_rec_CreatStat", &cSocketProcess::_rec_CreatStat},
    {"113000", "_rec_CastleInfo", &cSocketProcess::_rec_CastleInfo},
    {"113100", "_rec_CastleSelect", &cSocketProcess::_rec_CastleSelect},
    {"114000", "_rec_NewMoney", &cSocketProcess::_rec_NewMoney},
    {"114100", "_rec_ConnectUserList", &cSocketProcess::_rec_ConnectUserList},
    {"114200", "_rec_ConnectUserInfo", &cSocketProcess::_rec_ConnectUserInfo},
    {"114300", "_rec_LevelRankingList", &cSocketProcess::_rec_LevelRankingList},
    {"115000", "_rec_HeroList", &cSocketProcess::_rec_HeroList},
    {"115100", "_rec_HeroInfo", &cSocketProcess::_rec_HeroInfo},
    {"115400", "_rec_HeroReinforce", &cSocketProcess::_rec_HeroReinforce},
    {"115500", "_rec_SelectHero", &cSocketProcess::_rec_SelectHero},
    {"115550", "_rec_FindHero", &cSocketProcess::_rec_FindHero},
    {"115600", "_rec_SelectHeroCancel", &cSocketProcess::_rec_SelectHeroCancel},
    {"115650", "_rec_FindHeroCancel", &cSocketProcess::_rec_FindHeroCancel},
    {"115700", "_rec_SelectHeroResult", &cSocketProcess::_rec_SelectHeroResult},
    {"115750", "_rec_FindHeroResult", &cSocketProcess::_rec_FindHeroResult},
    {"115800", "_rec_OutHero", &cSocketProcess::_rec_OutHero},
    {"115900", "_rec_MoveHome", &cSocketProcess::_rec_MoveHome},
    {"115910", "_rec_MoveHomeCancel", &cSocketProcess::_rec_MoveHomeCancel},
    {"115920", "_rec_MoveHomeResult", &cSocketProcess::_rec_MoveHomeResult},
    {"115950", "_rec_Gift", &cSocketProcess::_rec_Gift},
    {"115955", "_rec_PostList", &cSocketProcess::_rec_PostList},
    {"115960", "_rec_PostDetail", &cSocketProcess::_rec_PostDetail},
    {"115965", "_rec_PostGet", &cSocketProcess::_rec_PostGet},
    {"115967", "_rec_PostAllGet", &cSocketProcess::_rec_PostAllGet},
    {"115970", "_rec_PostDelete", &cSocketProcess::_rec_PostDelete},
    {"115975", "_rec_PostAllDelete", &cSocketProcess::_rec_PostAllDelete},
    {"115990", "_rec_PostNew", &cSocketProcess::_rec_PostNew},
    {"116000", "_rec_ItemList", &cSocketProcess::_rec_ItemList},
    {"116050", "_rec_ItemEquieList", &cSocketProcess::_rec_ItemEquieList},
    {"116100", "_rec_ItemInfo", &cSocketProcess::_rec_ItemInfo},
    {"116200", "_rec_ItemSell", &cSocketProcess::_rec_ItemSell},
    {"116250", "_rec_ItemSlotCount", &cSocketProcess::_rec_ItemSlotCount},
    {"116300", "_rec_ItemSort", &cSocketProcess::_rec_ItemSort},
    {"116350", "_rec_ItemCount", &cSocketProcess::_rec_ItemCount},
    {"116400", "_rec_ItemEquie", &cSocketProcess::_rec_ItemEquie},
    {"116410", "_rec_ItemEquieMy", &cSocketProcess::_rec_ItemEquieMy},
    {"116450", "_rec_ItemRelese", &cSocketProcess::_rec_ItemRelese},
    {"116500", "_rec_ItemCashUse", &cSocketProcess::_rec_ItemCashUse},
    {"116510", "_rec_ItemKivUse", &cSocketProcess::_rec_ItemKivUse},
    {"116515", "_rec_ItemLockKivUse", &cSocketProcess::_rec_ItemLockKivUse},
    {"116520", "_rec_ItemFastUse", &cSocketProcess::_rec_ItemFastUse},
    {"116530", "_rec_ItemSlotUpgrade", &cSocketProcess::_rec_ItemSlotUpgrade},
    {"116540", "_rec_ItemSummerHero", &cSocketProcess::_rec_ItemSummerHero},
    {"116550", "_rec_ItemReinforceUse", &cSocketProcess::_rec_ItemReinforceUse},
    {"116560", "_rec_BurfSetting", &cSocketProcess::_rec_BurfSetting},
    {"116600", "_rec_ReinforceInfo", &cSocketProcess::_rec_ReinforceInfo},
    {"116700", "_rec_ReinforceItem", &cSocketProcess::_rec_ReinforceItem},
    {"116800", "_rec_MakePotion", &cSocketProcess::_rec_MakePotion},
    {"116900", "_rec_MakePotionStart", &cSocketProcess::_rec_MakePotionStart},
    {"116950", "_rec_MakePotionEnd", &cSocketProcess::_rec_MakePotionEnd},
    {"117100", "_rec_KingInfo", &cSocketProcess::_rec_KingInfo},
    {"117200", "_rec_NicknameChange", &cSocketProcess::_rec_NicknameChange},
    {"117300", "_rec_KingState", &cSocketProcess::_rec_KingState},
    {"118000", "_rec_ShopBuyItem", &cSocketProcess::_rec_ShopBuyItem},
    {"118100", "_rec_FatigueBuy", &cSocketProcess::_rec_FatigueBuy},
    {"118150", "_rec_FatigueInfo", &cSocketProcess::_rec_FatigueInfo},
    {"119000", "_rec_MarketRegister", &cSocketProcess::_rec_MarketRegister},
    {"119010", "_rec_MyMarketList", &cSocketProcess::_rec_MyMarketList},
    {"119020", "_rec_MarketList", &cSocketProcess::_rec_MarketList},
    {"119030", "_rec_MarketDelete", &cSocketProcess::_rec_MarketDelete},
    {"119050", "_rec_MarketBuy", &cSocketProcess::_rec_MarketBuy},
    {"120000", "_rec_CarrotCount", &cSocketProcess::_rec_CarrotCount},
    {"120100", "_rec_AIFightCan", &cSocketProcess::_rec_AIFightCan},
    {"120200", "_rec_AIFightStart", &cSocketProcess::_rec_AIFightStart},
    {"120300", "_rec_AIFightResult", &cSocketProcess::_rec_AIFightResult},
    {"120400", "_rec_AIFightBoxKeyBuy", &cSocketProcess::_rec_AIFightBoxKeyBuy},
    {"121000", "_rec_AIFightBoxOpen", &cSocketProcess::_rec_AIFightBoxOpen},
    {"122000", "_rec_UserFightApply", &cSocketProcess::_rec_UserFightApply},
    {"122100", "_rec_UserFightQuestion", &cSocketProcess::_rec_UserFightQuestion},
    {"122200", "_rec_UserFightQuestionResult", &cSocketProcess::_rec_UserFightQuestionResult},
    {"122210", "_rec_UserFightApplyResult", &cSocketProcess::_rec_UserFightApplyResult},
    {"122300", "_rec_UserFightSkillSet", &cSocketProcess::_rec_UserFightSkillSet},
    {"122400", "_rec_UserFightInfo", &cSocketProcess::_rec_UserFightInfo},
    {"122500", "_rec_UserFightResult", &cSocketProcess::_rec_UserFightResult},
    {"125000", "_rec_FarmMineInfo", &cSocketProcess::_rec_FarmMineInfo},
    {"125100", "_rec_FarmEat", &cSocketProcess::_rec_FarmEat},
    {"125200", "_rec_MineEat", &cSocketProcess::_rec_MineEat},
    {"126010", "_rec_ArmyCreate", &cSocketProcess::_rec_ArmyCreate},
    {"126020", "_rec_ArmyCreateCancel", &cSocketProcess::_rec_ArmyCreateCancel},
    {"126030", "_rec_ArmyCreateResult", &cSocketProcess::_rec_ArmyCreateResult},
    {"126050", "_rec_ArmyList", &cSocketProcess::_rec_ArmyList},
    {"126100", "_rec_ArmyFree", &cSocketProcess::_rec_ArmyFree},
    {"126130", "_rec_ArmyReward", &cSocketProcess::_rec_ArmyReward},
    {"126140", "_rec_ArmyFood", &cSocketProcess::_rec_ArmyFood},
    {"126150", "_rec_ArmyTraning", &cSocketProcess::_rec_ArmyTraning},
    {"126160", "_rec_ArmyHeal", &cSocketProcess::_rec_ArmyHeal},
    {"126170", "_rec_ArmyRest", &cSocketProcess::_rec_ArmyRest},
    {"126180", "_rec_ArmyRestEnd", &cSocketProcess::_rec_ArmyRestEnd},
    {"126190", "_rec_ArmyRestCancel", &cSocketProcess::_rec_ArmyRestCancel},
    {"127010", "_rec_CommendPost", &cSocketProcess::_rec_CommendPost},
    {"127050", "_rec_CommendState", &cSocketProcess::_rec_CommendState},
    {"127070", "_rec_CommendCancel", &cSocketProcess::_rec_CommendCancel},
    {"127100", "_rec_CommendResult", &cSocketProcess::_rec_CommendResult},
    {"130000", "_rec_AutoHealHP", &cSocketProcess::_rec_AutoHealHP},
    {"130100", "_rec_DrugStoreHeal", &cSocketProcess::_rec_DrugStoreHeal},
    {"130150", "_rec_DrugStoreHealEnd", &cSocketProcess::_rec_DrugStoreHealEnd},
    {"131000", "_rec_MonsterZen", &cSocketProcess::_rec_MonsterZen},
    {"131100", "_rec_MonsterStart", &cSocketProcess::_rec_MonsterStart},
    {"131500", "_rec_BattleHPInfo", &cSocketProcess::_rec_BattleHPInfo},
    {"131700", "_rec_MonsterKill", &cSocketProcess::_rec_MonsterKill},
    {"131800", "_rec_MonsterEscape", &cSocketProcess::_rec_MonsterEscape},
    {"133000", "_rec_EquiePotionCount", &cSocketProcess::_rec_EquiePotionCount},
    {"133100", "_rec_EatPotion", &cSocketProcess::_rec_EatPotion},
    {"133200", "_rec_HaomoonEatPotion", nullptr},
    {"134000", "_rec_HaomoonCount", nullptr},
    {"134010", "_rec_HaomoonStart", nullptr},
    {"134020", "_rec_HaomoonResult", nullptr},
    {"134030", "_rec_HaomoonBonus", nullptr},
    {"134040", "_rec_HaomoonKivEnter", nullptr},
    {"135000", "_rec_TowerInfo", nullptr},
    {"135100", "_rec_TowerIn", nullptr},
    {"135200", "_rec_TowerRankingList", nullptr},
    {"135500", "_rec_TowerResult", nullptr},
    {"136000", "_rec_FlashEventSet", &cSocketProcess::_rec_FlashEventSet},
    {"137000", "_rec_TradeInfo", &cSocketProcess::_rec_TradeInfo},
    {"137010", "_rec_TradeBuy", &cSocketProcess::_rec_TradeBuy},
    {"137020", "_rec_TradeReset", &cSocketProcess::_rec_TradeReset},
    {"950000", "_rec_Register", &cSocketProcess::_rec_Register},
}};

// A slip in the table (a short code or a row given twice) would silently shadow a handler.
constexpr bool WellFormed(const std::array<ReplyCodeRow, ReplyCodeTable::kRowCount>& rows) {
    // Runs in the compiler, so comparing each row with the earlier ones costs nothing at run time.
    // The array's size is fixed by kRowCount: with a row too many the table doesn't compile, and
    // with one too few the last row stays empty and fails the length test below. Adding or
    // removing a row therefore means changing kRowCount too.
    for (size_t i = 0; i < rows.size(); ++i) {
        // The name is tested for its prefix alone, and the member pointer not at all, which lets
        // rows with nullptr pass. That the name and the pointer in a row belong together is for
        // whoever edits the row to ensure.
        if (rows[i].code.size() != 6 || rows[i].handler.substr(0, 5) != "_rec_") return false;
        // Codes are text, so a letter O typed for a zero, as in "1150O0", would give a row that no
        // numeric code could match.
        for (char c : rows[i].code)
            if (c < '0' || c > '9') return false;
        // Looking back at earlier rows compares each pair once: row 2 is held against rows 0 and
        // 1.
        for (size_t j = 0; j < i; ++j)
            if (rows[j].code == rows[i].code) return false;
    }
    return true;
}
// Turns a false result into a build error. Find relies on it, as its index can hold just one row
// for a code.
static_assert(WellFormed(kRows));

// The map sits inside a function so that it exists from the first call, even one made while other
// globals are still being set up. std::less<> lets find take a string_view without making a
// std::string first.
std::map<std::string, ReplyCodeTable::TestHandler, std::less<>>& TestHandlers() {
    static std::map<std::string, ReplyCodeTable::TestHandler, std::less<>> handlers;
    return handlers;
}

}  // namespace

std::span<const ReplyCodeRow> ReplyCodeTable::Rows() {
    return kRows;
}

const ReplyCodeRow* ReplyCodeTable::Find(std::string_view code) {
    // Built on the first look-up and kept for the run.
    static const std::unordered_map<std::string_view, const ReplyCodeRow*> byCode = [] {
        // The keys are views of the codes in kRows and the values point at its rows. Neither can
        // dangle, as the table lives as long as the program.
        std::unordered_map<std::string_view, const ReplyCodeRow*> m;
        for (const ReplyCodeRow& row : kRows)
            m.emplace(row.code, &row);
        return m;
    }();
    // The match is on the exact text: "001000" is found, "1000" isn't, since leading zeros count.
    const auto it = byCode.find(code);
    // nullptr here means an unknown code. A known code without a handler is a different case:
    // "134000" returns a row, and the nullptr is inside it, so a caller has to test both before
    // calling.
    return it == byCode.end() ? nullptr : it->second;
}

bool ReplyCodeTable::SetTestHandler(std::string_view code, TestHandler handler) {
    // Refusing codes outside the table makes a mistyped code show up as false at once. Rows whose
    // own pointer is nullptr are accepted, so "134000" can have a test handler too.
    if (Find(code) == nullptr) return false;
    // The key is copied into a std::string because the caller's view may not outlive this call. A
    // second handler for the same code replaces the first.
    TestHandlers().insert_or_assign(std::string(code), std::move(handler));
    return true;
}

// The pointer leads into the map. Adding other codes doesn't move it, as std::map keeps its
// entries in place, but setting the same code again changes what it points at, and
// ClearTestHandlers leaves it dangling.
const ReplyCodeTable::TestHandler* ReplyCodeTable::FindTestHandler(std::string_view code) {
    auto& handlers = TestHandlers();
    if (handlers.empty()) return nullptr;
    const auto it = handlers.find(code);
    // An empty handler counts as none, so setting one for a code switches off the test handler of
    // that code while the others stay.
    return it == handlers.end() || !it->second ? nullptr : &it->second;
}

void ReplyCodeTable::ClearTestHandlers() {
    // Handlers last until this call, so one set for a test is still there in the next. A test
    // handler running out of the map must not call this, as it would destroy itself.
    TestHandlers().clear();
}
