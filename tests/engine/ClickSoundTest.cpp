/*
 * Checks that a button click reaches the audio backend through the ClickSound beside the button.
 * Clicks are made directly with Button::Click, and the recorder installed in SetUp is then counted
 * for clips named "click". The second test covers adding the component to a whole tree and copying
 * an object that has it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickSound.h"
#include "engine/ui/Sprite.h"
#include "support/TestClient.h"

namespace {

using eng::GameObject;
namespace ui = eng::ui;

class ClickSoundTest : public ::testing::Test {
  protected:
    void SetUp() override { heard = &eng::Audio::UseNullBackend(); }

    static ui::Button* MakeButton(GameObject* parent, const char* name) {
        GameObject* obj = GameObject::Create(name, parent);
        obj->AddComponent<ui::Sprite>();
        return obj->AddComponent<ui::Button>();
    }

    // Counts over the whole test, not since the last call, and leaves out muted events because it
    // reads Heard.
    size_t Clicks() const {
        size_t n = 0;
        for (const eng::AudioEvent& e : heard->Heard())
            n += e.clipName == "click";
        return n;
    }

    testsupport::TestClient app;
    eng::NullAudioBackend* heard = nullptr;
};

TEST_F(ClickSoundTest, AClickedButtonPlaysItsClipAndWithoutOneNothing) {
    ui::Button* button = MakeButton(nullptr, "btn");
    auto* sound = button->gameObject()->AddComponent<ui::ClickSound>();
    // Click reports success although no clip is set, so the silence comes from the missing clip
    // and not from a refused click.
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(Clicks(), 0u);
    sound->audioClip = eng::AudioClip::Load("Sound/click");
    ASSERT_NE(sound->audioClip, nullptr);
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(Clicks(), 1u);
    // A disabled button makes no sound either.
    button->isEnabled = false;
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(Clicks(), 1u);
}

TEST_F(ClickSoundTest, EveryButtonButTheBackgroundsGetsOneOnceAndCopiesCarryIt) {
    GameObject* root = GameObject::Create("root");
    ui::Button* a = MakeButton(root, "a");
    GameObject* hidden = GameObject::Create("hidden", root);
    // Its child must still be found, so the walk cannot skip inactive objects.
    hidden->SetActive(false);
    ui::Button* b = MakeButton(hidden, "b");
    ui::Button* background = MakeButton(root, "BG");
    ui::ClickSound::AddToButtons(root);
    // A second pass must add nothing: the tree ends with two sounds, not four.
    ui::ClickSound::AddToButtons(root);
    std::vector<ui::ClickSound*> sounds;
    ui::ClickSound::Collect(root, sounds);
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_NE(a->gameObject()->GetComponent<ui::ClickSound>(), nullptr);
    EXPECT_NE(b->gameObject()->GetComponent<ui::ClickSound>(), nullptr);
    EXPECT_EQ(background->gameObject()->GetComponent<ui::ClickSound>(), nullptr);

    a->gameObject()->GetComponent<ui::ClickSound>()->audioClip = eng::AudioClip::Load("Sound/click");
    GameObject* copy = GameObject::Instantiate(a->gameObject(), root);
    const ui::ClickSound* copied = copy->GetComponent<ui::ClickSound>();
    ASSERT_NE(copied, nullptr);
    // Compares pointers: the copy shares the loaded clip.
    EXPECT_EQ(copied->audioClip, a->gameObject()->GetComponent<ui::ClickSound>()->audioClip);
    copy->GetComponent<ui::Button>()->Click();
    EXPECT_EQ(Clicks(), 1u);
}

}  // namespace
