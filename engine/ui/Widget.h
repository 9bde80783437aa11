#pragma once

#include "engine/object/Vec.h"
#include "engine/ui/Element.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class Label;
class Panel;
class Sprite;

// Something with a size on screen: the base of sprites and labels. A plain Widget draws nothing
// and serves as the touch area of a button, input or slider whose object has nothing else.
class Widget : public Cloneable<Widget, Element> {
  public:
    Widget() : Cloneable(Kind::Widget) {}

    int width = 100;  // local units, before the objects' scales
    int height = 100;
    int depth = 0;           // order inside the panel: higher is drawn later and hit first
    Vec2 pivot{0.5f, 0.5f};  // which point of the rect sits on the object's position (0..1)
    Color color{};
    float alpha = 1;

    void SetDimensions(int w, int h) {
        width = w;
        height = h;
    }
    // The nearest panel at or above this widget's object.
    Panel* panel() const;
    // The rect in UI units, from the object's world position and scale.
    Rect WorldRect() const;
    // alpha times colour alpha times the panels' alpha.
    float FinalAlpha() const;
    // Drawn: active in the hierarchy, enabled, and not fully transparent.
    bool IsVisible() const;
    // What the drawer makes of it, without a dynamic_cast per widget and frame.
    virtual const Label* AsLabel() const { return nullptr; }
    virtual const Sprite* AsSprite() const { return nullptr; }
};

}  // namespace eng::ui
