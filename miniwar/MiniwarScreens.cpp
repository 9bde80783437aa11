/*
 * Creates the arena's screens under one root and adds four of them to lists that other parts of
 * the game keep.
 */
#include "miniwar/MiniwarScreens.h"

#include "core/Attach.h"
#include "engine/ui/Panel.h"
#include "heroes_items/HeroItem.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ATK.h"
#include "miniwar/P_MINIWAR_ATK_SETTING.h"
#include "miniwar/P_MINIWAR_LIST.h"
#include "miniwar/P_MINIWAR_OPNING.h"
#include "miniwar/P_MINIWAR_RANKING.h"
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"
#include "miniwar/P_MINI_WAR_TAP.h"
#include "town/DragMap.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

// Meant to run once per root, since each call creates every screen again and joins the lists
// again.
void BuildMiniwarScreens(eng::GameObject* root) {
    P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::Create(root);
    P_MINIWAR_LIST::Create(root);
    P_MINIWAR_RANKING::Create(root);
    P_MINIWAR_ATK::Create(root);
    P_MINI_WAR_TAP* window = P_MINI_WAR_TAP::Create(root);
    P_MINIWAR_WIN_DEFEAT::Create(root);
    P_MINIWAR_OPNING* opening = P_MINIWAR_OPNING::Create(root);
    P_MINIWAR_ATK_SETTING* attackSetting = P_MINIWAR_ATK_SETTING::Create(root);

    // Joined after creation because the lists take pointers to finished screens: DragMap and
    // HeroItem get a panel, so Create must have set p_Pop, while LordState and MainGameUIManager
    // get the screen itself.
    attach::Join(DragMap::kBlockers, {board->p_Pop});
    attach::Join(LordState::kViews, {opening});
    attach::Join(HeroItem::kPickers, {attackSetting->p_Pop});
    attach::Join(MainGameUIManager::kScreens, {window});
}
