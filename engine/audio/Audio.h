#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace eng {

// The one backend every source talks to: a NullAudioBackend until the window installs its mixer.
// Main thread only.
class Audio {
  public:
    // Null installs a fresh NullAudioBackend.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& Backend();
    // Installs a fresh recorder and returns it (tests read what was heard from it).
    static NullAudioBackend& UseNullBackend();
};

}  // namespace eng
