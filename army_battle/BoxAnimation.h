#pragma once

#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Vec.h"

// The animation of a drop box: made visible, the box falls out of the dead monster onto the
// ground. Its default clip lands it on its own place; the third box has two more, "Battle_SetBox5"
// (in front of the first two, when there are three) and "Battle_SetBox3" (behind them, between the
// fourth and fifth).
class BoxAnimation : public eng::Cloneable<BoxAnimation> {
  public:
    static constexpr const char* kBesideTwo = "Battle_SetBox5";
    static constexpr const char* kAmongFour = "Battle_SetBox3";
    static constexpr float kFallSeconds = 0.35f;

    eng::Vec3 place{};  // where the default clip lands the box
    std::string clip;   // the clip last played; "" the default one

    // Shows the box and plays the clip; an unknown name plays the default one.
    void Play(std::string_view clipName = {});
};
