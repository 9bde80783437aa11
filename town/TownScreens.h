#pragma once

namespace eng {
class GameObject;
}

// What the town subsystem adds to the scenes (composed in app/Scenes.cpp).

// The chat link's protocol object; it keeps the first of its kind for the run.
void BuildChatProtocol();

// The town screen, its decorations and the town's own pop-ups, each parked until opened.
// Returns the town view that the field hunt lives on.
eng::GameObject* BuildTownScreens(eng::GameObject* root);

// The world map with its lord creation.
void BuildWorldMapScreens(eng::GameObject* root);
