#include "heroes_items/P_ITEM_SALE.h"

const eng::MethodTable& P_ITEM_SALE::Methods() const {
    static const auto table = eng::MethodTable::Of<P_ITEM_SALE>(
        {{"ResetScrollview", &P_ITEM_SALE::ResetScrollview}}, &Behaviour::Methods());
    return table;
}

void P_ITEM_SALE::Awake() {
    g_Instance = this;
}

void P_ITEM_SALE::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_ITEM_SALE::ClearItem() {
    for (auto& row : EXlilst)
        if (eng::GameObject* obj = row.get()) eng::GameObject::Destroy(obj);
    EXlilst.clear();
    Invoke("ResetScrollview", 0.2f);
}

void P_ITEM_SALE::ResetScrollview() {
    // The scroll view arrives with the screen's widgets; until then there is no offset to reset.
}
