#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class Collider;
}

// The lord's trigger area on the tower's lane: an enemy's knife that touches the lord hits him for
// 300, and it keeps note of touching a monster (contecem) and the gate (boldoor); the monsters and
// the gate clear those when they part. No rule of the battle reads the two flags.
class UserSenser : public eng::Behaviour {
  public:
    static inline UserSenser* g_Instance = nullptr;
    static constexpr float kKnifeHit = 300;

    bool contecem = false;
    bool boldoor = false;

    void ATKem() {}

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerStay(eng::Collider* other) override;

  private:
    void Touch(const eng::Collider& other);
};
