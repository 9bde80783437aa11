/*
 * Builds the arena's result screen: three rows of hero and damage labels, two score lines and a
 * confirm button. Create leaves the value labels empty and stores them in fields; the button's
 * handler, found by name through Methods, closes the screen again.
 */
#include "miniwar/P_CARTEL_WIN_DEFEAT.h"

#include <array>

#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"

namespace ui = eng::ui;

P_CARTEL_WIN_DEFEAT* P_CARTEL_WIN_DEFEAT::Create(eng::GameObject* parent) {
    auto* self = CreateScreen<P_CARTEL_WIN_DEFEAT>(parent, "P_CARTEL_WIN_DEFEAT", "결투 결과");
    eng::GameObject* obj = self->p_Pop->gameObject();
    const ui::WidgetBuilder b(self);
    // These arrays hold the addresses of the member pointers, so that the loop can write a new
    // label straight into its field. The four arrays share one index and must keep the same order.
    const std::array<ui::Label**, 3> heroes{&self->lb_first_w, &self->lb_second_w, &self->lb_third_w};
    const std::array<ui::Label**, 3> damage{&self->lb_damage1_w, &self->lb_damage2_w, &self->lb_damage3_w};
    const std::array<const char*, 3> hn{"lb_first_w", "lb_second_w", "lb_third_w"};
    const std::array<const char*, 3> dn{"lb_damage1_w", "lb_damage2_w", "lb_damage3_w"};
    for (size_t i = 0; i < 3; ++i) {
        // The rows go down in steps of 90: y is 330, 240 and 150.
        const float y = 330.0f - 90.0f * static_cast<float>(i);
        *heroes[i] = b.Label(obj, hn[i], {-150, y, 0}, {260, 40}, {}, {.fontSize = 24});
        *damage[i] = b.Label(obj, dn[i], {150, y, 0}, {260, 40}, {}, {.fontSize = 24});
    }
    // The two score captions are fixed text, so their pointers are not kept; only the number
    // beside each one is.
    b.Label(obj, "lb_battle_score", {-150, -20, 0}, {260, 40}, "전투 점수", {.fontSize = 24});
    self->lb_battle_score_number_w =
        b.Label(obj, "lb_battle_score_number_w", {150, -20, 0}, {260, 40}, {}, {.fontSize = 24});
    b.Label(obj, "lb_ranking_score", {-150, -80, 0}, {260, 40}, "랭킹 점수", {.fontSize = 24});
    self->lb_ranking_score_number_w =
        b.Label(obj, "lb_ranking_score_number_w", {150, -80, 0}, {260, 40}, {}, {.fontSize = 24});
    b.Button(obj, "btn_Ok_w", {0, -300, 0}, {240, 80}, "btn_01", "OnOk_w", "확인", {.fontSize = 26});
    return self;
}

void P_CARTEL_WIN_DEFEAT::Awake() {
    g_Instance = this;
}

void P_CARTEL_WIN_DEFEAT::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

const eng::MethodTable& P_CARTEL_WIN_DEFEAT::Methods() const {
    static const auto table = eng::MethodTable::Of<P_CARTEL_WIN_DEFEAT>(
        {{"OnOk_w", &P_CARTEL_WIN_DEFEAT::OnOk_w}}, &Behaviour::Methods());
    return table;
}
