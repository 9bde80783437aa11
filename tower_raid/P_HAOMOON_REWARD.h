#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The raid's reward table, opened from the raid panel: what the kills bring.
class P_HAOMOON_REWARD : public eng::Behaviour {
  public:
    static inline P_HAOMOON_REWARD* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_HAOMOON_REWARD"

    // Builds the pop-up under parent, parked.
    static P_HAOMOON_REWARD* Create(eng::GameObject* parent);

    // Through the pop-up stack.
    void EnablePOP(bool OnOff);
    void OnCancel();
    // Parked again as before its first opening.
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
