/*
 * Checks the rules of a duel as plain functions, with no app or windows. DecideRound turns two
 * cards into a Round of two actions and a mark, and LossesOf and StepsOf work from that Round, so
 * the table test follows each pair through all three. The rest covers the text form of card lists,
 * the sprite names of cards and the random placing of a deck. Random draws are passed in as a
 * function, which lets the tests fix the outcome.
 */
#include "army_battle/DuelRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using duel::Mark;

// Both sides get the same power, so the losses in the table are easy to check: 20 for a plain
// blow, 40 for card 6, and 6 or 12 when card 4 blocks them.
constexpr int32_t kPower = 20;

// Cards and actions are numbered differently. Card 6 acts as 7, and a side that loses the round
// gets action 6 whatever card it played.
struct PairRow {
    int32_t red;  // cards
    int32_t blue;
    int32_t redAction;
    int32_t blueAction;
    Mark mark;
    float redLoss;  // at 20 power a side
    float blueLoss;
};

// The whole table with what each round costs, as a player would count it.
constexpr Mark N = Mark::None;
constexpr Mark R = Mark::RedWins;
constexpr Mark B = Mark::BlueWins;
constexpr Mark T = Mark::BothWin;
// Cards 1 to 3 form a ring: 1 beats 3, 3 beats 2 and 2 beats 1. Card 6 beats all three, while
// against 4 or 5 nobody gets a mark.
const std::vector<PairRow> kPairs = {
    {1, 1, 1, 1, T, 20, 20}, {1, 2, 6, 2, B, 20, 0}, {1, 3, 1, 6, R, 0, 20},  {1, 4, 1, 4, N, 0, 6},
    {1, 5, 1, 5, N, 0, 0},   {1, 6, 6, 7, B, 40, 0}, {2, 1, 2, 6, R, 0, 20},  {2, 2, 2, 2, T, 20, 20},
    {2, 3, 6, 3, B, 20, 0},  {2, 4, 2, 4, N, 0, 6},  {2, 5, 2, 5, N, 0, 0},   {2, 6, 6, 7, B, 40, 0},
    {3, 1, 6, 1, B, 20, 0},  {3, 2, 3, 6, R, 0, 20}, {3, 3, 3, 3, T, 20, 20}, {3, 4, 3, 4, N, 0, 6},
    {3, 5, 3, 5, N, 0, 0},   {3, 6, 6, 7, B, 40, 0}, {4, 1, 4, 1, N, 6, 0},   {4, 2, 4, 2, N, 6, 0},
    {4, 3, 4, 3, N, 6, 0},   {4, 4, 4, 4, N, 0, 0},  {4, 5, 4, 5, N, 0, 0},   {4, 6, 4, 7, N, 12, 0},
    {5, 1, 5, 1, N, 0, 0},   {5, 2, 5, 2, N, 0, 0},  {5, 3, 5, 3, N, 0, 0},   {5, 4, 5, 4, N, 0, 0},
    {5, 5, 5, 5, N, 0, 0},   {5, 6, 5, 7, N, 0, 0},  {6, 1, 7, 6, R, 0, 40},  {6, 2, 7, 6, R, 0, 40},
    {6, 3, 7, 6, R, 0, 40},  {6, 4, 7, 4, N, 0, 12}, {6, 5, 7, 5, N, 0, 0},   {6, 6, 7, 7, T, 40, 40},
};

// None and BothWin look the same from either side, so only the two single wins change.
Mark Mirrored(Mark m) {
    if (m == Mark::RedWins) return Mark::BlueWins;
    if (m == Mark::BlueWins) return Mark::RedWins;
    return m;
}

TEST(DuelRules, EveryPairOfCardsMakesItsActionsItsMarkAndItsLosses) {
    // Six cards against six make 36 rows, so a row left out is noticed here.
    ASSERT_EQ(kPairs.size(), 36u);
    for (const PairRow& row : kPairs) {
        SCOPED_TRACE(std::to_string(row.red) + " against " + std::to_string(row.blue));
        const std::optional<duel::Round> round = duel::DecideRound(row.red, row.blue);
        ASSERT_TRUE(round);
        EXPECT_EQ(round->red, row.redAction);
        EXPECT_EQ(round->blue, row.blueAction);
        EXPECT_EQ(round->mark, row.mark);
        const duel::Losses lost = duel::LossesOf(*round, kPower, kPower);
        EXPECT_FLOAT_EQ(lost.red, row.redLoss);
        EXPECT_FLOAT_EQ(lost.blue, row.blueLoss);
        // A special on either side doubles the round from 3 steps to 6, even if it is blocked or
        // dodged.
        EXPECT_EQ(duel::StepsOf(*round),
                  row.redAction == duel::SPECIAL || row.blueAction == duel::SPECIAL ? 6 : 3);
    }
}

TEST(DuelRules, SwappingTheSidesMirrorsEveryRound) {
    for (int32_t a = 1; a <= 6; ++a)
        for (int32_t b = 1; b <= 6; ++b) {
            SCOPED_TRACE(std::to_string(a) + " against " + std::to_string(b));
            // Dereferenced without a check, which holds because both cards stay within 1 to 6.
            const duel::Round ab = *duel::DecideRound(a, b);
            const duel::Round ba = *duel::DecideRound(b, a);
            EXPECT_EQ(ab.red, ba.blue);
            EXPECT_EQ(ab.blue, ba.red);
            EXPECT_EQ(ab.mark, Mirrored(ba.mark));
            // Unequal powers too: what one side loses the other loses when the places swap.
            const duel::Losses x = duel::LossesOf(ab, 30, 10);
            // The powers change places together with the cards; otherwise the two sets of losses
            // would not be comparable.
            const duel::Losses y = duel::LossesOf(ba, 10, 30);
            EXPECT_FLOAT_EQ(x.red, y.blue);
            EXPECT_FLOAT_EQ(x.blue, y.red);
        }
}

TEST(DuelRules, WhatIsNoCardMakesNoRound) {
    // Covers a negative card on either side, zero, and 7, the first number past the last card.
    for (const auto& [red, blue] : {std::pair{-1, 1}, std::pair{1, -1}, std::pair{0, 3}, std::pair{7, 2}})
        EXPECT_FALSE(duel::DecideRound(red, blue)) << red << " " << blue;
}

TEST(DuelRules, ABlowCostsAllOfItsPowerThreeTenthsOnABlockAndNothingOnADodge) {
    EXPECT_FLOAT_EQ(duel::BlowLoss(duel::HIT, 20), 20);
    EXPECT_FLOAT_EQ(duel::BlowLoss(duel::SCISSORS, 20), 20);
    EXPECT_FLOAT_EQ(duel::BlowLoss(duel::BLOCK, 20), 6);
    EXPECT_FLOAT_EQ(duel::BlowLoss(duel::DODGE, 20), 0);
    // 100 less 20 out of 100 leaves 0.8. The next two would give -0.1 and 4.8, and are held to the
    // range 0 to 1.
    EXPECT_FLOAT_EQ(duel::FillAfter(100, 20, 100), 0.8f);
    EXPECT_FLOAT_EQ(duel::FillAfter(10, 20, 100), 0);
    EXPECT_FLOAT_EQ(duel::FillAfter(500, 20, 100), 1);
    // A fighter without a maximum has nothing left to show.
    EXPECT_FLOAT_EQ(duel::FillAfter(100, 20, 0), 0);
    EXPECT_FLOAT_EQ(duel::FillAfter(100, 20, -5), 0);
}

TEST(DuelRules, ACardListKeepsItsFirstTwelveEntriesAndReadsAnythingElseAsNoCard) {
    constexpr int32_t X = duel::kNoCard;
    struct Case {
        const char* text;
        duel::CardList cards;
    };
    // A bad entry keeps its place and does not shift the others: in the fourth text only 2 and 5
    // count, at the third and eighth places. 06 and a 4 behind a space are refused, and the last
    // entry needs no closing '&'.
    const std::vector<Case> cases = {
        {"1&2&3&4&5&6&1&2&3&4&5&6&", {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}},
        {"3&1&", {3, 1, X, X, X, X, X, X, X, X, X, X}},
        {"", {X, X, X, X, X, X, X, X, X, X, X, X}},
        {"7&x&2&&-1&06& 4&5", {X, X, 2, X, X, X, X, 5, X, X, X, X}},
        {"1&1&1&1&1&1&1&1&1&1&1&1&6&6&", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(duel::ReadCardList(c.text), c.cards);
    }
    // Writing puts '&' behind every entry, the last included, and an empty place goes out as -1,
    // which reads back as no card.
    EXPECT_EQ(duel::CardListText({1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, X}), "1&2&3&4&5&6&1&2&3&4&5&-1&");
}

TEST(DuelRules, OnlyTheSixCardSpritesAreCards) {
    for (int32_t c = 1; c <= 6; ++c) {
        EXPECT_EQ(duel::FindSkillType(duel::SpriteOfCard(c)), c);
        EXPECT_EQ(duel::SpriteOfCard(c), "skill" + std::to_string(c));
    }
    // The whole name has to match, including its case, so a longer number such as skill11 is not
    // taken for card 1.
    for (const char* other : {"", "skill", "skill0", "skill7", "skill_non", "skill11", "Skill1"})
        EXPECT_EQ(duel::FindSkillType(other), duel::kNoCard) << other;
    EXPECT_EQ(duel::SpriteOfCard(duel::kNoCard), duel::kFaceDownSprite);
}

TEST(DuelRules, EachCardTakesTheDrawnOneOfThePlacesStillEmpty) {
    // Draws of 0 fill the places in order; draws of the last place fill them from the end.
    duel::CardList places;
    // PlaceAtRandom takes kNoCard as the sign of an empty place, so the list has to be filled with
    // it first.
    places.fill(duel::kNoCard);
    duel::PlaceAtRandom(duel::kComputerDeck.data(), duel::kComputerDeck.size(), places.data(), places.size(),
                        [](int32_t) { return 0; });
    EXPECT_EQ(places, duel::kComputerDeck);
    places.fill(duel::kNoCard);
    duel::PlaceAtRandom(duel::kComputerDeck.data(), duel::kComputerDeck.size(), places.data(), places.size(),
                        [](int32_t n) { return n - 1; });
    duel::CardList reversed = duel::kComputerDeck;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(places, reversed);
    // Places already taken are passed over; the draws range over the empty ones only.
    std::array<int32_t, 4> some = {9, duel::kNoCard, 9, duel::kNoCard};
    const std::array<int32_t, 2> two = {5, 6};
    std::vector<int32_t> ranges;
    // The draw receives the number of places still empty. For card 5 that is 2, and drawing 1
    // picks the second empty place, index 3; for card 6 only index 1 remains, so the range is 1
    // and the draw 0.
    duel::PlaceAtRandom(two.data(), two.size(), some.data(), some.size(), [&](int32_t n) {
        ranges.push_back(n);
        return n - 1;
    });
    EXPECT_EQ(some, (std::array<int32_t, 4>{9, 6, 9, 5}));
    EXPECT_EQ(ranges, (std::vector<int32_t>{2, 1}));
}

}  // namespace
