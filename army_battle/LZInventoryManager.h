#pragma once

#include <array>
#include <optional>
#include <string>

#include "army_battle/DuelRules.h"
#include "army_battle/LZItemData.h"
#include "engine/object/Behaviour.h"

class LZItemSlot;
namespace eng {
class GameObject;
}

// The selection's two rows of twelve slots: the hand the player's cards start in, and the play
// order they are laid into.
class LZInventoryManager : public eng::Behaviour {
  public:
    static inline LZInventoryManager* g_Instance = nullptr;

    std::array<LZItemSlot*, duel::kRounds> equipSlots{};   // the hand
    std::array<LZItemSlot*, duel::kRounds> SelectSlots{};  // the play order
    // The player's cards, one per hand slot: the same twelve as the computer's deck.
    std::array<std::string, duel::kRounds> itemSpriteNames{};

    static LZInventoryManager* Create(eng::GameObject* parent);

    // Nothing carried, the play order empty and every card back in its hand slot.
    void SetupEquiptSlot();
    // The cursor cleared and the cards of the hand and of the play order forgotten.
    void ClearItem();
    // A card back into the first empty hand slot; false when the hand is full.
    bool ReturnToHand(const LZItemData& card);
    // The card carried, if any, back into the hand.
    void ReturnDragged();
    // The cards left in the hand go, in hand order, each to a random empty place of the play order.
    void RandomFill();
    // The play order as a card list.
    duel::CardList SelectedCards() const;

    void Awake() override;
    void OnDestroy() override;
};
