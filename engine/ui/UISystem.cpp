#include "engine/ui/UISystem.h"

namespace eng::ui {

void ProcessInput() {}
void UpdateTweens(float) {}
void ResetUI() {}

}  // namespace eng::ui
