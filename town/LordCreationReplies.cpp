// Replies of lord creation and renaming.
#include <string>

#include "core/ReplyCommon.h"
#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "core/requests/PendingSession.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Group.h"
#include "engine/ui/Label.h"
#include "town/AllMapUIManager.h"
#include "town/LordName.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"
#include "town/NickNameChange.h"
#include "town/Select_Character.h"

namespace {

using reply::HideOverlay;
using reply::kDatabaseError;
using reply::kDatabaseText;
using reply::ShowMessage;

// The name passes through Label::Escape because it is typed text, not one of the game's own
// captions. A missing label is skipped.
void ShowName(eng::ui::Label* label, const std::string& name) {
    if (label) label->text = eng::ui::Label::Escape(name);
}

}  // namespace

// Result 0 moves creation from its character step to its power step. On the other results the
// character step stays open, so another name can be tried. A code that is none of the three closes
// the overlay and shows nothing.
void cSocketProcess::_rec_CreatKing(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    // The portrait and name sent with the request become the lord's only now, and only on 0.
    PendingSession::CreatKingAnswered(nCommend2);
    if (nCommend2 == 0) {
        if (Select_Character* creation = Select_Character::g_Instance) {
            creation->obj_Select_Character->SetActive(false);
            creation->obj_Select_Power->SetActive(true);
        }
    } else if (nCommend2 == 1) {
        ShowMessage("이미 존재하는 군주명입니다.", "OnExit");
    } else if (nCommend2 == kDatabaseError) {
        ShowMessage(kDatabaseText, "OnExit");
    }
}

// Answers the step after _rec_CreatKing. On 0 the whole creation pop-up closes and the map's guide
// appears, each skipped when its screen is not there.
void cSocketProcess::_rec_CreatStat(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 == 0) {
        if (Select_Character* creation = Select_Character::g_Instance) creation->EnablePOP(false);
        if (AllMapUIManager* map = AllMapUIManager::g_Instance; map && map->obj_Guide)
            map->obj_Guide->SetActive(true);
    } else if (nCommend2 == 1) {
        ShowMessage("잘못된 데이터타입입니다.", "OnExit");
    } else if (nCommend2 == kDatabaseError) {
        ShowMessage(kDatabaseText, "OnExit");
    }
}

// The buffer is read only after the result codes have been dealt with, since the new name is
// needed for a success alone.
void cSocketProcess::_rec_NicknameChange(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 == 1) {
        ShowMessage("군주명 변경서가 없습니다.", "OnExit");
        return;
    }
    if (nCommend2 == 2) {
        ShowMessage("중복된 군주명입니다.", "OnExit");
        return;
    }
    if (nCommend2 == kDatabaseError) {
        ShowMessage(kDatabaseText, "OnExit");
        return;
    }
    if (nCommend2 != 0) return;

    const std::string name = reply::ReadFields(_bytebuffer).String(0);
    // A blank name would send the lord back to creation at the next login.
    if (lordname::IsBlank(name)) {
        eng::Log::Warning("Rename reply without a new name, dropped");
        return;
    }
    // The name is stored before the views are told, because they read it back from cGlobalInfos on
    // "OnLordName".
    cGlobalInfos::strNickname = name;
    eng::Group::SendMessage(LordState::kViews, "OnLordName");
    if (MainGameUIManager* town = MainGameUIManager::g_Instance) ShowName(town->lb_MyName, name);
    // Renaming needs an item from the bag (result 1 reports its absence), so the item list is
    // asked for again.
    req_ItemList(0);
    ShowMessage("군주명 변경이 완료되었습니다.", "OnExit");
    // A refusal returned earlier and left the rename pop-up open for another try; here it closes.
    if (NickNameChange* rename = NickNameChange::g_Instance) rename->EnablePOP(false);
}
