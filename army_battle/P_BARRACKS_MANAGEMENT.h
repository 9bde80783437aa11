#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class armyset;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The army management pop-up. For now its panel and the rows and selection state that the
// army-list request resets; the detail pane and actions come with the screen.
class P_BARRACKS_MANAGEMENT : public eng::Behaviour {
  public:
    static inline P_BARRACKS_MANAGEMENT* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;          // object "P_BARRACKS_MANAGEMENT"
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

    // Builds the pop-up under parent, parked.
    static P_BARRACKS_MANAGEMENT* Create(eng::GameObject* parent);
    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);
    // Opened from the town's shortcut menu (MainGameUIManager::kScreens): the first row, the list
    // asked for again.
    void OpenArmyManagement();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
