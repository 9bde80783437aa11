#include "tower_raid/ArcherUnit.h"

#include "core/SOUND01.h"
#include "tower_raid/bullet.h"

ArcherUnit* ArcherUnit::CreateTemplate(eng::GameObject* parent) {
    ArcherUnit* self = TowerRanged::CreateTemplate(parent, kReach);
    eng::GameObject* root = self->gameObject();
    // Shots are made under the muzzle at its own offset, so the muzzle stands half way out.
    self->arrowtr = eng::ui::WidgetBuilder().Group(root, "arrowtr", {25, 10, 0});
    self->arrow = bullet::CreateTemplate(root, "arrow", bullet::kArrow, {60, 16})->gameObject();
    self->firearrow = bullet::CreateTemplate(root, "firearrow", bullet::kFireArrow, {70, 24})->gameObject();
    return self;
}

void ArcherUnit::OnCloned(const eng::CloneMap& map) {
    TowerRanged::OnCloned(map);
    arrowtr = map.Map(arrowtr);
    arrow = map.Map(arrow);
    firearrow = map.Map(firearrow);
}

void ArcherUnit::Cycle() {
    Steps::Cycle(*this, Steps::Frames().attack1, Steps::Frames().attack2, ATKsp, [this] { Attack(); });
}

void ArcherUnit::Attack() {
    const int32_t a = eng::Random::Range(0, 100);
    if (!fightOK) return;
    fightOK = false;
    Play(SOUNDIDX01::ARMY_ARROW);
    if (static_cast<float>(boldoor ? 100 : a) <= skil) {
        clodmonster* front = Monster();
        if (!front) return;
        Acted();
        front->fight(static_cast<float>(ATK) / 100 * 150);
        Shoot(firearrow, arrowtr);
        return;
    }
    // An arrow that finds nothing to hit is not shot, but one at the gate is.
    if (Strike(boldoor, Steps::Blow(*this, eng::Random::Range(0, 100)))) Shoot(arrow, arrowtr);
}
