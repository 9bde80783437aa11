/*
 * Lists bag items as a grid of picture cells from which another screen takes one. The opener sets
 * the mode in nType and raises the picker; Setitem then adds one cell per item record, cloned from
 * an inactive template, and lItem keeps hold of the cells. Closing takes the panel off the stack
 * and destroys the cells, so each opening has to be filled again. The mode is only stored here:
 * Setitem adds whatever record it is given without filtering by it.
 */
#include "heroes_items/P_Hero_ITEM.h"

#include <cstdio>

#include "core/ListRows.h"
#include "core/PopupManager.h"
#include "core/records/stItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/pf_SmithyMaterialItem.h"

namespace ui = eng::ui;

namespace {

// Five cells of 128 fill the width of 640 exactly, so a change to one of these three values needs
// the others checked.
constexpr ui::Size kViewport{640, 820};
constexpr ui::Size kCell{128, 128};
constexpr int kRowsPerLine = 5;

}  // namespace

P_Hero_ITEM* P_Hero_ITEM::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_HERO_ITEM", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_Hero_ITEM>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Label(obj, "lb_Title", {0, 540, 0}, {400, 50}, "아이템 선택", {.fontSize = 32});
    b.Button(obj, "BTN_Exit", {310, 540, 0}, {64, 64}, "btn_01", "OnExit", "X", {.fontSize = 24});
    self->scrollview = b.ScrollView(obj, "scrollview", {0, 0, 0}, kViewport);
    // Centre of the top left cell, measured from the middle of the viewport: x = -320 + 64 = -256,
    // y = 410 - 64 = 346.
    const eng::Vec3 first{-kViewport.width / 2.0f + kCell.width / 2.0f,
                          kViewport.height / 2.0f - kCell.height / 2.0f, 0};
    self->grid = b.Grid(self->scrollview->gameObject(), "grid", first, kCell, kRowsPerLine,
                        ui::Grid::Arrangement::Horizontal);
    self->pf_Item = pf_SmithyMaterialItem::CreateTemplate(obj)->gameObject();
    return self;
}

const eng::MethodTable& P_Hero_ITEM::Methods() const {
    static const auto table =
        eng::MethodTable::Of<P_Hero_ITEM>({{"OpenBagForGift", &P_Hero_ITEM::OpenBagForGift},
                                           {"OnExit", &P_Hero_ITEM::OnExit},
                                           {"AfterAnimation", &P_Hero_ITEM::AfterAnimation}},
                                          &Behaviour::Methods());
    return table;
}

void P_Hero_ITEM::Awake() {
    g_Instance = this;
}

// Parks the panel again once the object starts, so it begins out of view whatever its position was
// until then.
void P_Hero_ITEM::Start() {
    AfterAnimation();
}

void P_Hero_ITEM::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Hero_ITEM::AfterAnimation() {
    if (!p_Pop) return;
    p_Pop->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
}

// The mode in nType is left alone both ways, so an opener has to write it itself or the picker
// keeps the last one.
void P_Hero_ITEM::EnablePOP(bool OnOff, bool) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        ClearItem();
        return;
    }
    if (stack) stack->EnablePOP(true, p_Pop);
    // The list has a panel of its own, so its depth is set apart. It is read off p_Pop after the
    // stack call, in order to follow the depth the pop-up has once raised.
    if (p_Pop && scrollview)
        if (ui::Panel* list = scrollview->panel()) list->depth = p_Pop->depth + 1;
}

void P_Hero_ITEM::OnExit() {
    EnablePOP(false, false);
}

// Without a template, a grid or the row component nothing is added to lItem.
void P_Hero_ITEM::Setitem(const stItem& Item) {
    if (!pf_Item || !grid) return;
    eng::GameObject* obj = eng::GameObject::Instantiate(pf_Item, grid->gameObject());
    auto* row = obj ? obj->GetComponent<pf_SmithyMaterialItem>() : nullptr;
    if (!row) return;
    // Named by position, the rows keep the reply's order in the grid.
    char name[8];
    // Zero padding makes text order match number order: "002" sorts before "010". The remainder
    // keeps the name at three digits, so the row after "999" is "000" again.
    std::snprintf(name, sizeof name, "%03zu", lItem.size() % 1000);
    obj->name = name;
    obj->localScale = {1, 1, 1};
    obj->localPosition = {};
    row->strItemName = Item.ItemName();
    items::NameIcon(Item.nItemType, row->strItemName);
    row->nUnique = Item.nUnique;
    row->nItemType = Item.nItemType;
    row->nCategory = Item.nItemCategory;
    items::SetPicture(row->btn_Item, std::to_string(Item.nItemType));
    row->amount = items::ItemAmount::OfPickerRow(Item.nItemCount, Item.nReinforce);
    // An item with no amount to show leaves the label as the template has it.
    if (row->lb_Reinforce && row->amount.kind != items::ItemAmount::Kind::None) {
        row->lb_Reinforce->text = row->amount.Text();
        row->lb_Reinforce->gameObject()->SetActive(true);
    }
    obj->SetActive(true);
    grid->repositionNow = true;
    lItem.emplace_back(obj);
}

void P_Hero_ITEM::ClearItem() {
    rows::DestroyRows(lItem);
    // No rows are left to measure the start by: the list goes back where it was built.
    if (!scrollview) return;
    // Moves by the opposite of the current offset: a list scrolled by (0, 250) is moved by (0,
    // -250) and ends at zero.
    const eng::Vec2 moved = scrollview->contentOffset();
    scrollview->MoveRelative({-moved.x, -moved.y});
}

void P_Hero_ITEM::OpenBagForGift() {
    nType = kWholeBag;
    EnablePOP(true, true);
}
