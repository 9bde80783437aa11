#pragma once

#include <cstddef>
#include <vector>

#include "engine/object/Ref.h"

namespace eng {

class GameObject;

// Copies of a template kept for another use once done with: a screen that keeps making
// short-lived objects (falling lights, say) hides each when it is done and takes it back for the
// next one, so that it copies the template only while it needs more of them at once.
class SparePool {
  public:
    // A copy put away before (as it was left: hidden), or a new copy of templ under parent; null
    // when there is no spare and no template or parent to copy.
    GameObject* Take(const GameObject* templ, GameObject* parent);
    // Hides obj and keeps it for a later Take.
    void PutAway(GameObject* obj);
    // Spares that are still there (a destroyed one no longer counts).
    size_t spareCount() const;

  private:
    std::vector<Ref<GameObject>> spare_;
};

}  // namespace eng
