#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The tower lobby. For now its instance and panel, which the town opens and the map drag reads;
// the floors and their scroll view come with the lobby.
class MainClodutower : public eng::Behaviour {
  public:
    static inline MainClodutower* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "MAINCLODUTOWER"

    // Builds the lobby under parent, parked.
    static MainClodutower* Create(eng::GameObject* parent);

    // 1: brought on top of the pop-up stack (its floor list one depth above); 0: taken off it.
    // Any other number does nothing.
    void EnablePOP(int32_t onOff);
    // Opened from the town (MainGameUIManager::kScreens).
    void OpenTowerLobby();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
