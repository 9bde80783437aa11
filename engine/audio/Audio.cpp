/*
 * Holds the process-wide sound backend and implements the silent one, which records events in
 * place of playing them. A source reaches the installed backend through Audio::Backend(), and each
 * recorder callback turns the source's state at that moment into an AudioEvent in a bounded queue.
 * Heard() later filters that queue.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace eng {
namespace {

// Never destroyed: sources still stop themselves while the last objects are torn down at exit.
std::unique_ptr<AudioBackend>& Current() {
    static auto* backend = new std::unique_ptr<AudioBackend>(std::make_unique<NullAudioBackend>());
    return *backend;
}

// Takes a snapshot, so later changes to the source do not alter the record. A source without an
// object leaves sourceName empty.
AudioEvent EventOf(const AudioSource& source, AudioEventKind kind) {
    AudioEvent e;
    e.source = &source;
    if (const GameObject* o = source.gameObject()) e.sourceName = o->name;
    e.kind = kind;
    e.loop = source.loop;
    e.muted = source.mute();
    e.volume = source.volume();
    e.frame = Time::frameCount;
    return e;
}

}  // namespace

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend is destroyed here, so references obtained from Backend() must not be kept
    // across this call.
    Current() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

AudioBackend& Audio::Backend() {
    return *Current();
}

NullAudioBackend& Audio::UseNullBackend() {
    auto recorder = std::make_unique<NullAudioBackend>();
    // Moving the unique_ptr does not move the object, so this reference holds until the next
    // SetBackend.
    NullAudioBackend& r = *recorder;
    SetBackend(std::move(recorder));
    return r;
}

void NullAudioBackend::OnPlay(const AudioSource& source, const AudioClip& clip, AudioEventKind kind,
                              float volume) {
    AudioEvent e = EventOf(source, kind);
    e.clipName = clip.name;
    // A one-shot sounds once even when its source has loop set, so EventOf's value is replaced.
    e.loop = kind == AudioEventKind::Play && source.loop;
    e.volume = volume;
    Record(std::move(e));
}

void NullAudioBackend::OnStop(const AudioSource& source) {
    Record(EventOf(source, AudioEventKind::Stop));
}

void NullAudioBackend::OnVolume(const AudioSource& source) {
    Record(EventOf(source, AudioEventKind::Volume));
}

// Mute is judged as it was when the sound started; a clip started at volume 0 but unmuted still
// counts.
std::vector<AudioEvent> NullAudioBackend::Heard() const {
    std::vector<AudioEvent> heard;
    for (const AudioEvent& e : events_)
        if ((e.kind == AudioEventKind::Play || e.kind == AudioEventKind::OneShot) && !e.muted)
            heard.push_back(e);
    return heard;
}

void NullAudioBackend::Record(AudioEvent e) {
    if (events_.size() >= kMaxEvents) events_.pop_front();
    events_.push_back(std::move(e));
}

}  // namespace eng
