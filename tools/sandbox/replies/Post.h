#pragma once

// The post box, for the files whose answers send the lord a letter (the market's purchases and
// withdrawn listings, replies/Market.cpp).

#include <cstdint>
#include <string>

#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Lord.h"

namespace sandbox {

// A new unread letter from `sender` carrying one item; taking it puts the item into the bag (its
// nUnique is given then).
void SendLetter(World& world, int32_t nUniqueID, const std::string& sender, const std::string& title,
                const std::string& text, const Item& item);

}  // namespace sandbox
