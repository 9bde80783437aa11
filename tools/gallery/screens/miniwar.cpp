// The board war's pop-ups of the town.

#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "tools/gallery/Gallery.h"

namespace {

const bool kArrangement = gallery::AddPopup<P_MINIWAR_ARRANGEMENT>("P_MINIWAR_ARRANGEMENT");

}  // namespace
