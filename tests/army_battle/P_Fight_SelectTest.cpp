/*
 * Plays the card selection before a duel with injected pointer events and checks the order that
 * reaches the arena. Twelve cards start in the hand, equipSlots, and are dragged into the play
 * order, SelectSlots; a card on its way is in neither row but in the static
 * LZItemSlot::mDraggedItem, with LZCursor drawing it. OnSkillOk, or the end of the thirty seconds,
 * deals the cards not yet laid into the free places. Against the computer the arena then starts at
 * once, while against a lord the list is sent and StartGame waits for the figures of both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "army_battle/DuelRules.h"
#include "army_battle/LZCursor.h"
#include "core/LTEXTUI.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "tests/army_battle/DuelTest.h"

namespace {

using namespace dueltest;

// A desktop device that reports Android, so the touch rules for dropped cards can be tested on the
// machine that runs the tests.
class Phone : public eng::platform::DesktopDevice {
  public:
    bool IsAndroid() const override { return true; }
};

class P_Fight_SelectTest : public DuelTest {
  protected:
    void TearDown() override {
        // The device is global, so a Phone left in place would change the drop rules for the tests
        // that follow.
        eng::platform::Device::Set(nullptr);
        DuelTest::TearDown();
    }

    void Open(bool computer) {
        // The kind of duel is set before the pop-ups open, and the arena opens before the
        // selection, which hands its result over to it.
        PlusManager::g_Instance->bAIFight = computer;
        arena->EnablePOP(true);
        select->EnablePOP(true);
        app.RunFrames(1);
    }

    static eng::Vec2 At(const LZItemSlot* slot) {
        const eng::Vec3 p = slot->btn_Slot->gameObject()->WorldPosition();
        // Slots are placed in UI coordinates but the pointer works in screen coordinates, hence
        // the conversion.
        return eng::ui::UIToScreen({p.x, p.y});
    }
    static eng::Vec2 Outside() { return eng::ui::UIToScreen({330, -600}); }

    void Pointer(eng::PointerPhase phase, eng::Vec2 at) {
        eng::Input::InjectPointer(phase, at);
        // Each event gets a frame of its own, so a press, a move and a release are handled one
        // after another.
        app.RunFrames(1);
    }
    // Down on one place, over to another, up there.
    void Drag(eng::Vec2 from, eng::Vec2 to) {
        Pointer(eng::PointerPhase::Down, from);
        Pointer(eng::PointerPhase::Move, to);
        Pointer(eng::PointerPhase::Up, to);
    }
    LZItemSlot* Hand(size_t i) const { return slots->equipSlots[i]; }
    LZItemSlot* Place(size_t i) const { return slots->SelectSlots[i]; }

    // The cards of twelve slots by their sprites; "" for an empty one, checked against the icons.
    static std::vector<std::string> Cards(const std::array<LZItemSlot*, duel::kRounds>& row) {
        std::vector<std::string> cards;
        for (const LZItemSlot* s : row) {
            EXPECT_EQ(s->icon->enabled, s->HasCard());
            cards.push_back(s->mItem ? s->mItem->spriteName : std::string());
        }
        return cards;
    }
    size_t CardsInAll() const {
        // The card in the air counts as well. The total has to stay at twelve through every drag,
        // swap and drop, so a lost or doubled card shows up here.
        size_t n = LZItemSlot::mDraggedItem ? 1 : 0;
        for (const auto* row : {&slots->equipSlots, &slots->SelectSlots})
            for (const LZItemSlot* s : *row)
                n += s->HasCard();
        return n;
    }
    bool CursorShown() const { return LZCursor::instance && LZCursor::instance->Shown(); }
};

TEST_F(P_Fight_SelectTest, OpeningLaysTheTwelveCardsOfTheDeckInTheHandWithThirtySeconds) {
    Open(true);
    EXPECT_TRUE(Shown(select->p_Pop));
    EXPECT_TRUE(select->bTime);
    EXPECT_EQ(select->lb_Time->text, "30");
    const std::vector<std::string> hand = Cards(slots->equipSlots);
    for (size_t i = 0; i < hand.size(); ++i)
        EXPECT_EQ(hand[i], duel::SpriteOfCard(duel::kComputerDeck[i]));
    EXPECT_EQ(Cards(slots->SelectSlots), std::vector<std::string>(12));
    EXPECT_FALSE(select->lb_SkillInfo->enabled);
    EXPECT_TRUE(select->btn_SkillOK->isEnabled);
}

TEST_F(P_Fight_SelectTest, TheDuelsCaptionsAreTheirLinesOfTheTextTable) {
    const std::vector<std::pair<LTEXTUIIDX, int>> lines = {
        {LTEXTUIIDX::MAIN_FIGHT_TITLE, 113},
        {LTEXTUIIDX::MAIN_FIGHT_USERINFO_POWER, 114},
        {LTEXTUIIDX::MAIN_FIGHT_SELECT_TITLE, 115},
        {LTEXTUIIDX::MAIN_FIGHT_SELECT_SKILL_INFO1, 116},
        {LTEXTUIIDX::MAIN_FIGHT_SELECT_SKILL_INFO6, 121},
        {LTEXTUIIDX::MAIN_GIFTBOX_TITLE, 202},
        {LTEXTUIIDX::MAIN_GIFTBOX_BOTTOM_TITLE, 203},
        {LTEXTUIIDX::MAIN_GIFTBOX_BTN_FREEAD, 204},
    };
    // The enumerators are used as line numbers of the text table, so one inserted in the wrong
    // place would shift the captions after it.
    for (const auto& [line, index] : lines)
        EXPECT_EQ(static_cast<int>(line), index);
    EXPECT_EQ(arena->lb_Title->text, LTEXTUI::get(LTEXTUIIDX::MAIN_FIGHT_TITLE));
    EXPECT_EQ(red->lb_Power_Title->text, LTEXTUI::get(LTEXTUIIDX::MAIN_FIGHT_USERINFO_POWER));
    EXPECT_EQ(select->lb_Title->text, LTEXTUI::get(LTEXTUIIDX::MAIN_FIGHT_SELECT_TITLE));
    EXPECT_EQ(chests->lb_Title->text, LTEXTUI::get(LTEXTUIIDX::MAIN_GIFTBOX_TITLE));
    EXPECT_EQ(chests->lb_Bottom_Title->text, LTEXTUI::get(LTEXTUIIDX::MAIN_GIFTBOX_BOTTOM_TITLE));
    EXPECT_EQ(chests->lb_Btn_FreeAD->text, LTEXTUI::get(LTEXTUIIDX::MAIN_GIFTBOX_BTN_FREEAD));
    EXPECT_FALSE(arena->lb_Title->text.empty());
}

TEST_F(P_Fight_SelectTest, ACardIsDraggedFromTheHandIntoThePlayOrderAndBetweenPlaces) {
    Open(true);
    Drag(At(Hand(0)), At(Place(3)));
    EXPECT_EQ(Cards(slots->SelectSlots)[3], "skill1");
    EXPECT_FALSE(Hand(0)->HasCard());
    EXPECT_FALSE(CursorShown());
    Drag(At(Place(3)), At(Place(7)));
    EXPECT_FALSE(Place(3)->HasCard());
    EXPECT_EQ(Place(7)->mItem->spriteName, "skill1");
    // Let go where it was picked up, it stays.
    Drag(At(Place(7)), At(Place(7)));
    EXPECT_EQ(Place(7)->mItem->spriteName, "skill1");
    EXPECT_EQ(CardsInAll(), 12u);
}

TEST_F(P_Fight_SelectTest, ACardDroppedOnATakenPlaceSwapsWithItTheOtherGoingWhereTheFirstCameFrom) {
    Open(true);
    Drag(At(Hand(0)), At(Place(0)));
    Drag(At(Hand(11)), At(Place(0)));
    // The card that was there goes to hand slot 11, where the new card came from, and not to slot
    // 0, where it had started.
    EXPECT_EQ(Place(0)->mItem->spriteName, "skill6");
    EXPECT_EQ(Hand(11)->mItem->spriteName, "skill1");
    EXPECT_FALSE(Hand(0)->HasCard());
    EXPECT_EQ(CardsInAll(), 12u);
}

TEST_F(P_Fight_SelectTest, PressingACardShowsItsHelpAndPressingAnEmptySlotDoesNothing) {
    Open(true);
    Pointer(eng::PointerPhase::Down, At(Hand(11)));
    EXPECT_TRUE(select->lb_SkillInfo->enabled);
    EXPECT_EQ(select->lb_SkillInfo->text, LTEXTUI::get(LTEXTUIIDX::MAIN_FIGHT_SELECT_SKILL_INFO6));
    EXPECT_EQ(LZItemSlot::mDraggedItem, LZItemData{"skill6"});
    EXPECT_TRUE(CursorShown());
    Pointer(eng::PointerPhase::Up, At(Hand(11)));
    EXPECT_EQ(LZCursor::instance->mSprite->spriteName, "skill6");
    // The picked card is put back by hand, so that the press on the empty slot starts with nothing
    // held and twelve cards laid out.
    LZItemSlot::mDraggedItem.reset();
    LZCursor::Clear();
    Hand(11)->SetSlot(LZItemData{"skill6"});
    select->lb_SkillInfo->enabled = false;
    Pointer(eng::PointerPhase::Down, At(Place(2)));
    Pointer(eng::PointerPhase::Up, At(Place(2)));
    EXPECT_FALSE(select->lb_SkillInfo->enabled);
    EXPECT_FALSE(LZItemSlot::mDraggedItem);
    EXPECT_EQ(CardsInAll(), 12u);
}

TEST_F(P_Fight_SelectTest, OnAPhoneACardLetGoOutsideTheSlotsGoesBackToTheFirstEmptyHandSlot) {
    eng::platform::Device::Set(std::make_unique<Phone>());
    Open(true);
    Drag(At(Hand(0)), At(Place(0)));
    Drag(At(Hand(5)), Outside());
    EXPECT_FALSE(LZItemSlot::mDraggedItem);
    EXPECT_FALSE(CursorShown());
    // Slot 0 is the first empty one, so the card from slot 5 lands there and not in its old place.
    EXPECT_EQ(Hand(0)->mItem->spriteName, "skill3");
    EXPECT_FALSE(Hand(5)->HasCard());
    // A tap only picks the card up: let go, it goes back too.
    Pointer(eng::PointerPhase::Down, At(Hand(11)));
    Pointer(eng::PointerPhase::Up, At(Hand(11)));
    // With slot 0 filled again, slot 5 is now the first empty one, ahead of slot 11 that the card
    // has just left.
    EXPECT_EQ(Hand(5)->mItem->spriteName, "skill6");
    EXPECT_EQ(CardsInAll(), 12u);
}

TEST_F(P_Fight_SelectTest, WithAMouseACardLetGoOutsideStaysOnThePointerUntilLetGoOverASlot) {
    Open(true);
    Drag(At(Hand(5)), Outside());
    EXPECT_EQ(LZItemSlot::mDraggedItem, LZItemData{"skill3"});
    EXPECT_TRUE(CursorShown());
    app.RunFrames(10);
    EXPECT_TRUE(CursorShown());
    Pointer(eng::PointerPhase::Move, eng::ui::UIToScreen({12.3f, 100.6f}));
    // The cursor sits on whole units, rounded to the nearest: 12.3 becomes 12 and 100.6 becomes
    // 101.
    EXPECT_EQ(LZCursor::instance->gameObject()->WorldPosition().x, 12);
    EXPECT_EQ(LZCursor::instance->gameObject()->WorldPosition().y, 101);
    // The press outside does not drop the held card; only the release over a slot does.
    Drag(Outside(), At(Place(4)));
    EXPECT_EQ(Place(4)->mItem->spriteName, "skill3");
    EXPECT_FALSE(CursorShown());
}

TEST_F(P_Fight_SelectTest, OKWithNothingLaidDealsEveryCardAndAnyOrderCanCome) {
    std::vector<std::set<std::string>> seen(12);
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        eng::Random::InitState(seed);
        Open(true);
        select->OnSkillOk();
        duel::CardList cards = duel::ReadCardList(select->strSelectSkillList);
        for (size_t i = 0; i < cards.size(); ++i)
            seen[i].insert(std::to_string(cards[i]));
        std::sort(cards.begin(), cards.end());
        // The list must be the full deck in some order, without a card dealt twice or left out.
        EXPECT_EQ(cards, duel::kComputerDeck);
        EXPECT_EQ(red->str_SkillType, select->strSelectSkillList);
        EXPECT_FALSE(Shown(select->p_Pop));
    }
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_GE(seen[i].size(), 4u) << "place " << i;
}

TEST_F(P_Fight_SelectTest, TheFillKeepsWhatWasLaidAndDealsOnlyTheRest) {
    Open(true);
    Drag(At(Hand(11)), At(Place(0)));
    Drag(At(Hand(0)), At(Place(11)));
    select->OnSkillOk();
    const duel::CardList cards = duel::ReadCardList(select->strSelectSkillList);
    // The laid cards keep their places at both ends of the list, so the fill may only touch the
    // ten places between them.
    EXPECT_EQ(cards[0], 6);
    EXPECT_EQ(cards[11], 1);
    EXPECT_EQ(std::count(cards.begin(), cards.end(), duel::kNoCard), 0);
}

// Fault: OK, or the end of the time, while a card was held used to leave a place without a card.
TEST_F(P_Fight_SelectTest, ACardHeldAtOKIsDealtWithTheRest) {
    Open(true);
    Drag(At(Hand(0)), At(Place(0)));
    Drag(At(Hand(7)), Outside());
    // Confirms that the card is really in the air: at this point it is in neither row, so the fill
    // has to take it from mDraggedItem.
    ASSERT_TRUE(LZItemSlot::mDraggedItem);
    select->OnSkillOk();
    duel::CardList cards = duel::ReadCardList(select->strSelectSkillList);
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(cards, duel::kComputerDeck);
    EXPECT_FALSE(LZItemSlot::mDraggedItem);
    EXPECT_FALSE(CursorShown());
}

TEST_F(P_Fight_SelectTest, TheEndOfTheTimeStartsTheComputerDuel) {
    Open(true);
    EXPECT_NEAR(SecondsUntil([&] { return select->lb_Time->text == "0"; }, 40), 30 - 1.0f / 60, 0.5f);
    // The 0 is still shown with the pop-up open; the duel starts on a later tick, within the two
    // seconds allowed below.
    EXPECT_TRUE(Shown(select->p_Pop));
    ASSERT_GT(SecondsUntil([&] { return !Shown(select->p_Pop); }, 2), 0);
    EXPECT_TRUE(arena->bTime);
    EXPECT_TRUE(arena->bGame);
    EXPECT_EQ(arena->lb_Time->text, "3");
    // A duel against the computer uses fixed figures, 100 HP and a power of 20, and waits for no
    // reply here.
    EXPECT_EQ(red->nMaxHp, 100);
    EXPECT_EQ(blue->nPower, 20);
    // The clock is wound back on closing, ready for the next opening.
    EXPECT_EQ(select->nTime, P_Fight_Select::kSeconds);
    EXPECT_EQ(select->lb_Time->text, "30");
}

TEST_F(P_Fight_SelectTest, AgainstALordTheListGoesAtOKAndAgainEverySecondAfterTheTimeUntilTheFiguresCome) {
    dialog->nUserUnique = kOpponent;
    Open(false);
    select->OnSkillOk();
    const SentList first = SentSinceLastCall();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].code, "1223001");
    EXPECT_EQ(first[0].body, "1001|3003|" + select->strUserSkill + "|");
    EXPECT_TRUE(Shown(select->p_Pop));
    // The pop-up stays open and the countdown goes on, because the duel cannot begin without the
    // lord's figures.
    EXPECT_TRUE(select->bTime);
    ASSERT_GT(SecondsUntil([&] { return select->nTime == 0; }, 40), 0);
    app.RunSeconds(3.5f);
    const SentList again = SentSinceLastCall();
    // Three and a half seconds after zero make three repeats. This list also covers the whole
    // countdown, so nothing was repeated before the time was up, and each repeat carries the order
    // dealt at OK.
    EXPECT_EQ(again, SentList(3, first[0]));
    EXPECT_EQ(select->nTime, 0);
    select->StartGame(20, 1, 300, 25, 2, 330);
    app.RunSeconds(2);
    EXPECT_TRUE(SentSinceLastCall().empty());
}

TEST_F(P_Fight_SelectTest, TheLordsFiguresStartTheArenaWithAThirdOfTheirHP) {
    Open(false);
    select->StartGame(30, 5, 100, 40, 6, 101);
    EXPECT_FALSE(Shown(select->p_Pop));
    EXPECT_FALSE(select->bTime);
    EXPECT_TRUE(arena->bGame);
    EXPECT_EQ(arena->lb_Time->text, "3");
    EXPECT_EQ(red->nMaxHp, 33);
    EXPECT_FLOAT_EQ(red->nHp, 33);
    EXPECT_EQ(red->nDefense, 5);
    EXPECT_EQ(red->nPower, 30);
    // The third is cut to a whole number: 100 / 3 and 101 / 3 both give 33.
    EXPECT_EQ(blue->nMaxHp, 33);
    EXPECT_EQ(blue->nDefense, 6);
    EXPECT_EQ(blue->nPower, 40);
}

TEST_F(P_Fight_SelectTest, ClosingStopsAndResetsTheCountdownAndLeavesTheArenaWithoutADuel) {
    Open(true);
    app.RunSeconds(3.2f);
    // A card is picked up just before closing, so the exit has to cope with one that is in no
    // slot.
    Pointer(eng::PointerPhase::Down, At(Hand(3)));
    select->OnExit();
    EXPECT_FALSE(Shown(select->p_Pop));
    EXPECT_FALSE(select->bTime);
    EXPECT_EQ(select->lb_Time->text, "30");
    EXPECT_FALSE(select->lb_SkillInfo->enabled);
    EXPECT_TRUE(Shown(arena->p_Pop));
    EXPECT_FALSE(arena->bGame);
    // No duel is running, so the arena accepts the exit at once.
    arena->OnExit();
    EXPECT_FALSE(Shown(arena->p_Pop));
    // Opened again, every card is back in the hand.
    Pointer(eng::PointerPhase::Up, Outside());
    Open(true);
    EXPECT_EQ(CardsInAll(), 12u);
    EXPECT_FALSE(LZItemSlot::mDraggedItem);
    EXPECT_FALSE(CursorShown());
}

}  // namespace
