#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace eng::ui {

// An image from an atlas, by name. The window renderer draws it; headless it is its fields.
class Sprite : public Cloneable<Sprite, Widget> {
  public:
    enum class Type { Simple, Sliced, Filled };

    const Sprite* AsSprite() const override { return this; }
    enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    enum class Flip { Nothing, Horizontally, Vertically, Both };

    std::string atlas;
    std::string spriteName;
    Type type = Type::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount = 1;  // 0..1, the drawn share of a filled sprite
    bool invert = false;   // fill from the other end
    Flip flip = Flip::Nothing;

    // The atlas lists carry sprite names only, no pixel sizes, so the size set in code stays.
    void MakePixelPerfect() {}
};

}  // namespace eng::ui
