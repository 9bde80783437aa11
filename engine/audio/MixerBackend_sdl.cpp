/*
 * Plays sources through SDL_mixer channels. OnPlay decodes the clip or finds it in the cache,
 * starts it on a free channel and stamps that channel with a new serial; the voice stored for the
 * source carries the same serial. OnStop and OnVolume act on a stored voice only while Live finds
 * the serials equal, so a channel that has since passed to another sound is left alone.
 */
#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#ifdef CLIENT_ALSA
#include <alsa/asoundlib.h>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

// The limit on voices sounding at once, over all sources together.
constexpr int kChannels = 32;

int MixVolume(float v) {
    // Written so that NaN also gives silence.
    if (!(v > 0)) return 0;
    return v >= 1 ? MIX_MAX_VOLUME : static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

#ifdef CLIENT_ALSA
// Without a sound card ALSA prints a dozen lines of its own while SDL probes it; what failed is
// logged once from SDL's error instead.
void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(std::string& error) {
#ifdef CLIENT_ALSA
    // Must be installed before the audio subsystem starts, since that is when SDL probes the
    // devices.
    snd_lib_error_set_handler(DropAlsaMessage);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerBackend> b(new MixerBackend);
    // Serials handed to voices start at 1, so 0 marks a channel not used yet.
    b->channelSerial_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
    return b;
}

MixerBackend::~MixerBackend() {
    // Playing channels read from the chunks, so they are silenced before the chunks are freed.
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Failures are cached as null too, so an undecodable clip is tried and logged once. The key is the
// name plus the byte count.
Mix_Chunk* MixerBackend::Chunk(const AudioClip& clip) {
    std::string key = clip.name;
    key += '\n';
    key += std::to_string(clip.bytes.size());
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    // The stream only borrows the clip's bytes. Loading decodes them into the chunk's own buffer
    // and the argument 1 closes the stream, so the chunk does not depend on the clip afterwards.
    if (SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size())))
        chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) Log::Warning("Sound ", clip.name, " cannot be played: ", Mix_GetError());
    chunks_.emplace(std::move(key), chunk);
    return chunk;
}

bool MixerBackend::Live(const Voice& v) const {
    return v.channel >= 0 && static_cast<size_t>(v.channel) < channelSerial_.size() &&
           channelSerial_[static_cast<size_t>(v.channel)] == v.serial && Mix_Playing(v.channel);
}

void MixerBackend::SetVolume(const Voice& v, const AudioSource& source) const {
    if (Live(v)) Mix_Volume(v.channel, source.mute() ? 0 : MixVolume(source.volume() * v.share));
}

void MixerBackend::Halt(const Voice& v) const {
    if (Live(v)) Mix_HaltChannel(v.channel);
}

// Drops sources with nothing sounding. The map is keyed by address and does not own the sources,
// so finished entries would otherwise pile up.
void MixerBackend::Prune() {
    std::erase_if(voices_, [this](const auto& entry) {
        const Voices& vs = entry.second;
        if (Live(vs.main)) return false;
        for (const Voice& v : vs.shots)
            if (Live(v)) return false;
        return true;
    });
}

void MixerBackend::OnPlay(const AudioSource& source, const AudioClip& clip, AudioEventKind kind,
                          float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    Prune();
    // Taken after Prune, which could have erased the entry this refers to.
    Voices& vs = voices_[&source];
    const bool main = kind == AudioEventKind::Play;
    // Done before asking for a channel, so the replaced voice's channel is free for the new one.
    if (main) Halt(vs.main);
    // The first -1 picks any free channel; the loop count is -1 for endless repeats and 0 for
    // playing once.
    const int channel = Mix_PlayChannel(-1, chunk, main && source.loop ? -1 : 0);
    if (channel < 0 || static_cast<size_t>(channel) >= channelSerial_.size()) return;  // all busy
    Voice v{channel, nextSerial_++, 1};
    // From here on, any older voice that used this channel no longer counts as live.
    channelSerial_[static_cast<size_t>(channel)] = v.serial;
    // Stored as a ratio so later volume changes scale the shot: 0.25 on a source at 0.5 gives a
    // share of 0.5, and raising the source to 1 brings the shot to 0.5.
    if (!main && source.volume() > 0) v.share = volume / source.volume();
    if (main) {
        vs.main = v;
    } else {
        std::erase_if(vs.shots, [this](const Voice& s) { return !Live(s); });
        vs.shots.push_back(v);
    }
    // A mixer channel keeps the volume of its previous sound, so it is set on each play, once the
    // channel is known.
    Mix_Volume(channel, source.mute() ? 0 : MixVolume(main ? source.volume() : volume));
}

void MixerBackend::OnStop(const AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end()) return;
    Halt(it->second.main);
    for (const Voice& v : it->second.shots)
        Halt(v);
    voices_.erase(it);
}

void MixerBackend::OnVolume(const AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end()) return;
    SetVolume(it->second.main, source);
    for (const Voice& v : it->second.shots)
        SetVolume(v, source);
}

}  // namespace eng
