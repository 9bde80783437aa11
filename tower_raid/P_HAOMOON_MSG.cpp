/*
 * Offers a paid raid entry and sends the request for it. Create builds the parked panel and gives
 * each button a handler name, which Methods ties to a member function. Opening and closing go
 * through the PopupManager stack, and OnOk leaves the closing to the reply handler in
 * RaidReplies.cpp.
 */
#include "tower_raid/P_HAOMOON_MSG.h"

#include "core/PopupManager.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"
#include "tower_raid/P_HAOMOON_MSG_KIV.h"

namespace ui = eng::ui;

P_HAOMOON_MSG* P_HAOMOON_MSG::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_HAOMOON_MSG", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_HAOMOON_MSG>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Sprite(obj, "spr_Frame", {}, "팝업창", {620, 520});
    b.Label(obj, "lb_Title", {0, 200, 0}, {500, 46}, "하오문 추가 입장", {.fontSize = 32});
    b.Label(obj, "lb_Msg", {0, 50, 0}, {540, 180},
            "오늘의 입장 횟수를 모두 사용하였습니다.\n곡옥을 사용하여 추가로 입장하시겠습니까?",
            {.fontSize = 24});
    b.Button(obj, "btn_Kiv", {0, -90, 0}, {220, 60}, ui::WidgetBuilder::kButtonSprite, "OnKiv", "키브 안내",
             {.fontSize = 24});
    b.Button(obj, "btn_OK", {-120, -190, 0}, {200, 70}, ui::WidgetBuilder::kButtonSprite, "OnOk", "입장",
             {.fontSize = 26});
    b.Button(obj, "btn_Cancel", {120, -190, 0}, {200, 70}, ui::WidgetBuilder::kButtonSprite, "OnCancel",
             "취소", {.fontSize = 26});
    return self;
}

void P_HAOMOON_MSG::Awake() {
    g_Instance = this;
}

void P_HAOMOON_MSG::OnDestroy() {
    // An older instance destroyed after a newer one's Awake must not clear the newer one's
    // pointer.
    if (g_Instance == this) g_Instance = nullptr;
}

const eng::MethodTable& P_HAOMOON_MSG::Methods() const {
    // Built once, on the first call. Its keys must equal the handler names passed to b.Button in
    // Create; Behaviour's own table is passed along as the base.
    static const auto table = eng::MethodTable::Of<P_HAOMOON_MSG>(
        {
            {"OnOk", &P_HAOMOON_MSG::OnOk},
            {"OnCancel", &P_HAOMOON_MSG::OnCancel},
            {"OnKiv", &P_HAOMOON_MSG::OnKiv},
        },
        &Behaviour::Methods());
    return table;
}

void P_HAOMOON_MSG::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void P_HAOMOON_MSG::OnOk() {
    // Sends the request and nothing more: the offer stays up until _rec_HaomoonKivEnter closes it,
    // on success or on a refusal listed there.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_HaomoonKivEnter();
}

void P_HAOMOON_MSG::OnCancel() {
    EnablePOP(false);
}

void P_HAOMOON_MSG::OnKiv() {
    if (P_HAOMOON_MSG_KIV* kiv = P_HAOMOON_MSG_KIV::g_Instance) kiv->EnablePOP(true);
}
