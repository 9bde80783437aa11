// The army pop-ups of the town (the duels' are in duels.cpp).

#include "army_battle/P_BARRACKS.h"
#include "army_battle/P_COMMAND_POST.h"
#include "tools/gallery/Gallery.h"

namespace {

using gallery::AddPopup;

const bool kPopups = AddPopup<P_COMMAND_POST>("P_COMMAND_POST") && AddPopup<P_BARRACKS>("P_BARRACKS");

}  // namespace
