#pragma once

// What other files of the sandbox send of the social views.

#include <cstdint>
#include <vector>

#include "tools/sandbox/SandboxReplies.h"

namespace sandbox {

// The server's push 110100: a lord of the top three (not the sample lord) has just logged in.
std::vector<uint8_t> TopThreeLoginPush(World& world);

}  // namespace sandbox
