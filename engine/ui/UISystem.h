#pragma once

namespace eng::ui {

// Frame steps of the widget layer, called by Application::RunFrame.
void ProcessInput();          // taps and drags of this frame reach buttons, inputs and scroll views
void UpdateTweens(float dt);  // tweens advance; finished ones call their method by name
void ResetUI();               // focus, drags and tween state back to nothing (tests)

}  // namespace eng::ui
