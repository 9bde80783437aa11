/*
 * Builds the parked opening panel with one portrait and switches that portrait's atlas to suit the
 * lord's level. The level is read anew on each call of open, which is also reachable by name
 * through the method table.
 */
#include "miniwar/P_MINIWAR_OPNING.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/LordState.h"

P_MINIWAR_OPNING* P_MINIWAR_OPNING::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_MINIWAR_OPNING", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_MINIWAR_OPNING>();
    self->sprmaster =
        eng::ui::WidgetBuilder().Sprite(obj, "sprmaster", {0, 200, 0}, "군주_대기1", {200, 240});
    // The atlas used until open first runs.
    self->sprmaster->atlas = "Atlas/Battle";
    return self;
}

void P_MINIWAR_OPNING::Awake() {
    g_Instance = this;
}

void P_MINIWAR_OPNING::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MINIWAR_OPNING::open() {
    if (!sprmaster) return;
    // Only the atlas changes; the sprite name set in Create stays, so each atlas returned here has
    // to hold a picture of that name.
    sprmaster->atlas = LordState::FigureAtlas(LordState::Level());
}

const eng::MethodTable& P_MINIWAR_OPNING::Methods() const {
    static const auto table = eng::MethodTable::Of<P_MINIWAR_OPNING>(
        {{"OnLordInfo", &P_MINIWAR_OPNING::open}}, &Behaviour::Methods());
    return table;
}
