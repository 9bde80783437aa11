#include "tower_raid/TowerRaidScreens.h"

#include "tower_raid/MainClodutower.h"
#include "tower_raid/P_HAOMOON.h"
#include "tower_raid/P_HAOMOON_RESULT.h"

void BuildTowerRaidScreens(eng::GameObject* root) {
    MainClodutower::Create(root);
    P_HAOMOON::Create(root);
    P_HAOMOON_RESULT::Create(root);
}
