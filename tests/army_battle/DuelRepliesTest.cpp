/*
 * Delivers server replies to the duel's handler and checks what they do to the dialog, arena, card
 * picker, chests and message box, and which requests they send. DeliverHead passes a bare result,
 * DeliverText a result with fields divided by '|'. A duel between lords goes from challenge
 * (122000, 122100) to answer (122200, 122210), card lists (122300), figures (122400) and
 * settlement (122500); a computer duel uses 120100 to 120300. The windows and the flags bAIFight
 * and bStartGame persist between replies, so the same reply can act differently by what is open or
 * waiting. SentSinceLastCall also clears the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "army_battle/DuelRules.h"
#include "core/cGlobalInfos.h"
#include "engine/ui/Button.h"
#include "engine/ui/PopupList.h"
#include "tests/army_battle/DuelTest.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

namespace {

using namespace dueltest;

// A result code that refuses, paired with the text the message box must then show.
struct Refusal {
    uint8_t result;
    const char* text;
};

// Shared by 122000, 122200 and 122210. Results 1 to 3 concern the player's own lord, 4 to 6 the
// opponent, and 7 and 8 the gold and food of each in turn.
const std::vector<Refusal> kChallengeErrors = {
    {1, "군주가 존재하지 않습니다."},
    {2, "군주가 다른 임무를 수행중입니다."},
    {3, "군주가 탈진 상태입니다."},
    {4, "상대군주를 찾을 수 없습니다."},
    {5, "상대군주가 다른 임무를 수행중입니다."},
    {6, "상대군주가 탈진 상태입니다."},
    {7, "약탈전을 하기에는 소지한 금, 군량이 부족합니다."},
    {8, "상대군주가 약탈전을 하기에는 소지한 금, 군량이 부족합니다."},
    {250, kDatabaseText},
};

// Adds the two starting points most of the dialog's tests need: being challenged, and waiting for
// an answer to one's own challenge.
class DuelRepliesTest : public DuelTest {
  protected:
    // Each refusal shows its text with OK closing the box; an unlisted result shows nothing.
    void ExpectRefusals(const std::string& code, const std::vector<Refusal>& refusals,
                        const std::function<void()>& before = {}) {
        for (const Refusal& r : refusals) {
            // to_string promotes the uint8_t to int, so the trace shows the result as a number and
            // not as a character.
            SCOPED_TRACE(code + " " + std::to_string(r.result));
            // An empty std::function tests false, so callers that need no preparation can leave it
            // out.
            if (before) before();
            // The box is closed before each reply; otherwise the text of the previous refusal
            // could still be standing there.
            CloseBox();
            DeliverHead(code, r.result);
            EXPECT_TRUE(BoxShown());
            EXPECT_EQ(BoxText(), r.text);
            EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnExit");
        }
        CloseBox();
        // 77 is in none of the lists, so the box must stay closed for it.
        DeliverHead(code, 77);
        EXPECT_FALSE(BoxShown());
    }

    // The challenged lord's dialog, as a challenge brings it.
    void Challenged(int32_t challenger = kOpponent, int32_t type = 1, const std::string& name = "백호낭자") {
        // With the defaults the body reads 1001|3003|1|백호낭자|, that is challenger, type and name
        // after the first field.
        DeliverText("122100", 0,
                    "1001|" + std::to_string(challenger) + "|" + std::to_string(type) + "|" + name + "|");
    }
    // The challenger's dialog from the lords' list, applied for and waiting.
    void Challenging(int32_t type = 1) {
        // The opponent must be set before OnQuestion, as the request carries this number.
        dialog->nUserUnique = kOpponent;
        dialog->EnablePOP(true, true, type);
        dialog->OnQuestion();
        // Only the reply with result 0 starts the timer and puts the dialog into its waiting
        // state; the request alone does not.
        DeliverHead("122000", 0);
    }
    bool TimerShown() const { return dialog->obj_Timer->activeSelf(); }
};

TEST_F(DuelRepliesTest, TheTicketCountShowsInTheTown) {
    DeliverText("120000", 0, "1001|7|");
    EXPECT_EQ(MainGameUIManager::g_Instance->lb_AIFight_Value->text, "X 7");
    // A body without the count keeps the last figure on screen and logs the lack, so the label
    // never falls back to an empty or zero count here.
    DeliverText("120000", 0, "1001|");
    EXPECT_EQ(MainGameUIManager::g_Instance->lb_AIFight_Value->text, "X 7");
    EXPECT_TRUE(app.LoggedContaining("Duel tickets without their count"));
    ExpectRefusals("120000", {{250, kDatabaseText}});
}

TEST_F(DuelRepliesTest, AnAllowedComputerDuelOpensTheArenaUnderTheCardsWithTheLordAndTheGeneral) {
    // One strength feeds both sides: the general is shown with the lord's own 1,234.
    cGlobalInfos::nSTR = 1234;
    DeliverHead("120100", 0);
    EXPECT_TRUE(Shown(arena->p_Pop));
    EXPECT_TRUE(Shown(select->p_Pop));
    // The greater depth puts the card picker in front of the arena while both are open.
    EXPECT_GT(select->p_Pop->depth, arena->p_Pop->depth);
    EXPECT_EQ(red->lb_HeroName->text, "모래성주");
    EXPECT_EQ(red->spr_Profile->spriteName, MainGameUIManager::ProfileSprite(2));
    EXPECT_EQ(red->lb_Power_Value->text, "1,234");
    EXPECT_EQ(blue->lb_HeroName->text, "적장");
    // Any portrait from 1 to 40 will do. stoi throws on a name that does not start with a number,
    // which fails the test as well.
    const int portrait = std::stoi(blue->spr_Profile->spriteName);
    EXPECT_GE(portrait, 1);
    EXPECT_LE(portrait, 40);
    EXPECT_EQ(blue->lb_Power_Value->text, "1,234");
    // Both windows are closed first so that the last check can tell that a refusal opens no arena.
    arena->EnablePOP(false);
    select->EnablePOP(false);
    ExpectRefusals("120100", {{1, "당근이 부족합니다."},
                              {2, "군주가 다른 임무를 수행하고 있습니다."},
                              {3, "군주가 탈진 상태입니다."},
                              {250, kDatabaseText}});
    EXPECT_FALSE(Shown(arena->p_Pop));
}

// Fault: a refused start left the duel "running", and the arena could not be left.
TEST_F(DuelRepliesTest, ARefusedStartEndsTheDuelThatNeverBeganSoTheArenaCanBeLeft) {
    PlusManager::g_Instance->bAIFight = true;
    DeliverHead("120100", 0);
    // Confirming the cards sets bGame at once, before the server has answered the start.
    select->OnSkillOk();
    ASSERT_TRUE(arena->bGame);
    DeliverHead("120200", 3);
    // The refusal has to take bGame back, since the arena stays open for as long as a duel counts
    // as running.
    EXPECT_FALSE(arena->bGame);
    EXPECT_EQ(red->nHero_AniType, duel::IDLE);
    arena->OnExit();
    EXPECT_FALSE(Shown(arena->p_Pop));
    ExpectRefusals("120200", {{250, kDatabaseText}});
}

TEST_F(DuelRepliesTest, TheResultsAnswerOpensTheChestsOrEndsOrSaysWhyNot) {
    arena->EnablePOP(true);
    // An answer of 2 is neither 1 for chests nor 0 for the end, so nothing opens and no closing is
    // scheduled.
    DeliverText("120300", 0, "1001|2|");
    EXPECT_FALSE(Shown(chests->p_Pop));
    EXPECT_FALSE(proto->IsInvoking("AIFightEnd"));
    DeliverText("120300", 0, "1001|1|");
    EXPECT_TRUE(Shown(chests->p_Pop));
    // The closing answer that follows closes the arena behind the chests.
    DeliverText("120300", 0, "1001|0|");
    // The arena closes after a delay, not within the reply, so the clock has to run before it is
    // checked.
    app.RunSeconds(2.1f);
    EXPECT_FALSE(Shown(arena->p_Pop));
    EXPECT_TRUE(Shown(chests->p_Pop));
    ExpectRefusals("120300", {{1, "0보다 작은정수는 수용할 수 없습니다."},
                              {2, "통신이 원활하지 않아 잠시후에 시도해주세요."},
                              {250, kDatabaseText}});
}

TEST_F(DuelRepliesTest, TheChallengeErrorsSayWhyAndOnlyALostOpponentClosesTheDialog) {
    for (const char* code : {"122000", "122200", "122210"}) {
        for (const Refusal& r : kChallengeErrors) {
            SCOPED_TRACE(std::string(code) + " " + std::to_string(r.result));
            // Opened again for every row, because result 4 in an earlier pass has closed it.
            dialog->EnablePOP(true, true, 1);
            CloseBox();
            DeliverHead(code, r.result);
            EXPECT_TRUE(BoxShown());
            EXPECT_EQ(BoxText(), r.text);
            EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnExit");
            // Result 4 means the opponent cannot be found, so there is nobody left to apply to;
            // after the other results the player may still change or repeat the challenge.
            EXPECT_EQ(Shown(dialog->p_Pop), r.result != 4);
        }
    }
}

TEST_F(DuelRepliesTest, TheChallengerPicksTheTypeSeesTheStakeAndApplies) {
    // The level has to be set before the dialog opens, as the stake is written then: at 55 it is
    // 8,750 gold and 1,750 food.
    LordState::g_Instance->figures.nLevel = 55;
    dialog->nUserUnique = kOpponent;
    dialog->EnablePOP(true, true, 1);
    EXPECT_TRUE(Shown(dialog->p_Pop));
    EXPECT_EQ(dialog->lb_Btn_OK->text, "신청");
    EXPECT_FALSE(TimerShown());
    EXPECT_TRUE(dialog->spr_Arrow->enabled);
    EXPECT_TRUE(dialog->pl_Type->button->isEnabled);
    EXPECT_EQ(dialog->pl_Type->value, "약탈전");
    EXPECT_EQ(dialog->lb_Info->text, P_Fight_MSG::kPlunderInfo);
    EXPECT_EQ(dialog->lb_Item->text, "금 8,750 / 군량 1,750");
    EXPECT_FLOAT_EQ(dialog->spr_Item->alpha, 1);
    // A friendly duel has no stake, so the text goes empty and the icon fades to 0.2.
    dialog->pl_Type->Select("친선전");
    EXPECT_EQ(dialog->lb_Info->text, P_Fight_MSG::kFriendlyInfo);
    EXPECT_EQ(dialog->lb_Item->text, "");
    EXPECT_FLOAT_EQ(dialog->spr_Item->alpha, 0.2f);
    // An entry the list does not know leaves the type at the last valid one, here friendly, which
    // goes out as 0 below.
    dialog->pl_Type->Select("다른것");
    EXPECT_EQ(dialog->nGameType, P_Fight_MSG::kFriendly);
    ASSERT_TRUE(dialog->btn_OK->Click());
    // The request's code is the reply's code with a 1 behind it: 1220001 is answered by 122000.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1220001", "1001|3003|0|"}}));
    DeliverHead("122000", 0);
    EXPECT_TRUE(TimerShown());
    EXPECT_EQ(dialog->lb_Timer->text, "60");
    EXPECT_FALSE(dialog->spr_Arrow->enabled);
    // Once the challenge waits, the button and the type list are locked, so it can neither be sent
    // twice nor changed under way.
    EXPECT_FALSE(dialog->btn_OK->isEnabled);
    EXPECT_FALSE(dialog->pl_Type->button->isEnabled);
}

TEST_F(DuelRepliesTest, TheClosingButtonHidesAnUnsentChallengeAndGivesUpAWaitingOne) {
    dialog->nUserUnique = kOpponent;
    dialog->EnablePOP(true, true, 1);
    // Nothing has been sent yet, so closing only hides the dialog and the server hears nothing.
    dialog->OnExit();
    EXPECT_FALSE(Shown(dialog->p_Pop));
    EXPECT_TRUE(SentSinceLastCall().empty());
    Challenging(1);
    SentSinceLastCall();
    dialog->OnExit();
    // Withdrawing uses the same request as answering a challenge: opponent 3003, type 1, answer 0.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1222001", "1001|3003|1|0|"}}));
    // The dialog stays up until the server confirms with 122200.
    EXPECT_TRUE(Shown(dialog->p_Pop));
    DeliverText("122200", 0, "1001|0|");
    EXPECT_FALSE(Shown(dialog->p_Pop));
}

TEST_F(DuelRepliesTest, TheChallengersTimerWithdrawsAtZeroAndHidesTheDialogASecondLater) {
    Challenging(1);
    SentSinceLastCall();
    // A tick for every whole second gathered, what is over dropped.
    const float zero = SecondsUntil([&] { return dialog->lb_Timer->text == "0"; }, 70);
    // The dropped remainders make the countdown run a little late, hence the margin: if each tick
    // takes 61 frames at 60 a second, sixty ticks last 61 seconds.
    EXPECT_NEAR(zero, 60, 1.5f);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1222001", "1001|3003|1|0|"}}));
    EXPECT_TRUE(Shown(dialog->p_Pop));
    // The hiding is timed from the moment the label reads 0, with two frames of tolerance.
    EXPECT_NEAR(SecondsUntil([&] { return !Shown(dialog->p_Pop); }, 2), 1, 2.0f / 60);
    // Running on shows that the withdrawal is sent once and not with every later tick.
    app.RunSeconds(2);
    EXPECT_TRUE(SentSinceLastCall().empty());
}

TEST_F(DuelRepliesTest, AChallengeOpensTheDialogForTheAnswerWithItsTypeAndSixtySeconds) {
    // The name begins like a colour tag. Its bracket is escaped as [[] so that the label prints it
    // instead of colouring the text.
    Challenged(kOpponent, 0, "[ff0000]백호낭자");
    EXPECT_TRUE(Shown(dialog->p_Pop));
    EXPECT_EQ(dialog->lb_User->text, "[[]ff0000]백호낭자님이 일기토를 신청했습니다.");
    EXPECT_EQ(dialog->nUserUnique, kOpponent);
    EXPECT_EQ(dialog->lb_Btn_OK->text, "수락");
    EXPECT_TRUE(TimerShown());
    EXPECT_EQ(dialog->lb_Timer->text, "60");
    EXPECT_FALSE(dialog->pl_Type->button->isEnabled);
    EXPECT_EQ(dialog->lb_Info->text, P_Fight_MSG::kFriendlyInfo);
    ASSERT_TRUE(dialog->btn_OK->Click());
    // Accepting sends the type that came with the challenge, 0, followed by the answer 1.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1222001", "1001|3003|0|1|"}}));
    // Without its lord or type it is dropped.
    dialog->EnablePOP(false, false, 0);
    // The first body stops after the challenger; the second has type 9, which is neither friendly
    // 0 nor plunder 1.
    DeliverText("122100", 0, "1001|3005|");
    DeliverText("122100", 0, "1001|3005|9|누구|");
    EXPECT_FALSE(Shown(dialog->p_Pop));
    EXPECT_EQ(dialog->nUserUnique, kOpponent);
}

TEST_F(DuelRepliesTest, AChallengeDuringADuelIsRefusedAtOnceWithItsOwnLordAndType) {
    // The dialog gets known contents first, so that any change made by the refused challenge would
    // show.
    dialog->nUserUnique = kOpponent;
    dialog->lb_User->text = "백호낭자님에게 일기토를 신청합니다.";
    arena->EnablePOP(true);
    Challenged(3005, 1, "주작");
    // The refusal takes 3005 and type 1 from the challenge itself; the dialog still names 3003.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1222001", "1001|3005|1|0|"}}));
    EXPECT_FALSE(Shown(dialog->p_Pop));
    EXPECT_EQ(dialog->nUserUnique, kOpponent);
    EXPECT_EQ(dialog->lb_User->text, "백호낭자님에게 일기토를 신청합니다.");
    // This reply confirms the automatic refusal, so there is no dialog to close and nothing to
    // tell the player.
    DeliverText("122200", 0, "1001|0|");
    EXPECT_FALSE(Shown(dialog->p_Pop));
    EXPECT_FALSE(BoxShown());
}

// Fault: a second challenge during a waiting one took over the dialog's opponent.
TEST_F(DuelRepliesTest, ASecondChallengeWhileOneWaitsIsRefusedAndItsAnswerLeavesTheWaitingOneAlone) {
    Challenging(1);
    // Letting five seconds pass makes a restarted timer visible, since it would read 60 again.
    ASSERT_GT(SecondsUntil([&] { return dialog->lb_Timer->text == "55"; }, 10), 0);
    SentSinceLastCall();
    Challenged(3005, 0, "주작");
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1222001", "1001|3005|0|0|"}}));
    EXPECT_EQ(dialog->nUserUnique, kOpponent);
    EXPECT_EQ(dialog->lb_Btn_OK->text, "신청");
    // This reply answers the automatic refusal of 3005. Taken for the player's own withdrawal, it
    // would close a challenge that is still waiting.
    DeliverText("122200", 0, "1001|0|");
    EXPECT_TRUE(Shown(dialog->p_Pop));
    EXPECT_TRUE(TimerShown());
    EXPECT_EQ(dialog->lb_Timer->text, "55");
    // The opponent's own answer still comes through.
    DeliverText("122210", 0, "1001|1|");
    EXPECT_FALSE(Shown(dialog->p_Pop));
    EXPECT_TRUE(Shown(select->p_Pop));
    // The challenged side alike: the first challenge waits for his answer.
    select->EnablePOP(false);
    // An open arena makes a new challenge be refused at once, so it must be closed before the
    // second half.
    arena->EnablePOP(false);
    Challenged(kOpponent, 1);
    Challenged(3005, 1, "주작");
    EXPECT_EQ(dialog->nUserUnique, kOpponent);
    // Again the reply belongs to the refusal of 3005, and the dialog with the first challenger
    // stays open.
    DeliverText("122200", 0, "1001|0|");
    EXPECT_TRUE(Shown(dialog->p_Pop));
}

TEST_F(DuelRepliesTest, AnAnswerSentGoesToTheCardsOrClosesTheDialog) {
    Challenged(kOpponent, 1);
    dialog->OnOK();
    // Both flags are left as an earlier duel might leave them. The acceptance must clear them:
    // bAIFight so that this is a lord's duel, bStartGame so that the first card list reply is
    // taken as the start.
    PlusManager::g_Instance->bAIFight = true;
    proto->bStartGame = true;
    DeliverText("122200", 0, "1001|1|");
    EXPECT_FALSE(Shown(dialog->p_Pop));
    EXPECT_FALSE(PlusManager::g_Instance->bAIFight);
    EXPECT_FALSE(proto->bStartGame);
    EXPECT_TRUE(Shown(arena->p_Pop));
    EXPECT_TRUE(Shown(select->p_Pop));
    select->EnablePOP(false);
    arena->EnablePOP(false);
    Challenged(kOpponent, 1);
    dialog->OnExit();
    DeliverText("122200", 0, "1001|0|");
    EXPECT_FALSE(Shown(dialog->p_Pop));
    EXPECT_FALSE(Shown(arena->p_Pop));
    // Without the answer field the reply can neither open nor close anything for certain, so it is
    // logged.
    DeliverText("122200", 0, "1001|");
    EXPECT_TRUE(app.LoggedContaining("without the answer"));
}

TEST_F(DuelRepliesTest, TheOpponentsAnswerRefusesOrStartsTheDuel) {
    Challenging(1);
    // 122210 carries the other lord's decision, while 122200 confirms one's own; only here is the
    // player told of a refusal.
    DeliverText("122210", 0, "1001|0|");
    EXPECT_FALSE(Shown(dialog->p_Pop));
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), "상대가 신청을 거절하였습니다.");
    CloseBox();
    Challenging(1);
    DeliverText("122210", 0, "1001|1|");
    EXPECT_FALSE(Shown(dialog->p_Pop));
    EXPECT_TRUE(Shown(arena->p_Pop));
    EXPECT_TRUE(Shown(select->p_Pop));
}

// Fault: an acceptance during a duel reopened the arena over it and made it a lord's duel.
TEST_F(DuelRepliesTest, AnAcceptanceDuringADuelOnlyClosesTheDialog) {
    Challenging(1);
    // Card 5 costs neither side anything in a round, so this deck lets the duel run on to round 3.
    StartDuel(true, kQuiet, "5&5&5&5&5&5&5&5&5&5&5&5&");
    ASSERT_GT(SecondsUntil([&] { return arena->nRound == 3; }, 10), 0);
    // The dialog is put back up over the running duel, so that the acceptance has something to
    // close.
    dialog->EnablePOP(true, true, 1);
    DeliverText("122210", 0, "1001|1|");
    EXPECT_FALSE(Shown(dialog->p_Pop));
    EXPECT_TRUE(PlusManager::g_Instance->bAIFight);
    // Round 3 and bGame still standing show that the arena was not opened afresh; bAIFight still
    // being true shows that the kind of duel did not change.
    EXPECT_EQ(arena->nRound, 3);
    EXPECT_FALSE(Shown(select->p_Pop));
    EXPECT_TRUE(arena->bGame);
}

TEST_F(DuelRepliesTest, TheFirstCardListReplyOfEachDuelOnlyMarksTheStartTheNextAskForTheFigures) {
    // The second pass proves that accepting a duel resets bStartGame; were it left true, the first
    // reply of that duel would already ask for the figures.
    for (int duelNumber = 0; duelNumber < 2; ++duelNumber) {
        SCOPED_TRACE(duelNumber);
        Challenged(kOpponent, 1);
        DeliverText("122200", 0, "1001|1|");
        // Drops the answer's own traffic, so that the checks below see only what the card list
        // replies send.
        SentSinceLastCall();
        DeliverText("122300", 0, "1001|OK|");
        EXPECT_TRUE(proto->bStartGame);
        EXPECT_TRUE(SentSinceLastCall().empty());
        DeliverText("122300", 0, "1001|OK|");
        EXPECT_EQ(SentSinceLastCall(), (SentList{{"1224001", "1001|3003|"}}));
        // Left open, the arena would have the next pass's challenge refused.
        select->EnablePOP(false);
        arena->EnablePOP(false);
    }
}

TEST_F(DuelRepliesTest, AListForTheOpponentLiesFaceDownAndOKOrNoListLeaveHimAComputerDeck) {
    Challenged(kOpponent, 1);
    DeliverText("122200", 0, "1001|1|");
    // The opponent holds a deck as soon as the duel opens; a plain OK must not replace it.
    const std::string dealt = blue->str_SkillType;
    DeliverText("122300", 0, "1001|OK|");
    EXPECT_EQ(blue->str_SkillType, dealt);
    DeliverText("122300", 0, "1001|6&5&4&3&2&1&6&5&4&3&2&1&|");
    EXPECT_EQ(blue->lCard, (duel::CardList{6, 5, 4, 3, 2, 1, 6, 5, 4, 3, 2, 1}));
    // The cards are known to the game at this point but stay hidden from the player.
    EXPECT_EQ(blue->lSkill[0]->spriteName, "skill_non");
    SentSinceLastCall();
    // Result 1 brings no list. The opponent is dealt the computer deck and the figures are still
    // asked for, so the duel goes on.
    DeliverHead("122300", 1);
    duel::CardList deck = blue->lCard;
    // The deal is in random order, so a sorted copy is compared; this relies on kComputerDeck
    // being in ascending order.
    std::sort(deck.begin(), deck.end());
    EXPECT_EQ(deck, duel::kComputerDeck);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1224001", "1001|3003|"}}));
    // Fault: a short list used to be read past its end; its missing rounds are no cards.
    DeliverText("122300", 0, "1001|1&2&|");
    EXPECT_EQ(blue->lCard[1], 2);
    EXPECT_EQ(blue->lCard[2], duel::kNoCard);
    EXPECT_EQ(blue->lCard[11], duel::kNoCard);
    ExpectRefusals("122300", {{250, kDatabaseText}});
}

TEST_F(DuelRepliesTest, TheFiguresNameBothLordsAndStartTheDuel) {
    LordState::g_Instance->figures.nSTR = 4321;
    Challenged(kOpponent, 1);
    DeliverText("122200", 0, "1001|1|");
    // Three figures for the player come first, then three for the opponent, then name, portrait
    // and strength. The third of each set is divided by 3 for the health: 300 gives 100 and 330
    // gives 110.
    DeliverText("122400", 0, "1001|25|4|300|30|5|330|백호낭자|3|8,100|");
    EXPECT_FALSE(Shown(select->p_Pop));
    EXPECT_TRUE(arena->bTime);
    EXPECT_EQ(red->lb_HeroName->text, "모래성주");
    EXPECT_EQ(red->spr_Profile->spriteName, MainGameUIManager::ProfileSprite(2));
    EXPECT_EQ(red->lb_Power_Value->text, "4,321");
    EXPECT_EQ(blue->lb_HeroName->text, "백호낭자");
    EXPECT_EQ(blue->spr_Profile->spriteName, MainGameUIManager::ProfileSprite(3));
    EXPECT_EQ(blue->lb_Power_Value->text, "8,100");
    EXPECT_EQ(red->nMaxHp, 100);
    EXPECT_EQ(red->nPower, 25);
    EXPECT_EQ(blue->nMaxHp, 110);
    EXPECT_EQ(blue->nPower, 30);
    EXPECT_EQ(blue->nDefense, 5);
    // An opponent's portrait out of 1 to 3 leaves the one shown.
    arena->EnablePOP(true);
    select->EnablePOP(true);
    // Portrait 9 is passed over, but the rest of the reply counts, so the name still changes.
    DeliverText("122400", 0, "1001|25|4|300|30|5|330|청룡|9|1|");
    EXPECT_EQ(blue->spr_Profile->spriteName, MainGameUIManager::ProfileSprite(3));
    EXPECT_EQ(blue->lb_HeroName->text, "청룡");
    // The x stands where the opponent's power should be a number, and the reply is logged as
    // incomplete.
    DeliverText("122400", 0, "1001|25|4|300|x|5|330|청룡|9|1|");
    EXPECT_TRUE(app.LoggedContaining("Duel figures incomplete"));
    ExpectRefusals("122400", {{250, kDatabaseText}});
}

// Fault: the figures of every list resent restarted the duel under way.
TEST_F(DuelRepliesTest, FiguresThatComeOnceTheDuelRunsChangeNothing) {
    Challenged(kOpponent, 1);
    DeliverText("122200", 0, "1001|1|");
    DeliverText("122400", 0, "1001|20|0|300|20|0|300|백호낭자|3|100|");
    // Card 1 beats card 3, so the opponent loses health in round one and a restart would be seen
    // as a refill to 100.
    blue->SetSkillList("3&3&3&3&3&3&3&3&3&3&3&3&");
    red->SetSkillList("1&1&1&1&1&1&1&1&1&1&1&1&");
    // Ends the time for choosing cards, so the first round can begin.
    arena->nTime = 0;
    ASSERT_GT(SecondsUntil([&] { return arena->nRound == 2; }, 15), 0);
    const float hp = blue->nHp;
    ASSERT_LT(hp, 100);
    // A late list and late figures both arrive. The opponent's first card must stay 3 and not
    // become 2, and his health and the round must stand.
    DeliverText("122300", 0, "1001|2&2&2&|");
    DeliverText("122400", 0, "1001|20|0|300|20|0|300|백호낭자|3|100|");
    EXPECT_FLOAT_EQ(blue->nHp, hp);
    EXPECT_EQ(blue->nMaxHp, 100);
    EXPECT_FALSE(arena->bTime);
    EXPECT_EQ(blue->lCard[0], 3);
    EXPECT_EQ(arena->nRound, 2);
}

TEST_F(DuelRepliesTest, TheSettlementSaysWhatWasWonOrLostAndAsksForTheMoney) {
    // The first figure after 1001 is 1 for a win and 0 for a loss; gold and food follow and are
    // shown with thousands separators.
    DeliverText("122500", 0, "1001|1|8750|1750|");
    EXPECT_EQ(BoxText(), "일기토에서 승리하였습니다.\n\n금 8,750 /  군량 1,750 획득");
    EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnExit");
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1140001", "1001|"}}));
    DeliverText("122500", 0, "1001|0|0|0|");
    EXPECT_EQ(BoxText(), "일기토에서 패배하였습니다.\n\n금 0 /  군량 0 소실");
    // The box of the settlement before is still open, and it must be gone to show that the
    // incomplete one opens none.
    CloseBox();
    DeliverText("122500", 0, "1001|1|");
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(app.LoggedContaining("without its gold and food"));
    ExpectRefusals("122500", {{250, kDatabaseText}});
}

}  // namespace
