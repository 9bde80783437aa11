#include "tower_raid/bullet.h"

#include "engine/object/GameObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Sprite.h"
#include "tower_raid/TowerLane.h"

namespace {

constexpr const char* kPictures[] = {"화살", "총알", "불화살촉1", "필살총알1"};
constexpr float kSnowflakeLife = 2.5f;

}  // namespace

const eng::MethodTable& bullet::Methods() const {
    static const auto table = eng::MethodTable::Of<bullet>(
        {
            {"swordarrive", &bullet::swordarrive},
            {"makesnow", &bullet::makesnow},
        },
        &Behaviour::Methods());
    return table;
}

void bullet::OnEnable() {
    // Snow falls whenever the object is shown, not only the first time: the ice may come back.
    if (snowBG && !IsRunning("makesnow")) StartRoutine("makesnow");
}

void bullet::Start() {
    if (bulettype >= kArrow && bulettype <= kSpecialBullet) {
        if (sprbullet) sprbullet->spriteName = kPictures[bulettype];
        speed = 1.2f;
    }
    if (bulettype == kEffect) eng::GameObject::Destroy(gameObject(), kEffectLife);
}

void bullet::Update() {
    if (bulettype == kEffect) return;
    const float step = speed * eng::Time::deltaTime;
    if (snowflke)
        gameObject()->localPosition.y -= step * TowerLane::kLocalPerSceneUnit;
    else
        TowerLane::Walk(*gameObject(), step);
}

void bullet::swordarrive() {
    if (sprbullet) sprbullet->spriteName = "스킬칼타격3";
    eng::GameObject::Destroy(gameObject(), 1);
}

eng::Routine bullet::makesnow() {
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

void bullet::OnCloned(const eng::CloneMap& map) {
    sprbullet = eng::ui::MapComponent(map, sprbullet);
    objsnow = map.Map(objsnow);
}
