#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"
#include "engine/object/Vec.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Sprite;
}

// A moving picture of the tower's lane: the units' shots, the lord's falling blades (type 4, an effect
// moved by its tween, removed after 3 s), the snow of the ice and its flakes. Any type but 4 flies
// along its right axis at `speed` scene units a second, or falls when it is a snowflake. A shot is
// only the picture of a hit already dealt: it ends at the first monster or the gate it meets (the
// special bullet passes boomcount - 1 of them and bursts at the next).
class bullet : public eng::Cloneable<bullet, eng::Behaviour> {
  public:
    static constexpr int32_t kArrow = 0;
    static constexpr int32_t kBullet = 1;
    static constexpr int32_t kFireArrow = 2;
    static constexpr int32_t kSpecialBullet = 3;
    static constexpr int32_t kEffect = 4;
    static constexpr float kEffectLife = 3;
    static constexpr int32_t kSpecialBursts = 3;  // the special bullet bursts at its third
    static constexpr float kImpactLife = 0.6f;

    int32_t boomcount = 0;
    int32_t bulettype = 0;
    eng::ui::Sprite* sprbullet = nullptr;
    float speed = 1.2f;
    eng::GameObject* objsnow = nullptr;  // the snowflake template, kept hidden
    bool snowflke = false;
    bool snowBG = false;

    // A shot's template under parent, hidden, of type 0 to 3: its picture, its box (kept small, it
    // meets monsters and the gate) and its frame animation for the impact.
    static bullet* CreateTemplate(eng::GameObject* parent, const char* name, int32_t type, eng::Vec2 size);

    // A blade has landed: it shows its strike and goes a second later.
    void swordarrive();
    // One snowflake a frame while the object is shown.
    eng::Routine makesnow();

    const eng::MethodTable& Methods() const override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnCloned(const eng::CloneMap& map) override;

  private:
    // Stops where it is and shows its impact, then goes.
    void Impact(const char* picture, const char* frames);
};
