#pragma once

// Registers the client's four scenes with the engine: "Login", "Loading", "AllMap", "MainGame".
void RegisterScenes();

// The scene builders: what each scene holds, from the core and from every subsystem.
void BuildLoginScene();
void BuildLoadingScene();
void BuildAllMapScene();
void BuildMainGameScene();
