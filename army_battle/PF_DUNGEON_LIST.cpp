#include "army_battle/PF_DUNGEON_LIST.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"

namespace ui = eng::ui;

namespace {

constexpr ui::TextStyle kFigure{.fontSize = 20, .alignment = ui::Label::Alignment::Left, .wrap = false};

}  // namespace

PF_DUNGEON_LIST* PF_DUNGEON_LIST::Create(eng::GameObject* parent, int32_t nDungeonIndex, float y) {
    eng::GameObject* obj = eng::GameObject::Create("PF_DUNGEON_LIST" + std::to_string(nDungeonIndex), parent);
    obj->localPosition = {0, y, 0};
    auto* self = obj->AddComponent<PF_DUNGEON_LIST>();
    self->nDungeonIndex = nDungeonIndex;
    const ui::WidgetBuilder b(self);
    self->spr_ani_change_bg = b.Sprite(obj, "spr_ani_change_bg", {}, "출정바선택", {660, 150});
    self->spr_ani_change_bg->enabled = false;
    self->btn_Hero = HeroItem::CreateHeroButton(b, obj, {-250, 0, 0}, 120, {}, self->spr_Plus);
    self->lb_unittype1 = b.Label(obj, "lb_unittype1", {-160, 40, 0}, {160, 30}, "-", kFigure);
    self->lb_atk = b.Label(obj, "lb_atk", {-160, 5, 0}, {160, 30}, "0", kFigure);
    self->lb_hp = b.Label(obj, "lb_hp", {20, 5, 0}, {160, 30}, "0", kFigure);
    self->lb_def = b.Label(obj, "lb_def", {180, 5, 0}, {140, 30}, "0", kFigure);
    return self;
}
