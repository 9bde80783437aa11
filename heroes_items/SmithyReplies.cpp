// Replies of the smithy: the stones owned, the preview of the next step and an attempt's outcome.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/ReplyCommon.h"
#include "core/SOUND01.h"
#include "core/cSocketProcess.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_ItemInfo.h"
#include "heroes_items/P_Smithy.h"

namespace {

using reply::HideOverlay;
using reply::kDatabaseError;
using reply::kDatabaseText;
using reply::ReadFields;
using reply::ResultText;
using reply::ShowResult;

constexpr std::array<ResultText, 1> kItemCountRefusals{{
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 2> kReinforceInfoRefusals{{
    {1, "아이템이 존재하지 않습니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 4> kReinforceItemRefusals{{
    {1, "아이템이 존재하지 않습니다."},
    {2, "강화석이 부족합니다."},
    {3, "금이 부족합니다."},
    {kDatabaseError, kDatabaseText},
}};

// The highest chance shown: a larger one is written as 100 and fills the gauge completely.
constexpr float kTopChance = 100;
constexpr eng::Color kShort{1, 0, 0, 1};
constexpr eng::Color kEnough{1, 1, 1, 1};

// What a failed attempt does to the item, by the level it aimed at.
enum class Fall { Kept, OneDown, Reset, Destroyed };
// Both ends of the range are inclusive. The aim is the level before the attempt plus one, so an
// item at +5 aims at 6 and already risks a level.
struct FailureRow {
    int32_t firstAim;
    int32_t lastAim;
    Fall fall;
    const char* state;
};
// The ranges join without gap or overlap from 1 to 15, so an aim matches at most one row. A
// changed bound must move its neighbour's as well.
constexpr std::array<FailureRow, 4> kFailures{{
    {1, 5, Fall::Kept, "강화에 실패하셨습니다."},
    {6, 9, Fall::OneDown, "강화에 실패하여 강화단계가 하락하였습니다."},
    {10, 12, Fall::Reset, "강화에 실패하여 강화단계가 초기화되었습니다."},
    {13, 15, Fall::Destroyed, "강화에 실패하여 아이템이 파괴되었습니다."},
}};

// Null for an aim outside 1 to 15; Failed then leaves the screen as it is.
const FailureRow* FailureAt(int64_t aim) {
    for (const FailureRow& row : kFailures)
        if (aim >= row.firstAim && aim <= row.lastAim) return &row;
    return nullptr;
}

void SetText(eng::ui::Label* label, std::string_view text) {
    if (label) label->text.assign(text);
}

void Show(eng::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

std::string Level(int64_t level) {
    return "+" + std::to_string(level);
}

void Play(SOUNDIDX01 clip) {
    if (SOUND01* sound = SOUND01::Instance) sound->play(clip, 0, false);
}

// The outcome panel's picture and level change, shown for an item that is still there.
void ShowFailure(P_Smithy& s, const FailureRow& row, std::string_view item, std::string_view before,
                 std::string_view change) {
    Show(s.objfaild, true);
    Show(s.objkang, true);
    Show(s.objimg, true);
    if (s.sprFaItem) s.sprFaItem->spriteName.assign(s.SlotPicture());
    SetText(s.lb_faSTate, row.state);
    SetText(s.lb_faItem, item);
    SetText(s.lb_FAvalue1, before);
    SetText(s.lb_favalue2, change);
}

// The slot is emptied with its aim kept, so lb_Reinforce still names the level that was tried. The
// level change and the picture are hidden and their labels blanked, as there is no item left to
// describe.
void ShowDestroyed(P_Smithy& s, const FailureRow& row) {
    s.EmptySlot(true);
    Show(s.objfaild, true);
    Show(s.objkang, false);
    Show(s.objimg, false);
    SetText(s.lb_faItem, {});
    SetText(s.lb_faSTate, row.state);
    SetText(s.lb_FAvalue1, " ");
    SetText(s.lb_favalue2, " ");
    if (s.sprFaItem) s.sprFaItem->spriteName = P_Smithy::kEmptySlotSprite;
}

// before is the level the item had when the attempt was made. From 4, the slot reads "+5" with
// "+6" as the next aim, and the outcome shows 5 and "+ 1". The sum is made in 64 bits, so the
// largest 32-bit level cannot overflow.
void Succeeded(P_Smithy& s, int32_t before) {
    const int64_t now = int64_t{before} + 1;
    Play(SOUNDIDX01::REINFORCE_SUC);
    SetText(s.lb_ReinforceMain, Level(now));
    SetText(s.lb_Reinforce, Level(now + 1));
    Show(s.objSucces, true);
    Show(s.objkang, true);
    Show(s.objimg, true);
    if (s.sprsuItem) s.sprsuItem->spriteName.assign(s.SlotPicture());
    SetText(s.lb_scvalue1, std::to_string(now));
    SetText(s.lb_scvalue2, std::to_string(now));
    SetText(s.lb_scvalue3, "+ 1");
}

// Whether the item is still there to preview.
bool Failed(P_Smithy& s, int32_t before) {
    Play(SOUNDIDX01::REINFORCE_FAIL);
    const FailureRow* row = FailureAt(int64_t{before} + 1);
    // With no row only the sound has played; false also keeps the caller from asking for a
    // preview.
    if (!row) return false;
    // Copied from the label, so in the Kept case the panel shows the text with its "+", while the
    // other cases write bare numbers.
    const std::string now = s.lb_ReinforceMain ? s.lb_ReinforceMain->text : std::string();
    switch (row->fall) {
        case Fall::Kept:
            ShowFailure(s, *row, now, now, "- 0");
            return true;
        // From 7, aiming at 8: the slot drops to "+6", the aim becomes "+7", and the panel shows 6
        // and "- 1".
        case Fall::OneDown: {
            SetText(s.lb_ReinforceMain, Level(before - 1));
            SetText(s.lb_Reinforce, Level(before));
            const std::string down = std::to_string(before - 1);
            ShowFailure(s, *row, down, down, "- 1");
            return true;
        }
        // From 10, aiming at 11: the slot's level goes blank, the aim returns to "+1", and the
        // panel shows 10 and "- 10".
        case Fall::Reset:
            SetText(s.lb_ReinforceMain, {});
            SetText(s.lb_Reinforce, "+1");
            ShowFailure(s, *row, {}, std::to_string(before), "- " + std::to_string(before));
            return true;
        // False because the slot is empty now and has no next step to preview.
        case Fall::Destroyed:
            ShowDestroyed(s, *row);
            return false;
    }
    return false;
}

}  // namespace

void cSocketProcess::_rec_ItemCount(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kItemCountRefusals, nCommend2);
        return;
    }
    const ReplyFields f = ReadFields(_bytebuffer);
    // Nothing is needed while the slot is empty.
    if (P_Smithy* smithy = P_Smithy::g_Instance) SetText(smithy->lb_ItemCount, f.String(0) + " / 0 ");
}

// The fields are, in order, the stones owned, the stones needed, the chance in percent and the
// price. The level labels are not touched here; after an attempt Succeeded or Failed has already
// set them.
void cSocketProcess::_rec_ReinforceInfo(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kReinforceInfoRefusals, nCommend2);
        return;
    }
    const ReplyFields f = ReadFields(_bytebuffer);
    const std::optional<int64_t> owned = f.Long(0);
    const std::optional<int64_t> needed = f.Long(1);
    const std::optional<float> chance = f.Float(2);
    const std::optional<int64_t> price = f.Long(3);
    // All four must parse before anything changes, so a broken reply leaves the details, the
    // picker and the old figures as they were.
    if (!owned || !needed || !chance || !price) {
        eng::Log::Warning("Reinforcement preview without its stones, chance and price, ignored");
        return;
    }
    // The details and the picker close only once the preview is valid, which is when the item is
    // accepted into the smithy. After an attempt the same reply comes through here again.
    if (P_ItemInfo* info = P_ItemInfo::g_Instance) info->EnablePOP(false);
    if (P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance) picker->EnablePOP(false, true);
    P_Smithy* smithy = P_Smithy::g_Instance;
    if (!smithy) return;
    // Owning exactly the number needed is enough: 5 of 5 stays white, 4 of 5 turns both the count
    // and the stone's picture red.
    const eng::Color tint = *owned < *needed ? kShort : kEnough;
    if (smithy->lb_ItemCount) smithy->lb_ItemCount->color = tint;
    if (smithy->spr_Material) smithy->spr_Material->color = tint;
    SetText(smithy->lb_ItemCount, eng::text::FormatN0(*owned) + " / " + f.String(1));
    // A chance of 37.5 fills 0.375 of the gauge and is written with the reply's own text; 120 is
    // written "100%" and fills it. The clamp also holds a negative chance at an empty gauge.
    const bool over = *chance > kTopChance;
    SetText(smithy->lb_Value_ReinforcePercent, (over ? std::string("100") : f.String(2)) + "%");
    if (smithy->spr_ReinforcePercent)
        smithy->spr_ReinforcePercent->fillAmount =
            std::clamp((over ? kTopChance : *chance) / 100, 0.0f, 1.0f);
    SetText(smithy->lb_Price, eng::text::FormatN0(*price));
}

void cSocketProcess::_rec_ReinforceItem(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    P_Smithy* smithy = P_Smithy::g_Instance;
    // The bar is stopped and hidden before the result is looked at, so a refused attempt ends it
    // too.
    if (smithy) {
        if (smithy->spr_ReinforceLine) smithy->spr_ReinforceLine->fillAmount = 0;
        smithy->bReinforceAni = false;
        Show(smithy->obj_ReinforceLine, false);
    }
    if (nCommend2 != 0) {
        ShowResult(kReinforceItemRefusals, nCommend2);
        return;
    }
    // Asked for on every accepted attempt, won or lost, and before the fields are read, so the
    // money is refreshed even when the outcome is ignored below.
    req_NewMoney();
    const ReplyFields f = ReadFields(_bytebuffer);
    const std::string outcome = f.String(0);
    const std::optional<int32_t> before = f.Int(1);
    if (!before) {
        eng::Log::Warning("Reinforcement outcome without the level before it, ignored");
        return;
    }
    if (!smithy) return;
    // Stays false for a destroyed item, an aim without a row, or an outcome other than "1" and
    // "0". Otherwise the stones, chance and price on screen belong to the step just tried, and the
    // same item's next step is requested.
    bool preview = false;
    if (outcome == "1") {
        Succeeded(*smithy, *before);
        preview = true;
    } else if (outcome == "0") {
        preview = Failed(*smithy, *before);
    }
    if (preview) req_ReinforceInfo(smithy->nUnique);
}
