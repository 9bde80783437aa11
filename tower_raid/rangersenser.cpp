/*
 * Routes a sensor's trigger contacts to the unit that owns it. The handlers choose an action by
 * the touching object's tag, and WithOwner finds the component to run it on through spr and type.
 */
#include "tower_raid/rangersenser.h"

#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "tower_raid/ArcherUnit.h"
#include "tower_raid/CannonUnit.h"
#include "tower_raid/GunUnit.h"

template <class F>
void rangersenser::WithOwner(F&& f) const {
    // Without a living figure the contact is dropped, and so is one whose figure lacks the
    // component that type names.
    if (!spr || !spr->alive()) return;
    if (type == 0) {
        if (auto* gun = spr->GetComponent<GunUnit>()) f(*gun);
    } else if (type == 1) {
        if (auto* cannon = spr->GetComponent<CannonUnit>()) f(*cannon);
    } else if (auto* archer = spr->GetComponent<ArcherUnit>()) {
        f(*archer);
    }
}

void rangersenser::OnTriggerEnter(eng::Collider* other) {
    eng::GameObject& touching = *other->gameObject();
    const std::string_view tag = touching.tag;
    if (tag == "monster")
        WithOwner([](auto& owner) { owner.Engage(); });
    else if (tag == "dropston" || tag == "dropice")
        WithOwner([&touching](auto& owner) { owner.Caught(touching, TowerUnit::kStoneHit); });
    else if (tag == "emyknife")
        WithOwner([&touching](auto& owner) { owner.Caught(touching, TowerUnit::kKnifeHit); });
}

// Staying in touch repeats only the engagement; stones, ice and knives count once, on entry.
void rangersenser::OnTriggerStay(eng::Collider* other) {
    if (std::string_view(other->gameObject()->tag) == "monster")
        WithOwner([](auto& owner) { owner.Engage(); });
}

void rangersenser::OnCloned(const eng::CloneMap& map) {
    // Points a copied sensor at its own copy's figure.
    spr = map.Map(spr);
}
