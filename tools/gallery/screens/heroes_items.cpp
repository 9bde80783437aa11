// The hero, item and trade pop-ups of the town.

#include "heroes_items/P_Event_FindHero.h"
#include "heroes_items/P_Event_SelectHero.h"
#include "heroes_items/P_FLASH_EVENT.h"
#include "heroes_items/P_Hero.h"
#include "tools/gallery/Gallery.h"

namespace {

using gallery::AddPopup;

const bool kPopups = AddPopup<P_Event_FindHero>("P_EVENT_FINDHERO") &&
                     AddPopup<P_Event_SelectHero>("P_EVENT_SELECTHERO");

}  // namespace
