#include "core/AnimationItem.h"

#include <charconv>

#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"

namespace {

// name = frameName followed by the number, written over the old name: the name's storage, once
// large enough, serves every later frame.
void SetFrameName(std::string& name, const std::string& frameName, int32_t number) {
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    name.assign(frameName);
    name.append(digits, static_cast<size_t>(end - digits));
}

}  // namespace

void AnimationItem::FrameAni(const std::string& FrameName, float FrameTime, int32_t MaxFrame, bool Loop) {
    nFrame = 1;
    if (spr_Item) spr_Item->enabled = true;
    str_Frame = FrameName;
    fFrame = FrameTime;
    nMaxFrame = MaxFrame;
    bLoop = Loop;
    bStartAni = true;
}

void AnimationItem::StopAni(const std::string& FrameName, int32_t nLastAni) {
    str_Frame = FrameName;
    if (spr_Item) SetFrameName(spr_Item->spriteName, FrameName, nLastAni);
    nFrame = 1;
    fAniTime = 0;
    bStartAni = false;
    bLoop = false;
}

void AnimationItem::OnCloned(const eng::CloneMap& map) {
    spr_Item = map.Map(spr_Item);
}

void AnimationItem::Update() {
    if (!bStartAni) return;
    fAniTime += eng::Time::deltaTime;
    if (fAniTime < fFrame) return;
    fAniTime = 0;
    if (nFrame > nMaxFrame) {
        if (!bLoop) {
            // A one-time animation ends hidden; the next FrameAni starts a whole interval later.
            if (spr_Item) spr_Item->enabled = false;
            bStartAni = false;
            return;
        }
        nFrame = 1;
    }
    if (spr_Item) SetFrameName(spr_Item->spriteName, str_Frame, nFrame);
    ++nFrame;
}
