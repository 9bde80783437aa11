/*
 * Keeps each source's playback state and reports its changes to the current backend. Play and
 * PlayOneShot start voices, Update ages them by unscaled frame time, and Stop or disabling ends
 * them. The timeline runs here without asking the backend, so the state advances the same way with
 * or without a sound device.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/time/Time.h"

namespace eng {
namespace {

// NaN counts as the low end, so a bad value never reaches the mixer.
float Clamp(float v, float lo, float hi) {
    if (!(v >= lo)) return lo;
    return v > hi ? hi : v;
}

}  // namespace

// The playing fields keep their defaults, so a copy made in mid-sound starts silent with its
// timeline at 0.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip(o.clip),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      spatialBlend(o.spatialBlend),
      mute_(o.mute_),
      volume_(o.volume_),
      pitch_(o.pitch_) {}

void AudioSource::SetMute(bool on) {
    if (mute_ == on) return;
    mute_ = on;
    Audio::Backend().OnVolume(*this);
}

void AudioSource::SetVolume(float v) {
    v = Clamp(v, 0, 1);
    // Compared after clamping, so setting 1.5 on a source already at 1 sends no event.
    if (volume_ == v) return;
    volume_ = v;
    Audio::Backend().OnVolume(*this);
}

void AudioSource::SetPitch(float p) {
    // At 0 the timeline stands still, and a playing voice then ends only through Stop.
    pitch_ = Clamp(p, 0, 3);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    // A separate reference keeps the playing clip alive and its length fixed for Update if `clip`
    // is reassigned.
    mainClip_ = clip;
    mainPlaying_ = true;
    time_ = 0;
    Audio::Backend().OnPlay(*this, *mainClip_, AudioEventKind::Play, volume_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
    if (!shot || !isActiveAndEnabled()) return;
    // A source at 0.5 with a scale of 0.5 starts the shot at 0.25.
    const float v = volume_ * Clamp(volumeScale, 0, 1);
    oneShots_.push_back(Shot{shot, shot->length});
    Audio::Backend().OnPlay(*this, *shot, AudioEventKind::OneShot, v);
}

void AudioSource::Stop() {
    // An idle source sends no Stop event, so repeated stops and disabling a silent source leave no
    // trace in the backend.
    if (!isPlaying()) return;
    mainPlaying_ = false;
    time_ = 0;
    oneShots_.clear();
    Audio::Backend().OnStop(*this);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    // Sound runs at the speed of the device, not of the game's time scale.
    const float step = Time::unscaledDeltaTime * pitch_;
    if (mainPlaying_) {
        time_ += step;
        const float length = mainClip_->length;
        if (time_ >= length) {
            // An empty clip cannot repeat; it ends like a one-shot.
            if (loop && length > 0) {
                // Keeps the overshoot so the loop does not drift: 2.1 s into a 2 s clip becomes
                // about 0.1 s. It also covers a frame longer than several loops.
                time_ = std::fmod(time_, length);
            } else {
                mainPlaying_ = false;
                time_ = 0;
            }
        }
    }
    for (Shot& s : oneShots_)
        s.left -= step;
    std::erase_if(oneShots_, [](const Shot& s) { return s.left <= 0; });
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace eng
