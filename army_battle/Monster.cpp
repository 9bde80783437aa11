#include "army_battle/Monster.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

Monster* Monster::Create(const char* name, eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create(name, parent);
    auto* self = obj->AddComponent<Monster>();
    const eng::ui::WidgetBuilder b(self);
    // The gauges' sprites come with the field battle's figures.
    self->spr_HPPastGage = b.Gauge(obj, "HPPastGage", {0, 70, 0}, "", {80, 8}, 0);
    self->spr_HPNowGage = b.Gauge(obj, "HPNowGage", {0, 70, 0}, "", {80, 8}, 1);
    self->spr_SkillGage = b.Gauge(obj, "SkillGage", {0, 60, 0}, "", {80, 6}, 1);
    self->lb_Level = b.Label(obj, "Level", {0, 88, 0}, {80, 22}, {}, {.fontSize = 16});
    return self;
}

void Monster::SetAni(int32_t AniType) {
    ani_State = AniType;
    nFrame_Characters = 0;
    fTime_Characters = 0;
}
