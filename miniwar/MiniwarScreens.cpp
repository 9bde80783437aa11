#include "miniwar/MiniwarScreens.h"

#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ATK_SETTING.h"
#include "miniwar/P_MINIWAR_OPNING.h"

void BuildMiniwarScreens(eng::GameObject* root) {
    P_MINIWAR_ARRANGEMENT::Create(root);
    P_MINIWAR_OPNING::Create(root);
    P_MINIWAR_ATK_SETTING::Create(root);
}
