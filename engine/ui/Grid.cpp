/*
 * Places the live children of the grid's object by writing their local positions, one cell after
 * another.
 */
#include "engine/ui/Grid.h"

#include <algorithm>
#include <vector>

#include "engine/object/GameObject.h"

namespace eng::ui {

void Grid::Reposition() {
    repositionNow = false;
    const GameObject* obj = gameObject();
    if (!obj) return;
    static std::vector<GameObject*> cells;  // reused: a grid is laid out often
    cells.clear();
    for (const auto& child : obj->children())
        if (child->alive() && (!hideInactive || child->activeSelf())) cells.push_back(child.get());
    if (sorted)
        std::stable_sort(cells.begin(), cells.end(),
                         [](const GameObject* a, const GameObject* b) { return a->name < b->name; });
    // x counts along a line and y counts lines. With Horizontal and maxPerLine 3, the fifth cell
    // has x 1 and y 1, so it lands at (cellWidth, -cellHeight).
    int x = 0, y = 0;
    for (GameObject* c : cells) {
        const bool rows = arrangement == Arrangement::Horizontal;
        c->localPosition.x = cellWidth * static_cast<float>(rows ? x : y);
        c->localPosition.y = -cellHeight * static_cast<float>(rows ? y : x);
        if (maxPerLine > 0 && ++x >= maxPerLine) {
            x = 0;
            ++y;
        } else if (maxPerLine <= 0) {
            ++x;
        }
    }
    // Emptied before the callback, which may lay out another grid through this same static list.
    cells.clear();
    if (onReposition) onReposition();
}

}  // namespace eng::ui
