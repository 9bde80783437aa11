/*
 * Ends a reward icon's flight: the handler, reached by name through the method table, removes the
 * icon and requests new money figures.
 */
#include "town/GetItem.h"

#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"

const eng::MethodTable& GetItem::Methods() const {
    static const auto table =
        eng::MethodTable::Of<GetItem>({{"DetroyItem", &GetItem::DetroyItem}}, &Behaviour::Methods());
    return table;
}

void GetItem::DetroyItem() {
    eng::GameObject::Destroy(gameObject());
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_NewMoney();
}
