#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The piece merchant. For now its instance and panel, which the town opens and the rewarded advert reads; the
// products and refreshes come with the merchant.
class P_MERCHANT : public eng::Behaviour {
  public:
    static inline P_MERCHANT* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_MERCHANT"

    // Builds the screen under parent, parked.
    static P_MERCHANT* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
