/*
 * Builds and runs the pop-up in which a lord is created. Create lays out the name stage and the
 * stat stage as sibling groups, and SetUp leaves the name stage active. Buttons reach their
 * handlers through the names in Methods: the arrows change the portrait number that OnOK sends
 * with the name, and the plus and minus buttons move points between a stat and the shared
 * remainder until OnPowerOK can send the four stats. The kStats table ties each stat's field,
 * widgets, texts and handler names together, so the layout and display loops need no code per
 * stat.
 */
#include "town/Select_Character.h"

#include <array>
#include <string>

#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteCaptions.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/LordName.h"

namespace ui = eng::ui;

// Pointers to members let one constant table serve whichever instance it is applied to, as in
// s.*(st.label) or this->*(st.value). onInfo, onMinus and onPlus serve as widget names and as
// method names, so each must match an entry in Methods.
struct Select_Character::Stat {
    int32_t Select_Character::*value;
    ui::Label* Select_Character::*label;
    ui::Sprite* Select_Character::*nonSelect;
    LTEXTUIIDX caption;
    const char* title;
    const char* info;
    const char* onInfo;
    const char* onMinus;
    const char* onPlus;
};

namespace {

using Stat = Select_Character::Stat;

// The order sets the rows from top to bottom and must agree with the index constants below, which
// the info handlers use.
constexpr std::array<Select_Character::Stat, 4> kStats = {{
    {&Select_Character::nPower, &Select_Character::lb_Power_Value, &Select_Character::spr_Btn_NonSelect_Power,
     LTEXTUIIDX::SELECT_CHARACTER_MU, "무력",
     "무력은 군주의 공격력과 방어력, 체력을 결정하는 전투에 중요한 능력치입니다.", "OnPower", "OnPower_Minus",
     "OnPower_Plus"},
    {&Select_Character::nReaderShip, &Select_Character::lb_ReaderShip_Value,
     &Select_Character::spr_Btn_NonSelect_ReaderShip, LTEXTUIIDX::SELECT_CHARACTER_TONGSOL, "통솔력",
     "통솔력은 휘하의 부하들을 효율적으로 지휘하여 보다 빠르게 임무를 수행 할 수 있도록 해주는 능력치입니다.",
     "OnReaderShip", "OnReaderShip_Minus", "OnReaderShip_Plus"},
    {&Select_Character::nInt, &Select_Character::lb_Int_Value, &Select_Character::spr_Btn_NonSelect_Int,
     LTEXTUIIDX::SELECT_CHARACTER_JI, "지력",
     "지력은 깊은 지혜로 아이템을 강화하거나 제작을 할 때 확률과 효율을 높여주는 능력치입니다.", "OnInt",
     "OnInt_Minus", "OnInt_Plus"},
    {&Select_Character::nSex, &Select_Character::lb_Sex_Value, &Select_Character::spr_Btn_NonSelect_Sex,
     LTEXTUIIDX::SELECT_CHARACTER_MAE, "매력",
     "매력은 병력을 모집하거나 인재를 찾고 등용 할때 긍정적인 영향을 주는 능력치입니다.", "OnSex",
     "OnSex_Minus", "OnSex_Plus"},
}};

constexpr size_t kStrength = 0, kLeadership = 1, kIntelligence = 2, kCharm = 3;

// The not-selected mark dims its stat button.
constexpr eng::Color kNonSelect{0, 0, 0, 0.45f};

std::string Portrait(int32_t n) {
    return "군주" + std::to_string(n);
}

cSocketProcess* Process() {
    return cSocketProcess::GetInstance();
}

}  // namespace

Select_Character* Select_Character::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_SELECT_CHARACTER", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<Select_Character>();
    Select_Character& s = *self;
    s.p_Pop = panel;
    // Which portrait a placeholder stands for, where the window has no picture.
    for (int32_t n = 1; n <= kPortraits; ++n)
        ui::SpriteCaptions::Set("", Portrait(n), "초상 " + std::to_string(n));
    const ui::WidgetBuilder b(self);
    s.lb_Title = b.Label(obj, "lb_Title", {0, 440, 0}, {560, 44}, {}, {.fontSize = 30});

    // Portrait and name.
    s.obj_Select_Character = b.Group(obj, "obj_Select_Character");
    // Portrait 1 matches the starting value of nCharacterCount. The two must agree, since the
    // picture is redrawn only when an arrow changes the number.
    s.spr_Character = b.Sprite(s.obj_Select_Character, "spr_Character", {0, 190, 0}, Portrait(1), {260, 300});
    b.Button(s.obj_Select_Character, "btn_Left", {-240, 190, 0}, {80, 90}, "btn_arrow_left", "OnLeft", "<",
             {.fontSize = 30});
    b.Button(s.obj_Select_Character, "btn_Right", {240, 190, 0}, {80, 90}, "btn_arrow_right", "OnRight", ">",
             {.fontSize = 30});
    s.input_Name = b.Input(s.obj_Select_Character, "input_Name", {0, -60, 0}, {440, 64}, "군주 이름");
    lordname::SetUpInput(s.input_Name);
    b.Button(s.obj_Select_Character, "btn_OK", {0, -200, 0}, {220, 70}, "btn_01", "OnOK",
             LTEXTUI::get(LTEXTUIIDX::SELECT_CHARACTER_BTN_SELECT));

    // Stat points.
    s.obj_Select_Power = b.Group(obj, "obj_Select_Power");
    for (size_t i = 0; i < kStats.size(); ++i) {
        const Stat& st = kStats[i];
        // Rows stand 90 apart: y is 270, 180, 90 and 0 for i from 0 to 3, and the remaining points
        // follow at -90.
        const float y = 270.0f - 90.0f * static_cast<float>(i);
        ui::Button* info = b.Button(s.obj_Select_Power, st.onInfo, {-190, y, 0}, {170, 64}, "btn_02",
                                    st.onInfo, LTEXTUI::get(st.caption));
        // A child of the info button, one depth above it, so that it covers the button. ShowInfo
        // later switches the marks; until a stat is tapped, none is chosen and the title and text
        // below stay blank.
        ui::Sprite* mark = b.Sprite(info->gameObject(), "spr_NonSelect", {}, "btn_nonselect", {170, 64},
                                    ui::WidgetBuilder::kButtonDepth + 1);
        mark->color = kNonSelect;
        s.*(st.nonSelect) = mark;
        b.Button(s.obj_Select_Power, st.onMinus, {20, y, 0}, {64, 64}, "btn_minus", st.onMinus, "-",
                 {.fontSize = 30});
        s.*(st.label) = b.Label(s.obj_Select_Power, "lb_Value", {120, y, 0}, {100, 40}, {}, {.fontSize = 26});
        b.Button(s.obj_Select_Power, st.onPlus, {220, y, 0}, {64, 64}, "btn_plus", st.onPlus, "+",
                 {.fontSize = 30});
    }
    b.Label(s.obj_Select_Power, "lb_RemainPower", {-110, -90, 0}, {220, 36}, "남은 포인트", {.fontSize = 24});
    s.lb_RemainPower_Value =
        b.Label(s.obj_Select_Power, "lb_RemainPower_Value", {120, -90, 0}, {100, 40}, {}, {.fontSize = 26});
    s.lb_Power_Title =
        b.Label(s.obj_Select_Power, "lb_Power_Title", {0, -165, 0}, {560, 36}, {}, {.fontSize = 26});
    s.lb_Power_Info =
        b.Label(s.obj_Select_Power, "lb_Power_Info", {0, -255, 0}, {600, 110}, {}, {.fontSize = 20});
    b.Button(s.obj_Select_Power, "btn_PowerOK", {0, -390, 0}, {220, 70}, "btn_01", "OnPowerOK",
             LTEXTUI::get(LTEXTUIIDX::SELECT_CHARACTER_BTN_SELECT));

    // Set up now: the world map chooses the stage as it starts, and this must not undo it.
    s.SetUp();
    return self;
}

// Maps the strings given to the buttons to member functions, on top of Behaviour's own table. It
// is built on the first call and shared by later ones. Renaming a handler means changing its
// string here and where the button or kStats names it.
const eng::MethodTable& Select_Character::Methods() const {
    static const auto table = eng::MethodTable::Of<Select_Character>(
        {
            {"OnExit", &Select_Character::OnExit},
            {"AfterAnimation", &Select_Character::AfterAnimation},
            {"OnLeft", &Select_Character::OnLeft},
            {"OnRight", &Select_Character::OnRight},
            {"OnOK", &Select_Character::OnOK},
            {"OnPower", &Select_Character::OnPower},
            {"OnReaderShip", &Select_Character::OnReaderShip},
            {"OnInt", &Select_Character::OnInt},
            {"OnSex", &Select_Character::OnSex},
            {"OnPower_Minus", &Select_Character::OnPower_Minus},
            {"OnPower_Plus", &Select_Character::OnPower_Plus},
            {"OnReaderShip_Minus", &Select_Character::OnReaderShip_Minus},
            {"OnReaderShip_Plus", &Select_Character::OnReaderShip_Plus},
            {"OnInt_Minus", &Select_Character::OnInt_Minus},
            {"OnInt_Plus", &Select_Character::OnInt_Plus},
            {"OnSex_Minus", &Select_Character::OnSex_Minus},
            {"OnSex_Plus", &Select_Character::OnSex_Plus},
            {"OnPowerOK", &Select_Character::OnPowerOK},
        },
        &Behaviour::Methods());
    return table;
}

void Select_Character::Awake() {
    g_Instance = this;
}

// Clears the pointer only while it still names this object, so that an instance which has since
// taken over in Awake is not lost.
void Select_Character::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

// Does not reset the numbers: they come from the field initialisers, and ShowStats only prints
// them, 70 for each stat and 10 left.
void Select_Character::SetUp() {
    obj_Select_Character->SetActive(true);
    obj_Select_Power->SetActive(false);
    p_Pop->depth = PopupManager::kParkedDepth;
    lb_Title->text = LTEXTUI::get(LTEXTUIIDX::SELECT_CHARACTER_TITLE);
    ShowStats();
}

// ---- Showing ----

void Select_Character::EnablePOP(bool OnOff) {
    bShown_ = OnOff;
    if (!OnOff) {
        Park();
        return;
    }
    p_Pop->depth = kShownDepth;
    p_Pop->gameObject()->localPosition.x = 0;
}

// Leaves bShown_ as it is; EnablePOP sets that flag before it comes here.
void Select_Character::Park() {
    p_Pop->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
}

void Select_Character::OnExit() {
    EnablePOP(false);
}

void Select_Character::AfterAnimation() {
    Park();
}

// ---- Portrait and name ----

void Select_Character::OnLeft() {
    // Stops at 1 instead of wrapping round. The number is lowered before the sprite name is built,
    // so going from 2 shows portrait 1 and OnOK then sends 1.
    if (nCharacterCount <= 1) return;
    spr_Character->spriteName = Portrait(--nCharacterCount);
}

void Select_Character::OnRight() {
    if (nCharacterCount >= kPortraits) return;
    spr_Character->spriteName = Portrait(++nCharacterCount);
}

void Select_Character::OnOK() {
    const std::string& name = input_Name->value;
    // A refused name ends here with no request sent and the pop-up left open.
    if (!lordname::Accept(name, kEmptyNameText)) return;
    if (cSocketProcess* process = Process()) process->req_CreatKing(nCharacterCount, name);
}

// ---- Stats ----

void Select_Character::ShowStats() {
    for (const Stat& st : kStats)
        (this->*(st.label))->text = std::to_string(this->*(st.value));
    lb_RemainPower_Value->text = std::to_string(nRemainPower);
}

// Finds the chosen row by its address, so stat must be an element of kStats itself; a copy would
// leave all four marks on.
void Select_Character::ShowInfo(const Stat& stat) {
    for (const Stat& st : kStats)
        (this->*(st.nonSelect))->enabled = &st != &stat;
    lb_Power_Title->text = stat.title;
    lb_Power_Info->text = stat.info;
}

void Select_Character::OnPower() {
    ShowInfo(kStats[kStrength]);
}
void Select_Character::OnReaderShip() {
    ShowInfo(kStats[kLeadership]);
}
void Select_Character::OnInt() {
    ShowInfo(kStats[kIntelligence]);
}
void Select_Character::OnSex() {
    ShowInfo(kStats[kCharm]);
}

// A point taken from a stat goes back to the remainder, so the four stats and the remainder
// together stay at 4 * 70 + 10 = 290. A stat of 73 with 4 points left becomes 72 with 5 left; at
// 70, or with all 10 points left, nothing happens.
void Select_Character::Minus(int32_t& value) {
    if (nRemainPower == kStartPoints || value == kStartStat) return;
    --value;
    ++nRemainPower;
    ShowStats();
}

// The remainder is the only cap, so one stat can take all ten points and reach 80.
void Select_Character::Plus(int32_t& value) {
    if (nRemainPower == 0) return;
    ++value;
    --nRemainPower;
    ShowStats();
}

void Select_Character::OnPower_Minus() {
    Minus(nPower);
}
void Select_Character::OnPower_Plus() {
    Plus(nPower);
}
void Select_Character::OnReaderShip_Minus() {
    Minus(nReaderShip);
}
void Select_Character::OnReaderShip_Plus() {
    Plus(nReaderShip);
}
void Select_Character::OnInt_Minus() {
    Minus(nInt);
}
void Select_Character::OnInt_Plus() {
    Plus(nInt);
}
void Select_Character::OnSex_Minus() {
    Minus(nSex);
}
void Select_Character::OnSex_Plus() {
    Plus(nSex);
}

void Select_Character::OnPowerOK() {
    if (nRemainPower != 0) {
        reply::ShowMessage(kPointsLeftText, "OnExit");
        return;
    }
    // The four stats share one integer type, so two swapped arguments would compile unnoticed;
    // keep this order in step with the request.
    if (cSocketProcess* process = Process()) process->req_CreatSTAT(nPower, nReaderShip, nInt, nSex);
}
