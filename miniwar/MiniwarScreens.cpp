#include "miniwar/MiniwarScreens.h"

#include "miniwar/P_MINIWAR_ARRANGEMENT.h"

void BuildMiniwarScreens(eng::GameObject* root) {
    P_MINIWAR_ARRANGEMENT::Create(root);
}
