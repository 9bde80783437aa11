#include "core/cPopMsg.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"

namespace {

eng::ui::Button* AddButton(eng::GameObject* parent, const char* name, float x) {
    eng::GameObject* obj = eng::GameObject::Create(name, parent);
    obj->localPosition = {x, -120, 0};
    auto* sprite = obj->AddComponent<eng::ui::Sprite>();
    sprite->spriteName = "btn_01";
    sprite->SetDimensions(180, 70);
    return obj->AddComponent<eng::ui::Button>();
}

}  // namespace

cPopMsg* cPopMsg::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPanel("P_POPMSG", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* back = eng::GameObject::Create("BG", obj)->AddComponent<eng::ui::Sprite>();
    back->spriteName = "popup_bg";
    back->SetDimensions(640, 400);

    auto* self = obj->AddComponent<cPopMsg>();
    self->p_Pop = panel;
    self->lb_Msg = eng::GameObject::Create("lb_Msg", obj)->AddComponent<eng::ui::Label>();
    self->lb_Msg->alignment = eng::ui::Label::Alignment::Center;
    self->lb_Msg->maxWidth = 560;
    self->lb_Msg->depth = 1;
    self->btn_OK = AddButton(obj, "btn_OK", -110);
    self->btn_Exit = AddButton(obj, "btn_Exit", 110);
    self->btn_Exit->SetOnClick(self, "OnExit");
    return self;
}

const eng::MethodTable& cPopMsg::Methods() const {
    static const auto table =
        eng::MethodTable::Of<cPopMsg>({{"OnExit", &cPopMsg::OnExit}}, &Behaviour::Methods());
    return table;
}

void cPopMsg::Awake() {
    g_Instance = this;
}

void cPopMsg::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void cPopMsg::EnablePOP(bool OnOff, const std::string& Msg, const std::string& strBtnEvnet) {
    if (OnOff) {
        if (lb_Msg) lb_Msg->text = Msg;
        if (btn_OK && !btn_OK->ReplaceFirstMethod(strBtnEvnet)) btn_OK->SetOnClick(this, strBtnEvnet);
    }
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

std::string cPopMsg::Callback() const {
    return btn_OK && !btn_OK->onClick.empty() ? btn_OK->onClick.front().method : std::string();
}

void cPopMsg::OnExit() {
    EnablePOP(false, "", "");
}
