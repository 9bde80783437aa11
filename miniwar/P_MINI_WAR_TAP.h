#pragma once

#include <array>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
class Sprite;
}  // namespace eng::ui

// The board war's window: its main pop-up, the one entry it puts on the pop-up stack, and the tab
// window with the tab bar over the board and the three lobby tabs. For now opening on the board,
// the exit button and closing; the other tabs and the guide come with the lobby.
class P_MINI_WAR_TAP : public eng::Behaviour {
  public:
    static inline P_MINI_WAR_TAP* g_Instance = nullptr;

    static constexpr int kMainDepth = 5;
    static constexpr int kTabDepth = 160;  // the tab bar above the board and the tabs
    // Where the tab bar's tabs lie: the board, the war records, the ranking, the attack targets. Each
    // tab screen's own tab sprite (its box1) lies under its tab.
    static constexpr float kTabY = 600;
    static constexpr std::array<float, 4> kTabX{-270, -125, 20, 165};
    static constexpr int kTabWidth = 140;
    static constexpr int kTabHeight = 64;

    // The main pop-up: the window's entry on the stack. It draws nothing: the board and the tabs
    // cover the town, and the stack may give the entry any depth.
    eng::ui::Panel* p_popmain = nullptr;
    eng::ui::Panel* p_Pop = nullptr;  // the tab window; shown at (0, 0, 0), hidden at (1500, 0, 0)
    // Tab buttons of the board, record, ranking and attack-target tabs: "btn_03" for the open tab.
    eng::ui::Sprite* sprset = nullptr;
    eng::ui::Sprite* sprlist = nullptr;
    eng::ui::Sprite* sprrank = nullptr;
    eng::ui::Sprite* spratk = nullptr;

    // Builds the window under parent, parked and hidden.
    static P_MINI_WAR_TAP* Create(eng::GameObject* parent);

    // true: the main pop-up stacked (depth 5) and the window opened; false: taken off the stack,
    // then the record tab, the board, the ranking tab, the result and the attack-target tab closed.
    void EnablePOPmain(bool OnOff);
    // true: the tab window shown on the board tab; false: hidden.
    void EnablePOP(bool OnOff);
    void OnArrangement();
    // The exit button: from the attack placement back to the hero setting; in a battle a question
    // first; otherwise the whole window closes.
    void OnExit();
    // The town's board war button.
    void OpenBoardWar() { EnablePOPmain(true); }

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};
