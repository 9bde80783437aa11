#include "tower_raid/HaomoonBattle.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/LordState.h"

HaomoonBattle* HaomoonBattle::Create(eng::GameObject* parent) {
    const eng::ui::WidgetBuilder b;
    eng::GameObject* obj = b.Group(parent, "HaomoonBattle");
    auto* self = obj->AddComponent<HaomoonBattle>();
    self->charter = b.Sprite(obj, "charter", {-200, 0, 0}, "군주_대기1", {160, 200});
    self->charter->atlas = "Atlas/Battle";
    return self;
}

void HaomoonBattle::Awake() {
    g_Instance = this;
}

void HaomoonBattle::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

const eng::MethodTable& HaomoonBattle::Methods() const {
    static const auto table = eng::MethodTable::Of<HaomoonBattle>(
        {{"OnLordInfo", &HaomoonBattle::OnLordInfo}}, &Behaviour::Methods());
    return table;
}

void HaomoonBattle::OnLordInfo() {
    LordState::RaiseFigureAtlas(charter, LordState::Level());
}
