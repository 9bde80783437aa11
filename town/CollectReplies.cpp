// Replies of the collect timers: which of the farm and the mine can be collected, and the two
// collects, which may bring a bonus item with the harvest.
#include <array>
#include <string>

#include "core/ReplyCommon.h"
#include "core/cSocketProcess.h"
#include "engine/log/Log.h"
#include "engine/object/Group.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"
#include "town/TimerItem.h"

namespace {

using reply::HideOverlay;
using reply::ResultText;

constexpr std::array<ResultText, 1> kRefusals{{{reply::kDatabaseError, reply::kDatabaseText}}};
constexpr const char* kReady = "1";

// A harvest: its icon and the screen message that shows the bonus item that may come with it.
struct Harvest {
    TimerItem* MainGameUIManager::*timer;
    const char* bonus;
};
constexpr Harvest kFarm{&MainGameUIManager::TimerItem_Food, "OpenFarmBonus"};
constexpr Harvest kMine{&MainGameUIManager::TimerItem_Gold, "OpenMineBonus"};

TimerItem* TimerOf(TimerItem* MainGameUIManager::*timer) {
    const MainGameUIManager* town = MainGameUIManager::g_Instance;
    return town ? town->*timer : nullptr;
}

// Any refusal leaves the icon shown; it takes taps again, so the harvest can still be collected.
void Collected(const Harvest& h, int32_t nCommend2, ByteBuffer* _bytebuffer) {
    HideOverlay();
    TimerItem* timer = TimerOf(h.timer);
    if (nCommend2 != 0) {
        reply::ShowResult(kRefusals, nCommend2);
        if (timer) timer->CollectRefused();
        return;
    }
    if (reply::ReadFields(_bytebuffer).String(0) == kReady)
        eng::Group::SendMessage(MainGameUIManager::kScreens, h.bonus);
    if (timer) timer->ItemGetAni();
}

}  // namespace

void cSocketProcess::_rec_FarmMineInfo(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        reply::ShowResult(kRefusals, nCommend2);
        return;
    }
    const ReplyFields f = reply::ReadFields(_bytebuffer);
    if (!f.Has(1)) {
        eng::Log::Warning("Farm and mine reply without both fields, dropped");
        return;
    }
    const int32_t level = LordState::Level();
    if (TimerItem* farm = TimerOf(kFarm.timer); farm && f.String(0) == kReady)
        farm->SetItem(TimerItem::kFarmSprite, TimerItem::FarmValue(level), 0);
    if (TimerItem* mine = TimerOf(kMine.timer); mine && f.String(1) == kReady)
        mine->SetItem(TimerItem::kMineSprite, TimerItem::MineValue(level), 0);
    eng::Group::SendMessage(MainGameUIManager::kScreens, "Aura");
}

void cSocketProcess::_rec_FarmEat(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    Collected(kFarm, nCommend2, _bytebuffer);
}

void cSocketProcess::_rec_MineEat(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    Collected(kMine, nCommend2, _bytebuffer);
}
