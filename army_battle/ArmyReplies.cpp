// Replies of the armies: recruitment in the barracks (started, cancelled, collected), the army list,
// the six actions on an army with the end and the cancel of a rest, and the expeditions of the
// command post (sent, their state, cancelled, their result).
#include <array>
#include <optional>
#include <span>
#include <string>

#include "army_battle/PF_DUNGEON_LIST.h"
#include "army_battle/P_BARRACKS.h"
#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "army_battle/P_COMMAND_POST.h"
#include "army_battle/TroopTable.h"
#include "core/ReplyCommon.h"
#include "core/ReplySteps.h"
#include "core/SOUND01.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "core/records/stHERO.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Sprite.h"
#include "town/P_EventMsg.h"

namespace {

using reply::HideOverlay;
using reply::kDatabaseError;
using reply::kDatabaseText;
using reply::ResultText;
using reply::ShowResult;

// The result code that closes the army list. Replies with another code hand over their rows and
// leave the overlay up.
constexpr int32_t kListEnd = 2;
constexpr const char* kNoHero = "장수 또는 군주를 찾을 수 없습니다.";
constexpr const char* kHeroBusy = "장수 또는 군주가 다른 임무를 수행중입니다.";
constexpr const char* kNotRecruiting = "병력모집중이 아닙니다.";

// Every reply here first lifts the overlay; any result but 0 is a refusal, shown when it is listed.
bool Refused(std::span<const ResultText> refusals, int32_t nCommend2) {
    HideOverlay();
    if (nCommend2 == 0) return false;
    ShowResult(refusals, nCommend2);
    // Also true for a code the list lacks: the caller must stop on any refusal, even one that has
    // no text to show.
    return true;
}

// Closes the message box if one exists; without an instance there is nothing to close.
void CloseBox() {
    if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(false, "", "OnExit");
}

// Without a P_EventMsg instance the notice is dropped, and the caller's remaining steps still run.
void Notice(const std::string& text, const std::string& icon) {
    if (P_EventMsg* notice = P_EventMsg::g_Instance) notice->EnablePOP(true, text, icon);
}

// ---- Recruitment ----

constexpr std::array<ResultText, 7> kCreateRefusals{{
    {1, kNoHero},
    {2, "장수 또는 군주는 행동불가한 상태입니다."},
    {3, "장수 또는 군주는 다른 임무를 수행할 수 없습니다."},
    {4, "모집에 필요한 금이 부족합니다."},
    {5, "모집에 필요한 군량이 부족합니다."},
    {6, "편성 가능한 병과가 아닙니다."},
    {kDatabaseError, kDatabaseText},
}};
// Shared by the cancel and the collection of a recruitment, which can be refused for the same
// reasons.
constexpr std::array<ResultText, 3> kRecruitingRefusals{{
    {1, kNoHero},
    {2, kNotRecruiting},
    {kDatabaseError, kDatabaseText},
}};

// ---- What a reply does once it is not refused ----

// What a reply does on success, in order; the training notice's icon follows the type.
enum class Step {
    Refresh,
    RefreshFreed,
    CursorToFirst,
    HeroList,
    Notice,
    TrainingNotice,
    CloseBox,
    Money,
    // Opens a message with a fixed text, so an outcome with this step needs no notice or icon of
    // its own.
    Rested
};

// One action's whole answer as data for Follow. The spans own nothing, so they must view arrays
// that live as long as the program, like the constants below. The notice and icon may be null only
// when no step uses them: Step::Notice turns both into std::string, which must not be built from
// null.
struct Outcome {
    std::span<const Step> steps;
    const char* notice;
    const char* icon;
    std::span<const ResultText> refusals;
};

// Puts an action's own refusals between the two that the army actions share and the database
// error. With two own entries, codes 3 and 4, the result has five: 1 and 2 at indexes 0 and 1, the
// own ones at 2 and 3, and the database error at 4. Own codes therefore start at 3.
template <size_t N>
constexpr std::array<ResultText, N + 3> Refusals(const std::array<ResultText, N>& own) {
    std::array<ResultText, N + 3> all{{{1, kNoHero}, {2, kHeroBusy}}};
    for (size_t i = 0; i < N; ++i)
        all[i + 2] = own[i];
    all[N + 2] = {kDatabaseError, kDatabaseText};
    return all;
}

// No refusals of its own, so the list is just the three shared entries.
constexpr auto kFreeRefusals = Refusals(std::array<ResultText, 0>{});
constexpr auto kRewardRefusals = Refusals(
    std::array<ResultText, 2>{{{3, "병력이 포상을 받을 상태가 아닙니다."}, {4, "포상금이 부족합니다."}}});
constexpr auto kFoodRefusals = Refusals(std::array<ResultText, 2>{
    {{3, "병력이 취사를 받을 상태가 아닙니다."}, {4, "취사에 필요한 군량이 부족합니다."}}});
constexpr auto kTrainingRefusals =
    Refusals(std::array<ResultText, 3>{{{3, "병력이 훈련을 받을 상태가 아닙니다."},
                                        {4, "훈련에 필요한 금이 부족합니다."},
                                        {5, "훈련에 필요한 군량이 부족합니다."}}});
constexpr auto kHealRefusals = Refusals(std::array<ResultText, 2>{
    {{3, "병력이 치료를 받을 상태가 아닙니다."}, {4, "치료에 필요한 약초가 부족합니다."}}});
constexpr auto kRestRefusals =
    Refusals(std::array<ResultText, 1>{{{3, "병력이 휴식을 할 수 있는 상태가 아닙니다."}}});
constexpr auto kRestEndRefusals = Refusals(std::array<ResultText, 2>{
    {{3, "병력이 휴식 상태가 아닙니다."}, {4, "병력 휴식 시간이 끝나지 않았습니다."}}});
// Written out instead of built with Refusals, because code 2 here means that the troops are not
// resting, not that the hero is busy.
constexpr std::array<ResultText, 3> kRestCancelRefusals{{
    {1, kNoHero},
    {2, "병력이 휴식 중이 아닙니다."},
    {kDatabaseError, kDatabaseText},
}};

// The cursor goes back to 0 before the list is requested, so it no longer points at the disbanded
// army when the new rows arrive and SelectAgain runs.
constexpr std::array kFreeSteps{Step::CursorToFirst, Step::RefreshFreed, Step::Notice, Step::CloseBox};
constexpr std::array kMoneySteps{Step::Refresh, Step::Notice, Step::CloseBox, Step::Money};
constexpr std::array kTrainingSteps{Step::Refresh, Step::TrainingNotice, Step::CloseBox, Step::Money};
constexpr std::array kHeroSteps{Step::Refresh, Step::HeroList, Step::Notice, Step::CloseBox};
constexpr std::array kRestSteps{Step::Refresh, Step::Rested};
// Used by the cancels of a recruitment, a rest and an expedition. It has no notice step, which is
// why their outcomes carry null texts.
constexpr std::array kCancelSteps{Step::HeroList, Step::CloseBox};
constexpr std::array kCollectSteps{Step::HeroList, Step::Notice};

const Outcome kFree{kFreeSteps, "병력 해산을 완료하였습니다.", "해산", kFreeRefusals};
const Outcome kReward{kMoneySteps, "병력에게 포상 지급을 완료하였습니다.", "포상", kRewardRefusals};
const Outcome kFood{kMoneySteps, "병력에게 취사 보급을 완료하였습니다.", "취사", kFoodRefusals};
// The icon is null because Step::TrainingNotice picks it from the troop type.
const Outcome kTraining{kTrainingSteps, "병력 훈련을 완료하였습니다.", nullptr, kTrainingRefusals};
const Outcome kHeal{kHeroSteps, "병력 치료를 완료하였습니다.", "치료", kHealRefusals};
const Outcome kRest{kRestSteps, nullptr, nullptr, kRestRefusals};
const Outcome kRestEnd{kHeroSteps, "병력이 휴식을 완료하였습니다.", "휴식", kRestEndRefusals};
const Outcome kRestCancel{kCancelSteps, nullptr, nullptr, kRestCancelRefusals};

// The training notice's icon by troop type.
constexpr std::array<const char*, 7> kTrainingIcons = {"검병훈련", "창병훈련", "궁병훈련",  "기병훈련",
                                                       "포수훈련", "방패훈련", "총통수훈련"};

// Troop types count from 1 and the icons from 0: type 4 reads index 3, "기병훈련". Types outside 1 to
// 7 give null, including the 0 that Follow uses when there is no management pop-up.
const char* TrainingIcon(int32_t nArmyType) {
    if (nArmyType < 1 || nArmyType > static_cast<int32_t>(kTrainingIcons.size())) return nullptr;
    return kTrainingIcons[static_cast<size_t>(nArmyType - 1)];
}

// The common path of the replies that are described by an Outcome: a refusal ends it before any
// step, otherwise the steps run in the order of their array. A new action needs only its refusals,
// its steps and an Outcome, unless it does something no Step covers yet.
void Follow(cSocketProcess& process, const Outcome& outcome, int32_t nCommend2) {
    if (Refused(outcome.refusals, nCommend2)) return;
    P_BARRACKS_MANAGEMENT* pop = P_BARRACKS_MANAGEMENT::g_Instance;
    // The type of the army the action was for: the refresh below forgets the selection.
    const int32_t type = pop ? pop->nArmyType : 0;
    for (Step step : outcome.steps) {
        switch (step) {
            case Step::Refresh:
                process.req_ArmyList(false);
                break;
            case Step::RefreshFreed:
                process.req_ArmyList(true);
                break;
            case Step::CursorToFirst:
                // The pop-up may be missing; the requests and notices of the other steps do not
                // depend on it.
                if (pop) pop->nCursor = 0;
                break;
            case Step::HeroList:
                process.req_HeroList();
                break;
            case Step::Notice:
                Notice(outcome.notice, outcome.icon);
                break;
            case Step::TrainingNotice:
                // An unknown troop type skips only the notice; the box still closes and the money
                // is still requested.
                if (const char* icon = TrainingIcon(type)) Notice(outcome.notice, icon);
                break;
            case Step::CloseBox:
                CloseBox();
                break;
            case Step::Money:
                process.req_NewMoney();
                break;
            case Step::Rested:
                reply::ShowMessage("병력이 휴식을 시작하였습니다.", "OnExit");
                break;
        }
    }
}

// ---- Expeditions ----

constexpr std::array<ResultText, 6> kPostRefusals{{
    {1, kNoHero},
    {2, "장수 또는 군주는 행동불가한 상태입니다."},
    {3, "장수 또는 군주는 다른 임무를 수행할 수 없습니다."},
    {4, "이 장수가 보유하고있는 병력의 충성도가 50미만입니다."},
    {5, "이 장수가 보유하고있는 병력의 사기가 50미만입니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 2> kCommandCancelRefusals{{
    {1, kNoHero},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 4> kCommandResultRefusals{{
    {1, kNoHero},
    {2, "출정중이 아닙니다."},
    {3, "아직 출정시간이 끝나지 않았습니다."},
    {kDatabaseError, kDatabaseText},
}};

// Compared as text, so any other field content counts as no.
constexpr const char* kYes = "1";

const Outcome kCreateCancel{kCancelSteps, nullptr, nullptr, kRecruitingRefusals};
const Outcome kCreateResult{kCollectSteps, "병력모집을 완료하였습니다.", "모병완료", kRecruitingRefusals};
const Outcome kCommandCancel{kCancelSteps, nullptr, nullptr, kCommandCancelRefusals};

}  // namespace

// ---- Recruitment ----

void cSocketProcess::_rec_ArmyCreate(int32_t nCommend2, int32_t, ByteBuffer*) {
    // Not run through Follow, since success also clears the barracks form, which no Step does.
    if (Refused(kCreateRefusals, nCommend2)) return;
    reply::ShowMessage("병력모집을 시작합니다.", "OnExit");
    if (P_BARRACKS* barracks = P_BARRACKS::g_Instance) barracks->ClearUI();
    // Recruiting costs gold and provisions (refusals 4 and 5), so the amounts on screen are out of
    // date now.
    req_NewMoney();
}

void cSocketProcess::_rec_ArmyCreateCancel(int32_t nCommend2, int32_t, ByteBuffer*) {
    Follow(*this, kCreateCancel, nCommend2);
}

void cSocketProcess::_rec_ArmyCreateResult(int32_t nCommend2, int32_t, ByteBuffer*) {
    Follow(*this, kCreateResult, nCommend2);
}

// ---- The army list ----

void cSocketProcess::_rec_ArmyList(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer) {
    // May be null. The records are then still read but passed over, and the end of the list still
    // lifts the overlay.
    P_BARRACKS_MANAGEMENT* pop = P_BARRACKS_MANAGEMENT::g_Instance;
    reply::ReadRecords<stHERO>(
        nCount, _bytebuffer,
        [pop](const stHERO& h) {
            // Heroes without troops are no army.
            const TroopRow* troop = troops::OfCode(h.nArmyType);
            // The troop test also guards the reads through troop below, for a code that has no row
            // in the table.
            if (!pop || h.nArmyCount <= 0 || !troop) return;
            // The table holds values for one soldier, so attack, defense and hp are multiplied by
            // the head count: 100 soldiers with attack 3 are passed as 300. The move value is
            // passed as it is, since it does not grow with numbers.
            const int32_t n = h.nArmyCount;
            pop->SetEITEM(h.nState, static_cast<float>(h.nArmyStateTime), h.nArmyState, h.nUnique, h.nGrade,
                          std::to_string(h.nHeroType), troop->classWord, h.nLEAD, n, n * troop->attack,
                          n * troop->defense, n * troop->hp, troop->move, h.nArmyFaith, h.nArmyTraining,
                          h.nArmyMorale);
        },
        "Army list");
    // Tested only after the records are read, so rows that came with the error have already been
    // handed over.
    if (nCommend2 == kDatabaseError) {
        HideOverlay();
        reply::ShowDatabaseMessage();
        return;
    }
    if (nCommend2 != kListEnd) return;
    // Waits for the closing reply, so the selection is made again only once the last rows are in.
    if (pop) pop->SelectAgain();
    HideOverlay();
}

// ---- The actions on an army ----

void cSocketProcess::_rec_ArmyFree(int32_t nCommend2, int32_t, ByteBuffer*) {
    Follow(*this, kFree, nCommend2);
}

void cSocketProcess::_rec_ArmyReward(int32_t nCommend2, int32_t, ByteBuffer*) {
    Follow(*this, kReward, nCommend2);
}

void cSocketProcess::_rec_ArmyFood(int32_t nCommend2, int32_t, ByteBuffer*) {
    Follow(*this, kFood, nCommend2);
}

void cSocketProcess::_rec_ArmyTraning(int32_t nCommend2, int32_t, ByteBuffer*) {
    Follow(*this, kTraining, nCommend2);
}

void cSocketProcess::_rec_ArmyHeal(int32_t nCommend2, int32_t, ByteBuffer*) {
    Follow(*this, kHeal, nCommend2);
}

void cSocketProcess::_rec_ArmyRest(int32_t nCommend2, int32_t, ByteBuffer*) {
    Follow(*this, kRest, nCommend2);
}

void cSocketProcess::_rec_ArmyRestEnd(int32_t nCommend2, int32_t, ByteBuffer*) {
    Follow(*this, kRestEnd, nCommend2);
}

void cSocketProcess::_rec_ArmyRestCancel(int32_t nCommend2, int32_t, ByteBuffer*) {
    Follow(*this, kRestCancel, nCommend2);
}

// ---- Expeditions ----

void cSocketProcess::_rec_CommendPost(int32_t nCommend2, int32_t, ByteBuffer*) {
    if (Refused(kPostRefusals, nCommend2)) return;
    // Requested again because the expedition just sent has changed what the command post's rows
    // should show.
    req_CommandState();
    reply::ShowMessage("장수와 병력이 출정을 하였습니다.", "OnExit");
    if (SOUND01* sound = SOUND01::Instance) sound->play(SOUNDIDX01::ARMY_MOVE, 0, false);
}

// Twelve fields, a flag and the stars of each of the six rows. A short text updates the rows it
// holds whole; a field that is no number ends the reading.
void cSocketProcess::_rec_CommendState(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 == kDatabaseError) return reply::ShowDatabaseMessage();
    // Any other code leaves the rows as they were, with no message.
    if (nCommend2 != 0) return;
    const ReplyFields f = reply::ReadFields(_bytebuffer);
    // The text after the last "|" is a field only when it holds something.
    const size_t fields = f.size() > 0 && f.Text(f.size() - 1).empty() ? f.size() - 1 : f.size();
    const P_COMMAND_POST* post = P_COMMAND_POST::g_Instance;
    if (!post) return;
    // Row i has its flag at field 2 * i and its stars at 2 * i + 1. For "1|3|0|0|" the empty tail
    // is not counted, which leaves four fields: row 0 is shown with 3 stars, row 1 is hidden, and
    // the loop stops at i = 2 because 4 < 4 fails. Later rows keep their earlier state.
    for (size_t i = 0; i < post->pflist.size() && 2 * i < fields; ++i) {
        PF_DUNGEON_LIST* row = post->pflist[i];
        const std::optional<int32_t> flag = f.Int(2 * i);
        if (!flag)
            return eng::Log::Warning("Expedition state: row ", i + 1, " flag is no number, the rest dropped");
        // A row that is not out hides its mark and goes on without reading its stars, so a bad
        // stars field there does not end the reading.
        if (*flag != 1) {
            if (row && row->objsing) row->objsing->SetActive(false);
            continue;
        }
        // A flag of 1 without its stars is half a row, so it is left before anything on it
        // changes.
        if (2 * i + 1 >= fields) return;
        const std::optional<int32_t> stars = f.Int(2 * i + 1);
        if (!stars)
            return eng::Log::Warning("Expedition state: row ", i + 1,
                                     " stars are no number, the rest dropped");
        // Tested after both fields are parsed, so a bad number ends the reading even where the
        // list has no row object.
        if (!row) continue;
        if (row->objsing) row->objsing->SetActive(true);
        // Stored before setting(), which is given no argument and could not otherwise know the new
        // count.
        row->ncount = *stars;
        row->setting();
    }
}

void cSocketProcess::_rec_CommendCancel(int32_t nCommend2, int32_t, ByteBuffer*) {
    Follow(*this, kCommandCancel, nCommend2);
}

// Result code 0 only says that the expedition is over and could be settled. Whether it succeeded
// is in field 0, and field 1 decides whether the hurt mark shows.
void cSocketProcess::_rec_CommendResult(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    if (Refused(kCommandResultRefusals, nCommend2)) return;
    const ReplyFields f = reply::ReadFields(_bytebuffer);
    if (f.String(0) == kYes) {
        // The reward comes by mail, as the notice tells the player, so only a success asks for new
        // post.
        req_PostNew();
        Notice("병력이 출정을 성공하였습니다.\n보상은 우편함을 확인하세요.", "출정성공");
    } else {
        Notice("병력이 출정을 실패하였습니다.", "출정실패");
    }
    // Set on success and failure alike, and switched off as well as on, because the same pop-up
    // serves every notice and would otherwise keep the mark of an earlier result.
    if (P_EventMsg* notice = P_EventMsg::g_Instance; notice && notice->spr_Hurt)
        notice->spr_Hurt->gameObject()->SetActive(f.String(1) == kYes);
    // Needed after both outcomes, since the hero is back from the expedition either way.
    req_HeroList();
}
