/*
 * Builds the town's map pop-up once, parked, then shows and hides it through the shared pop-up
 * stack. Create nests a clipped panel in the pop-up and puts the map, its towns, the castle bubble
 * and the dragging on that. The depths given there are provisional: each opening stacks clip panel
 * and bubble again above the depth p_Pop has by then.
 */
#include "town/P_MAP.h"

#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/CastleInfo.h"
#include "town/DragMap.h"
#include "town/Item_Button_Map.h"

namespace {

namespace ui = eng::ui;

// Centred at y -30 and 1100 high, the view runs from y 520 down to -580, which leaves the title
// row at y 570 outside the clipped area.
constexpr eng::Vec2 kViewCentre{0, -30};
constexpr eng::Vec2 kViewSize{720, 1100};

}  // namespace

P_MAP* P_MAP::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_MAP", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_MAP>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Label(obj, "lb_Title", {0, 570, 0}, {400, 44}, LTEXTUI::get(LTEXTUIIDX::ALLMAP_TITLE),
            {.fontSize = 30});
    b.Button(obj, "btn_Exit", {290, 570, 0}, {110, 60}, "btn_01", "OnExit", "닫기");

    self->p_ScrollView = b.Panel(obj, "p_ScrollView", {}, PopupManager::kParkedDepth + 1);
    self->p_ScrollView->clipping = ui::Panel::Clipping::Clip;
    self->p_ScrollView->SetClipRegion(kViewCentre, kViewSize);
    // The map inside the pop-up drags within the world map's limits by this name.
    self->obj_Map = b.Group(self->p_ScrollView->gameObject(), "P_SELECT_MAP");
    b.Sprite(self->obj_Map, "spr_Map", {Item_Button_Map::kMapCentreX, kViewCentre.y, 0}, "천하지도",
             {Item_Button_Map::kMapWidth, static_cast<int>(kViewSize.y)},
             ui::WidgetBuilder::kBackgroundDepth);
    Item_Button_Map::CreateTowns(self->obj_Map);
    CastleInfo::Create(self->obj_Map, PopupManager::kParkedDepth + 2);
    DragMap::Attach(self->obj_Map);
    return self;
}

const eng::MethodTable& P_MAP::Methods() const {
    static const auto table =
        eng::MethodTable::Of<P_MAP>({{"OnExit", &P_MAP::OnExit}}, &Behaviour::Methods());
    return table;
}

void P_MAP::Awake() {
    g_Instance = this;
}

void P_MAP::OnDestroy() {
    // A newer instance that has already registered itself in Awake must not be cleared by an older
    // one going away.
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MAP::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!stack) return;
    if (!OnOff) {
        stack->EnablePOP(false, p_Pop);
        return;
    }
    CastleInfo* bubble = CastleInfo::g_Instance;
    if (bubble && bubble->obj_Pop) bubble->obj_Pop->SetActive(false);
    stack->EnablePOP(true, p_Pop);
    // Read p_Pop's depth only after the stack call: a pop-up at depth 20 puts the map at 21 and
    // the bubble at 22.
    p_ScrollView->depth = p_Pop->depth + 1;
    // The bubble stands over the towns of the map.
    if (bubble && bubble->panel) bubble->panel->depth = p_ScrollView->depth + 1;
}

void P_MAP::OnExit() {
    EnablePOP(false);
}
