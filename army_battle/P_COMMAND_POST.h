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
class ScrollView;
}  // namespace eng::ui

// The command post: a hero (or the lord) takes his army out to one of six targets. The server runs
// the expedition as the hero's task; the rows show which targets are under way.
class P_COMMAND_POST : public eng::Behaviour {
  public:
    static inline P_COMMAND_POST* g_Instance = nullptr;
    static constexpr int32_t kRows = 6;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_COMMAND_POST"
    eng::ui::ScrollView* SV = nullptr;
    std::vector<PF_DUNGEON_LIST*> pflist;  // the rows; the one of index k at position k - 1
    // Of the row whose leader button was pressed last: the picked hero lands there.
    int32_t nDungeonType = 0;
    int32_t nDungeonIndex = 0;

    // Builds the screen under parent, parked.
    static P_COMMAND_POST* Create(eng::GameObject* parent);

    // true: on top of the pop-up stack, its rows above it; false: off the stack.
    void EnablePOP(bool OnOff);
    // Opened from the town (MainGameUIManager::kScreens), which asks for the state first.
    void OpenCommandPost();
    void OnCancel();
    // The roster's pick while this screen is shown (HeroItem::kPickers), handed the row: the leader
    // of the row being filled, with a preview of his army.
    void OnHeroPicked(eng::Component& picked);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
