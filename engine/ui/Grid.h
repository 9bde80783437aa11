#pragma once

#include <functional>

#include "engine/ui/Element.h"

namespace eng::ui {

// Lays the children of its object out in cells, from the object's origin rightwards and
// downwards. Horizontal fills rows of maxPerLine cells, Vertical fills columns.
class Grid : public Cloneable<Grid, Element> {
  public:
    enum class Arrangement { Horizontal, Vertical };

    Grid() : Cloneable(Kind::Grid) {}

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;          // 0: one line
    bool sorted = false;         // by name (byte order) instead of child order
    bool hideInactive = true;    // inactive children take no cell
    bool repositionNow = false;  // set by game code; the grid lays out at the end of the frame
    std::function<void()> onReposition;

    void Reposition();
};

}  // namespace eng::ui
