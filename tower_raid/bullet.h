#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Sprite;
}

// A moving picture of the tower's lane: the units' shots, the lord's falling blades (type 4, an effect
// moved by its tween, removed after 3 s), the snow of the ice and its flakes. Any type but 4 flies
// along its right axis at `speed` scene units a second, or falls when it is a snowflake.
class bullet : public eng::Cloneable<bullet, eng::Behaviour> {
  public:
    static constexpr int32_t kArrow = 0;
    static constexpr int32_t kBullet = 1;
    static constexpr int32_t kFireArrow = 2;
    static constexpr int32_t kSpecialBullet = 3;
    static constexpr int32_t kEffect = 4;
    static constexpr float kEffectLife = 3;

    int32_t boomcount = 0;
    int32_t bulettype = 0;
    eng::ui::Sprite* sprbullet = nullptr;
    float speed = 1.2f;
    eng::GameObject* objsnow = nullptr;  // the snowflake template, kept hidden
    bool snowflke = false;
    bool snowBG = false;

    // A blade has landed: it shows its strike and goes a second later.
    void swordarrive();
    // One snowflake a frame while the object is shown.
    eng::Routine makesnow();

    const eng::MethodTable& Methods() const override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnCloned(const eng::CloneMap& map) override;
};
