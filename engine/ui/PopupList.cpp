/*
 * Builds a drop-down out of a button and a hidden panel of choice buttons, and keeps the current
 * value and the button's caption in step. A tap on the main button reaches Toggle by name through
 * the method table; a tap on a choice runs Select, which closes the panel, stores the text and
 * fires the change event.
 */
#include "engine/ui/PopupList.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"

namespace eng::ui {

namespace {

// Above the panel the list sits in and the scroll views it holds.
constexpr int kListDepthAbove = 5;

}  // namespace

PopupList* PopupList::Create(const WidgetBuilder& b, GameObject* parent, std::string_view name, Vec3 pos,
                             Size size, std::vector<std::string> choices, std::string_view method) {
    GameObject* obj = b.Group(parent, name, pos);
    auto* self = obj->AddComponent<PopupList>();
    self->items = std::move(choices);
    if (b.screen()) SetCall(self->onChange, b.screen(), method);
    const WidgetBuilder own(self);
    // Text is two fifths of the button's height: a height of 50 gives size 20.
    const TextStyle style{.fontSize = size.height * 2 / 5};
    self->button = own.Button(obj, "Button", {}, size, WidgetBuilder::kButtonSprite, "Toggle", {}, style);
    self->caption_ = WidgetBuilder::Caption(self->button);
    if (!self->items.empty()) self->value = self->items.front();
    if (self->caption_) self->caption_->text = self->value;

    // The choices hang below the button, each a button of the same size.
    const int count = static_cast<int>(self->items.size());
    // Centres the panel so that the first choice sits one button height below the main button.
    // With three choices of height 40 the panel is at -80 and the choices at +40, 0 and -40 within
    // it, so at -40, -80 and -120 from the button.
    self->list = own.Panel(obj, "List", {0, -size.height * (count + 1) / 2.0f, 0});
    own.Background(self->list->gameObject(), {size.width + 8, size.height * count + 8}, "list_bg");
    for (int i = 0; i < count; ++i) {
        const float y = size.height * ((count - 1) / 2.0f - i);
        Button* choice = own.Button(self->list->gameObject(), "Item" + std::to_string(i), {0, y, 0}, size,
                                    "list_item", {}, self->items[static_cast<size_t>(i)], style);
        // The callback holds a Ref, so a tap after the list is gone does nothing. It looks the
        // text up by index at tap time, so items must keep an entry for each button built here.
        const Ref<PopupList> owner(self);
        choice->onClickCallback.push_back([owner, i] {
            if (PopupList* l = owner.get()) l->Select(l->items[static_cast<size_t>(i)]);
        });
    }
    self->list->gameObject()->SetActive(false);
    return self;
}

bool PopupList::isOpen() const {
    return list && list->gameObject()->activeSelf();
}

void PopupList::Open(bool on) {
    if (!list) return;
    if (on) {
        // The search starts at the list's owner, not at the list's own panel, and runs at each
        // opening, so a depth changed in the meantime is picked up.
        const Panel* around = Panel::Find(gameObject());
        list->depth = (around ? around->depth : 0) + kListDepthAbove;
    }
    list->gameObject()->SetActive(on);
}

void PopupList::Select(std::string_view text) {
    // Closing and storing come before firing, so handlers see a closed list and the new value.
    // Choosing the current value again fires too.
    Open(false);
    SetValue(text);
    Fire(onChange, onChangeCallback);
}

void PopupList::SetValue(std::string_view text) {
    value = std::string(text);
    if (caption_) caption_->text = value;
}

bool PopupList::locked() const {
    return button && !button->enabled;
}

void PopupList::Lock(bool on) {
    if (button) button->enabled = !on;
    if (on) Open(false);
}

const MethodTable& PopupList::Methods() const {
    // The name must match the one Create gives the main button.
    static const auto table =
        MethodTable::Of<PopupList>({{"Toggle", &PopupList::Toggle}}, &Behaviour::Methods());
    return table;
}

}  // namespace eng::ui
