#pragma once

#include <cstdint>
#include <vector>

namespace eng {

class Body;
class Collider;

// Every box and body in creation order, for the physics pass. Internal to engine/physics.
namespace physics {

struct ColliderSlot {
    uint64_t serial;
    Collider* c;  // null once destroyed
};

struct Registry {
    std::vector<ColliderSlot> colliders;  // by serial
    std::vector<Body*> bodies;            // by creation; null once destroyed
    size_t deadColliders = 0;
    size_t deadBodies = 0;
    uint64_t nextSerial = 1;
};

// Never freed, so that boxes destroyed at exit still find it.
Registry& TheRegistry();
uint64_t Register(Collider* c);
void Unregister(const Collider* c);
void Register(Body* b);
void Unregister(const Body* b);
// The live box of that serial, or null.
Collider* Find(uint64_t serial);

}  // namespace physics
}  // namespace eng
