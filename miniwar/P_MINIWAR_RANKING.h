#pragma once

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
class Sprite;
class ScrollView;
}  // namespace eng::ui

// The board war's ranking tab. For now its panel, tab and scroll view, which the window moves;
// the ranking rows come with the lobby lists.
class P_MINIWAR_RANKING : public eng::Behaviour {
  public:
    static inline P_MINIWAR_RANKING* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;    // shown at (0, 0), hidden at (1500, 0); moved, never stacked
    eng::ui::Sprite* box1 = nullptr;    // its tab: "btn_03" while shown, "box01" while hidden
    eng::ui::ScrollView* SV = nullptr;  // the rows' scroll view, drawn above the tab's panel

    // Builds the tab under parent, hidden.
    static P_MINIWAR_RANKING* Create(eng::GameObject* parent);

    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};
