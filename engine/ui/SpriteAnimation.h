#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Behaviour.h"

namespace eng::ui {

class Sprite;

// Plays the frames of the Sprite on its object: the sprites of that sprite's atlas whose names
// start with namePrefix, in name order, framesPerSecond of them a second, looping. Switched off
// (SetEnabled(false)) it leaves the sprite on the frame it shows. An atlas that lists no frame of
// the prefix shows the prefix itself, so a placeholder still names what plays.
class SpriteAnimation : public Cloneable<SpriteAnimation, Behaviour> {
  public:
    std::string namePrefix;
    int framesPerSecond = 30;
    bool loop = true;

    // Back to the first frame.
    void ResetToBeginning();

    void Update() override;

  private:
    // The frames of one prefix in one atlas, in name order.
    struct FrameList {
        std::string atlas, prefix;
        std::vector<std::string> frames;
    };
    // Listed once under a resource root and shared by every animation that plays them, so that the
    // copies of a template and a new prefix read no file and allocate nothing.
    static std::shared_ptr<const FrameList> FramesOf(std::string_view atlas, std::string_view prefix);

    std::shared_ptr<const FrameList> frames_;
    size_t index_ = 0;
    float time_ = 0;
};

}  // namespace eng::ui
