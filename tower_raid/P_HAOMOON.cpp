/*
 * Runs the raid on the client: builds the panel, brings monsters in on a stage clock, counts the
 * fallen and times four skills and a potion. Opening adds the first monster and starts the clock;
 * from then on Update takes the fallen off the list, moves the stage on, with its later spawns as
 * timed AddMonster calls, and runs the cool-downs. The end goes from AskBonus through the server's
 * answer in TakeBonus to AddReward, and OnCancel then reports and closes. Closing resets stage,
 * kills and counters, and the next opening builds on those values, so the two belong together.
 */
#include "tower_raid/P_HAOMOON.h"

#include <string>

#include "core/Attach.h"
#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/Concat.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAnimation.h"
#include "engine/ui/Tween.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/G_EquitSlot.h"
#include "heroes_items/P_Inventory.h"
#include "tower_raid/HaomoonBattle.h"
#include "tower_raid/Haomoonmonster.h"
#include "tower_raid/P_HAOMOON_MSG.h"
#include "tower_raid/P_HAOMOON_RESULT.h"
#include "tower_raid/P_HAOMOON_REWARD.h"
#include "town/LordState.h"

namespace ui = eng::ui;

namespace {

// Rows stand in stage order without gaps, because KindOfStage takes the first row whose lastStage
// reaches the stage. The name also picks the poses and is matched against kEffectPlaces, so its
// spelling has to agree there.
constexpr std::array<P_HAOMOON::Kind, 10> kKinds = {{
    {1, 3, "백호", 123, 711, 499, nullptr},
    {4, 6, "도적", 147, 777, 636, nullptr},
    {7, 9, "산적", 210, 930, 2190, nullptr},
    {10, 12, "패잔병", 243, 996, 3498, P_HAOMOON::kBattleAtlas2},
    {13, 15, "탈영병", 270, 1062, 5118, P_HAOMOON::kBattleAtlas2},
    {16, 18, "무도가", 303, 1128, 7750, P_HAOMOON::kBattleAtlas2},
    {19, 21, "사무라이", 336, 1194, 11838, nullptr},
    {22, 23, "사무라이창", 357, 1281, 29210, nullptr},
    {24, 24, "평민좀비", 372, 1347, 76116, P_HAOMOON::kBattleAtlas2},
    {25, 25, "차력사", 390, 1443, 141400, P_HAOMOON::kBattleAtlas2},
}};

// The stage schedule: how many monsters each stage brings, P_HAOMOON::kSpawnStep seconds apart.
struct StageSpawns {
    int32_t firstStage;
    int32_t lastStage;
    int32_t spawns;
};
// The rows add up to 1 + 11 + 12 + 15 + 5 + 6 = 50 monsters. P_HAOMOON::kMonsters holds the same
// total as a separate constant, so a change here needs one there.
constexpr std::array<StageSpawns, 6> kSchedule = {{
    {1, 1, 1},  // the one of the opening
    {2, 12, 1},
    {13, 18, 2},
    {19, 23, 3},
    {24, 24, 5},
    {25, 25, 6},
}};

// Where the two smallest kinds take their hit effects.
struct EffectPlaces {
    const char* kind;
    std::array<eng::Vec2, 3> places;
};
// AddMonster matches these by name and gives the three places to effect1, effect2 and effect3 in
// that order. A kind without a row keeps the template's places.
constexpr std::array<EffectPlaces, 2> kEffectPlaces = {{
    {"백호", {{{-37.2f, -20.23237f}, {-34.2f, -2.804487f}, {-34.2f, -21.25161f}}}},
    {"도적", {{{-11.6f, -20.23237f}, {-8.6f, -2.804487f}, {-34.2f, -21.25161f}}}},
}};

// The bracket is left open: OnEnter appends the entries left and the closing part, so 2 entries
// end the text with "2 / 3)".
constexpr const char* kConfirmEntry = "하오문에 입장하시겠습니까?\n(남은 입장 가능 횟수 ";
constexpr const char* kBackground = "하오문배경";
constexpr const char* kStageWord = "단계 ";
constexpr int kFieldDepth = 100;  // a figure's depth at y 0; lower figures stand in front
constexpr float kFieldX = 40;     // where the monsters' walk lies on the panel: they stop before the lord

// Acts on a difference alone, so a repeated call does not switch the object again. Null is passed
// over, as in the helpers below, which spares the callers a check.
void Show(eng::GameObject* obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

void Show(ui::Widget* w, bool on) {
    if (w) Show(w->gameObject(), on);
}

void SetFill(ui::Sprite* s, float fill) {
    if (s) s->fillAmount = fill;
}

void SetText(ui::Label* l, std::string_view text) {
    if (l) l->text.assign(text);
}

void Play(SOUNDIDX01 idx) {
    if (SOUND01* sound = SOUND01::Instance) sound->play(idx, 0, false);
}

cSocketProcess* Process() {
    return cSocketProcess::GetInstance();
}

HaomoonBattle* Lord() {
    return HaomoonBattle::g_Instance;
}

std::string StageText(int32_t stage) {
    return eng::text::Concat({kStageWord, std::to_string(stage)});
}

// The stage the kind of a spawn comes from: a spawn later than its stage's length comes in a later
// stage (the last stage has no end).
int32_t StageAt(int32_t stage, float offset) {
    // Stage 24's fifth spawn is due at 4 x 3 = 12 s: that is past the 10 s length, so 2 s remain
    // and the stage becomes 25, where the loop ends. An offset equal to the length already belongs
    // to the next stage.
    while (stage < P_HAOMOON::kLastStage) {
        const float length = stage == 1 ? P_HAOMOON::kFirstStageSeconds : P_HAOMOON::kStageSeconds;
        if (offset < length) break;
        offset -= length;
        ++stage;
    }
    return stage;
}

}  // namespace

// ---- Tables ----

const std::array<P_HAOMOON::Kind, 10>& P_HAOMOON::Kinds() {
    return kKinds;
}

// Stage 5 passes the first row (last stage 3) and stops at the second (last stage 6). firstStage
// is not looked at, so a stage below 1 gets the first kind.
const P_HAOMOON::Kind& P_HAOMOON::KindOfStage(int32_t stage) {
    for (const Kind& k : kKinds)
        if (stage <= k.lastStage) return k;
    return kKinds.back();
}

const P_HAOMOON::Kind* P_HAOMOON::FindKind(std::string_view name) {
    for (const Kind& k : kKinds)
        if (name == k.name) return &k;
    return nullptr;
}

// The ranges do not overlap, so the first match is the only one. A stage outside 1 to 25 brings 0,
// and loops over its spawns then do nothing.
int32_t P_HAOMOON::SpawnsOfStage(int32_t stage) {
    for (const StageSpawns& s : kSchedule)
        if (stage >= s.firstStage && stage <= s.lastStage) return s.spawns;
    return 0;
}

// Adds up the schedule the way a raid plays it: AddMonster picks the kind by the stage at the
// moment of the spawn, so StageAt has to move late spawns on. Stage 24 gives 4 x 76116 + 1 x
// 141400 = 445864, the whole raid 1673743.
int32_t P_HAOMOON::FullRaidExp() {
    int32_t exp = 0;
    for (int32_t stage = 1; stage <= kLastStage; ++stage)
        for (int32_t i = 0; i < SpawnsOfStage(stage); ++i)
            exp += KindOfStage(StageAt(stage, kSpawnStep * static_cast<float>(i))).exp;
    return exp;
}

// The skill buttons, in the order of skillcool.
struct P_HAOMOON::Skill {
    // Pointers to members let PressSkill and RunCooldowns work on four sets of fields with one
    // body; they are applied to the panel through this.
    float P_HAOMOON::*counter;
    bool P_HAOMOON::*running;
    ui::Sprite* P_HAOMOON::*fill;
    ui::Label* P_HAOMOON::*label;
    // Takes a reference, so the caller has to rule out a missing lord first, as PressSkill does.
    void (*effect)(HaomoonBattle&);
    int32_t sound;  // a SOUNDIDX01, or -1 for none
};

const std::array<P_HAOMOON::Skill, 4>& P_HAOMOON::Skills() {
    // The row number is also the index into skillcool and the one the four button handlers pass,
    // so a row cannot be moved without changing those too.
    static const std::array<Skill, 4> kSkills = {{
        {&P_HAOMOON::po, &P_HAOMOON::bolpo, &P_HAOMOON::spr_skill1, &P_HAOMOON::lb_cooltime_ulti,
         [](HaomoonBattle& lord) {
             lord.aniset = HaomoonBattle::kUltimate;
             lord.bolcol = true;
             lord.anitime = 0;
         },
         static_cast<int32_t>(SOUNDIDX01::USER_SKILL1)},
        {&P_HAOMOON::un, &P_HAOMOON::bolun, &P_HAOMOON::spr_skill2, &P_HAOMOON::lb_cooltime_splsh,
         [](HaomoonBattle& lord) { lord.aniset = HaomoonBattle::kSplash; }, -1},
        {&P_HAOMOON::criti, &P_HAOMOON::bolxr, &P_HAOMOON::spr_skill3, &P_HAOMOON::lb_cooltime_awakening,
         [](HaomoonBattle& lord) { lord.awakeing(); }, -1},
        {&P_HAOMOON::criup, &P_HAOMOON::bolup, &P_HAOMOON::spr_skill4, &P_HAOMOON::lb_cooltime_smite,
         [](HaomoonBattle& lord) { lord.aniset = HaomoonBattle::kSmite; },
         static_cast<int32_t>(SOUNDIDX01::USER_SKILL2)},
    }};
    return kSkills;
}

// ---- The panel ----

P_HAOMOON* P_HAOMOON::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_HAOMOON", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_HAOMOON>();
    P_HAOMOON& h = *self;
    h.p_Pop = panel;
    const ui::WidgetBuilder b(self);
    h.spr_HaomoonBG = b.Sprite(obj, "spr_HaomoonBG", {}, "하오문배경1", ui::WidgetBuilder::kScreenSize, 0);

    // The stage, its clock and the kills along the top.
    h.lbstage = b.Label(obj, "lbstage", {0, 585, 0}, {260, 50}, StageText(1), {.fontSize = 34});
    // Buttons name their handler as text, which has to match an entry in Methods(); renaming a
    // handler means changing both.
    b.Button(obj, "btn_Reward", {-285, 585, 0}, {110, 60}, ui::WidgetBuilder::kButtonSprite, "OnReward",
             "보상", {.fontSize = 24});
    b.Button(obj, "btn_Cancel", {285, 585, 0}, {110, 60}, ui::WidgetBuilder::kButtonSprite, "OnCancel",
             "중단", {.fontSize = 24});
    b.Label(obj, "lb_StepTitle", {-60, 530, 0}, {140, 36}, "남은 시간", {.fontSize = 24});
    h.lb_step = b.Label(obj, "lb_step", {60, 530, 0}, {90, 36}, {}, {.fontSize = 28});
    b.Label(obj, "lb_KillTitle", {-250, 465, 0}, {110, 34}, "처치", {.fontSize = 24});
    h.lb_kill_number = b.Label(obj, "lb_kill_number", {-160, 465, 0}, {70, 34}, "0", {.fontSize = 26});
    b.Label(obj, "lb_NextKillTitle", {80, 465, 0}, {200, 34}, "다음 보상까지", {.fontSize = 24});
    h.lb_next_kill_number = b.Label(obj, "lb_next_kill_number", {215, 465, 0}, {60, 34},
                                    std::to_string(kKillStep), {.fontSize = 26});

    // The field: the monsters walk in under father; the lord's fighter joins the panel beside it.
    h.father = b.Group(obj, "father", {kFieldX, 0, 0});
    h.sprmonster = Haomoonmonster::CreateTemplate(h.father)->gameObject();
    // Room for a whole raid's monsters, so spawning does not make the list reallocate.
    h.monster.reserve(kMonsters);

    // The potion and the four skills along the bottom.
    constexpr float kButtonsY = -450;
    constexpr float kCaptionsY = -530;
    h.btnpo = b.Button(obj, "btnpo", {-275, kButtonsY, 0}, {110, 110}, kNoPotion, "OnUseHp");
    // The button draws on the sprite of its own object. TakePotion and SwitchPotionOff therefore
    // write a picture to both, to keep them in agreement.
    h.spr_use = h.btnpo->gameObject()->GetComponent<ui::Sprite>();
    h.spr_skill0 = b.Sprite(obj, "spr_skill0", {-275, kButtonsY, 0}, "스킬사용가능", {124, 124}, 4);
    h.lb_number_of_use =
        b.Label(obj, "lb_number_of_use", {-275, kCaptionsY, 0}, {110, 34}, {}, {.fontSize = 24});
    struct SkillButton {
        const char* name;
        const char* sprite;
        const char* method;
        const char* caption;
        ui::Sprite* P_HAOMOON::*fill;
        ui::Label* P_HAOMOON::*label;
    };
    constexpr std::array<SkillButton, 4> kButtons = {{
        {"btn_Ulti", "하오문필살", "OnUlti", "필살", &P_HAOMOON::spr_skill1, &P_HAOMOON::lb_cooltime_ulti},
        {"btn_Splash", "하오문발검", "OnSplsh", "발검", &P_HAOMOON::spr_skill2,
         &P_HAOMOON::lb_cooltime_splsh},
        {"btn_Awakening", "하오문각성", "OnUseAwakening", "각성", &P_HAOMOON::spr_skill3,
         &P_HAOMOON::lb_cooltime_awakening},
        {"btn_Smite", "하오문강타", "OnSmite", "강타", &P_HAOMOON::spr_skill4, &P_HAOMOON::lb_cooltime_smite},
    }};
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const SkillButton& s = kButtons[i];
        // Gives 110-wide buttons at x -140, -10, 120 and 250, leaving 20 between neighbours.
        const float x = -140 + 130 * static_cast<float>(i);
        b.Button(obj, s.name, {x, kButtonsY, 0}, {110, 110}, s.sprite, s.method);
        ui::Sprite* fill =
            b.Gauge(obj, std::string(s.name) + "_fill", {x, kButtonsY, 0}, "스킬쿨타임", {110, 110}, 4);
        fill->fillDirection = ui::Sprite::FillDirection::Radial360;
        h.*(s.fill) = fill;
        ui::Label* label =
            b.Label(obj, std::string(s.name) + "_cool", {x, kButtonsY, 0}, {100, 50}, {}, {.fontSize = 36});
        label->depth = 6;
        h.*(s.label) = label;
        b.Label(obj, std::string(s.name) + "_caption", {x, kCaptionsY, 0}, {110, 34}, s.caption,
                {.fontSize = 24});
    }
    // Closed from the start: no clock, no monsters.
    h.WriteClosedState();
    return self;
}

void P_HAOMOON::Awake() {
    g_Instance = this;
}

// The pointer is cleared only while it still points here, so a panel destroyed late does not wipe
// out one that has taken its place.
void P_HAOMOON::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

const eng::MethodTable& P_HAOMOON::Methods() const {
    // AddMonster is listed for Invoke and CancelInvoke, the other names for the buttons that
    // Create builds.
    static const auto table = eng::MethodTable::Of<P_HAOMOON>(
        {
            {"AddMonster", &P_HAOMOON::AddMonster},
            {"OnUseHp", &P_HAOMOON::OnUseHp},
            {"OnUlti", &P_HAOMOON::OnUlti},
            {"OnSplsh", &P_HAOMOON::OnSplsh},
            {"OnUseAwakening", &P_HAOMOON::OnUseAwakening},
            {"OnSmite", &P_HAOMOON::OnSmite},
            {"OnCancel", &P_HAOMOON::OnCancel},
            {"OnReward", &P_HAOMOON::OnReward},
        },
        &Behaviour::Methods());
    return table;
}

bool P_HAOMOON::IsOpen() const {
    return p_Pop && attach::Shown(*p_Pop->gameObject());
}

bool P_HAOMOON::LordFallen() const {
    const HaomoonBattle* lord = Lord();
    return !lord || lord->Fallen();
}

// ---- Entry, opening and closing ----

void P_HAOMOON::OnEnter() {
    if (count == 0) {
        if (P_HAOMOON_MSG* offer = P_HAOMOON_MSG::g_Instance) offer->EnablePOP(true);
        return;
    }
    if (cPopMsg* box = cPopMsg::g_Instance)
        box->EnablePOP(true, eng::text::Concat({kConfirmEntry, std::to_string(count), " / 3)"}), "OnHao");
}

void P_HAOMOON::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        WriteClosedState();
        return;
    }
    // An entry the server grants again while a raid runs (a reply after the overlay gave up
    // waiting) would restart it at full HP with one monster more.
    if (IsOpen()) {
        eng::Log::Warning("Raid: already open, the second opening is ignored");
        return;
    }
    // Both flags start over with the raid; a bBonusIn_ left from the last one would make TakeBonus
    // drop this raid's bonus.
    bBonusAsked_ = bBonusIn_ = false;
    if (spr_HaomoonBG)
        spr_HaomoonBG->spriteName =
            eng::text::Concat({kBackground, std::to_string(eng::Random::Range(1, 4))});
    // Has to come before AddMonster below, which brings no one while IsOpen() is false.
    if (stack) stack->EnablePOP(true, p_Pop);
    // The first stage lasts 7 s, not the 10 s that WriteClosedState leaves here. Stage, kills and
    // cool-down counters are not written on opening: they stand as the last close, or Create, left
    // them.
    maintime = kFirstStageSeconds;
    // A raid that ran out of potions left the button disabled. It is enabled before TakePotion,
    // which may switch it off again when no potion is equipped.
    if (btnpo) btnpo->enabled = true;
    for (ui::Sprite* fill : {spr_skill1, spr_skill2, spr_skill3, spr_skill4})
        SetFill(fill, 1);
    if (HaomoonBattle* lord = Lord()) lord->lage = 0;
    LbUpdate();
    // Stage 1's single monster. RunStageClock spawns on a change of stage, so its first spawn
    // belongs to stage 2.
    AddMonster();
    bolfin = true;
    ReadLordFigures();
    TakePotion();
}

// The figures as the lord-info reply sent them: critical and block without the field's skill bonuses.
void P_HAOMOON::ReadLordFigures() {
    HaomoonBattle* lord = Lord();
    if (!lord) return;
    // With no LordState the default figures are used, so Setuser still gets a full set.
    const LordState::Figures f =
        LordState::g_Instance ? LordState::g_Instance->figures : LordState::Figures{};
    lord->Setuser(static_cast<float>(f.nAttack), static_cast<float>(f.nMaxHp), f.fCritical, f.fBlock,
                  static_cast<float>(f.nDefense), f.fEvasion, static_cast<float>(f.nLevel));
    // Takes the lord out of the kResult state that AddReward set at the end of an earlier raid.
    lord->aniset = HaomoonBattle::kStay;
}

void P_HAOMOON::TakePotion() {
    const P_Inventory* window = P_Inventory::g_Instance;
    const G_EquitSlot* slot =
        window && kPotionSlot < window->lEquitItem.size() ? window->lEquitItem[kPotionSlot].get() : nullptr;
    const int32_t item = slot ? slot->ItemNumber() : 0;
    // An empty count shows a single potion.
    const bool counted = slot && slot->amount.kind == items::ItemAmount::Kind::Count;
    // A stack of 12 is cut to 3 and shows as 3/3; a stack of 2 shows as 2/3.
    potion = counted ? std::min(slot->amount.value, kMaxPotions) : 1;
    SetText(lb_number_of_use, eng::text::Concat({std::to_string(potion), "/3"}));
    Show(spr_skill0, true);
    constexpr int32_t kFirstPotion = 66;
    constexpr int32_t kLastPotion = 68;
    // An empty slot has item 0 and ends here too. The count and label written above are taken
    // back, so potion is 0 and OnUseHp asks the server for nothing.
    if (item < kFirstPotion || item > kLastPotion) {
        potion = 0;
        pokind = 0;
        SwitchPotionOff();
        SetText(lb_number_of_use, {});
        return;
    }
    // Items 66, 67 and 68 become heal kinds 0, 1 and 2, which OnPotionEat hands to the lord. The
    // item number itself serves as the picture's name.
    pokind = item - kFirstPotion;
    const std::string picture = std::to_string(item);
    if (btnpo) btnpo->normalSprite = picture;
    if (spr_use) spr_use->spriteName = picture;
}

void P_HAOMOON::SwitchPotionOff() {
    if (spr_use) spr_use->spriteName = kNoPotion;
    if (btnpo) {
        btnpo->normalSprite = kNoPotion;
        btnpo->enabled = false;
    }
    Show(spr_skill0, false);
}

// Writes the state the next raid starts from, which is why Create calls it as well. A new field
// that changes during a raid needs its reset here or in the opening branch of EnablePOP.
void P_HAOMOON::WriteClosedState() {
    for (ui::Sprite* fill : {spr_skill1, spr_skill2, spr_skill3, spr_skill4})
        SetFill(fill, 0);
    for (ui::Label* label : {lb_cooltime_ulti, lb_cooltime_splsh, lb_cooltime_awakening, lb_cooltime_smite})
        SetText(label, {});
    bolfin = false;
    ready = 0;
    maintime = kStageSeconds;
    bolpo = bolun = bolxr = bolup = false;
    // These four equal the entries of skillcool, so the skills count as cooled down and can be
    // used from the start of a raid. Change the two sets together.
    po = 60;
    un = 80;
    criti = 100;
    criup = 120;
    stage = 1;
    kill = 0;
    EXP = 0;
    nextkill = kKillStep;
    SetText(lb_next_kill_number, std::to_string(nextkill));
    // A closed raid sends nothing more: the fallen lord's second bonus ask goes with it.
    if (HaomoonBattle* lord = Lord()) {
        lord->OffAwakeing();
        lord->StopAllRoutines();
    }
    // The list empties together with ready, set to 0 above; otherwise the next raid would begin
    // with arrivals that no longer stand there.
    failed();
    CancelSpawns();
}

void P_HAOMOON::CancelSpawns() {
    CancelInvoke("AddMonster");
}

// ---- Every frame ----

void P_HAOMOON::Update() {
    // Runs while closed as well. The clock then stops at bolfin and the cool-downs at their four
    // flags, all written false by WriteClosedState.
    clearmis();
    RunStageClock();
    RunCooldowns();
}

void P_HAOMOON::clearmis() {
    // The index moves on only past a standing figure: after an erase the next entry has slid into
    // place i and must be looked at as well.
    for (size_t i = 0; i < monster.size();) {
        Haomoonmonster* m = monster[i].get();
        // nmaxHP is treated as the HP left: at 0 or below the monster has fallen.
        if (m && m->nmaxHP > 0) {
            ++i;
            continue;
        }
        // m is read out beforehand because its entry is gone after this line. erase keeps the
        // order of the rest, so the oldest monster left becomes the first.
        monster.erase(monster.begin() + static_cast<std::ptrdiff_t>(i));
        // A figure gone some other way was never counted as standing here.
        if (!m) continue;
        --ready;
        eng::GameObject::Destroy(m->gameObject(), kRemoveDelay);
        desmon();
    }
}

void P_HAOMOON::desmon() {
    // Counts 5, 4, 3, 2, 1 and starts over: the first kill turns 5 into 4, the fifth turns 1 back
    // into 5.
    nextkill = nextkill == 1 ? kKillStep : nextkill - 1;
    ++kill;
    SetText(lb_kill_number, std::to_string(kill));
    SetText(lb_next_kill_number, std::to_string(nextkill));
}

void P_HAOMOON::RunStageClock() {
    // Stage 25 has no time limit: the clock stops there and no further spawns are planned.
    if (!bolfin || stage >= kLastStage) return;
    maintime -= eng::Time::deltaTime;
    SetText(lb_step, eng::text::FormatN0(maintime));
    if (maintime > 0) return;
    // The time is set, not added, so a frame's overshoot is dropped: ending at -0.02 still gives a
    // full 10 s. One call moves on by one stage at most.
    maintime = kStageSeconds;
    ++stage;
    SetText(lbstage, StageText(stage));
    const int32_t spawns = SpawnsOfStage(stage);
    if (spawns > 0) AddMonster();
    // The first monster has come at once, so the timed ones start at i = 1: stage 19 brings its
    // others after 3 and 6 s. They take their kind from the stage at that later moment.
    for (int32_t i = 1; i < spawns; ++i)
        Invoke("AddMonster", kSpawnStep * static_cast<float>(i));
}

void P_HAOMOON::RunCooldowns() {
    for (size_t i = 0; i < Skills().size(); ++i) {
        const Skill& s = Skills()[i];
        if (!(this->*s.running)) continue;
        float& counter = this->*s.counter;
        const float cooldown = skillcool[i];
        counter += eng::Time::deltaTime;
        // 15 s into the ultimate's 60 the fill stands at 0.25 and the label at 45. A cool-down of
        // 0 counts as full, which avoids a division by zero.
        SetFill(this->*s.fill, cooldown > 0 ? counter / cooldown : 1);
        SetText(this->*s.label, eng::text::FormatN0(cooldown - counter));
        // The counter is left at or above the cool-down, which is the condition PressSkill tests
        // for a skill that can be used.
        if (counter >= cooldown) {
            this->*s.running = false;
            Show(this->*s.label, false);
        }
    }
}

void P_HAOMOON::LbUpdate() {
    SetText(lb_kill_number, std::to_string(kill));
    SetText(lb_next_kill_number, std::to_string(nextkill));
    SetText(lb_step, eng::text::FormatGeneralSingle(maintime));
    SetText(lbstage, StageText(stage));
}

// ---- Monsters ----

void P_HAOMOON::AddMonster() {
    // A spawn due after the raid has ended or closed brings no one.
    if (!IsOpen() || !sprmonster || !father) return;
    eng::GameObject* obj = eng::GameObject::Instantiate(sprmonster, father);
    if (!obj) return;
    obj->localScale = {1, 1, 1};
    auto* m = obj->GetComponent<Haomoonmonster>();
    if (!m) {
        eng::GameObject::Destroy(obj);
        return;
    }
    monster.emplace_back(m);
    const Kind& kind = KindOfStage(stage);
    m->name = kind.name;
    // Has to precede the sprite lines below, which read walk1 and walk from the chosen poses.
    m->SetPoses(kind.name);
    if (m->charter) {
        m->charter->spriteName = m->poses->walk1;
        if (kind.atlas) m->charter->atlas = kind.atlas;
    }
    if (m->ani) m->ani->namePrefix = m->poses->walk;
    m->SetMonster(kKindLevel, kind.attack, kKindCritical, kKindBlock, kKindEvasion, kind.hp);
    for (const EffectPlaces& e : kEffectPlaces) {
        if (m->name != e.kind) continue;
        eng::GameObject* effects[] = {m->effect1, m->effect2, m->effect3};
        for (size_t i = 0; i < e.places.size(); ++i)
            if (effects[i]) effects[i]->localPosition = {e.places[i].x, e.places[i].y, 0};
    }
    const auto y = static_cast<float>(eng::Random::Range(kLowestY, kHighestY + 1));
    // y -65 gives depth 165 and y 55 gives 45, so figures lower on the field are drawn over those
    // behind them.
    if (m->charter) m->charter->depth = kFieldDepth - static_cast<int>(y);
    obj->SetActive(true);
    if (ui::TweenPosition* walk = m->walk) {
        walk->from = {kWalkFromX, y, 0};
        walk->to = {kArrivedX, y, 0};
        walk->duration = kWalkSeconds;
        walk->enabled = true;
        // The ends and the duration are written first, so the walk restarts with this monster's
        // own row: 483 to -105 is 588 units in 3 s, or 196 a second.
        walk->ResetToBeginning();
        walk->PlayForward();
    }
}

// The bound is written i + 1 < size() because size() - 1 would wrap around on an empty list. Of
// three monsters, entries 0 and 1 are hit.
void P_HAOMOON::OnSPlash(float nakt) {
    // Every monster but the last; with fewer than two, none.
    for (size_t i = 0; i + 1 < monster.size(); ++i)
        if (Haomoonmonster* m = monster[i].get()) m->fight(nakt);
}

// Destroys the figures at once and counts nothing, unlike clearmis: monsters removed here add no
// kill and do not move the next-kill label.
void P_HAOMOON::failed() {
    for (const eng::Ref<Haomoonmonster>& m : monster)
        if (m) eng::GameObject::Destroy(m->gameObject());
    monster.clear();
}

// ---- Buttons ----

void P_HAOMOON::PressSkill(const Skill& s) {
    HaomoonBattle* lord = Lord();
    // A fallen lord (or one lying so after the result) uses no skill.
    if (!lord || lord->Fallen()) return;
    // The distance from the table's start is the skill's index, so s has to be an element of
    // Skills() itself; a copy would give a meaningless index.
    const size_t i = static_cast<size_t>(&s - Skills().data());
    float& counter = this->*s.counter;
    // A press during the cool-down is dropped before anything changes, so it neither restarts the
    // counter nor plays the sound.
    if (counter < skillcool[i]) return;
    counter = 0;
    this->*s.running = true;
    SetFill(this->*s.fill, 0);
    Show(this->*s.label, true);
    s.effect(*lord);
    if (s.sound >= 0) Play(static_cast<SOUNDIDX01>(s.sound));
}

void P_HAOMOON::OnUlti() {
    PressSkill(Skills()[0]);
}

void P_HAOMOON::OnSplsh() {
    PressSkill(Skills()[1]);
}

void P_HAOMOON::OnUseAwakening() {
    PressSkill(Skills()[2]);
}

void P_HAOMOON::OnSmite() {
    PressSkill(Skills()[3]);
}

void P_HAOMOON::OnUseHp() {
    if (potion == 0) {
        SwitchPotionOff();
        return;
    }
    const HaomoonBattle* lord = Lord();
    if (!lord || lord->Fallen() || lord->nmaxHP <= 0) return;
    // Nothing is spent here. The potion is taken off and the lord healed in OnPotionEat, after the
    // server's acceptance.
    if (cSocketProcess* process = Process()) process->req_HaomooonPotionEat();
}

// Enables the button first and switches it off at the end if that was the last potion, so the
// order matters. From 3 the label goes to 2/3; from 1 it goes to 0/3 and the button loses its
// picture.
void P_HAOMOON::OnPotionEat() {
    if (btnpo) btnpo->enabled = true;
    Show(spr_skill0, true);
    --potion;
    if (HaomoonBattle* lord = Lord()) lord->heal(pokind);
    SetText(lb_number_of_use, eng::text::Concat({std::to_string(potion), "/3"}));
    if (potion >= 1) return;
    SetText(lb_number_of_use, "0/3");
    SwitchPotionOff();
}

void P_HAOMOON::OnCancel() {
    P_HAOMOON_RESULT* result = P_HAOMOON_RESULT::g_Instance;
    if (result && result->IsShown()) {
        // The report goes out before the raid is closed, since closing sets kill and EXP to 0.
        if (cSocketProcess* process = Process()) process->req_HaomooonResult(kill, EXP);
        EnablePOP(false);
        result->EnablePOP(false);
        return;
    }
    if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(true, kQuitText, "OnHaoFin");
}

void P_HAOMOON::OnReward() {
    if (P_HAOMOON_REWARD* table = P_HAOMOON_REWARD::g_Instance) table->EnablePOP(true);
}

// ---- The end ----

void P_HAOMOON::endsall() {
    if (stage == kLastStage && ready == 0) AskBonus();
}

void P_HAOMOON::AskBonus() {
    // Notes the ask only for an open raid; TakeBonus drops an answer when this flag is not set.
    // The request itself is sent either way.
    if (IsOpen()) bBonusAsked_ = true;
    if (cSocketProcess* process = Process()) process->req_HaomooonBonus();
}

void P_HAOMOON::TakeBonus(int32_t item, int32_t value) {
    // Only the raid on screen takes its bonus, once: a reply to the fall's second ask, or one that
    // comes after the report, would open the result again and report once more.
    if (!IsOpen() || !bBonusAsked_ || bBonusIn_) {
        eng::Log::Warning("Raid: a bonus with no raid awaiting one, dropped");
        return;
    }
    bBonusIn_ = true;
    if (P_HAOMOON_RESULT* result = P_HAOMOON_RESULT::g_Instance) {
        // The bonus is in place before AddReward opens the pop-up.
        result->nAddItem = item;
        result->nAddItemValue = value;
    }
    AddReward();
}

void P_HAOMOON::AddReward() {
    // Stops the fight first: figures gone, clock halted, timed spawns cancelled. This happens even
    // if there is no result pop-up to show. kill and EXP stay, because the rewards below and the
    // report in OnCancel read them.
    failed();
    bolfin = false;
    CancelSpawns();
    if (HaomoonBattle* lord = Lord()) lord->aniset = HaomoonBattle::kResult;
    P_HAOMOON_RESULT* result = P_HAOMOON_RESULT::g_Instance;
    if (!result) return;
    result->EnablePOP(true);
    const P_HAOMOON_RESULT::RewardRow& row = P_HAOMOON_RESULT::RewardOf(kill);
    // 20 kills give 75 x 20 = 1500 and 15 x 20 = 300. A row with fullExp shows the EXP of the
    // complete schedule instead of what was gathered.
    result->SetRes(stage, row.items[0], row.items[1], row.items[2], row.items[3], row.items[4], 75 * kill,
                   15 * kill, row.fullExp ? FullRaidExp() : EXP);
}
