#include "town/CastleInfo.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetBuilder.h"

CastleInfo* CastleInfo::Create(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("CastleInfo", parent);
    obj->localPosition = {0, kAwayY, 0};
    auto* self = obj->AddComponent<CastleInfo>();
    const eng::ui::WidgetBuilder b(self);
    b.Background(obj, {320, 120}, "box01");
    self->lb_Name = b.Label(obj, "lb_Name", {}, {280, 40}, {}, {.fontSize = 26});
    return self;
}

void CastleInfo::Awake() {
    g_Instance = this;
}

void CastleInfo::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}
