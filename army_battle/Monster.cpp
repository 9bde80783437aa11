#include "army_battle/Monster.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

Monster* Monster::Create(const char* name, eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create(name, parent);
    auto* self = obj->AddComponent<Monster>();
    eng::GameObject* past = eng::GameObject::Create("HPPastGage", obj);
    past->localPosition = {0, 70, 0};
    self->spr_HPPastGage = past->AddComponent<eng::ui::Sprite>();
    self->spr_HPPastGage->type = eng::ui::Sprite::Type::Filled;
    self->spr_HPPastGage->SetDimensions(80, 8);
    eng::GameObject* now = eng::GameObject::Create("HPNowGage", obj);
    now->localPosition = {0, 70, 0};
    self->spr_HPNowGage = now->AddComponent<eng::ui::Sprite>();
    self->spr_HPNowGage->type = eng::ui::Sprite::Type::Filled;
    self->spr_HPNowGage->SetDimensions(80, 8);
    self->spr_HPNowGage->depth = 1;
    eng::GameObject* level = eng::GameObject::Create("Level", obj);
    level->localPosition = {0, 85, 0};
    self->lb_Level = level->AddComponent<eng::ui::Label>();
    self->lb_Level->fontSize = 16;
    return self;
}
