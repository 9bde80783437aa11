// Replies of the heroes: the hero list that rebuilds the roster, the details of one hero, his
// upgrade and his dismissal.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/ReplySteps.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "core/records/stHERO.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroInfo.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Hero_Upgrade.h"
#include "heroes_items/P_ItemInfo.h"
#include "town/LordState.h"

namespace {

using reply::HideOverlay;
using reply::kDatabaseError;
using reply::kDatabaseText;
using reply::ResultText;
using reply::ShowResult;

// nCommend2 of the reply that completes the list; after other values, the database error aside,
// more rows are awaited.
constexpr uint8_t kListEnd = 2;

// Rows 12 to 29 open in threes as the lord's level reaches these.
struct LockBand {
    int32_t level;
    size_t first;
};
// Bands add up: level 35 passes the first two, which opens rows 12 to 17. Rows 0 to 11 are in no
// band and are not touched.
constexpr std::array<LockBand, 6> kLockBands{{{10, 12}, {30, 15}, {50, 18}, {70, 21}, {90, 24}, {100, 27}}};
constexpr size_t kLockBandRows = 3;

constexpr std::array<ResultText, 2> kHeroInfoRefusals{{
    {1, "장수가 존재하지 않습니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 6> kReinforceRefusals{{
    {1, "강화에 사용 될 장수가 부족합니다."},
    {2, "장수를 찾을 수 없습니다."},
    {3, "장수가 다른 임무를 수행중입니다."},
    {4, "아이템 착용 또는 다른 임무를 수행중입니다."},
    {5, "금이 부족합니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 4> kOutHeroRefusals{{
    {1, "장수가 존재하지 않습니다."},
    {2, "장수가 다른 임무를 수행하고 있습니다."},
    {3, "장수가 아이템을 장착하고 있습니다."},
    {kDatabaseError, kDatabaseText},
}};

// ---- Hero details ----

// The seventeen fields of the details reply.
enum HeroInfoField : size_t {
    kCountry = 0,
    kSTR = 1,
    kLEAD = 2,
    kINT = 3,
    kATR = 4,
    kFaith = 5,
    kAttack = 6,
    kDefense = 7,
    kHP = 8,
    kCritical = 9,
    kBlock = 10,
    kEvasion = 11,
    kItemUnique = 12,
    kItemType = 13,
    kItemName = 14,
    kOptionCount = 15,
    kOptions = 16,
    // Count of the fields, not a field itself: ReadDetails refuses a reply that has fewer.
    kHeroInfoFields = 17,
};

struct Country {
    std::string_view code;
    const char* flag;
};
// A code missing here leaves the flag sprite as it was.
constexpr std::array<Country, 3> kCountries{{{"81", "jp"}, {"82", "kor"}, {"86", "cn"}}};

constexpr std::array<int32_t, 4> kPercentOptions = {7, 8, 9, 11};
constexpr size_t kOptionsPerLine = 2;
constexpr size_t kOptionGap = 10;  // spaces between two options

struct Option {
    int32_t type;
    int32_t value;
};

// The details as the reply gives them, once every number in them reads as one.
struct HeroDetails {
    int32_t attack = 0, defense = 0, hp = 0;
    int64_t itemUnique = 0;
    int32_t itemType = 0;
    std::vector<Option> options;
};

// The option pairs of "type&value&type&value...": as many as the count says, or as there are.
std::optional<std::vector<Option>> ReadOptions(std::string_view text, int32_t count) {
    std::vector<Option> options;
    size_t at = 0;
    // Hands out the text up to the next '&', and nothing once the end is passed. An empty last
    // part and no part at all stay distinct: "5&" gives "5", then an empty part, then none.
    const auto next = [&]() -> std::optional<std::string_view> {
        if (at > text.size()) return std::nullopt;
        const size_t end = std::min(text.find('&', at), text.size());
        const std::string_view token = text.substr(at, end - at);
        at = end + 1;
        return token;
    };
    for (int32_t k = 0; k < count; ++k) {
        const std::optional<std::string_view> type = next();
        const std::optional<std::string_view> value = next();
        // A missing or empty half ends the list and keeps the pairs read so far: "1&5&2" with a
        // count of 2 gives one pair and the warning below.
        if (!type || !value || type->empty() || value->empty()) break;
        const std::optional<int32_t> t = eng::text::ParseInt(*type);
        const std::optional<int32_t> v = eng::text::ParseInt(*value);
        // Text that is there but is no number makes the caller drop the whole reply.
        if (!t || !v) return std::nullopt;
        options.push_back({*t, *v});
    }
    // The max keeps a negative count from turning into a huge unsigned number and warning for
    // nothing.
    if (options.size() < static_cast<size_t>(std::max(count, 0)))
        eng::Log::Warning("Hero details with ", options.size(), " of ", count, " options");
    return options;
}

std::optional<HeroDetails> ReadDetails(const ReplyFields& f) {
    // Every field is closed by its '|': the last one too.
    if (!f.Has(kHeroInfoFields)) return std::nullopt;
    // Only the fields that are stored or formatted as numbers are parsed; the stats, faith and
    // percentages go to their labels as text.
    const auto attack = f.Int(kAttack), defense = f.Int(kDefense), hp = f.Int(kHP);
    const auto itemType = f.Int(kItemType), count = f.Int(kOptionCount);
    const auto itemUnique = f.Long(kItemUnique);
    if (!attack || !defense || !hp || !itemType || !count || !itemUnique) return std::nullopt;
    HeroDetails d{*attack, *defense, *hp, *itemUnique, *itemType, {}};
    // Type 0 means no item is worn, so the options are not read. Their count must still have
    // parsed above.
    if (d.itemType == 0) return d;
    std::optional<std::vector<Option>> options = ReadOptions(f.String(kOptions), *count);
    if (!options) return std::nullopt;
    d.options = std::move(*options);
    return d;
}

// Two options to a line, ten spaces between them: "무력 +5          HP +120\n          ...".
std::string OptionLines(const std::vector<Option>& options) {
    std::string text;
    for (size_t k = 0; k < options.size(); ++k) {
        // The gap goes in before the break, so a full line ends in ten spaces when another
        // follows: options 0 and 1 share a line and option 2 starts the next.
        if (k > 0) text.append(kOptionGap, ' ');
        if (k > 0 && k % kOptionsPerLine == 0) text += '\n';
        const Option& o = options[k];
        text += P_ItemInfo::SetItemType(o.type);
        // The sign is the caption's: a value below 1 prints its size after " -", so -3 reads " -3".
        const int64_t value = o.value;
        text += value >= 1 ? " +" : " -";
        // Widened to 64 bits above, so that negating the smallest int32_t cannot overflow.
        text += eng::text::FormatN0(value < 0 ? -value : value);
        if (std::find(kPercentOptions.begin(), kPercentOptions.end(), o.type) != kPercentOptions.end())
            text += '%';
    }
    return text;
}

void SetText(eng::ui::Label* label, const std::string& text) {
    if (label) label->text = text;
}

bool Shown(const eng::ui::Panel* p) {
    // The position tells whether a pop-up is open, not its active flag. The comparison is exact,
    // so a panel at any other x counts as not shown.
    return p && p->gameObject()->localPosition.x == PopupManager::kShownX;
}

void FillDetails(HeroInfo& info, const ReplyFields& f, const HeroDetails& d) {
    for (const Country& c : kCountries)
        if (f.String(kCountry) == c.code && info.spr_Country) info.spr_Country->spriteName = c.flag;
    SetText(info.lb_STR, f.String(kSTR));
    SetText(info.lb_LEAD, f.String(kLEAD));
    SetText(info.lb_INT, f.String(kINT));
    SetText(info.lb_ATR, f.String(kATR));
    info.nItemType = d.itemType;
    info.nItemUnique = d.itemUnique;
    SetText(info.lb_FAITH, f.String(kFaith));
    SetText(info.lb_ATK, eng::text::FormatN0(d.attack));
    SetText(info.lb_ARMOR, eng::text::FormatN0(d.defense));
    SetText(info.lb_HP, eng::text::FormatN0(d.hp));
    SetText(info.lb_CRITICAL_PER, f.String(kCritical) + " %");
    SetText(info.lb_BLOCK_PER, f.String(kBlock) + " %");
    SetText(info.lb_AVO_PER, f.String(kEvasion) + " %");

    const std::string grade = P_ItemInfo::SetItemName(d.itemType).strGrade;
    info.strItemName = f.String(kItemName);
    SetText(info.lb_Item_Grade, grade);
    // The item's name is the server's, not markup.
    SetText(info.lb_Item_Name, eng::ui::Label::Escape(info.strItemName));
    // Item pictures are named by the type number, so type 1000 uses the sprite "1000".
    if (info.btn_Item)
        info.btn_Item->normalSprite = d.itemType == 0 ? HeroInfo::kNoItemSprite : std::to_string(d.itemType);
    P_ItemInfo::ColorByGrade(info.lb_Item_Grade, grade);
    P_ItemInfo::ColorByGrade(info.lb_Item_Name, grade);
    if (d.itemType != 0) {
        SetText(info.lb_Item_Option, OptionLines(d.options));
        return;
    }
    // With no item, the name filled in above is emptied again together with the three labels, so
    // nothing of the hero viewed before remains.
    info.strItemName.clear();
    for (eng::ui::Label* l : {info.lb_Item_Name, info.lb_Item_Grade, info.lb_Item_Option})
        SetText(l, {});
}

}  // namespace

// ---- The hero list ----

void cSocketProcess::_rec_HeroList(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer) {
    // The list arrives in one or more replies. Each adds its rows, and the one marked kListEnd
    // pads the roster, opens the locked rows and takes the overlay down. The records are read even
    // without a roster, only not stored.
    P_Hero* roster = P_Hero::g_Instance;
    // A list asked for while another arrived, or an answer after the list was complete, starts the
    // roster again: its rows would otherwise stand beside the earlier list's, every hero twice.
    if (roster && roster->bHeroListEnded) {
        roster->ClearItem();
        roster->bHeroListEnded = false;
    }
    reply::ReadRecords<stHERO>(
        nCount, _bytebuffer,
        [roster](const stHERO& hero) {
            if (roster) roster->Setitem(&hero);
        },
        "Hero list");

    if (nCommend2 == kDatabaseError) {
        // Marks the list as over, so the next reply clears the partial rows first.
        if (roster) roster->bHeroListEnded = true;
        HideOverlay();
        reply::ShowDatabaseMessage();
        return;
    }
    // The list goes on in a later reply, so the overlay stays up.
    if (nCommend2 != kListEnd) return;
    if (!roster) {
        HideOverlay();
        return;
    }
    roster->bHeroListEnded = true;
    // Fills up with empty rows; the loop ends only because Setitem(nullptr) also adds an entry to
    // lItem.
    while (roster->lItem.size() < P_Hero::kRows)
        roster->Setitem(nullptr);

    // Runs after the padding, so that the empty rows exist and lose their lock too.
    for (const LockBand& band : kLockBands) {
        if (LordState::Level() < band.level) continue;
        for (size_t i = band.first; i < band.first + kLockBandRows && i < roster->lItem.size(); ++i)
            if (eng::GameObject* obj = roster->lItem[i].get())
                if (HeroItem* row = obj->GetComponent<HeroItem>(); row && row->obj_Lock)
                    row->obj_Lock->SetActive(false);
    }

    const HeroInfo* details = HeroInfo::g_Instance;
    // Open details may be out of date after a new list, so they are asked for again, for the hero
    // number P_ItemInfo holds, or 0 without that pop-up.
    if (details && Shown(details->p_Pop))
        req_HeroInfo(P_ItemInfo::g_Instance ? P_ItemInfo::g_Instance->nHeroUnique : 0);

    for (const auto& ref : roster->lItem) {
        const eng::GameObject* obj = ref.get();
        const HeroItem* row = obj ? obj->GetComponent<HeroItem>() : nullptr;
        // One row still waiting for its result keeps the new mark; it is cleared only when no row
        // waits.
        if (row && row->WaitsForResult()) {
            HideOverlay();
            return;
        }
    }
    roster->SetNewMark(false);
    HideOverlay();
}

// ---- One hero's details ----

void cSocketProcess::_rec_HeroInfo(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    // Comes first, so that the overlay goes away on every path out, refusals and unreadable
    // replies included.
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kHeroInfoRefusals, nCommend2);
        return;
    }
    const ReplyFields fields = reply::ReadFields(_bytebuffer);
    // Parsed in full before a widget is touched, so a bad reply leaves the pop-up as it was.
    const std::optional<HeroDetails> details = ReadDetails(fields);
    if (!details) {
        eng::Log::Warning("Hero details without their ", static_cast<int>(kHeroInfoFields),
                          " fields or with a field that is no number, ignored");
        return;
    }
    HeroInfo* info = HeroInfo::g_Instance;
    if (!info) return;
    FillDetails(*info, fields, *details);
    info->EnablePOP(true);
}

// ---- Upgrade and dismissal ----

void cSocketProcess::_rec_HeroReinforce(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kReinforceRefusals, nCommend2);
        return;
    }
    if (P_Hero_Upgrade* up = P_Hero_Upgrade::g_Instance) up->EnablePOP(false);
    // Closed before the list is asked for, because _rec_HeroList asks for the details again while
    // this pop-up shows. _rec_OutHero keeps the same order, there for a hero who is gone.
    if (HeroInfo* info = HeroInfo::g_Instance) info->EnablePOP(false);
    reply::ShowMessage("강화를 완료했습니다.", "OnExit");
    // An upgrade takes gold and heroes, as its refusals show, so both the money and the list are
    // fetched again.
    req_NewMoney();
    req_HeroList();
}

void cSocketProcess::_rec_OutHero(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kOutHeroRefusals, nCommend2);
        return;
    }
    if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(false, "", "OnExit");
    if (HeroInfo* info = HeroInfo::g_Instance) info->EnablePOP(false);
    req_HeroList();
}
