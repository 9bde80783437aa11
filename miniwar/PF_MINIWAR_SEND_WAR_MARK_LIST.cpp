/*
 * Builds the row for a sent war mark: the base row's Build lays out the shared widgets, then a
 * cancel button is added whose press asks a question under the name "cancelwar".
 */
#include "miniwar/PF_MINIWAR_SEND_WAR_MARK_LIST.h"

#include "core/ReplyCommon.h"
#include "engine/object/GameObject.h"
#include "engine/ui/WidgetBuilder.h"

PF_MINIWAR_SEND_WAR_MARK_LIST* PF_MINIWAR_SEND_WAR_MARK_LIST::CreateTemplate(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("listobj2", parent);
    auto* self = obj->AddComponent<PF_MINIWAR_SEND_WAR_MARK_LIST>();
    const eng::ui::WidgetBuilder b(self);
    self->Build(b, obj);
    b.Button(obj, "btn_Declaration_of_war", {265, 32, 0}, {90, 50}, "btn_01", "OnDeclaration_of_war", "취소",
             {.fontSize = 20});
    obj->SetActive(false);
    return self;
}

void PF_MINIWAR_SEND_WAR_MARK_LIST::OnDeclaration_of_war() {
    reply::ShowMessage(kCancel, "cancelwar");
}

const eng::MethodTable& PF_MINIWAR_SEND_WAR_MARK_LIST::Methods() const {
    // Chains to the base row's table, not Behaviour's, so the handlers of the shared widgets stay
    // reachable.
    static const auto table = eng::MethodTable::Of<PF_MINIWAR_SEND_WAR_MARK_LIST>(
        {{"OnDeclaration_of_war", &PF_MINIWAR_SEND_WAR_MARK_LIST::OnDeclaration_of_war}},
        &MiniwarWarMarkRow::Methods());
    return table;
}
