#pragma once

#include <string>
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
    void LoadFrames(const Sprite& sprite);

    std::vector<std::string> frames_;
    std::string framesPrefix_;  // what frames_ were listed for
    std::string framesAtlas_;
    bool framesListed_ = false;
    size_t index_ = 0;
    float time_ = 0;
};

}  // namespace eng::ui
