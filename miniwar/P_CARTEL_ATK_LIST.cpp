/*
 * Builds the attack list screen: sub-screen buttons, a scroll view with a grid inside, and a row
 * template, while g_Instance tracks the live screen.
 */
#include "miniwar/P_CARTEL_ATK_LIST.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/PF_ATK_LIST.h"

P_CARTEL_ATK_LIST* P_CARTEL_ATK_LIST::Create(eng::GameObject* parent) {
    auto* self = CreateScreen<P_CARTEL_ATK_LIST>(parent, "P_CARTEL_ATK_LIST", "공격 기록");
    eng::GameObject* obj = self->p_Pop->gameObject();
    const eng::ui::WidgetBuilder b(self);
    self->AddSubButtons(b, obj);
    constexpr eng::ui::Size view{660, 1000};
    self->SV = b.ScrollView(obj, "SV", {0, -20, 0}, view);
    // Centres the first row half a row below the view's top edge: a row 100 high would sit at 500
    // - 50 = 450.
    self->Grid =
        b.Grid(self->SV->gameObject(), "Grid", {0, view.height / 2.0f - PF_ATK_LIST::kHeight / 2.0f, 0},
               {PF_ATK_LIST::kWidth, PF_ATK_LIST::kHeight});
    self->pfobj = PF_ATK_LIST::CreateTemplate(obj);
    return self;
}

void P_CARTEL_ATK_LIST::Awake() {
    g_Instance = this;
}

void P_CARTEL_ATK_LIST::OnDestroy() {
    // A newer screen may already have taken the pointer, so it is cleared only by its holder.
    if (g_Instance == this) g_Instance = nullptr;
}
