/*
 * Builds the inactive template of an arena ranking row and remaps its widgets in copies. The row
 * has two backgrounds and three labels, and no buttons or method table.
 */
#include "miniwar/PF_RANKING_LIST.h"

#include "engine/object/GameObject.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

namespace ui = eng::ui;

PF_RANKING_LIST* PF_RANKING_LIST::CreateTemplate(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("rankobj", parent);
    auto* self = obj->AddComponent<PF_RANKING_LIST>();
    const ui::WidgetBuilder b(self);
    self->spr_bg = b.Sprite(obj, "spr_bg", {}, "랭킹바", {kWidth, kHeight - 4});
    // Same place and size as spr_bg, but with its own depth of 2 so that the two can be layered.
    // Both are left switched on.
    self->spr_my_Rankingbg = b.Sprite(obj, "spr_my_Rankingbg", {}, "asd", {kWidth, kHeight - 4}, 2);
    self->lb_ranking = b.Label(obj, "lb_ranking", {-250, 0, 0}, {100, 40}, {}, {.fontSize = 24});
    self->lb_nickname = b.Label(obj, "lb_nickname", {-30, 0, 0}, {300, 40}, {}, {.fontSize = 24});
    self->lb_atk = b.Label(obj, "lb_atk", {220, 0, 0}, {180, 40}, {}, {.fontSize = 24});
    obj->SetActive(false);
    return self;
}

// Both backgrounds are remapped along with the labels, so changing one on a copy does not touch
// the template's.
void PF_RANKING_LIST::OnCloned(const eng::CloneMap& map) {
    for (ui::Label** l : {&lb_ranking, &lb_nickname, &lb_atk})
        *l = ui::MapComponent(map, *l);
    spr_bg = ui::MapComponent(map, spr_bg);
    spr_my_Rankingbg = ui::MapComponent(map, spr_my_Rankingbg);
}
