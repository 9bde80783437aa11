/*
 * Keeps a spot's monster wandering by a loop of position tweens: the end of a walk calls
 * StayMonster, and the end of a stand calls MoveMonster. Both stop the loop when the spot has no
 * occupant, so Monster_Info must be set before the first MoveMonster.
 */
#include "army_battle/BattleSpot.h"

#include "army_battle/BattleManager.h"
#include "army_battle/Monster.h"
#include "engine/object/GameObject.h"
#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"

namespace {

// The occupant's position tween to `to` over `seconds`, calling `then` on this spot at its end.
void Walk(Monster& m, eng::Vec3 to, float seconds, eng::Behaviour* spot, const char* then) {
    // Without a tween no end call is set, and the loop stops here.
    eng::ui::TweenPosition* tween = eng::ui::TweenPosition::Begin(m.gameObject(), seconds, to);
    if (!tween) return;
    m.twPos = tween;
    tween->delay = 0;
    eng::ui::SetCall(tween->onFinished, spot, then);
}

}  // namespace

const eng::MethodTable& BattleSpot::Methods() const {
    static const auto table = eng::MethodTable::Of<BattleSpot>(
        {
            {"MoveMonster", &BattleSpot::MoveMonster},
            {"StayMonster", &BattleSpot::StayMonster},
            {"ClearMonster", &BattleSpot::ClearMonster},
        },
        &Behaviour::Methods());
    return table;
}

void BattleSpot::MoveMonster() {
    Monster* m = Monster_Info.get();
    if (!m) return;
    // A tap refused by the server leaves the monster tappable again from here.
    if (m->btn_Figure) m->btn_Figure->enabled = true;
    const eng::Vec3 target{eng::Random::Range(vLeftPos.x, vRightPos.x),
                           eng::Random::Range(vRightPos.y, vLeftPos.y), vMovePos.z};
    // Compared before the walk starts, while the position is still the starting point.
    m->Face(m->gameObject()->localPosition.x > target.x);
    m->SetAni(Enum_BattleAni::WALK);
    Walk(*m, target, kWalkSeconds, this, "StayMonster");
}

void BattleSpot::StayMonster() {
    Monster* m = Monster_Info.get();
    if (!m) return;
    vMovePos = m->gameObject()->localPosition;
    m->SetAni(Enum_BattleAni::STAY);
    // A tween to the monster's own position serves as the waiting timer. The upper bound is
    // excluded, giving 1 to 4 s.
    Walk(*m, vMovePos, static_cast<float>(eng::Random::Range(1, 5)), this, "MoveMonster");
}

void BattleSpot::ClearMonster() {
    Monster* m = Monster_Info.get();
    if (!m) return;
    // The field also drops its list entry; without a field only the object is destroyed.
    if (BattleManager* field = BattleManager::g_Instance)
        field->RemoveItem(m);
    else
        eng::GameObject::Destroy(m->gameObject());
    Monster_Info = nullptr;
}
