// Replies of the cloud tower: the floors of the lobby, the admission to a floor, the ranking and
// the result of a floor.
#include <array>

#include "core/AdMobManager.h"
#include "core/Attach.h"
#include "core/ReplyCommon.h"
#include "core/ReplySteps.h"
#include "core/cSocketProcess.h"
#include "core/records/stTowerRankingItem.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "tower_raid/MainClodutower.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_CLOUDTOWER_RANKING.h"
#include "tower_raid/P_CLOUDTOWER_SETTING.h"
#include "town/P_EventMsg.h"

namespace {

using reply::kDatabaseError;
using reply::kDatabaseText;
using reply::ResultText;

constexpr std::array<ResultText, 6> kEntryRefusals{{
    {1, "장수 또는 군주를 찾을 수 없습니다."},
    {2, "장수 또는 군주는 행동불가한 상태입니다."},
    {3, "장수 또는 군주는 다른 임무를 수행중 입니다."},
    {4, "병사가 임무를 수행할 수 없는 상태입니다."},
    {5, "레벨 70이상만 입장할 수 있습니다."},
    {kDatabaseError, kDatabaseText},
}};

constexpr const char* kHurt = "병사가 부상을 당하였습니다.";
constexpr const char* kHurtIcon = "출정실패";

bool BattleShown() {
    const P_CLOUDTOWER_MAINGAME* director = P_CLOUDTOWER_MAINGAME::g_Instance;
    return director && director->p_Pop && attach::Shown(*director->p_Pop->gameObject());
}

}  // namespace

void cSocketProcess::_rec_TowerInfo(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    reply::HideOverlay();
    if (nCommend2 == kDatabaseError) return reply::ShowDatabaseMessage();
    if (nCommend2 != 0) return;
    const ReplyFields fields = reply::ReadFields(_bytebuffer);
    if (MainClodutower* lobby = MainClodutower::g_Instance) lobby->SetFloors(fields);
}

void cSocketProcess::_rec_TowerIn(int32_t nCommend2, int32_t, ByteBuffer*) {
    reply::HideOverlay();
    if (nCommend2 != 0) {
        reply::ShowResult(kEntryRefusals, nCommend2);
        return;
    }
    // An admission that comes after the overlay gave up waiting, with the floor it admitted to
    // already running, would start that floor again over it.
    if (BattleShown()) {
        eng::Log::Line("Tower admission while a floor is being fought, ignored");
        return;
    }
    if (P_CLOUDTOWER_SETTING* setup = P_CLOUDTOWER_SETTING::g_Instance) setup->SetEnter();
}

void cSocketProcess::_rec_TowerRankingList(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer) {
    // The rows come whatever the result; only the last reply (2) or a refusal lifts the overlay.
    P_CLOUDTOWER_RANKING* ranking = P_CLOUDTOWER_RANKING::g_Instance;
    reply::ReadRecords<stTowerRankingItem>(
        nCount, _bytebuffer,
        [&](const stTowerRankingItem& row) {
            if (ranking) ranking->makeItme(row.Nickname(), row.nStage, row.fTime);
        },
        "Tower ranking", reply::Room(ranking ? ranking->Rankinglist.size() : 0));
    reply::EndListReply(nCommend2);
}

void cSocketProcess::_rec_TowerResult(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    reply::HideOverlay();
    if (nCommend2 == kDatabaseError) return reply::ShowDatabaseMessage();
    if (nCommend2 != 0) return;
    const ReplyFields fields = reply::ReadFields(_bytebuffer);
    if (fields.String(0) != "0")
        if (P_EventMsg* notice = P_EventMsg::g_Instance) notice->EnablePOP(true, kHurt, kHurtIcon);
    req_TowerInfo();
    req_PostNew();
    // Every platform goes through its advert service; the desktop one shows nothing.
    if (AdMobManager* ads = AdMobManager::Instance) ads->ShowInterstitialAd();
}
