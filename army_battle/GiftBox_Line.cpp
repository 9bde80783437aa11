/*
 * Moves the falling background lights and hands each back to its screen at the bottom. Copies of
 * one template are set up through the methods named in the table: TakeLine gives a copy its id and
 * speed and enters it in the window's list. Update then lowers it every frame, and a light must
 * leave the list before it is put away.
 */
#include "army_battle/GiftBox_Line.h"

#include <algorithm>
#include <vector>

#include "army_battle/P_GiftBox.h"
#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Random.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_Inventory.h"

namespace {

bool InventoryShown() {
    const P_Inventory* lord = P_Inventory::g_Instance;
    // An exact comparison: a popup still sliding in or out does not count as shown.
    return lord && lord->p_Pop && lord->p_Pop->gameObject()->localPosition.x == PopupManager::kShownX;
}

// Takes the light out of the list; false when the list does not hold it (a light of the other
// screen, whose id may be one of this list's).
bool Remove(std::vector<eng::Ref<GiftBox_Line>>& lights, const GiftBox_Line* light) {
    // Compares the objects themselves rather than nID, since ids can repeat between the two
    // screens.
    const auto it = std::find_if(lights.begin(), lights.end(),
                                 [light](const eng::Ref<GiftBox_Line>& l) { return l.get() == light; });
    if (it == lights.end()) return false;
    lights.erase(it);
    return true;
}

}  // namespace

GiftBox_Line* GiftBox_Line::CreateTemplate(eng::GameObject* parent) {
    eng::ui::Sprite* sprite =
        eng::ui::WidgetBuilder().Sprite(parent, "obj_Light", {}, "light_bg01", {12, 160}, 3);
    auto* self = sprite->gameObject()->AddComponent<GiftBox_Line>();
    self->spr_Item = sprite;
    // The template stays inactive, so it does not fall itself.
    sprite->gameObject()->SetActive(false);
    return self;
}

const eng::MethodTable& GiftBox_Line::Methods() const {
    static const auto table = eng::MethodTable::Of<GiftBox_Line>(
        {{"TakeLine", &GiftBox_Line::TakeLine}, {"ClearLights", &GiftBox_Line::ClearLights}},
        &Behaviour::Methods());
    return table;
}

void GiftBox_Line::TakeLine(eng::Component& c) {
    P_Inventory* window = eng::ComponentAs<P_Inventory>(&c);
    if (!window) return;
    nID = window->nID++;
    fSpeed = eng::Random::Range(5.0f, 10.0f);
    window->lLight.emplace_back(this);
}

void GiftBox_Line::ClearLights(eng::Component& c) {
    P_Inventory* window = eng::ComponentAs<P_Inventory>(&c);
    if (!window) return;
    // The references are walked but the list is not emptied here; a light that is already gone
    // gives null and is skipped.
    for (auto& light : window->lLight)
        if (GiftBox_Line* l = light.get()) eng::GameObject::Destroy(l->gameObject());
}

void GiftBox_Line::OnCloned(const eng::CloneMap& map) {
    // Points the copy at its own sprite; otherwise it would keep the template's.
    spr_Item = map.Map(spr_Item);
}

void GiftBox_Line::Update() {
    eng::GameObject* obj = gameObject();
    obj->localPosition.y -= fSpeed;
    const bool inventory = InventoryShown();
    // The limit follows the screen shown in this frame. A light at -316 with speed 8 reaches -324
    // and is done in the lord window, but falls on to -540 over the chests.
    if (obj->localPosition.y > (inventory ? kInventoryBottom : kGiftBoxBottom)) return;
    if (inventory) {
        P_Inventory* window = P_Inventory::g_Instance;
        if (Remove(window->lLight, this)) window->PutAwayLight(obj);
    } else if (P_GiftBox* chests = P_GiftBox::g_Instance) {
        if (Remove(chests->lItem, this)) chests->PutAwayLight(this);
    }
}
