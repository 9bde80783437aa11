/*
 * Makes a drop box fall from one fixed point to a landing chosen by clip name, speeding up as it
 * falls.
 */
#include "army_battle/BoxAnimation.h"

#include <array>

#include "engine/object/GameObject.h"
#include "engine/ui/Tween.h"

namespace {

struct Clip {
    const char* name;
    eng::Vec3 landing;
};

constexpr std::array<Clip, 2> kClips = {{
    {BoxAnimation::kBesideTwo, {0, -64, 0}},
    {BoxAnimation::kAmongFour, {0, -28, 0}},
}};

// Every box drops out of the body's middle.
constexpr eng::Vec3 kFallFrom{0, 20, 0};

}  // namespace

void BoxAnimation::Play(std::string_view clipName) {
    eng::GameObject* obj = gameObject();
    if (!obj) return;
    // The default landing holds unless a name matches, so an unknown name leaves clip empty.
    eng::Vec3 landing = place;
    clip.clear();
    for (const Clip& c : kClips)
        if (clipName == c.name) {
            landing = c.landing;
            clip = c.name;
        }
    obj->SetActive(true);
    // Resets the start, so a replayed box falls from the middle again and not from where it last
    // landed.
    obj->localPosition = kFallFrom;
    if (eng::ui::TweenPosition* fall = eng::ui::TweenPosition::Begin(obj, kFallSeconds, landing))
        fall->method = eng::ui::Tweener::Method::EaseIn;
}
