#pragma once

#include <array>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

namespace eng::ui {
class Label;
class Panel;
class Sprite;
class WidgetBuilder;
}  // namespace eng::ui

// What every screen of the three-hero arena shares: its panel on the pop-up stack. The arena's
// screens are shells: they open and close one another and the hero roster; nothing fills them
// and nothing is sent.
class CartelScreen : public eng::Behaviour {
  public:
    eng::ui::Panel* p_Pop = nullptr;

    // true: pushed on the pop-up stack; false: taken off it.
    virtual void EnablePOP(bool OnOff);

  protected:
    // The screen's parked pop-up under parent with its title; the component is T.
    template <class T>
    static T* CreateScreen(eng::GameObject* parent, const std::string& name, const std::string& title);
    // The hero roster as the hero button opens it.
    static void OpenRoster();

    // One of the three heroes of a deck: its portrait on a button calling pick, a small mark named
    // mark (a skill or a crest) at its top right, and its attack and health below.
    struct DeckSlot {
        const char* pick;
        eng::ui::Sprite** hero;
        eng::ui::Sprite** mark;
        eng::ui::Label** atk;
        eng::ui::Label** hp;
    };
    static void AddDeck(const eng::ui::WidgetBuilder& b, eng::GameObject* obj, float y, int size,
                        const char* mark, const std::array<DeckSlot, 3>& slots);

  private:
    // The parked pop-up's panel; obj its object.
    static eng::ui::Panel* MakePanel(eng::GameObject* parent, const std::string& name, eng::GameObject*& obj);
    static void AddTitle(eng::ui::Panel* panel, eng::Behaviour* screen, const std::string& title);
};

// A sub-screen of the arena's main screen: cancel closes it and the main screen, back returns to
// the main screen.
class CartelSubScreen : public CartelScreen {
  public:
    void OnCancel();
    void OnBack();

    const eng::MethodTable& Methods() const override;

  protected:
    // The cancel and back buttons at the screen's top.
    void AddSubButtons(const eng::ui::WidgetBuilder& b, eng::GameObject* obj);
};

template <class T>
T* CartelScreen::CreateScreen(eng::GameObject* parent, const std::string& name, const std::string& title) {
    eng::GameObject* obj = nullptr;
    eng::ui::Panel* panel = MakePanel(parent, name, obj);
    T* self = obj->template AddComponent<T>();
    self->p_Pop = panel;
    AddTitle(panel, self, title);
    return self;
}
