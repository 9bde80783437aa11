#pragma once

namespace eng {
class GameObject;
}

// What the mini war subsystem adds to the town scene (composed in app/Scenes.cpp), parked until opened.
void BuildMiniwarScreens(eng::GameObject* root);
