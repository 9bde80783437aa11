#pragma once

#include "engine/object/Behaviour.h"

class AnimationItem;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
}

// The town's '+' button and the four shortcuts it slides out: a duel against the computer, the
// fatigue recharge, army management and the castle map.
class PlusManager : public eng::Behaviour {
  public:
    static inline PlusManager* g_Instance = nullptr;

    static constexpr const char* kOpenSprite = "분배버튼1";
    static constexpr const char* kClosedSprite = "분배버튼2";
    static constexpr float kClosedX = 1500;

    eng::ui::Button* btn_PlusIcon = nullptr;
    eng::GameObject* obj_Plus = nullptr;  // the shortcuts; at x 0 while open
    AnimationItem* ani_AIFight = nullptr;
    AnimationItem* ani_Fatigue = nullptr;
    AnimationItem* ani_Plus = nullptr;
    AnimationItem* ani_Map = nullptr;
    // The lord's duel is against the computer; a duel against another lord clears it.
    bool bAIFight = false;

    // Builds the button with its menu, closed, under parent.
    static PlusManager* Create(eng::GameObject* parent);

    void OnPlus();
    // Refused while the lord hunts by himself, but for the developer's account.
    void OnAIFight();
    void OnFatigue();
    void OnArmyManagement();
    void OnMap();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
