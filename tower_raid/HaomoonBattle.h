#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Sprite;
}

// The raid's battle. For now its instance and the lord's fighter figure, whose atlas follows the
// lord's level; the fight comes with the raid.
class HaomoonBattle : public eng::Behaviour {
  public:
    static inline HaomoonBattle* g_Instance = nullptr;

    eng::ui::Sprite* charter = nullptr;  // the lord's fighter

    // Builds the battle under parent (the raid's panel).
    static HaomoonBattle* Create(eng::GameObject* parent);

    // The lord-info reply's notice (LordState::kViews): the lord's figure takes the atlas of his level.
    void OnLordInfo();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
