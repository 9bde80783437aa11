#include "tower_raid/RaidHit.h"

#include "engine/time/Random.h"

namespace {

bool Happens(float chance, int draw) {
    return chance * 10 > static_cast<float>(draw);
}

}  // namespace

RaidHit RaidHit::Resolve(float force, float evasion, float block, float critical, int r1, int r2, int r3) {
    if (Happens(evasion, r1)) return {kEvaded, 0};
    const bool critic = Happens(critical, r3);
    if (Happens(block, r2)) {
        const float damage = (critic ? 0.6f : 0.3f) * force;
        return {kBlocked, damage > 0 ? damage : 1};
    }
    if (critic) {
        const float damage = 2 * force;
        return {kCritical, damage > 0 ? damage : 2};
    }
    return {kDamage, force > 0 ? force : 1};
}

RaidHit RaidHit::Draw(float force, float evasion, float block, float critical) {
    const int r1 = eng::Random::Range(0, kDrawEnd);
    const int r2 = eng::Random::Range(0, kDrawEnd);
    const int r3 = eng::Random::Range(0, kDrawEnd);
    return Resolve(force, evasion, block, critical, r1, r2, r3);
}
