/*
 * Builds and fills a ranking row of three labels. CreateTemplate makes the inactive original,
 * OnCloned points a copy at its own labels, and SetItem writes the rank, name and points. The row
 * has no buttons, so it adds no method table.
 */
#include "miniwar/PF_MINIWAR_RANKING_LIST.h"

#include "engine/object/GameObject.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/P_MINIWAR_ATK.h"

namespace ui = eng::ui;

PF_MINIWAR_RANKING_LIST* PF_MINIWAR_RANKING_LIST::CreateTemplate(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("objlist", parent);
    auto* self = obj->AddComponent<PF_MINIWAR_RANKING_LIST>();
    const ui::WidgetBuilder b(self);
    b.Sprite(obj, "bg", {}, "랭킹바", {kWidth, kHeight - 4});
    self->lb_Ranking = b.Label(obj, "lb_Ranking", {-250, 0, 0}, {100, 40}, {}, {.fontSize = 24});
    self->lb_ninkname =
        b.Label(obj, "lb_ninkname", {-30, 0, 0}, {300, 40}, {}, {.fontSize = 24, .wrap = false});
    self->lb_atk = b.Label(obj, "lb_atk", {220, 0, 0}, {180, 40}, {}, {.fontSize = 24});
    obj->SetActive(false);
    return self;
}

void PF_MINIWAR_RANKING_LIST::OnCloned(const eng::CloneMap& map) {
    lb_Ranking = ui::MapComponent(map, lb_Ranking);
    lb_ninkname = ui::MapComponent(map, lb_ninkname);
    lb_atk = ui::MapComponent(map, lb_atk);
}

// count is printed as the rank just as given, with nothing added. The name is escaped as player
// text, and the points go through the attack screen's Grouped. A missing label is skipped.
void PF_MINIWAR_RANKING_LIST::SetItem(int32_t count, const std::string& name, int32_t atk) {
    if (lb_Ranking) lb_Ranking->text = std::to_string(count);
    if (lb_ninkname) lb_ninkname->text = ui::Label::Escape(name);
    if (lb_atk) lb_atk->text = P_MINIWAR_ATK::Grouped(atk);
}
