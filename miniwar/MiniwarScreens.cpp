#include "miniwar/MiniwarScreens.h"

#include "core/Attach.h"
#include "engine/ui/Panel.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ATK_SETTING.h"
#include "miniwar/P_MINIWAR_OPNING.h"
#include "town/DragMap.h"

void BuildMiniwarScreens(eng::GameObject* root) {
    P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::Create(root);
    P_MINIWAR_OPNING::Create(root);
    P_MINIWAR_ATK_SETTING::Create(root);

    attach::Join(DragMap::kBlockers, {board->p_Pop});
}
