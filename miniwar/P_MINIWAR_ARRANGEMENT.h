#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
class Sprite;
}  // namespace eng::ui

// The board war's board. For now its instance, its panels and sides with their moves, the mode
// and the two hero card lists, which the pop-up stack, the town and the war's exit read or clear;
// the tiles, cards, obstacle stock and battle controller come with the mini war.
class P_MINIWAR_ARRANGEMENT : public eng::Behaviour {
  public:
    static inline P_MINIWAR_ARRANGEMENT* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;   // the board; shown at (0, 0), hidden at (1500, 0)
    eng::ui::Panel* p_Pop1 = nullptr;  // hero-setting side; shown at (0, 30), hidden at (1500, 30)
    eng::ui::Panel* p_Pop2 = nullptr;  // attack-placement side; shown at x 0, hidden at x 1500
    eng::ui::Panel* p_Pop3 = nullptr;  // the battle; shown at x 0, hidden at x 1500
    eng::ui::Sprite* box1 = nullptr;   // the board's tab: "btn_03" while shown, "box01" while hidden
    int32_t whatnow = 0;               // 0 obstacles, 1 defence heroes, 2 attack placement, 3 battle
    bool movemode = false;             // a replace or move waits for its tile
    std::vector<eng::Ref<eng::GameObject>> useHero;  // defence hero cards
    std::vector<eng::Ref<eng::GameObject>> ATKHero;  // attack hero cards
    int32_t myarm = 0;
    int32_t youarm = 0;

    // Builds the board under parent, parked, with its sides and battle panel hidden.
    static P_MINIWAR_ARRANGEMENT* Create(eng::GameObject* parent);

    // true: the board shown in hero setting with the lobby tabs and result closed; false: the
    // attack side and the board hidden, no move pending.
    void EnablePOP(bool OnOff);
    // The hero-setting side; false also destroys the defence cards.
    void Enavlebattleset(bool OnOff);
    // The attack-placement side; false also destroys the attack cards.
    void Enavlebattle(bool OnOff);
    // The battle panel; false also forgets the unit counts.
    void Enavlestartbattle(bool OnOff);
    void clearSethero();
    void CLEARATK();

    void Awake() override;
    void OnDestroy() override;
};
