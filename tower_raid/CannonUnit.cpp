#include "tower_raid/CannonUnit.h"

#include "core/SOUND01.h"
#include "tower_raid/cloddoor.h"

namespace {

// The cycle, one row a step up to its end time: the cannon's frame and the blast's picture. The
// first step also loads the shot and places the blast; the second fires it.
struct BlastStep {
    float until;  // 0: to the period
    const std::string TowerUnit::Frames::*frame;
    const char* blast;
};
const BlastStep kCycle[] = {
    {0.5f, &TowerUnit::Frames::attack1, CannonUnit::kBlastAtRest},
    {0.7f, &TowerUnit::Frames::attack2, "폭발1"},
    {0.9f, &TowerUnit::Frames::wait1, "폭발2"},
    {1.2f, &TowerUnit::Frames::wait1, "폭발3"},
    {1.5f, &TowerUnit::Frames::wait1, "none"},
    {0, &TowerUnit::Frames::wait1, CannonUnit::kBlastAtRest},
};

}  // namespace

CannonUnit* CannonUnit::CreateTemplate(eng::GameObject* parent) {
    CannonUnit* self = TowerRanged::CreateTemplate(parent, kReach);
    self->sprboom =
        eng::ui::WidgetBuilder().Sprite(self->gameObject(), "sprboom", {}, kBlastAtRest, {260, 260}, 70);
    eng::Collider* box = TowerLane::AddBox(*self->sprboom->gameObject(), "boom", {240, 300}, TowerLane::kShot,
                                           TowerLane::kShotMeets);
    box->SetEnabled(false);
    return self;
}

void CannonUnit::OnCloned(const eng::CloneMap& map) {
    TowerRanged::OnCloned(map);
    sprboom = eng::ui::MapComponent(map, sprboom);
}

void CannonUnit::Start() {
    TowerRanged::Start();
    ShowBlast(kBlastAtRest);
    ArmBlast(false);
}

void CannonUnit::Cycle() {
    size_t step = 0;
    while (step + 1 < std::size(kCycle) && anittime >= kCycle[step].until)
        ++step;
    if (anittime >= ATKsp) {
        anittime = 0;
        ShowBlast(kBlastAtRest);
        return;
    }
    const BlastStep& s = kCycle[step];
    Steps::Show(*this, Steps::Frames().*s.frame);
    ShowBlast(s.blast);
    if (step == 0) {
        bCheckSound = true;
        fightOK = true;
        // Over the gate at the gate, else over the front monster, at the cannon's own height.
        if (sprboom) sprboom->gameObject()->localPosition = {boldoor ? GateAhead() : boomx, 0, 0};
    } else if (step == 1 && bCheckSound) {
        bCheckSound = false;
        Play(SOUNDIDX01::ARMY_CANNON);
    }
}

void CannonUnit::Attack() {
    Strike(false, Steps::Blow(*this, eng::Random::Range(0, 100)));
}

void CannonUnit::Aim() {
    if (const clodmonster* front = Monster()) boomx = Ahead(*front->gameObject());
}

float CannonUnit::Ahead(const eng::GameObject& target) const {
    const eng::GameObject& self = *gameObject();
    const float scale = self.WorldScale().x;
    return scale != 0 ? (target.WorldPosition().x - self.WorldPosition().x) / scale : 0;
}

float CannonUnit::GateAhead() const {
    const cloddoor* door = cloddoor::g_instance;
    return door && door->sprdoor ? Ahead(*door->sprdoor->gameObject()) : boomx;
}

void CannonUnit::ShowBlast(const char* picture) {
    if (sprboom && sprboom->spriteName != picture) sprboom->spriteName = picture;
}

void CannonUnit::ArmBlast(bool on) {
    eng::Collider* box = sprboom ? sprboom->gameObject()->GetComponent<eng::Collider>() : nullptr;
    if (!box || box->enabled() == on) return;
    if (on) Acted();
    box->SetEnabled(on);
}
