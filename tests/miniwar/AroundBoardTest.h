#pragma once

#include "miniwar/BoardTest.h"

class P_MINIWAR_ATK;
class P_MINIWAR_ATK_SETTING;
class P_MINIWAR_GUIDE;
class P_MINIWAR_LIST;
class P_MINIWAR_OPNING;
class P_MINIWAR_RANKING;
class P_MINIWAR_WIN_DEFEAT;
class P_MINI_WAR_TAP;
class PopupManager;
namespace eng::ui {
class Panel;
}

namespace boardtest {

// The board with everything around it: the window and its tabs, the result, the opening, the
// guide and the attack setting, joined as the town joins them.
class AroundBoardTest : public BoardTest {
  protected:
    void SetUp() override;

    static float X(const eng::ui::Panel* panel);
    static bool Stacked(const eng::ui::Panel* panel);

    PopupManager* stack = nullptr;
    P_MINI_WAR_TAP* window = nullptr;
    P_MINIWAR_LIST* records = nullptr;
    P_MINIWAR_RANKING* ranking = nullptr;
    P_MINIWAR_ATK* targets = nullptr;
    P_MINIWAR_WIN_DEFEAT* result = nullptr;
    P_MINIWAR_OPNING* opening = nullptr;
    P_MINIWAR_GUIDE* guide = nullptr;
    P_MINIWAR_ATK_SETTING* setting = nullptr;
};

}  // namespace boardtest
