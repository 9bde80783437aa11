#pragma once

// The town's state of one lord, for every file whose answers read or change it (money, figures).

#include <cstdint>
#include <string>

namespace sandbox {

// What the sample town shows. Every lord of the sandbox starts with the same town; only the name,
// stats and castle are the account's own. world.Of<TownState>(nUniqueID) is the lord's. The
// combat figures are the lord's own; what he wears adds to them (FiguresOf, replies/Lord.h): with
// the sample equipment he shows attack 85, critical 5.5, evasion 2.5.
struct TownState {
    int64_t gold = 125000;
    int64_t food = 34000;
    int64_t gems = 150;
    int32_t level = 55;
    int64_t exp = 340;
    int64_t expNext = 1000;
    int32_t attack = 49;
    int32_t defense = 60;
    int32_t hp = 420;
    int32_t maxHp = 500;
    double critical = 1;
    double block = 3;
    double evasion = 8.5;
    int32_t fatigue = 150;
    int32_t duelTickets = 5;
    int32_t potions = 12;
    int32_t bagSize = 30;
};

}  // namespace sandbox
