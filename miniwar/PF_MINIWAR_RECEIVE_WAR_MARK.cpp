/*
 * Makes the inactive row template for a received war mark; its widgets come entirely from the
 * shared base row's Build.
 */
#include "miniwar/PF_MINIWAR_RECEIVE_WAR_MARK.h"

#include "engine/object/GameObject.h"
#include "engine/ui/WidgetBuilder.h"

PF_MINIWAR_RECEIVE_WAR_MARK* PF_MINIWAR_RECEIVE_WAR_MARK::CreateTemplate(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("listobj3", parent);
    auto* self = obj->AddComponent<PF_MINIWAR_RECEIVE_WAR_MARK>();
    self->Build(eng::ui::WidgetBuilder(self), obj);
    obj->SetActive(false);
    return self;
}
