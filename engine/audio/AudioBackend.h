#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
class AudioSource;

enum class AudioEventKind { Play, OneShot, Stop, Volume };

// What makes the sound. Sources tell it what they start, stop and change; it never calls back.
// Called on the main thread only.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Play: the clip becomes the source's main voice, replacing the one before (source.loop says
    // whether it repeats). OneShot: one more voice on top of the others, at `volume`.
    // `volume` is what this voice is heard at before mute (the source's volume, times the scale of
    // a one-shot); source.mute() says whether it is silent.
    virtual void OnPlay(const AudioSource& source, const AudioClip& clip, AudioEventKind kind,
                        float volume) = 0;
    // Every voice of the source ends now.
    virtual void OnStop(const AudioSource& source) = 0;
    // The source's volume or mute changed; its voices follow.
    virtual void OnVolume(const AudioSource& source) = 0;
};

struct AudioEvent {
    const AudioSource* source = nullptr;  // for telling channels of one object apart; may be dead
    std::string sourceName;               // the source's object
    std::string clipName;                 // empty for Stop and Volume
    AudioEventKind kind = AudioEventKind::Play;
    bool loop = false;
    bool muted = false;
    float volume = 0;
    int64_t frame = 0;  // Time::frameCount when it happened
};

// Plays nothing and records what would have been heard. The record keeps the latest events only,
// so a long headless run does not grow without end.
class NullAudioBackend : public AudioBackend {
  public:
    static constexpr size_t kMaxEvents = 4096;

    void OnPlay(const AudioSource& source, const AudioClip& clip, AudioEventKind kind, float volume) override;
    void OnStop(const AudioSource& source) override;
    void OnVolume(const AudioSource& source) override;

    const std::deque<AudioEvent>& events() const { return events_; }
    // The Play and OneShot events that were not muted.
    std::vector<AudioEvent> Heard() const;
    void Clear() { events_.clear(); }

  private:
    void Record(AudioEvent e);
    std::deque<AudioEvent> events_;
};

}  // namespace eng
