/*
 * Builds a lord's row once as an inactive template whose copies are then filled one by one:
 * CreateTemplate makes the widgets, OnCloned ties a copy to its own widgets, SetItem writes the
 * lord into them, and the button reaches OnidSearch by name through the method table.
 */
#include "miniwar/PF_MINIWAR_ID_SEARCH_LIST.h"

#include "core/ReplyCommon.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/P_MINIWAR_ATK.h"

namespace ui = eng::ui;

namespace {

constexpr eng::Color kFocused{29 / 255.0f, 16 / 255.0f, 7 / 255.0f, 180 / 255.0f};
constexpr eng::Color kPlain{7 / 255.0f, 5 / 255.0f, 3 / 255.0f, 180 / 255.0f};

}  // namespace

PF_MINIWAR_ID_SEARCH_LIST* PF_MINIWAR_ID_SEARCH_LIST::CreateTemplate(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("listobj1", parent);
    auto* self = obj->AddComponent<PF_MINIWAR_ID_SEARCH_LIST>();
    const ui::WidgetBuilder b(self);
    // The bar is 56 high in a row of 60, which leaves 4 units free between stacked rows.
    self->bg = b.Sprite(obj, "bg", {}, "랭킹바", {kWidth, kHeight - 4});
    self->lb_level = b.Label(obj, "lb_level", {-245, 0, 0}, {110, 40}, {}, {.fontSize = 22});
    self->lb_nickname =
        b.Label(obj, "lb_nickname", {-60, 0, 0}, {240, 40}, {}, {.fontSize = 22, .wrap = false});
    self->lb_atk = b.Label(obj, "lb_atk", {125, 0, 0}, {150, 40}, {}, {.fontSize = 22});
    // The handler is given as text, so it must match the key in Methods() exactly; the compiler
    // does not check it.
    b.Button(obj, "btn_idSearch", {260, 0, 0}, {110, 50}, "btn_01", "OnidSearch", "선전포고",
             {.fontSize = 20});
    obj->SetActive(false);
    return self;
}

// Without this remapping the copied pointers would still name the template's widgets, and SetItem
// on a clone would write there.
void PF_MINIWAR_ID_SEARCH_LIST::OnCloned(const eng::CloneMap& map) {
    bg = ui::MapComponent(map, bg);
    lb_level = ui::MapComponent(map, lb_level);
    lb_nickname = ui::MapComponent(map, lb_nickname);
    lb_atk = ui::MapComponent(map, lb_atk);
}

void PF_MINIWAR_ID_SEARCH_LIST::SetItem(bool OnOff, int32_t level, const std::string& names, int32_t war) {
    // The tint is set on both branches, so a reused row loses its earlier focus.
    if (bg) bg->color = OnOff ? kFocused : kPlain;
    P_MINIWAR_ATK::WriteLord(lb_level, lb_nickname, lb_atk, level, names, war);
}

void PF_MINIWAR_ID_SEARCH_LIST::OnidSearch() {
    reply::ShowMessage(kDeclare, "firstwar");
}

const eng::MethodTable& PF_MINIWAR_ID_SEARCH_LIST::Methods() const {
    static const auto table = eng::MethodTable::Of<PF_MINIWAR_ID_SEARCH_LIST>(
        {{"OnidSearch", &PF_MINIWAR_ID_SEARCH_LIST::OnidSearch}}, &Behaviour::Methods());
    return table;
}
