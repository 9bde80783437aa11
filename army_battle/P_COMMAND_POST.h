#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"

class PF_DUNGEON_LIST;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The command post. For now its instance and panel, which the town opens, and its six expedition
// rows as far as the hero roster's pick fills them; the targets, departures and replies come with
// the screen.
class P_COMMAND_POST : public eng::Behaviour {
  public:
    static inline P_COMMAND_POST* g_Instance = nullptr;
    static constexpr int32_t kRows = 6;

    eng::ui::Panel* p_Pop = nullptr;       // object "P_COMMAND_POST"
    int32_t nDungeonIndex = 0;             // 1 to 6: the row whose leader is being picked
    std::vector<PF_DUNGEON_LIST*> pflist;  // the rows; the one of index k at position k - 1

    // Builds the screen under parent, parked.
    static P_COMMAND_POST* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);
    // Opened from the town (MainGameUIManager::kScreens).
    void OpenCommandPost();
    // The hero roster's pick while this screen is shown (HeroItem::kPickers), handed the row.
    void OnHeroPicked(eng::Component& row);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
