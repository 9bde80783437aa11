#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng

// A ranged unit's hit sensor, a trigger area wider than the unit's contact object: a monster that
// touches it engages the unit, and the stones, ice and knives that fall on it hurt the unit.
class rangersenser : public eng::Cloneable<rangersenser, eng::Behaviour> {
  public:
    eng::GameObject* spr = nullptr;  // the owner's figure
    int32_t type = 2;                // the owner's kind: 0 gun, 1 cannon, any other the archer

    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerStay(eng::Collider* other) override;
    void OnCloned(const eng::CloneMap& map) override;

  private:
    // The owner's component of its kind, and what to do with it.
    template <class F>
    void WithOwner(F&& f) const;
};
