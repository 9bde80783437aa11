#include "miniwar/P_MINIWAR_ARRANGEMENT.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_MINIWAR_ARRANGEMENT* P_MINIWAR_ARRANGEMENT::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPanel("P_MINIWAR_ARRANGEMENT", parent);
    eng::GameObject* battle = eng::GameObject::Create("P_MINIWAR_BATTLE", panel->gameObject());
    battle->localPosition = {PopupManager::kClosedX, 0, 0};
    auto* self = panel->gameObject()->AddComponent<P_MINIWAR_ARRANGEMENT>();
    self->p_Pop = panel;
    self->p_Pop3 = battle->AddComponent<eng::ui::Panel>();
    return self;
}

void P_MINIWAR_ARRANGEMENT::Awake() {
    g_Instance = this;
}

void P_MINIWAR_ARRANGEMENT::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}
