#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The town's castle map pop-up: the 42 towns on a map dragged sideways ("P_SELECT_MAP"), each
// showing the castle bubble (never with a select button here), or, while the merchant guild is
// open, picking the guild's relocation target.
class P_MAP : public eng::Behaviour {
  public:
    static inline P_MAP* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;         // object "P_MAP"
    eng::ui::Panel* p_ScrollView = nullptr;  // the map's clipping layer, kept one depth above p_Pop
    eng::GameObject* obj_Map = nullptr;      // "P_SELECT_MAP", the dragged map

    // Builds the pop-up under parent, parked.
    static P_MAP* Create(eng::GameObject* parent);

    // true: the bubble's content hidden, brought on top of the pop-up stack with the map above it;
    // false: taken off it.
    void EnablePOP(bool OnOff);
    void OnExit();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
