#include "army_battle/P_BARRACKS_MANAGEMENT.h"

#include "army_battle/armyset.h"
#include "core/PopupManager.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

P_BARRACKS_MANAGEMENT* P_BARRACKS_MANAGEMENT::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_BARRACKS_MANAGEMENT", parent);
    auto* self = panel->gameObject()->AddComponent<P_BARRACKS_MANAGEMENT>();
    self->p_Pop = panel;
    return self;
}

void P_BARRACKS_MANAGEMENT::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void P_BARRACKS_MANAGEMENT::Awake() {
    g_Instance = this;
}

void P_BARRACKS_MANAGEMENT::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_BARRACKS_MANAGEMENT::ClearItem(bool bFree) {
    // The hero-task display, the rows' tap areas and the detail pane's pictures and labels are
    // reset with the screen's widgets; what follows is the state the list reply builds on.
    for (size_t i = 0; i < armylist.size(); ++i) {
        armyset* row = armylist[i].get();
        if (!row) continue;
        if (row->CurserShown() && !bFree) nCursor = static_cast<int32_t>(i);
        row->HideCurser();
    }
    nHeroUnique = 0;
    myativitycount = 0;
    for (auto& row : armylist)
        if (armyset* r = row.get()) r->ClearItem();
}

const eng::MethodTable& P_BARRACKS_MANAGEMENT::Methods() const {
    static const auto table = eng::MethodTable::Of<P_BARRACKS_MANAGEMENT>(
        {{"OpenArmyManagement", &P_BARRACKS_MANAGEMENT::OpenArmyManagement}}, &Behaviour::Methods());
    return table;
}

void P_BARRACKS_MANAGEMENT::OpenArmyManagement() {
    nCursor = 0;
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_ArmyList(false);
    EnablePOP(true);
}
