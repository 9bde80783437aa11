#include "tower_raid/P_CLOUDTOWER_REWARD.h"

#include "core/PopupManager.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "tower_raid/MainClodutower.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_CLOUDTOWER_SETTING.h"
#include "tower_raid/TowerTime.h"
#include "tower_raid/cloddoor.h"

P_CLOUDTOWER_REWARD* P_CLOUDTOWER_REWARD::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_CLOUDTOWER_REWARD", parent);
    eng::GameObject* obj = panel->gameObject();
    obj->localPosition = {kParkedX, 0, 0};
    panel->depth = kDepth;
    auto* self = obj->AddComponent<P_CLOUDTOWER_REWARD>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    self->spr_Success = b.Sprite(obj, "spr_Success", {0, 300, 0}, kFailure, {480, 160});
    b.Label(obj, "lb_layer_caption", {-160, 120, 0}, {160, 44}, "도전 층", {.fontSize = 28});
    self->lb_layer_Number = b.Label(obj, "lb_layer_Number", {60, 120, 0}, {120, 44}, "1", {.fontSize = 32});
    b.Label(obj, "lb_layer_unit", {150, 120, 0}, {60, 44}, "층", {.fontSize = 28});
    b.Label(obj, "lb_time_caption", {-160, 30, 0}, {160, 44}, "기록", {.fontSize = 28});
    self->lb_time = b.Label(obj, "lb_time", {90, 30, 0}, {260, 44}, "00 : 00 : 00", {.fontSize = 30});
    self->lb_A_New_Record = b.Label(obj, "lb_A_New_Record", {0, -60, 0}, {300, 50}, "신기록!",
                                    {.fontSize = 34, .color = {1.0f, 0.84f, 0.3f, 1}});
    self->lb_A_New_Record->gameObject()->SetActive(false);
    b.Button(obj, "btn_confirm", {0, -220, 0}, {220, 84}, eng::ui::WidgetBuilder::kButtonSprite, "OnConfirm",
             "확인", {.fontSize = 28});
    return self;
}

const eng::MethodTable& P_CLOUDTOWER_REWARD::Methods() const {
    static const auto table = eng::MethodTable::Of<P_CLOUDTOWER_REWARD>(
        {{"OnConfirm", &P_CLOUDTOWER_REWARD::OnConfirm}}, &Behaviour::Methods());
    return table;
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
    const bool success = rewards == kSuccess;
    const int32_t stage = P_CLOUDTOWER_SETTING::g_Instance ? P_CLOUDTOWER_SETTING::g_Instance->stage : 0;
    const float playtime =
        P_CLOUDTOWER_MAINGAME::g_Instance ? P_CLOUDTOWER_MAINGAME::g_Instance->playtime : 0;
    if (cSocketProcess* proto = cSocketProcess::GetInstance())
        proto->req_TowerResult(success ? 1 : 0, stage, playtime);
    // A best time of 0: the floor was never cleared, so any clear is a record.
    float best = 0;
    if (const MainClodutower* lobby = MainClodutower::g_Instance;
        lobby && stage >= 1 && stage <= static_cast<int32_t>(MainClodutower::kFloors))
        best = lobby->fTime[static_cast<size_t>(stage - 1)];
    recod(playtime, success && (best > playtime || best == 0));
}

void P_CLOUDTOWER_REWARD::recod(float playtime, bool newrecod) {
    lb_time->text = TowerTime::Of(playtime).MinutesText();
    const int32_t stage = P_CLOUDTOWER_SETTING::g_Instance ? P_CLOUDTOWER_SETTING::g_Instance->stage : 0;
    lb_layer_Number->text = std::to_string(stage);
    lb_A_New_Record->gameObject()->SetActive(newrecod);
}

void P_CLOUDTOWER_REWARD::OnConfirm() {
    EnablePOP(false, "");
    if (cloddoor* door = cloddoor::g_instance) door->bossdie = false;
    if (P_CLOUDTOWER_MAINGAME* director = P_CLOUDTOWER_MAINGAME::g_Instance) director->EnablePOP(false);
}
