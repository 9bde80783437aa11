/*
 * Lets the player order his cards before a duel and passes the result on as a text list. EnablePOP
 * opens the slots and starts the countdown; the OK button or the end of the time leads to
 * AutoSkillSet against the computer or SkillSet against a lord. Both call Fill first, which
 * completes the play order and builds strSelectSkillList. AutoSkillSet closes the selection and
 * starts the arena itself, while SkillSet leaves it open until StartGame arrives with both lords'
 * figures. bTime alone decides whether Update counts and, at zero, repeats the hand-over.
 */
#include "army_battle/P_Fight_Select.h"

#include "army_battle/DuelRules.h"
#include "army_battle/Fight_User.h"
#include "army_battle/LZCursor.h"
#include "army_battle/LZInventoryManager.h"
#include "army_battle/LZItemSlot.h"
#include "army_battle/P_Fight.h"
#include "army_battle/P_Fight_MSG.h"
#include "core/AnimationItem.h"
#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/PlusManager.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

constexpr float kArrowFrame = 0.4f;
constexpr int32_t kArrowFrames = 4;
constexpr int32_t kPerRow = 6;
constexpr float kSlotSpacing = 100;
// Centres a row on x = 0: -100 * 5 / 2 = -250, so the six slots stand at -250, -150, -50, 50, 150
// and 250.
constexpr float kFirstX = -kSlotSpacing * (kPerRow - 1) / 2;

bool ComputerDuel() {
    const PlusManager* plus = PlusManager::g_Instance;
    return plus && plus->bAIFight;
}

// Twelve slots in two rows of six, the first row at y.
void MakeSlots(const ui::WidgetBuilder& b, GameObject* parent, const char* name, float y,
               std::array<LZItemSlot*, duel::kRounds>& slots) {
    GameObject* rows = b.Group(parent, name);
    for (size_t i = 0; i < slots.size(); ++i) {
        // Slot 7 with y = 380 has column 7 % 6 = 1 and row 7 / 6 = 1, which puts it at x = -150
        // and y = 280.
        const float x = kFirstX + kSlotSpacing * static_cast<float>(i % kPerRow);
        const float row = y - kSlotSpacing * static_cast<float>(i / kPerRow);
        slots[i] = LZItemSlot::Create(rows, "Slot" + std::to_string(i), {x, row, 0});
    }
}

// The arena's fighter with the figures of a duel.
void SetFigures(Fight_User* user, int32_t hp, int32_t defense, int32_t power) {
    if (!user) return;
    // Current and maximum HP are set together, so a fighter enters with a full bar.
    user->nMaxHp = hp;
    user->nHp = static_cast<float>(hp);
    user->nDefense = defense;
    user->nPower = power;
}

}  // namespace

P_Fight_Select* P_Fight_Select::Create(GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_FIGHT_SELECT", parent);
    GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_Fight_Select>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);

    b.Sprite(obj, "spr_Frame", {0, 20, 0}, "box01", {680, 1120});
    self->lb_Title = b.Label(obj, "lb_Title", {0, 540, 0}, {360, 44},
                             LTEXTUI::get(LTEXTUIIDX::MAIN_FIGHT_SELECT_TITLE), {.fontSize = 30});
    b.Button(obj, "BTN_Exit", {300, 540, 0}, {64, 64}, "btn_01", "OnExit", "X", {.fontSize = 24});
    b.Sprite(obj, "spr_Time", {-290, 540, 0}, "timer_icon", {44, 44});
    self->lb_Time =
        b.Label(obj, "lb_Time", {-225, 540, 0}, {70, 44}, std::to_string(kSeconds), {.fontSize = 32});

    // The inventory manager has to exist before MakeSlots, which writes the created slots straight
    // into its two arrays.
    LZInventoryManager* slots = LZInventoryManager::Create(obj);
    MakeSlots(b, obj, "SelectSlots", 380, slots->SelectSlots);
    ui::Sprite* arrow = b.Sprite(obj, "ani_Arrow", {0, 150, 0}, std::string(kArrow) + "4", {90, 90});
    self->ani_Arrow = arrow->gameObject()->AddComponent<AnimationItem>();
    self->ani_Arrow->spr_Item = arrow;
    MakeSlots(b, obj, "equipSlots", 20, slots->equipSlots);

    self->lb_SkillInfo = b.Label(obj, "lb_SkillInfo", {0, -230, 0}, {600, 70}, {}, {.fontSize = 24});
    self->lb_SkillInfo->enabled = false;
    self->btn_SkillOK = b.Button(obj, "btn_SkillOK", {0, -430, 0}, {240, 90}, "btn_01", "OnSkillOk", "확인",
                                 {.fontSize = 30});
    LZCursor::Create(obj);
    return self;
}

// The two hand-over methods are registered besides the button handlers, so they can also be called
// by name.
const eng::MethodTable& P_Fight_Select::Methods() const {
    static const auto table = eng::MethodTable::Of<P_Fight_Select>(
        {
            {"OnSkillOk", &P_Fight_Select::OnSkillOk},
            {"OnExit", &P_Fight_Select::OnExit},
            {"AutoSkillSet", &P_Fight_Select::AutoSkillSet},
            {"SkillSet", &P_Fight_Select::SkillSet},
        },
        &Behaviour::Methods());
    return table;
}

void P_Fight_Select::Awake() {
    g_Instance = this;
}

void P_Fight_Select::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Fight_Select::Start() {
    ResetCountdown();
    if (LZInventoryManager* slots = LZInventoryManager::g_Instance) slots->SetupEquiptSlot();
}

bool P_Fight_Select::Shown() const {
    return p_Pop && p_Pop->gameObject()->localPosition.x == PopupManager::kShownX;
}

void P_Fight_Select::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        ResetCountdown();
        return;
    }
    if (stack) stack->EnablePOP(true, p_Pop);
    // Opening does not refill the time. nTime and fTime still hold the full 30 seconds from the
    // last ResetCountdown, run by Start or by the previous closing.
    bTime = true;
    strSelectSkillList.clear();
    if (LZInventoryManager* slots = LZInventoryManager::g_Instance) slots->SetupEquiptSlot();
    if (ani_Arrow) ani_Arrow->FrameAni(kArrow, kArrowFrame, kArrowFrames, true);
    // OnSkillOk disabled the button in the previous duel; this is where it comes back.
    if (btn_SkillOK) btn_SkillOK->isEnabled = true;
}

// Puts the countdown back to its full time and leaves it stopped. Both Start and closing rely on
// it, so opening only has to raise bTime.
void P_Fight_Select::ResetCountdown() {
    if (ani_Arrow) ani_Arrow->StopAni(kArrow, kArrowFrames);
    nTime = kSeconds;
    if (lb_Time) lb_Time->text = std::to_string(nTime);
    bTime = false;
    fTime = 0;
    if (lb_SkillInfo) lb_SkillInfo->enabled = false;
    if (Shown())
        if (LZInventoryManager* slots = LZInventoryManager::g_Instance) slots->ClearItem();
}

void P_Fight_Select::Update() {
    if (!bTime) return;
    fTime += eng::Time::deltaTime;
    if (fTime < kTick) return;
    fTime = 0;
    // The tick that brings nTime to 0 only shows it; the hand-over follows a second later. nTime
    // then stays 0, so it is repeated each second until bTime falls.
    if (nTime > 0) {
        --nTime;
        if (lb_Time) lb_Time->text = std::to_string(nTime);
        return;
    }
    if (ComputerDuel())
        AutoSkillSet();
    else
        SkillSet();
}

void P_Fight_Select::OnSkillOk() {
    // Prevents a second press. Against a lord the countdown still runs, so the list is built and
    // sent again once the time is over.
    if (btn_SkillOK) btn_SkillOK->isEnabled = false;
    if (ComputerDuel())
        AutoSkillSet();
    else
        SkillSet();
}

void P_Fight_Select::OnExit() {
    EnablePOP(false);
}

// Ends with an empty list when there is no inventory manager; both callers then carry on with that
// empty list.
void P_Fight_Select::Fill() {
    strSelectSkillList.clear();
    LZInventoryManager* slots = LZInventoryManager::g_Instance;
    if (!slots) return;
    // A card still carried goes back to the hand first, so that it is dealt with the rest.
    slots->ReturnDragged();
    // Must come before the list is built, which reads the cards from the play order.
    slots->RandomFill();
    strSelectSkillList = duel::CardListText(slots->SelectedCards());
}

void P_Fight_Select::AutoSkillSet() {
    // The list is built before closing, while the slots still hold the cards. Closing leaves
    // strSelectSkillList alone; only Fill and the next opening clear it.
    Fill();
    bTime = false;
    EnablePOP(false);
    P_Fight* arena = P_Fight::g_Instance;
    if (!arena) return;
    arena->StartCountdown();
    if (arena->User_Red) arena->User_Red->SetSkillList(strSelectSkillList);
    // Against the computer both sides start equal, with the same HP and power and no defense. Only
    // the red fighter, the player, is given a list here.
    for (Fight_User* user : {arena->User_Red, arena->User_Blue})
        SetFigures(user, Fight_User::kStartHp, 0, Fight_User::kStartPower);
}

// Leaves bTime set on purpose of the repeat: if the connection or the dialog is absent now, a tick
// after the end of the time tries again.
void P_Fight_Select::SkillSet() {
    Fill();
    strUserSkill = strSelectSkillList;
    P_Fight* arena = P_Fight::g_Instance;
    if (arena && arena->User_Red) arena->User_Red->SetSkillList(strSelectSkillList);
    const P_Fight_MSG* dialog = P_Fight_MSG::g_Instance;
    cSocketProcess* process = cSocketProcess::GetInstance();
    // The opponent's number comes from the challenge dialog, which keeps it in nUserUnique after
    // it has closed.
    if (process && dialog) process->req_UserFightSkillSet(dialog->nUserUnique, strSelectSkillList);
}

void P_Fight_Select::StartGame(int32_t MyAttack, int32_t MyDefense, int32_t MyHP, int32_t YouAttack,
                               int32_t YouDefense, int32_t YouHP) {
    // Ends the repeated sending, since the server has now answered with the figures.
    bTime = false;
    EnablePOP(false);
    P_Fight* arena = P_Fight::g_Instance;
    if (!arena) return;
    arena->StartCountdown();
    // Blue is the opponent and red the player. The division drops the fraction, so 1000 HP becomes
    // 333 in the arena; attack and defense are taken over whole.
    SetFigures(arena->User_Blue, YouHP / kHpShare, YouDefense, YouAttack);
    SetFigures(arena->User_Red, MyHP / kHpShare, MyDefense, MyAttack);
}
