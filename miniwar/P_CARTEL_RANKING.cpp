/*
 * Builds the arena's ranking screen: two labels, a scroll view with an empty grid, and a row
 * template kept in rankobj. Awake and OnDestroy keep g_Instance pointing at the live screen, which
 * is how the main screen opens it.
 */
#include "miniwar/P_CARTEL_RANKING.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/PF_RANKING_LIST.h"

P_CARTEL_RANKING* P_CARTEL_RANKING::Create(eng::GameObject* parent) {
    auto* self = CreateScreen<P_CARTEL_RANKING>(parent, "P_CARTEL_RANKING", "결투장 랭킹");
    eng::GameObject* obj = self->p_Pop->gameObject();
    const eng::ui::WidgetBuilder b(self);
    self->AddSubButtons(b, obj);
    self->lb_now_ranking = b.Label(obj, "lb_now_ranking", {-160, 505, 0}, {300, 40}, {}, {.fontSize = 24});
    self->lb_force_score = b.Label(obj, "lb_force_score", {160, 505, 0}, {300, 40}, {}, {.fontSize = 24});
    constexpr eng::ui::Size view{660, 960};
    self->SV = b.ScrollView(obj, "SV", {0, -40, 0}, view);
    // The grid starts half a row below the view's top edge, at 480 less half the row height.
    self->Grid =
        b.Grid(self->SV->gameObject(), "Grid", {0, view.height / 2.0f - PF_RANKING_LIST::kHeight / 2.0f, 0},
               {PF_RANKING_LIST::kWidth, PF_RANKING_LIST::kHeight});
    // The template hangs under the popup and not under the grid, so it is not one of the grid's
    // rows.
    self->rankobj = PF_RANKING_LIST::CreateTemplate(obj);
    return self;
}

void P_CARTEL_RANKING::Awake() {
    g_Instance = this;
}

void P_CARTEL_RANKING::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}
