// Requests of the client core and of the town, lord and social screens, and the pause report.
#include "core/cGlobalInfos.h"
#include "core/cLoginManager.h"
#include "core/cPopRegister.h"
#include "core/cSocketProcess.h"
#include "core/requests/PendingSession.h"
#include "core/requests/RequestRule.h"
#include "town/ConnectUserList.h"
#include "town/P_POST.h"

using requests::Body;
using requests::Lord;
using requests::Send;
using requests::Steps;

namespace {

// Hands out a reference, so the fallback has to outlive the call; the static empty string does.
// Without a login manager the field is therefore sent empty rather than left out.
const std::string& PhoneNumber() {
    static const std::string kNone;
    return cLoginManager::g_Instance ? cLoginManager::g_Instance->strPhoneNumber : kNone;
}

// Same fallback as PhoneNumber; only req_Register uses it.
const std::string& PhoneID() {
    static const std::string kNone;
    return cLoginManager::g_Instance ? cLoginManager::g_Instance->strPhoneID : kNone;
}

// Shared before-step of the two requests that collect gifts. It calls GetClear, while req_PostList
// calls Clear on the same pop-up.
void ClearPostGifts() {
    if (P_POST::g_Instance) P_POST::g_Instance->GetClear();
}

}  // namespace

// Returns nothing, so Send's result is dropped and the caller does not learn whether there was a
// link to take the report.
void cSocketProcess::req_Pause(int32_t nType) {
    Send("0000020", Lord(nType), {.overlay = false});
}

bool cSocketProcess::req_GetIP(int32_t nType) {
    // Built with Body::Of, so no lord's id leads the body: type 2 is sent as "2|".
    return Send("0010000", Body::Of(nType));
}

bool cSocketProcess::req_Login(const std::string& UserId, const std::string& UserPwd) {
    // No lord's id here either; the phone number is the first field. An empty phone number still
    // keeps its place, as in "|id|pwd|version|". A '|' in the typed id or password makes Send
    // return false before the overlay is shown.
    return Send("1000001", Body::Of(PhoneNumber(), UserId, UserPwd, cGlobalInfos::m_strMainVersion));
}

bool cSocketProcess::req_RewardAd() {
    return Send("1118001", Lord());
}

bool cSocketProcess::req_CreatKing(int32_t nProfile, const std::string& strNickname) {
    // The portrait and name become the lord's only when the server accepts them (_rec_CreatKing).
    return Send("1121001", Lord(nProfile, strNickname), {.after = [&] {
                    // Capturing by reference is enough because Send calls the step before it
                    // returns, while the arguments still live. A nickname that Send refuses never
                    // gets this far, so neither value is left waiting for an answer.
                    PendingSession::nProfile = nProfile;
                    PendingSession::strNickname = strNickname;
                }});
}

bool cSocketProcess::req_CreatSTAT(int32_t nSTR, int32_t nLEAD, int32_t nINT, int32_t nATR) {
    return Send("1122001", Lord(nSTR, nLEAD, nINT, nATR));
}

bool cSocketProcess::req_CastleInfo(int32_t nType) {
    return Send("1130001", Lord(nType));
}

// The chosen type waits in PendingSession, and a second choice made before the answer replaces the
// first.
bool cSocketProcess::req_CastleSelect(int32_t nType) {
    // The castle becomes the lord's only when the server accepts it (_rec_CastleSelect).
    return Send("1131001", Lord(nType), {.after = [&] { PendingSession::nCastleType = nType; }});
}

bool cSocketProcess::req_NewMoney() {
    return Send("1140001", Lord(), {.overlay = false});
}

bool cSocketProcess::req_UserList(int32_t nType) {
    return Send("1141001", Lord(nType), {.before = [] {
                    // The rows go whatever nType is asked for, so lists of different types do not
                    // mix.
                    if (ConnectUserList::g_Instance) ConnectUserList::g_Instance->ClearItem();
                }});
}

bool cSocketProcess::req_UserInfo(int32_t UserUnique) {
    return Send("1142001", Lord(UserUnique));
}

bool cSocketProcess::req_LevelRanking() {
    return Send("1143001", Lord());
}

// Unlike req_CastleSelect, this parks nothing in PendingSession; the castle type is only sent.
bool cSocketProcess::req_MoveHome(int32_t nCastleType) {
    return Send("1159001", Lord(nCastleType));
}

bool cSocketProcess::req_MoveHomeCancel() {
    return Send("1159101", Lord());
}

bool cSocketProcess::req_MoveHomeResult() {
    return Send("1159201", Lord());
}

bool cSocketProcess::req_Gift(int64_t HeroUnique, int64_t ItemUnique, int32_t ItemCount, int32_t Gold,
                              int32_t Food, const std::string& ID) {
    // ID is the only text among the fields and comes last. If it cannot be sent, the whole gift is
    // refused, numbers included.
    return Send("1159501", Lord(HeroUnique, ItemUnique, ItemCount, Gold, Food, ID));
}

bool cSocketProcess::req_PostList() {
    return Send("1159551", Lord(), {.before = [] {
                    if (P_POST::g_Instance) P_POST::g_Instance->Clear();
                }});
}

bool cSocketProcess::req_PostDetail(int64_t nUnique) {
    return Send("1159601", Lord(nUnique));
}

bool cSocketProcess::req_PostGet(int64_t nUnique) {
    return Send("1159651", Lord(nUnique), {.before = ClearPostGifts});
}

bool cSocketProcess::req_PostAllGet() {
    return Send("1159671", Lord(), {.before = ClearPostGifts});
}

bool cSocketProcess::req_PostDelete(int64_t nUnique) {
    return Send("1159701", Lord(nUnique));
}

bool cSocketProcess::req_PostAllDelete() {
    return Send("1159751", Lord());
}

bool cSocketProcess::req_PostNew() {
    return Send("1159901", Lord());
}

bool cSocketProcess::req_KingInfo() {
    return Send("1171001", Lord(), {.overlay = false});
}

// The new name is only sent, not kept in PendingSession as req_CreatKing does with its own. A name
// with '|' in it returns false and nothing goes out.
bool cSocketProcess::req_NicknameChange(const std::string& Nickname) {
    return Send("1172001", Lord(Nickname));
}

bool cSocketProcess::req_KingState() {
    return Send("1173001", Lord());
}

bool cSocketProcess::req_FatigueBuy() {
    return Send("1181001", Lord());
}

bool cSocketProcess::req_FatigueInfo() {
    return Send("1181501", Lord());
}

bool cSocketProcess::req_FarmMineInfo() {
    return Send("1250001", Lord());
}

bool cSocketProcess::req_FarmEat() {
    return Send("1251001", Lord());
}

bool cSocketProcess::req_MineEat() {
    return Send("1252001", Lord());
}

bool cSocketProcess::req_Register() {
    // Only the registration pop-up holds what the player typed; without it there is nothing to send.
    const cPopRegister* pop = cPopRegister::g_Instance;
    // This false comes before Send, so no overlay appears. The caller cannot tell it from the
    // false for unsendable text or for a missing link.
    if (!pop) return false;
    // Sent without a lord's id. With no login manager the two phone fields stay as empty places:
    // "id|pwd|mail|||".
    return Send("9500001",
                Body::Of(pop->TypedID(), pop->TypedPWD(), pop->TypedEmail(), PhoneNumber(), PhoneID()));
}
