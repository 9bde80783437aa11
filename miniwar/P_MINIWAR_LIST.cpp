#include "miniwar/P_MINIWAR_LIST.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"

P_MINIWAR_LIST* P_MINIWAR_LIST::Create(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("P_MINIWAR_LIST", parent);
    obj->localPosition = {PopupManager::kClosedX, 0, 0};
    auto* self = obj->AddComponent<P_MINIWAR_LIST>();
    self->p_Pop = obj->AddComponent<eng::ui::Panel>();
    self->box1 = eng::GameObject::Create("box1", obj)->AddComponent<eng::ui::Sprite>();
    self->box1->spriteName = "box01";
    return self;
}

void P_MINIWAR_LIST::Awake() {
    g_Instance = this;
}

void P_MINIWAR_LIST::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MINIWAR_LIST::EnablePOP(bool OnOff) {
    if (p_Pop)
        p_Pop->gameObject()->localPosition = {OnOff ? PopupManager::kShownX : PopupManager::kClosedX, 0, 0};
    if (box1) box1->spriteName = OnOff ? "btn_03" : "box01";
}
