/*
 * Plays clicks through one shared audio source, made on first use, and attaches click sounds to
 * the buttons of a subtree. A sound attached by AddToButtons stays silent until its clip is set.
 */
#include "engine/ui/ClickSound.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

namespace eng::ui {
namespace {

// The interface's channel: one source for every click, kept across scene loads.
AudioSource* InterfaceChannel() {
    static Ref<AudioSource> channel;
    // Empty before the first sound and again once the source is destroyed; both cases build a new
    // one.
    if (!channel) {
        GameObject* obj = GameObject::Create("UI Sound");
        GameObject::DontDestroyOnLoad(obj);
        auto* source = obj->AddComponent<AudioSource>();
        source->playOnAwake = false;
        channel = Ref<AudioSource>(source);
    }
    return channel.get();
}

constexpr const char* kBackgroundName = "BG";

}  // namespace

void ClickSound::Play() const {
    if (!audioClip) return;
    if (AudioSource* channel = InterfaceChannel()) channel->PlayOneShot(audioClip, volume);
}

void ClickSound::AddToButtons(GameObject* root) {
    if (!root) return;
    // Gathered first, so that components are added only after the tree walk has ended.
    std::vector<Button*> buttons;
    root->GetComponentsInChildren<Button>(buttons, true);
    for (Button* b : buttons) {
        GameObject* obj = b->gameObject();
        // A pop-up's background only takes the taps that miss its buttons.
        if (!obj || obj->name == kBackgroundName || obj->GetComponent<ClickSound>()) continue;
        obj->AddComponent<ClickSound>();
    }
}

void ClickSound::Collect(const GameObject* root, std::vector<ClickSound*>& out) {
    if (root) root->GetComponentsInChildren<ClickSound>(out, true);
}

}  // namespace eng::ui
