/*
 * Drives a SOUND01 player against a recording audio backend and checks which channel sounds, in
 * which frame, and how stop, mute and volume treat plays that are sounding or still waiting.
 * Immediate plays reach the backend inside the call, while delayed ones sit in lbookingList until
 * the client has run enough frames. SetUp makes a new player for each test, but the clip table and
 * its loaded flags are static and outlive it, so a test that empties them has to fill them again.
 * Plays gives what was requested, muted or not, and the backend's Heard leaves out what was muted.
 */
#include "core/SOUND01.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/Config.h"
#include "engine/audio/Audio.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "support/TestClient.h"

namespace {

using Kind = eng::AudioEventKind;

// A loaded clip is named after the part of its path behind the first slash, so "Sound/대포 펑" gives
// "대포 펑". The index must lie inside the table: ResourceOf returns null for others, and a
// std::string cannot be built from null.
std::string ClipNameOf(SOUNDIDX01 idx) {
    const std::string path = SOUND01::ResourceOf(idx);
    return path.substr(path.find('/') + 1);
}

class SOUND01Test : public ::testing::Test {
  protected:
    void SetUp() override {
        snd = eng::GameObject::Create("SOUND01")->AddComponent<SOUND01>();
        ASSERT_NE(SOUND01::Instance, nullptr);
    }

    // Matches by the identity of the source object. An event from a source that is not one of this
    // player's channels gives -1, which equals no expected channel and so fails the comparison.
    int ChannelOf(const eng::AudioEvent& e) const {
        for (int ch = 0; ch < SOUND01::chMax; ++ch)
            if (e.source == snd->chSound[ch].get()) return ch;
        return -1;
    }
    // There is no range check here, so ch has to be between 0 and chMax - 1.
    eng::AudioSource& Ch(int ch) { return *snd->chSound[ch].get(); }
    size_t Queued() const { return snd->lbookingList.size(); }
    // Keeps muted plays and leaves out stops, in the order they were recorded. The events are
    // copied, so a later rec.Clear() does not touch a result already taken.
    std::vector<eng::AudioEvent> Plays() const {
        std::vector<eng::AudioEvent> out;
        for (const auto& e : rec.events())
            if (e.kind == Kind::Play || e.kind == Kind::OneShot) out.push_back(e);
        return out;
    }

    // Members are built in this order: the client stands before the backend is swapped in, and
    // both are there before SetUp creates the player.
    testsupport::TestClient app;
    eng::NullAudioBackend& rec = eng::Audio::UseNullBackend();
    SOUND01* snd = nullptr;
};

TEST_F(SOUND01Test, ChannelsAreQuietThreeDimensionalSourcesOnThePlayersObject) {
    EXPECT_EQ(SOUND01::Instance, snd);
    for (int ch = 0; ch < SOUND01::chMax; ++ch) {
        SCOPED_TRACE(ch);
        eng::AudioSource& s = Ch(ch);
        EXPECT_EQ(s.gameObject(), snd->gameObject());
        EXPECT_FALSE(s.loop);
        EXPECT_FALSE(s.playOnAwake);
        EXPECT_EQ(s.minDistance, 1.0f);
        EXPECT_EQ(s.maxDistance, 500.0f);
        EXPECT_EQ(s.spatialBlend, 1.0f);
        EXPECT_EQ(s.volume(), 1.0f);
        EXPECT_FALSE(s.mute());
    }
    // Creating the player must make no sound by itself, so two frames pass without a single event.
    app.RunFrames(2);
    EXPECT_TRUE(rec.events().empty());
}

TEST_F(SOUND01Test, EveryClipOfTheTableIsLoaded) {
    for (int i = 0; i < static_cast<int>(SOUNDIDX01::NS_MAX); ++i) {
        const auto idx = static_cast<SOUNDIDX01>(i);
        SCOPED_TRACE(SOUND01::ResourceOf(idx));
        ASSERT_NE(SOUND01::_clip[i], nullptr);
        // Comparing names as well as pointers catches a table whose rows have shifted, where each
        // slot still holds some clip but the wrong one.
        EXPECT_EQ(SOUND01::_clip[i]->name, ClipNameOf(idx));
        EXPECT_GT(SOUND01::_clip[i]->length, 0.0f);
    }
    // The loop found a clip in each slot below NS_MAX, so an empty slot 41 means that NS_MAX is at
    // most 41 and that the array is longer than the table.
    EXPECT_EQ(SOUND01::_clip[41], nullptr);
    EXPECT_EQ(SOUND01::ResourceOf(SOUNDIDX01::NS_MAX), nullptr);
    EXPECT_EQ(SOUND01::ResourceOf(static_cast<SOUNDIDX01>(-1)), nullptr);
    EXPECT_STREQ(SOUND01::ResourceOf(SOUNDIDX01::MINIWAR_cannon), "Sound/대포 펑");
}

// Without a channel argument, a one-shot goes to channel 0, a loop to channel 2 and playGround to
// channel 1 whether it loops or not. With one, the given channel wins, even for a loop on channel
// 0. The type of the third argument picks the overload: false and true are the loop flag, while -1
// is an int and gives a one-shot.
TEST_F(SOUND01Test, EachOverloadPicksItsChannel) {
    struct Row {
        const char* call;
        std::function<bool(SOUND01&)> play;
        int channel;
        Kind kind;
    };
    const SOUNDIDX01 idx = SOUNDIDX01::TOWER_SMITHY;
    const Row rows[] = {
        {"play(idx, 0, false)", [&](SOUND01& s) { return s.play(idx, 0, false); }, 0, Kind::OneShot},
        {"play(idx, 0, true)", [&](SOUND01& s) { return s.play(idx, 0, true); }, 2, Kind::Play},
        {"play(idx, 0, nSex)", [&](SOUND01& s) { return s.play(idx, 0, -1); }, 0, Kind::OneShot},
        {"playGround(idx, false)", [&](SOUND01& s) { return s.playGround(idx, false); }, 1, Kind::OneShot},
        {"playGround(idx, true)", [&](SOUND01& s) { return s.playGround(idx, true); }, 1, Kind::Play},
        {"play(1, idx, 0, false, -1)", [&](SOUND01& s) { return s.play(1, idx, 0, false, -1); }, 1,
         Kind::OneShot},
        {"play(2, idx, 0, true, 0)", [&](SOUND01& s) { return s.play(2, idx, 0, true, 0); }, 2, Kind::Play},
        {"play(0, idx, 0, true, 0)", [&](SOUND01& s) { return s.play(0, idx, 0, true, 0); }, 0, Kind::Play},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.call);
        // Stopping comes before clearing, so neither the sound of the previous row nor an event
        // from stopping it can be taken for this row's play.
        snd->stop();
        rec.Clear();
        ASSERT_TRUE(r.play(*snd));
        // No frame has run since the call, so finding the event here shows that a delay of 0
        // sounds inside play itself.
        const auto plays = Plays();
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(ChannelOf(plays[0]), r.channel);
        EXPECT_EQ(plays[0].kind, r.kind);
        // The event kind and the loop flag go together: a loop is recorded as Play with loop set,
        // a one-shot as OneShot without it.
        EXPECT_EQ(plays[0].loop, r.kind == Kind::Play);
        EXPECT_EQ(plays[0].clipName, "대장간");
        EXPECT_FALSE(plays[0].muted);
        EXPECT_TRUE(Ch(r.channel).isPlaying());
        EXPECT_EQ(Ch(r.channel).loop, r.kind == Kind::Play);
    }
}

TEST_F(SOUND01Test, PlaysOutsideTheTableOrTheChannelsAreRefused) {
    struct Row {
        const char* what;
        int ch;
        SOUNDIDX01 idx;
    };
    const Row rows[] = {
        {"NS_MAX", 0, SOUNDIDX01::NS_MAX},
        {"S_CNT", 0, SOUNDIDX01::S_CNT},
        {"negative index", 0, static_cast<SOUNDIDX01>(-1)},
        {"index far above", 2, static_cast<SOUNDIDX01>(1000)},
        {"channel 3", 3, SOUNDIDX01::USER_ATTACK},
        {"channel -1", -1, SOUNDIDX01::USER_ATTACK},
    };
    for (const Row& r : rows) {
        // The delayed variant has to be refused at the call too. Were the check made only when a
        // play falls due, 0.5 would return true and leave an entry in the queue.
        for (const float delay : {0.0f, 0.5f}) {
            SCOPED_TRACE(std::string(r.what) + " delay " + std::to_string(delay));
            EXPECT_FALSE(snd->play(r.ch, r.idx, delay, false, 0));
            EXPECT_FALSE(snd->play(r.ch, r.idx, delay, true, 0));
            EXPECT_EQ(Queued(), 0u);
        }
    }
    EXPECT_FALSE(snd->play(SOUNDIDX01::NS_MAX, 0, true));
    EXPECT_FALSE(snd->playGround(SOUNDIDX01::S_CNT, false));
    EXPECT_TRUE(SOUND01::isClipLoaded_Game);  // asking for NS_MAX runs the second loading step
    // One second is longer than the 0.5 s delay used above, so a play that had slipped into the
    // queue would have sounded by now.
    app.RunSeconds(1);
    EXPECT_TRUE(rec.events().empty());
}

// A play falls due in the first frame whose end reaches its delay. At 1/60 s a frame, 0.02 s lies
// between the ends of frames 1 (0.0167) and 2 (0.0333), giving 2; 0.5 - 1/120 is 29.5 frames,
// giving 30; 1 + 1/120 is 60.5, giving 61. A delay of 0.01 is short enough to sound at once. NaN
// does so too, since no comparison would ever find it due in the queue.
TEST_F(SOUND01Test, DelayedPlaySoundsOnceInTheFrameItsDelayIsReached) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Delays sit between frame ends of the 1/60 s step, so rounding cannot move them.
    const std::pair<float, int64_t> rows[] = {
        {0.0f, 0}, {0.01f, 0}, {nan, 0}, {0.02f, 2}, {0.5f - 1.0f / 120, 30}, {1.0f + 1.0f / 120, 61},
    };
    for (const auto& [delay, frames] : rows) {
        SCOPED_TRACE(delay);
        rec.Clear();
        const int64_t start = eng::Time::frameCount;
        ASSERT_TRUE(snd->play(SOUNDIDX01::ITEM_SELL, delay, false));
        EXPECT_EQ(Queued(), frames == 0 ? 0u : 1u);
        // Ninety frames go well past the latest due frame, 61, so a play that sounded a second
        // time would show up in the count below.
        app.RunFrames(90);
        const auto heard = rec.Heard();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].frame - start, frames);
        EXPECT_EQ(heard[0].kind, Kind::OneShot);
        EXPECT_EQ(ChannelOf(heard[0]), 0);
        EXPECT_EQ(Queued(), 0u);
    }
}

// A delayed loop still goes to channel 2, as an immediate one would, but it sounds as a one-shot.
// The channel's clip stays null and its loop flag false, so the sound ends by itself and stop by
// clip has nothing to match.
TEST_F(SOUND01Test, DelayedLoopingWishSoundsOnceWithoutTakingTheChannel) {
    ASSERT_TRUE(snd->play(SOUNDIDX01::TOWER_ARMY, 0.1f, true));
    // A delay of 0.1 s is six frames of 1/60 s; the seventh leaves room for rounding.
    app.RunFrames(7);
    const auto plays = Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(ChannelOf(plays[0]), 2);
    EXPECT_EQ(plays[0].kind, Kind::OneShot);
    EXPECT_EQ(Ch(2).clip, nullptr);
    EXPECT_FALSE(Ch(2).loop);
    app.RunSeconds(1);
    EXPECT_FALSE(Ch(2).isPlaying());
}

// The play queued first is due last, so sounding in plain queue order would fail. The three due at
// 0.1 s must share one frame and keep the order of their calls. If taking a due entry out of the
// queue skipped its neighbour, that neighbour would slip into a later frame and break the frame
// comparisons.
TEST_F(SOUND01Test, QueuedPlaysSoundInDueOrderAndQueueOrderWithinAFrame) {
    snd->play(SOUNDIDX01::FIGHT_VICTORY, 0.3f, false);
    snd->play(SOUNDIDX01::ITEM_WEAR, 0.1f, false);
    snd->play(0, SOUNDIDX01::ITEM_SELL, 0.1f, false, 0);
    snd->play(1, SOUNDIDX01::FIGHT_LOSE, 0.1f, false, 0);
    EXPECT_EQ(Queued(), 4u);
    app.RunSeconds(2);
    const auto plays = Plays();
    ASSERT_EQ(plays.size(), 4u);
    const char* order[] = {"아이템장착", "아이템판매1", "일기토패배", "일기토승리3"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(plays[i].clipName, order[i]);
    EXPECT_EQ(plays[0].frame, plays[1].frame);
    EXPECT_EQ(plays[1].frame, plays[2].frame);
    EXPECT_LT(plays[2].frame, plays[3].frame);
    EXPECT_EQ(ChannelOf(plays[2]), 1);
    EXPECT_EQ(Queued(), 0u);
}

// The calls put a loop on channel 2, one-shots on 0 and 1, and one play in the queue, so stop has
// something to end in each place.
TEST_F(SOUND01Test, StopSilencesEveryChannelAndDropsWaitingPlays) {
    snd->play(SOUNDIDX01::TOWER_HOSPITAL, 0, true);
    snd->play(SOUNDIDX01::USER_ATTACK, 0, false);
    snd->playGround(SOUNDIDX01::FIGHT_BG, false);
    snd->play(SOUNDIDX01::USER_LEVELUP, 0.2f, false);
    snd->stop();
    for (int ch = 0; ch < SOUND01::chMax; ++ch)
        EXPECT_FALSE(Ch(ch).isPlaying()) << ch;
    EXPECT_EQ(Queued(), 0u);
    // Cleared after stop, so what is left to see is a waiting play that survived it.
    rec.Clear();
    app.RunSeconds(1);
    EXPECT_TRUE(rec.events().empty());
}

// Stopping by channel number ends that channel alone and leaves the queue as it is. Numbers
// outside the channels, here 3 and -1, stop nothing.
TEST_F(SOUND01Test, StopOfOneChannelLeavesTheOthers) {
    struct Row {
        int ch;
        std::vector<bool> playing;
    };
    const Row rows[] = {{0, {false, true, true}},
                        {1, {true, false, true}},
                        {2, {true, true, false}},
                        {3, {true, true, true}},
                        {-1, {true, true, true}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.ch);
        snd->play(SOUNDIDX01::USER_ATTACK, 0, false);
        snd->playGround(SOUNDIDX01::FIGHT_BG, true);
        snd->play(SOUNDIDX01::TOWER_GUILD, 0, true);
        snd->play(SOUNDIDX01::USER_LEVELUP, 0.5f, false);
        snd->stop(r.ch);
        for (int ch = 0; ch < SOUND01::chMax; ++ch)
            EXPECT_EQ(Ch(ch).isPlaying(), r.playing[ch]) << ch;
        EXPECT_EQ(Queued(), 1u);
        // Empties the queue and the channels, otherwise the next row would find two waiting plays
        // instead of one.
        snd->stop();
    }
}

TEST_F(SOUND01Test, StopOfAClipStopsEveryChannelWhoseClipItIs) {
    snd->playGround(SOUNDIDX01::TOWER_AUCTION, true);
    snd->play(SOUNDIDX01::TOWER_AUCTION, 0, true);
    // Channel 0 gets a one-shot only, so it plays while its clip is null. A stop that compared
    // clips without first ruling out null would take it for a match in the loop below.
    snd->play(SOUNDIDX01::USER_ATTACK, 0, false);

    // Indices without a clip match nothing: a channel that only had one-shots has no clip either.
    for (const auto idx : {SOUNDIDX01::NS_MAX, SOUNDIDX01::S_CNT, static_cast<SOUNDIDX01>(-3),
                           static_cast<SOUNDIDX01>(500), SOUNDIDX01::TOWER_ARMY}) {
        snd->stop(idx);
        for (int ch = 0; ch < SOUND01::chMax; ++ch)
            EXPECT_TRUE(Ch(ch).isPlaying()) << static_cast<int>(idx) << " ch " << ch;
    }

    // One call has to end both channels 1 and 2; stopping at the first match would leave the
    // second loop running.
    snd->stop(SOUNDIDX01::TOWER_AUCTION);
    EXPECT_TRUE(Ch(0).isPlaying());
    EXPECT_FALSE(Ch(1).isPlaying());
    EXPECT_FALSE(Ch(2).isPlaying());
}

TEST_F(SOUND01Test, BuildingLoopKeepsPlayingUnderOneShots) {
    snd->play(SOUNDIDX01::TOWER_SMITHY, 0, true);
    snd->play(SOUNDIDX01::REINFORCE_SUC, 0, false);
    snd->play(SOUNDIDX01::REINFORCE_FAIL, 0, false);
    const auto plays = Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(rec.Heard().size(), 3u);
    EXPECT_EQ(ChannelOf(plays[1]), 0);
    EXPECT_EQ(ChannelOf(plays[2]), 0);
    for (const auto& e : rec.events())
        EXPECT_NE(e.kind, Kind::Stop);  // the second one-shot cut nothing
    // Ten seconds outlast both one-shots, while the loop on channel 2 goes on.
    app.RunSeconds(10);
    EXPECT_TRUE(Ch(2).isPlaying());
    EXPECT_FALSE(Ch(0).isPlaying());
}

TEST_F(SOUND01Test, LoopOnALoopingChannelReplacesIt) {
    snd->play(SOUNDIDX01::TOWER_SMITHY, 0, true);
    app.RunFrames(5);
    snd->play(SOUNDIDX01::TOWER_ARMY, 0, true);
    EXPECT_EQ(Ch(2).clip, SOUND01::_clip[static_cast<int>(SOUNDIDX01::TOWER_ARMY)]);
    // The old loop had run for five frames, so a time of 0 shows that the new clip starts from its
    // beginning and does not take over the old position.
    EXPECT_EQ(Ch(2).time(), 0.0f);
    app.RunSeconds(3);
    EXPECT_TRUE(Ch(2).isPlaying());
    snd->stop(SOUNDIDX01::TOWER_SMITHY);  // no longer the channel's clip
    EXPECT_TRUE(Ch(2).isPlaying());
}

TEST_F(SOUND01Test, MuteSilencesEveryChannelAndWaitingPlaysUntilUnmuted) {
    // The login and options screens apply the effect setting this way: 1 is off.
    Config::setInt(CONFIGIDX::EFFECT, 1);
    snd->mute(Config::getInt(CONFIGIDX::EFFECT) != 0);
    EXPECT_TRUE(snd->_bmute);
    snd->play(SOUNDIDX01::TOWER_SMITHY, 0, true);
    snd->play(SOUNDIDX01::USER_ATTACK, 0, false);
    snd->playGround(SOUNDIDX01::FIGHT_BG, false);
    snd->play(SOUNDIDX01::ITEM_SELL, 0.1f, false);
    // The 0.1 s play falls due around frame 6, so ten frames take it in. All four plays are
    // recorded but none is heard: muting silences a channel without refusing its plays or stopping
    // its loop.
    app.RunFrames(10);
    EXPECT_EQ(Plays().size(), 4u);
    EXPECT_TRUE(rec.Heard().empty());
    EXPECT_TRUE(Ch(2).isPlaying());

    Config::setInt(CONFIGIDX::EFFECT, 0);
    snd->mute(Config::getInt(CONFIGIDX::EFFECT) != 0);
    rec.Clear();
    snd->play(SOUNDIDX01::USER_ATTACK, 0, false);
    ASSERT_EQ(rec.Heard().size(), 1u);

    // One channel alone; numbers outside the channels are ignored.
    snd->mute(1, true);
    snd->mute(3, true);
    snd->mute(-1, true);
    EXPECT_FALSE(Ch(0).mute());
    EXPECT_TRUE(Ch(1).mute());
    EXPECT_FALSE(Ch(2).mute());
    // _bmute follows the call for all channels. Muting one channel leaves it false.
    EXPECT_FALSE(snd->_bmute);
}

// GetVolume returns the value last set for all channels. The 0.2 given to channel 1 changes
// neither it nor the other channels, and channels 7 and -2 are ignored.
TEST_F(SOUND01Test, VolumeGoesToTheChannels) {
    snd->volume(0.4f);
    EXPECT_FLOAT_EQ(snd->GetVolume(), 0.4f);
    for (int ch = 0; ch < SOUND01::chMax; ++ch)
        EXPECT_FLOAT_EQ(Ch(ch).volume(), 0.4f);
    snd->volume(1, 0.2f);
    snd->volume(7, 0.1f);
    snd->volume(-2, 0.1f);
    EXPECT_FLOAT_EQ(snd->GetVolume(), 0.4f);
    EXPECT_FLOAT_EQ(Ch(0).volume(), 0.4f);
    EXPECT_FLOAT_EQ(Ch(1).volume(), 0.2f);
    EXPECT_FLOAT_EQ(Ch(2).volume(), 0.4f);
    rec.Clear();
    snd->play(SOUNDIDX01::USER_SKILL, 0, false);
    ASSERT_EQ(rec.Heard().size(), 1u);
    // The recorded volume is that of channel 0, which this one-shot uses.
    EXPECT_FLOAT_EQ(rec.Heard()[0].volume, 0.4f);
}

// Instance names the latest player, so an older one that is destroyed must leave it alone, and the
// current one clears it at once, before another frame runs.
TEST_F(SOUND01Test, InstanceIsClearedWhenItsObjectIsDestroyed) {
    auto* second = eng::GameObject::Create("SOUND01")->AddComponent<SOUND01>();
    EXPECT_EQ(SOUND01::Instance, second);
    eng::GameObject::Destroy(snd->gameObject());
    EXPECT_EQ(SOUND01::Instance, second);  // the newer player stays

    // A waiting play goes with its player: the object is destroyed before the 0.2 s are over and
    // nothing sounds afterwards.
    second->play(SOUNDIDX01::TOWER_SHOP, 0.2f, false);
    eng::GameObject::Destroy(second->gameObject());
    EXPECT_EQ(SOUND01::Instance, nullptr);
    app.RunSeconds(1);
    EXPECT_TRUE(rec.Heard().empty());
}

// A persistent object outlives a scene load. The player is not one, so it and its queue go with
// their scene.
TEST_F(SOUND01Test, PlayerIsNotKeptAcrossSceneLoads) {
    EXPECT_FALSE(snd->gameObject()->persistent());
}

TEST_F(SOUND01Test, MissingClipsPlayNothing) {
    // A run whose sound folder is empty.
    SOUND01::isClipLoaded_Basic = false;
    // BasicLoad reads from the current root, so the root has to change before the call; the flag
    // cleared above makes it load again instead of keeping the full table.
    eng::Resources::SetRoot(app.dataDir());
    SOUND01::BasicLoad();
    EXPECT_TRUE(app.Logged("Resource not found: Sound/공격1.wav"));
    for (const auto idx : {SOUNDIDX01::USER_ATTACK, SOUNDIDX01::MINIWAR_trap}) {
        EXPECT_FALSE(snd->play(idx, 0, false));
        // A missing clip is refused at the call even with a delay, so the queue stays empty.
        EXPECT_FALSE(snd->play(idx, 1.0f, true));
        snd->stop(idx);
    }
    EXPECT_EQ(Queued(), 0u);
    app.RunSeconds(2);
    EXPECT_TRUE(rec.events().empty());

    // Later tests get the full table back.
    SOUND01::isClipLoaded_Basic = false;
    eng::Resources::SetRoot(CLIENT_RESOURCES_DIR);
    SOUND01::BasicLoad();
    // Shows that the restored table works, since it is static and later tests in the same process
    // rely on it.
    EXPECT_TRUE(snd->play(SOUNDIDX01::USER_ATTACK, 0, false));
}

}  // namespace
