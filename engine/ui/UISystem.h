#pragma once

#include <vector>

#include "engine/object/Vec.h"

namespace eng {
class Component;
}

namespace eng::ui {

class Widget;

// Frame steps of the widget layer, called by Application::RunFrame.
// ProcessInput: this frame's pointer events reach buttons, inputs, sliders and scroll views,
// and typed text and keys reach the focused input.
void ProcessInput();
// UpdateTweens: tweens advance (finished ones call their methods by name), then scroll views
// spring back, grids asked to lay out do so, and buttons, inputs and bars show what game code
// wrote to their fields this frame.
void UpdateTweens(float dt);
// Focus, press, drags and the click/tween "current" pointers back to nothing (tests).
void ResetUI();

// The topmost element under a screen point (pixels, origin bottom left) that takes pointers: a
// Button (enabled or not), InputField, Slider or ScrollView. Topmost is by panel depth, then
// widget depth, then the later created; a scroll view sits below every widget of its panel.
// Only visible elements count, and only inside every clipping panel above them.
Component* HitTest(Vec2 screenPixels);

// Every visible widget in draw order (panel depth, widget depth, creation order). out is cleared
// first; reuse it across frames to keep drawing allocation-free.
void CollectDrawList(std::vector<const Widget*>& out);

// Screen pixels to UI units and back, through the main Root (reference defaults when none).
Vec2 ScreenToUI(Vec2 screenPixels);
Vec2 UIToScreen(Vec2 ui);

}  // namespace eng::ui
