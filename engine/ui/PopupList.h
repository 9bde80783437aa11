#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Vec.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/WidgetBuilder.h"

namespace eng::ui {

class Button;
class Label;
class Panel;

// A drop-down list made of the ordinary widgets: a button that shows the current choice and, when
// tapped, opens the choices beneath it on a panel of their own, above the panel it sits in. A tap
// on a choice closes the list, makes that text the value and fires onChange; so does Select.
class PopupList : public Behaviour {
  public:
    std::vector<std::string> items;
    std::string value;  // the current choice; empty before the first
    EventCalls onChange;
    Callbacks onChangeCallback;

    Button* button = nullptr;  // shows the value
    Panel* list = nullptr;     // the choices, hidden while closed

    // The list under parent, its button at pos with the given size, closed, showing the first
    // item; onChange calls method on the builder's screen.
    static PopupList* Create(const WidgetBuilder& b, GameObject* parent, std::string_view name, Vec3 pos,
                             Size size, std::vector<std::string> choices, std::string_view method);

    bool isOpen() const;
    void Open(bool on);
    void Toggle() { Open(!isOpen()); }
    // Closes the list and makes text the value, firing onChange.
    void Select(std::string_view text);
    // Makes text the value without firing onChange; the list stays as it is.
    void SetValue(std::string_view text);
    // Whether a tap opens the list; a locked list keeps its value.
    bool locked() const;
    void Lock(bool on);

    const MethodTable& Methods() const override;

  private:
    Label* caption_ = nullptr;
};

}  // namespace eng::ui
