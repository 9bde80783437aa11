#include "army_battle/P_COMMAND_POST.h"

#include "army_battle/PF_DUNGEON_LIST.h"
#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"

namespace {

constexpr float kFirstRowY = 390;
constexpr float kRowStep = 160;

}  // namespace

P_COMMAND_POST* P_COMMAND_POST::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_COMMAND_POST", parent);
    auto* self = panel->gameObject()->AddComponent<P_COMMAND_POST>();
    self->p_Pop = panel;
    for (int32_t i = 0; i < kRows; ++i)
        self->pflist.push_back(PF_DUNGEON_LIST::Create(panel->gameObject(), i + 1,
                                                       kFirstRowY - kRowStep * static_cast<float>(i)));
    return self;
}

void P_COMMAND_POST::Awake() {
    g_Instance = this;
}

void P_COMMAND_POST::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_COMMAND_POST::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

const eng::MethodTable& P_COMMAND_POST::Methods() const {
    static const auto table = eng::MethodTable::Of<P_COMMAND_POST>(
        {{"OpenCommandPost", &P_COMMAND_POST::OpenCommandPost}}, &Behaviour::Methods());
    return table;
}

void P_COMMAND_POST::OpenCommandPost() {
    EnablePOP(true);
}
