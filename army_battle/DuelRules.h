#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The card duel's rules, apart from the arena that shows them: which pair of cards makes which
// actions and who wins the round, what a blow costs, and the card lists the two sides exchange.
// Nothing here is random or timed; the arena calls these on its steps, so two clients holding the
// same lists and figures reach mirrored results.
namespace duel {

inline constexpr size_t kRounds = 12;
inline constexpr int32_t kNoCard = -1;

// Cards 1 to 6.
enum Card : int32_t { SCISSORS_CARD = 1, ROCK_CARD, PAPER_CARD, BLOCK_CARD, DODGE_CARD, SPECIAL_CARD };

// A fighter's actions (its animation states).
enum Action : int32_t {
    IDLE = 0,
    SCISSORS = 1,
    ROCK = 2,
    PAPER = 3,
    BLOCK = 4,
    DODGE = 5,
    HIT = 6,
    SPECIAL = 7,
    VICTORY = 8,
    DOWN = 9,
    RUN_IN = 10,
};

// Who a round's mark names: the red side (the player) wins, the blue side wins, both win (a tie of
// attacks), or no mark at all.
enum class Mark { None, RedWins, BlueWins, BothWin };

struct Round {
    int32_t red;  // the red fighter's action
    int32_t blue;
    Mark mark;
    friend bool operator==(const Round&, const Round&) = default;
};

// Rows: red's card 1 to 6; columns: blue's card 1 to 6.
using RoundTable = std::array<std::array<Round, 6>, 6>;
extern const RoundTable kRoundTable;

// The round two cards make; nullopt when either is no card (1 to 6).
std::optional<Round> DecideRound(int32_t redCard, int32_t blueCard);

// What one blow of `power` takes from a fighter doing `targetAction`: nothing against a dodge,
// 0.3 of it against a block, all of it otherwise.
float BlowLoss(int32_t targetAction, int32_t power);
// Blows an action strikes in a round: one for scissors, rock and paper, two for the special strike.
int32_t BlowsOf(int32_t action);
// The gauge after a loss: (hp - loss) / maxHp, kept within 0 to 1; 0 when there is no maximum.
float FillAfter(float hp, float loss, int32_t maxHp);
// Steps of the red fighter's round before it calls the next: six when a special strike is in it.
int32_t StepsOf(const Round& round);

// HP each side loses over a whole round, from its blows.
struct Losses {
    float red = 0;
    float blue = 0;
};
Losses LossesOf(const Round& round, int32_t redPower, int32_t bluePower);

// "skill1" to "skill6" give 1 to 6; anything else gives kNoCard.
int32_t FindSkillType(std::string_view sprite);
// The card's sprite, "skill" and its number; the face-down sprite for no card.
std::string SpriteOfCard(int32_t card);
inline constexpr const char* kFaceDownSprite = "skill_non";

// A card list: each card followed by "&". Reading keeps the first twelve entries; a missing entry,
// or one that is no card, reads as kNoCard.
using CardList = std::array<int32_t, kRounds>;
CardList ReadCardList(std::string_view text);
std::string CardListText(const CardList& cards);

// The computer's deck in the order it is dealt into the list.
inline constexpr CardList kComputerDeck = {1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6};

// Where the k-th of n cards goes when each draws r from 0 to (empty places - 1) and takes the r-th
// place still empty: fills `places` (kNoCard for empty) from `cards` in order. draw(n) returns a
// whole number from 0 to n - 1.
template <class Draw>
void PlaceAtRandom(const int32_t* cards, size_t count, int32_t* places, size_t placeCount, Draw&& draw) {
    size_t empty = 0;
    for (size_t i = 0; i < placeCount; ++i)
        if (places[i] == kNoCard) ++empty;
    for (size_t k = 0; k < count && empty > 0; ++k, --empty) {
        size_t r = static_cast<size_t>(draw(static_cast<int32_t>(empty)));
        if (r >= empty) r = empty - 1;
        for (size_t i = 0; i < placeCount; ++i) {
            if (places[i] != kNoCard) continue;
            if (r-- == 0) {
                places[i] = cards[k];
                break;
            }
        }
    }
}

}  // namespace duel
