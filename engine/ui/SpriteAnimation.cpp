#include "engine/ui/SpriteAnimation.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"

namespace eng::ui {

void SpriteAnimation::ResetToBeginning() {
    index_ = 0;
    time_ = 0;
}

void SpriteAnimation::LoadFrames(const Sprite& sprite) {
    frames_.clear();
    for (std::string& name : Resources::LoadAtlas(sprite.atlas))
        if (name.starts_with(namePrefix)) frames_.push_back(std::move(name));
    std::sort(frames_.begin(), frames_.end());
    framesPrefix_ = namePrefix;
    framesAtlas_ = sprite.atlas;
    framesListed_ = true;
    ResetToBeginning();
}

void SpriteAnimation::Update() {
    Sprite* sprite = gameObject()->GetComponent<Sprite>();
    if (!sprite || namePrefix.empty()) return;
    // The atlas list is read again only when the prefix or the atlas changes.
    if (!framesListed_ || framesPrefix_ != namePrefix || framesAtlas_ != sprite->atlas) LoadFrames(*sprite);
    if (frames_.empty()) {
        if (sprite->spriteName != namePrefix) sprite->spriteName = namePrefix;
        return;
    }
    if (framesPerSecond > 0) {
        time_ += Time::deltaTime;
        const float step = 1.0f / static_cast<float>(framesPerSecond);
        while (time_ >= step) {
            time_ -= step;
            if (index_ + 1 < frames_.size())
                ++index_;
            else if (loop)
                index_ = 0;
        }
    }
    if (sprite->spriteName != frames_[index_]) sprite->spriteName = frames_[index_];
}

}  // namespace eng::ui
