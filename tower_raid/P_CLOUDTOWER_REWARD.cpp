/*
 * Shows a floor's outcome and reports it to the server in the same call. The panel is moved in and
 * out of view directly, without the pop-up stack, and its position also tells the battle whether
 * its clock may run. Each showing sends a result, so EnablePOP(true) belongs once at the end of a
 * floor.
 */
#include "tower_raid/P_CLOUDTOWER_REWARD.h"

#include "core/PopupManager.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_CLOUDTOWER_SETTING.h"
#include "tower_raid/cloddoor.h"

P_CLOUDTOWER_REWARD* P_CLOUDTOWER_REWARD::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_CLOUDTOWER_REWARD", parent);
    panel->gameObject()->localPosition = {kParkedX, 0, 0};
    panel->depth = kDepth;
    auto* self = panel->gameObject()->AddComponent<P_CLOUDTOWER_REWARD>();
    self->p_Pop = panel;
    // The failure sprite is only a starting value; each showing replaces it.
    self->spr_Success = eng::ui::WidgetBuilder(self).Sprite(panel->gameObject(), "spr_Success", {0, 200, 0},
                                                            kFailure, {480, 160});
    return self;
}

void P_CLOUDTOWER_REWARD::Awake() {
    g_Instance = this;
}

void P_CLOUDTOWER_REWARD::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_CLOUDTOWER_REWARD::EnablePOP(bool OnOff, const std::string& rewards) {
    if (!OnOff) {
        p_Pop->gameObject()->localPosition = {kParkedX, 0, 0};
        return;
    }
    if (cloddoor* door = cloddoor::g_instance) door->bossdie = false;
    p_Pop->gameObject()->localPosition = {0, 0, 0};
    spr_Success->spriteName = rewards;
    // Compares the text itself; whatever differs from kSuccess is reported as 0, a failure.
    const bool success = rewards == kSuccess;
    // Without a setup the floor goes out as 0, and without a battle screen so does the play time.
    const int32_t stage = P_CLOUDTOWER_SETTING::g_Instance ? P_CLOUDTOWER_SETTING::g_Instance->stage : 0;
    const float playtime =
        P_CLOUDTOWER_MAINGAME::g_Instance ? P_CLOUDTOWER_MAINGAME::g_Instance->playtime : 0;
    if (cSocketProcess* proto = cSocketProcess::GetInstance())
        proto->req_TowerResult(success ? 1 : 0, stage, playtime);
}
