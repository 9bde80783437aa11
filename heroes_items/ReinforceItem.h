#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng::ui {
class Button;
}

// The smithy's item slot: its button opens the item picker on the items that can be reinforced.
class ReinforceItem : public eng::Behaviour {
  public:
    eng::ui::Button* btn_Item = nullptr;  // the slot's picture
    int64_t nUnique = -1;                 // the item in the slot; -1 empty
    bool bMaterial = true;

    void OnReinforceItem();

    const eng::MethodTable& Methods() const override;
};
