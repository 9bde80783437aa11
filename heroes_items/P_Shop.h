#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The shop. For now its instance and panel, which the town opens; the goods and the shop sound come with the
// shop.
class P_Shop : public eng::Behaviour {
  public:
    static inline P_Shop* g_Instance = nullptr;

    eng::ui::Panel* Pop1 = nullptr;  // object "P_SHOP"

    // Builds the screen under parent, parked.
    static P_Shop* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
