#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"

class PF_AIMOVE;
class P_MINIWAR_ARRANGEMENT;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
}  // namespace eng::ui

// The board war's turn controller on the battle panel: the unit panel with the figures of the unit
// last touched, the unit counters of both sides, the 330-second clock, the player's and the
// computer's turns and the end of the battle. A battle ends once (finishBattle): after that no
// turn, hand-over, clock or watchdog acts until the next battle starts.
//
// The computer's units act one at a time. Each action has a token; the action hands over to the
// next unit exactly once: at once, at the end of its move, or when the last hit animation it started
// ends. The watchdog, the turn's end and the battle's end drop the token, so nothing a stale action
// left running hands over again.
class P_MINIWAR_BATTLESTART : public eng::Behaviour {
  public:
    static inline P_MINIWAR_BATTLESTART* g_Instance = nullptr;

    static constexpr float kBattleSeconds = 330;
    static constexpr float kWatchdogSeconds = 10;
    static constexpr float kSilentClock = 500000;  // what a time-out leaves on the clock

    enum class Outcome : uint8_t {
        Victory,       // the opponent's counter reached 0
        VictoryEmpty,  // the computer had no unit at its turn start: no survivors' lines
        Defeat,        // the player's counter reached 0
        TimeOut,       // the clock ran out: a defeat
        Surrender,     // the battle panel was closed mid-battle: no result
    };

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

    // One unit of a side is gone (true: the opponent's); the last one ends the battle.
    void countarmy(bool other);
    // The loss lines of the player's units still on the board, once a battle.
    void AInext();
    // The next computer unit, or the player's turn after the last.
    void ATKAITIME();
    // One computer unit's pause and decision.
    eng::Routine order(int32_t cases, int32_t numbers);
    // userpo in the order a computer unit of column and row sum ace looks through it: the nearest
    // by sum first, ties in tile order (the order the list was made in).
    void SortUserpo(int32_t ace);

    // A new battle: nothing of the last one's result or actions is left.
    void BeginBattle();
    // The one end of a battle.
    void finishBattle(Outcome outcome);
    bool Finished() const { return finished_; }
    bool InBattle() const { return started_ && !finished_; }

    // The current computer action ends: the next unit is asked for, once.
    void HandOver();
    // While a computer attack's hits are applied, the token its animations keep; 0 otherwise.
    uint32_t HitToken() const { return hitting_ ? action_ : 0; }
    void BeginHits() { hitting_ = true; }
    // The hits are applied: with no animation running the action ends now.
    void EndHits();
    // A hit animation counted in a computer action has started or ended.
    void HitStarted(uint32_t token);
    void HitEnded(uint32_t token);

    P_MINIWAR_ARRANGEMENT* board = nullptr;
    PF_AIMOVE* ai = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    const eng::MethodTable& Methods() const override;

  private:
    void ShowClock();
    void SwitchTowers(bool computerOn);
    void Watchdog();

    bool started_ = false;
    bool finished_ = false;
    bool survivorsRecorded_ = true;  // no battle yet: nothing to record
    bool hitting_ = false;
    uint32_t action_ = 0;  // the computer action under way; 0 none
    uint32_t actions_ = 0;
    int32_t openHits_ = 0;
    int32_t shownSeconds_ = -1;
};
