/*
 * Settles the card duel by plain calculation: two cards are looked up in a table that gives both
 * fighters' actions and the mark, and those actions then decide the blows, losses and steps. The
 * functions keep no state and work from their arguments alone. Cards and actions are numbered
 * differently: the special card is 6 but its action is 7, while action 6 means being hit. Card
 * sprites and card lists are turned into card numbers and back here as well.
 */
#include "army_battle/DuelRules.h"

#include <algorithm>

namespace duel {

namespace {

constexpr float kBlockShare = 0.3f;
constexpr int32_t kAttackSteps = 3;
constexpr int32_t kSpecialSteps = 6;
constexpr std::string_view kCardSprite = "skill";

constexpr Mark N = Mark::None;
constexpr Mark R = Mark::RedWins;
constexpr Mark B = Mark::BlueWins;
constexpr Mark T = Mark::BothWin;

}  // namespace

// red \ blue:       scissors       rock           paper          block          dodge          special
const RoundTable kRoundTable{{
    /* scissors */ {{{1, 1, T}, {6, 2, B}, {1, 6, R}, {1, 4, N}, {1, 5, N}, {6, 7, B}}},
    /* rock     */ {{{2, 6, R}, {2, 2, T}, {6, 3, B}, {2, 4, N}, {2, 5, N}, {6, 7, B}}},
    /* paper    */ {{{6, 1, B}, {3, 6, R}, {3, 3, T}, {3, 4, N}, {3, 5, N}, {6, 7, B}}},
    /* block    */ {{{4, 1, N}, {4, 2, N}, {4, 3, N}, {4, 4, N}, {4, 5, N}, {4, 7, N}}},
    /* dodge    */ {{{5, 1, N}, {5, 2, N}, {5, 3, N}, {5, 4, N}, {5, 5, N}, {5, 7, N}}},
    /* special  */ {{{7, 6, R}, {7, 6, R}, {7, 6, R}, {7, 4, N}, {7, 5, N}, {7, 7, T}}},
}};

std::optional<Round> DecideRound(int32_t redCard, int32_t blueCard) {
    const auto isCard = [](int32_t c) { return c >= SCISSORS_CARD && c <= SPECIAL_CARD; };
    if (!isCard(redCard) || !isCard(blueCard)) return std::nullopt;
    // Cards count from 1 and the table from 0. Red rock (2) against blue scissors (1) reads row 1,
    // column 0: {2, 6, R}, so red strikes, blue is hit and red wins.
    return kRoundTable[static_cast<size_t>(redCard - 1)][static_cast<size_t>(blueCard - 1)];
}

float BlowLoss(int32_t targetAction, int32_t power) {
    if (targetAction == DODGE) return 0;
    if (targetAction == BLOCK) return kBlockShare * static_cast<float>(power);
    return static_cast<float>(power);
}

int32_t BlowsOf(int32_t action) {
    // Relies on scissors, rock and paper being consecutive action numbers.
    if (action >= SCISSORS && action <= PAPER) return 1;
    return action == SPECIAL ? 2 : 0;
}

float FillAfter(float hp, float loss, int32_t maxHp) {
    if (maxHp <= 0) return 0;
    // With hp 30, loss 45 and maxHp 100 the quotient is -0.15, which becomes 0.
    return std::clamp((hp - loss) / static_cast<float>(maxHp), 0.0f, 1.0f);
}

int32_t StepsOf(const Round& round) {
    return round.red == SPECIAL || round.blue == SPECIAL ? kSpecialSteps : kAttackSteps;
}

// Each side's blows are charged to the other. A red special strike of power 50 against a block
// costs blue 2 x 15 = 30, and red loses nothing.
Losses LossesOf(const Round& round, int32_t redPower, int32_t bluePower) {
    Losses l;
    for (int32_t i = 0; i < BlowsOf(round.blue); ++i)
        l.red += BlowLoss(round.red, bluePower);
    for (int32_t i = 0; i < BlowsOf(round.red); ++i)
        l.blue += BlowLoss(round.blue, redPower);
    return l;
}

int32_t FindSkillType(std::string_view sprite) {
    if (sprite.size() != kCardSprite.size() + 1 || !sprite.starts_with(kCardSprite)) return kNoCard;
    const char digit = sprite.back();
    if (digit < '1' || digit > '6') return kNoCard;
    return digit - '0';
}

std::string SpriteOfCard(int32_t card) {
    if (card < SCISSORS_CARD || card > SPECIAL_CARD) return kFaceDownSprite;
    return std::string(kCardSprite) + static_cast<char>('0' + card);
}

CardList ReadCardList(std::string_view text) {
    CardList cards;
    cards.fill(kNoCard);
    // Empty or invalid entries still take up a place: "3&&7&1&" gives 3, none, none, 1, and the
    // other eight stay kNoCard.
    size_t start = 0;
    for (size_t i = 0; i < kRounds && start < text.size(); ++i) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view entry = text.substr(start, end - start);
        if (entry.size() == 1 && entry[0] >= '1' && entry[0] <= '6') cards[i] = entry[0] - '0';
        start = end + 1;
    }
    return cards;
}

// A place without a card is written as "-1&", which ReadCardList turns back into kNoCard.
std::string CardListText(const CardList& cards) {
    std::string text;
    for (int32_t c : cards)
        text += std::to_string(c) + "&";
    return text;
}

}  // namespace duel
