/*
 * Builds the lobby, raid and tower screens under one root, then hands them to the lists of the
 * town's own classes. Creation comes first because those lists and the lord window take pointers
 * to the finished objects. The auras are made only if the lord window already exists when this
 * runs; nothing here adds them later.
 */
#include "tower_raid/TowerRaidScreens.h"

#include "core/Attach.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Inventory.h"
#include "tower_raid/HaomoonBattle.h"
#include "tower_raid/MainClodutower.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_CLOUDTOWER_REWARD.h"
#include "tower_raid/P_CLOUDTOWER_SETTING.h"
#include "tower_raid/P_HAOMOON.h"
#include "tower_raid/P_HAOMOON_RESULT.h"
#include "town/DragMap.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

void BuildTowerRaidScreens(eng::GameObject* root) {
    MainClodutower* lobby = MainClodutower::Create(root);
    P_HAOMOON* raid = P_HAOMOON::Create(root);
    // The battle is built inside the raid screen's own object, so the raid has to be created
    // before it.
    HaomoonBattle* raidBattle = HaomoonBattle::Create(raid->gameObject());
    P_HAOMOON_RESULT::Create(root);
    P_CLOUDTOWER_MAINGAME* tower = P_CLOUDTOWER_MAINGAME::Create(root);
    P_CLOUDTOWER_SETTING* towerSetting = P_CLOUDTOWER_SETTING::Create(root);
    P_CLOUDTOWER_REWARD::Create(root);
    attach::Join(DragMap::kBlockers, {raid->p_Pop, lobby->p_Pop});
    attach::Join(MainGameUIManager::kScreens, {lobby});
    attach::Join(LordState::kViews, {raidBattle, tower});
    attach::Join(HeroItem::kPickers, {towerSetting->p_Pop});
    // The lord window draws the lord's set aura behind the tower's and the raid's lord too.
    if (P_Inventory* lord = P_Inventory::g_Instance) {
        // The tower's lord walks: his aura goes with him.
        lord->spr_userbgclod =
            P_Inventory::CreateAuraBackdrop(tower->objuser->gameObject(), "spr_userbgclod", {}, 220, 260);
        // This aura hangs on the battle, not on the lord's figure: it takes the figure's position
        // once, here, and does not follow later moves.
        lord->spr_userbgHaoo =
            P_Inventory::CreateAuraBackdrop(raidBattle->gameObject(), "spr_userbgHaoo",
                                            raidBattle->charter->gameObject()->localPosition, 220, 260);
    }
}
