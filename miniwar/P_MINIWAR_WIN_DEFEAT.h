#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The board war's result pop-up. For now its panel on the pop-up stack and its finished flag; the
// result itself, with the loss lines and the board clear on opening, comes with the battle.
class P_MINIWAR_WIN_DEFEAT : public eng::Behaviour {
  public:
    static inline P_MINIWAR_WIN_DEFEAT* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;
    bool fin = false;  // the result has been shown

    // Builds the pop-up under parent, parked.
    static P_MINIWAR_WIN_DEFEAT* Create(eng::GameObject* parent);

    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
