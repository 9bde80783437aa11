#pragma once

#include <memory>
#include <vector>

#include "engine/object/Component.h"

namespace eng {
class AudioClip;
class GameObject;
}  // namespace eng

namespace eng::ui {

// The sound a button makes when it is clicked: its clip, played once on the interface's own
// channel (not one of the game's sound player channels, so muting those leaves it alone). No clip,
// no sound. The button on the same object plays it before its click handlers run.
class ClickSound : public Cloneable<ClickSound> {
  public:
    ClickSound() = default;

    std::shared_ptr<const AudioClip> audioClip;
    float volume = 1;

    void Play() const;

    // Gives every button under root, inactive ones included, a click sound (without a clip) unless
    // it has one. List rows copied later from a template under root carry it along.
    static void AddToButtons(GameObject* root);
    // Every click sound under root, inactive objects included.
    static void Collect(const GameObject* root, std::vector<ClickSound*>& out);
};

}  // namespace eng::ui
