#pragma once

// The automatic hunt as the field hunt reads it and switches it off: the town's lord state, whose
// setter also shows it on the town's auto-hunt button.
namespace AutoHunt {

bool IsOn();
// The button back to "수동사냥" with its caption.
void SwitchOff();

}  // namespace AutoHunt
