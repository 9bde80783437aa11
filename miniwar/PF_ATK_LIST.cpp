/*
 * Builds an inactive row template with a background, three labels and three hero pictures, and
 * gives each clone its own widget pointers. CreateTemplate runs once per list parent, and OnCloned
 * completes the copies.
 */
#include "miniwar/PF_ATK_LIST.h"

#include "engine/object/GameObject.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

namespace ui = eng::ui;

PF_ATK_LIST* PF_ATK_LIST::CreateTemplate(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("pfobj", parent);
    auto* self = obj->AddComponent<PF_ATK_LIST>();
    const ui::WidgetBuilder b(self);
    self->spr_bg = b.Sprite(obj, "spr_bg", {}, "랭킹바", {kWidth, kHeight - 6});
    self->lb_day = b.Label(obj, "lb_day", {-230, 30, 0}, {160, 32}, {}, {.fontSize = 20});
    self->lb_nickname = b.Label(obj, "lb_nickname", {-30, 30, 0}, {220, 32}, {}, {.fontSize = 20});
    self->lb_atk = b.Label(obj, "lb_atk", {200, 30, 0}, {200, 32}, {}, {.fontSize = 20});
    for (ui::Sprite** s : {&self->spr_hero1, &self->spr_hero2, &self->spr_hero3}) {
        // The index comes from which field is being filled and sets both name and place: spr_hero1
        // to spr_hero3 stand at x = -100, 0 and 100.
        const auto i = static_cast<float>(s == &self->spr_hero1 ? 0 : s == &self->spr_hero2 ? 1 : 2);
        *s = b.Sprite(obj, "spr_hero" + std::to_string(static_cast<int>(i) + 1), {-100 + 100 * i, -25, 0},
                      "asd", {60, 60});
    }
    // Hidden, so that the template itself does not appear as a row.
    obj->SetActive(false);
    return self;
}

// Without this a clone would keep pointing at the template's labels and sprites.
void PF_ATK_LIST::OnCloned(const eng::CloneMap& map) {
    for (ui::Label** l : {&lb_day, &lb_atk, &lb_nickname})
        *l = ui::MapComponent(map, *l);
    for (ui::Sprite** s : {&spr_bg, &spr_hero1, &spr_hero2, &spr_hero3})
        *s = ui::MapComponent(map, *s);
}
