#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The board war's result pop-up. For now its panel on the pop-up stack, the board cleared as it
// opens, and its finished flag; the result itself, with the loss lines, comes with the battle.
class P_MINIWAR_WIN_DEFEAT : public eng::Behaviour {
  public:
    static inline P_MINIWAR_WIN_DEFEAT* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;
    bool fin = false;  // the result has been shown

    // Builds the pop-up under parent, parked.
    static P_MINIWAR_WIN_DEFEAT* Create(eng::GameObject* parent);

    // true: on top of the stack, the board emptied; false: off it, the loss lines to be drawn again.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
