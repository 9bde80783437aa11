/*
 * Decides how a raid blow lands and shows it as rising text. Draw rolls three numbers and passes
 * them to Resolve, which has no randomness of its own and so gives the same result for the same
 * draws. CreateText prepares a label with a stopped tween, which ShowText starts over for each
 * blow.
 */
#include "tower_raid/RaidHit.h"

#include "army_battle/Monster.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Random.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tween.h"
#include "engine/ui/WidgetBuilder.h"

namespace {

bool Happens(float chance, int draw) {
    // The comparison is strict: a chance of 12.5 gives 125 and succeeds on draws 0 to 124. A
    // chance of 0 never succeeds, and 100 always does, as 1000 is above 999.
    return chance * 10 > static_cast<float>(draw);
}

}  // namespace

RaidHit RaidHit::Resolve(float force, float evasion, float block, float critical, int r1, int r2, int r3) {
    if (Happens(evasion, r1)) return {kEvaded, 0};
    const bool critic = Happens(critical, r3);
    // With a force of 50 a block takes 15, or 30 on a critical, and an unblocked critical takes
    // 100. A blocked critical keeps the blocked style, so its text shows no number.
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

std::string RaidHit::Text() const {
    if (style == kEvaded) return "회피";
    if (style == kBlocked) return "방어";
    return eng::text::FormatN0(damage);
}

RaidHit RaidHit::Draw(float force, float evasion, float block, float critical) {
    // Separate statements fix the order of the draws; written as arguments of one call, they would
    // be evaluated in an unspecified order.
    const int r1 = eng::Random::Range(0, kDrawEnd);
    const int r2 = eng::Random::Range(0, kDrawEnd);
    const int r3 = eng::Random::Range(0, kDrawEnd);
    return Resolve(force, evasion, block, critical, r1, r2, r3);
}

eng::ui::Label* RaidHit::CreateText(eng::GameObject* parent, eng::Vec3 from, int width) {
    eng::ui::Label* label =
        eng::ui::WidgetBuilder().Label(parent, "lb_State", from, {width, 44}, {}, {.fontSize = 28});
    label->depth = kTextDepth;
    label->applyGradient = true;
    auto* rise =
        eng::ui::TweenPosition::Begin(label->gameObject(), kTextSeconds, from + eng::Vec3{0, kTextRise, 0});
    rise->from = from;
    rise->enabled = false;
    return label;
}

void RaidHit::ShowText(eng::ui::Label* label, int32_t style, std::string_view text) {
    if (!label) return;
    auto* rise = label->gameObject()->GetComponent<eng::ui::TweenPosition>();
    if (rise) rise->enabled = false;
    label->text.assign(text);
    Monster::StyleStateLabel(*label, style);
    if (!rise) return;
    rise->Restart();
    rise->ResetToBeginning();
}
