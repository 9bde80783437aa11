#include "heroes_items/P_Hero_Event_Suc.h"

#include <array>

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

namespace {

// The 키브 boxes are named by the client, whatever name came with them.
struct BoxName {
    int item;
    const char* name;
};
constexpr std::array<BoxName, 3> kBoxNames = {
    {{72, "동제 키브 상자"}, {73, "은제 키브 상자"}, {74, "금제 키브 상자"}}};

}  // namespace

P_Hero_Event_Suc* P_Hero_Event_Suc::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_HERO_EVENT_SUC", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_Hero_Event_Suc>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Label(obj, "lb_Title", {0, 300, 0}, {500, 50}, "획득", {.fontSize = 34});
    self->spr_Item = b.Sprite(obj, "spr_Item", {0, 100, 0}, {}, {220, 220});
    self->lb_ItemName = b.Label(obj, "lb_ItemName", {0, -70, 0}, {500, 40}, {}, {.fontSize = 28});
    self->obj_Hero = b.Group(obj, "obj_Hero", {0, -70, 0});
    return self;
}

void P_Hero_Event_Suc::Awake() {
    g_Instance = this;
}

void P_Hero_Event_Suc::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Hero_Event_Suc::EnablePOP(bool OnOff, bool bSetItem, int nUnique, const std::string& ItemName) {
    if (OnOff) SetItem(bSetItem, nUnique, ItemName);
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void P_Hero_Event_Suc::SetItem(bool bItem, int nUnique, const std::string& ItemName) {
    if (obj_Hero) obj_Hero->SetActive(!bItem);
    if (lb_ItemName) {
        lb_ItemName->gameObject()->SetActive(bItem);
        lb_ItemName->text = eng::ui::Label::Escape(ItemName);
        for (const BoxName& box : kBoxNames)
            if (box.item == nUnique) lb_ItemName->text = box.name;
    }
    if (spr_Item) {
        spr_Item->atlas = bItem ? "Atlas/Item" : "Atlas/Characters";
        spr_Item->spriteName = std::to_string(nUnique);
    }
}
