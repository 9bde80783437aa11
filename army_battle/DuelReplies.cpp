// Replies of the duels: tickets, the computer duel's start and result, the reward chests, and the
// challenge between two lords with its card lists, figures and settlement.
#include <array>
#include <optional>
#include <string>

#include "army_battle/Fight_User.h"
#include "army_battle/GiftBoxItem.h"
#include "army_battle/P_Fight.h"
#include "army_battle/P_Fight_MSG.h"
#include "army_battle/P_Fight_Select.h"
#include "army_battle/P_GiftBox.h"
#include "core/ReplyCommon.h"
#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Random.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"
#include "town/PlusManager.h"

namespace {

using reply::HideOverlay;
using reply::kDatabaseError;
using reply::kDatabaseText;
using reply::ReadFields;
using reply::ResultText;
using reply::ShowResult;

// Where each reply keeps its fields. The duel replies other than the box opening start with the
// lord's own id, which nothing reads.
namespace field {
// Index 0 holds the lord's id in these replies, so the first useful field is 1.
constexpr size_t kTickets = 1;           // 120000
constexpr size_t kChests = 1;            // 120300: "1" the chests, "0" the end
constexpr size_t kPrizeKind = 0;         // 121000
constexpr size_t kPrizeAmount = 1;       // 121000
constexpr size_t kChallenger = 1;        // 122100
constexpr size_t kChallengeType = 2;     // 122100
constexpr size_t kChallengerName = 3;    // 122100
constexpr size_t kAnswer = 1;            // 122200, 122210: "0" refused
constexpr size_t kCardList = 1;          // 122300: a list or "OK"
// First of six fields in a row, 1 to 6, read as kFigures + i in _rec_UserFightInfo. This is why
// the opponent's name starts at 7; a further figure would push the three below along.
constexpr size_t kFigures = 1;           // 122400: own attack, defence, HP, the opponent's three
constexpr size_t kOpponentName = 7;      // 122400
constexpr size_t kOpponentPortrait = 8;  // 122400
constexpr size_t kOpponentPower = 9;     // 122400
constexpr size_t kWon = 1;               // 122500
constexpr size_t kGold = 2;              // 122500
constexpr size_t kFood = 3;              // 122500
}  // namespace field

constexpr std::array<ResultText, 1> kDatabaseOnly{{{kDatabaseError, kDatabaseText}}};
constexpr std::array<ResultText, 4> kAIFightCanRefusals{{
    {1, "당근이 부족합니다."},
    {2, "군주가 다른 임무를 수행하고 있습니다."},
    {3, "군주가 탈진 상태입니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 3> kAIFightResultRefusals{{
    {1, "0보다 작은정수는 수용할 수 없습니다."},
    {2, "통신이 원활하지 않아 잠시후에 시도해주세요."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 2> kKeyBuyRefusals{{
    {1, "곡옥이 부족합니다."},
    {kDatabaseError, kDatabaseText},
}};
// Named because the number is used twice, in the table below and in ShowChallengeError, which
// closes the dialog for this result only.
constexpr int32_t kOpponentGone = 4;
constexpr std::array<ResultText, 9> kChallengeErrors{{
    {1, "군주가 존재하지 않습니다."},
    {2, "군주가 다른 임무를 수행중입니다."},
    {3, "군주가 탈진 상태입니다."},
    {kOpponentGone, "상대군주를 찾을 수 없습니다."},
    {5, "상대군주가 다른 임무를 수행중입니다."},
    {6, "상대군주가 탈진 상태입니다."},
    {7, "약탈전을 하기에는 소지한 금, 군량이 부족합니다."},
    {8, "상대군주가 약탈전을 하기에는 소지한 금, 군량이 부족합니다."},
    {kDatabaseError, kDatabaseText},
}};

constexpr const char* kComputerName = "적장";
constexpr float kEndDelay = 2;
constexpr const char* kChallengedHeader = "님이 일기토를 신청했습니다.";
constexpr const char* kRefused = "상대가 신청을 거절하였습니다.";

// Every path that ends or accepts a challenge closes the dialog through here; without a dialog
// nothing happens.
void HideDialog() {
    if (P_Fight_MSG* dialog = P_Fight_MSG::g_Instance) dialog->EnablePOP(false, false, 0);
}

// The challenge errors; the one about the opponent gone also closes the dialog.
void ShowChallengeError(int32_t result) {
    // When ShowResult returns false the dialog is left alone, even for a result that would
    // otherwise close it.
    if (!ShowResult(kChallengeErrors, result)) return;
    if (result == kOpponentGone) HideDialog();
}

// The lord's portrait as the town shows it.
std::string MyPortrait() {
    // The profile number is tried first. If it gives no sprite name, the name the town's own
    // portrait shows is taken, and with no town either the result is an empty string.
    std::string sprite = MainGameUIManager::ProfileSprite(cGlobalInfos::nProfile);
    if (sprite.empty())
        if (const MainGameUIManager* town = MainGameUIManager::g_Instance; town && town->spr_MyProfile)
            sprite = town->spr_MyProfile->spriteName;
    return sprite;
}

// A lord portrait 1 to 3, or what the sprite shows now.
std::string PortraitOr(std::optional<int32_t> nProfile, const eng::ui::Sprite* now) {
    // A missing number and a number without a sprite both end as an empty name, and both then keep
    // the sprite on show. With no sprite to fall back on, the name is returned as it is, possibly
    // empty.
    const std::string sprite = nProfile ? MainGameUIManager::ProfileSprite(*nProfile) : std::string();
    if (!sprite.empty() || !now) return sprite;
    return now->spriteName;
}

// An answer to a challenge went through: both lords go to their cards, unless this one is already
// in a duel.
void AcceptPath(cSocketProcess& process) {
    // Reached from both sides: _rec_UserFightQuestionResult for the lord who was challenged and
    // _rec_UserFightApplyResult for the one who challenged. While bGame is set only the dialog
    // closes, so the flags and windows of the running duel stay untouched.
    P_Fight* arena = P_Fight::g_Instance;
    if (arena && arena->bGame) {
        HideDialog();
        return;
    }
    if (PlusManager* plus = PlusManager::g_Instance) plus->bAIFight = false;
    // Must be cleared for each accepted duel: _rec_UserFightSkillSet takes the first card list
    // reply as the start mark only while this is false. Left true from an earlier duel, the first
    // reply would already ask for the figures.
    process.bStartGame = false;
    HideDialog();
    if (arena) arena->EnablePOP(true);
    if (P_Fight_Select* select = P_Fight_Select::g_Instance) select->EnablePOP(true);
}

// The card selection waits for the lords' lists and figures: what arrives later belongs to a duel
// already under way.
bool SelectionWaits() {
    const P_Fight_Select* select = P_Fight_Select::g_Instance;
    return select && select->Shown();
}

// The id is the one kept in the dialog, where _rec_UserFightQuestion puts the challenger. Both
// figure requests in _rec_UserFightSkillSet use it, and they send 0 when there is no dialog.
int32_t Opponent() {
    const P_Fight_MSG* dialog = P_Fight_MSG::g_Instance;
    return dialog ? dialog->nUserUnique : 0;
}

}  // namespace

// Also follows each accepted computer duel, since _rec_AIFightStart asks for the count again.
void cSocketProcess::_rec_CarrotCount(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kDatabaseOnly, nCommend2);
        return;
    }
    const std::optional<int32_t> tickets = ReadFields(_bytebuffer).Int(field::kTickets);
    if (!tickets) {
        eng::Log::Warning("Duel tickets without their count, ignored");
        return;
    }
    // The count is shown on a label of the town, so in any other scene the reply is dropped once
    // it has been read.
    if (eng::SceneManager::GetActiveSceneName() != "MainGame") return;
    if (MainGameUIManager* town = MainGameUIManager::g_Instance; town && town->lb_AIFight_Value)
        town->lb_AIFight_Value->text = "X " + std::to_string(*tickets);
}

// The lord may fight the computer: the arena is opened and both sides are filled in, then the card
// selection opens. The duel itself begins later, with _rec_AIFightStart.
void cSocketProcess::_rec_AIFightCan(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kAIFightCanRefusals, nCommend2);
        return;
    }
    if (P_Fight* arena = P_Fight::g_Instance) {
        arena->EnablePOP(true);
        arena->SetRedUser(cGlobalInfos::strNickname, MyPortrait(), cGlobalInfos::nSTR);
        const int32_t portrait = eng::Random::Range(1, P_Fight::kComputerPortraits + 1);
        // The computer gets the lord's own nSTR, so both sides show the same power. The portrait
        // drawn above is passed as text, numbered from 1.
        arena->SetBlueUser(kComputerName, std::to_string(portrait), cGlobalInfos::nSTR);
    }
    if (P_Fight_Select* select = P_Fight_Select::g_Instance) select->EnablePOP(true);
}

void cSocketProcess::_rec_AIFightStart(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    P_Fight* arena = P_Fight::g_Instance;
    if (nCommend2 != 0) {
        // No duel runs: the arena can be left again.
        if (arena) arena->bGame = false;
        ShowResult(kDatabaseOnly, nCommend2);
        return;
    }
    // Asked before the arena is checked, so the ticket count on show is renewed even when there is
    // no arena to animate.
    req_CarrotCount();
    if (!arena) return;
    // Both fighters start running in. Fight_User::StepLoop moves them step by step, and when the
    // red one arrives it calls the arena's CheckSkillList, which leads on to the first round.
    for (Fight_User* user : {arena->User_Red, arena->User_Blue})
        if (user) user->SetAniType(duel::RUN_IN);
}

void cSocketProcess::_rec_AIFightResult(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kAIFightResultRefusals, nCommend2);
        return;
    }
    const ReplyFields f = ReadFields(_bytebuffer);
    // Compared as text: "1" opens the chests at once and "0" lets the arena close after a delay.
    // Any other text does neither.
    const std::string chests = f.String(field::kChests);
    if (chests == "1") {
        if (P_GiftBox* box = P_GiftBox::g_Instance) box->EnablePOP(true);
    } else if (chests == "0") {
        // The method is given by its name, so renaming AIFightEnd means changing this string as
        // well.
        Invoke("AIFightEnd", kEndDelay);
    }
}

void cSocketProcess::AIFightEnd() {
    P_Fight* arena = P_Fight::g_Instance;
    if (!arena) return;
    // With bExit set the arena is not closed here. The flag is cleared in both cases, so it holds
    // for one ending only and does not carry over to the next duel.
    if (arena->Shown() && !arena->bExit) arena->EnablePOP(false);
    arena->bExit = false;
}

void cSocketProcess::_rec_AIFightBoxKeyBuy(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kKeyBuyRefusals, nCommend2);
        return;
    }
    // The box window takes note of the purchase itself; the lord's money is asked for again, not
    // reckoned here.
    if (P_GiftBox* box = P_GiftBox::g_Instance) box->KeysBought();
    req_NewMoney();
}

void cSocketProcess::_rec_AIFightBoxOpen(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    // Every answer is the answer to the oldest box asked for.
    std::optional<int32_t> box;
    // The entry is removed before the result is looked at, so a refusal uses up its request too.
    // With boxes 3 and 1 asked for in that order, the first answer belongs to 3 even if it is an
    // error, and the second still finds 1.
    if (!lOpenBox.empty()) {
        box = lOpenBox.front();
        lOpenBox.erase(lOpenBox.begin());
    }
    P_GiftBox* chests = P_GiftBox::g_Instance;
    if (nCommend2 != 0) {
        ShowResult(kDatabaseOnly, nCommend2);
        if (chests) chests->ReopenClosedBoxes();
        return;
    }
    // Box numbers start at 1 and the number indexes lBox further down, so both an empty queue and
    // a number outside 1 to kBoxes must stop here.
    if (!box || *box < 1 || *box > static_cast<int32_t>(P_GiftBox::kBoxes)) {
        eng::Log::Warning("Box opened without a box asked for, ignored");
        return;
    }
    const ReplyFields f = ReadFields(_bytebuffer);
    const std::optional<int32_t> kind = f.Int(field::kPrizeKind);
    const std::optional<int32_t> amount = f.Int(field::kPrizeAmount);
    // Checked before the key is used, so an answer without its prize takes no key off the window's
    // count and opens nothing.
    if (!kind || !amount) {
        eng::Log::Warning("Box opened without its prize, ignored");
        if (chests) chests->ReopenClosedBoxes();
        return;
    }
    if (!chests) return;
    chests->UseKey();
    // Box 1 is lBox[0]. The slot may be empty, in which case the key is still used and the other
    // boxes are still reopened.
    if (GiftBoxItem* opened = chests->lBox[static_cast<size_t>(*box - 1)]) opened->Open(*kind, *amount);
    chests->ReopenClosedBoxes();
}

void cSocketProcess::_rec_UserFightApply(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowChallengeError(nCommend2);
        return;
    }
    // The challenge has gone out, and the dialog's timer now runs while the other lord decides.
    // His decision arrives in _rec_UserFightApplyResult.
    if (P_Fight_MSG* dialog = P_Fight_MSG::g_Instance) dialog->SetTimer();
}

void cSocketProcess::_rec_UserFightQuestion(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kDatabaseOnly, nCommend2);
        return;
    }
    const ReplyFields f = ReadFields(_bytebuffer);
    const std::optional<int32_t> challenger = f.Int(field::kChallenger);
    const std::optional<int32_t> type = f.Int(field::kChallengeType);
    // The type is checked here because it is handed on as it stands, either to the refusal or to
    // the dialog. Only the friendly and the plunder duel pass.
    if (!challenger || !type || (*type != P_Fight_MSG::kFriendly && *type != P_Fight_MSG::kPlunder)) {
        eng::Log::Warning("Duel challenge without its lord and game type, ignored");
        return;
    }
    P_Fight_MSG* dialog = P_Fight_MSG::g_Instance;
    const P_Fight* arena = P_Fight::g_Instance;
    // In a duel, or with a challenge of his own waiting, the lord cannot take another one: it is
    // refused at once, and the dialog keeps the opponent it has.
    if ((arena && arena->Shown()) || (dialog && dialog->Waiting())) {
        // Going through the dialog lets TakeAnswer recognise the reply to this refusal in
        // _rec_UserFightQuestionResult. Without a dialog the refusal is sent directly.
        if (dialog)
            dialog->RefuseAtOnce(*challenger, *type);
        else
            req_UserFightOKType(*challenger, *type, P_Fight_MSG::kRefuse);
        return;
    }
    if (!dialog) return;
    // The name comes from another player, so it goes through Label::Escape before the fixed
    // sentence is added to it.
    if (dialog->lb_User)
        dialog->lb_User->text = eng::ui::Label::Escape(f.String(field::kChallengerName)) + kChallengedHeader;
    // Kept for the whole exchange: Opponent() reads it when the card lists are in and the figures
    // are requested.
    dialog->nUserUnique = *challenger;
    dialog->EnablePOP(true, false, *type);
}

void cSocketProcess::_rec_UserFightQuestionResult(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    // This comes before the result code on purpose. The reply belongs to a challenge refused in
    // the background, so neither its error nor its "0" may show a message or close the dialog,
    // which may be waiting on another lord.
    if (P_Fight_MSG* dialog = P_Fight_MSG::g_Instance; dialog && dialog->TakeAnswer()) {
        eng::Log::Write("Answer to a challenge refused at once, taken in");
        return;
    }
    if (nCommend2 != 0) {
        ShowChallengeError(nCommend2);
        return;
    }
    const ReplyFields f = ReadFields(_bytebuffer);
    // Anything other than "0" counts as acceptance below, so a missing answer has to be caught
    // first or it would open the arena.
    if (f.String(field::kAnswer).empty()) {
        eng::Log::Warning("Answer to a challenge without the answer, ignored");
        return;
    }
    // The lord refused by his own choice, so the dialog closes without a message; the challenger
    // is the one told, in _rec_UserFightApplyResult.
    if (f.String(field::kAnswer) == "0")
        HideDialog();
    else
        AcceptPath(*this);
}

void cSocketProcess::_rec_UserFightApplyResult(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowChallengeError(nCommend2);
        return;
    }
    const ReplyFields f = ReadFields(_bytebuffer);
    // As with the challenged lord's reply, an empty answer would otherwise pass for an acceptance.
    if (f.String(field::kAnswer).empty()) {
        eng::Log::Warning("Challenge answered without the answer, ignored");
        return;
    }
    if (f.String(field::kAnswer) == "0") {
        // The dialog goes first, so that the refusal message is not shown along with a challenge
        // that is already over.
        HideDialog();
        reply::ShowMessage(kRefused, "OnExit");
        return;
    }
    AcceptPath(*this);
}

void cSocketProcess::_rec_UserFightSkillSet(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    P_Fight* arena = P_Fight::g_Instance;
    // Result 1 is not an error here, so it is handled before the general check. The figures are
    // requested straight away, whatever bStartGame says, because no further list will come to
    // trigger the request.
    if (nCommend2 == 1) {
        // The opponent sent no list: the duel is fought against a computer deck.
        if (arena && SelectionWaits()) arena->AIRandomSetSkillList();
        req_UserFightInfo(Opponent());
        return;
    }
    if (nCommend2 != 0) {
        ShowResult(kDatabaseOnly, nCommend2);
        return;
    }
    const ReplyFields f = ReadFields(_bytebuffer);
    const std::string list = f.String(field::kCardList);
    if (list.empty()) {
        eng::Log::Warning("Card list reply without its list, ignored");
        return;
    }
    // "OK" carries no cards and must not reach SetSkillList, which would read it as a list of
    // twelve missing cards and wipe the blue side's list.
    if (list != "OK" && arena && arena->User_Blue && SelectionWaits()) arena->User_Blue->SetSkillList(list);
    // The first reply only marks that the exchange has begun; the next ones ask for the figures.
    if (!bStartGame)
        bStartGame = true;
    else
        req_UserFightInfo(Opponent());
}

void cSocketProcess::_rec_UserFightInfo(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kDatabaseOnly, nCommend2);
        return;
    }
    const ReplyFields f = ReadFields(_bytebuffer);
    std::array<int32_t, 6> figures{};
    // Fields 1 to 6 are all read before anything changes, so one unreadable figure leaves the
    // arena and the selection as they were.
    for (size_t i = 0; i < figures.size(); ++i) {
        const std::optional<int32_t> v = f.Int(field::kFigures + i);
        if (!v) {
            eng::Log::Warning("Duel figures incomplete, ignored");
            return;
        }
        figures[i] = *v;
    }
    // The figures of every list resent bring another answer; only the first starts the duel.
    if (!SelectionWaits()) return;
    // Needs no null check: SelectionWaits has just found this same instance present and shown.
    P_Fight_Select* select = P_Fight_Select::g_Instance;
    if (P_Fight* arena = P_Fight::g_Instance) {
        Fight_User* red = arena->User_Red;
        Fight_User* blue = arena->User_Blue;
        const LordState* lord = LordState::g_Instance;
        // The power text comes from the lord's current figures if they are loaded, otherwise from
        // what the red side's label already shows, and is empty if neither exists.
        const std::string myPower =
            lord ? LordState::Grouped(lord->figures.nSTR)
                 : (red && red->lb_Power_Value ? red->lb_Power_Value->text : std::string());
        P_Fight::SetUser(red, cGlobalInfos::strNickname,
                         PortraitOr(cGlobalInfos::nProfile, red ? red->spr_Profile : nullptr), myPower);
        // Unlike the six figures, the opponent's name, portrait and power are not checked. Without
        // a portrait number the blue side keeps the sprite it has, and the duel starts all the
        // same.
        P_Fight::SetUser(blue, f.String(field::kOpponentName),
                         PortraitOr(f.Int(field::kOpponentPortrait), blue ? blue->spr_Profile : nullptr),
                         f.String(field::kOpponentPower));
    }
    // The order is that of the reply: own attack, defence and HP, then the same three of the
    // opponent.
    select->StartGame(figures[0], figures[1], figures[2], figures[3], figures[4], figures[5]);
}

void cSocketProcess::_rec_UserFightResult(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kDatabaseOnly, nCommend2);
        return;
    }
    const ReplyFields f = ReadFields(_bytebuffer);
    // Read as 64-bit values, unlike the other numbers of the duel replies. Both must be present,
    // since the message names both.
    const std::optional<int64_t> gold = f.Long(field::kGold);
    const std::optional<int64_t> food = f.Long(field::kFood);
    if (!gold || !food) {
        eng::Log::Warning("Duel settlement without its gold and food, ignored");
        return;
    }
    // Only "1" is a victory; any other text is reported as a defeat.
    const bool won = f.String(field::kWon) == "1";
    const std::string amounts =
        "\n\n금 " + eng::text::FormatN0(*gold) + " /  군량 " + eng::text::FormatN0(*food);
    reply::ShowMessage(won ? "일기토에서 승리하였습니다." + amounts + " 획득"
                           : "일기토에서 패배하였습니다." + amounts + " 소실",
                       "OnExit");
    // The settled amounts are used for the message only; the new balance is asked for instead of
    // being added up here.
    req_NewMoney();
}
