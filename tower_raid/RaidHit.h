#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Vec.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
}  // namespace eng::ui

// How one blow of the raid lands, alike for the lord struck by a monster and a monster struck by the
// lord. Chances are percentages tested against draws of 0 to 999: a chance of p happens when p × 10
// is above its draw. The three draws are evasion's, block's and the attacker's critical's.
struct RaidHit {
    static constexpr int32_t kCritical = 0;  // the floating text's styles
    static constexpr int32_t kDamage = 1;
    static constexpr int32_t kEvaded = 2;
    static constexpr int32_t kBlocked = 3;
    static constexpr int kDrawEnd = 1000;  // draws are 0 to 999

    int32_t style = kDamage;
    float damage = 0;  // HP the blow takes

    // force: the attack less the defender's defence (monsters have none). A block takes 0.3 of it,
    // 0.6 on a critical; a plain hit all of it, twice on a critical; a block or hit that would take
    // nothing takes 1, a critical hit 2.
    static RaidHit Resolve(float force, float evasion, float block, float critical, int r1, int r2, int r3);
    // Its floating text: "회피", "방어", or the damage as "N0".
    std::string Text() const;

    // The same with three draws of eng::Random.
    static RaidHit Draw(float force, float evasion, float block, float critical);

    // A figure's floating text, named "lb_State" under parent: it rises from `from` by kTextRise
    // whenever a blow's text is shown, above every figure of the field.
    static eng::ui::Label* CreateText(eng::GameObject* parent, eng::Vec3 from, int width);
    // Shows a blow's text in the look of its style (the field fight's looks) and starts its rise over.
    static void ShowText(eng::ui::Label* label, int32_t style, std::string_view text);
    static constexpr float kTextRise = 35;
    static constexpr float kTextSeconds = 0.8f;
    static constexpr int kTextDepth = 300;
};
