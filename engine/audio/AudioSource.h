#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"

namespace eng {

// A channel that plays clips through Audio::Backend(). It keeps its own timeline in frame time, so
// isPlaying and time are known headless: a clip that does not loop ends after its length.
// A muted source still plays (its state moves on as usual); it is only not heard.
class AudioSource : public Behaviour {
  public:
    AudioSource() = default;
    // A copy has the settings and clip, not the playing voices.
    AudioSource(const AudioSource& o);
    AudioSource& operator=(const AudioSource&) = delete;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AudioSource>(*this); }

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;  // read whenever the main voice reaches its end
    bool playOnAwake = true;
    // Kept for a positional backend; the headless and window backends play every source flat.
    float minDistance = 1;
    float maxDistance = 500;
    float spatialBlend = 0;

    bool mute() const { return mute_; }
    void SetMute(bool on);
    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // playback speed, clamped to 0..3

    // True while the main voice or any one-shot still sounds.
    bool isPlaying() const { return mainPlaying_ || !oneShots_.empty(); }
    // Position in the main voice, seconds.
    float time() const { return time_; }

    // Starts `clip` from its beginning as the main voice; does nothing without a clip or while the
    // source is disabled.
    void Play();
    // Plays `shot` once on top of whatever plays, at volume times volumeScale; clip and loop stay.
    void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1.0f);
    // Ends the main voice and every one-shot.
    void Stop();

    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    struct Shot {
        std::shared_ptr<const AudioClip> clip;
        float left;  // seconds still to sound
    };

    bool mute_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool mainPlaying_ = false;
    float time_ = 0;
    std::shared_ptr<const AudioClip> mainClip_;  // the clip the main voice plays, even if `clip` changes
    std::vector<Shot> oneShots_;
};

}  // namespace eng
