#pragma once

#include <string>
#include <vector>

namespace eng::render {
class WidgetDrawer;
}

namespace gallery {

// What a player would see wrong in the frame the drawer last drew on a width × height output:
// a label's printed text outside the label's own box, or the printed texts of two labels on top of
// each other. Text that an opaque box drawn later hides counts for neither; text off the screen or
// cut away by a clipping panel counts only for what still shows. One line per fault.
std::vector<std::string> CheckLayout(const eng::render::WidgetDrawer& drawer, int width, int height);

}  // namespace gallery
