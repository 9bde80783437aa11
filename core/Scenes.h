#pragma once

namespace eng {
class GameObject;
}

// Registers the client's four scenes with the engine: "Login", "Loading", "AllMap", "MainGame".
void RegisterScenes();

// What every UI scene holds once: the UI root "UI Root (3D)" with the scene's pop-up stack,
// message box, busy overlay and log-out dialog, and a sound player when none lives. Returns the root.
eng::GameObject* BuildUISceneBase();

// The scene builders. The login, world map and town screens are shells for now: the parts above,
// plus the screens that the pop-up stack reads in the town.
void BuildLoginScene();
void BuildLoadingScene();
void BuildAllMapScene();
void BuildMainGameScene();
