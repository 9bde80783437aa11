#pragma once

// WidgetBuilder: how every screen, pop-up and list row of the program makes its widget tree.
//
// A screen's Create makes its own object, adds its behaviour and then builds its widgets with one
// builder bound to that behaviour, so that every button calls a method of the screen by name:
//
//     P_Example* P_Example::Create(eng::GameObject* parent) {
//         eng::ui::Panel* panel = PopupManager::CreateParkedPanel("P_EXAMPLE", parent);
//         eng::GameObject* obj = panel->gameObject();
//         auto* self = obj->AddComponent<P_Example>();
//         self->p_Pop = panel;
//         const eng::ui::WidgetBuilder b(self);
//         b.Background(obj, {640, 480});  // covers what lies beneath, and takes its taps
//         self->lb_Title = b.Label(obj, "lb_Title", {0, 200, 0}, {560, 40}, "제목", {.fontSize = 28});
//         self->btn_OK = b.Button(obj, "btn_OK", {0, -180, 0}, {180, 70}, "btn_01", "OnOK", "확인");
//         self->ip_Name = b.Input(obj, "ip_Name", {0, 100, 0}, {440, 64}, "이름");
//         eng::ui::ScrollView* list = b.ScrollView(obj, "SV", {0, -40, 0}, {600, 200});
//         self->grid = b.Grid(list->gameObject(), "Grid", {-290, 80, 0}, {580, 40});
//         return self;
//     }
//
// A list row is built the same way under the grid (b.Label(grid->gameObject(), name, {}, {580, 40},
// text, {.alignment = eng::ui::Label::Alignment::Left})), then grid->Reposition() places it.
// Game pieces that recur in one screen (an animated building, say) are small local helpers made of
// these calls, or a class deriving from WidgetBuilder that adds them.
//
// Units and places. Positions are local to the parent, in UI units (the reference screen is
// 720 × 1280, origin at its centre, y up). A widget is centred on its position; a left-aligned
// label starts at its position and a right-aligned one ends there (its box is placed the same way).
//
// Boxes. Every label has a box (its width and height): a text too long for it shrinks, down to
// the style's minFontSize, before it wraps at the box's width (Label's fitting), and the gallery
// fails when the printed text leaves the box or touches another label's text. Give a box at least
// 1.3 × fontSize high per line. A button's caption gets the button's box less a margin.
//
// Depths. Inside one panel, widgets draw (and take taps) in the order of their depth: background 0,
// sprites 1, gauges 2, buttons 3, labels 5, button captions 6. Pass a depth to a sprite to put an
// icon or an overlay above those. A panel's own depth orders it among all panels, nested or not:
// an inner panel (a scroll view's) needs a depth above its pop-up's. The pop-up stack gives the
// first scroll view of an opened pop-up that pop-up's depth + 1; a second one is the screen's to set.
//
// Pop-ups. The game's pop-up is a parked panel (core's PopupManager::CreateParkedPanel, or
// CreateParkedPopup for one with its full-screen background already in) moved on and off the
// screen by its pop-up stack; it draws its Background first, so nothing of the screen beneath
// shows through or takes taps.
//
// Names. Every widget gets an object of the given name under its parent; tests and other screens
// find objects by these paths ("obj_CityMode/BTN_Human"), so a name is part of the screen.

#include <string>
#include <string_view>

#include "engine/object/Vec.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace eng {
class Behaviour;
class GameObject;
}  // namespace eng

namespace eng::ui {

class Button;
class InputField;
class Panel;
class Sprite;

// A width and a height in UI units.
struct Size {
    int width = 0;
    int height = 0;
};

// How a label prints.
struct TextStyle {
    int fontSize = 20;
    Label::Alignment alignment = Label::Alignment::Center;
    Color color{};
    bool wrap = true;  // off: a line longer than the box is cut instead of broken
    // What the text shrinks to, to fit the box, before it wraps; 0 keeps it at its size (a label
    // whose box is made to fit its text).
    int minFontSize = Label::kFloorFontSize;
};

class WidgetBuilder {
  public:
    static constexpr int kBackgroundDepth = 0;
    static constexpr int kSpriteDepth = 1;
    static constexpr int kGaugeDepth = 2;
    static constexpr int kButtonDepth = 3;
    static constexpr int kLabelDepth = 5;
    static constexpr int kCaptionDepth = 6;

    static constexpr Size kScreenSize{720, 1280};
    static constexpr const char* kBackgroundSprite = "popup_bg";
    static constexpr const char* kButtonSprite = "btn_01";
    static constexpr const char* kInputSprite = "input_bg";

    // screen: the behaviour whose methods the buttons call by name; may be null when no button
    // is bound.
    explicit WidgetBuilder(Behaviour* screen = nullptr) : screen_(screen) {}

    Behaviour* screen() const { return screen_; }

    // An empty object: a group to place and show or hide together.
    GameObject* Group(GameObject* parent, std::string_view name, Vec3 pos = {}) const;

    // A layer of its own: drawn, and hit, in the order of its depth among all panels.
    eng::ui::Panel* Panel(GameObject* parent, std::string_view name, Vec3 pos = {}, int depth = 0) const;

    // The background of a pop-up or overlay: an opaque sprite of the given size at the parent's
    // centre, below everything else of its panel, that covers what lies beneath and takes the taps
    // that would otherwise reach it. Named "BG".
    eng::ui::Sprite* Background(GameObject* parent, Size size = kScreenSize,
                                std::string_view sprite = kBackgroundSprite) const;

    // A text in its box.
    eng::ui::Label* Label(GameObject* parent, std::string_view name, Vec3 pos, Size box,
                          std::string_view text = {}, TextStyle style = {}) const;

    eng::ui::Sprite* Sprite(GameObject* parent, std::string_view name, Vec3 pos, std::string_view sprite,
                            Size size, int depth = kSpriteDepth) const;

    // A sprite that shows a share of itself (fillAmount 0..1), filled from the left.
    eng::ui::Sprite* Gauge(GameObject* parent, std::string_view name, Vec3 pos, std::string_view sprite,
                           Size size, int depth = kGaugeDepth) const;

    // A button drawn with its sprite, calling method on the builder's screen when tapped, with its
    // caption printed inside it. An empty method binds nothing (bind it later with SetOnClick); a
    // caption from a text table can be left empty here and written later through Caption().
    eng::ui::Button* Button(GameObject* parent, std::string_view name, Vec3 pos, Size size,
                            std::string_view sprite, std::string_view method, std::string_view caption = {},
                            TextStyle captionStyle = {}) const;
    // The caption label (the child "Caption") of a button made by Button(); null for any other.
    static eng::ui::Label* Caption(const eng::ui::Button* button);

    // A tappable area that draws nothing, calling method on the builder's screen.
    eng::ui::Button* TapArea(GameObject* parent, std::string_view name, Vec3 pos, Size size,
                             std::string_view method) const;

    // A text field on its backdrop sprite, which is its touch area; the hint shows, grey, while
    // the field is empty and not focused. Its label is the child "Label".
    eng::ui::InputField* Input(GameObject* parent, std::string_view name, Vec3 pos, Size size,
                               std::string_view hint = {},
                               TextStyle style = {.alignment = Label::Alignment::Left}) const;

    // A region that shows its content cut to the viewport and lets the player drag it. Put the
    // content under the scroll view's object; its panel is on the same object.
    eng::ui::ScrollView* ScrollView(GameObject* parent, std::string_view name, Vec3 pos, Size viewport,
                                    ScrollView::Movement movement = ScrollView::Movement::Vertical) const;

    // Lays its children out in cells, the first centred on the grid's position, the next ones
    // downwards (Vertical) or rightwards (Horizontal); maxPerLine 0: one line. Rows made later are
    // placed when the grid's repositionNow is set (or Reposition is called).
    eng::ui::Grid* Grid(GameObject* parent, std::string_view name, Vec3 pos, Size cell, int maxPerLine = 0,
                        Grid::Arrangement arrangement = Grid::Arrangement::Vertical) const;

  private:
    Behaviour* screen_;
};

}  // namespace eng::ui
