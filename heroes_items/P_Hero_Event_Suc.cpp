/*
 * Presents one reward at a time, either an item or a hero, in a pop-up that is built once and
 * refilled for each reward. EnablePOP fills the widgets through SetItem first and only then hands
 * the panel to the shared pop-up stack, so the panel rises with its new contents. Both kinds of
 * reward share one picture sprite and differ in its atlas, while the item name and the hero group
 * occupy the same spot and exclude each other. Closing runs through EnablePOP as well, and
 * AfterAnimation moves the panel to its parked place.
 */
#include "heroes_items/P_Hero_Event_Suc.h"

#include <array>

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_Hero.h"

namespace {

// The 키브 boxes are named by the client, whatever name came with them.
struct BoxName {
    int item;
    const char* name;
};
constexpr std::array<BoxName, 3> kBoxNames = {
    {{72, "동제 키브 상자"}, {73, "은제 키브 상자"}, {74, "금제 키브 상자"}}};

// Switches the widget's whole object, so anything hanging below it goes with it. A null widget is
// skipped.
void Show(eng::ui::Widget* w, bool on) {
    if (w) w->gameObject()->SetActive(on);
}

}  // namespace

// The builder is bound to self, so the "OnExit" given to the button is a name that Methods() has
// to list. The hero group starts hidden because it sits at the same height, y -70, as the item
// name.
P_Hero_Event_Suc* P_Hero_Event_Suc::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_HERO_EVENT_SUC", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_Hero_Event_Suc>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Label(obj, "lb_Title", {0, 300, 0}, {500, 50}, "획득", {.fontSize = 34});
    self->spr_Item = b.Sprite(obj, "spr_Item", {0, 100, 0}, {}, {220, 220});
    self->lb_Count = b.Label(obj, "lb_Count", {80, 20, 0}, {80, 30}, {}, {.fontSize = 22});
    Show(self->lb_Count, false);
    self->lb_ItemName = b.Label(obj, "lb_ItemName", {0, -70, 0}, {500, 40}, {}, {.fontSize = 28});
    self->obj_Hero = b.Group(obj, "obj_Hero", {0, -70, 0});
    self->lb_HeroName = b.Label(self->obj_Hero, "lb_HeroName", {}, {400, 40}, {}, {.fontSize = 28});
    self->spr_Grade = b.Sprite(self->obj_Hero, "spr_Grade", {0, -55, 0}, {}, {160, 40});
    self->obj_Hero->SetActive(false);
    b.Button(obj, "BTN_OK", {0, -300, 0}, {220, 76}, eng::ui::WidgetBuilder::kButtonSprite, "OnExit", "확인",
             {.fontSize = 26});
    panel->depth = PopupManager::kParkedDepth;
    return self;
}

const eng::MethodTable& P_Hero_Event_Suc::Methods() const {
    static const auto table =
        eng::MethodTable::Of<P_Hero_Event_Suc>({{"OpenMineBonus", &P_Hero_Event_Suc::OpenMineBonus},
                                                {"OpenFarmBonus", &P_Hero_Event_Suc::OpenFarmBonus},
                                                {"OnExit", &P_Hero_Event_Suc::OnExit},
                                                {"AfterAnimation", &P_Hero_Event_Suc::AfterAnimation}},
                                               &Behaviour::Methods());
    return table;
}

void P_Hero_Event_Suc::Awake() {
    g_Instance = this;
}

void P_Hero_Event_Suc::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

// SetItem runs only when opening. On closing the other three arguments are not read, which is why
// OnExit can pass 0 and an empty name.
void P_Hero_Event_Suc::EnablePOP(bool OnOff, bool bSetItem, int nUnique, const std::string& ItemName) {
    if (OnOff) SetItem(bSetItem, nUnique, ItemName);
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

// For example, (true, 82, "약초") shows picture "82" of the item atlas with that name, while (false,
// 5, "") shows picture "5" of the character atlas with the name and grade P_Hero gives for type 5.
void P_Hero_Event_Suc::SetItem(bool bItem, int nUnique, const std::string& ItemName) {
    if (obj_Hero) obj_Hero->SetActive(!bItem);
    Show(lb_ItemName, bItem);
    Show(lb_Count, false);
    if (spr_Item) {
        spr_Item->atlas = bItem ? kItemAtlas : kHeroAtlas;
        spr_Item->spriteName = std::to_string(nUnique);
    }
    if (!bItem) {
        if (lb_HeroName) lb_HeroName->text = P_Hero::SetHeroName(nUnique);
        if (spr_Grade) spr_Grade->spriteName = P_Hero::SetHeroGrade(nUnique);
        return;
    }
    if (!lb_ItemName) return;
    // A name from the server prints as it came, never as colour markup.
    lb_ItemName->text = eng::ui::Label::Escape(ItemName);
    // Comes after the passed name is written, so that a box number overwrites it: 73 always ends
    // as "은제 키브 상자".
    for (const BoxName& box : kBoxNames)
        if (box.item == nUnique) lb_ItemName->text = box.name;
}

void P_Hero_Event_Suc::OnExit() {
    EnablePOP(false, true, 0, {});
}

void P_Hero_Event_Suc::AfterAnimation() {
    if (!p_Pop) return;
    p_Pop->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
}

void P_Hero_Event_Suc::OpenFarmBonus() {
    EnablePOP(true, true, kFarmBonusItem, "약초");
}

void P_Hero_Event_Suc::OpenMineBonus() {
    EnablePOP(true, true, kMineBonusItem, "강화석");
}
