/*
 * Names the client's four scenes and builds the object tree of each. RegisterScenes pairs each
 * name with its builder. Login, world map and town start from BuildUISceneBase, which makes the UI
 * root and the shared dialogs, and then add their own screens under the returned root; the loading
 * scene takes a bare root instead. Login also makes the objects meant to last for the whole run,
 * ahead of its screens.
 */
#include "core/Scenes.h"

#include "army_battle/BattleManager.h"
#include "army_battle/P_BARRACKS.h"
#include "army_battle/P_COMMAND_POST.h"
#include "army_battle/P_Fight.h"
#include "army_battle/P_Fight_Select.h"
#include "army_battle/P_GiftBox.h"
#include "core/AdMobManager.h"
#include "core/LoadingSceneManager.h"
#include "core/LogOut.h"
#include "core/PANEL_Loading.h"
#include "core/PermissionCheck.h"
#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "core/Test.h"
#include "core/cLoginManager.h"
#include "core/cPhoneNumber.h"
#include "core/cPopMsg.h"
#include "core/cPopRegister.h"
#include "core/cScreenManager.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Root.h"
#include "heroes_items/P_DrugStore.h"
#include "heroes_items/P_EXCHANGE.h"
#include "heroes_items/P_Event_FindHero.h"
#include "heroes_items/P_Event_SelectHero.h"
#include "heroes_items/P_FLASH_EVENT.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Inventory.h"
#include "heroes_items/P_MERCHANT.h"
#include "heroes_items/P_Shop.h"
#include "heroes_items/P_Smithy.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "tower_raid/MainClodutower.h"
#include "tower_raid/P_HAOMOON.h"
#include "tower_raid/P_HAOMOON_RESULT.h"
#include "town/CastleAni.h"
#include "town/MainGameUIManager.h"
#include "town/P_ChatBtnList.h"
#include "town/P_Community.h"
#include "town/P_Option.h"
#include "town/P_POST.h"
#include "town/P_Top.h"
#include "town/cChat.h"
#include "town/cChatZone.h"
#include "town/cSocketProcess_Chat.h"

namespace {

// The root has no parent itself; it carries the engine's UI root component, and the screens are
// created beneath it.
eng::GameObject* BuildUIRoot() {
    eng::GameObject* root = eng::GameObject::Create("UI Root (3D)");
    root->AddComponent<eng::ui::Root>();
    return root;
}

}  // namespace

// The names are the keys by which scenes are asked for, so a renamed scene must be changed here
// and wherever it is requested.
void RegisterScenes() {
    eng::SceneManager::Register("Login", BuildLoginScene);
    eng::SceneManager::Register("Loading", BuildLoadingScene);
    eng::SceneManager::Register("AllMap", BuildAllMapScene);
    eng::SceneManager::Register("MainGame", BuildMainGameScene);
}

// Called once per UI scene, since each call makes a new root with its own dialogs. The sound
// player is the exception: it has no parent and is made only when SOUND01::Instance is null.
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
    // The screen set-up, the protocol object and the advert manager keep the first of these for the
    // whole run; later copies remove themselves.
    eng::GameObject::Create("cScreenManager")->AddComponent<cScreenManager>();
    // Neither this object nor the chat one gets a parent, so they stay outside the UI root built
    // further down.
    eng::GameObject::Create("cSocketProcess")->AddComponent<cSocketProcess>();
    eng::GameObject::Create("cSocketProcess_Chat")->AddComponent<cSocketProcess_Chat>();
    AdMobManager::Create();
    eng::GameObject* root = BuildUISceneBase();
    Test::Create(root);
    cLoginManager::Create(root);
    cPopRegister::Create(root);
    // The device answers the identity questions by name on this object.
    eng::GameObject::Create("cPhoneNumber")->AddComponent<cPhoneNumber>();
    eng::GameObject::Create("PermissionCheck")->AddComponent<PermissionCheck>();
}

// Has only the gauge screen on a bare root. Calls such as reply::ShowMessage must cope with
// finding no message box made here.
void BuildLoadingScene() {
    LoadingSceneManager::Create(BuildUIRoot());
}

// The world map adds nothing to the shared parts, so the returned root is not kept.
void BuildAllMapScene() {
    BuildUISceneBase();
}

// Builds the town: shared parts first, then the main town UI, then the battle and castle parts,
// and last the screens opened from the town. All but the battle part go directly under the root.
void BuildMainGameScene() {
    eng::GameObject* root = BuildUISceneBase();
    // The login screen makes the run's advert manager; a town reached without one still gets it.
    if (!AdMobManager::Instance) AdMobManager::Create();
    // Each scene that offers adverts gets its own Test, and the newest one to wake becomes
    // Test::Instance, which the advert events look up.
    Test::Create(root);
    MainGameUIManager* town = MainGameUIManager::Create(root);
    // The battle hangs under the town's obj_Move rather than the root, so the town must be created
    // first and must have obj_Move in place when its Create returns.
    BattleManager::Create(town->obj_Move);
    CastleAni::Create(root);
    // The screens that the town's buttons open, each parked until then.
    MainClodutower::Create(root);
    P_MERCHANT::Create(root);
    P_Shop::Create(root);
    P_Option::Create(root);
    P_ChatBtnList::Create(root);
    // The offset is local to the parent: x -120 and y -440 from the root's origin. Creating the
    // chat zone under another parent would shift it.
    cChatZone::Create(root)->gameObject()->localPosition = {-120, -440, 0};
    cChat::Create(root);
    P_Event_FindHero::Create(root);
    P_Event_SelectHero::Create(root);
    P_Hero::Create(root);
    P_Inventory::Create(root);
    P_Smithy::Create(root);
    P_DrugStore::Create(root);
    P_Top::Create(root);
    P_Community::Create(root);
    P_COMMAND_POST::Create(root);
    P_POST::Create(root);
    P_EXCHANGE::Create(root);
    P_BARRACKS::Create(root);
    P_FLASH_EVENT::Create(root);
    P_Fight::Create(root);
    P_Fight_Select::Create(root);
    P_GiftBox::Create(root);
    P_HAOMOON::Create(root);
    P_HAOMOON_RESULT::Create(root);
    P_MINIWAR_ARRANGEMENT::Create(root);
}
