/*
 * Plays card duels in the arena frame by frame and compares timing, damage, banners, sounds and
 * requests with the rules. StartDuel takes one card list for red and one for blue; nRound then
 * counts up from 1, each round's cards decide the blows, and the duel ends once a gauge is empty
 * or twelve rounds are over. bGame turns false at that point, and the banner, the sound and the
 * result requests follow after a delay. SecondsUntil runs frames until a condition holds and
 * returns the time taken, and the tests read a value above 0 as the condition having been met.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "army_battle/DuelRules.h"
#include "engine/time/Random.h"
#include "support/CaseName.h"
#include "tests/army_battle/DuelTest.h"

namespace {

using namespace dueltest;

// One simulated frame. Timed changes can only be seen at frame borders, hence the tolerance of two
// frames in the timing checks.
constexpr float kFrame = testsupport::TestClient::kStep;

// A list of twelve: `first` cards, then the quiet block for the rest.
std::string ListOf(const std::vector<int32_t>& first, int32_t rest = duel::BLOCK_CARD) {
    // ListOf({1, 3}, 5) gives 1, 3 and then ten times 5. Entries beyond the twelfth are ignored.
    duel::CardList cards;
    cards.fill(rest);
    for (size_t i = 0; i < first.size() && i < cards.size(); ++i)
        cards[i] = first[i];
    return duel::CardListText(cards);
}

class P_FightTest : public DuelTest {};

TEST_F(P_FightTest, TheCountdownRunsFromThreeToVSAndTheComputerDuelAsksToStartOneAndAHalfSecondsLater) {
    PlusManager::g_Instance->bAIFight = true;
    arena->EnablePOP(true);
    select->EnablePOP(true);
    select->OnSkillOk();
    EXPECT_FALSE(Shown(select->p_Pop));
    EXPECT_TRUE(arena->bGame);
    EXPECT_EQ(arena->lb_Time->text, "3");
    float clock = 0;
    for (const char* shown : {"2", "1", "0", "VS"}) {
        SCOPED_TRACE(shown);
        const float at = SecondsUntil([&] { return arena->lb_Time->text == shown; }, 2);
        ASSERT_GT(at, 0);
        clock += at;
        // Each figure is timed from the one before, so the four steps put VS about four seconds
        // after the 3.
        EXPECT_NEAR(at, 1, 2 * kFrame);
    }
    EXPECT_FALSE(arena->bTime);
    EXPECT_EQ(arena->lb_Time->effectStyle, eng::ui::Label::Effect::Outline);
    SentSinceLastCall();
    // StartGame is a delayed call. Its leaving the pending list is the moment it ran, and the
    // request must have gone out with it.
    const float start = SecondsUntil([&] { return !arena->IsInvoking("StartGame"); }, 3);
    EXPECT_NEAR(start, P_Fight::kStartDelay, 2 * kFrame);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1202001", "1001|"}}));
    // Nobody moves until the server says the duel is on.
    app.RunFrames(60);
    EXPECT_EQ(red->nHero_AniType, duel::IDLE);
    // The reply with result 0 is what sets both fighters running.
    DeliverHead("120200", 0);
    EXPECT_EQ(red->nHero_AniType, duel::RUN_IN);
    EXPECT_EQ(blue->nHero_AniType, duel::RUN_IN);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1200001", "1001|"}}));
}

TEST_F(P_FightTest, ADuelAgainstALordRunsInAtOnceAfterVS) {
    PlusManager::g_Instance->bAIFight = false;
    arena->EnablePOP(true);
    select->EnablePOP(true);
    // The arguments are power, defence and HP, first for red and then for blue. The arena takes a
    // third of the HP, so 300 gives the usual 100.
    select->StartGame(20, 0, 300, 20, 0, 300);
    ASSERT_GT(SecondsUntil([&] { return red->nHero_AniType == duel::RUN_IN; }, 7), 0);
    EXPECT_EQ(blue->nHero_AniType, duel::RUN_IN);
    EXPECT_TRUE(SentSinceLastCall().empty());
}

TEST_F(P_FightTest, ARoundLastsThreeStepsOrSixWithASpecialStrike) {
    StartDuel(true, ListOf({1, 6, 1, 4}), ListOf({2, 1, 4, 6}, duel::DODGE_CARD));
    const float step = red->fAniDelay;
    ASSERT_GT(SecondsUntil([&] { return arena->nRound == 1; }, 10), 0);
    // The pairs are 1-2, 6-1, 1-4 and 4-6. A 6 on either side stretches the round to six steps,
    // even when the other card is a block.
    const std::vector<int> steps = {3, 6, 3, 6};
    for (size_t r = 0; r < steps.size(); ++r) {
        SCOPED_TRACE(r);
        // Round r + 1 is over when nRound reaches r + 2, so the wait covers exactly one round.
        const float took = SecondsUntil([&] { return arena->nRound == static_cast<int32_t>(r) + 2; }, 5);
        // Each step may end up to two frames late, so the tolerance grows with the number of
        // steps.
        EXPECT_NEAR(took, steps[r] * step, steps[r] * 2 * kFrame);
    }
}

TEST_F(P_FightTest, EachRoundTurnsTheBlueCardUpDimsTheLastOneAndMarksItsWinnerHalfASecondLater) {
    StartDuel(true, ListOf({1, 3}), ListOf({3, 1}, duel::DODGE_CARD));
    // Replaces the step length that StartDuel left, so the half-second mark is checked inside a
    // round of the regular length.
    red->fAniDelay = blue->fAniDelay = Fight_User::kStepSeconds;
    ASSERT_GT(SecondsUntil([&] { return arena->nRound == 1; }), 0);
    EXPECT_EQ(blue->lSkill[0]->spriteName, "skill3");
    // Blue's later cards stay face down, so the player learns each one only when its round begins.
    EXPECT_EQ(blue->lSkill[1]->spriteName, "skill_non");
    EXPECT_EQ(red->spr_NowSkill->spriteName, "skill1");
    EXPECT_TRUE(red->spr_NowRound->enabled);
    EXPECT_FALSE(red->spr_NowSkill_Over->enabled);
    // The mark is timed from the start of the round. Card 1 beats card 3, so red gets the "o"
    // first, and the second round swaps the cards and with them the marks.
    EXPECT_NEAR(SecondsUntil([&] { return red->spr_NowSkill_Over->enabled; }), P_Fight::kMarkDelay,
                2 * kFrame);
    EXPECT_EQ(red->spr_NowSkill_Over->spriteName, "skill_view_o");
    EXPECT_EQ(blue->spr_NowSkill_Over->spriteName, "skill_view_x");
    ASSERT_GT(SecondsUntil([&] { return arena->nRound == 2; }), 0);
    // The new round has to take down the old mark, or it would show the last winner until the next
    // mark is due.
    EXPECT_FALSE(red->spr_NowSkill_Over->enabled);
    EXPECT_FLOAT_EQ(red->lSkill[0]->alpha, P_Fight::kPlayedAlpha);
    EXPECT_FLOAT_EQ(blue->lSkill[0]->alpha, P_Fight::kPlayedAlpha);
    EXPECT_FLOAT_EQ(red->lSkill[1]->alpha, 1);
    ASSERT_GT(SecondsUntil([&] { return red->spr_NowSkill_Over->enabled; }), 0);
    EXPECT_EQ(red->spr_NowSkill_Over->spriteName, "skill_view_x");
    EXPECT_EQ(blue->spr_NowSkill_Over->spriteName, "skill_view_o");
}

// The arena's own blows over one round of each pair, against the rules' count.
TEST_F(P_FightTest, EveryPairCostsInTheArenaWhatTheRulesSay) {
    for (int32_t a = 1; a <= 6; ++a)
        for (int32_t b = 1; b <= 6; ++b) {
            SCOPED_TRACE(std::to_string(a) + " against " + std::to_string(b));
            // The second round is a block against a dodge, which costs nothing, so the HP read at
            // its start holds the losses of the first pair alone.
            StartDuel(true, ListOf({a, 4}), ListOf({b, 5}));
            ASSERT_GT(SecondsUntil([&] { return arena->nRound == 2; }, 10), 0);
            // DecideRound is dereferenced without a check, which holds because a and b stay within
            // the cards 1 to 6.
            const duel::Losses lost = duel::LossesOf(*duel::DecideRound(a, b), 20, 20);
            EXPECT_FLOAT_EQ(red->nHp, 100 - lost.red);
            EXPECT_FLOAT_EQ(blue->nHp, 100 - lost.blue);
            EXPECT_FLOAT_EQ(red->spr_HPGage->fillAmount, (100 - lost.red) / 100);
            EXPECT_FLOAT_EQ(blue->fHpFill, (100 - lost.blue) / 100);
            // The duel is broken off after one round. Its delayed calls have to be cancelled too,
            // or they would run on into the duel of the next pair.
            arena->bGame = false;
            arena->CancelInvoke();
        }
}

TEST_F(P_FightTest, TwoScissorsAtTwentyCostEachSideTwentyAndBothShowTwoThousand) {
    StartDuel(true, ListOf({1}), ListOf({1}, duel::DODGE_CARD));
    ASSERT_GT(SecondsUntil([&] { return arena->nRound == 2; }, 10), 0);
    // Equal attack cards hit both sides with the full power of 20, and the label shows that figure
    // times a hundred.
    EXPECT_FLOAT_EQ(red->nHp, 80);
    EXPECT_FLOAT_EQ(blue->nHp, 80);
    EXPECT_EQ(red->lb_State->text, "2,000");
    EXPECT_EQ(blue->lb_State->text, "2,000");
}

TEST_F(P_FightTest, BlockAndDodgeShowTheirWordOnlyAgainstAnAttack) {
    StartDuel(true, ListOf({4, 5, 5}), ListOf({1, 2, 4}, duel::DODGE_CARD));
    ASSERT_GT(SecondsUntil([&] { return arena->nRound == 2; }, 10), 0);
    EXPECT_EQ(red->lb_State->text, "막기");
    // A blocked blow still costs 6 of the 20, while the dodge in the next round costs nothing and
    // leaves 94.
    EXPECT_FLOAT_EQ(red->nHp, 94);
    ASSERT_GT(SecondsUntil([&] { return arena->nRound == 3; }, 10), 0);
    EXPECT_EQ(red->lb_State->text, "회피");
    EXPECT_FLOAT_EQ(red->nHp, 94);
    // The label keeps its last word, so it is emptied here; otherwise the 회피 of round two would
    // pass for one written in round three.
    red->lb_State->text.clear();
    ASSERT_GT(SecondsUntil([&] { return arena->nRound == 4; }, 10), 0);
    EXPECT_EQ(red->lb_State->text, "");  // a dodge against a block
}

TEST_F(P_FightTest, SetLabelStateShowsDamageAHundredfoldAndWordsAsTheyAre) {
    struct Case {
        int32_t state;
        const char* given;
        const char* shown;
        int fontSize;
    };
    // States 0 and 1 are damage at two font sizes, 2 and 3 are words. Damage is multiplied by a
    // hundred, so 12.5 becomes 1,250, and zero, negative or unreadable damage is shown as 100.
    for (const Case& c : std::vector<Case>{{0, "20", "2,000", 32},
                                           {1, "12.5", "1,250", 28},
                                           {1, "0", "100", 28},
                                           {0, "-3", "100", 32},
                                           {1, "x", "100", 28},
                                           {2, "회피", "회피", 22},
                                           {3, "막기", "막기", 22}}) {
        SCOPED_TRACE(c.given);
        red->SetLabelState(c.state, c.given);
        EXPECT_EQ(red->lb_State->text, c.shown);
        EXPECT_EQ(red->lb_State->fontSize, c.fontSize);
        EXPECT_TRUE(red->lb_State->enabled);
    }
}

// One way a duel can end, with the cards that force it: each side plays the same card in every
// round, so the outcome does not depend on chance.
struct Ending {
    const char* name;
    bool computer;
    int32_t gameType;  // of the dialog, for a duel against a lord
    int32_t redCard;   // every round
    int32_t blueCard;
    // Serves as the expected sprite and also tells the test who won, from which the closing poses
    // are derived.
    const char* banner;
    SOUNDIDX01 clip;
    SentList sent;
};

// GoogleTest finds this overload through the namespace of Ending and prints the case name in its
// messages instead of the raw bytes.
void PrintTo(const Ending& e, std::ostream* os) {
    *os << e.name;
}

class EndingTest : public DuelTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingTest, TheBannerTheSoundAndTheResultRequestsFollowTheOutcomeAndTheKind) {
    const Ending& e = GetParam();
    dialog->nUserUnique = kOpponent;
    // The game type is handed over by opening the dialog. Closing it with 0 does not overwrite the
    // type, since the PlunderWon case still reports 1.
    dialog->EnablePOP(true, true, e.gameType);
    dialog->EnablePOP(false, false, 0);
    StartDuel(e.computer, ListOf({}, e.redCard), ListOf({}, e.blueCard));
    ASSERT_GT(SecondsUntil([&] { return !arena->bGame; }, 60), 0);
    EXPECT_FALSE(arena->spr_Result->enabled);
    // The banner's sprite is chosen when the duel ends, but it stays hidden until the result delay
    // is over.
    EXPECT_EQ(arena->spr_Result->spriteName, e.banner);
    // Forgets the sounds of the blows, so that the clip heard below belongs to the result.
    sound.Clear();
    EXPECT_NEAR(SecondsUntil([&] { return arena->spr_Result->enabled; }), P_Fight::kResultDelay, 2 * kFrame);
    EXPECT_TRUE(Heard(e.clip));
    EXPECT_EQ(SentSinceLastCall(), e.sent);
    const bool won = std::string(e.banner) == P_Fight::kResultWin;
    const bool lost = std::string(e.banner) == P_Fight::kResultLose;
    // The winner cheers and the loser lies down, while a tie leaves both standing idle.
    EXPECT_EQ(red->nHero_AniType, won ? duel::VICTORY : lost ? duel::DOWN : duel::IDLE);
    EXPECT_EQ(blue->nHero_AniType, won ? duel::DOWN : lost ? duel::VICTORY : duel::IDLE);
    EXPECT_FALSE(red->spr_NowRound->enabled);
    EXPECT_FALSE(red->spr_NowSkill->enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndingTest,
    ::testing::Values(
        Ending{"ComputerWon",
               true,
               1,
               6,
               1,
               "pk_win",
               SOUNDIDX01::FIGHT_VICTORY,
               {{"1203001", "1001|1|"}, {"1203001", "1001|0|"}}},
        Ending{"ComputerLost", true, 1, 2, 3, "pk_lose", SOUNDIDX01::FIGHT_LOSE, {{"1203001", "1001|0|"}}},
        Ending{"ComputerTie", true, 1, 4, 5, "pk_tie", SOUNDIDX01::FIGHT_LOSE, {{"1203001", "1001|0|"}}},
        Ending{"BothEmptyIsATie", true, 1, 6, 6, "pk_tie", SOUNDIDX01::FIGHT_LOSE, {{"1203001", "1001|0|"}}},
        Ending{"PlunderWon",
               false,
               1,
               3,
               2,
               "pk_win",
               SOUNDIDX01::FIGHT_VICTORY,
               {{"1225001", "1001|3003|1|"}, {"1203001", "1001|0|"}}},
        Ending{"FriendlyWon",
               false,
               0,
               3,
               2,
               "pk_win",
               SOUNDIDX01::FIGHT_LOSE,
               {{"1225001", "1001|3003|0|"}, {"1203001", "1001|0|"}}},
        Ending{"LordLost", false, 1, 1, 2, "pk_lose", SOUNDIDX01::FIGHT_LOSE, {{"1203001", "1001|0|"}}}),
    testsupport::CaseName());

TEST_F(P_FightTest, TheDuelEndsAtTheCallAfterTheRoundThatEmptiesAGauge) {
    // Scissors against paper: 20 a round, so the fifth round empties blue.
    StartDuel(true, ListOf({}, 1), ListOf({}, 3));
    ASSERT_GT(SecondsUntil([&] { return blue->fHpFill == 0; }, 30), 0);
    EXPECT_EQ(arena->nRound, 5);
    // Blue's gauge is empty and yet the duel is still on: the end is decided at the next round
    // call, which must not count a sixth round.
    EXPECT_TRUE(arena->bGame);
    PlayOut();
    EXPECT_EQ(arena->nRound, 5);
    EXPECT_EQ(arena->nResult, P_Fight::Outcome::Win);
    EXPECT_FLOAT_EQ(red->fHpFill, 1);
    // The round in play lit its last slot; it is dimmed with the rest.
    EXPECT_FLOAT_EQ(red->lSkill[4]->alpha, P_Fight::kPlayedAlpha);
    EXPECT_FLOAT_EQ(red->lSkill[5]->alpha, 1);
}

TEST_F(P_FightTest, TwelveRoundsOfBlocksAndDodgesEndInATie) {
    StartDuel(true, ListOf({}, 4), ListOf({}, 5));
    PlayOut();
    // Block against dodge takes no HP from either side, so only the end of the twelve cards can
    // stop this duel.
    EXPECT_EQ(arena->nRound, 12);
    EXPECT_EQ(arena->nResult, P_Fight::Outcome::Tie);
}

TEST_F(P_FightTest, TheExitIsRefusedDuringTheDuelAndClosesTheArenaDuringTheResult) {
    StartDuel(true, ListOf({}, 1), ListOf({}, 3));
    ASSERT_GT(SecondsUntil([&] { return arena->nRound == 3; }, 30), 0);
    // While the duel runs, the call must leave the pop-up open and must not note an exit for
    // later.
    arena->OnExit();
    EXPECT_TRUE(Shown(arena->p_Pop));
    EXPECT_FALSE(arena->bExit);
    PlayOut();
    arena->OnExit();
    EXPECT_FALSE(Shown(arena->p_Pop));
    EXPECT_TRUE(arena->bExit);
    // The server's closing answer comes: the arena stays closed and forgets the exit.
    DeliverText("120300", 0, "1001|0|");
    // Slightly longer than the two seconds after which the answer closes the arena, so that
    // delayed step has run as well.
    app.RunSeconds(2.1f);
    EXPECT_FALSE(Shown(arena->p_Pop));
    EXPECT_FALSE(arena->bExit);
}

TEST_F(P_FightTest, TheClosingAnswerClosesTheArenaTwoSecondsLater) {
    StartDuel(true, ListOf({}, 2), ListOf({}, 3));
    PlayOut();
    SentSinceLastCall();
    DeliverText("120300", 0, "1001|0|");
    // Red lost and nobody pressed exit, so the closing here comes from the answer alone.
    const float closed = SecondsUntil([&] { return !Shown(arena->p_Pop); }, 3);
    EXPECT_NEAR(closed, 2, 2 * kFrame);
}

TEST_F(P_FightTest, SwappedListsGiveMirroredDuels) {
    for (int seed : {3, 11, 29}) {
        SCOPED_TRACE(seed);
        eng::Random::InitState(static_cast<uint32_t>(seed));
        arena->AIRandomSetSkillList();
        // The deck is dealt into blue's list, so it has to be copied before the second deal
        // replaces it.
        const std::string a = blue->str_SkillType;
        arena->AIRandomSetSkillList();
        const std::string b = blue->str_SkillType;
        StartDuel(false, a, b);
        PlayOut();
        // The gauges and the outcome are kept aside because the second duel resets them.
        const float redFill = red->fHpFill, blueFill = blue->fHpFill;
        const P_Fight::Outcome first = arena->nResult;
        StartDuel(false, b, a);
        PlayOut();
        EXPECT_FLOAT_EQ(red->fHpFill, blueFill);
        EXPECT_FLOAT_EQ(blue->fHpFill, redFill);
        const P_Fight::Outcome mirrored = first == P_Fight::Outcome::Win    ? P_Fight::Outcome::Lose
                                          : first == P_Fight::Outcome::Lose ? P_Fight::Outcome::Win
                                                                            : first;
        EXPECT_EQ(arena->nResult, mirrored);
    }
}

// Fault: a round without a card used to leave the red fighter in its last attack for ever.
TEST_F(P_FightTest, ARoundWithoutACardPassesWithBothStandingAndTheDuelGoesOn) {
    // Blue's second entry is no card and the text ends after three, so round 2 and the rounds from
    // the fourth on have no blue card.
    StartDuel(true, ListOf({1}, 4), "3&x&3&");
    ASSERT_GT(SecondsUntil([&] { return arena->nRound == 2; }, 10), 0);
    EXPECT_EQ(red->nHero_AniType, duel::IDLE);
    EXPECT_EQ(blue->nHero_AniType, duel::IDLE);
    const float next = SecondsUntil([&] { return arena->nRound == 3; }, 5);
    // Such a round takes a single step instead of three.
    EXPECT_NEAR(next, red->fAniDelay, 2 * kFrame);
    PlayOut();
    EXPECT_EQ(arena->nRound, 12);
    arena->OnExit();
    EXPECT_FALSE(Shown(arena->p_Pop));
}

// A whole duel from random decks, many times: it ends once, and nothing moves after the end.
TEST_F(P_FightTest, EveryRandomDuelEndsOnceAndNothingActsAfterItsEnd) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        eng::Random::InitState(seed);
        arena->AIRandomSetSkillList();
        const std::string mine = blue->str_SkillType;
        arena->AIRandomSetSkillList();
        StartDuel(true, mine, blue->str_SkillType);
        // With 60 HP, three full blows of 20 are enough, so a duel can end on an empty gauge well
        // before its last card.
        red->nMaxHp = blue->nMaxHp = 60;
        red->nHp = blue->nHp = 60;
        PlayOut();
        const SentList sent = SentSinceLastCall();
        // A win sends another 1203001 with a 1, so only the closing request with the 0 is counted;
        // a second one would mean that the duel ended twice.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), Sent{"1203001", "1001|0|"}), 1);
        const float redHp = red->nHp, blueHp = blue->nHp;
        const int32_t round = arena->nRound;
        // Delayed calls left over from the duel would show in these seconds as changed HP, another
        // round or another request.
        app.RunSeconds(3);
        EXPECT_FLOAT_EQ(red->nHp, redHp);
        EXPECT_FLOAT_EQ(blue->nHp, blueHp);
        EXPECT_EQ(arena->nRound, round);
        EXPECT_FALSE(arena->bGame);
        EXPECT_TRUE(SentSinceLastCall().empty());
        EXPECT_TRUE(red->fHpFill == 0 || blue->fHpFill == 0 || round == 12);
    }
}

TEST_F(P_FightTest, OpeningDealsANewComputerDeckOfItsTwelveCards) {
    std::set<std::string> decks;
    for (int i = 0; i < 5; ++i) {
        arena->EnablePOP(true);
        duel::CardList cards = blue->lCard;
        std::sort(cards.begin(), cards.end());
        // Sorting removes the shuffle, so this compares which cards were dealt, and how many of
        // each, but not their order.
        EXPECT_EQ(cards, duel::kComputerDeck);
        decks.insert(blue->str_SkillType);
        for (const eng::ui::Sprite* slot : blue->lSkill)
            EXPECT_EQ(slot->spriteName, "skill_non");
        EXPECT_EQ(arena->nRound, 0);
        EXPECT_FLOAT_EQ(red->fHpFill, 1);
        arena->EnablePOP(false);
    }
    // A single repeated shuffle is allowed; five equal ones would mean that opening does not
    // shuffle.
    EXPECT_GT(decks.size(), 1u);
}

}  // namespace
