#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

// The client's sound clips, in the order of the clip table.
enum class SOUNDIDX01 : int32_t {
    USER_ATTACK = 0,
    USER_SKILL = 1,
    USER_POTION = 2,
    REINFORCE_SUC = 3,
    REINFORCE_FAIL = 4,
    USER_ATTACK1 = 5,
    USER_ATTACK2 = 6,
    USER_ATTACK3 = 7,
    USER_DEFENSE = 8,
    USER_FEE = 9,
    USER_SKILL1 = 10,
    USER_SKILL2 = 11,
    USER_SKILL3 = 12,
    USER_SKILL4 = 13,
    ARMY_ARROW = 14,
    ARMY_CANNON = 15,
    ARMY_GUN = 16,
    ARMY_MOVE = 17,
    TOWER_SMITHY = 18,
    TOWER_GUILD = 19,
    TOWER_SHOP = 20,
    TOWER_HOSPITAL = 21,
    TOWER_AUCTION = 22,
    TOWER_ARMY = 23,
    TOWER_FIGHTS = 24,
    USER_LEVELUP = 25,
    ITEM_BRINGMONEY = 26,
    ITEM_WEAR = 27,
    ITEM_SELL = 28,
    FIGHT_BG = 29,
    FIGHT_VICTORY = 30,
    FIGHT_LOSE = 31,
    HAOOMOON_RESULT = 32,
    MINIWAR_SWORD = 33,
    MINIWAR_archer = 34,
    MINIWAR_aroowatk = 35,
    MINIWAR_cannon = 36,
    MINIWAR_cannonatk = 37,
    MINIWAR_gun = 38,
    MINIWAR_gunatk = 39,
    MINIWAR_trap = 40,
    NS_MAX = 41,  // no clip; never plays
    S_CNT = 42,
};

// One play waiting for its delay.
struct Game01_stBOOKING {
    int32_t m_ch = 0;
    SOUNDIDX01 m_idx = SOUNDIDX01::NS_MAX;
    float m_delay = 0;
    bool m_loop = false;  // the caller's wish; a delayed play always sounds once
    float m_ftime = 0;
    bool m_isPlay = false;
};

// The sound player: three channels on its own object and a clip table shared by every scene.
// Channel 0 carries one-shot effects, 1 the duel music and the shop's opening sound, 2 the looping
// building sounds.
class SOUND01 : public eng::Behaviour {
  public:
    static inline SOUND01* Instance = nullptr;
    static constexpr int32_t chMax = 3;

    static inline bool isClipLoaded_Basic = false;
    static inline bool isClipLoaded_Game = false;
    static inline std::array<std::shared_ptr<const eng::AudioClip>, static_cast<size_t>(SOUNDIDX01::S_CNT)>
        _clip{};

    std::array<eng::Ref<eng::AudioSource>, chMax> chSound{};
    float _fvolume = 1;
    bool _bmute = false;
    std::vector<Game01_stBOOKING> lbookingList;

    // The resource a clip is loaded from ("Sound/공격1"); null for NS_MAX and anything outside the table.
    static const char* ResourceOf(SOUNDIDX01 idx);

    // ch 0 to 2; nSex has no effect. False, and nothing played, for an index outside the clips, a
    // clip that did not load or a channel that does not exist.
    bool play(int32_t ch, SOUNDIDX01 idx, float delay, bool loop, int32_t nSex);
    // Channel 2 when looping, else channel 0.
    bool play(SOUNDIDX01 idx, float delay, bool loop);
    // Channel 0, once.
    bool play(SOUNDIDX01 idx, float delay, int32_t nSex);
    // Channel 1, at once.
    bool playGround(SOUNDIDX01 idx, bool loop);

    // Every channel, and the plays still waiting.
    void stop();
    void stop(int32_t ch);
    // Every channel whose own clip is this one (looping plays; one-shots leave a channel's clip).
    void stop(SOUNDIDX01 idx);

    void mute(bool bmute);
    void mute(int32_t ch, bool bmute);
    void volume(float fvolume);
    void volume(int32_t ch, float fvolume);
    float GetVolume() const { return _fvolume; }

    // Loads the clip table, once per run.
    static void BasicLoad();
    // Marks the second loading step; it has nothing of its own to load.
    static void GameLoad();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    eng::AudioSource* channel(int32_t ch) const;
    std::mutex lbookingLock_;  // guards lbookingList
};
