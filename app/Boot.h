#pragma once

// Builds what lives for the whole run: the settings, the log file beside the stored settings
// (client.log in the data folder), the resource root, the persistent "G_GLOBALMANAGER" object and
// the scene registry; then opens the first scene.
void BootClient();

// The second half of BootClient, for a run whose settings and resources are already in place
// (the gallery): "G_GLOBALMANAGER", the scene registry and the first scene.
void StartClient();
