/*
 * Builds the army string for a tower battle and starts a floor directly on the town's tower
 * objects, without the server's admission.
 */
#include "support/TowerEntry.h"

#include "engine/text/NumberFormat.h"
#include "engine/ui/Label.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_CLOUDTOWER_SETTING.h"
#include "tower_raid/cloddoor.h"
#include "town/LordState.h"

namespace testsupport {

// Writes three fields a group, with kind and level cut to whole numbers. One group {2, 3, 0} gives
// "2|3|0" followed by four times "|0|1|0", 15 fields in all.
std::string TowerArmy(std::initializer_list<std::array<float, 3>> groups) {
    std::string s;
    size_t n = 0;
    for (const auto& g : groups) {
        if (n++) s += "|";
        s += std::to_string(static_cast<int>(g[0])) + "|" + std::to_string(static_cast<int>(g[1])) + "|" +
             eng::text::FormatGeneralSingle(g[2]);
    }
    // Goes on from the groups already written; only an empty list reaches the form without a
    // leading bar. More than five groups are not cut off.
    for (; n < 5; ++n)
        s += n ? "|0|1|0" : "0|1|0";
    return s;
}

bool StartTowerFloor(const TowerEntry& e) {
    P_CLOUDTOWER_MAINGAME* director = P_CLOUDTOWER_MAINGAME::g_Instance;
    cloddoor* door = cloddoor::g_instance;
    P_CLOUDTOWER_SETTING* setup = P_CLOUDTOWER_SETTING::g_Instance;
    // Checked before anything is written, so a false return leaves the tower as it was.
    if (!director || !door || !setup || !LordState::g_Instance) return false;
    LordState::g_Instance->figures.nLevel = e.lordLevel;
    setup->stage = e.floor;
    door->bolboos = true;
    door->death = true;
    door->Gameclear();
    director->clear();
    door->bCheckGameOver = false;
    director->userexp = e.userexp;
    director->maxhp = e.maxhp;
    director->userATK = e.userATK;
    director->userDefens = e.userDefens;
    director->nmainLoyalty = e.loyalty;
    director->unitinfo = e.unitinfo;
    director->lbstage->text = "충운탑 " + std::to_string(e.floor) + "층";
    // Comes after the inputs above, so the reset finds this entry's values and not those of an
    // earlier floor.
    director->ResetBattle();
    director->EnablePOP(true);
    door->StartFloor(e.floor);
    return true;
}

}  // namespace testsupport
