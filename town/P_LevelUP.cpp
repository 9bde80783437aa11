/*
 * Announces a new level with the lord's figures, a light animation and a sound. Create lays the
 * figures out from one table of rows and stores each label through a member pointer; EnablePOP
 * later fills those labels from LordState, starts the light and puts the panel on the stack.
 * LordState still holds the former level at that time, so the level shown is worked out here.
 * Closing stops the light as well as taking the panel off.
 */
#include "town/P_LevelUP.h"

#include <array>

#include "core/AnimationItem.h"
#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/LordState.h"

namespace ui = eng::ui;

namespace {

// The frame names without their last digit: Create starts the sprite on this name followed by 1.
// FrameAni and StopAni are given the same name and count.
constexpr const char* kLightFrames = "레벨업_빛0";
constexpr float kLightFrameTime = 0.2f;
constexpr int32_t kLightFrameCount = 3;

// One line of the figure table. Create writes through value without a check, so it must be set in
// each row; upDown may be null.
struct FigureRow {
    const char* name;
    ui::Label* P_LevelUP::*value;
    LTEXTUIIDX caption;
    ui::Sprite* P_LevelUP::*upDown;  // null: none beside it
};
// The order here is the order on screen, from the top down. A new row needs its label member and
// also a Write in EnablePOP, which does not go through this table.
constexpr std::array<FigureRow, 7> kRows = {{
    {"Attack", &P_LevelUP::lb_Attack, LTEXTUIIDX::MAIN_INVENTROY_TITLE_ATTACK, &P_LevelUP::spr_UpDown_Attack},
    {"Defense", &P_LevelUP::lb_Defense, LTEXTUIIDX::MAIN_INVENTROY_TITLE_DEFENSE,
     &P_LevelUP::spr_UpDown_Defense},
    {"HP", &P_LevelUP::lb_HP, LTEXTUIIDX::MAIN_INVENTROY_TITLE_HP, &P_LevelUP::spr_UpDown_HP},
    {"STR", &P_LevelUP::lb_STR, LTEXTUIIDX::MAIN_INVENTROY_TITLE_FORCE, nullptr},
    {"LEAD", &P_LevelUP::lb_LEAD, LTEXTUIIDX::MAIN_INVENTROY_TITLE_LEADERSHIP, nullptr},
    {"INT", &P_LevelUP::lb_INT, LTEXTUIIDX::MAIN_INVENTROY_TITLE_INTELLECT, nullptr},
    {"ATR", &P_LevelUP::lb_ATR, LTEXTUIIDX::MAIN_INVENTROY_TITLE_CHARM, nullptr},
}};
constexpr ui::TextStyle kTitle{.fontSize = 22, .alignment = ui::Label::Alignment::Left};
constexpr ui::TextStyle kValue{.fontSize = 22, .alignment = ui::Label::Alignment::Right};

// A label that was not built is skipped, so EnablePOP can write the figures without checking each
// one.
void Write(ui::Label* label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

P_LevelUP* P_LevelUP::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_LEVELUP", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_LevelUP>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Sprite(obj, "Frame", {}, "레벨업창", {520, 660});
    ui::Sprite* light = b.Sprite(obj, "ani_Light", {0, 230, 0}, "레벨업_빛01", {360, 160});
    self->ani_Light = light->gameObject()->AddComponent<AnimationItem>();
    self->ani_Light->spr_Item = light;
    b.Sprite(obj, "spr_Title", {0, 280, 0}, "레벨업타이틀", {300, 60}, 3);
    b.Sprite(obj, "spr_LV", {-60, 190, 0}, "레벨표시", {60, 40}, 3);
    self->lb_Level = b.Label(obj, "lb_Level", {-20, 190, 0}, {140, 48}, {},
                             {.fontSize = 36, .alignment = ui::Label::Alignment::Left});
    for (size_t i = 0; i < kRows.size(); ++i) {
        const FigureRow& r = kRows[i];
        // Rows go down in steps of 46: the first at 120, the second at 74, the seventh at 120 -
        // 276 = -156, which stays above the OK button at -260.
        const float y = 120.0f - 46.0f * static_cast<float>(i);
        eng::GameObject* row = b.Group(obj, r.name, {0, y, 0});
        // The caption is looked up once, when the pop-up is built; EnablePOP rewrites only the
        // values.
        b.Label(row, "Title", {-210, 0, 0}, {180, 32}, LTEXTUI::get(r.caption), kTitle);
        // Left empty until EnablePOP first fills it.
        self->*(r.value) = b.Label(row, "Value", {150, 0, 0}, {200, 32}, {}, kValue);
        if (r.upDown) {
            ui::Sprite* mark = b.Sprite(row, "spr_UpDown", {190, 0, 0}, "업다운", {28, 28});
            mark->gameObject()->SetActive(false);
            self->*(r.upDown) = mark;
        }
    }
    // Critical, block and evasion are not shown here; their marks wait hidden all the same.
    for (ui::Sprite* P_LevelUP::*mark :
         {&P_LevelUP::spr_UpDown_Critical, &P_LevelUP::spr_UpDown_BlockingShield,
          &P_LevelUP::spr_UpDown_Evasion}) {
        self->*mark = b.Sprite(obj, "spr_UpDown", {}, "업다운", {28, 28});
        (self->*mark)->gameObject()->SetActive(false);
    }
    b.Button(obj, "BTN_OK", {0, -260, 0}, {200, 70}, "btn_01", "OnExit", "확인", {.fontSize = 24});
    return self;
}

const eng::MethodTable& P_LevelUP::Methods() const {
    static const auto table = eng::MethodTable::Of<P_LevelUP>(
        {{"OnExit", &P_LevelUP::OnExit}, {"AfterAnimation", &P_LevelUP::AfterAnimation}},
        &Behaviour::Methods());
    return table;
}

void P_LevelUP::Awake() {
    g_Instance = this;
}

void P_LevelUP::Start() {
    // Starts from the same state as after a closing animation: parked, with the light stopped.
    AfterAnimation();
}

void P_LevelUP::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_LevelUP::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        // Stopped here and not left to the stack, so the looping light ends even when there is no
        // stack.
        if (ani_Light) ani_Light->StopAni(kLightFrames, kLightFrameCount);
        if (stack) stack->EnablePOP(false, p_Pop);
        return;
    }
    if (ani_Light) ani_Light->FrameAni(kLightFrames, kLightFrameTime, kLightFrameCount, true);
    // The figures as the lord window shows them; the new ones come with the next lord info.
    if (const LordState* lord = LordState::g_Instance) {
        // Without a LordState the labels keep their former texts, while the level below is still
        // written.
        const LordState::Figures& f = lord->figures;
        Write(lb_Attack, LordState::Grouped(f.nAttack));
        Write(lb_Defense, LordState::Grouped(f.nDefense));
        // Maximum HP is written as plain digits; the other figures go through Grouped.
        Write(lb_HP, std::to_string(f.nMaxHp));
        Write(lb_STR, LordState::Grouped(f.nSTR));
        Write(lb_LEAD, LordState::Grouped(f.nLEAD));
        Write(lb_INT, LordState::Grouped(f.nINT));
        Write(lb_ATR, LordState::Grouped(f.nATR));
    }
    // The stored level is the one before the gain, so 9 is shown as 10. If LordState were updated
    // before this call, the number would be one too high. Widening to 64 bits first keeps the
    // addition from overflowing at the top of the 32-bit range.
    Write(lb_Level, std::to_string(static_cast<int64_t>(LordState::Level()) + 1));
    if (SOUND01* sound = SOUND01::Instance) sound->play(SOUNDIDX01::USER_LEVELUP, 0, false);
    // Last, so that the panel comes up with its texts already written.
    if (stack) stack->EnablePOP(true, p_Pop);
}

void P_LevelUP::OnExit() {
    EnablePOP(false);
}

// Parks the panel directly by depth and x, without a call to the stack, and stops the light even
// if there is no panel. Start relies on it for the initial state.
void P_LevelUP::AfterAnimation() {
    if (p_Pop) {
        p_Pop->depth = PopupManager::kParkedDepth;
        p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
    }
    if (ani_Light) ani_Light->StopAni(kLightFrames, kLightFrameCount);
}
