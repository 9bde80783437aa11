#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Sprite;
}

// The board war's opening panel. For now its instance and the lord's portrait, whose atlas
// follows the lord's level; the opening itself comes with the board war's lobby.
class P_MINIWAR_OPNING : public eng::Behaviour {
  public:
    static inline P_MINIWAR_OPNING* g_Instance = nullptr;

    eng::ui::Sprite* sprmaster = nullptr;  // the lord's portrait

    // Builds the panel under parent, parked.
    static P_MINIWAR_OPNING* Create(eng::GameObject* parent);

    // The portrait's atlas by the lord's level; also what the lord-info reply's notice calls
    // ("OnLordInfo", LordState::kViews).
    void open();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
