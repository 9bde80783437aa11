// Replies of the merchant guild: the transport, and the start, cancel and end of a relocation.
#include <array>
#include <optional>

#include "core/ReplyCommon.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "town/ConnectUserList.h"
#include "town/MainGameUIManager.h"
#include "town/P_Top.h"
#include "town/cSocketProcess_Chat.h"

namespace {

using reply::HideOverlay;
using reply::kDatabaseError;
using reply::kDatabaseText;
using reply::ResultText;
using reply::ShowResult;

constexpr int32_t kFirstCastle = 1;
constexpr int32_t kLastCastle = 42;

constexpr std::array<ResultText, 9> kGiftRefusals{{
    {1, "장수가 존재하지 않습니다."},
    {2, "아이템을 찾을 수 없습니다."},
    {3, "군주가 다른 임무를 수행중입니다."},
    {4, "금이 부족합니다."},
    {5, "군량이 부족합니다."},
    {6, "아이템 개수가 부족합니다."},
    {7, "존재하지 않는 군주명입니다."},
    {8, "본인에게는 수송을 보낼 수 없습니다."},
    {kDatabaseError, kDatabaseText},
}};

constexpr std::array<ResultText, 7> kMoveHomeRefusals{{
    {1, "군주가 존재하지 않습니다."},
    {2, "다른 임무를 수행 중 입니다."},
    {3, "임무를 수행 할 자금이 부족합니다."},
    {4, "임무를 수행 할 군량이 부족합니다."},
    {5, "군주가 탈진 상태입니다."},
    {6, "현재 지역은 선택 할 수 없습니다."},
    {kDatabaseError, kDatabaseText},
}};

constexpr std::array<ResultText, 3> kMoveHomeCancelRefusals{{
    {1, "군주가 존재하지 않습니다."},
    {2, "임무중이 아닌 장수입니다."},
    {kDatabaseError, kDatabaseText},
}};

constexpr std::array<ResultText, 4> kMoveHomeResultRefusals{{
    {1, "군주가 존재하지 않습니다."},
    {2, "임무완료가 아닌 장수입니다."},
    {3, "아직 이주시간이 완료가 되지 않았습니다."},
    {kDatabaseError, kDatabaseText},
}};

void CloseGuild() {
    if (P_Top* guild = P_Top::g_Instance) guild->EnablePOP(false);
}

// The town now shown as the lord's: the list of its connected lords is hidden, so that the next
// showing asks for the new town's lords.
void MoveTown(int32_t nCastleType) {
    if (ConnectUserList* users = ConnectUserList::g_Instance; users && users->obj_User_List)
        users->obj_User_List->SetActive(false);
    cGlobalInfos::nCastleType = nCastleType;
    if (MainGameUIManager* town = MainGameUIManager::g_Instance) {
        const std::string name = MainGameUIManager::SetCastle(nCastleType);
        if (town->lb_MyTown) town->lb_MyTown->text = name;
        if (town->lb_Town_Name) town->lb_Town_Name->text = name;
    }
}

}  // namespace

void cSocketProcess::_rec_Gift(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kGiftRefusals, nCommend2);
        return;
    }
    reply::ShowMessage("수송을 성공 하였습니다.", "OnExit");
    CloseGuild();
    req_NewMoney();
}

void cSocketProcess::_rec_MoveHome(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kMoveHomeRefusals, nCommend2);
        return;
    }
    // The relocation now runs on the server and shows in the hero roster.
    req_NewMoney();
    CloseGuild();
}

void cSocketProcess::_rec_MoveHomeCancel(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kMoveHomeCancelRefusals, nCommend2);
        return;
    }
    req_NewMoney();
    req_HeroList();
    if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(false, "", "");
}

void cSocketProcess::_rec_MoveHomeResult(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        ShowResult(kMoveHomeResultRefusals, nCommend2);
        return;
    }
    const std::optional<int32_t> castle = reply::ReadFields(_bytebuffer).Int(0);
    if (!castle || *castle < kFirstCastle || *castle > kLastCastle) {
        // The lord stays where the client knows him: nothing is switched on a number of no town.
        eng::Log::Warning("Relocation result names no castle of 1 to 42, dropped");
        return;
    }
    MoveTown(*castle);
    req_PostNew();
    req_HeroList();
    // Chat channels follow the town: the lord logs into the chat of the new one.
    if (cSocketProcess_Chat* chat = cSocketProcess_Chat::GetInstance()) chat->ConnectChatServer();
}
