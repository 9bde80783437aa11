#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Vec.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
}  // namespace eng::ui

// One town button of a map (the world map or the town's castle map). A tap shows the castle
// bubble over it and asks for the castle's figures; while the merchant guild is open in the town
// it picks that town as the guild's relocation target instead.
class Item_Button_Map : public eng::Behaviour {
  public:
    static constexpr int32_t kTownCount = 42;
    // Where the bubble may stand, in the buttons' own space.
    static constexpr eng::Vec2 kBubbleMin{-160, -300};
    static constexpr eng::Vec2 kBubbleMax{1280, 435};
    // The map picture under the towns: the screen's width plus the 1.77 world units it drags.
    static constexpr int kMapWidth = 1860;
    static constexpr float kMapCentreX = 566;

    eng::ui::Sprite* spr_flag = nullptr;
    eng::ui::Label* lb_MapName = nullptr;
    int32_t nMapValue = 0;  // castle number 1 to 42

    // The town's name: caption 17 + n of the text table.
    static std::string TownName(int32_t nMapValue);

    // The 42 towns at their places on a map under parent (the bubble goes beside them).
    static void CreateTowns(eng::GameObject* parent);
    static Item_Button_Map* Create(eng::GameObject* parent, int32_t nMapValue, eng::Vec3 pos);

    void OnMap();

    const eng::MethodTable& Methods() const override;
    void Start() override;
};
