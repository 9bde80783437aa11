#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Sprite;
}

// One falling light of the lord window's and the reward chests' backgrounds. It falls by its speed
// every frame; at the bottom of the screen it shows on (the lord window's while that is shown, else
// the chests') it leaves that screen's list of lights and waits, hidden, to fall again as a new
// light of that screen. A light the list does not hold (the other screen's) keeps falling until its
// own screen clears its lights.
class GiftBox_Line : public eng::Cloneable<GiftBox_Line, eng::Behaviour> {
  public:
    static constexpr float kInventoryBottom = -320;
    static constexpr float kGiftBoxBottom = -540;

    int32_t nID = 0;
    eng::ui::Sprite* spr_Item = nullptr;
    float fSpeed = 1;  // units per frame

    // A light template under parent: its sprite on the same object, inactive until copied.
    static GiftBox_Line* CreateTemplate(eng::GameObject* parent);

    // The lord window's lights (P_Inventory::kLights): a new copy takes the window's next id and a
    // speed and joins its lights; the template destroys the window's lights.
    void TakeLine(eng::Component& window);
    void ClearLights(eng::Component& window);

    const eng::MethodTable& Methods() const override;
    void OnCloned(const eng::CloneMap& map) override;
    void Update() override;
};
