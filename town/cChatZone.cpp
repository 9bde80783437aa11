#include "town/cChatZone.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"

cChatZone* cChatZone::Create(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("cChatZone", parent);
    cChatZone* zone = obj->AddComponent<cChatZone>();
    zone->lb_ChatType = eng::GameObject::Create("lb_ChatType", obj)->AddComponent<eng::ui::Label>();
    zone->lb_ChatType->text = "전체 ▲";
    zone->lb_OneChat = eng::GameObject::Create("lb_OneChat", obj)->AddComponent<eng::ui::Label>();
    zone->lb_OneChat->gameObject()->localPosition = {160, 0, 0};
    zone->p_PopMessage = PopupManager::CreateParkedPanel("P_CHATZONE", parent);
    zone->p_Chat =
        eng::GameObject::Create("p_Chat", zone->p_PopMessage->gameObject())->AddComponent<eng::ui::Panel>();
    return zone;
}

const eng::MethodTable& cChatZone::Methods() const {
    static const auto table =
        eng::MethodTable::Of<cChatZone>({{"OnExit", &cChatZone::OnExit}}, &Behaviour::Methods());
    return table;
}

void cChatZone::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (stack == nullptr) return;
    stack->EnablePOP(OnOff, p_PopMessage);
    if (OnOff && p_PopMessage && p_Chat) p_Chat->depth = p_PopMessage->depth + 1;
}

void cChatZone::OnExit() {
    EnablePOP(false);
}

void cChatZone::Awake() {
    g_Instance = this;
}

void cChatZone::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}
