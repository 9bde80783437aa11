#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "engine/ui/Element.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"

namespace eng::ui {

// A text field. A press on it takes the keyboard focus (a press anywhere else drops it); while
// focused it receives the frame's typed text, Backspace removes the last character, Return
// submits and drops the focus, Tab moves the focus to nextOnTab. Its touch area is the widget
// on its own object. What it shows goes to `label`: the hint while empty and unfocused, one '*'
// per character in password mode, else the value; the hint in its own colour.
class InputField : public Cloneable<InputField, Element> {
  public:
    enum class Validation {
        None,
        Integer,       // digits, and '-' as the first character
        Digits,        // digits only
        Alphanumeric,  // ASCII letters and digits
    };

    InputField() : Cloneable(Kind::InputField) {}

    std::string value;                     // UTF-8
    std::string defaultText;               // hint shown while empty
    Color textColor{};                     // the label's colour while it shows the value
    Color hintColor{0.6f, 0.6f, 0.6f, 1};  // and while it shows the hint
    bool isPassword = false;
    int characterLimit = 0;  // in characters; 0: none
    Validation validation = Validation::None;
    std::function<bool(char32_t)> onValidate;  // also asked; false refuses the character
    Ref<Label> label;
    Ref<InputField> nextOnTab;

    EventCalls onChange;  // typed or removed text, or Set with notify
    Callbacks onChangeCallback;
    EventCalls onSubmit;
    Callbacks onSubmitCallback;

    // The field whose handlers are running.
    static inline InputField* current = nullptr;

    bool isSelected() const;
    void SetSelected(bool selected);
    static InputField* Selected();

    // Replaces the value as is (no filter, no limit).
    void Set(std::string_view text, bool notify = true);
    // Adds typed text through the filter and the limit; returns whether the value changed.
    bool Insert(std::string_view utf8);
    // Removes the last character (a whole UTF-8 sequence).
    bool Backspace();
    void Submit();

    bool Accepts(char32_t c) const;
    std::string DisplayText() const;

    void OnCloned(const CloneMap& map) override;

    // Engine side: this frame's keystrokes, from the given one on, for the focused field, until
    // the focus leaves it (Return, Tab, a handler); returns the first one it did not take.
    size_t ProcessTyping(size_t from = 0);
    void SyncLabel();

  private:
    void NotifyChange();

    bool shown_ = false;
    bool shownSelected_ = false;
    bool shownPassword_ = false;
    std::string shownValue_;
    std::string shownHint_;
};

}  // namespace eng::ui
