#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace eng::ui {
class Label;
}

// The merchant guild of the town. For now its panel, which the town opens and the item-list request
// and the castle map test for being on screen (local x 0), and the relocation target the castle
// map picks.
class P_Top : public eng::Behaviour {
  public:
    static inline P_Top* g_Instance = nullptr;

    eng::Ref<eng::GameObject> p_Pop;          // the panel's object
    eng::ui::Label* lb_CastleName = nullptr;  // the chosen town's name; empty: none chosen
    int32_t nCastleType = 0;                  // its castle number

    // Builds the guild under parent, parked.
    static P_Top* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
