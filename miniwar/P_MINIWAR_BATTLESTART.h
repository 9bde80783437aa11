#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"

class P_MINIWAR_ARRANGEMENT;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
}  // namespace eng::ui

// The board war's turn controller on the battle panel: the unit panel with the figures of the unit
// last touched, the unit counters of both sides, the battle clock and the state of the turns. The
// player's turn start, the count of his actions and the unit panel are here; the computer's turn,
// the clock and the end of the battle come with the battle against the computer.
class P_MINIWAR_BATTLESTART : public eng::Behaviour {
  public:
    static inline P_MINIWAR_BATTLESTART* g_Instance = nullptr;

    static constexpr float kBattleSeconds = 330;

    // The unit panel.
    eng::ui::Sprite* hero = nullptr;
    eng::ui::Sprite* army = nullptr;
    eng::GameObject* myturn = nullptr;   // the player's turn marker
    eng::GameObject* youturn = nullptr;  // the opponent's
    eng::GameObject* btn = nullptr;      // next turn
    eng::ui::Label* ji = nullptr;
    eng::ui::Label* moo = nullptr;
    eng::ui::Label* tong = nullptr;
    eng::ui::Label* mae = nullptr;
    eng::ui::Label* atk = nullptr;
    eng::ui::Label* def = nullptr;
    eng::ui::Label* speed = nullptr;
    eng::ui::Label* armyname = nullptr;
    eng::ui::Label* herolevel = nullptr;
    eng::ui::Label* heroname = nullptr;
    eng::ui::Label* armynum = nullptr;
    eng::ui::Label* time = nullptr;
    eng::ui::Label* myarm = nullptr;   // shows myarmcount
    eng::ui::Label* youarm = nullptr;  // shows youarmcount
    int32_t myarmcount = 0;            // units of the player's side still in the battle
    int32_t youarmcount = 0;           // of the opponent's
    float timers = kBattleSeconds;
    float cotime = 0.5f;
    float emtimer = 0;
    int32_t how = 0;  // actions the player may still take this turn
    // The first trap in each direction of the move range marked last.
    int32_t uptrap = 0;
    int32_t downtrap = 0;
    int32_t lefttrap = 0;
    int32_t righttrap = 0;
    int32_t crossuplefttrap = 0;
    int32_t crossuprighttrap = 0;
    int32_t crossdownlefttrap = 0;
    int32_t crossdownrighttrap = 0;
    int32_t ATcount = 0;
    bool run = false;
    bool bolturns = false;
    bool bolwho = false;
    bool bolstart = true;
    std::string runhero;
    std::vector<int32_t> userpo;  // the player's units at the computer's turn start
    std::vector<int32_t> AIpo;    // the computer's units

    // Builds the controller's panel widgets on the battle panel's object.
    static P_MINIWAR_BATTLESTART* Create(eng::GameObject* panel, P_MINIWAR_ARRANGEMENT* board);

    // true starts the player's turn, false the computer's.
    void turnover(bool Onoff);
    void nextturn();
    // One action of the player's turn spent; the last one hands the turn over.
    void autonext();
    void Setstart(const std::string& sprhero, const std::string& sprarmy, const std::string& armcount,
                  const std::string& jis, const std::string& moos, const std::string& maes,
                  const std::string& tongs, int32_t atks, int32_t defs, int32_t moves,
                  const std::string& arnames, const std::string& levels, const std::string& heronames);
    void ResetUnitPanel();
    // Both counters as numbers and on their labels.
    void ShowCounters(int32_t mine, int32_t theirs);
    void ClearTrapSlots();

    P_MINIWAR_ARRANGEMENT* board = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    const eng::MethodTable& Methods() const override;
};
