/*
 * Builds the inactive row for a list of posts and wires its tap by method name, then fills a
 * copy's background and text once from the values set on it.
 */
#include "town/Communityitem.h"

#include "core/WebSocket.h"
#include "engine/object/GameObject.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

namespace ui = eng::ui;

namespace {

constexpr ui::Size kRow{620, 64};

}  // namespace

Communityitem* Communityitem::CreateTemplate(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("objlist", parent);
    auto* self = obj->AddComponent<Communityitem>();
    const ui::WidgetBuilder b(self);
    self->bg = b.Sprite(obj, "bg", {}, "바1", kRow);
    b.TapArea(obj, "BTN", {}, kRow, "Onpre");
    self->lbtitle = b.Label(obj, "lbtitle", {-290, 0, 0}, {580, 36}, {},
                            {.fontSize = 22, .alignment = ui::Label::Alignment::Left, .wrap = false});
    obj->SetActive(false);
    return self;
}

const eng::MethodTable& Communityitem::Methods() const {
    static const auto table =
        eng::MethodTable::Of<Communityitem>({{"Onpre", &Communityitem::Onpre}}, &Behaviour::Methods());
    return table;
}

// The copied pointers still lead to the template's widgets; unmapped, Start would write this
// post's title into the template.
void Communityitem::OnCloned(const eng::CloneMap& map) {
    lbtitle = ui::MapComponent(map, lbtitle);
    bg = ui::MapComponent(map, bg);
}

// Reads color and title a single time, so they must be set before it runs; later changes do not
// reach the widgets.
void Communityitem::Start() {
    if (bg) bg->spriteName = color == 0 ? "바1" : "바2";
    if (lbtitle) lbtitle->text = title;
}

void Communityitem::Onpre() {
    if (WebSocket* web = WebSocket::g_Instance) web->WebCoroutineNoticeView(cod, nboder);
}
