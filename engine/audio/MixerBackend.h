#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

// Plays sources through SDL_mixer: each source's main voice and one-shots get mixer channels of
// their own; mute and volume follow the source. Clips are decoded once, from their WAV bytes.
class MixerBackend : public AudioBackend {
  public:
    // Opens the audio device; null (and the reason in error) when there is none.
    static std::unique_ptr<MixerBackend> Open(std::string& error);
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    void OnPlay(const AudioSource& source, const AudioClip& clip, AudioEventKind kind, float volume) override;
    void OnStop(const AudioSource& source) override;
    void OnVolume(const AudioSource& source) override;

  private:
    MixerBackend() = default;

    // A channel we started; it is still ours while the channel's serial is unchanged.
    struct Voice {
        int channel = -1;
        uint64_t serial = 0;
        float share = 1;  // of the source's volume (a one-shot's scale)
    };
    struct Voices {
        Voice main;
        std::vector<Voice> shots;
    };

    Mix_Chunk* Chunk(const AudioClip& clip);
    bool Live(const Voice& v) const;
    void SetVolume(const Voice& v, const AudioSource& source) const;
    void Halt(const Voice& v) const;
    void Prune();

    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by clip name and size; null: undecodable
    std::unordered_map<const AudioSource*, Voices> voices_;
    std::vector<uint64_t> channelSerial_;
    uint64_t nextSerial_ = 1;
};

}  // namespace eng
