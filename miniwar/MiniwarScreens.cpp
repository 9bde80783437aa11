#include "miniwar/MiniwarScreens.h"

#include "engine/object/GameObject.h"
#include "engine/object/Group.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ATK.h"
#include "miniwar/P_MINIWAR_ATK_SETTING.h"
#include "miniwar/P_MINIWAR_LIST.h"
#include "miniwar/P_MINIWAR_OPNING.h"
#include "miniwar/P_MINIWAR_RANKING.h"
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"
#include "miniwar/P_MINI_WAR_TAP.h"
#include "town/MainGameUIManager.h"

void BuildMiniwarScreens(eng::GameObject* root) {
    P_MINIWAR_ARRANGEMENT::Create(root);
    P_MINIWAR_LIST::Create(root);
    P_MINIWAR_RANKING::Create(root);
    P_MINIWAR_ATK::Create(root);
    P_MINI_WAR_TAP* window = P_MINI_WAR_TAP::Create(root);
    P_MINIWAR_WIN_DEFEAT::Create(root);
    P_MINIWAR_OPNING::Create(root);
    P_MINIWAR_ATK_SETTING::Create(root);
    // The town's board war button opens the window.
    eng::Group::Add(window->gameObject(), MainGameUIManager::kBoardWarGroup);
}
