#include "town/CastleInfo.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"

CastleInfo* CastleInfo::Create(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("CastleInfo", parent);
    obj->localPosition = {0, kAwayY, 0};
    auto* self = obj->AddComponent<CastleInfo>();
    self->lb_Name = eng::GameObject::Create("lb_Name", obj)->AddComponent<eng::ui::Label>();
    return self;
}

void CastleInfo::Awake() {
    g_Instance = this;
}

void CastleInfo::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}
