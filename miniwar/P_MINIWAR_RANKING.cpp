/*
 * Builds the ranking tab's panel, tab sprite and scroll view out of sight, and shows or hides them
 * by moving the panel. Create must have set the pointers before EnablePOP can have an effect, as
 * each missing one is skipped.
 */
#include "miniwar/P_MINIWAR_RANKING.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/P_MINI_WAR_TAP.h"

P_MINIWAR_RANKING* P_MINIWAR_RANKING::Create(eng::GameObject* parent) {
    const eng::ui::WidgetBuilder b;
    eng::ui::Panel* panel = b.Panel(parent, "P_MINIWAR_RANKING", {PopupManager::kClosedX, 0, 0});
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_MINIWAR_RANKING>();
    self->p_Pop = panel;
    b.Background(obj);
    // Under its tab in the window's tab bar.
    self->box1 = b.Sprite(obj, "box1", {P_MINI_WAR_TAP::kTabX[2], P_MINI_WAR_TAP::kTabY, 0}, "box01",
                          {P_MINI_WAR_TAP::kTabWidth, P_MINI_WAR_TAP::kTabHeight});
    self->SV = b.ScrollView(obj, "SV", {0, -40, 0}, {660, 1000});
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
    // The panel was created without a depth of its own choosing, so the scroll view's depth is
    // taken from it at each opening: a panel at 20 puts the rows at 21.
    if (!OnOff || !p_Pop || !SV) return;
    if (eng::ui::Panel* lines = SV->panel()) lines->depth = p_Pop->depth + 1;
}
