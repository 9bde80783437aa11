/*
 * Turns the lord's trigger contacts into damage or flags: entering runs the flag check and then
 * the knife hit, while staying repeats only the flag check, so a knife hurts once per entry.
 */
#include "tower_raid/UserSenser.h"

#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"

void UserSenser::Awake() {
    g_Instance = this;
}

void UserSenser::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void UserSenser::OnTriggerEnter(eng::Collider* other) {
    Touch(*other);
    if (std::string_view(other->gameObject()->tag) == "emyknife")
        if (P_CLOUDTOWER_MAINGAME* director = P_CLOUDTOWER_MAINGAME::g_Instance) director->fight(kKnifeHit);
}

// Raises a flag again while contact lasts, should another object's parting have cleared it.
void UserSenser::OnTriggerStay(eng::Collider* other) {
    Touch(*other);
}

void UserSenser::Touch(const eng::Collider& other) {
    const std::string_view tag = other.gameObject()->tag;
    if (tag == "monster") contecem = true;
    if (tag == "Door") boldoor = true;
}
