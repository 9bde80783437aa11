// Replies of the drug store and the city events: the materials owned, the start and the end of a
// making, the elixir buffs' seconds left and the two city events.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/ReplyCommon.h"
#include "core/cSocketProcess.h"
#include "engine/log/Log.h"
#include "heroes_items/P_DrugStore.h"
#include "heroes_items/P_FLASH_EVENT.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_ItemInfo.h"
#include "town/P_EventMsg.h"

namespace {

using reply::HideOverlay;
using reply::kDatabaseError;
using reply::kDatabaseText;
using reply::ResultText;

constexpr const char* kNoLord = "군주를 찾을 수 없습니다.";

constexpr std::array<ResultText, 6> kStartRefusals{{
    {1, kNoLord},
    {2, "군주가 탈진 상태입니다."},
    {3, "군주가 다른 임무를 수행하고 있습니다."},
    {4, "금이 부족합니다."},
    {5, "재료가 부족합니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<ResultText, 3> kEndRefusals{{
    {1, kNoLord},
    {2, "인벤토리 슬롯이 부족합니다."},
    {kDatabaseError, kDatabaseText},
}};

// The server asks again this long after the end of a buff it reports.
constexpr int32_t kBuffGraceSeconds = 5;

void Dropped(const char* reply) {
    eng::Log::Warning(reply, " reply with missing or malformed fields, dropped");
}

// Only a success goes on; the database failure says so and any other result is ignored.
bool Succeeded(int32_t nCommend2) {
    if (nCommend2 == kDatabaseError) reply::ShowMessage(kDatabaseText, "OnExit");
    return nCommend2 == 0;
}

// A buff's countdown from the seconds the server reports, with the grace on top; a figure near the
// top of the range stays there rather than wrapping round to a negative count.
int32_t BuffCountdown(int32_t seconds) {
    return static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(seconds) + kBuffGraceSeconds,
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

void cSocketProcess::_rec_BurfSetting(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (!Succeeded(nCommend2)) return;
    const std::optional<std::array<int32_t, 2>> buffs = reply::ReadFields(_bytebuffer).Ints<2>();
    if (!buffs) return Dropped("Elixir buff");
    P_FLASH_EVENT* events = P_FLASH_EVENT::g_Instance;
    if (!events) return;
    const auto [first, second] = *buffs;
    // The two buffs are tested differently: a negative figure shows the first one's icon but
    // removes the second's.
    if (first != 0) {
        events->nReinforcePotion_Time1 = BuffCountdown(first);
        events->SetEvent(P_FLASH_EVENT::kElixir1);
    } else {
        events->DeleteEvent(P_FLASH_EVENT::kElixir1);
    }
    if (second > 0) {
        events->nReinforcePotion_Time2 = BuffCountdown(second);
        events->SetEvent(P_FLASH_EVENT::kElixir2);
    } else {
        events->DeleteEvent(P_FLASH_EVENT::kElixir2);
    }
}

void cSocketProcess::_rec_MakePotion(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (!Succeeded(nCommend2)) return;
    const std::optional<std::array<int32_t, 4>> owned = reply::ReadFields(_bytebuffer).Ints<4>();
    if (!owned) return Dropped("Material count");
    if (P_ItemInfo* details = P_ItemInfo::g_Instance) details->EnablePOP(false);
    if (P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance) picker->EnablePOP(false, true);
    P_DrugStore* store = P_DrugStore::g_Instance;
    if (!store) return;
    const auto [herb, material2, material3, material4] = *owned;
    store->nMyMaterial1 = herb;
    store->nMyMaterial2 = material2;
    store->nMyMaterial3 = material3;
    store->nMyMaterial4 = material4;
    // Every refining grade is made of the plain herb, material 1.
    store->nMyHurbvalue1 = herb;
    store->nMyHurbvalue2 = herb;
    store->nMyHurbvalue3 = herb;
    store->SetPotion();
    store->SetHurbMaking();
}

void cSocketProcess::_rec_MakePotionStart(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        reply::ShowResult(kStartRefusals, nCommend2);
        return;
    }
    req_NewMoney();
    if (P_DrugStore* store = P_DrugStore::g_Instance) store->EnablePOP(false);
    reply::ShowMessage("제조를 시작하였습니다.", "OnExit");
}

void cSocketProcess::_rec_MakePotionEnd(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        reply::ShowResult(kEndRefusals, nCommend2);
        return;
    }
    req_HeroList();
    req_EquiePotionCount();
    if (P_EventMsg* notice = P_EventMsg::g_Instance)
        notice->EnablePOP(true, "환단제조를 완료하였습니다.", "환단제조완료");
}

void cSocketProcess::_rec_FlashEventSet(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (!Succeeded(nCommend2)) return;
    // hour|town|kind of event 1, then of event 2.
    const std::optional<std::array<int32_t, 6>> events = reply::ReadFields(_bytebuffer).Ints<6>();
    if (!events) return Dropped("City event");
    P_FLASH_EVENT* screen = P_FLASH_EVENT::g_Instance;
    if (!screen) return;
    const std::array<int32_t, 6>& e = *events;
    screen->SetFlashEvent(1, e[0], e[1], e[2]);
    screen->SetFlashEvent(2, e[3], e[4], e[5]);
}
