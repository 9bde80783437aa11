#pragma once

namespace eng {
class GameObject;
}

// What the army and battle subsystem adds to the town scene (composed in app/Scenes.cpp): the field
// hunt on the town view and the army and duel pop-ups, each parked until opened.
void BuildArmyBattleScreens(eng::GameObject* root, eng::GameObject* townView);
