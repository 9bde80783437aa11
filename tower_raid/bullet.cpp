/*
 * Moves a picture along the lane frame by frame and ends it by contact, by timer or by a call to
 * swordarrive. A clone takes its picture and speed from bulettype in Start, Update carries it
 * forward, and a trigger contact either destroys it at once or turns it into an impact that
 * lingers briefly. The same class also makes snow: makesnow clones objsnow under its own object
 * and restarts itself by name, so it has to be listed in Methods.
 */
#include "tower_raid/bullet.h"

#include <algorithm>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAnimation.h"
#include "engine/ui/WidgetBuilder.h"
#include "tower_raid/TowerLane.h"

namespace {

constexpr const char* kPictures[] = {"화살", "총알", "불화살촉1", "필살총알1"};
constexpr float kSnowflakeLife = 2.5f;

}  // namespace

bullet* bullet::CreateTemplate(eng::GameObject* parent, const char* name, int32_t type, eng::Vec2 size) {
    // Keeps the index inside kPictures; a type of 4 would become 3 here.
    const int32_t t = std::clamp(type, kArrow, kSpecialBullet);
    eng::ui::Sprite* picture =
        eng::ui::WidgetBuilder().Sprite(parent, name, {}, kPictures[static_cast<size_t>(t)],
                                        {static_cast<int>(size.x), static_cast<int>(size.y)}, 65);
    eng::GameObject* obj = picture->gameObject();
    TowerLane::AddBox(*obj, "", size, TowerLane::kShot, TowerLane::kShotMeets);
    obj->AddComponent<eng::ui::SpriteAnimation>();  // no frames until the impact names them
    auto* self = obj->AddComponent<bullet>();
    self->bulettype = t;
    self->sprbullet = picture;
    if (t == kSpecialBullet) self->boomcount = kSpecialBursts;
    obj->SetActive(false);
    return self;
}

const eng::MethodTable& bullet::Methods() const {
    static const auto table = eng::MethodTable::Of<bullet>(
        {
            {"swordarrive", &bullet::swordarrive},
            {"makesnow", &bullet::makesnow},
        },
        &Behaviour::Methods());
    return table;
}

// The IsRunning check keeps a single chain of makesnow going; a second chain would double the
// flakes.
void bullet::OnEnable() {
    // Snow falls whenever the object is shown, not only the first time: the ice may come back.
    if (snowBG && !IsRunning("makesnow")) StartRoutine("makesnow");
}

void bullet::Start() {
    if (bulettype >= kArrow && bulettype <= kSpecialBullet) {
        if (sprbullet) sprbullet->spriteName = kPictures[bulettype];
        // Overwrites any speed given to a shot before its Start.
        speed = 1.2f;
    }
    if (bulettype == kEffect) eng::GameObject::Destroy(gameObject(), kEffectLife);
}

void bullet::Update() {
    if (bulettype == kEffect) return;
    const float step = speed * eng::Time::deltaTime;
    // The step is in scene units, so a flake, moved directly in local coordinates, needs the
    // conversion.
    if (snowflke)
        gameObject()->localPosition.y -= step * TowerLane::kLocalPerSceneUnit;
    else
        TowerLane::Walk(*gameObject(), step);
}

void bullet::OnTriggerEnter(eng::Collider* other) {
    const std::string_view tag = other->gameObject()->tag;
    const bool monster = tag == "monster";
    if (!monster && tag != "Door") return;
    switch (bulettype) {
        case kArrow:
        case kBullet:
            eng::GameObject::Destroy(gameObject());
            break;
        case kFireArrow:
            Impact("불화살타격1", "불화살타격");
            break;
        case kSpecialBullet:
            // Counts contacts down from 3: the first leaves 2, the second 1, and the third reaches
            // 0 and bursts.
            if (--boomcount > 0) break;
            Impact("필살포수타격1", "필살포수타격");
            // Must follow Impact, which sets the same spriteName; at the gate Impact's picture
            // stays.
            if (monster && sprbullet) sprbullet->spriteName = "awd";
            break;
        default:
            break;
    }
}

void bullet::Impact(const char* picture, const char* frames) {
    speed = 0;
    if (sprbullet) sprbullet->spriteName = picture;
    if (auto* animation = gameObject()->GetComponent<eng::ui::SpriteAnimation>())
        animation->namePrefix = frames;
    eng::GameObject::Destroy(gameObject(), kImpactLife);
}

void bullet::swordarrive() {
    if (sprbullet) sprbullet->spriteName = "스킬칼타격3";
    eng::GameObject::Destroy(gameObject(), 1);
}

eng::Routine bullet::makesnow() {
    // The wait comes first so that the restart below yields a frame between flakes. At 60 frames a
    // second and 2.5 s of life, about 150 flakes exist at once.
    co_await eng::NextFrame();
    if (objsnow) {
        eng::GameObject* flake = eng::GameObject::Instantiate(objsnow, gameObject());
        flake->localPosition = {static_cast<float>(eng::Random::Range(-249, 864)), 234, 0};
        flake->localScale = {eng::Random::Range(0.7f, 1.0f), eng::Random::Range(0.7f, 1.0f), 1};
        flake->SetActive(true);
        eng::GameObject::Destroy(flake, kSnowflakeLife);
    }
    StartRoutine("makesnow");
}

// Passes both pointers through the clone map, so a clone changes its own picture and not the
// template's.
void bullet::OnCloned(const eng::CloneMap& map) {
    sprbullet = eng::ui::MapComponent(map, sprbullet);
    objsnow = map.Map(objsnow);
}
