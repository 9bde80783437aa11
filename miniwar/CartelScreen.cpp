/*
 * Shared parts of the arena's screens: the parked pop-up with its title, the row of three heroes,
 * and the buttons that move between a sub-screen and the main screen. Opening and closing go
 * through the pop-up stack by way of p_Pop, which CreateScreen sets from MakePanel. Buttons name
 * their methods as text, and the screen's method table resolves them.
 */
#include "miniwar/CartelScreen.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "miniwar/P_CARTEL_MAIN.h"

void CartelScreen::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

// Not a template, so the header's CreateScreen can use it without including the pop-up manager.
eng::ui::Panel* CartelScreen::MakePanel(eng::GameObject* parent, const std::string& name,
                                        eng::GameObject*& obj) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup(name, parent);
    obj = panel->gameObject();
    return panel;
}

void CartelScreen::AddTitle(eng::ui::Panel* panel, eng::Behaviour* screen, const std::string& title) {
    eng::ui::WidgetBuilder(screen).Label(panel->gameObject(), "lb_title", {0, 580, 0}, {400, 50}, title,
                                         {.fontSize = 32});
}

// Each slot's pointers lead to the screen's own fields, which receive the widgets made here, so
// none may be null. Names count from 1: btn_hero1 to btn_hero3.
void CartelScreen::AddDeck(const eng::ui::WidgetBuilder& b, eng::GameObject* obj, float y, int size,
                           const char* mark, const std::array<DeckSlot, 3>& slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
        const DeckSlot& s = slots[i];
        // The columns stand at x -220, 0 and 220. With size 140 and y 100, the mark sits 55 right
        // of and above the button's centre, the attack at y 5 and the health at y -27.
        const float x = -220.0f + 220.0f * static_cast<float>(i);
        const std::string n = std::to_string(i + 1);
        eng::ui::Button* pick =
            b.Button(obj, "btn_hero" + n, {x, y, 0}, {size, size}, HeroItem::kNoHeroSprite, s.pick);
        *s.hero = b.Sprite(pick->gameObject(), "spr_hero" + n, {}, HeroItem::kNoHeroSprite,
                           {size - 10, size - 10}, 4);
        *s.mark =
            b.Sprite(obj, mark + n, {x + size / 2.0f - 15, y + size / 2.0f - 15, 0}, "asd", {36, 36}, 5);
        *s.atk = b.Label(obj, "lb_atk" + n, {x, y - size / 2.0f - 25, 0}, {190, 30}, {}, {.fontSize = 20});
        *s.hp = b.Label(obj, "lb_hp" + n, {x, y - size / 2.0f - 57, 0}, {190, 30}, {}, {.fontSize = 20});
    }
}

void CartelScreen::OpenRoster() {
    if (P_Hero* roster = P_Hero::g_Instance) roster->EnablePOP(true, true);
}

// Closes this screen and then the main one, so the arena is left altogether.
void CartelSubScreen::OnCancel() {
    EnablePOP(false);
    if (P_CARTEL_MAIN* main = P_CARTEL_MAIN::g_Instance) main->EnablePOP(false);
}

// The main screen is put up before this one is taken off the stack.
void CartelSubScreen::OnBack() {
    if (P_CARTEL_MAIN* main = P_CARTEL_MAIN::g_Instance) main->EnablePOP(true);
    EnablePOP(false);
}

void CartelSubScreen::AddSubButtons(const eng::ui::WidgetBuilder& b, eng::GameObject* obj) {
    b.Button(obj, "btn_Back", {-300, 580, 0}, {80, 64}, "btn_01", "OnBack", "<", {.fontSize = 26});
    b.Button(obj, "btn_Cancel", {300, 580, 0}, {80, 64}, "btn_01", "OnCancel", "X", {.fontSize = 26});
}

// A sub-screen with methods of its own has to chain to this table, or its cancel and back buttons
// lose their handlers.
const eng::MethodTable& CartelSubScreen::Methods() const {
    static const auto table = eng::MethodTable::Of<CartelSubScreen>(
        {{"OnCancel", &CartelSubScreen::OnCancel}, {"OnBack", &CartelSubScreen::OnBack}},
        &Behaviour::Methods());
    return table;
}
