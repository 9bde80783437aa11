/*
 * Builds the tactical setting screen and records which hero slot was pressed. A press on a slot
 * arrives through the name table at a small handler, which passes its number to Pick; Pick opens
 * the roster and keeps the number in nnowhero.
 */
#include "miniwar/P_CARTEL_TACTICAL_SETTING.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"

namespace ui = eng::ui;

P_CARTEL_TACTICAL_SETTING* P_CARTEL_TACTICAL_SETTING::Create(eng::GameObject* parent) {
    auto* self = CreateScreen<P_CARTEL_TACTICAL_SETTING>(parent, "P_CARTEL_TACTICAL_SETTING", "전술 설정");
    eng::GameObject* obj = self->p_Pop->gameObject();
    const ui::WidgetBuilder b(self);
    self->AddSubButtons(b, obj);
    AddDeck(b, obj, 380, 150, "spr_cr",
            {{{"OnFirst", &self->spr_hero1, &self->spr_cr1, &self->lb_atk1, &self->lb_hp1},
              {"OnCecond", &self->spr_hero2, &self->spr_cr2, &self->lb_atk2, &self->lb_hp2},
              {"OnThird", &self->spr_hero3, &self->spr_cr3, &self->lb_atk3, &self->lb_hp3}}});
    self->spr_cm = b.Sprite(obj, "spr_cm", {0, 120, 0}, "asd", {600, 4});
    self->spr_skil = b.Sprite(obj, "spr_skil", {-220, 0, 0}, "asd", {120, 120});
    self->lb_sktitle = b.Label(obj, "lb_sktitle", {90, 40, 0}, {420, 40}, {}, {.fontSize = 24});
    self->lb_sktext = b.Label(obj, "lb_sktext", {90, -30, 0}, {420, 90}, {}, {.fontSize = 20});
    for (size_t i = 0; i < kSkillButtons; ++i)
        self->LB_btn[i] =
            b.Label(obj, "LB_btn" + std::to_string(i + 1),
                    {-220.0f + 220.0f * static_cast<float>(i), -200, 0}, {190, 40}, {}, {.fontSize = 22});
    return self;
}

void P_CARTEL_TACTICAL_SETTING::Awake() {
    g_Instance = this;
}

void P_CARTEL_TACTICAL_SETTING::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_CARTEL_TACTICAL_SETTING::Pick(int32_t slot) {
    OpenRoster();
    // The slot is stored whether or not a roster came up, as OpenRoster's outcome is not looked
    // at.
    nnowhero = slot;
}

const eng::MethodTable& P_CARTEL_TACTICAL_SETTING::Methods() const {
    using P = P_CARTEL_TACTICAL_SETTING;
    // The table continues with CartelSubScreen's, where the buttons added by AddSubButtons belong.
    static const auto table = eng::MethodTable::Of<P>(
        {{"OnFirst", &P::OnFirst}, {"OnCecond", &P::OnCecond}, {"OnThird", &P::OnThird}},
        &CartelSubScreen::Methods());
    return table;
}
