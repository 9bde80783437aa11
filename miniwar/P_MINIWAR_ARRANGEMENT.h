#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The board war's board. For now its instance, the board panel and the battle panel, which the
// pop-up stack and the town read; the board itself comes with the mini war.
class P_MINIWAR_ARRANGEMENT : public eng::Behaviour {
  public:
    static inline P_MINIWAR_ARRANGEMENT* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;   // the board; shown at x 0
    eng::ui::Panel* p_Pop3 = nullptr;  // the battle; shown at x 0, hidden at x 1500

    // Builds the board under parent, parked, with its battle panel hidden.
    static P_MINIWAR_ARRANGEMENT* Create(eng::GameObject* parent);

    void Awake() override;
    void OnDestroy() override;
};
