#pragma once

#include "engine/object/Behaviour.h"

// The town's shortcut menu. For now only its flag for a duel against the computer, which a
// challenge to another lord clears; the menu itself comes with its screen.
class PlusManager : public eng::Behaviour {
  public:
    static inline PlusManager* g_Instance = nullptr;

    bool bAIFight = false;  // the duel under way was started from this menu against the computer

    void Awake() override { g_Instance = this; }
    void OnDestroy() override {
        if (g_Instance == this) g_Instance = nullptr;
    }
};
