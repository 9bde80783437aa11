#pragma once

// The field hunt's monsters, for the file that answers the town's last start-up request, the buffs
// (replies/DrugStore.cpp).

#include "tools/sandbox/SandboxReplies.h"

namespace sandbox {

// The town of the lord has just opened with an empty field: the hunt forgets the monsters of the
// last one and appends the pushes of three new ones to frames.
void AppendTownMonsters(World& world, const Lord& lord, Frames& frames);

}  // namespace sandbox
