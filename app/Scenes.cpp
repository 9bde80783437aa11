#include "app/Scenes.h"

#include "army_battle/ArmyBattleScreens.h"
#include "core/AdMobManager.h"
#include "core/SceneBase.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ClickSound.h"
#include "heroes_items/HeroItemScreens.h"
#include "miniwar/MiniwarScreens.h"
#include "tower_raid/TowerRaidScreens.h"
#include "town/TownScreens.h"

void RegisterScenes() {
    eng::SceneManager::Register("Login", BuildLoginScene);
    eng::SceneManager::Register("Loading", BuildLoadingScene);
    eng::SceneManager::Register("AllMap", BuildAllMapScene);
    eng::SceneManager::Register("MainGame", BuildMainGameScene);
}

void BuildLoginScene() {
    BuildRunServicesCore();
    BuildChatProtocol();
    BuildAdvertManager();
    eng::GameObject* root = BuildUISceneBase();
    BuildAdvertVideo(root);
    BuildLoginScreens(root);
}

void BuildLoadingScene() {
    BuildLoadingScreen();
}

void BuildAllMapScene() {
    BuildWorldMapScreens(BuildUISceneBase());
}

void BuildMainGameScene() {
    eng::GameObject* root = BuildUISceneBase();
    // The login screen makes the run's advert manager; a town reached without one still gets it.
    if (!AdMobManager::Instance) BuildAdvertManager();
    BuildAdvertVideo(root);
    BuildWebNotices(root);
    eng::GameObject* townView = BuildTownScreens(root);
    BuildArmyBattleScreens(root, townView);
    BuildHeroItemScreens(root);
    // The tower before the mini war: the hero roster asks the tower's setting before the mini
    // war's attack setting, in the order they joined its pickers.
    BuildTowerRaidScreens(root);
    BuildMiniwarScreens(root);
    // Every button of the town clicks; the options give the sound its clip or take it away.
    eng::ui::ClickSound::AddToButtons(root);
}
