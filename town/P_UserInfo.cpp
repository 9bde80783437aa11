/*
 * Shows a lord's name, level and figures in a pop-up whose rows all come from one table, kFigures.
 * Create walks the table to build a caption and a value label per row and stores them in the
 * members; Start walks it again to fill in the captions. The values are written from outside
 * through the public label pointers, and EnablePOP only moves the panel on and off the stack.
 */
#include "town/P_UserInfo.h"

#include <array>

#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"

namespace ui = eng::ui;

namespace {

// Holds pointers to members, not labels, so one constant table serves any instance: Create applies
// it to self and Start to this.
struct FigureRow {
    ui::Label* P_UserInfo::*caption;
    LTEXTUIIDX text;
    ui::Label* P_UserInfo::*value;
};

// Top to bottom, in the order the lord-info reply sends the figures.
constexpr std::array<FigureRow, 8> kFigures = {{
    {&P_UserInfo::lb_Title_Level, LTEXTUIIDX::MAIN_USERINFO_LEVEL, &P_UserInfo::lb_Level},
    {&P_UserInfo::lb_Title_Attack, LTEXTUIIDX::MAIN_USERINFO_ATTACk, &P_UserInfo::lb_Value_Attack},
    {&P_UserInfo::lb_Title_Defense, LTEXTUIIDX::MAIN_USERINFO_DEFENSE, &P_UserInfo::lb_Value_Defense},
    {&P_UserInfo::lb_Title_HP, LTEXTUIIDX::MAIN_USERINFO_HP, &P_UserInfo::lb_Value_HP},
    {&P_UserInfo::lb_Title_Force, LTEXTUIIDX::MAIN_USERINFO_FORCE, &P_UserInfo::lb_Value_Force},
    {&P_UserInfo::lb_Title_LeaderShip, LTEXTUIIDX::MAIN_USERINFO_LEADERSHIP,
     &P_UserInfo::lb_Value_LeaderShip},
    {&P_UserInfo::lb_Title_Intellect, LTEXTUIIDX::MAIN_USERINFO_INTELLECT, &P_UserInfo::lb_Value_Intellect},
    {&P_UserInfo::lb_Title_Charm, LTEXTUIIDX::MAIN_USERINFO_CHARM, &P_UserInfo::lb_Value_Charm},
}};

constexpr ui::TextStyle kCaption{.fontSize = 22, .alignment = ui::Label::Alignment::Left};
constexpr ui::TextStyle kValue{.fontSize = 22, .alignment = ui::Label::Alignment::Right};

}  // namespace

P_UserInfo* P_UserInfo::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_USERINFO", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_UserInfo>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Sprite(obj, "Window", {}, "popup_window", {600, 660});
    self->lb_Title = b.Label(obj, "lb_Title", {0, 285, 0}, {400, 44}, {}, {.fontSize = 30});
    self->lb_Name = b.Label(obj, "lb_Name", {0, 225, 0}, {520, 40}, {}, {.fontSize = 26, .wrap = false});
    for (size_t i = 0; i < kFigures.size(); ++i) {
        // Rows are 52 apart: the first sits at 160 and the eighth at 160 - 364 = -204, above the
        // button at -275. A ninth would land at -256, on the button.
        const float y = 160.0f - 52.0f * static_cast<float>(i);
        // Every row uses the same two object names, so a label is told apart by its member, not by
        // its name.
        self->*(kFigures[i].caption) = b.Label(obj, "Caption", {-230, y, 0}, {200, 34}, {}, kCaption);
        self->*(kFigures[i].value) = b.Label(obj, "Value", {230, y, 0}, {240, 34}, "0", kValue);
    }
    b.Button(obj, "BTN_Exit", {0, -275, 0}, {200, 76}, "btn_01", "OnExit", "확인", {.fontSize = 26});
    return self;
}

const eng::MethodTable& P_UserInfo::Methods() const {
    static const auto table = eng::MethodTable::Of<P_UserInfo>(
        {{"OnExit", &P_UserInfo::OnExit}, {"AfterAnimation", &P_UserInfo::AfterAnimation}},
        &Behaviour::Methods());
    return table;
}

void P_UserInfo::Awake() {
    g_Instance = this;
}

// Ends by parking the panel, so an opening has to come after Start or it would be moved aside
// again.
void P_UserInfo::Start() {
    if (lb_Title) lb_Title->text = LTEXTUI::get(LTEXTUIIDX::MAIN_USERINFO_TITLE);
    for (const FigureRow& r : kFigures)
        if (ui::Label* caption = this->*(r.caption)) caption->text = LTEXTUI::get(r.text);
    AfterAnimation();
}

void P_UserInfo::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

// Clears no label: the last lord's name and figures stay until overwritten, so write the new ones
// before opening.
void P_UserInfo::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void P_UserInfo::OnExit() {
    EnablePOP(false);
}

void P_UserInfo::AfterAnimation() {
    if (!p_Pop) return;
    p_Pop->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
}
