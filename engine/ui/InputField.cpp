/*
 * Edits a UTF-8 value from the frame's keystrokes while the field holds the keyboard focus, and
 * mirrors it into a label. The focus is one shared reference, so selecting a field deselects the
 * one before it. ProcessTyping passes keys to Insert and Backspace, gathers their changes into one
 * notification and stops when the focus leaves. SyncLabel reads the focus as well as the value, so
 * it runs after either has changed.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/Utf8.h"

namespace eng::ui {
namespace {

Ref<InputField>& Focus() {
    static Ref<InputField>* focus = new Ref<InputField>;  // outlives objects freed at exit
    return *focus;
}

bool IsAsciiDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool InputField::isSelected() const {
    return Focus().get() == this;
}

InputField* InputField::Selected() {
    return Focus().get();
}

void InputField::SetSelected(bool selected) {
    // Deselecting a field that lacks the focus ends here, so it can't take the focus from its
    // holder.
    if (selected == isSelected()) return;
    InputField* before = Focus().get();
    Focus() = selected ? this : nullptr;
    // Both labels need a refresh: an empty field shows its hint again on losing the focus and
    // hides it on gaining it.
    if (before && before != this) before->SyncLabel();
    SyncLabel();
}

void InputField::Set(std::string_view text, bool notify) {
    if (value == text) return;
    value = std::string(text);
    SyncLabel();
    if (notify) NotifyChange();
}

bool InputField::Accepts(char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (validation) {
        case Validation::None:
            break;
        case Validation::Integer:
            // The minus passes only while the value is empty: typing "-5" gives "-5", but "5-"
            // gives "5".
            if (!IsAsciiDigit(c) && !(c == '-' && value.empty())) return false;
            break;
        case Validation::Digits:
            if (!IsAsciiDigit(c)) return false;
            break;
        case Validation::Alphanumeric:
            if (!IsAsciiDigit(c) && !IsAsciiLetter(c)) return false;
            break;
    }
    return !onValidate || onValidate(c);
}

bool InputField::Insert(std::string_view utf8) {
    // Counted once and then tracked. Refused characters don't use up the limit: with 3 of 4 taken
    // and Digits set, "a1b2" adds just the 1.
    size_t count = characterLimit > 0 ? utf8::Count(value) : 0;
    bool changed = false;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = utf8::Next(utf8, i);
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        if (!Accepts(c)) continue;
        utf8::Append(value, c);
        ++count;
        changed = true;
    }
    if (changed) SyncLabel();
    return changed;
}

bool InputField::Backspace() {
    if (value.empty()) return false;
    // Cuts at the byte where the last character starts, so no partial sequence stays behind.
    value.resize(utf8::LastStart(value));
    SyncLabel();
    return true;
}

void InputField::Submit() {
    InputField* previous = current;
    current = this;
    Fire(onSubmit, onSubmitCallback);
    current = previous;
}

void InputField::NotifyChange() {
    InputField* previous = current;
    current = this;
    Fire(onChange, onChangeCallback);
    current = previous;
}

std::string InputField::DisplayText() const {
    if (value.empty()) return isSelected() ? std::string() : defaultText;
    if (isPassword) return std::string(utf8::Count(value), '*');
    return value;
}

void InputField::OnCloned(const CloneMap& map) {
    label = MapComponent(map, label.get());
    nextOnTab = MapComponent(map, nextOnTab.get());
    RemapCalls(onChange, map);
    RemapCalls(onSubmit, map);
    // The flag came over from the original; clearing it makes the next SyncLabel write to the
    // copy's label.
    shown_ = false;
}

size_t InputField::ProcessTyping(size_t from) {
    const std::vector<Keystroke>& keys = Input::keystrokes();
    bool changed = false;
    size_t i = from;
    for (; i < keys.size() && isSelected(); ++i) {
        const Keystroke& k = keys[i];
        if (k.key == KeyCode::None) {
            // Insert stands first, because an earlier change would otherwise short-circuit the
            // call and lose the text.
            changed = Insert(k.text) || changed;
        } else if (k.key == KeyCode::Backspace) {
            changed = Backspace() || changed;
        } else if (k.key == KeyCode::Return) {
            // Typed text is reported before the submit, so change handlers see it first.
            if (changed) NotifyChange();
            changed = false;
            // Leaves i on the Return, which therefore counts as not taken.
            if (!isSelected()) break;  // a change handler moved the focus
            // Like a phone keyboard's done key: the focus goes first, so a handler may take it back.
            SetSelected(false);
            Submit();
        } else if (k.key == KeyCode::Tab) {
            InputField* next = nextOnTab.get();
            // With no active field to go to, the Tab is used up and the focus stays.
            if (next && next != this && next->IsActive()) {
                if (changed) NotifyChange();
                changed = false;
                if (isSelected()) next->SetSelected(true);
            }
        }
    }
    if (changed) NotifyChange();
    return i;
}

void InputField::SyncLabel() {
    Label* l = label.get();
    if (!l) return;
    const bool selected = isSelected();
    if (shown_ && selected == shownSelected_ && isPassword == shownPassword_ && value == shownValue_ &&
        defaultText == shownHint_)
        return;
    shown_ = true;
    shownSelected_ = selected;
    shownPassword_ = isPassword;
    shownValue_ = value;
    shownHint_ = defaultText;
    // Typed text is the player's: its brackets must print, not colour the label.
    const bool showsValue = !value.empty() && !isPassword;
    // The hint is passed on unescaped, so colour tags in it still work.
    l->text = showsValue && l->supportEncoding ? Label::Escape(value) : DisplayText();
    l->color = value.empty() && !selected ? hintColor : textColor;
}

}  // namespace eng::ui
