// The army and duel pop-ups of the town.

#include "army_battle/P_BARRACKS.h"
#include "army_battle/P_COMMAND_POST.h"
#include "army_battle/P_Fight.h"
#include "army_battle/P_Fight_MSG.h"
#include "army_battle/P_Fight_Select.h"
#include "army_battle/P_GiftBox.h"
#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "tools/gallery/Gallery.h"

namespace {

using gallery::AddPopup;
using gallery::AddStackPopup;

const bool kPopups = AddPopup<P_COMMAND_POST>("P_COMMAND_POST") && AddPopup<P_BARRACKS>("P_BARRACKS") &&
                     AddStackPopup<P_Fight>("P_FIGHT") && AddStackPopup<P_Fight_MSG>("P_FIGHT_MSG") &&
                     AddStackPopup<P_Fight_Select>("P_FIGHT_SELECT");

// The chests with their background and lines beside them, as the duel's end brings them.
const bool kGiftBox = gallery::AddScreen({
    .name = "P_GIFTBOX",
    .scene = "MainGame",
    .open =
        [](gallery::Context& c) {
            P_GiftBox* box = P_GiftBox::g_Instance;
            if (!box || !gallery::OpenPopup(box->p_Pop)) return c.Fail("no reward chests in the town");
            for (eng::ui::Panel* side : {box->p_Pop_BG, box->scrollview ? box->scrollview->panel() : nullptr})
                if (side) side->gameObject()->localPosition.x = PopupManager::kShownX;
            return true;
        },
});

}  // namespace
