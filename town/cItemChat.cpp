/*
 * Publishes ItemDestroy under its string name and, when a row is copied, moves lb_Chat from the
 * template's label to the copy's own.
 */
#include "town/cItemChat.h"

#include "engine/object/GameObject.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"

const eng::MethodTable& cItemChat::Methods() const {
    static const auto table =
        eng::MethodTable::Of<cItemChat>({{"ItemDestroy", &cItemChat::ItemDestroy}}, &Behaviour::Methods());
    return table;
}

void cItemChat::OnCloned(const eng::CloneMap& map) {
    lb_Chat = eng::ui::MapComponent(map, lb_Chat);
}

void cItemChat::ItemDestroy() {
    eng::GameObject::Destroy(gameObject());
}
