#include "army_battle/P_Fight_MSG.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/ConnectUserItem.h"

P_Fight_MSG* P_Fight_MSG::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_FIGHT_MSG", parent);
    auto* self = panel->gameObject()->AddComponent<P_Fight_MSG>();
    self->p_Pop = panel;
    self->lb_User = eng::ui::WidgetBuilder(self).Label(panel->gameObject(), "lb_User", {0, 200, 0}, {640, 40},
                                                       {}, {.fontSize = 24, .wrap = false});
    return self;
}

void P_Fight_MSG::Awake() {
    g_Instance = this;
}

void P_Fight_MSG::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Fight_MSG::EnablePOP(bool OnOff, bool /*bQuestion*/, int32_t /*nType*/) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

const eng::MethodTable& P_Fight_MSG::Methods() const {
    static const auto table = eng::MethodTable::Of<P_Fight_MSG>(
        {{"ChallengeLord", &P_Fight_MSG::ChallengeLord}}, &Behaviour::Methods());
    return table;
}

void P_Fight_MSG::ChallengeLord(eng::Component& row) {
    const ConnectUserItem* lord = eng::ComponentAs<ConnectUserItem>(&row);
    if (!lord) return;
    if (lb_User) lb_User->text = eng::ui::Label::Escape(lord->strNickname) + "님에게 일기토를 신청합니다.";
    nUserUnique = lord->nUnique;
    EnablePOP(true, true, 1);
}
