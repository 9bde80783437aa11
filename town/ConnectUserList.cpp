#include "town/ConnectUserList.h"

const eng::MethodTable& ConnectUserList::Methods() const {
    static const auto table = eng::MethodTable::Of<ConnectUserList>(
        {{"ResetScrollView", &ConnectUserList::ResetScrollView}}, &Behaviour::Methods());
    return table;
}

void ConnectUserList::Awake() {
    g_Instance = this;
}

void ConnectUserList::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void ConnectUserList::ClearItem() {
    for (auto& row : lItem)
        if (eng::GameObject* obj = row.get()) eng::GameObject::Destroy(obj);
    lItem.clear();
    nItemBGType = 1;
    Invoke("ResetScrollView", 0.1f);
}

void ConnectUserList::ResetScrollView() {
    // The scroll view arrives with the screen's widgets; until then there is no offset to reset.
}
