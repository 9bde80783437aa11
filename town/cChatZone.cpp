#include "town/cChatZone.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"

cChatZone* cChatZone::Create(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("cChatZone", parent);
    cChatZone* zone = obj->AddComponent<cChatZone>();
    zone->lb_ChatType = eng::GameObject::Create("lb_ChatType", obj)->AddComponent<eng::ui::Label>();
    zone->lb_ChatType->text = "전체 ▲";
    zone->lb_OneChat = eng::GameObject::Create("lb_OneChat", obj)->AddComponent<eng::ui::Label>();
    zone->lb_OneChat->gameObject()->localPosition = {160, 0, 0};
    return zone;
}

void cChatZone::Awake() {
    g_Instance = this;
}

void cChatZone::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}
