#include "miniwar/P_MINIWAR_RANKING.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"

P_MINIWAR_RANKING* P_MINIWAR_RANKING::Create(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("P_MINIWAR_RANKING", parent);
    obj->localPosition = {PopupManager::kClosedX, 0, 0};
    auto* self = obj->AddComponent<P_MINIWAR_RANKING>();
    self->p_Pop = obj->AddComponent<eng::ui::Panel>();
    self->box1 = eng::GameObject::Create("box1", obj)->AddComponent<eng::ui::Sprite>();
    self->box1->spriteName = "box01";
    eng::GameObject* rows = eng::GameObject::Create("SV", obj);
    rows->AddComponent<eng::ui::Panel>()->clipping = eng::ui::Panel::Clipping::Clip;
    self->SV = rows->AddComponent<eng::ui::ScrollView>();
    return self;
}

void P_MINIWAR_RANKING::Awake() {
    g_Instance = this;
}

void P_MINIWAR_RANKING::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MINIWAR_RANKING::EnablePOP(bool OnOff) {
    if (p_Pop)
        p_Pop->gameObject()->localPosition = {OnOff ? PopupManager::kShownX : PopupManager::kClosedX, 0, 0};
    if (box1) box1->spriteName = OnOff ? "btn_03" : "box01";
    if (!OnOff || !p_Pop || !SV) return;
    if (eng::ui::Panel* lines = SV->panel()) lines->depth = p_Pop->depth + 1;
}
