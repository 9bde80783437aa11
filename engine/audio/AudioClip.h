#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A sound clip: its name, its length and the file's bytes, kept for a backend that decodes them.
// Clips are shared: a source and the game's clip tables hold the same loaded clip.
class AudioClip {
  public:
    std::string name;  // the resource name without its folder ("click" for "Sound/click")
    float length = 0;  // seconds
    int32_t frequency = 0;
    int32_t channels = 0;
    std::string bytes;  // the whole WAV file

    // "Sound/click" is <resources>/Sound/click.wav. A missing file gives null with one log line per
    // name; a file that is not a readable WAV gives null and is reported the same way.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);

    // Reads the header of a RIFF/WAVE file; nullopt when it is not one or is cut inside its header.
    static std::optional<AudioClip> FromWav(std::string bytes, std::string name);
};

}  // namespace eng
