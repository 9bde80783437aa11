#pragma once

#include "engine/object/GameObject.h"
#include "engine/ui/Element.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

// A layer of widgets. Every widget belongs to the nearest panel at or above its object; panels
// draw and take hits in the order of their depth. The panel's alpha multiplies everything below
// it, nested panels included. A clipping panel shows (and lets pointers reach) only what lies in
// its clip region, which is how scroll views are cut.
class Panel : public Cloneable<Panel, Element> {
  public:
    enum class Clipping { None, Clip };

    Panel() : Cloneable(Kind::Panel) {}

    int depth = 0;
    float alpha = 1;
    Clipping clipping = Clipping::None;
    // Clip region in the panel object's local units: centre and size. A scroll view moves the
    // panel's object and shifts clipOffset back by as much, so the region stays put on screen.
    Vec2 clipCenter{};
    Vec2 clipSize{};
    Vec2 clipOffset{};
    Vec2 clipSoftness{};  // faded edge width, for the renderer

    bool hasClipping() const { return clipping != Clipping::None; }
    void SetClipRegion(Vec2 center, Vec2 size);
    // The clip region in UI units (the whole plane when not clipping).
    Rect WorldClipRect() const;
    // This panel's alpha times that of every panel above it; a disabled or inactive panel is 0.
    float FinalAlpha() const;

    // The nearest live panel on obj or above it.
    static Panel* Find(const GameObject* obj);
};

}  // namespace eng::ui
