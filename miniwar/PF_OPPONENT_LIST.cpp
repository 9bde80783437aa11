/*
 * Builds an opponent row with a header line, three heroes and a challenge button. Create returns
 * the row already active, unlike the list templates that start hidden. A press on the button
 * reaches OnChallenge through the method table and opens the battle screen, if one exists.
 */
#include "miniwar/PF_OPPONENT_LIST.h"

#include <array>

#include "engine/object/GameObject.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/P_CARTEL_BATTLE.h"

namespace ui = eng::ui;

PF_OPPONENT_LIST* PF_OPPONENT_LIST::Create(eng::GameObject* parent, const std::string& name) {
    eng::GameObject* obj = eng::GameObject::Create(name, parent);
    auto* self = obj->AddComponent<PF_OPPONENT_LIST>();
    const ui::WidgetBuilder b(self);
    b.Sprite(obj, "bg", {}, "랭킹바", {kWidth, kHeight - 6});
    self->lb_nubmer = b.Label(obj, "lb_nubmer", {-280, 45, 0}, {60, 36}, {}, {.fontSize = 22});
    self->lb_nickname = b.Label(obj, "lb_nickname", {-100, 45, 0}, {260, 36}, {}, {.fontSize = 22});
    self->lb_user_Atk = b.Label(obj, "lb_user_Atk", {130, 45, 0}, {180, 36}, {}, {.fontSize = 22});
    // The arrays hold the addresses of the named fields so that one loop can fill them. Index 0
    // belongs to hero 1, and the three arrays must keep the same order.
    const std::array<ui::Sprite**, 3> heroes{&self->spr_hero1, &self->spr_hero2, &self->spr_hero3};
    const std::array<ui::Label**, 3> atks{&self->lb_hero1atk, &self->lb_hero2atk, &self->lb_hero3atk};
    const std::array<ui::Label**, 3> hps{&self->lb_hero1hp, &self->lb_hero2hp, &self->lb_hero3hp};
    for (size_t i = 0; i < 3; ++i) {
        // The heroes stand 160 apart at x = -270, -110 and 50, with their labels 80 to the right:
        // hero 2 has its attack and health at -30.
        const float x = -270.0f + 160.0f * static_cast<float>(i);
        const std::string k = std::to_string(i + 1);
        *heroes[i] = b.Sprite(obj, "spr_hero" + k, {x, -25, 0}, "asd", {60, 60});
        *atks[i] = b.Label(obj, "lb_hero" + k + "atk", {x + 80, -10, 0}, {90, 26}, {}, {.fontSize = 18});
        *hps[i] = b.Label(obj, "lb_hero" + k + "hp", {x + 80, -40, 0}, {90, 26}, {}, {.fontSize = 18});
    }
    b.Button(obj, "btn_Challenge", {260, -25, 0}, {100, 60}, "btn_01", "OnChallenge", "도전",
             {.fontSize = 22});
    return self;
}

// Takes the addresses of the fields so the loops can overwrite the pointers themselves; a new
// widget field has to be listed here as well.
void PF_OPPONENT_LIST::OnCloned(const eng::CloneMap& map) {
    for (ui::Sprite** s : {&spr_hero1, &spr_hero2, &spr_hero3})
        *s = ui::MapComponent(map, *s);
    for (ui::Label** l : {&lb_nubmer, &lb_user_Atk, &lb_hero1atk, &lb_hero2atk, &lb_hero3atk, &lb_hero1hp,
                          &lb_hero2hp, &lb_hero3hp, &lb_nickname})
        *l = ui::MapComponent(map, *l);
}

void PF_OPPONENT_LIST::OnChallenge() {
    // g_Instance is null until the battle screen has woken and again after it is destroyed; a
    // press then does nothing.
    if (P_CARTEL_BATTLE* battle = P_CARTEL_BATTLE::g_Instance) battle->EnablePOP(true);
}

const eng::MethodTable& PF_OPPONENT_LIST::Methods() const {
    static const auto table = eng::MethodTable::Of<PF_OPPONENT_LIST>(
        {{"OnChallenge", &PF_OPPONENT_LIST::OnChallenge}}, &Behaviour::Methods());
    return table;
}
