/*
 * Plays the client's sounds on three audio sources, at once or after a delay. The short play
 * overloads and playGround only choose a channel and end in the full play, which checks index,
 * clip and channel, then either sounds the clip or books it in lbookingList. Update ages the
 * bookings each frame and sounds those that are due. The clip table is static and outlives any one
 * player, while channels, volume, mute and bookings belong to the instance.
 */
#include "core/SOUND01.h"

#include <iterator>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace {

// In SOUNDIDX01 order; NS_MAX has no row.
constexpr const char* kClipResources[] = {
    "Sound/공격1",
    "Sound/필사기연속공격",
    "Sound/환단사용",
    "Sound/강화성공1",
    "Sound/강화실패",
    "Sound/공격2",
    "Sound/공격랜덤2",
    "Sound/공격랜덤3",
    "Sound/방어1",
    "Sound/회피2",
    "Sound/검무",
    "Sound/강타스킬",
    "Sound/용검술",
    "Sound/이기어검",
    "Sound/궁화살",
    "Sound/대포",
    "Sound/총포1",
    "Sound/지휘소클릭",
    "Sound/대장간",
    "Sound/상단",
    "Sound/상점열때",
    "Sound/약방",
    "Sound/상점_거래소소리",
    "Sound/병영",
    "Sound/말소리",
    "Sound/레벨업",
    "Sound/광산농장수령",
    "Sound/아이템장착",
    "Sound/아이템판매1",
    "Sound/일기토bgm(롱버전)",
    "Sound/일기토승리3",
    "Sound/일기토패배",
    "Sound/하오문결과",
    "Sound/검병",
    "Sound/궁병공",
    "Sound/궁병맞기",
    "Sound/대포 펑",
    "Sound/대포 맞기",
    "Sound/포수공격",
    "Sound/포수맞기",
    "Sound/함정",
};
// Adding an index before NS_MAX without a resource stops the build. Only the number of rows is
// checked, so their order must be kept by hand.
static_assert(std::size(kClipResources) == static_cast<size_t>(SOUNDIDX01::NS_MAX));

// A delay this short plays at once.
constexpr float kImmediate = 0.01f;

}  // namespace

// Indices 0 to 40 have a row; -1 and 41 (NS_MAX) give null.
const char* SOUND01::ResourceOf(SOUNDIDX01 idx) {
    const auto i = static_cast<int32_t>(idx);
    if (i < 0 || i >= static_cast<int32_t>(SOUNDIDX01::NS_MAX)) return nullptr;
    return kClipResources[i];
}

void SOUND01::BasicLoad() {
    if (isClipLoaded_Basic) return;
    // Set before the loading, so a clip that fails is not tried again by later calls; its slot
    // stays empty and play refuses it.
    isClipLoaded_Basic = true;
    _clip = {};
    for (size_t i = 0; i < std::size(kClipResources); ++i)
        _clip[i] = eng::AudioClip::Load(kClipResources[i]);
}

void SOUND01::GameLoad() {
    isClipLoaded_Game = true;
}

// Each channel gets its own source, started with the instance's present volume and mute. Instance
// is taken without a check, so the newest player becomes the current one.
void SOUND01::Awake() {
    for (auto& ch : chSound) {
        auto* src = gameObject()->AddComponent<eng::AudioSource>();
        src->loop = false;
        src->minDistance = 1;
        src->maxDistance = 500;
        src->spatialBlend = 1;
        src->SetPitch(1);
        src->SetVolume(_fvolume);
        src->SetMute(_bmute);
        src->playOnAwake = false;
        ch = src;
    }
    BasicLoad();
    {
        std::lock_guard lock(lbookingLock_);
        lbookingList.clear();
    }
    Instance = this;
}

void SOUND01::OnDestroy() {
    // A player that has already been replaced must not clear its successor's pointer.
    if (Instance == this) Instance = nullptr;
}

// The range check for all channel access: -1 and 3 give null, and callers skip or refuse on that.
eng::AudioSource* SOUND01::channel(int32_t ch) const {
    if (ch < 0 || ch >= chMax) return nullptr;
    return chSound[static_cast<size_t>(ch)].get();
}

bool SOUND01::play(int32_t ch, SOUNDIDX01 idx, float delay, bool loop, int32_t /*nSex*/) {
    const auto i = static_cast<int32_t>(idx);
    // Below zero would read before the table.
    if (i < 0 || i > static_cast<int32_t>(SOUNDIDX01::NS_MAX)) return false;
    // NS_MAX is let through the range check on purpose: _clip has 42 slots, so reading slot 41 is
    // in bounds, and since nothing fills it the clip test below returns false.
    if (idx == SOUNDIDX01::NS_MAX) {
        if (!isClipLoaded_Game) GameLoad();
    } else if (!isClipLoaded_Basic) {
        BasicLoad();
    }
    const auto& clip = _clip[static_cast<size_t>(i)];
    if (!clip) return false;
    // A channel that does not exist would fail only when the play sounds; refuse it now.
    eng::AudioSource* src = channel(ch);
    if (!src) return false;

    // Written so that a NaN delay plays at once instead of waiting for ever.
    if (!(delay > kImmediate)) {
        // A loop becomes the source's own clip, which is what stop(SOUNDIDX01) compares against. A
        // one-shot is passed to the source without touching that clip.
        if (loop) {
            src->clip = clip;
            src->loop = true;
            src->Play();
        } else {
            src->loop = false;
            src->PlayOneShot(clip);
        }
        return true;
    }

    std::lock_guard lock(lbookingLock_);
    // True here means booked, not yet heard. The elapsed time starts at 0 and grows in Update.
    lbookingList.push_back(Game01_stBOOKING{ch, idx, delay, loop, 0, false});
    return true;
}

bool SOUND01::play(SOUNDIDX01 idx, float delay, bool loop) {
    return play(loop ? 2 : 0, idx, delay, loop, -1);
}

// Differs from the overload above only in the type of the third argument: true or false selects
// looping, while an integer such as 1 lands here and plays once.
bool SOUND01::play(SOUNDIDX01 idx, float delay, int32_t nSex) {
    return play(0, idx, delay, false, nSex);
}

bool SOUND01::playGround(SOUNDIDX01 idx, bool loop) {
    return play(1, idx, 0, loop, -1);
}

void SOUND01::Update() {
    // The due plays are taken out under the lock and sounded after it is released.
    std::vector<Game01_stBOOKING> due;
    {
        std::lock_guard lock(lbookingLock_);
        for (Game01_stBOOKING& b : lbookingList) {
            // With a delay of 0.5 and frames of 0.2 the sum goes 0.2, 0.4, 0.6, so the play is due
            // on the third frame.
            b.m_ftime += eng::Time::smoothDeltaTime;
            if (b.m_ftime >= b.m_delay) {
                b.m_isPlay = true;
                due.push_back(b);
            }
        }
        // Due entries are only marked in the loop and erased afterwards, because erasing while
        // iterating would invalidate the loop.
        std::erase_if(lbookingList, [](const Game01_stBOOKING& b) { return b.m_isPlay; });
    }
    for (const Game01_stBOOKING& b : due) {
        eng::AudioSource* src = channel(b.m_ch);
        const auto& clip = _clip[static_cast<size_t>(b.m_idx)];
        if (src && clip) src->PlayOneShot(clip);
    }
}

// The only stop that also drops the bookings; stopping one channel or one clip leaves delayed
// plays waiting.
void SOUND01::stop() {
    for (int32_t ch = 0; ch < chMax; ++ch)
        stop(ch);
    std::lock_guard lock(lbookingLock_);
    lbookingList.clear();
}

void SOUND01::stop(int32_t ch) {
    if (eng::AudioSource* src = channel(ch)) src->Stop();
}

void SOUND01::stop(SOUNDIDX01 idx) {
    const auto i = static_cast<int32_t>(idx);
    if (i < 0 || i >= static_cast<int32_t>(SOUNDIDX01::S_CNT)) return;
    const auto& clip = _clip[static_cast<size_t>(i)];
    // Without a clip every channel that never looped would match and be cut.
    if (!clip) return;
    for (int32_t ch = 0; ch < chMax; ++ch)
        if (eng::AudioSource* src = channel(ch); src && src->clip == clip) src->Stop();
}

// Remembers the value as the player's own setting and passes it to every channel. The one-channel
// form changes the source alone and leaves _bmute as it was.
void SOUND01::mute(bool bmute) {
    _bmute = bmute;
    for (int32_t ch = 0; ch < chMax; ++ch)
        mute(ch, bmute);
}

void SOUND01::mute(int32_t ch, bool bmute) {
    if (eng::AudioSource* src = channel(ch)) src->SetMute(bmute);
}

// GetVolume reports the value set here; a volume given to a single channel does not show in it.
void SOUND01::volume(float fvolume) {
    _fvolume = fvolume;
    for (int32_t ch = 0; ch < chMax; ++ch)
        volume(ch, fvolume);
}

void SOUND01::volume(int32_t ch, float fvolume) {
    if (eng::AudioSource* src = channel(ch)) src->SetVolume(fvolume);
}
