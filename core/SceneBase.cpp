/*
 * Builds the core's share of a scene as separate pieces that a scene composer can combine.
 * BuildUISceneBase comes first where its root is needed, because the login, advert and notice
 * builders hang their objects under the root passed to them. The run services and the loading
 * screen need no such root.
 */
#include "core/SceneBase.h"

#include "core/AdMobManager.h"
#include "core/LoadingSceneManager.h"
#include "core/LogOut.h"
#include "core/PANEL_Loading.h"
#include "core/PermissionCheck.h"
#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "core/Test.h"
#include "core/WebSocket.h"
#include "core/cLoginManager.h"
#include "core/cPhoneNumber.h"
#include "core/cPopMsg.h"
#include "core/cPopRegister.h"
#include "core/cScreenManager.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Root.h"

eng::GameObject* BuildUIRoot() {
    eng::GameObject* root = eng::GameObject::Create("UI Root (3D)");
    root->AddComponent<eng::ui::Root>();
    return root;
}

eng::GameObject* BuildUISceneBase() {
    eng::GameObject* root = BuildUIRoot();
    eng::GameObject::Create("PopupManager", root)->AddComponent<PopupManager>();
    cPopMsg::Create(root);
    PANEL_Loading::Create(root);
    LogOut::Create(root);
    // Created without a parent, so the player is not tied to this scene's root; the check avoids a
    // second set of channels while one is alive.
    if (!SOUND01::Instance) eng::GameObject::Create("SOUND01")->AddComponent<SOUND01>();
    return root;
}

void BuildRunServicesCore() {
    eng::GameObject::Create("cScreenManager")->AddComponent<cScreenManager>();
    eng::GameObject::Create("cSocketProcess")->AddComponent<cSocketProcess>();
}

void BuildAdvertManager() {
    AdMobManager::Create();
}

void BuildLoginScreens(eng::GameObject* root) {
    cLoginManager::Create(root);
    cPopRegister::Create(root);
    // The device answers the identity questions by name on this object.
    eng::GameObject::Create("cPhoneNumber")->AddComponent<cPhoneNumber>();
    eng::GameObject::Create("PermissionCheck")->AddComponent<PermissionCheck>();
}

void BuildAdvertVideo(eng::GameObject* root) {
    Test::Create(root);
}

void BuildWebNotices(eng::GameObject* root) {
    WebSocket::Create(root);
}

// Uses the bare root, so the loading scene has no pop-up stack, message box or busy overlay.
void BuildLoadingScreen() {
    LoadingSceneManager::Create(BuildUIRoot());
}
