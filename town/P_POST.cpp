#include "town/P_POST.h"

#include "core/PopupManager.h"
#include "engine/ui/Panel.h"

P_POST* P_POST::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_POST", parent);
    auto* self = panel->gameObject()->AddComponent<P_POST>();
    self->p_Pop = panel;
    return self;
}

void P_POST::Awake() {
    g_Instance = this;
}

void P_POST::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_POST::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void P_POST::Clear() {
    for (auto& row : postlist)
        if (eng::GameObject* obj = row.get()) eng::GameObject::Destroy(obj);
    postlist.clear();
    giftlist.clear();
}

void P_POST::GetClear() {
    giftlist.clear();
}
