#pragma once

namespace eng {
class GameObject;
}

// Told of every hit a unit or monster of the tower's lane deals and of every object it makes (a shot,
// a stone, a knife, a clone, a tiger), with the figure's HP at that moment. Checks of whole floors
// listen; in play nothing does.
class TowerWitness {
  public:
    static inline TowerWitness* g_Instance = nullptr;

    virtual ~TowerWitness() = default;
    virtual void Acted(const eng::GameObject& figure, float hp) = 0;

    static void Act(const eng::GameObject& figure, float hp) {
        if (g_Instance) g_Instance->Acted(figure, hp);
    }
};
