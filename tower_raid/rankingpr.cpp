/*
 * Builds the hidden row template of the ranking and fills a row's four labels. The lbpr indexes
 * tie CreateTemplate to Setpr, and OnCloned keeps them valid in each copy.
 */
#include "tower_raid/rankingpr.h"

#include "engine/object/GameObject.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetBuilder.h"
#include "tower_raid/TowerTime.h"

namespace ui = eng::ui;

rankingpr* rankingpr::CreateTemplate(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("objpr", parent);
    auto* self = obj->AddComponent<rankingpr>();
    const ui::WidgetBuilder b(self);
    b.Sprite(obj, "BG", {}, "랭킹바", {640, 64});
    // The index order is not the screen order: from left to right the row shows rank, name, floor
    // and time, which are indexes 1, 0, 2 and 3.
    self->lbpr[1] = b.Label(obj, "lb_rank", {-270, 0, 0}, {90, 40}, {}, {.fontSize = 24});
    self->lbpr[0] = b.Label(obj, "lb_name", {-100, 0, 0}, {240, 40}, {}, {.fontSize = 24, .wrap = false});
    self->lbpr[2] = b.Label(obj, "lb_floor", {85, 0, 0}, {100, 40}, {}, {.fontSize = 24});
    self->lbpr[3] = b.Label(obj, "lb_time", {235, 0, 0}, {200, 40}, {}, {.fontSize = 20});
    obj->SetActive(false);
    return self;
}

void rankingpr::OnCloned(const eng::CloneMap& map) {
    // Without this a copied row would write into the template's labels.
    for (ui::Label*& l : lbpr)
        l = ui::MapComponent(map, l);
}

void rankingpr::Setpr(const std::string& username, float atktime, int32_t myfloor, int32_t rankings) {
    ranking = rankings;
    // Another lord's own name: shown as typed, never as markup.
    if (lbpr[0]) lbpr[0]->text = ui::Label::Escape(username);
    if (lbpr[1]) lbpr[1]->text = std::to_string(rankings);
    // Floor 12 reads "12층".
    if (lbpr[2]) lbpr[2]->text = std::to_string(myfloor) + "층";
    if (lbpr[3]) lbpr[3]->text = TowerTime::Of(atktime).HoursText();
}
