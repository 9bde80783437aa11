/*
 * Types into two linked text fields through injected taps, text and keys, and checks their values,
 * labels, focus and events. The fixture builds an id field that leads to a password field on Tab,
 * both reporting to one form that counts submits and changes. Input goes to the field that has the
 * focus, so a test first taps or selects a field, then injects and runs frames before it reads the
 * result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "support/TestClient.h"

namespace {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;
namespace ui = eng::ui;

// Counts the events of both fields together, so a test can tell one change from several but not
// which field sent it.
class LoginForm : public eng::Cloneable<LoginForm, eng::Behaviour> {
  public:
    int submits = 0, changes = 0;
    const eng::MethodTable& Methods() const override {
        static const auto table = eng::MethodTable::Of<LoginForm>({
            {"OnSubmit", &LoginForm::OnSubmit},
            {"OnChange", &LoginForm::OnChange},
        });
        return table;
    }
    void OnSubmit() { ++submits; }
    void OnChange() { ++changes; }
};

class UIInputField : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Screen::width = 720;
        eng::Screen::height = 1280;
        GameObject::Create("UI Root")->AddComponent<ui::Root>();
        form = GameObject::Create("form")->AddComponent<LoginForm>();
        id = MakeField("id", {0, 100, 0});
        pw = MakeField("pw", {0, -100, 0});
        // Only id gets a next field. pw ends the Tab order, and the Tab test relies on the focus
        // staying there.
        id->nextOnTab = pw;
        pw->isPassword = true;
    }

    ui::InputField* MakeField(const char* name, Vec3 pos) {
        auto* obj = GameObject::Create(name);
        obj->localPosition = pos;
        obj->AddComponent<ui::Sprite>()->SetDimensions(300, 60);
        auto* field = obj->AddComponent<ui::InputField>();
        // The label is a child object that shows the field's value, its hint or the password
        // stars.
        field->label = GameObject::Create("text", obj)->AddComponent<ui::Label>();
        field->defaultText = "touch to type";
        AddCall(field->onSubmit, form, "OnSubmit");
        AddCall(field->onChange, form, "OnChange");
        return field;
    }
    void Tap(Vec2 ui) {
        eng::Input::InjectTap(ui::UIToScreen(ui));
        app.RunFrames(1);
    }
    void Type(const std::string& text) {
        eng::Input::InjectText(text);
        app.RunFrames(1);
    }
    void Press(eng::KeyCode key) {
        eng::Input::InjectKeyPress(key);
        app.RunFrames(2);
    }

    testsupport::TestClient app;
    LoginForm* form = nullptr;
    ui::InputField* id = nullptr;
    ui::InputField* pw = nullptr;
};

TEST_F(UIInputField, TapFocusesAndTypedTextArrives) {
    app.RunFrames(1);
    EXPECT_EQ(id->label->text, "touch to type");
    Type("ignored");  // nothing has the focus yet
    EXPECT_EQ(id->value, "");

    Tap({0, 100});
    EXPECT_TRUE(id->isSelected());
    EXPECT_EQ(ui::InputField::Selected(), id);
    EXPECT_EQ(id->label->text, "");  // no hint while focused
    Type("lord");
    Type("한국");
    EXPECT_EQ(id->value, "lord한국");
    EXPECT_EQ(id->label->text, "lord한국");
    // One change for each piece of text that arrived, not for each character: six characters came
    // in two pieces.
    EXPECT_EQ(form->changes, 2);

    // A tap elsewhere drops the focus; typing goes nowhere.
    Tap({0, 500});
    EXPECT_EQ(ui::InputField::Selected(), nullptr);
    Type("x");
    EXPECT_EQ(id->value, "lord한국");
}

TEST_F(UIInputField, FilterAndLimitApplyToTypedCharacters) {
    struct Case {
        const char* what;
        ui::InputField::Validation validation;
        std::function<bool(char32_t)> custom;
        int limit;
        std::vector<std::string> typed;
        const char* value;
    };
    using V = ui::InputField::Validation;
    // Filters drop single characters and keep the rest of the text. For Integer, "-12a3" becomes
    // "-123", and the minus of "-4" is dropped because it is no longer at the start, giving
    // "-1234". The limit counts characters, not bytes: after two of three, only the first of "다라"
    // fits. Each of the two broken bytes turns into U+FFFD, which is EF BF BD in UTF-8.
    const std::vector<Case> cases = {
        {"integer", V::Integer, nullptr, 0, {"-12a3", "-4"}, "-1234"},
        {"alphanumeric", V::Alphanumeric, nullptr, 0, {"ab 12_가Z"}, "ab12Z"},
        {"custom: Hangul only",
         V::None,
         [](char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; },
         0,
         {"가a나"},
         "가나"},
        {"limit in characters", V::None, nullptr, 3, {"가나", "다라", "마"}, "가나다"},
        {"control characters dropped", V::None, nullptr, 0, {"a\tb\nc\x7f"}, "abc"},
        {"broken UTF-8 kept harmless", V::None, nullptr, 0, {"a\xff\xc3"}, "a\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one field, so text left from the last case would count towards this
        // one's value and limit.
        id->Set("", false);
        id->validation = c.validation;
        id->onValidate = c.custom;
        id->characterLimit = c.limit;
        id->SetSelected(true);
        for (const std::string& t : c.typed)
            Type(t);
        EXPECT_EQ(id->value, c.value);
    }
}

TEST_F(UIInputField, PasswordShowsStarsAndBackspaceRemovesWholeCharacters) {
    pw->SetSelected(true);
    Type("a가b");
    // One star per character, not per byte: the Hangul syllable takes three bytes in UTF-8, and
    // one Backspace must remove all three.
    EXPECT_EQ(pw->label->text, "***");
    Press(eng::KeyCode::Backspace);
    EXPECT_EQ(pw->value, "a가");
    Press(eng::KeyCode::Backspace);
    EXPECT_EQ(pw->value, "a");
    EXPECT_EQ(pw->label->text, "*");
    Press(eng::KeyCode::Backspace);
    Press(eng::KeyCode::Backspace);  // on empty: nothing, no change event
    EXPECT_EQ(pw->value, "");
    // One change for the typed text and one for each of the three Backspaces that removed
    // something.
    EXPECT_EQ(form->changes, 4);
}

TEST_F(UIInputField, TabMovesFocusAndReturnSubmits) {
    id->SetSelected(true);
    Type("lord");
    Press(eng::KeyCode::Tab);
    EXPECT_TRUE(pw->isSelected());
    EXPECT_FALSE(id->isSelected());
    // A field that has a value keeps showing it without the focus; the hint is for an empty one.
    EXPECT_EQ(id->label->text, "lord");
    Type("pw");
    Press(eng::KeyCode::Tab);  // no next field: the focus stays
    EXPECT_TRUE(pw->isSelected());

    Press(eng::KeyCode::Return);
    EXPECT_EQ(form->submits, 1);
    EXPECT_EQ(ui::InputField::Selected(), nullptr);
    Press(eng::KeyCode::Return);  // nothing focused: no second submit
    EXPECT_EQ(form->submits, 1);
}

TEST_F(UIInputField, EveryKeystrokeOfOneFrameIsAppliedInOrder) {
    struct Case {
        const char* what;
        std::string start;
        std::vector<std::string> keys;  // "<BS>", "<TAB>", "<RET>" or text, all within one frame
        std::string id;
        std::string pw;
        int submits;
    };
    // The interleaved case goes ab, a, ac, a, empty, d, so handling all text before the keys, or
    // the reverse, would give another result. Ten presses on twelve characters leave "01". Return
    // drops the focus, so the "z" after it reaches no field.
    const std::vector<Case> cases = {
        {"ten Backspace presses", "0123456789ab", std::vector<std::string>(10, "<BS>"), "01", "", 0},
        {"more presses than characters", "ab", std::vector<std::string>(5, "<BS>"), "", "", 0},
        {"text and Backspace interleaved", "", {"ab", "<BS>", "c", "<BS>", "<BS>", "d"}, "d", "", 0},
        {"the rest after Tab goes to the next field", "", {"lo", "rd", "<TAB>", "p", "w"}, "lord", "pw", 0},
        {"Return submits what came before it", "x", {"y", "<RET>", "z"}, "xy", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        id->Set(c.start, false);
        pw->Set("", false);
        form->submits = 0;
        // The Tab case ends with the focus on pw, so each case has to put it back on id.
        id->SetSelected(true);
        for (const std::string& k : c.keys) {
            if (k == "<BS>" || k == "<TAB>" || k == "<RET>") {
                const eng::KeyCode key = k == "<BS>"    ? eng::KeyCode::Backspace
                                         : k == "<TAB>" ? eng::KeyCode::Tab
                                                        : eng::KeyCode::Return;
                // Down and up are injected as a pair, so ten strokes within one frame count as ten
                // presses and not as one held key.
                eng::Input::InjectKey(key, true);
                eng::Input::InjectKey(key, false);
            } else {
                eng::Input::InjectText(k);
            }
        }
        // Runs once, after the whole list is injected; a frame per key would not test the order
        // within a frame.
        app.RunFrames(1);
        EXPECT_EQ(id->value, c.id);
        EXPECT_EQ(pw->value, c.pw);
        EXPECT_EQ(form->submits, c.submits);
    }
}

TEST_F(UIInputField, HeldBackspaceErasesOncePerAutoRepeat) {
    id->SetSelected(true);
    Type("abcdef");
    eng::Input::InjectKey(eng::KeyCode::Backspace, true);
    app.RunFrames(1);
    EXPECT_EQ(id->value, "abcde");
    // The keyboard's repeat rate can beat the frame rate: three repeats arrive in one frame.
    for (int i = 0; i < 3; ++i)
        eng::Input::InjectKeyRepeat(eng::KeyCode::Backspace);
    app.RunFrames(1);
    // Three repeats erase three characters, from "abcde" to "ab". A repeat is not a release, so
    // GetKey stays true and GetKeyUp false.
    EXPECT_EQ(id->value, "ab");
    EXPECT_TRUE(eng::Input::GetKey(eng::KeyCode::Backspace));
    EXPECT_FALSE(eng::Input::GetKeyUp(eng::KeyCode::Backspace));
    app.RunFrames(3);  // held without repeats: nothing more
    EXPECT_EQ(id->value, "ab");
    eng::Input::InjectKey(eng::KeyCode::Backspace, false);
    app.RunFrames(1);
    EXPECT_TRUE(eng::Input::GetKeyUp(eng::KeyCode::Backspace));
    EXPECT_EQ(id->value, "ab");
}

TEST_F(UIInputField, TypedMarkupPrintsAsTyped) {
    id->SetSelected(true);
    Type("[ff0000]red[-]");
    EXPECT_EQ(id->value, "[ff0000]red[-]");
    // The label must print the bracketed parts as plain characters instead of taking them as
    // markup, or the user would not see what was typed.
    EXPECT_EQ(id->label->processedText(), "[ff0000]red[-]");
}

TEST_F(UIInputField, DeactivatedFieldLosesTheFocus) {
    id->SetSelected(true);
    id->gameObject()->SetActive(false);
    // The frame run here is the first since the field was switched off; the focus is gone by its
    // end and the "x" is not added.
    Type("x");
    EXPECT_EQ(ui::InputField::Selected(), nullptr);
    EXPECT_EQ(id->value, "");
}

}  // namespace
