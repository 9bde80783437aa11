#include "core/Scenes.h"

#include "army_battle/P_Fight.h"
#include "army_battle/P_Fight_Select.h"
#include "army_battle/P_GiftBox.h"
#include "core/LoadingSceneManager.h"
#include "core/LogOut.h"
#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "core/cPopMsg.h"
#include "core/cScreenManager.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Root.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "tower_raid/P_HAOMOON.h"
#include "tower_raid/P_HAOMOON_RESULT.h"

namespace {

eng::GameObject* BuildUIRoot() {
    eng::GameObject* root = eng::GameObject::Create("UI Root (3D)");
    root->AddComponent<eng::ui::Root>();
    return root;
}

}  // namespace

void RegisterScenes() {
    eng::SceneManager::Register("Login", BuildLoginScene);
    eng::SceneManager::Register("Loading", BuildLoadingScene);
    eng::SceneManager::Register("AllMap", BuildAllMapScene);
    eng::SceneManager::Register("MainGame", BuildMainGameScene);
}

eng::GameObject* BuildUISceneBase() {
    eng::GameObject* root = BuildUIRoot();
    eng::GameObject::Create("PopupManager", root)->AddComponent<PopupManager>();
    cPopMsg::Create(root);
    PANEL_Loading::Create(root);
    LogOut::Create(root);
    if (!SOUND01::Instance) eng::GameObject::Create("SOUND01")->AddComponent<SOUND01>();
    return root;
}

void BuildLoginScene() {
    // The screen set-up keeps the first of these for the whole run; later copies remove themselves.
    eng::GameObject::Create("cScreenManager")->AddComponent<cScreenManager>();
    BuildUISceneBase();
}

void BuildLoadingScene() {
    LoadingSceneManager::Create(BuildUIRoot());
}

void BuildAllMapScene() {
    BuildUISceneBase();
}

void BuildMainGameScene() {
    eng::GameObject* root = BuildUISceneBase();
    P_Fight::Create(root);
    P_Fight_Select::Create(root);
    P_GiftBox::Create(root);
    P_HAOMOON::Create(root);
    P_HAOMOON_RESULT::Create(root);
    P_MINIWAR_ARRANGEMENT::Create(root);
}
