#pragma once

// Builds what lives for the whole run: the settings, the resource root, the persistent
// "G_GLOBALMANAGER" object and the scene registry; then opens the first scene.
void BootClient();
