#include "army_battle/ArmyBattleScreens.h"

#include "army_battle/BattleManager.h"
#include "army_battle/P_ArmyInfo.h"
#include "army_battle/P_BARRACKS.h"
#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "army_battle/P_COMMAND_POST.h"
#include "army_battle/P_Fight.h"
#include "army_battle/P_Fight_MSG.h"
#include "army_battle/P_Fight_Select.h"
#include "army_battle/P_GiftBox.h"

void BuildArmyBattleScreens(eng::GameObject* root, eng::GameObject* townView) {
    BattleManager::Create(townView);
    P_COMMAND_POST::Create(root);
    P_BARRACKS::Create(root);
    P_BARRACKS_MANAGEMENT::Create(root);
    P_ArmyInfo::Create(root);
    P_Fight::Create(root);
    P_Fight_Select::Create(root);
    P_Fight_MSG::Create(root);
    P_GiftBox::Create(root);
}
