/*
 * Runs both sides of a duel challenge in one dialog. EnablePOP dresses it for the challenger, who
 * picks a type and applies, or for the challenged lord, who sees a fixed type and a running
 * countdown; SetTimer later puts the challenger's side into the same waiting state. Update counts
 * the seconds and refuses at zero. nUserUnique and nGameType tell the buttons' requests which
 * opponent and type they concern, so both must be set before a press. Sent answers are queued in
 * answers_, and TakeAnswer matches them with the server's replies in order.
 */
#include "army_battle/P_Fight_MSG.h"

#include <string>

#include "core/PopupManager.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/ConnectUserItem.h"
#include "town/LordState.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

constexpr float kTick = 1;
constexpr const char* kApplyCaption = "신청";
constexpr const char* kAcceptCaption = "수락";
constexpr float kStakeShown = 1;
constexpr float kStakeDimmed = 0.2f;
// More answers than this outstanding means the server stopped answering; the oldest are let go.
constexpr size_t kMaxAnswers = 16;

// What a plunder puts at stake, by the lord's level; shown, never sent.
std::string Stake(int32_t level) {
    // The level is widened to 64 bits before the multiplication, so a high level cannot overflow.
    // Level 10 gives 10 * 150 + 500 = 2000 gold and 10 * 30 + 100 = 400 food.
    const int64_t gold = int64_t{level} * 150 + 500;
    const int64_t food = int64_t{level} * 30 + 100;
    return "금 " + eng::text::FormatN0(gold) + " / 군량 " + eng::text::FormatN0(food);
}

}  // namespace

// The handler names given to the widgets must match entries in Methods(). A renamed handler has to
// change in both places, and in EnablePOP for btn_OK.
P_Fight_MSG* P_Fight_MSG::Create(GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_FIGHT_MSG", parent);
    GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_Fight_MSG>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);

    b.Sprite(obj, "spr_Frame", {0, 20, 0}, "box01", {620, 560});
    b.Button(obj, "BTN_Exit", {270, 255, 0}, {60, 60}, "btn_01", "OnExit", "X", {.fontSize = 24});
    self->lb_User = b.Label(obj, "lb_User", {0, 190, 0}, {560, 36}, {}, {.fontSize = 22, .wrap = false});
    self->pl_Type = ui::PopupList::Create(b, obj, "pl_Type", {-90, 110, 0}, {200, 60},
                                          {kFriendlyName, kPlunderName}, "ChangePopupList");
    self->spr_Arrow = b.Sprite(obj, "spr_Arrow", {60, 110, 0}, "pk_arrow1", {60, 60});
    self->lb_Info = b.Label(obj, "lb_Info", {0, 20, 0}, {560, 60}, {}, {.fontSize = 20});
    self->spr_Item = b.Sprite(obj, "spr_Item", {-190, -55, 0}, "top_icon01", {48, 48});
    self->lb_Item = b.Label(obj, "lb_Item", {40, -55, 0}, {380, 34}, {}, {.fontSize = 22, .wrap = false});
    self->obj_Timer = b.Group(obj, "obj_Timer", {0, -125, 0});
    b.Sprite(self->obj_Timer, "spr_Timer", {-50, 0, 0}, "timer_icon", {40, 40});
    self->lb_Timer = b.Label(self->obj_Timer, "lb_Timer", {20, 0, 0}, {80, 40}, {}, {.fontSize = 28});
    // Matches bTimer, which starts out false; ShowTimer changes the two together from here on.
    self->obj_Timer->SetActive(false);
    self->btn_OK = b.Button(obj, "btn_OK", {0, -205, 0}, {200, 70}, "btn_01", "OnQuestion", kApplyCaption,
                            {.fontSize = 26});
    self->lb_Btn_OK = ui::WidgetBuilder::Caption(self->btn_OK);
    return self;
}

const eng::MethodTable& P_Fight_MSG::Methods() const {
    static const auto table = eng::MethodTable::Of<P_Fight_MSG>(
        {
            {"ChangePopupList", &P_Fight_MSG::ChangePopupList},
            {"OnQuestion", &P_Fight_MSG::OnQuestion},
            {"OnOK", &P_Fight_MSG::OnOK},
            {"OnExit", &P_Fight_MSG::OnExit},
            {"SetTimer", &P_Fight_MSG::SetTimer},
            {"ChallengeLord", &P_Fight_MSG::ChallengeLord},
        },
        &Behaviour::Methods());
    return table;
}

void P_Fight_MSG::Awake() {
    g_Instance = this;
}

void P_Fight_MSG::OnDestroy() {
    // Another dialog may have registered itself in Awake since; its pointer must then stay.
    if (g_Instance == this) g_Instance = nullptr;
}

bool P_Fight_MSG::Shown() const {
    return p_Pop && p_Pop->gameObject()->localPosition.x == PopupManager::kShownX;
}

void P_Fight_MSG::EnablePOP(bool OnOff, bool bQuestion, int32_t nType) {
    PopupManager* stack = PopupManager::g_Instance;
    // Hiding leaves bTimer, nTimer and answers_ as they are. Waiting() also tests Shown(), and the
    // next opening sets the timer state anew.
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        return;
    }
    if (btn_OK) {
        btn_OK->isEnabled = true;
        // One button serves both sides, so its handler is bound again at each opening, together
        // with the caption below.
        btn_OK->SetOnClick(this, bQuestion ? "OnQuestion" : "OnOK");
    }
    if (lb_Btn_OK) lb_Btn_OK->text = bQuestion ? kApplyCaption : kAcceptCaption;
    ShowTimer(!bQuestion);
    if (!bQuestion) {
        nTimer = kAnswerSeconds;
        fTimer = 0;
        if (lb_Timer) lb_Timer->text = std::to_string(nTimer);
    }
    if (spr_Arrow) spr_Arrow->enabled = bQuestion;
    // The challenged lord cannot change the type, because his answer has to carry the type he was
    // challenged with.
    if (pl_Type && pl_Type->button) pl_Type->button->isEnabled = bQuestion;
    if (pl_Type) pl_Type->Open(false);
    SetType(nType);
    if (stack) stack->EnablePOP(true, p_Pop);
}

// Keeps nGameType and all texts that depend on it in step. A type other than the two known ones is
// ignored, so the former type and texts stay.
void P_Fight_MSG::SetType(int32_t nType) {
    if (nType != kFriendly && nType != kPlunder) return;
    const bool plunder = nType == kPlunder;
    nGameType = nType;
    if (pl_Type) pl_Type->value = plunder ? kPlunderName : kFriendlyName;
    if (pl_Type && pl_Type->button)
        if (ui::Label* caption = ui::WidgetBuilder::Caption(pl_Type->button)) caption->text = pl_Type->value;
    if (lb_Info) lb_Info->text = plunder ? kPlunderInfo : kFriendlyInfo;
    if (spr_Item) spr_Item->alpha = plunder ? kStakeShown : kStakeDimmed;
    if (lb_Item) lb_Item->text = plunder ? Stake(LordState::Level()) : std::string();
}

// Turns the list's chosen name back into a type. The names are the same constants that fill the
// list in Create; a value matching neither changes nothing.
void P_Fight_MSG::ChangePopupList() {
    if (!pl_Type) return;
    if (pl_Type->value == kPlunderName)
        SetType(kPlunder);
    else if (pl_Type->value == kFriendlyName)
        SetType(kFriendly);
}

// Sends the challenge but starts no countdown. SetTimer does that, and also disables this button.
void P_Fight_MSG::OnQuestion() {
    if (nGameType == kNoType) return;
    if (cSocketProcess* process = cSocketProcess::GetInstance())
        process->req_UserFightApply(nUserUnique, nGameType);
}

void P_Fight_MSG::OnOK() {
    SendAnswer(kAccept);
}

void P_Fight_MSG::OnExit() {
    // A challenge under way is given up through the server, whose answer closes the dialog.
    if (bTimer)
        SendAnswer(kRefuse);
    else
        EnablePOP(false, false, 0);
}

// The challenger's wait for the other lord. The list and the apply button are locked because a
// later refusal is sent with nGameType, which must still be the type applied for.
void P_Fight_MSG::SetTimer() {
    ShowTimer(true);
    nTimer = kAnswerSeconds;
    fTimer = 0;
    if (lb_Timer) lb_Timer->text = std::to_string(nTimer);
    if (spr_Arrow) spr_Arrow->enabled = false;
    if (pl_Type) pl_Type->Open(false);
    if (pl_Type && pl_Type->button) pl_Type->button->isEnabled = false;
    if (btn_OK) btn_OK->isEnabled = false;
}

void P_Fight_MSG::ShowTimer(bool on) {
    bTimer = on;
    if (obj_Timer) obj_Timer->SetActive(on);
}

void P_Fight_MSG::Update() {
    if (!Waiting()) return;
    fTimer += eng::Time::deltaTime;
    if (fTimer < kTick) return;
    // The remainder is dropped, so a long frame counts as one second and the countdown can run
    // slightly slow, never fast.
    fTimer = 0;
    --nTimer;
    // Reached one tick after the refusal sent at 0: the dialog closes by itself if no reply has
    // closed it by then.
    if (nTimer < 0) {
        EnablePOP(false, false, 0);
        return;
    }
    if (lb_Timer) lb_Timer->text = std::to_string(nTimer);
    if (nTimer == 0) SendAnswer(kRefuse);
}

void P_Fight_MSG::SendAnswer(int32_t nAnswer) {
    if (nGameType == kNoType) return;
    SendAnswer(nUserUnique, nGameType, nAnswer, false);
}

// Uses its arguments instead of nUserUnique and nGameType, which may belong to another challenge
// still on screen.
void P_Fight_MSG::RefuseAtOnce(int32_t nChallenger, int32_t nType) {
    SendAnswer(nChallenger, nType, kRefuse, true);
}

void P_Fight_MSG::SendAnswer(int32_t nOpponent, int32_t nType, int32_t nAnswer, bool automatic) {
    cSocketProcess* process = cSocketProcess::GetInstance();
    // An answer is queued only when the request reports success; an entry without a reply to come
    // would shift the matching of all later ones.
    if (!process || !process->req_UserFightOKType(nOpponent, nType, nAnswer)) return;
    if (answers_.size() >= kMaxAnswers) answers_.pop_front();
    answers_.push_back(automatic);
}

// Call it exactly once for each server reply, since each call consumes an entry. An empty queue
// counts as an answer given by hand.
bool P_Fight_MSG::TakeAnswer() {
    if (answers_.empty()) return false;
    const bool automatic = answers_.front();
    answers_.pop_front();
    return automatic;
}

void P_Fight_MSG::ChallengeLord(eng::Component& row) {
    const ConnectUserItem* lord = eng::ComponentAs<ConnectUserItem>(&row);
    if (!lord) return;
    // EnablePOP sets neither the header nor nUserUnique, so both are filled in before the dialog
    // opens, here with plunder preselected.
    if (lb_User) lb_User->text = ui::Label::Escape(lord->strNickname) + "님에게 일기토를 신청합니다.";
    nUserUnique = lord->nUnique;
    EnablePOP(true, true, 1);
}
