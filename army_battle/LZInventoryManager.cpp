/*
 * Keeps the selection's two rows of card slots and moves cards between them. SetupEquiptSlot deals
 * itemSpriteNames, filled in Create, into the hand; RandomFill moves what is left there into the
 * play order, and SelectedCards reads that order out. The carried card lives in
 * LZItemSlot::mDraggedItem and shows through LZCursor, so SetupEquiptSlot, ClearItem and
 * ReturnDragged clear both. Null slots are skipped.
 */
#include "army_battle/LZInventoryManager.h"

#include "army_battle/LZCursor.h"
#include "army_battle/LZItemSlot.h"
#include "engine/object/GameObject.h"
#include "engine/time/Random.h"
#include "engine/ui/WidgetBuilder.h"

LZInventoryManager* LZInventoryManager::Create(eng::GameObject* parent) {
    eng::GameObject* obj = eng::ui::WidgetBuilder().Group(parent, "LZInventoryManager");
    auto* self = obj->AddComponent<LZInventoryManager>();
    for (size_t i = 0; i < duel::kRounds; ++i)
        self->itemSpriteNames[i] = duel::SpriteOfCard(duel::kComputerDeck[i]);
    return self;
}

void LZInventoryManager::Awake() {
    g_Instance = this;
}

void LZInventoryManager::OnDestroy() {
    // Only the current instance clears the pointer, so destroying an older manager leaves a newer
    // one in place.
    if (g_Instance == this) g_Instance = nullptr;
}

void LZInventoryManager::SetupEquiptSlot() {
    LZItemSlot::mDraggedItem.reset();
    LZCursor::Clear();
    for (LZItemSlot* slot : SelectSlots)
        if (slot) slot->SetSlot(std::nullopt);
    for (size_t i = 0; i < equipSlots.size(); ++i)
        if (equipSlots[i]) equipSlots[i]->SetSlot(LZItemData{itemSpriteNames[i]});
}

void LZInventoryManager::ClearItem() {
    LZCursor::Clear();
    for (size_t i = 0; i < equipSlots.size(); ++i) {
        if (equipSlots[i]) equipSlots[i]->SetSlot(std::nullopt);
        if (SelectSlots[i]) SelectSlots[i]->SetSlot(std::nullopt);
    }
    LZItemSlot::mDraggedItem.reset();
}

bool LZInventoryManager::ReturnToHand(const LZItemData& card) {
    for (LZItemSlot* slot : equipSlots)
        if (slot && !slot->HasCard()) {
            slot->SetSlot(card);
            return true;
        }
    return false;
}

void LZInventoryManager::ReturnDragged() {
    if (!LZItemSlot::mDraggedItem) return;
    // Copied first, because the reset below empties the optional that holds the card.
    const LZItemData card = *LZItemSlot::mDraggedItem;
    LZItemSlot::mDraggedItem.reset();
    LZCursor::Clear();
    ReturnToHand(card);
}

void LZInventoryManager::RandomFill() {
    // Hand slots by their index, dealt into the empty places of the play order.
    std::array<int32_t, duel::kRounds> hand{};
    // With cards in hand slots 0 and 3, hand begins 0, 3 and held is 2.
    size_t held = 0;
    for (size_t i = 0; i < equipSlots.size(); ++i)
        if (equipSlots[i] && equipSlots[i]->HasCard()) hand[held++] = static_cast<int32_t>(i);
    // Marks a place that is occupied or has no slot, so that only real empty places are offered as
    // kNoCard.
    constexpr int32_t kTaken = -2;
    std::array<int32_t, duel::kRounds> places{};
    for (size_t i = 0; i < SelectSlots.size(); ++i)
        places[i] = SelectSlots[i] && !SelectSlots[i]->HasCard() ? duel::kNoCard : kTaken;
    duel::PlaceAtRandom(hand.data(), held, places.data(), places.size(),
                        [](int32_t n) { return eng::Random::Range(0, n); });
    for (size_t i = 0; i < places.size(); ++i) {
        // Still negative means no hand slot was dealt here: the place was taken, or the cards ran
        // out.
        if (places[i] < 0) continue;
        LZItemSlot* from = equipSlots[static_cast<size_t>(places[i])];
        SelectSlots[i]->SetSlot(from->mItem);
        from->SetSlot(std::nullopt);
    }
}

duel::CardList LZInventoryManager::SelectedCards() const {
    duel::CardList cards;
    // An empty place stays kNoCard, so each card keeps the index of its place.
    cards.fill(duel::kNoCard);
    for (size_t i = 0; i < SelectSlots.size(); ++i)
        if (SelectSlots[i] && SelectSlots[i]->mItem)
            cards[i] = duel::FindSkillType(SelectSlots[i]->mItem->spriteName);
    return cards;
}
