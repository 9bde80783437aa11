#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/object/Behaviour.h"

class P_MINIWAR_ARRANGEMENT;

// The computer side's decision maker: for one computer unit it attacks a player unit within its
// kind's reach or steps toward one. The decision itself (Decide and the approach moves) reads a
// copy of the board and returns what to do; moes carries it out through ATK and MOV, and every
// outcome but Nothing ends the unit's action with one hand-over to the turn controller.
class PF_AIMOVE : public eng::Behaviour {
  public:
    static inline PF_AIMOVE* g_Instance = nullptr;

    static constexpr int32_t kSide = 12;
    static constexpr int32_t kTiles = kSide * kSide;

    // Decision cases by the unit's army sprite; kNoCase starts nothing.
    static constexpr int32_t kNoCase = 0;
    static constexpr int32_t kCannon = 1;
    static constexpr int32_t kMelee = 2;  // swords and shields
    static constexpr int32_t kHorse = 3;  // horses and heroes without troops
    static constexpr int32_t kBows = 4;
    static constexpr int32_t kSpears = 5;
    static constexpr int32_t kGun = 6;
    static int32_t CaseOf(std::string_view sprite);

    // What the decision reads of the board: each tile's state and side.
    struct View {
        std::array<int8_t, kTiles> state{};
        std::array<bool, kTiles> enemy{};
        static View Of(const P_MINIWAR_ARRANGEMENT& board);
        void Fill(const P_MINIWAR_ARRANGEMENT& board);
        bool Free(int32_t x, int32_t y) const;
        bool PlayerUnit(int32_t index) const;
    };

    struct Action {
        enum class Kind : uint8_t { Nothing, Attack, Move, HandOver };
        Kind kind = Kind::Nothing;
        int32_t tile = -1;  // the attacked tile or the destination
        friend bool operator==(const Action&, const Action&) = default;
    };
    static Action Decide(const View& board, int32_t cases, int32_t number, std::span<const int32_t> userpo);
    // The approach moves, toward the first entry of userpo (the horse may look further).
    static Action MoveReady(const View& board, int32_t number, std::span<const int32_t> userpo);
    static Action MoveReadyspear(const View& board, int32_t number, std::span<const int32_t> userpo);
    static Action MoveReadyhorse(const View& board, int32_t number, std::span<const int32_t> userpo);
    static Action MoveReadyarrow(const View& board, int32_t number, std::span<const int32_t> userpo);
    static Action MoveReadygun(const View& board, int32_t number, std::span<const int32_t> userpo);

    bool bolleft = false;   // the current unit has handed over through ATK
    bool bolright = false;  // cleared with bolleft; nothing reads it
    bool bolstop = false;   // the current unit's decision is taken

    P_MINIWAR_ARRANGEMENT* board = nullptr;

    // Decides for the computer unit on tile number and carries the decision out.
    void moes(int32_t cases, int32_t number);
    // The unit on number attacks tile i, if that still holds a player unit; else it hands over.
    void ATK(int32_t number, int32_t i);
    // The unit on number moves onto tile i.
    void MOV(int32_t number, int32_t i);

    void Awake() override;
    void OnDestroy() override;

  private:
    void HandOver();
    View view_;  // refilled for every decision
};
