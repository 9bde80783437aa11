#pragma once

// What other files of the sandbox do about the duels: a lord of the town challenges the sample
// lord once after each login, with the first list of the town's lords he asks for.

#include <cstdint>
#include <optional>
#include <vector>

namespace sandbox {

class World;
struct Lord;

// The lord has just logged in: his next list of connected lords brings a challenge.
void ArmChallenge(World& world, int32_t nUniqueID);
// That challenge (push 122100), once; none when it came already or no other lord is in his town.
std::optional<std::vector<uint8_t>> ChallengeAfterLogin(World& world, const Lord& lord);

}  // namespace sandbox
