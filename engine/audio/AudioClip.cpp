/*
 * Loads WAV files as clips without decoding their samples. Load gets the file through Resources,
 * and FromWav walks its chunks to find the format and the data size, from which the length
 * follows. The file bytes then move into the clip for a backend to decode.
 */
#include "engine/audio/AudioClip.h"

#include <mutex>
#include <set>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace eng {
namespace {

// Little-endian; the caller must ensure that four bytes exist from `at`. Going through unsigned
// char stops bytes of 0x80 and above from sign-extending: 44 AC 00 00 (hex) reads as 44100.
uint32_t ReadU32(std::string_view s, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}

uint16_t ReadU16(std::string_view s, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1])
                                                                         << 8);
}

// The option screen loads its click sound at every town entry; a broken file is reported once for
// each resources folder, as Resources does for a missing one.
void ReportUnreadableOnce(std::string_view path) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    std::string key = Resources::Root();
    // The NUL separates folder from path, so two different pairs cannot run together into the same
    // key.
    key.push_back('\0');
    key.append(path);
    {
        std::lock_guard lock(mutex);
        if (!reported.insert(std::move(key)).second) return;
    }
    Log::Warning("Sound clip unreadable: ", path);
}

}  // namespace

// Chunks may come in any order and unknown ones are skipped. The RIFF size field is not consulted;
// the real byte count sets the bounds.
std::optional<AudioClip> AudioClip::FromWav(std::string bytes, std::string name) {
    const std::string_view s = bytes;
    if (s.size() < 12 || s.substr(0, 4) != "RIFF" || s.substr(8, 4) != "WAVE") return std::nullopt;

    uint32_t byteRate = 0;
    int32_t frequency = 0;
    int32_t channels = 0;
    std::optional<uint64_t> dataSize;
    size_t at = 12;
    while (at + 8 <= s.size()) {
        const std::string_view id = s.substr(at, 4);
        const uint64_t size = ReadU32(s, at + 4);
        const size_t body = at + 8;
        const uint64_t left = s.size() - body;
        if (id == "fmt ") {
            // The fields read below lie within the first 16 bytes of the body; longer format
            // chunks are accepted and their extra bytes skipped.
            if (size < 16 || left < 16) return std::nullopt;
            channels = ReadU16(s, body + 2);
            // Dropping the top bit keeps the value from turning negative in int32_t; a result of
            // zero is refused below.
            frequency = static_cast<int32_t>(ReadU32(s, body + 4) & 0x7FFFFFFF);
            byteRate = ReadU32(s, body + 8);
        } else if (id == "data") {
            // Writers that stream often leave the size unfinished; what is there is the clip.
            dataSize = size < left ? size : left;
        }
        // The last chunk, or one claiming more than is left. Stopping here also keeps the position
        // arithmetic below within the file.
        if (size >= left) break;
        // A 5-byte chunk whose body starts at 20 puts the next header at 26, not 25.
        at = body + static_cast<size_t>(size) + (size & 1);  // chunks are padded to even sizes
    }
    // A data chunk of size zero passes and gives a clip of length 0; a missing one does not.
    if (!dataSize || channels <= 0 || frequency <= 0 || byteRate == 0) return std::nullopt;

    AudioClip clip;
    clip.name = std::move(name);
    // 88200 data bytes at 176400 bytes per second make 0.5 seconds.
    clip.length = static_cast<float>(static_cast<double>(*dataSize) / byteRate);
    clip.frequency = frequency;
    clip.channels = channels;
    // Moved last because `s` views these bytes and must not be read afterwards.
    clip.bytes = std::move(bytes);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
    std::string file(path);
    if (!file.ends_with(".wav")) file += ".wav";
    // Resources refuses unsafe names and logs each missing file once.
    auto bytes = Resources::LoadText(file);
    if (!bytes) return nullptr;

    std::string_view name = path;
    if (const size_t slash = name.find_last_of('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    // The name is cut from the caller's path, which may already carry the extension: "Sound/click"
    // and "Sound/click.wav" both give "click".
    if (name.ends_with(".wav")) name.remove_suffix(4);

    auto clip = FromWav(std::move(*bytes), std::string(name));
    if (!clip) {
        ReportUnreadableOnce(path);
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(*clip));
}

}  // namespace eng
