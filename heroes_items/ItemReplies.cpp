// Replies of the item details, the sale and the item uses: the details' options and price, the
// sale's outcome, and what each use brought.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "heroes_items/ItemTable.h"
#include "heroes_items/P_Hero_Event_Suc.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_ItemInfo.h"

namespace {

using reply::HideOverlay;
using reply::kDatabaseError;
using reply::kDatabaseText;
using reply::ReadFields;
using reply::ResultText;
using reply::ShowResult;

// List mode 0 for req_ItemList; after a sale an open picker passes its own nType instead.
constexpr int32_t kWholeBag = 0;
// The details show a third of the server's price.
constexpr int64_t kPriceDivisor = 3;
// Label markup: the text between this tag and kColourEnd is drawn in the colour.
constexpr const char* kRed = "[f24f4f]";
constexpr const char* kColourEnd = "[-]";

constexpr std::array<ResultText, 2> kItemInfoRefusals{{
    {1, "아이템이 존재하지 않습니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 4> kSellRefusals{{
    {1, "아이템이 존재하지 않습니다."},
    {2, "장착중인 아이템은 팔 수 없습니다."},
    {3, "보유 아이템의 개수가 부족합니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 3> kCashUseRefusals{{
    {1, "아이템이 존재하지 않습니다."},
    {2, "곡옥상자 아이템이 아닙니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 10> kKivUseRefusals{{
    {1, "아이템이 존재하지 않습니다."},
    {2, "키브상자 아이템이 아닙니다."},
    {3, "통신이 원활하지 않습니다."},
    {11, "비정상적인 통신입니다."},
    {12, "지급대상을 찾을 수 없습니다."},
    {13, "채굴량이 모두 소진되었습니다."},
    {14, "나의 정보를 찾을 수 없습니다."},
    {15, "채굴량의 정보를 찾을 수 없습니다."},
    {16, "한달 채굴량이 모두 소진되었습니다.\n다음달에 다시 시도해주세요."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 3> kLockKivUseRefusals{{
    {1, "아이템이 존재하지 않습니다."},
    {2, "키브상자 아이템이 아닙니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 4> kFastUseRefusals{{
    {1, "장수가 존재하지 않습니다."},
    {2, "아이템이 존재하지 않습니다."},
    {3, "가속아이템이 아닙니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 3> kSummerHeroRefusals{{
    {1, "존재하지 않은 아이템 입니다."},
    {2, "장수슬롯이 부족하여 장수를 획득할 수 없습니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 3> kReinforceUseRefusals{{
    {1, "아이템이 존재하지 않습니다."},
    {2, "기운아이템이 아닙니다."},
    {kDatabaseError, kDatabaseText},
}};

void CloseItemInfo() {
    if (P_ItemInfo* info = P_ItemInfo::g_Instance) info->EnablePOP(false);
}

P_Hero_ITEM* ShownPicker() {
    P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance;
    if (!picker || !picker->p_Pop) return nullptr;
    // A picker that exists but is parked elsewhere counts as none, since its nType would be left
    // from an earlier opening.
    return picker->p_Pop->gameObject()->localPosition.x == PopupManager::kShownX ? picker : nullptr;
}

// Field 0 of a use reply as a number; nullopt, logged, for a reply without one.
template <class T>
std::optional<T> FirstNumber(ByteBuffer* _bytebuffer, const char* what) {
    const ReplyFields f = ReadFields(_bytebuffer);
    std::optional<T> value;
    // int64_t is read as a long and any other T as an int: the callers take amounts with the
    // former and item or hero numbers with the latter.
    if constexpr (std::is_same_v<T, int64_t>)
        value = f.Long(0);
    else
        value = f.Int(0);
    if (!value) eng::Log::Warning(what, " without its number, ignored");
    return value;
}

// One option of the details: its name and value, red at 0 or below, "%" for the percentages.
void AppendOption(std::string& out, int32_t type, float value) {
    const char* percent = items::IsPercentOption(type) ? "%" : "";
    const std::string number = eng::text::FormatGeneralSingle(value);
    // Only positive values get a sign here; a negative number brings its own minus. So 2.5 reads "
    // +2.5", while -3 reads " -3" and 0 reads " 0", both in red.
    if (value > 0) {
        out.append(items::OptionName(type)).append(" +").append(number).append(percent);
        return;
    }
    out.append(kRed)
        .append(items::OptionName(type))
        .append(" ")
        .append(number)
        .append(percent)
        .append(kColourEnd);
}

// The option lines of "type&value&type&value…", at most count of them. Only whole pairs count: a
// count beyond them, or a pair that is no numbers, ends the lines there.
std::string OptionLines(std::string_view options, int32_t count) {
    std::string lines;
    int32_t written = 0;
    size_t at = 0;
    // Moves at one past the '&' it found, or to size + 1 after the last part, where the next call
    // returns nothing.
    auto next = [&]() -> std::optional<std::string_view> {
        if (at > options.size()) return std::nullopt;
        const size_t end = std::min(options.find('&', at), options.size());
        const std::string_view part = options.substr(at, end - at);
        at = end + 1;
        return part;
    };
    // Stops at the count even when more pairs follow. With a count of 3, "5&2&9&4" writes two
    // lines, finds no third type and warns with 3 and 2.
    while (written < count) {
        const std::optional<std::string_view> typeText = next();
        const std::optional<std::string_view> valueText = next();
        const std::optional<int32_t> type = typeText ? eng::text::ParseInt(*typeText) : std::nullopt;
        const std::optional<float> value = valueText ? eng::text::ParseFloat(*valueText) : std::nullopt;
        // Unlike a bad price or count, a bad pair does not reject the reply: the lines before it
        // stay.
        if (!type || !value) break;
        // The break goes before each line but the first, so the text has none at its end.
        if (written > 0) lines += '\n';
        AppendOption(lines, *type, *value);
        ++written;
    }
    // A count of 0 or below gives empty text without a warning.
    if (written < count)
        eng::Log::Warning("Item details name ", count, " options but hold ", written, " whole ones");
    return lines;
}

}  // namespace

// Second half of opening the details: the tap on a cell has set the item and its buttons, and this
// reply adds the options and the price, then opens the pop-up.
void cSocketProcess::_rec_ItemInfo(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kItemInfoRefusals, nCommend2);
        return;
    }
    const ReplyFields f = ReadFields(_bytebuffer);
    const std::optional<int64_t> price = f.Long(0);
    const std::optional<int32_t> count = f.Int(1);
    if (!price || !count) {
        eng::Log::Warning("Item details without a price and an option count, ignored");
        return;
    }
    P_ItemInfo* info = P_ItemInfo::g_Instance;
    if (!info) return;
    if (info->lb_Info) info->lb_Info->text = OptionLines(f.String(2), *count);
    // The division drops the remainder: a price of 1000 shows as 333.
    if (info->lb_Gold) info->lb_Gold->text = eng::text::FormatN0(*price / kPriceDivisor);
    info->EnablePOP(true);
}

void cSocketProcess::_rec_ItemSell(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kSellRefusals, nCommend2);
        return;
    }
    req_NewMoney();
    if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(false, "", "");
    CloseItemInfo();
    // An open picker lists again what it listed: its own mode.
    const P_Hero_ITEM* picker = ShownPicker();
    req_ItemList(picker ? picker->nType : kWholeBag);
}

// The box replies share this order: overlay off, refusal shown, number checked, details closed,
// reward shown, lists fetched again. A reply without its number changes nothing on screen but the
// overlay.
void cSocketProcess::_rec_ItemCashUse(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kCashUseRefusals, nCommend2);
        return;
    }
    const std::optional<int64_t> amount = FirstNumber<int64_t>(_bytebuffer, "Gem box reply");
    if (!amount) return;
    CloseItemInfo();
    reply::ShowMessage("곡옥을 획득하였습니다.\n" + eng::text::FormatN0(*amount) + "개", "OnExit");
    // Gems change the balance and the box leaves the bag, so both are fetched again.
    req_NewMoney();
    req_ItemList(kWholeBag);
}

// The amount is a value in won, for display only. The money is not fetched here, and the message
// sends the player to another app to see the reward.
void cSocketProcess::_rec_ItemKivUse(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kKivUseRefusals, nCommend2);
        return;
    }
    const std::optional<int64_t> amount = FirstNumber<int64_t>(_bytebuffer, "Kiv box reply");
    if (!amount) return;
    CloseItemInfo();
    reply::ShowMessage(
        eng::text::FormatN0(*amount) + "원 상당의 키브을 획득하였습니다.\n[타브렐]앱에서 확인해주세요.",
        "OnExit");
    req_ItemList(kWholeBag);
}

void cSocketProcess::_rec_ItemLockKivUse(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kLockKivUseRefusals, nCommend2);
        return;
    }
    const std::optional<int32_t> item = FirstNumber<int32_t>(_bytebuffer, "Sealed box reply");
    if (!item) return;
    CloseItemInfo();
    // The second argument is true with an item number; _rec_ItemSummerHero passes false with a
    // hero number.
    if (P_Hero_Event_Suc* reward = P_Hero_Event_Suc::g_Instance) reward->EnablePOP(true, true, *item, "");
    req_PostNew();
    req_ItemList(kWholeBag);
}

// Success carries no number to read. The item acts on a hero, so the hero list is fetched again
// and not the bag, which rebuilds the roster.
void cSocketProcess::_rec_ItemFastUse(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kFastUseRefusals, nCommend2);
        return;
    }
    CloseItemInfo();
    // Closed whether or not it is on screen, unlike the sale, which tests ShownPicker.
    if (P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance) picker->EnablePOP(false, true);
    req_HeroList();
}

void cSocketProcess::_rec_ItemSummerHero(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kSummerHeroRefusals, nCommend2);
        return;
    }
    // Read before anything opens: without a hero number there is nothing to show, and the bag is
    // not fetched either.
    const std::optional<int32_t> hero = FirstNumber<int32_t>(_bytebuffer, "Summon card reply");
    if (!hero) return;
    if (P_Hero_Event_Suc* reward = P_Hero_Event_Suc::g_Instance) reward->EnablePOP(true, false, *hero, "");
    req_ItemList(kWholeBag);
}

void cSocketProcess::_rec_ItemReinforceUse(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kReinforceUseRefusals, nCommend2);
        return;
    }
    CloseItemInfo();
    // The reply is used for its result code alone, so what the item changed has to be asked for
    // here, and then the bag.
    req_BurfSetting();
    req_ItemList(kWholeBag);
}
