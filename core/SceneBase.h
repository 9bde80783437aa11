#pragma once

namespace eng {
class GameObject;
}

// What the client core adds to the scenes; app/Scenes.cpp composes them with the features' screens.

// A UI root "UI Root (3D)" with nothing under it yet.
eng::GameObject* BuildUIRoot();

// What every UI scene holds once: the UI root with the scene's pop-up stack, message box, busy
// overlay and log-out dialog, and a sound player when none lives. Returns the root.
eng::GameObject* BuildUISceneBase();

// The single instances that live for the run: the screen set-up, the protocol object and the advert
// manager. Each keeps the first of its kind; later copies remove themselves.
void BuildRunServicesCore();
void BuildAdvertManager();

// The login screen, the registration pop-up and the device's identity and permission objects.
void BuildLoginScreens(eng::GameObject* root);

// The advert component of a UI scene ("Test").
void BuildAdvertVideo(eng::GameObject* root);

// The web notice client of the town ("WebSocket").
void BuildWebNotices(eng::GameObject* root);

// The loading scene's gauge and logo, on a root of its own.
void BuildLoadingScreen();
