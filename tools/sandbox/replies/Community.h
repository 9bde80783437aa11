#pragma once

// What other files of the sandbox send of the social views.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/sandbox/SandboxReplies.h"

namespace sandbox {

// The server's push 110100: a lord of the top three (not the sample lord) has just logged in.
std::vector<uint8_t> TopThreeLoginPush(World& world);

// Another lord of the sandbox (not an account's), for the answers that name him.
struct OtherLordInfo {
    int32_t id = 0;
    std::string nickname;
    int32_t level = 0;
    int32_t castle = 0;  // 0: in no town the sandbox lists
    int32_t strength = 0;
};
std::optional<OtherLordInfo> FindOtherLord(World& world, int32_t id);
// The other lords of a town, highest level first.
std::vector<OtherLordInfo> OtherLordsIn(World& world, int32_t castle);

}  // namespace sandbox
