/*
 * Builds the popups around the board on top of BoardTest's setup and offers two helpers that tell
 * where a panel is and whether it is open.
 */
#include "miniwar/AroundBoardTest.h"

#include "core/Attach.h"
#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "heroes_items/HeroItem.h"
#include "miniwar/P_MINIWAR_ATK.h"
#include "miniwar/P_MINIWAR_ATK_SETTING.h"
#include "miniwar/P_MINIWAR_GUIDE.h"
#include "miniwar/P_MINIWAR_LIST.h"
#include "miniwar/P_MINIWAR_OPNING.h"
#include "miniwar/P_MINIWAR_RANKING.h"
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"
#include "miniwar/P_MINI_WAR_TAP.h"

namespace boardtest {

void AroundBoardTest::SetUp() {
    BoardTest::SetUp();
    stack = PopupManager::g_Instance;
    records = P_MINIWAR_LIST::Create(root);
    ranking = P_MINIWAR_RANKING::Create(root);
    targets = P_MINIWAR_ATK::Create(root);
    window = P_MINI_WAR_TAP::Create(root);
    result = P_MINIWAR_WIN_DEFEAT::Create(root);
    opening = P_MINIWAR_OPNING::Create(root);
    setting = P_MINIWAR_ATK_SETTING::Create(root);
    guide = P_MINIWAR_GUIDE::Create(root);
    // Reads setting->p_Pop, so it must come after setting is created.
    attach::Join(HeroItem::kPickers, {setting->p_Pop});
    app.RunFrames(1);
}

float AroundBoardTest::X(const eng::ui::Panel* panel) {
    // A null panel gives -1 instead of being read; a panel really at x = -1 looks the same.
    return panel ? panel->gameObject()->localPosition.x : -1;
}

// Compares addresses only, so the panel passed in is never read through.
bool AroundBoardTest::Stacked(const eng::ui::Panel* panel) {
    for (const auto& p : PopupManager::g_Instance->lPanel)
        if (p.get() == panel) return true;
    return false;
}

}  // namespace boardtest
