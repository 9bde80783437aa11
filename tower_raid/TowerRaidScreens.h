#pragma once

namespace eng {
class GameObject;
}

// What the tower and raid subsystem adds to the town scene (composed in app/Scenes.cpp), parked until
// opened.
void BuildTowerRaidScreens(eng::GameObject* root);
