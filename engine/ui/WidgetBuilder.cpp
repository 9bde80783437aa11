/*
 * Turns short calls into objects that carry widget components with their fields already set. Each
 * building call gets its object through Group; Background, Gauge, Button and Input start from
 * Sprite, and Button and Input also add a child through Label. The one piece of state is the
 * screen pointer, which Button and TapArea use to bind a method by name. Nothing built is
 * remembered, so callers keep the pointers they need.
 */
#include "engine/ui/WidgetBuilder.h"

#include <algorithm>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"

namespace eng::ui {
namespace {

constexpr int kCaptionMargin = 6;  // between a button's edge and its caption's box
constexpr int kInputMargin = 14;   // between a field's edge and its text
constexpr const char* kCaptionName = "Caption";

// Puts the pivot where the text is anchored: a right-aligned box 100 wide at x 0 gets pivot 1 and
// spans -100 to 0.
float PivotX(Label::Alignment a) {
    switch (a) {
        case Label::Alignment::Left:
            return 0;
        case Label::Alignment::Right:
            return 1;
        case Label::Alignment::Center:
            break;
    }
    return 0.5f;
}

}  // namespace

GameObject* WidgetBuilder::Group(GameObject* parent, std::string_view name, Vec3 pos) const {
    GameObject* obj = GameObject::Create(std::string(name), parent);
    obj->localPosition = pos;
    return obj;
}

eng::ui::Panel* WidgetBuilder::Panel(GameObject* parent, std::string_view name, Vec3 pos, int depth) const {
    // Inside this class the names Panel, Sprite, Label and the like mean the member functions, so
    // the component types have to be spelled with eng::ui.
    auto* panel = Group(parent, name, pos)->AddComponent<eng::ui::Panel>();
    panel->depth = depth;
    return panel;
}

eng::ui::Sprite* WidgetBuilder::Background(GameObject* parent, Size size, std::string_view sprite) const {
    eng::ui::Sprite* back = Sprite(parent, "BG", {}, sprite, size, kBackgroundDepth);
    // A button without handlers: a tap on the pop-up's empty parts goes no further.
    back->gameObject()->AddComponent<eng::ui::Button>();
    return back;
}

eng::ui::Label* WidgetBuilder::Label(GameObject* parent, std::string_view name, Vec3 pos, Size box,
                                     std::string_view text, TextStyle style) const {
    auto* label = Group(parent, name, pos)->AddComponent<eng::ui::Label>();
    label->text = std::string(text);
    label->fontSize = style.fontSize;
    label->alignment = style.alignment;
    label->color = style.color;
    label->wrap = style.wrap;
    label->SetDimensions(box.width, box.height);
    // width and maxWidth come from the same box; code that resizes the label later has to change
    // both to keep them equal.
    label->maxWidth = box.width;
    label->minFontSize = style.minFontSize;
    label->pivot = {PivotX(style.alignment), 0.5f};
    label->depth = kLabelDepth;
    return label;
}

eng::ui::Sprite* WidgetBuilder::Sprite(GameObject* parent, std::string_view name, Vec3 pos,
                                       std::string_view sprite, Size size, int depth) const {
    auto* s = Group(parent, name, pos)->AddComponent<eng::ui::Sprite>();
    s->spriteName = std::string(sprite);
    s->SetDimensions(size.width, size.height);
    s->depth = depth;
    return s;
}

eng::ui::Sprite* WidgetBuilder::Gauge(GameObject* parent, std::string_view name, Vec3 pos,
                                      std::string_view sprite, Size size, int depth) const {
    eng::ui::Sprite* s = Sprite(parent, name, pos, sprite, size, depth);
    // Before :: only types and namespaces are looked up, so Sprite here is the class despite the
    // member function of that name.
    s->type = Sprite::Type::Filled;
    s->fillDirection = Sprite::FillDirection::Horizontal;
    return s;
}

eng::ui::Button* WidgetBuilder::Button(GameObject* parent, std::string_view name, Vec3 pos, Size size,
                                       std::string_view sprite, std::string_view method,
                                       std::string_view caption, TextStyle captionStyle) const {
    eng::ui::Sprite* s = Sprite(parent, name, pos, sprite, size, kButtonDepth);
    auto* button = s->gameObject()->AddComponent<eng::ui::Button>();
    // Given the same name as the sprite widget, so that button and widget start out in agreement.
    button->normalSprite = std::string(sprite);
    if (!method.empty() && screen_) button->SetOnClick(screen_, method);
    // A 180 by 70 button leaves 168 by 58 for the caption; a side of 12 or less would leave
    // nothing, so 1 is the least.
    const Size box{std::max(1, size.width - 2 * kCaptionMargin),
                   std::max(1, size.height - 2 * kCaptionMargin)};
    // Label has already set depth 5; raising it to 6 puts the caption above plain labels of the
    // same panel.
    Label(s->gameObject(), kCaptionName, {}, box, caption, captionStyle)->depth = kCaptionDepth;
    return button;
}

eng::ui::Button* WidgetBuilder::TapArea(GameObject* parent, std::string_view name, Vec3 pos, Size size,
                                        std::string_view method) const {
    GameObject* obj = Group(parent, name, pos);
    // The plain widget gives the button an area to hit. Its depth stays 0, so where it overlaps a
    // Button() of the same panel, at depth 3, that one takes the tap.
    obj->AddComponent<Widget>()->SetDimensions(size.width, size.height);
    auto* button = obj->AddComponent<eng::ui::Button>();
    if (!method.empty() && screen_) button->SetOnClick(screen_, method);
    return button;
}

eng::ui::Label* WidgetBuilder::Caption(const eng::ui::Button* button) {
    if (!button || !button->gameObject()) return nullptr;
    const GameObject* caption = button->gameObject()->FindChild(kCaptionName);
    return caption ? caption->GetComponent<eng::ui::Label>() : nullptr;
}

eng::ui::InputField* WidgetBuilder::Input(GameObject* parent, std::string_view name, Vec3 pos, Size size,
                                          std::string_view hint, TextStyle style) const {
    eng::ui::Sprite* back = Sprite(parent, name, pos, kInputSprite, size);
    GameObject* obj = back->gameObject();
    auto* input = obj->AddComponent<InputField>();
    input->defaultText = std::string(hint);
    const Size box{std::max(1, size.width - 2 * kInputMargin), size.height};
    // The label's pivot follows its alignment, so its position moves to the matching edge: a field
    // 440 wide has a box of 412, and left alignment puts x at -206, which makes the box span -206
    // to 206.
    const float x = style.alignment == Label::Alignment::Left    ? -box.width / 2.0f
                    : style.alignment == Label::Alignment::Right ? box.width / 2.0f
                                                                 : 0.0f;
    style.wrap = false;  // a field shows one line
    input->label = Label(obj, "Label", {x, 0, 0}, box, {}, style);
    input->textColor = style.color;
    return input;
}

eng::ui::ScrollView* WidgetBuilder::ScrollView(GameObject* parent, std::string_view name, Vec3 pos,
                                               Size viewport, ScrollView::Movement movement) const {
    eng::ui::Panel* panel = Panel(parent, name, pos);
    panel->SetClipRegion({}, {static_cast<float>(viewport.width), static_cast<float>(viewport.height)});
    auto* scroll = panel->gameObject()->AddComponent<eng::ui::ScrollView>();
    scroll->movement = movement;
    return scroll;
}

eng::ui::Grid* WidgetBuilder::Grid(GameObject* parent, std::string_view name, Vec3 pos, Size cell,
                                   int maxPerLine, Grid::Arrangement arrangement) const {
    auto* grid = Group(parent, name, pos)->AddComponent<eng::ui::Grid>();
    grid->cellWidth = static_cast<float>(cell.width);
    grid->cellHeight = static_cast<float>(cell.height);
    grid->maxPerLine = maxPerLine;
    grid->arrangement = arrangement;
    return grid;
}

}  // namespace eng::ui
