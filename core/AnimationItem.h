#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"

namespace eng::ui {
class Sprite;
}

// Animates one sprite frame by frame: the sprites named str_Frame followed by 1, 2, 3 ..., one per
// fFrame seconds, once or in a loop.
class AnimationItem : public eng::Cloneable<AnimationItem, eng::Behaviour> {
  public:
    eng::ui::Sprite* spr_Item = nullptr;
    std::string str_Frame;
    float fFrame = 0;
    int32_t nFrame = 1;
    float fAniTime = 0;
    int32_t nMaxFrame = 0;
    bool bStartAni = false;
    bool bLoop = false;

    void FrameAni(const std::string& FrameName, float FrameTime, int32_t MaxFrame, bool Loop);
    // Stops and shows FrameName followed by nLastAni.
    void StopAni(const std::string& FrameName, int32_t nLastAni);

    void Update() override;
    void OnCloned(const eng::CloneMap& map) override;
};
