// Replies of the castle bubble and the castle choice.
#include <optional>

#include "core/LoadingSceneManager.h"
#include "core/ReplyCommon.h"
#include "core/cGlobalInfos.h"
#include "core/cSceneManager.h"
#include "core/cSocketProcess.h"
#include "core/requests/PendingSession.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Label.h"
#include "town/CastleInfo.h"
#include "town/Item_Button_Map.h"

using reply::HideOverlay;
using reply::kDatabaseError;
using reply::kDatabaseText;
using reply::ShowMessage;

// Only result 0 reads the buffer. A database error shows its message, and any other code ends with
// nothing but the overlay hidden.
void cSocketProcess::_rec_CastleInfo(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 == kDatabaseError) {
        ShowMessage(kDatabaseText, "OnExit");
        return;
    }
    if (nCommend2 != 0) return;
    const std::optional<int32_t> settled = reply::ReadFields(_bytebuffer).Int(0);
    if (!settled) {
        eng::Log::Warning("Castle reply without a number of lords, dropped");
        return;
    }
    CastleInfo* bubble = CastleInfo::g_Instance;
    // The bubble is looked up when the reply arrives; with none alive the number is dropped.
    if (!bubble) return;
    // The number is written before the pop-up is switched on, so it never opens with the last
    // castle's count.
    if (bubble->lb_Hero_Value) bubble->lb_Hero_Value->text = eng::text::FormatN0(*settled);
    if (bubble->obj_Pop) bubble->obj_Pop->SetActive(true);
}

// The pending session is told of every result code, ahead of the early returns, so a refused
// choice is settled as well as an accepted one.
void cSocketProcess::_rec_CastleSelect(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    // The castle sent with the request becomes the lord's only now, and only on 0.
    PendingSession::CastleSelectAnswered(nCommend2);
    if (nCommend2 == kDatabaseError) {
        ShowMessage(kDatabaseText, "OnExit");
        return;
    }
    if (nCommend2 != 0) return;
    if (const CastleInfo* bubble = CastleInfo::g_Instance)
        cGlobalInfos::m_Town = Item_Button_Map::TownName(bubble->nCastleType);
    // The target is named before the loading scene is asked for, so it is in place whenever that
    // load begins.
    LoadingSceneManager::nextScene = "MainGame";
    cSceneManager::LoadLevel("Loading", 0.3f);
}
