#pragma once

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class LZItemSlot;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Sprite;
}

// The card under the finger while one is dragged. On a phone, a card let go outside every slot
// goes back to the hand; with a mouse it stays on the pointer until it is let go over a slot.
class LZCursor : public eng::Behaviour {
  public:
    static inline LZCursor* instance = nullptr;
    // The slot the dragged card came from.
    static inline eng::Ref<LZItemSlot> tempSlot;

    eng::ui::Sprite* mSprite = nullptr;

    static LZCursor* Create(eng::GameObject* parent);

    // "" hides the card; any other sprite shows it at the pointer.
    static void Set(const std::string& spriteName);
    static void Clear() { Set({}); }
    bool Shown() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void FollowPointer();
};
