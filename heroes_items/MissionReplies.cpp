// Replies of the two hero missions, the fortune search and the recruitment: started, cancelled,
// and the result collected from the hero's roster row.
#include <array>
#include <optional>
#include <string>

#include "core/ReplyCommon.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/log/Log.h"
#include "heroes_items/HeroMissionPopup.h"
#include "heroes_items/P_Event_FindHero.h"
#include "heroes_items/P_Event_SelectHero.h"
#include "heroes_items/P_Hero_Event_Suc.h"

namespace {

using reply::HideOverlay;
using reply::kDatabaseError;
using reply::kDatabaseText;
using reply::ResultText;
using reply::ShowResult;

// Shared by all four refusal tables below, so a change of wording shows in start, cancel and both
// result replies.
constexpr const char* kNoHero = "장수가 존재하지 않습니다.";
constexpr const char* kNotFinished = "임무완료가 아닌 장수입니다.";

// One table per kind of reply, because the codes are not shared between them: 2 means a hero busy
// elsewhere here, a hero without a mission in the cancel table, and an unfinished mission in the
// two result tables.
constexpr std::array<ResultText, 7> kStartRefusals{{
    {1, kNoHero},
    {2, "다른 임무를 수행 중 입니다."},
    {3, "임무를 수행 할 자금이 부족합니다."},
    {4, "인자코드가 올바르지 않습니다."},
    {5, "군주가 탈진 상태입니다."},
    {6, "장수가 탈진 상태입니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 3> kCancelRefusals{{
    {1, kNoHero},
    {2, "임무중이 아닌 장수입니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 4> kSelectResultRefusals{{
    {1, kNoHero},
    {2, kNotFinished},
    {3, "더 이상 장수를 등용할 수 없습니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 5> kFindResultRefusals{{
    {1, kNoHero},
    {2, kNotFinished},
    {3, "장수슬롯이 가득 차 더 이상 장수를 등용할 수 없습니다."},
    {4, "가방이 가득 차 더 이상 아이템을 획득할 수 없습니다."},
    {kDatabaseError, kDatabaseText},
}};

// Fields 0 and 1 of a result reply are compared as text, so these markers are strings rather than
// numbers.
constexpr const char* kFailed = "0";
constexpr const char* kItemReward = "1";
// The consolation item of a failed fortune search, fixed here together with its name because that
// branch reads neither from the reply.
constexpr int kHerb = 82;
constexpr const char* kHerbName = "약초";

// Without a reward pop-up in the scene nothing is shown and the caller carries on, so the roster
// is still requested.
void ShowReward(bool bItem, int nUnique, const std::string& name) {
    if (P_Hero_Event_Suc* reward = P_Hero_Event_Suc::g_Instance)
        reward->EnablePOP(true, bItem, nUnique, name);
}

// Returns void so that a handler can write "return Dropped(...)": the log entry and the early exit
// are one step, and the roster request at the handler's end is skipped.
void Dropped(const char* reply) {
    eng::Log::Warning(reply, " reply with missing or malformed fields, dropped");
}

// The gold is refreshed and the mission's pop-up closes; the roster shows the task when it is
// listed next.
void Started(cSocketProcess& process, HeroMissionPopup* popup, int32_t nCommend2) {
    // The overlay goes before the code is looked at, so a refusal takes it away too. A refusal
    // leaves the mission's pop-up open and requests nothing.
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kStartRefusals, nCommend2);
        return;
    }
    process.req_NewMoney();
    if (popup) popup->EnablePOP(false);
}

// Half of the gold came back; the confirmation closes.
void Cancelled(cSocketProcess& process, int32_t nCommend2) {
    // Unlike a start, a cancel also requests the roster, since the hero's task there has changed.
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kCancelRefusals, nCommend2);
        return;
    }
    process.req_NewMoney();
    process.req_HeroList();
    if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(false, "", "OnExit");
}

}  // namespace

void cSocketProcess::_rec_SelectHero(int32_t nCommend2, int32_t, ByteBuffer*) {
    Started(*this, P_Event_SelectHero::g_Instance, nCommend2);
}

void cSocketProcess::_rec_FindHero(int32_t nCommend2, int32_t, ByteBuffer*) {
    Started(*this, P_Event_FindHero::g_Instance, nCommend2);
}

void cSocketProcess::_rec_SelectHeroCancel(int32_t nCommend2, int32_t, ByteBuffer*) {
    Cancelled(*this, nCommend2);
}

void cSocketProcess::_rec_FindHeroCancel(int32_t nCommend2, int32_t, ByteBuffer*) {
    Cancelled(*this, nCommend2);
}

// Field 0 tells failure ("0") from success, and field 1 is then the recruited hero's number: "1",
// "57" shows hero 57 with an empty name. Failure shows a message instead, and both outcomes
// request the roster.
void cSocketProcess::_rec_SelectHeroResult(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kSelectResultRefusals, nCommend2);
        return;
    }
    const ReplyFields f = reply::ReadFields(_bytebuffer);
    if (f.String(0) == kFailed) {
        reply::ShowMessage("등용에 실패했습니다", "OnExit");
    } else {
        const std::optional<int32_t> hero = f.Int(1);
        if (!hero) return Dropped("Recruitment result");
        ShowReward(false, *hero, {});
    }
    req_HeroList();
}

// After a success mark in field 0, field 1 tells an item ("1") from a hero, field 2 is its number
// and field 3 the item's name. "1", "1", "66", "X" shows item 66 named X.
void cSocketProcess::_rec_FindHeroResult(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kFindResultRefusals, nCommend2);
        return;
    }
    const ReplyFields f = reply::ReadFields(_bytebuffer);
    if (f.String(0) == kFailed) {
        // The herb, whatever else the reply holds.
        ShowReward(true, kHerb, kHerbName);
    } else {
        const bool item = f.String(1) == kItemReward;
        const std::optional<int32_t> number = f.Int(2);
        // The name is demanded for an item only, so a hero's reply may end after field 2. The
        // check stands before the reward so that a partial reply shows nothing.
        if (!f.Has(1) || !number || (item && !f.Has(3))) return Dropped("Fortune-search result");
        ShowReward(item, *number, item ? f.String(3) : std::string());
    }
    req_HeroList();
}
