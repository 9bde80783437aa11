#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Sprite;
}

// The tower's battle screen. For now its instance and the lord's figure, whose atlas follows the
// lord's level; floors, units and waves come with the tower.
class P_CLOUDTOWER_MAINGAME : public eng::Behaviour {
  public:
    static inline P_CLOUDTOWER_MAINGAME* g_Instance = nullptr;

    eng::ui::Sprite* objuser = nullptr;  // the lord's figure

    // Builds the screen under parent, parked.
    static P_CLOUDTOWER_MAINGAME* Create(eng::GameObject* parent);

    // The lord-info reply's notice (LordState::kViews): the lord's figure takes the atlas of his level.
    void OnLordInfo();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
