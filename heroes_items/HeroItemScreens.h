#pragma once

namespace eng {
class GameObject;
}

// What the heroes, items and trade subsystem adds to the town scene (composed in app/Scenes.cpp):
// its pop-ups, each parked until opened.
void BuildHeroItemScreens(eng::GameObject* root);
