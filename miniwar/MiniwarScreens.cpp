#include "miniwar/MiniwarScreens.h"

#include "core/Attach.h"
#include "engine/ui/Panel.h"
#include "heroes_items/HeroItem.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ATK_SETTING.h"
#include "miniwar/P_MINIWAR_OPNING.h"
#include "town/DragMap.h"
#include "town/LordState.h"

void BuildMiniwarScreens(eng::GameObject* root) {
    P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::Create(root);
    P_MINIWAR_OPNING* opening = P_MINIWAR_OPNING::Create(root);
    P_MINIWAR_ATK_SETTING* attackSetting = P_MINIWAR_ATK_SETTING::Create(root);

    attach::Join(DragMap::kBlockers, {board->p_Pop});
    attach::Join(LordState::kViews, {opening});
    attach::Join(HeroItem::kPickers, {attackSetting->p_Pop});
}
