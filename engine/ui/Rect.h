/*
 * Stores a box by its two corners and derives size, centre, containment and union from them.
 * Nothing here orders the corners, so whoever fills one must keep min at or below max.
 */
#pragma once

#include <algorithm>

#include "engine/object/Vec.h"

namespace eng::ui {

// An axis-aligned rectangle in UI units (y up).
struct Rect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    Vec2 center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    // A default Rect is not neutral here: it pulls the origin into the result.
    Rect Union(const Rect& o) const {
        return {std::min(xMin, o.xMin), std::min(yMin, o.yMin), std::max(xMax, o.xMax),
                std::max(yMax, o.yMax)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace eng::ui
