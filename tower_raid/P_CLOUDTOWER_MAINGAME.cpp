#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/LordState.h"

P_CLOUDTOWER_MAINGAME* P_CLOUDTOWER_MAINGAME::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_CLOUDTOWER_MAINGAME", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_CLOUDTOWER_MAINGAME>();
    self->objuser =
        eng::ui::WidgetBuilder().Sprite(obj, "objuser", {-200, -300, 0}, "군주_대기1", {160, 200});
    self->objuser->atlas = "Atlas/Battle";
    return self;
}

void P_CLOUDTOWER_MAINGAME::Awake() {
    g_Instance = this;
}

void P_CLOUDTOWER_MAINGAME::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

const eng::MethodTable& P_CLOUDTOWER_MAINGAME::Methods() const {
    static const auto table = eng::MethodTable::Of<P_CLOUDTOWER_MAINGAME>(
        {{"OnLordInfo", &P_CLOUDTOWER_MAINGAME::OnLordInfo}}, &Behaviour::Methods());
    return table;
}

void P_CLOUDTOWER_MAINGAME::OnLordInfo() {
    LordState::RaiseFigureAtlas(objuser, LordState::Level());
}
