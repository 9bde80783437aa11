#pragma once

namespace eng::render {
class WidgetDrawer;
}

// How this game's screens are drawn by a window or off screen: the scene fade as black, and the
// placeholder colours of its sprite families. spriteNames prints each placeholder's sprite name.
void PrepareDrawer(eng::render::WidgetDrawer& drawer, bool spriteNames);
