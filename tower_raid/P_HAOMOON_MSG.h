#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The offer of a raid entry paid in gems, once the day's entries are spent.
class P_HAOMOON_MSG : public eng::Behaviour {
  public:
    static inline P_HAOMOON_MSG* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_HAOMOON_MSG"

    // Builds the pop-up under parent, parked.
    static P_HAOMOON_MSG* Create(eng::GameObject* parent);

    // Through the pop-up stack.
    void EnablePOP(bool OnOff);
    // Asks for the paid entry.
    void OnOk();
    void OnCancel();
    // What 키브 are.
    void OnKiv();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
