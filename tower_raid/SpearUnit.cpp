/*
 * Gives the spear its own skill on top of the melee pattern: one thrust a cycle that hits every
 * readable monster on the gate's list, where the plain attack hits only the gate or the front one.
 */
#include "tower_raid/SpearUnit.h"

#include "engine/ui/WidgetBuilder.h"

SpearUnit* SpearUnit::CreateTemplate(eng::GameObject* parent) {
    SpearUnit* self = TowerMelee::CreateTemplate(parent);
    self->spearhit = eng::ui::WidgetBuilder().Group(self->gameObject(), "spearhit", {50, 0, 0});
    return self;
}

void SpearUnit::OnCloned(const eng::CloneMap& map) {
    TowerMelee::OnCloned(map);
    // The base maps only the common figure parts; without this the copy would keep the template's
    // group.
    spearhit = map.Map(spearhit);
}

void SpearUnit::Ativskil() {
    if (!fightOK) return;
    fightOK = false;
    PlayStrike();
    // One draw serves the whole thrust: at level 1 with Cri 0, a draw of 0 deals 76 to each
    // monster, a higher one 38.
    const int32_t d = eng::Random::Range(0, 100);
    if (MonsterCount() == 0) return;
    Acted();
    const auto amount = static_cast<int32_t>(Steps::Blow(*this, d));
    // A thrust kills without taking a monster off the list.
    for (size_t i = 0; i < MonsterCount(); ++i)
        if (clodmonster* m = Monster(i)) m->hitspear(amount);
}
