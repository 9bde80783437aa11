#pragma once

// The field hunt's monsters, for the file that answers the town's last start-up request, the buffs
// (replies/DrugStore.cpp), and the one that answers the auto-hunt switch (replies/Lord.cpp).

#include <cstdint>
#include <vector>

#include "tools/sandbox/SandboxReplies.h"

namespace sandbox {

// The town of the lord has just opened with an empty field: appends the pushes of three monsters
// to frames. (The same request also comes after an elixir, which then brings three more.)
void AppendTownMonsters(World& world, const Lord& lord, Frames& frames);

// One more monster for the lord's field: the push the server sends unasked.
std::vector<uint8_t> PushMonster(World& world, const Lord& lord);

}  // namespace sandbox
