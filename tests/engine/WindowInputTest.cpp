/*
 * Feeds hand-made SDL events to WindowInput and checks what reaches the engine after a frame:
 * clicks on a button, key states and text in a focused field. Handle takes events as they arrive,
 * and the following RunFrames lets the widgets and the key queries see them, so the number of
 * events between two frames is part of what is tested. The screen size set in SetUp is global
 * state that the coordinate helpers read again.
 */
#ifdef CLIENT_WINDOW

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/WindowInput.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "support/TestClient.h"

namespace {

using eng::GameObject;
using eng::KeyCode;
using eng::Vec2;
namespace ui = eng::ui;

// Passing SDL_TOUCH_MOUSEID as which marks the event as SDL's mouse copy of a touch. Coordinates
// lose their fraction, as SDL reports whole points here.
SDL_Event Mouse(Uint32 type, float x, float y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not as points. The fixed
// finger id ties a press to its release.
SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Text(Uint32 type, const char* utf8) {
    SDL_Event e{};
    e.type = type;
    // Committed and composing text live in different members of the event union, so the type picks
    // the target. The copy is cut to fit the buffer and is always terminated.
    SDL_strlcpy(type == SDL_TEXTINPUT ? e.text.text : e.edit.text, utf8, sizeof e.text.text);
    return e;
}

class WindowInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Not the reference shape, so UI units and pixels differ.
        eng::Screen::width = 400;
        eng::Screen::height = 900;
        GameObject::Create("UI Root")->AddComponent<ui::Root>();
        GameObject* panel = GameObject::Create("panel");
        panel->AddComponent<ui::Panel>();
        GameObject* obj = GameObject::Create("btn", panel);
        obj->localPosition = {0, -300, 0};
        obj->AddComponent<ui::Sprite>()->SetDimensions(200, 100);
        button = obj->AddComponent<ui::Button>();
        button->onClickCallback.push_back([this] { ++clicks; });
    }

    // The button's centre as SDL reports it: window points, rows from the top.
    Vec2 ButtonInWindow(float pixelScale) const {
        // UIToScreen counts rows from the bottom in pixels, while SDL counts from the top in
        // points, so y is flipped before it is scaled. With height 900, scale 2 and s.y 200, the
        // result is (900 - 200) / 2 = 350.
        const Vec2 s = ui::UIToScreen({0, -300});
        return {s.x / pixelScale, (static_cast<float>(eng::Screen::height) - s.y) / pixelScale};
    }

    testsupport::TestClient client;
    eng::WindowInput input;
    ui::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(WindowInputTest, MouseTapAtTheButtonsWindowPositionClicksIt) {
    struct Row {
        const char* name;
        float pixelScale;  // drawable pixels per window point
        bool mirrored;     // y taken as if SDL counted rows from the bottom
        int clicks;
    };
    const Row rows[] = {
        {"plain window", 1, false, 1},
        {"high-density display", 2, false, 1},
        {"rows from the bottom miss it", 1, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows share one fixture, so the count from the previous row has to be cleared.
        clicks = 0;
        input.SetPixelScale(row.pixelScale, row.pixelScale);
        Vec2 at = ButtonInWindow(row.pixelScale);
        // Turns the point upside down within the window, for example from 700 to 200 at height
        // 900. Handle still accepts the events; they just miss the button.
        if (row.mirrored) at.y = static_cast<float>(eng::Screen::height) / row.pixelScale - at.y;
        EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y)));
        EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEBUTTONUP, at.x, at.y)));
        client.RunFrames(1);
        EXPECT_EQ(clicks, row.clicks);
    }
}

TEST_F(WindowInputTest, FingerTapClicksOnceThoughSdlAlsoSendsItsMouseCopy) {
    const Vec2 at = ButtonInWindow(1);
    // No pixel scale is set in this test, so points and pixels are taken as equal, and dividing by
    // the screen size gives SDL's fractions.
    const float fx = at.x / static_cast<float>(eng::Screen::width);
    const float fy = at.y / static_cast<float>(eng::Screen::height);
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERDOWN, fx, fy)));
    // False means the copy was not taken. It is sent between the finger's own press and release,
    // where counting it could turn one tap into two clicks.
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERUP, fx, fy)));
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONUP, at.x, at.y, SDL_TOUCH_MOUSEID)));
    client.RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputTest, KeysMapToTheGamesKeyCodes) {
    struct Row {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // Several SDL keys may share one code: the Android back button acts as Escape, and the
    // keypad's Enter as Return. Keys without a code must give None.
    const Row rows[] = {
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_TAB, KeyCode::Tab},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        // The board war's developer keys; other letters and function keys are text or nothing.
        {SDLK_a, KeyCode::A},
        {SDLK_c, KeyCode::C},
        {SDLK_F5, KeyCode::F5},
        {SDLK_b, KeyCode::None},
        {SDLK_F1, KeyCode::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(SDL_GetKeyName(row.sdl));
        EXPECT_EQ(eng::WindowInput::MapKey(row.sdl), row.key);
    }
}

TEST_F(WindowInputTest, EscapeIsTheBackKeyOfTheNextFrame) {
    input.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    client.RunFrames(1);
    EXPECT_TRUE(eng::Input::GetKeyDown(KeyCode::Escape));
    // Auto-repeat of the back key does not press it again.
    input.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE, true));
    client.RunFrames(1);
    // The repeat leaves the key held but not newly pressed, so a held back key triggers its action
    // once and not on every repeat.
    EXPECT_FALSE(eng::Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(eng::Input::GetKey(KeyCode::Escape));
    input.Handle(Key(SDL_KEYUP, SDLK_ESCAPE));
    client.RunFrames(1);
    EXPECT_TRUE(eng::Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(WindowInputTest, CommittedKoreanTextReachesTheFocusedField) {
    GameObject* obj = GameObject::Create("field", button->gameObject()->parent());
    obj->localPosition = {0, 200, 0};
    obj->AddComponent<ui::Widget>()->SetDimensions(300, 60);
    auto* field = obj->AddComponent<ui::InputField>();
    // Focus is set directly instead of by a tap, and a frame runs before text is sent.
    field->SetSelected(true);
    client.RunFrames(1);

    input.Handle(Text(SDL_TEXTEDITING, "ㅎ"));
    // The unfinished syllable is kept by WindowInput and stays out of the field's value until it
    // is committed.
    EXPECT_EQ(input.composition(), "ㅎ");
    client.RunFrames(1);
    EXPECT_EQ(field->value, "") << "composing text is not typed yet";

    input.Handle(Text(SDL_TEXTINPUT, "한글"));
    // Committing clears the composition inside Handle, before any frame runs; the field gets the
    // text in the next one.
    EXPECT_EQ(input.composition(), "");
    client.RunFrames(1);
    EXPECT_EQ(field->value, "한글");

    // Held Backspace keeps erasing through auto-repeat.
    input.Handle(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    client.RunFrames(1);
    // The press erases one syllable and the repeat the other, so erasing goes by whole characters,
    // not by the three bytes each takes in UTF-8.
    input.Handle(Key(SDL_KEYDOWN, SDLK_BACKSPACE, true));
    client.RunFrames(1);
    EXPECT_EQ(field->value, "");
}

TEST_F(WindowInputTest, ALetterWithAKeyCodeIsStillTypedOnceAsText) {
    GameObject* obj = GameObject::Create("field", button->gameObject()->parent());
    obj->AddComponent<ui::Widget>()->SetDimensions(300, 60);
    auto* field = obj->AddComponent<ui::InputField>();
    field->SetSelected(true);
    client.RunFrames(1);
    input.Handle(Key(SDL_KEYDOWN, SDLK_c));
    input.Handle(Text(SDL_TEXTINPUT, "c"));
    client.RunFrames(1);
    // SDL reports one keystroke as both a key event and a text event. The key event sets the key
    // state and the text event does the typing; if both typed, the field would hold "cc".
    EXPECT_TRUE(eng::Input::GetKeyDown(KeyCode::C));
    input.Handle(Key(SDL_KEYUP, SDLK_c));
    client.RunFrames(1);
    EXPECT_EQ(field->value, "c");
}

TEST_F(WindowInputTest, TenBackspacePressesWithinOneFrameEraseTenCharacters) {
    GameObject* obj = GameObject::Create("field", button->gameObject()->parent());
    obj->AddComponent<ui::Widget>()->SetDimensions(300, 60);
    auto* field = obj->AddComponent<ui::InputField>();
    field->SetSelected(true);
    // Twelve syllables, so ten erasures leave the first two.
    field->Set("가나다라마바사아자차카타");
    // Pressed 5 ms apart, the ten presses and their releases come in before the next frame.
    for (int i = 0; i < 10; ++i) {
        // Each press must be counted as it arrives. A plain pressed flag per frame would merge the
        // ten into one and leave eleven syllables.
        input.Handle(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
        input.Handle(Key(SDL_KEYUP, SDLK_BACKSPACE));
    }
    client.RunFrames(1);
    EXPECT_EQ(field->value, "가나");

    // Held: each auto-repeat erases one more, however many arrive in a frame.
    input.Handle(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    // One press and one repeat fall in the same frame and remove the last two syllables. Unlike
    // for Escape, a repeat counts as a further stroke here.
    input.Handle(Key(SDL_KEYDOWN, SDLK_BACKSPACE, true));
    client.RunFrames(1);
    EXPECT_EQ(field->value, "");
}

}  // namespace

#endif  // CLIENT_WINDOW
