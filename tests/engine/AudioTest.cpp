/*
 * Checks WAV parsing and playback without a sound device. The helpers at the top build WAV bytes
 * in memory, which the parser tests feed straight to FromWav and the playback fixture turns into
 * clips of known length. Playback tests drive one source, advance time with RunFrames and read the
 * recording backend's event list. Lengths are chosen in frames of 1/60 second, so a test can say
 * in which frame a clip ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "support/TestClient.h"

namespace fs = std::filesystem;

namespace {

// Writes the low byte first, as WAV requires: 8000 (0x1F40) becomes 40 1F 00 00.
void PutU32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutU16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

// The size field holds the unpadded length, while an odd body gets one extra byte so the next
// chunk starts on an even offset. "abc" gives size 3 but takes 12 bytes in all.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string s = id;
    PutU32(s, static_cast<uint32_t>(body.size()));
    s += body;
    if (body.size() & 1) s.push_back('\0');
    return s;
}

// Format tag 1 is plain PCM. The derived fields follow from the arguments: 44100 Hz stereo 16-bit
// gives 176400 bytes per second and 4 bytes per sample frame.
std::string Fmt(uint16_t channels, uint32_t rate, uint16_t bits) {
    std::string f;
    PutU16(f, 1);
    PutU16(f, channels);
    PutU32(f, rate);
    PutU32(f, rate * channels * bits / 8);
    PutU16(f, static_cast<uint16_t>(channels * bits / 8));
    PutU16(f, bits);
    return Chunk("fmt ", f);
}

// The outer size counts "WAVE" and the chunks but not the 8 bytes of tag and size before them.
std::string Riff(const std::string& chunks) {
    std::string s = "RIFF";
    PutU32(s, static_cast<uint32_t>(4 + chunks.size()));
    return s + "WAVE" + chunks;
}

// 8 kHz mono 8-bit silence.
std::string SilentWav(uint32_t samples) {
    // Unsigned 8-bit samples rest at 0x80, not 0. One sample is one byte, so the length is samples
    // / 8000 seconds.
    return Riff(Fmt(1, 8000, 8) + Chunk("data", std::string(samples, '\x80')));
}

// Returns null when parsing fails, so a broken helper shows up as a missing clip.
std::shared_ptr<const eng::AudioClip> ClipOf(uint32_t samples, const std::string& name) {
    auto clip = eng::AudioClip::FromWav(SilentWav(samples), name);
    return clip ? std::make_shared<const eng::AudioClip>(std::move(*clip)) : nullptr;
}

TEST(AudioClipWav, LengthComesFromTheHeader) {
    struct Row {
        const char* what;
        std::string bytes;
        float length;
        int32_t frequency;
        int32_t channels;
    };
    std::string cutData = SilentWav(4000);
    // The header takes 44 bytes, so 4044 shrink to 2044. The 2000 data bytes left last 0.25 s, not
    // the 0.5 s the chunk size claims.
    cutData.resize(cutData.size() - 2000);  // the data chunk claims more than the file holds
    // The stereo row holds 176400 bytes at 176400 per second, hence 1 s. In the "LIST" row a
    // reader that forgets the pad byte would miss the "fmt " tag.
    const Row rows[] = {
        {"8 kHz mono 8-bit", SilentWav(2000), 0.25f, 8000, 1},
        {"44.1 kHz stereo 16-bit", Riff(Fmt(2, 44100, 16) + Chunk("data", std::string(44100 * 4, '\0'))),
         1.0f, 44100, 2},
        {"odd-sized chunk before fmt",
         Riff(Chunk("LIST", "abc") + Fmt(1, 8000, 8) + Chunk("data", std::string(800, '\x80'))), 0.1f, 8000,
         1},
        {"data cut short", cutData, 0.25f, 8000, 1},
        {"empty data", Riff(Fmt(1, 8000, 8) + Chunk("data", "")), 0.0f, 8000, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const auto clip = eng::AudioClip::FromWav(r.bytes, "x");
        ASSERT_TRUE(clip.has_value());
        EXPECT_NEAR(clip->length, r.length, 1e-6);
        EXPECT_EQ(clip->frequency, r.frequency);
        EXPECT_EQ(clip->channels, r.channels);
        // The clip keeps the input whole, header included, even when the data is cut short.
        EXPECT_EQ(clip->bytes, r.bytes);
    }
}

TEST(AudioClipWav, RefusesWhatIsNotAWav) {
    // Same field order as Fmt, but with the rate and byte rate at 0, which leaves no length to
    // compute.
    std::string zeroRate;
    PutU16(zeroRate, 1);
    PutU16(zeroRate, 1);
    PutU32(zeroRate, 0);
    PutU32(zeroRate, 0);
    PutU16(zeroRate, 1);
    PutU16(zeroRate, 8);
    const std::string good = SilentWav(100);
    // Byte 30 lies inside the fmt body, which spans bytes 20 to 35. The last row claims 4294967295
    // bytes, so an end offset added up in 32 bits would wrap and look valid.
    const std::pair<const char*, std::string> rows[] = {
        {"empty", ""},
        {"text", "hello, this is not a sound file"},
        {"cut inside the header", good.substr(0, 30)},
        {"no data chunk", Riff(Fmt(1, 8000, 8))},
        {"no fmt chunk", Riff(Chunk("data", std::string(100, '\x80')))},
        {"fmt too short", Riff(Chunk("fmt ", "abcd") + Chunk("data", "x"))},
        {"zero rate", Riff(Chunk("fmt ", zeroRate) + Chunk("data", "xx"))},
        {"chunk size past the end", good.substr(0, 12) + "fmt " + std::string("\xFF\xFF\xFF\xFF", 4)},
    };
    for (const auto& [what, bytes] : rows) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(eng::AudioClip::FromWav(bytes, "x").has_value());
    }
}

// Gives each test one source on an object called "speaker", a recorder as the backend and two
// clips. Initialisers run in declaration order, so the client exists before the backend and clips,
// and SetUp adds the source last.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        source = eng::GameObject::Create("speaker")->AddComponent<eng::AudioSource>();
        // Switched off before any frame runs, so events come only from what a test does itself.
        source->playOnAwake = false;
    }

    testsupport::TestClient app;
    // Refers to the installed backend and is valid only until another one replaces it.
    eng::NullAudioBackend& rec = eng::Audio::UseNullBackend();
    eng::AudioSource* source = nullptr;
    // 7.5 frames long, so it ends inside the eighth frame whatever the rounding.
    std::shared_ptr<const eng::AudioClip> shortClip = ClipOf(1000, "short");
    std::shared_ptr<const eng::AudioClip> longClip = ClipOf(4000, "long");  // 30 frames
};

TEST_F(AudioTest, PlaceholderClipLoadsByResourceName) {
    const auto clip = eng::AudioClip::Load("Sound/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "click");
    EXPECT_GT(clip->length, 0.0f);
}

TEST_F(AudioTest, MissingOrBrokenClipLoadsAsNullAndIsLoggedOnce) {
    // The root moves to the test's own data folder so that the broken file can be found there. It
    // has the RIFF tag but no WAVE tag.
    eng::Resources::SetRoot(app.dataDir());
    fs::create_directories(fs::path(app.dataDir()) / "Sound");
    std::ofstream(fs::path(app.dataDir()) / "Sound/broken.wav", std::ios::binary) << "RIFF....junk";

    // Three rounds of the same failures must still leave one log line per path, each with its own
    // message.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(eng::AudioClip::Load("Sound/없는소리"), nullptr);
        EXPECT_EQ(eng::AudioClip::Load("Sound/broken"), nullptr);
        EXPECT_EQ(eng::AudioClip::Load("../Sound/click"), nullptr);
    }
    EXPECT_EQ(app.CountLogged("Resource not found: Sound/없는소리.wav"), 1u);
    EXPECT_EQ(app.CountLogged("Sound clip unreadable: Sound/broken"), 1u);
    EXPECT_EQ(app.CountLogged("Resource path refused: ../Sound/click.wav"), 1u);
}

TEST_F(AudioTest, ClipThatDoesNotLoopEndsAfterItsLength) {
    source->clip = shortClip;
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    // Seven frames are 0.1167 s, short of the clip's 0.125 s; the eighth reaches 0.1333 s.
    app.RunFrames(7);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 7.0f / 60.0f, 1e-4);
    app.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    ASSERT_EQ(rec.events().size(), 1u);  // ending by itself needs no word to the backend
    EXPECT_EQ(rec.events()[0].kind, eng::AudioEventKind::Play);
    EXPECT_EQ(rec.events()[0].clipName, "short");
    EXPECT_EQ(rec.events()[0].sourceName, "speaker");
}

TEST_F(AudioTest, LoopingClipWrapsUntilLoopIsSwitchedOff) {
    source->clip = shortClip;
    source->loop = true;
    source->Play();
    // Twenty frames are 0.333 s, more than two passes of 0.125 s, so the position must have
    // wrapped to stay below the length.
    app.RunFrames(20);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), shortClip->length);
    EXPECT_TRUE(rec.events()[0].loop);

    // Switching looping off lets the current pass finish.
    source->loop = false;
    // Eight frames outlast a full pass of 7.5, so the clip ends wherever in the pass it was.
    app.RunFrames(8);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndLeaveTheClipAlone) {
    source->clip = longClip;
    source->PlayOneShot(shortClip, 0.5f);
    source->PlayOneShot(longClip);
    EXPECT_EQ(source->clip, longClip);
    EXPECT_FALSE(source->loop);
    ASSERT_EQ(rec.events().size(), 2u);
    EXPECT_EQ(rec.events()[0].kind, eng::AudioEventKind::OneShot);
    EXPECT_FLOAT_EQ(rec.events()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(rec.events()[1].volume, 1.0f);

    app.RunFrames(10);  // the short one is over, the long one still sounds
    EXPECT_TRUE(source->isPlaying());
    // That makes 31 frames, one more than the long clip lasts.
    app.RunFrames(21);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, StopEndsEveryVoiceAndIsRecordedOnlyWhenSomethingPlayed) {
    source->Stop();
    EXPECT_TRUE(rec.events().empty());

    source->clip = longClip;
    source->Play();
    source->PlayOneShot(shortClip);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Play, one-shot and a single Stop that covers both voices.
    ASSERT_EQ(rec.events().size(), 3u);
    EXPECT_EQ(rec.events()[2].kind, eng::AudioEventKind::Stop);
    source->Stop();
    EXPECT_EQ(rec.events().size(), 3u);
}

TEST_F(AudioTest, MutedSourcePlaysButIsNotHeard) {
    // Muting is itself recorded as a Volume event, which is why the list holds three entries after
    // two plays.
    source->SetMute(true);
    source->clip = longClip;
    source->Play();
    source->PlayOneShot(shortClip);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(rec.Heard().empty());
    ASSERT_EQ(rec.events().size(), 3u);
    EXPECT_EQ(rec.events()[0].kind, eng::AudioEventKind::Volume);
    EXPECT_TRUE(rec.events()[1].muted);
    EXPECT_TRUE(rec.events()[2].muted);

    source->SetMute(false);
    source->PlayOneShot(shortClip);
    // The mute flag belongs to each event, so unmuting does not make the earlier two count as
    // heard.
    ASSERT_EQ(rec.Heard().size(), 1u);
}

TEST_F(AudioTest, VolumeIsClampedAndChangesAreRecorded) {
    // NaN fails every comparison, so an ordinary clamp would let it through; here it must become
    // 0.
    const std::pair<float, float> rows[] = {
        {0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [given, kept] : rows) {
        SCOPED_TRACE(given);
        // Starting from 0.75, which no row results in, makes every row a real change; clearing
        // then leaves just the event under test.
        source->SetVolume(0.75f);
        rec.Clear();
        source->SetVolume(given);
        EXPECT_EQ(source->volume(), kept);
        ASSERT_EQ(rec.events().size(), 1u);
        EXPECT_EQ(rec.events()[0].kind, eng::AudioEventKind::Volume);
        EXPECT_EQ(rec.events()[0].volume, kept);
    }
    // The last row left the volume at 0, so this sets 0 again and its single event stays the only
    // one.
    source->SetVolume(source->volume());
    EXPECT_EQ(rec.events().size(), 1u);  // no change, no word
}

TEST_F(AudioTest, PitchChangesHowFastTheClipRuns) {
    source->SetPitch(2.0f);
    source->clip = shortClip;
    source->Play();
    // At double speed 0.125 s takes 0.0625 s, or 3.75 frames, so the clip ends in the fourth.
    app.RunFrames(4);
    EXPECT_FALSE(source->isPlaying());
    source->SetPitch(-5.0f);
    EXPECT_EQ(source->pitch(), 0.0f);
}

TEST_F(AudioTest, NothingPlaysWithoutAClipOrOnADisabledSource) {
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());

    source->clip = longClip;
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(longClip);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(rec.events().empty());
}

TEST_F(AudioTest, DeactivatingOrDestroyingTheObjectStopsIt) {
    source->clip = longClip;
    source->loop = true;
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(rec.events().back().kind, eng::AudioEventKind::Stop);

    source->gameObject()->SetActive(true);
    // This puts a Play event last again, so the next Stop at the back can only come from Destroy.
    // Both stops are expected within the call, before a frame runs.
    source->Play();
    eng::GameObject::Destroy(source->gameObject());
    EXPECT_EQ(rec.events().back().kind, eng::AudioEventKind::Stop);
    app.RunFrames(1);
}

TEST_F(AudioTest, PlayOnAwakeStartsAtTheFirstFrame) {
    auto* obj = eng::GameObject::Create("jingle");
    // Inactive while it is set up, so the source first becomes active with its clip in place.
    obj->SetActive(false);
    auto* s = obj->AddComponent<eng::AudioSource>();
    s->clip = longClip;
    obj->SetActive(true);
    app.RunFrames(1);
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(rec.events().size(), 1u);
    EXPECT_EQ(rec.events()[0].frame, 1);
}

TEST_F(AudioTest, RecordKeepsTheLatestEventsOnly) {
    source->clip = shortClip;
    // Alternating values make every call after the first a change, so the limit is passed even if
    // the first is ignored. The last index is kMaxEvents + 9, odd for an even limit, which gives
    // 0.5; an odd limit would end on 1.0.
    for (size_t i = 0; i < eng::NullAudioBackend::kMaxEvents + 10; ++i) {
        source->SetVolume(i % 2 ? 0.5f : 1.0f);
    }
    EXPECT_EQ(rec.events().size(), eng::NullAudioBackend::kMaxEvents);
    EXPECT_FLOAT_EQ(rec.events().back().volume, 0.5f);
}

TEST_F(AudioTest, NullBackendIsInstalledWhenNoneIsGiven) {
    eng::Audio::SetBackend(nullptr);  // the fixture's recorder is gone now
    // The cast proves that a null argument installs a recorder rather than leaving no backend.
    auto* fresh = dynamic_cast<eng::NullAudioBackend*>(&eng::Audio::Backend());
    ASSERT_NE(fresh, nullptr);
    source->clip = shortClip;
    source->Play();
    EXPECT_EQ(fresh->events().size(), 1u);
}

}  // namespace
