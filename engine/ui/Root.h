#pragma once

#include "engine/object/Vec.h"
#include "engine/ui/Element.h"

namespace eng::ui {

// The UI root: decides how many screen pixels one UI unit covers. UI coordinates have their
// origin at the screen centre, y up. The root's own object stays at the origin with scale 1;
// widgets below it are placed in UI units through their objects' local positions.
class Root : public Cloneable<Root, Element> {
  public:
    enum class Scaling {
        Flexible,  // one unit is one pixel (height clamped to minimumHeight..maximumHeight)
        Fixed,     // the reference size is fitted to the screen
    };

    Root() : Cloneable(Kind::Root) {}

    Scaling scalingStyle = Scaling::Fixed;
    int manualWidth = 720;  // reference size, portrait
    int manualHeight = 1280;
    bool fitWidth = true;   // Fixed: the whole reference width stays on screen
    bool fitHeight = true;  // Fixed: the whole reference height stays on screen
    int minimumHeight = 320;
    int maximumHeight = 4096;

    // Height of the screen in UI units.
    int activeHeight() const;
    // Screen pixels per UI unit.
    float pixelsPerUnit() const;
    // The screen's size in UI units.
    Vec2 viewSize() const;
    // Screen pixels (origin bottom left, y up) to UI units and back.
    Vec2 ScreenToUI(Vec2 pixels) const;
    Vec2 UIToScreen(Vec2 ui) const;

    // The first live root on an object, in creation order; null when there is none.
    static Root* Main();
    // Main(), or a root with the default fields when there is none.
    static const Root& MainOrDefaults();
};

}  // namespace eng::ui
