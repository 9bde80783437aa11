#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class armyset;
namespace eng::ui {
class Panel;
}

// The army management pop-up. For now the rows and the selection state that the army-list
// request resets; the panel, detail pane and actions come with the screen.
class P_BARRACKS_MANAGEMENT : public eng::Behaviour {
  public:
    static inline P_BARRACKS_MANAGEMENT* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;          // the pop-up; null until the screen is built
    std::vector<eng::Ref<armyset>> armylist;  // the rows in display order
    int32_t myativitycount = 0;               // rows filled by the current list
    int64_t nHeroUnique = 0;                  // selected army's leader; 0 for none
    int32_t nNowArmy = 0;
    int32_t nArmyState = 0;
    int32_t nCursor = 0;  // the row to select again after a refresh
    int32_t nArmyType = 0;

    // The reset before every list request: remembers the selected row in nCursor unless bFree,
    // hides every selection mark, forgets the selected army and empties every row.
    void ClearItem(bool bFree);

    void Awake() override;
    void OnDestroy() override;
};
