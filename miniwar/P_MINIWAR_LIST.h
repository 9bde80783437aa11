#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
class Sprite;
}  // namespace eng::ui

// The board war's war-record tab. For now its panel and tab, which the window moves; its record rows
// come with the lobby lists.
class P_MINIWAR_LIST : public eng::Behaviour {
  public:
    static inline P_MINIWAR_LIST* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // shown at (0, 0), hidden at (1500, 0); moved, never stacked
    eng::ui::Sprite* box1 = nullptr;  // its tab: "btn_03" while shown, "box01" while hidden

    // Builds the tab under parent, hidden.
    static P_MINIWAR_LIST* Create(eng::GameObject* parent);

    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
