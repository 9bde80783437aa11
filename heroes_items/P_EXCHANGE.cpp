#include "heroes_items/P_EXCHANGE.h"

const eng::MethodTable& P_EXCHANGE::Methods() const {
    static const auto table = eng::MethodTable::Of<P_EXCHANGE>(
        {{"ResetScrollview", &P_EXCHANGE::ResetScrollview}}, &Behaviour::Methods());
    return table;
}

void P_EXCHANGE::Awake() {
    g_Instance = this;
}

void P_EXCHANGE::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_EXCHANGE::ClearItem() {
    for (auto& row : EXlilst)
        if (eng::GameObject* obj = row.get()) eng::GameObject::Destroy(obj);
    EXlilst.clear();
    Invoke("ResetScrollview", 0.2f);
}

void P_EXCHANGE::ResetScrollview() {
    // The scroll view arrives with the screen's widgets; until then there is no offset to reset.
}
