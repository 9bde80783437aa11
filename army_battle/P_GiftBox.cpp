#include "army_battle/P_GiftBox.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

P_GiftBox* P_GiftBox::Create(eng::GameObject* parent) {
    // Background and lines sit beside the chests, not inside them, so that the stack can put
    // them below the chest panel.
    eng::ui::Panel* back = PopupManager::CreateParkedPopup("P_GIFTBOX_BG", parent);
    eng::ui::Panel* lines = PopupManager::CreateParkedPanel("P_GIFTBOX_LINE", parent);
    auto* scroll = lines->gameObject()->AddComponent<eng::ui::ScrollView>();
    eng::ui::Panel* panel = PopupManager::CreateParkedPanel("P_GIFTBOX", parent);
    auto* self = panel->gameObject()->AddComponent<P_GiftBox>();
    self->p_Pop = panel;
    self->p_Pop_BG = back;
    self->scrollview = scroll;
    return self;
}

const eng::MethodTable& P_GiftBox::Methods() const {
    static const auto table =
        eng::MethodTable::Of<P_GiftBox>({{"RewardFreeAD", &P_GiftBox::RewardFreeAD}}, &Behaviour::Methods());
    return table;
}

void P_GiftBox::RewardFreeAD() {}

void P_GiftBox::Awake() {
    g_Instance = this;
}

void P_GiftBox::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}
