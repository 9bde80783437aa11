#pragma once

#include <vector>

#include "engine/object/Vec.h"
#include "engine/ui/Rect.h"

namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace eng::ui {

class Panel;
class Widget;

// A press whose pointer has moved this far (UI units) from where it went down is a drag: it clicks
// nothing when it is let go, wherever it is let go, and a scroll view under it scrolls.
inline float dragThreshold = 10;
// How far one notch of the mouse wheel scrolls the scroll view under the pointer, in UI units.
inline float wheelStep = 60;

// Frame steps of the widget layer, called by Application::RunFrame.
// ProcessInput: this frame's pointer events reach buttons, inputs, sliders and scroll views, the
// mouse wheel scrolls the scroll view under the pointer, and typed text and keys reach the focused
// input.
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

// Every visible widget in draw order (panel depth, widget depth, creation order), with its
// Widget::FinalAlpha. out is cleared first; reuse it across frames to keep drawing allocation-free.
// With `within` (UI units), a widget whose rect lies wholly outside it is left out: a drawer passes
// what the screen shows, so that pop-ups parked beside the screen cost nothing.
struct DrawItem {
    const Widget* widget = nullptr;
    float alpha = 0;
    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};
void CollectDrawList(std::vector<DrawItem>& out, const Rect* within = nullptr);

// What the panels at and above an object make of a widget on it: the nearest live panel and its
// final alpha (1 without one), as Widget::FinalAlpha uses them. Worked out once per object for
// each draw list, so a drawer asks again for free; it reflects the scene as of the last
// CollectDrawList, for the objects reached then (others are worked out on demand).
struct PanelReach {
    const Panel* panel = nullptr;
    float alpha = 1;
};
PanelReach ReachOf(const GameObject* obj);

// Screen pixels to UI units and back, through the main Root (reference defaults when none).
Vec2 ScreenToUI(Vec2 screenPixels);
Vec2 UIToScreen(Vec2 ui);

}  // namespace eng::ui
