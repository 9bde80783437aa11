#include "miniwar/CartelScreen.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_Hero.h"
#include "miniwar/P_CARTEL_MAIN.h"

void CartelScreen::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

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

void CartelScreen::OpenRoster() {
    if (P_Hero* roster = P_Hero::g_Instance) roster->EnablePOP(true, true);
}

void CartelSubScreen::OnCancel() {
    EnablePOP(false);
    if (P_CARTEL_MAIN* main = P_CARTEL_MAIN::g_Instance) main->EnablePOP(false);
}

void CartelSubScreen::OnBack() {
    if (P_CARTEL_MAIN* main = P_CARTEL_MAIN::g_Instance) main->EnablePOP(true);
    EnablePOP(false);
}

void CartelSubScreen::AddSubButtons(const eng::ui::WidgetBuilder& b, eng::GameObject* obj) {
    b.Button(obj, "btn_Back", {-300, 580, 0}, {80, 64}, "btn_01", "OnBack", "<", {.fontSize = 26});
    b.Button(obj, "btn_Cancel", {300, 580, 0}, {80, 64}, "btn_01", "OnCancel", "X", {.fontSize = 26});
}

const eng::MethodTable& CartelSubScreen::Methods() const {
    static const auto table = eng::MethodTable::Of<CartelSubScreen>(
        {{"OnCancel", &CartelSubScreen::OnCancel}, {"OnBack", &CartelSubScreen::OnBack}},
        &Behaviour::Methods());
    return table;
}
