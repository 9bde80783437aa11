#include "tower_raid/GunUnit.h"

#include "core/SOUND01.h"
#include "tower_raid/bullet.h"

GunUnit* GunUnit::CreateTemplate(eng::GameObject* parent) {
    GunUnit* self = TowerRanged::CreateTemplate(parent, kReach);
    eng::GameObject* root = self->gameObject();
    // Shots are made under the muzzle at its own offset, so the muzzle stands half way out.
    self->fater = eng::ui::WidgetBuilder().Group(root, "fater", {30, 12, 0});
    self->nullet = bullet::CreateTemplate(root, "nullet", bullet::kBullet, {30, 14})->gameObject();
    self->bigbullet =
        bullet::CreateTemplate(root, "bigbullet", bullet::kSpecialBullet, {60, 40})->gameObject();
    return self;
}

void GunUnit::OnCloned(const eng::CloneMap& map) {
    TowerRanged::OnCloned(map);
    nullet = map.Map(nullet);
    bigbullet = map.Map(bigbullet);
    fater = map.Map(fater);
}

void GunUnit::Cycle() {
    const Frames& frames = Steps::Frames();
    if (anittime < 0.5f) {
        fightOK = true;
        Steps::Show(*this, frames.attack1);
        if (bCheckSound) {
            bCheckSound = false;
            Play(SOUNDIDX01::ARMY_GUN);
        }
    } else if (anittime < 0.8f) {
        bCheckSound = true;
        Steps::Show(*this, frames.attack2);
        Attack();
    } else if (anittime < 1.0f) {
        Steps::Show(*this, frames.wait1);
    } else if (anittime >= ATKsp) {
        anittime = 0;
    }
}

void GunUnit::Attack() {
    if (!fightOK) return;
    fightOK = false;
    const int32_t b = eng::Random::Range(0, 100);
    const float amount = Steps::Blow(*this, eng::Random::Range(0, 100));
    if (static_cast<float>(boldoor ? 100 : b) <= skil) {
        Shoot(bigbullet, fater);
        Acted();
        const size_t hit = MonsterCount() >= 2 ? 2 : 1;
        for (size_t i = 0; i < hit; ++i) {
            clodmonster* m = Monster(i);
            if (!m) return;
            m->fight(amount);
        }
        return;
    }
    Shoot(nullet, fater);
    Strike(boldoor, amount);
}
