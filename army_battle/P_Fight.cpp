/*
 * Runs a card duel as a chain of delayed calls. StartCountdown arms Update, which counts down to
 * "VS" and schedules StartGame; from there each call of CheckSkillList plays one round, until the
 * rounds are used up or a fighter has no health left. EndGame then settles the outcome and
 * ResultAni shows and reports it. The steps share nRound, bGame and nResult, and the health is
 * read from the fighters' fHpFill. EnablePOP(true) has to come before a new duel, since it resets
 * the round, the health and the blue deck.
 */
#include "army_battle/P_Fight.h"

#include <array>

#include "army_battle/DuelRules.h"
#include "army_battle/Fight_User.h"
#include "army_battle/P_Fight_MSG.h"
#include "core/AnimationItem.h"
#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/PlusManager.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

// The arena's three looping backgrounds, two frames each.
constexpr std::array<const char*, 3> kBackgrounds = {P_Fight::kFirstBackground, "성문앞수정", "군영지"};
constexpr float kBackgroundFrame = 1;
constexpr int32_t kBackgroundFrames = 2;
constexpr const char* kFightFlash = "fight";
constexpr float kFightFrame = 0.5f;
constexpr int32_t kFightFrames = 3;
constexpr int32_t kMusicChannel = 1;

constexpr const char* kWonMark = "skill_view_o";
constexpr const char* kLostMark = "skill_view_x";

constexpr eng::Color kCountTop{0.341f, 0.063f, 0.063f, 1};
constexpr eng::Color kCountBottom{0.035f, 0.004f, 0, 1};
constexpr eng::Color kVsTop{1, 0, 0, 1};
constexpr eng::Color kVsBottom{1, 0.776f, 0, 1};

constexpr eng::Vec3 kRedPlace{-225, -10, 0};
constexpr eng::Vec3 kBluePlace{225, -10, 0};

// Without a PlusManager the duel counts as one against another lord.
bool ComputerDuel() {
    const PlusManager* plus = PlusManager::g_Instance;
    return plus && plus->bAIFight;
}

void Play(SOUNDIDX01 clip) {
    if (SOUND01* sound = SOUND01::Instance) sound->play(clip, 0, false);
}

void Show(ui::Sprite* s, bool on) {
    if (s) s->enabled = on;
}

}  // namespace

P_Fight* P_Fight::Create(GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_FIGHT", parent);
    GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_Fight>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);

    // The picture starts on the first background's name with "2" added, matching the name and
    // number that StopAni is given when the arena is at rest.
    ui::Sprite* bg = b.Sprite(obj, "ani_Bg", {0, 20, 0}, std::string(kFirstBackground) + "2", {700, 1000},
                              ui::WidgetBuilder::kBackgroundDepth);
    self->ani_Bg = bg->gameObject()->AddComponent<AnimationItem>();
    self->ani_Bg->spr_Item = bg;
    self->lb_Title = b.Label(obj, "lb_Title", {0, 585, 0}, {300, 44},
                             LTEXTUI::get(LTEXTUIIDX::MAIN_FIGHT_TITLE), {.fontSize = 32});
    b.Button(obj, "BTN_Exit", {310, 585, 0}, {64, 64}, "btn_01", "OnExit", "X", {.fontSize = 24});

    self->User_Red = Fight_User::Create(b, obj, true, kRedPlace);
    self->User_Blue = Fight_User::Create(b, obj, false, kBluePlace);

    self->lb_Time = b.Label(obj, "lb_Time", {0, 250, 0}, {220, 96}, {}, {.fontSize = 72});
    ui::Sprite* flash =
        b.Sprite(obj, "ani_Fight", {0, 250, 0}, {}, {320, 160}, ui::WidgetBuilder::kSpriteDepth + 3);
    flash->enabled = false;
    self->ani_Fight = flash->gameObject()->AddComponent<AnimationItem>();
    self->ani_Fight->spr_Item = flash;
    self->spr_Result =
        b.Sprite(obj, "spr_Result", {0, 60, 0}, kResultTie, {420, 200}, ui::WidgetBuilder::kSpriteDepth + 4);
    self->spr_Result->enabled = false;
    return self;
}

// Invoke and the exit button reach these methods by name. A method called through Invoke must
// therefore be listed here under exactly the string used in the call.
const eng::MethodTable& P_Fight::Methods() const {
    static const auto table = eng::MethodTable::Of<P_Fight>(
        {
            {"StartGame", &P_Fight::StartGame},
            {"CheckSkillList", &P_Fight::CheckSkillList},
            {"ResultAni", &P_Fight::ResultAni},
            {"ResultSKillRedWin", &P_Fight::ResultSKillRedWin},
            {"ResultSKillBlueWin", &P_Fight::ResultSKillBlueWin},
            {"ResultSKillRedBlueWin", &P_Fight::ResultSKillRedBlueWin},
            {"OnExit", &P_Fight::OnExit},
        },
        &Behaviour::Methods());
    return table;
}

void P_Fight::Awake() {
    g_Instance = this;
}

void P_Fight::OnDestroy() {
    // A newer arena may have taken the pointer over in its Awake; then it is left alone.
    if (g_Instance == this) g_Instance = nullptr;
}

void P_Fight::Start() {
    if (ani_Bg) ani_Bg->StopAni(kFirstBackground, kBackgroundFrames);
}

// The pop-up's state is read from its position: parked pop-ups stand elsewhere, so the x
// coordinate is compared exactly with the shown one.
bool P_Fight::Shown() const {
    return p_Pop && p_Pop->gameObject()->localPosition.x == PopupManager::kShownX;
}

void P_Fight::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    // Closing touches only sound, stack and background. Round, health and outcome keep their last
    // values until the next opening resets them.
    if (!OnOff) {
        if (SOUND01* sound = SOUND01::Instance) sound->stop();
        if (stack) stack->EnablePOP(false, p_Pop);
        if (ani_Bg) ani_Bg->StopAni(kFirstBackground, kBackgroundFrames);
        return;
    }
    if (stack) stack->EnablePOP(true, p_Pop);
    // The health must be full again before the first round, because CheckSkillList ends the duel
    // at once when either fill is 0. The slots get their full alpha back since played cards were
    // dimmed.
    for (Fight_User* user : {User_Red, User_Blue}) {
        if (!user) continue;
        if (user->obj_Hero) user->obj_Hero->localPosition = {};
        user->SetAniType(duel::IDLE);
        user->SetHpFill(1);
        Show(user->spr_NowSkill, false);
        Show(user->spr_NowSkill_Over, false);
        Show(user->spr_NowRound, false);
        for (ui::Sprite* slot : user->lSkill)
            if (slot) slot->alpha = 1;
    }
    Show(spr_Result, false);
    nResult = Outcome::None;
    nRound = 0;
    if (SOUND01* sound = SOUND01::Instance) sound->play(kMusicChannel, SOUNDIDX01::FIGHT_BG, 0, false, -1);
    // The pick is used directly as an index, so the upper bound is exclusive: with three
    // backgrounds it is 0, 1 or 2.
    const int pick = eng::Random::Range(0, static_cast<int>(kBackgrounds.size()));
    if (ani_Bg)
        ani_Bg->FrameAni(kBackgrounds[static_cast<size_t>(pick)], kBackgroundFrame, kBackgroundFrames, true);
    AIRandomSetSkillList();
}

void P_Fight::AIRandomSetSkillList() {
    duel::CardList deck;
    // Emptied first, so that a slot which gets no card from the computer's deck reads as having
    // none. The deck then reaches the blue fighter as text, through the same SetSkillList format
    // as any list.
    deck.fill(duel::kNoCard);
    duel::PlaceAtRandom(duel::kComputerDeck.data(), duel::kComputerDeck.size(), deck.data(), deck.size(),
                        [](int32_t n) { return eng::Random::Range(0, n); });
    if (User_Blue) User_Blue->SetSkillList(duel::CardListText(deck));
}

void P_Fight::SetUser(Fight_User* user, const std::string& strName, const std::string& profile,
                      const std::string& strPower) {
    if (!user) return;
    if (user->lb_HeroName) user->lb_HeroName->text = ui::Label::Escape(strName);
    if (user->spr_Profile) user->spr_Profile->spriteName = profile;
    if (user->lb_Power_Value) user->lb_Power_Value->text = ui::Label::Escape(strPower);
}

void P_Fight::SetRedUser(const std::string& strName, const std::string& profile, int32_t nSTR) {
    SetUser(User_Red, strName, profile, eng::text::FormatN0(nSTR));
}

void P_Fight::SetBlueUser(const std::string& strName, const std::string& profile, int32_t nSTR) {
    SetUser(User_Blue, strName, profile, eng::text::FormatN0(nSTR));
}

void P_Fight::StartCountdown() {
    if (lb_Time) {
        lb_Time->text = std::to_string(kStartCount);
        lb_Time->applyGradient = true;
        lb_Time->gradientTop = kCountTop;
        lb_Time->gradientBottom = kCountBottom;
        lb_Time->effectStyle = ui::Label::Effect::None;
    }
    // A developer account still sees "3" for one step, but the count is already 0, so the next
    // step goes straight to "VS".
    nTime = cGlobalInfos::IsDeveloperAccount() ? 0 : kStartCount;
    fTime = 0;
    bTime = true;
    // Set from the countdown on, not only from the first round: OnExit is refused from here until
    // EndGame clears it.
    bGame = true;
}

void P_Fight::Update() {
    if (!bTime) return;
    fTime += eng::Time::deltaTime;
    if (fTime < kCountdownStep) return;
    // The remainder is dropped, so a long frame counts as a single step and no number is skipped.
    fTime = 0;
    // Starting from 3, the steps show 2, 1 and 0, and the fourth step shows "VS". With kStartDelay
    // added, StartGame comes about 5.5 seconds after StartCountdown.
    if (nTime > 0) {
        --nTime;
        if (lb_Time) lb_Time->text = std::to_string(nTime);
        return;
    }
    if (lb_Time) {
        lb_Time->applyGradient = true;
        lb_Time->gradientTop = kVsTop;
        lb_Time->gradientBottom = kVsBottom;
        lb_Time->effectStyle = ui::Label::Effect::Outline;
        lb_Time->text = "VS";
    }
    // Stops the countdown before StartGame is scheduled; otherwise each further step would
    // schedule it again.
    bTime = false;
    if (ani_Fight) ani_Fight->FrameAni(kFightFlash, kFightFrame, kFightFrames, false);
    Invoke("StartGame", kStartDelay);
}

// Against another lord both fighters run in at once, without waiting for the server.
void P_Fight::StartGame() {
    if (ComputerDuel()) {
        // The server's start reply sets them running.
        if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_AIFightStart();
        return;
    }
    for (Fight_User* user : {User_Red, User_Blue})
        if (user) user->SetAniType(duel::RUN_IN);
}

void P_Fight::CheckSkillList() {
    if (!User_Red || !User_Blue) return;
    Fight_User& red = *User_Red;
    Fight_User& blue = *User_Blue;
    // Checked before the round is played, so the call after the twelfth round, or after a
    // knockout, is the one that ends the duel. It also keeps nRound a valid index for the card and
    // slot arrays below.
    if (nRound < 0 || nRound >= static_cast<int32_t>(duel::kRounds) || red.fHpFill == 0 ||
        blue.fHpFill == 0) {
        EndGame();
        return;
    }
    const auto r = static_cast<size_t>(nRound);
    // Only blue's slot is given its card picture here, at the moment the card is played.
    if (blue.lSkill[r]) blue.lSkill[r]->spriteName = duel::SpriteOfCard(blue.lCard[r]);
    for (Fight_User* user : {&red, &blue}) {
        Show(user->spr_NowSkill_Over, false);
        if (user->spr_NowSkill) {
            user->spr_NowSkill->spriteName = duel::SpriteOfCard(user->lCard[r]);
            Show(user->spr_NowSkill, true);
        }
        // The card of the round before is dimmed when the next one begins. In the first round
        // there is none, and the round marker is switched on instead; after that it only moves
        // from slot to slot.
        if (r > 0) {
            if (user->lSkill[r - 1]) user->lSkill[r - 1]->alpha = kPlayedAlpha;
        } else {
            Show(user->spr_NowRound, true);
        }
        if (user->spr_NowRound && user->lSkill[r])
            user->spr_NowRound->gameObject()->localPosition = user->lSkill[r]->gameObject()->localPosition;
    }
    const std::optional<duel::Round> round = duel::DecideRound(red.lCard[r], blue.lCard[r]);
    // Counted up before the animations start, so from here on nRound - 1 is the round being
    // played. EndGame relies on this.
    ++nRound;
    if (!round) {
        // A round without a card on either side passes with both standing; the next one comes a
        // step later, as after any round.
        red.SetAniType(duel::IDLE);
        blue.SetAniType(duel::IDLE);
        Invoke("CheckSkillList", red.fAniDelay);
        return;
    }
    red.SetAniType(round->red);
    blue.SetAniType(round->blue);
    // The mark over the cards comes kMarkDelay after the animations start. This path schedules no
    // next round itself: that call comes from the red fighter.
    switch (round->mark) {
        case duel::Mark::RedWins:
            Invoke("ResultSKillRedWin", kMarkDelay);
            break;
        case duel::Mark::BlueWins:
            Invoke("ResultSKillBlueWin", kMarkDelay);
            break;
        case duel::Mark::BothWin:
            Invoke("ResultSKillRedBlueWin", kMarkDelay);
            break;
        case duel::Mark::None:
            break;
    }
}

// Needs both fighters, which it uses without a test; CheckSkillList has made sure of them before
// calling.
void P_Fight::EndGame() {
    Fight_User& red = *User_Red;
    Fight_User& blue = *User_Blue;
    bGame = false;
    for (Fight_User* user : {&red, &blue}) {
        user->SetAniType(duel::IDLE);
        Show(user->spr_NowRound, false);
        // Dims the last card played, which no further round will do: after a full duel nRound is
        // 12 and slot 11 is dimmed. If no round was played there is nothing to dim.
        if (nRound > 0 && nRound <= static_cast<int32_t>(duel::kRounds))
            if (ui::Sprite* last = user->lSkill[static_cast<size_t>(nRound - 1)]) last->alpha = kPlayedAlpha;
        Show(user->spr_NowSkill, false);
        Show(user->spr_NowSkill_Over, false);
    }
    const char* banner = kResultTie;
    nResult = Outcome::Tie;
    // The fuller health bar wins, whether or not anyone was knocked out: red at 0.4 against blue
    // at 0.1 is a win for the player. With equal fills both stay idle and the tie set above
    // stands.
    if (red.fHpFill != blue.fHpFill) {
        const bool won = red.fHpFill > blue.fHpFill;
        red.SetAniType(won ? duel::VICTORY : duel::DOWN);
        blue.SetAniType(won ? duel::DOWN : duel::VICTORY);
        banner = won ? kResultWin : kResultLose;
        nResult = won ? Outcome::Win : Outcome::Lose;
    }
    if (spr_Result) spr_Result->spriteName = banner;
    // The banner is only prepared here; ResultAni makes it visible a second later, so the final
    // poses are seen first.
    Invoke("ResultAni", kResultDelay);
}

void P_Fight::ResultAni() {
    Show(spr_Result, true);
    cSocketProcess* process = cSocketProcess::GetInstance();
    if (nResult == Outcome::Win && ComputerDuel()) {
        if (process) process->req_AIFightResult(1);
        Play(SOUNDIDX01::FIGHT_VICTORY);
    } else if (nResult == Outcome::Win) {
        const P_Fight_MSG* dialog = P_Fight_MSG::g_Instance;
        // Without the dialog there is no opponent to name, so the win is treated as not plundered
        // and no user result is sent.
        const bool plunder = dialog && dialog->nGameType == P_Fight_MSG::kPlunder;
        // A friendly win sounds like a loss: nothing is won.
        Play(plunder ? SOUNDIDX01::FIGHT_VICTORY : SOUNDIDX01::FIGHT_LOSE);
        if (process && dialog)
            process->req_UserFightResult(dialog->nUserUnique,
                                         plunder ? P_Fight_MSG::kPlunder : P_Fight_MSG::kFriendly);
    } else {
        Play(SOUNDIDX01::FIGHT_LOSE);
    }
    if (process) process->req_AIFightResult(0);
}

// The marks lie over the cards on show and stay until the next round or EndGame hides them.
void P_Fight::ShowMarks(const char* red, const char* blue) {
    const std::array<std::pair<Fight_User*, const char*>, 2> marks{{{User_Red, red}, {User_Blue, blue}}};
    for (const auto& [user, mark] : marks) {
        if (!user || !user->spr_NowSkill_Over) continue;
        user->spr_NowSkill_Over->spriteName = mark;
        Show(user->spr_NowSkill_Over, true);
    }
}

void P_Fight::ResultSKillRedWin() {
    ShowMarks(kWonMark, kLostMark);
}

void P_Fight::ResultSKillBlueWin() {
    ShowMarks(kLostMark, kWonMark);
}

void P_Fight::ResultSKillRedBlueWin() {
    ShowMarks(kWonMark, kWonMark);
}

void P_Fight::OnExit() {
    // A running duel can't be left: the button does nothing between StartCountdown and EndGame.
    if (bGame) return;
    bExit = true;
    EnablePOP(false);
}
