/*
 * Shows an outcome message with an icon and an OK button. EnablePOP fills both widgets and puts
 * the panel on the pop-up stack; OK comes back through the method table to OnExit, which closes
 * it. The hurt mark stands apart from this: opening leaves it as it is, and closing hides it.
 */
#include "town/P_EventMsg.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

P_EventMsg* P_EventMsg::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_EVENTMSG", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_EventMsg>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Sprite(obj, "Frame", {}, "알림창", {560, 440});
    self->spr_Icon = b.Sprite(obj, "spr_Icon", {0, 110, 0}, {}, {150, 150}, 2);
    self->spr_Hurt = b.Sprite(obj, "spr_Hurt", {70, 160, 0}, "부상표시", {56, 56}, 3);
    self->spr_Hurt->gameObject()->SetActive(false);
    self->lb_Msg = b.Label(obj, "lb_Msg", {0, -40, 0}, {500, 110}, {}, {.fontSize = 24});
    b.Button(obj, "BTN_OK", {0, -160, 0}, {200, 70}, "btn_01", "OnExit", "확인", {.fontSize = 24});
    return self;
}

const eng::MethodTable& P_EventMsg::Methods() const {
    static const auto table = eng::MethodTable::Of<P_EventMsg>(
        {{"OnExit", &P_EventMsg::OnExit}, {"AfterAnimation", &P_EventMsg::AfterAnimation}},
        &Behaviour::Methods());
    return table;
}

void P_EventMsg::Awake() {
    g_Instance = this;
}

void P_EventMsg::Start() {
    // Sets the depth alone and leaves x as it is, unlike AfterAnimation.
    if (p_Pop) p_Pop->depth = PopupManager::kParkedDepth;
}

void P_EventMsg::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_EventMsg::EnablePOP(bool OnOff, const std::string& Msg, const std::string& Event) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        // Done even when there is no stack, so that the mark of one message cannot turn up beside
        // the next.
        if (spr_Hurt) spr_Hurt->gameObject()->SetActive(false);
        return;
    }
    // Icon and text are written before the panel goes on the stack, so it does not come up with
    // the former message.
    if (spr_Icon) spr_Icon->spriteName = Event;
    if (lb_Msg) lb_Msg->text = Msg;
    if (stack) stack->EnablePOP(true, p_Pop);
}

void P_EventMsg::OnExit() {
    // The two texts are ignored on closing.
    EnablePOP(false, "", "");
}

// Parks the panel directly, by depth and x, without a call to the stack.
void P_EventMsg::AfterAnimation() {
    if (!p_Pop) return;
    p_Pop->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
}
