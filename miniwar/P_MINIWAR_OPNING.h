#pragma once

#include <string_view>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
class Sprite;
}  // namespace eng::ui

// The board war's opening panel: shown on the first visit in front of the town, its guide button
// leads into the window and stores "oping", so it never shows again, also in later runs.
class P_MINIWAR_OPNING : public eng::Behaviour {
  public:
    static inline P_MINIWAR_OPNING* g_Instance = nullptr;

    static constexpr std::string_view kStoreKey = "oping";
    static constexpr int kDepth = 170;  // above the board and the tab bar
    // Where the town view is moved so that the opening's figure stands before the arena.
    static constexpr float kMapX = -537.6f;
    static constexpr float kMapY = -275.2f;

    eng::ui::Panel* p_Pop = nullptr;       // shown at (0, 0), hidden at (1500, 0); never stacked
    int onfoo = 0;                         // "oping" as stored when the panel started; 0 absent
    eng::ui::Sprite* sprmaster = nullptr;  // the lord's figure

    // Builds the panel under parent, hidden, and reads "oping" from the plain store of data_dir.
    static P_MINIWAR_OPNING* Create(eng::GameObject* parent);

    // true: nothing once the opening was passed; else shown, the town view moved before it.
    void EnablePOP(bool OnOff);
    // The guide button: the window opened on the board, and the opening passed for good.
    void OnMiniwar_guide();
    // Stores "oping" = 1 and deactivates the panel.
    void Save();
    // The figure's atlas by the lord's level; also what the lord-info reply's notice calls
    // ("OnLordInfo", LordState::kViews).
    void open();

    // The stored value, read again (absent: 0).
    static int StoredOping();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
