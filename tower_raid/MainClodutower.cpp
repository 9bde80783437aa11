/*
 * Keeps the tower lobby's instance and puts its panel on or off the pop-up stack. The entry
 * "OpenTowerLobby" lets it be opened by name, through the same EnablePOP that closes it.
 */
#include "tower_raid/MainClodutower.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

MainClodutower* MainClodutower::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("MAINCLODUTOWER", parent);
    // p_Pop is set after the component is added, so Awake must not read it.
    auto* self = panel->gameObject()->AddComponent<MainClodutower>();
    self->p_Pop = panel;
    return self;
}

void MainClodutower::Awake() {
    g_Instance = this;
}

void MainClodutower::OnDestroy() {
    // A newer lobby may hold g_Instance by now and must keep it.
    if (g_Instance == this) g_Instance = nullptr;
}

void MainClodutower::EnablePOP(int32_t onOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (stack == nullptr || (onOff != 0 && onOff != 1)) return;
    // The stack puts a scroll view's panel one depth above the pop-up at every renumbering.
    stack->EnablePOP(onOff == 1, p_Pop);
}

const eng::MethodTable& MainClodutower::Methods() const {
    static const auto table = eng::MethodTable::Of<MainClodutower>(
        {{"OpenTowerLobby", &MainClodutower::OpenTowerLobby}}, &Behaviour::Methods());
    return table;
}

void MainClodutower::OpenTowerLobby() {
    EnablePOP(1);
}
