/*
 * Creates the hunting field under the town view and the army, duel and chest pop-ups under the
 * root, then joins them to lists that the town and hero code declare. Creation has to come first,
 * because the joins take the finished pointers. The callers hold nothing afterwards: these screens
 * are reached through the joined lists or their own classes.
 */
#include "army_battle/ArmyBattleScreens.h"

#include "army_battle/BattleManager.h"
#include "army_battle/GiftBox_Line.h"
#include "army_battle/P_ArmyInfo.h"
#include "army_battle/P_BARRACKS.h"
#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "army_battle/P_COMMAND_POST.h"
#include "army_battle/P_Fight.h"
#include "army_battle/P_Fight_MSG.h"
#include "army_battle/P_Fight_Select.h"
#include "army_battle/P_GiftBox.h"
#include "core/Attach.h"
#include "engine/ui/Panel.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Inventory.h"
#include "town/DragMap.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

void BuildArmyBattleScreens(eng::GameObject* root, eng::GameObject* townView) {
    BattleManager* field = BattleManager::Create(townView);
    P_COMMAND_POST* post = P_COMMAND_POST::Create(root);
    P_BARRACKS* barracks = P_BARRACKS::Create(root);
    P_BARRACKS_MANAGEMENT* army = P_BARRACKS_MANAGEMENT::Create(root);
    // Joined to none of the lists below, so its pointer is not kept.
    P_ArmyInfo::Create(root);
    P_Fight* duel = P_Fight::Create(root);
    P_Fight_Select* cards = P_Fight_Select::Create(root);
    P_Fight_MSG* challenge = P_Fight_MSG::Create(root);
    P_GiftBox* chests = P_GiftBox::Create(root);

    attach::Join(DragMap::kBlockers,
                 {duel->p_Pop, cards->p_Pop, challenge->p_Pop, chests->p_Pop, barracks->p_Pop, army->p_Pop});
    attach::Join(MainGameUIManager::kScreens, {post, barracks, army, challenge});
    attach::Join(LordState::kViews, {field});
    // Pickers are asked in the order they joined, so the barracks come before the command post.
    attach::Join(HeroItem::kPickers, {barracks->p_Pop, post->p_Pop});
    // The lord window's falling lights are the chests' light line.
    attach::Join(P_Inventory::kLights, {GiftBox_Line::CreateTemplate(chests->gameObject())});
}
