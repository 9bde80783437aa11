/*
 * Steps a sprite through the names in its atlas that share a prefix. Each update first checks that
 * the frame list matches the current prefix and atlas, starting over if not, then turns elapsed
 * time into whole frames and writes the resulting name into the sprite. The lists sit in one
 * mutex-guarded cache that is emptied when the resource root changes.
 */
#include "engine/ui/SpriteAnimation.h"

#include <algorithm>
#include <mutex>

#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"

namespace eng::ui {

void SpriteAnimation::ResetToBeginning() {
    index_ = 0;
    time_ = 0;
}

std::shared_ptr<const SpriteAnimation::FrameList> SpriteAnimation::FramesOf(std::string_view atlas,
                                                                            std::string_view prefix) {
    // A few dozen prefixes in all: a list searched in order is enough.
    static std::mutex mutex;
    static uint64_t root = 0;
    static std::vector<std::shared_ptr<const FrameList>> lists;
    std::lock_guard lock(mutex);
    if (root != Resources::RootChanges()) {
        // An animation already playing one of these lists keeps it alive through its own pointer.
        lists.clear();
        root = Resources::RootChanges();
    }
    for (const std::shared_ptr<const FrameList>& list : lists)
        if (list->prefix == prefix && list->atlas == atlas) return list;
    auto list = std::make_shared<FrameList>(FrameList{std::string(atlas), std::string(prefix), {}});
    for (std::string& name : Resources::LoadAtlas(atlas))
        if (name.starts_with(prefix)) list->frames.push_back(std::move(name));
    // The order is by character, so run10 comes before run2 unless the numbers are padded with
    // zeros.
    std::sort(list->frames.begin(), list->frames.end());
    lists.push_back(list);
    return list;
}

void SpriteAnimation::Update() {
    Sprite* sprite = gameObject()->GetComponent<Sprite>();
    if (!sprite || namePrefix.empty()) return;
    // The frames are looked up again only when the prefix or the atlas changes.
    if (!frames_ || frames_->prefix != namePrefix || frames_->atlas != sprite->atlas) {
        frames_ = FramesOf(sprite->atlas, namePrefix);
        // The old index may lie past the end of the new list.
        ResetToBeginning();
    }
    const std::vector<std::string>& frames = frames_->frames;
    if (frames.empty()) {
        if (sprite->spriteName != namePrefix) sprite->spriteName = namePrefix;
        return;
    }
    if (framesPerSecond > 0) {
        time_ += Time::deltaTime;
        const float step = 1.0f / static_cast<float>(framesPerSecond);
        // The remainder waits for the next update: at 10 frames a second, 0.25 s advances two
        // frames and keeps 0.05 s.
        while (time_ >= step) {
            time_ -= step;
            if (index_ + 1 < frames.size())
                ++index_;
            else if (loop)
                index_ = 0;
        }
    }
    if (sprite->spriteName != frames[index_]) sprite->spriteName = frames[index_];
}

}  // namespace eng::ui
