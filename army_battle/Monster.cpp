/*
 * Plays one figure of the battlefield, the lord or a monster, as a state set by SetAni plus a tick
 * counter. Update gathers time and runs Tick, whose method for the state sets pose, sound and
 * sparks and, for a struck figure, calls TakeBlow. TakeBlow reads both fighters from
 * BattleManager, works out the damage, lowers the HP through SetHP and at zero goes to MonsterDied
 * or LordDied. Drops run apart from this: AddBoxItem stores them, DropBox shows the boxes, OnBox
 * opens them, and LightStep and TurnItems reveal the items.
 */
#include "army_battle/Monster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "army_battle/AutoHunt.h"
#include "army_battle/BattleManager.h"
#include "army_battle/BattleSpot.h"
#include "army_battle/BoxAnimation.h"
#include "core/AnimationItem.h"
#include "core/Config.h"
#include "core/SOUND01.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/text/Concat.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_DrugStore.h"
#include "heroes_items/P_Inventory.h"
#include "town/MainGameUIManager.h"

using eng::GameObject;
namespace ui = eng::ui;

namespace {

// Damage ticks of the struck battle monster by the lord's skill of the turn.
constexpr std::array<Monster::SkillDamage, 5> kSkillDamage = {{
    {0, 2, 1, 1, 1.0f, true},
    {1, 2, 1, 2, 1.0f, true},
    {2, 2, 1, 1, 1.2f, false},
    {4, 3, 2, 3, 1.3f, false},
    {5, 3, 2, 5, 2.0f, false},
}};

// A figure in front while it strikes, behind while it is struck.
constexpr int kAttackDepth = 21;
constexpr int kReactDepth = 20;
// Drop boxes lie in front of the fallen body; the items float above everything of the figure.
constexpr int kBoxDepth = 22;
constexpr int kItemDepth = 30;
// Spark and effect frames.
constexpr float kSparkFrame = 0.1f;
constexpr int32_t kSparkFrames = 2;
constexpr const char* kResurrectionIcon = "부활아이콘";
constexpr float kResurrectionFrame = 0.4f;
constexpr int32_t kResurrectionFrames = 4;
constexpr float kAutoPotionDelay = 0.5f;
// Share of the gauge taken off per frame, not per second: from full to empty the trailing bar
// needs 100 frames.
constexpr float kTrailStep = 0.01f;

// How the floating text looks in each style: size, colour and the gradient's two ends.
struct LabelLook {
    int fontSize;
    eng::Color color;
    eng::Color top;
    eng::Color bottom;
};

constexpr eng::Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// Indexed by the style given to SetLabelState: 0 a critical blow, 1 a plain blow, 2 an evasion, 3
// a block.
constexpr std::array<LabelLook, 4> kLabelLooks = {{
    {32, Rgb(255, 255, 255), Rgb(255, 150, 0), Rgb(237, 0, 0)},
    {28, Rgb(255, 255, 255), Rgb(255, 247, 126), Rgb(255, 162, 0)},
    {22, Rgb(206, 251, 255), Rgb(255, 255, 255), Rgb(255, 255, 255)},
    {22, Rgb(243, 243, 243), Rgb(255, 255, 255), Rgb(255, 255, 255)},
}};

// The floating text rises and fades.
constexpr eng::Vec3 kStateFrom{0, 130, 0};
constexpr eng::Vec3 kStateTo{0, 165, 0};
constexpr float kStateSeconds = 0.8f;
// The fade waits for half of the rise and lasts the other 0.4 seconds, so both end together at
// 0.8.
constexpr float kStateFadeDelay = 0.4f;

// Callers pass raw values, such as the share of a negative HP or a gauge pushed past full, and
// rely on the clamp here.
void SetFill(ui::Sprite* s, float fill) {
    if (s) s->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

// A maximum of zero gives an empty bar instead of a division by zero. 30 of 120 gives 0.25.
float Share(int32_t now, int32_t max) {
    return max > 0 ? static_cast<float>(now) / static_cast<float>(max) : 0.0f;
}

void Show(const ui::Widget* w, bool on) {
    if (w && w->gameObject()) w->gameObject()->SetActive(on);
}

void Play(SOUNDIDX01 idx) {
    if (SOUND01* sound = SOUND01::Instance) sound->play(idx, 0, false);
}

void PlayRandomAttack() {
    constexpr std::array<SOUNDIDX01, 3> kAttacks = {SOUNDIDX01::USER_ATTACK, SOUNDIDX01::USER_ATTACK2,
                                                    SOUNDIDX01::USER_ATTACK3};
    // The upper bound is not drawn, so the index is 0, 1 or 2.
    Play(kAttacks[static_cast<size_t>(eng::Random::Range(0, 3))]);
}

void Aura() {
    if (P_Inventory* lord = P_Inventory::g_Instance) lord->Aura();
}

void MissAura() {
    if (P_Inventory* lord = P_Inventory::g_Instance) lord->missAura();
}

void SkillAura() {
    if (P_Inventory* lord = P_Inventory::g_Instance) lord->skillAura();
}

void ClearPendingSkill() {
    MainGameUIManager* town = MainGameUIManager::g_Instance;
    if (town) town->nSkillType = 0;
}

// A death drops a chosen skill that was not used yet, except the awakening, which waits for the next
// fight.
void DropPendingSkill() {
    MainGameUIManager* town = MainGameUIManager::g_Instance;
    if (town && town->nSkillType != 3) town->nSkillType = 0;
}

void HideStun(const BattleManager& field) {
    if (Monster* battle = field.Monster_Battle.get()) Show(battle->spr_Sturn, false);
}

// Keeps a 64-bit result inside int32_t, where a plain cast could turn a large loss into a positive
// HP.
int32_t ClampToInt(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// ---- Drop boxes ----

// The fields of one box and its item, by slot.
struct BoxSlot {
    // Pointers to members let one loop serve the five numbered sets of fields, read as
    // this->*(slot.btn_Box).
    GameObject* Monster::*obj_Item;
    ui::Button* Monster::*btn_Box;
    ui::Sprite* Monster::*spr_Item;
    ui::Sprite* Monster::*spr_Light;
    ui::Label* Monster::*lb_Value;
    int32_t Monster::*nBoxItemType;
    int32_t Monster::*nBoxItemValue;
    eng::Vec3 boxPlace;   // where the box lands by its default clip
    eng::Vec3 itemPlace;  // the item above the body
};

// Row order matters: row 0 is box 1. Create numbers the objects by it, AddBoxItem fills the slots
// in it, SetItem looks up row n - 1, and the columns of kDrops follow it.
const std::array<BoxSlot, 5> kBoxSlots = {{
    {&Monster::obj_Item1,
     &Monster::btn_Box1,
     &Monster::spr_Item1,
     &Monster::spr_Light1,
     &Monster::lb_Value1,
     &Monster::nBoxItemType1,
     &Monster::nBoxItemValue1,
     {-40, -50, 0},
     {-100, 150, 0}},
    {&Monster::obj_Item2,
     &Monster::btn_Box2,
     &Monster::spr_Item2,
     &Monster::spr_Light2,
     &Monster::lb_Value2,
     &Monster::nBoxItemType2,
     &Monster::nBoxItemValue2,
     {40, -50, 0},
     {-50, 150, 0}},
    {&Monster::obj_Item3,
     &Monster::btn_Box3,
     &Monster::spr_Item3,
     &Monster::spr_Light3,
     &Monster::lb_Value3,
     &Monster::nBoxItemType3,
     &Monster::nBoxItemValue3,
     {0, -64, 0},
     {0, 150, 0}},
    {&Monster::obj_Item4,
     &Monster::btn_Box4,
     &Monster::spr_Item4,
     &Monster::spr_Light4,
     &Monster::lb_Value4,
     &Monster::nBoxItemType4,
     &Monster::nBoxItemValue4,
     {-80, -34, 0},
     {50, 150, 0}},
    {&Monster::obj_Item5,
     &Monster::btn_Box5,
     &Monster::spr_Item5,
     &Monster::spr_Light5,
     &Monster::lb_Value5,
     &Monster::nBoxItemType5,
     &Monster::nBoxItemValue5,
     {80, -34, 0},
     {100, 150, 0}},
}};

// The boxes a drop count shows and the clip of each: null not shown, "" its default clip. Any
// other count shows none.
constexpr std::array<std::array<const char*, 5>, 5> kDrops = {{
    {"", nullptr, nullptr, nullptr, nullptr},
    {"", "", nullptr, nullptr, nullptr},
    {"", "", BoxAnimation::kBesideTwo, nullptr, nullptr},
    {"", "", BoxAnimation::kAmongFour, "", nullptr},
    {"", "", BoxAnimation::kAmongFour, "", ""},
}};

constexpr const char* kClosedBox = "item_box01";
constexpr const char* kOpenBox = "item_box02";
constexpr float kOpenDelay = 1;
constexpr float kLightStep = 0.2f;
constexpr std::array<const char*, 3> kLightFrames = {"item_light0", "item_light1", "item_light2"};
constexpr float kTurnStep = 10;  // degrees a frame: one turn in 36 frames
// A window around 270 degrees instead of an exact match, since the angle is a float. It is
// narrower than kTurnStep, so one turn meets it once: 260, 270, 280.
constexpr float kRevealFrom = 268;
constexpr float kRevealTo = 272;
constexpr float kTurnEnd = 2;

// An angle as it reads back: 0 up to (not including) 360.
float ReadBack(float degrees) {
    // fmod keeps the sign of its input, so -10 stays -10 and needs the added turn to become 350.
    const float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

bool Active(const ui::Widget* w) {
    return w && w->gameObject() && w->gameObject()->activeInHierarchy();
}

// Adds the frame player to the sprite's own object and links the two. The sprite must not be null.
AnimationItem* Animated(ui::Sprite* s) {
    auto* ani = s->gameObject()->AddComponent<AnimationItem>();
    ani->spr_Item = s;
    return ani;
}

}  // namespace

// ---- Damage arithmetic ----

bool Monster::SkillDamage::Hits(int32_t tick) const {
    // With firstTick 3, step 2 and count 3 the blows fall on ticks 3, 5 and 7; tick 9 fails the
    // count. The first test also keeps the difference from going negative, and step must not be
    // zero.
    if (tick < firstTick || (tick - firstTick) % step != 0) return false;
    return (tick - firstTick) / step < count;
}

// Null for a skill without a row, such as 3; TakeBlow then deals nothing.
const Monster::SkillDamage* Monster::DamageOf(int32_t nSkillType) {
    for (const SkillDamage& row : kSkillDamage)
        if (row.nSkillType == nSkillType) return &row;
    return nullptr;
}

// Doubles for a critical blow first and divides by three for a block after. With A 100, D 40,
// blocked and critical, 60 becomes 120 and then 40.
float Monster::BlowDamage(int32_t A, int32_t D, float factor, bool whole, bool blocked, bool critical) {
    if (whole) {
        // Taken in 64 bits, so neither the difference nor its double can overflow.
        const int64_t X = static_cast<int64_t>(A) - D;
        // An attack that does not beat the defence still deals 1, or 2 when critical, and a block
        // does not lower that.
        if (X <= 0) return critical ? 2.0f : 1.0f;
        const int64_t hit = critical ? 2 * X : X;
        return static_cast<float>(blocked ? hit / 3 : hit);
    }
    // The factor raises the attack before the defence is taken off: A 100, D 40 and factor 1.5
    // give 110, not 90.
    const float X = static_cast<float>(A) * factor - static_cast<float>(D);
    if (X <= 0) return critical ? 2.0f : 1.0f;
    const float hit = critical ? 2 * X : X;
    return blocked ? hit / 3 : hit;
}

// Halves go to the even neighbour: 2.5 costs 2 HP and 3.5 costs 4. SetHP and HPAfter both go
// through here, so a forecast and the real blows agree.
int32_t Monster::HPLost(float damage) {
    return eng::text::RoundHalfEvenToInt(damage);
}

// Each blow is rounded before it is multiplied: three blows of 2.5 take 100 HP to 94. The result
// is not clamped and may be negative.
int64_t Monster::HPAfter(int32_t HP, int32_t blows, float damage) {
    return static_cast<int64_t>(HP) - static_cast<int64_t>(blows) * HPLost(damage);
}

// ---- Building ----

Monster* Monster::Create(const char* name, GameObject* parent) {
    // Builds the figure with its effects, boxes, items and icon hidden; later states only switch
    // them on. A pointer field added here also has to be added to OnCloned.
    GameObject* obj = GameObject::Create(name, parent);
    auto* self = obj->AddComponent<Monster>();
    Monster& m = *self;
    m.strName = name;
    const ui::WidgetBuilder b(self);

    // Under the figure: the boss floor, the shadow and the awakening glow.
    m.ani_bottomEffect =
        Animated(b.Sprite(obj, "ani_bottomEffect", {0, -60, 0}, "보스몬스터바닥1", {170, 50}, 17));
    m.ani_bottomEffect->gameObject()->SetActive(false);
    m.spr_Shadow = b.Sprite(obj, "spr_Shadow", {5, -55, 0}, "그림자", {100, 24}, 18);
    m.spr_PowerUp = b.Sprite(obj, "spr_PowerUp", {0, 0, 0}, "각성1", {170, 170}, 19);
    Animated(m.spr_PowerUp)->str_Frame = "각성";
    m.spr_PowerUp->gameObject()->SetActive(false);

    m.spr_Characters = b.Sprite(obj, "spr_Characters", {}, m.strName + "_대기1", {110, 130}, kReactDepth);
    m.btn_Figure = b.TapArea(obj, "btn_Figure", {}, {100, 130}, "OnMonster");

    // Sparks and the block effect play once and hide themselves.
    m.ani_Spark = Animated(b.Sprite(obj, "ani_Spark", {-30, 10, 0}, "spark0_1", {110, 110}, 23));
    m.ani_Spark2 = Animated(b.Sprite(obj, "ani_Spark2", {-50, 35, 0}, "spark1_1", {110, 110}, 23));
    m.ani_Spark3 = Animated(b.Sprite(obj, "ani_Spark3", {-10, -15, 0}, "spark1_1", {110, 110}, 23));
    m.ani_Defense = Animated(b.Sprite(obj, "ani_Defense", {-25, 0, 0}, "일기토막기1", {110, 110}, 23));
    for (AnimationItem* ani : {m.ani_Spark, m.ani_Spark2, m.ani_Spark3, m.ani_Defense})
        ani->spr_Item->enabled = false;
    m.spr_Sturn = b.Sprite(obj, "spr_Sturn", {0, 60, 0}, "기절", {70, 30}, 24);
    m.spr_Sturn->gameObject()->SetActive(false);

    // The bars over the head: background, trailing and current HP, the skill gauge and the level.
    GameObject* bars = b.Group(obj, "HPBar", {0, 80, 0});
    m.spr_BG_HP = b.Sprite(bars, "spr_BG_HP", {}, "에너지바_몬스터", {110, 18}, 24);
    // The trailing bar lies one depth behind the current one, so it shows only where the current
    // HP has already dropped away.
    m.spr_HPPastGage = b.Gauge(bars, "spr_HPPastGage", {12, 0, 0}, "에너지바_지난", {80, 8}, 25);
    m.spr_HPNowGage = b.Gauge(bars, "spr_HPNowGage", {12, 0, 0}, "에너지바_현재", {80, 8}, 26);
    m.spr_SkillGage = b.Gauge(bars, "spr_SkillGage", {12, -8, 0}, "에너지바_스킬", {80, 4}, 26);
    m.spr_SkillGage->fillAmount = 0;
    m.lb_Level = b.Label(bars, "lb_Level", {-40, 0, 0}, {36, 28}, "1", {.fontSize = 20});
    m.lb_Level->depth = 27;

    // The drop boxes at the feet, and above the body the items they reveal, each on its light.
    for (const BoxSlot& slot : kBoxSlots) {
        // The row's position in the table gives the number in the name: the first row makes "1".
        const std::string n = std::to_string(&slot - kBoxSlots.data() + 1);
        ui::Button* box = b.Button(obj, "btn_Box" + n, slot.boxPlace, {46, 42}, kClosedBox, {});
        box->gameObject()->GetComponent<ui::Sprite>()->depth = kBoxDepth;
        box->gameObject()->AddComponent<BoxAnimation>()->place = slot.boxPlace;
        box->gameObject()->SetActive(false);
        m.*(slot.btn_Box) = box;
        GameObject* item = b.Group(obj, "obj_Item" + n, slot.itemPlace);
        m.*(slot.spr_Light) = b.Sprite(item, "spr_Light" + n, {}, kLightFrames[0], {62, 62}, kItemDepth - 1);
        m.*(slot.spr_Item) = b.Sprite(item, "spr_Item" + n, {}, {}, {44, 44}, kItemDepth);
        ui::Label* value = b.Label(item, "lb_Value" + n, {0, -32, 0}, {50, 24}, {}, {.fontSize = 18});
        value->depth = kItemDepth + 1;
        value->gameObject()->SetActive(false);
        m.*(slot.lb_Value) = value;
        item->SetActive(false);
        m.*(slot.obj_Item) = item;
    }

    m.lb_State = b.Label(obj, "lb_State", kStateFrom, {170, 44}, {}, {.fontSize = 28});
    m.lb_State->depth = 28;
    m.lb_State->applyGradient = true;
    // Both tweens start disabled, so the label stays still until SetLabelState runs them.
    GameObject* state = m.lb_State->gameObject();
    auto* rise = state->AddComponent<ui::TweenPosition>();
    rise->from = kStateFrom;
    rise->to = kStateTo;
    rise->duration = kStateSeconds;
    rise->enabled = false;
    auto* fade = state->AddComponent<ui::TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    fade->delay = kStateFadeDelay;
    fade->duration = kStateSeconds - kStateFadeDelay;
    fade->enabled = false;

    // The lord's resurrection icon, which opens the drug store.
    ui::Sprite* revive = b.Sprite(obj, "Ani_Die", {0, 205, 0}, "부활아이콘1", {70, 70}, 27);
    m.Ani_Die = Animated(revive);
    revive->gameObject()->AddComponent<ui::Button>()->SetOnClick(self, "OnDie");
    revive->gameObject()->SetActive(false);

    m.twPos = obj->AddComponent<ui::TweenPosition>();
    m.twPos->enabled = false;
    return self;
}

// Swaps each widget pointer for its counterpart in the clone. A pointer left out would not be led
// to the clone's own child, and its ticks could then draw on another figure.
void Monster::OnCloned(const eng::CloneMap& map) {
    for (ui::Sprite** s :
         {&spr_Shadow, &spr_Characters, &spr_HPNowGage, &spr_HPPastGage, &spr_SkillGage, &spr_BG_HP,
          &spr_Sturn, &spr_PowerUp, &spr_Item1, &spr_Item2, &spr_Item3, &spr_Item4, &spr_Item5, &spr_Light1,
          &spr_Light2, &spr_Light3, &spr_Light4, &spr_Light5})
        *s = map.Map(*s);
    for (ui::Label** l : {&lb_Level, &lb_State, &lb_Value1, &lb_Value2, &lb_Value3, &lb_Value4, &lb_Value5})
        *l = map.Map(*l);
    for (AnimationItem** a :
         {&ani_Spark, &ani_Spark2, &ani_Spark3, &ani_Defense, &Ani_Die, &ani_bottomEffect})
        *a = map.Map(*a);
    for (ui::Button** btn : {&btn_Figure, &btn_Box1, &btn_Box2, &btn_Box3, &btn_Box4, &btn_Box5})
        *btn = map.Map(*btn);
    for (GameObject** o : {&obj_Item1, &obj_Item2, &obj_Item3, &obj_Item4, &obj_Item5})
        *o = map.Map(*o);
    twPos = map.Map(twPos);
}

// Invoke and the buttons find their targets by these strings, so renaming a method means changing
// its entry and the callers' strings together. The table is built once, on the first call, and
// continues with Behaviour's own.
const eng::MethodTable& Monster::Methods() const {
    static const auto table = eng::MethodTable::Of<Monster>(
        {
            {"OnMonster", &Monster::OnMonster},
            {"OnAutoMonster", &Monster::OnAutoMonster},
            {"OnDie", &Monster::OnDie},
            {"EatPotion", &Monster::EatPotion},
            {"ClearMonster", &Monster::ClearMonster},
            {"DropBox", &Monster::DropBox},
            {"OnBox", &Monster::OnBox},
        },
        &Behaviour::Methods());
    return table;
}

void Monster::Start() {
    if (nCharacterTpye == 100) {
        if (spr_Characters) spr_Characters->atlas = "Characters1";
    } else if (nCharacterTpye == 0) {
        Pose("_대기2");
    }
}

// ---- Every frame ----

void Monster::Update() {
    if (bOpen) LightStep();
    if (bTurnItem) TurnItems();
    // A blow lowers the current bar at once, and the trailing bar then follows it down a little
    // each frame.
    if (spr_HPNowGage && spr_HPPastGage && spr_HPNowGage->fillAmount < spr_HPPastGage->fillAmount)
        SetFill(spr_HPPastGage, spr_HPPastGage->fillAmount - kTrailStep);
    fTime_Characters += eng::Time::deltaTime;
    // At most one tick runs per frame, however long the frame was, because the time is set back to
    // zero and not reduced by one tick.
    if (fTime_Characters < kTickSeconds) return;
    // Outside a fight only wandering moves on; a fighter's last pose holds until a battle monster exists.
    if (ani_State != Enum_BattleAni::STAY && ani_State != Enum_BattleAni::WALK) {
        // While a fighter is held here the time keeps growing, so its next tick comes on the first
        // frame that has a battle monster again.
        const BattleManager* field = BattleManager::g_Instance;
        if (!field || !field->Monster_Battle) return;
    }
    ++nFrame_Characters;
    fTime_Characters = 0;
    Tick();
}

// The count goes back to 0 and Update raises it before Tick, so the first tick of a new state is
// always number 1. The Tick methods below rely on that for their opening pose.
void Monster::SetAni(Enum_BattleAni state) {
    ani_State = state;
    nFrame_Characters = 0;
    fTime_Characters = 0;
}

void Monster::Tick() {
    const int32_t N = nFrame_Characters;
    switch (ani_State) {
        case Enum_BattleAni::STAY:
        case Enum_BattleAni::WALK:
            Pose(ani_State == Enum_BattleAni::STAY ? "_대기" : "_걷기", N);
            // Going back to 0 makes the poses alternate 1, 2, 1, 2.
            if (N >= 2) nFrame_Characters = 0;
            return;
        case Enum_BattleAni::ATTACK1:
            return TickAttack1();
        case Enum_BattleAni::ATTACK2:
            return TickAttack2();
        case Enum_BattleAni::SKILL:
            return TickBossSkill();
        case Enum_BattleAni::DEFENSE:
            return TickDefense();
        case Enum_BattleAni::EVASION:
            return TickEvasion();
        case Enum_BattleAni::HIT:
            return TickHit();
        case Enum_BattleAni::DIE:
            return TickDie();
        case Enum_BattleAni::SKILL1:
            return TickSkill1();
        case Enum_BattleAni::SKILL2:
            return TickSkill2();
        case Enum_BattleAni::SKILL3:
            return;  // the awakening has no animation of its own
        case Enum_BattleAni::SKILL4:
            return TickSkill4();
        case Enum_BattleAni::SKILL5:
            return TickSkill5();
    }
}

// Tick 1 is the opening pose. Each later tick is number 2, because the end of the method sets the
// count back to 1, and each one fills the gauge and sparks anew.
void Monster::TickAttack1() {
    StopResurrectionIcon();
    SetDepth(kAttackDepth);
    const int32_t N = nFrame_Characters;
    if (N == 1) {
        if (nType == kBeast) {
            Pose("_대기1");
        } else {
            Aura();
            if (IsLord()) SetAwakening("Atlas/Battle", "각성");
            Pose("_공격", 1);
        }
        return;
    }
    Pose("_공격", N);
    PlayRandomAttack();
    GaugeStep();
    Spark(ani_Spark, "spark0_");
    if (bAttackSuc && IsLord()) PlayRandomAttack();
    nFrame_Characters = 1;  // the striker repeats its blow for as long as it stays in the state
}

// An elite draws on every tick between the two pose sets, so its opening and its strike may come
// from different ones. Other types never draw, since the type is tested first.
void Monster::TickAttack2() {
    StopResurrectionIcon();
    SetDepth(kAttackDepth);
    const int32_t N = nFrame_Characters;
    if (nType == kBeast) {
        if (N == 1) {
            Pose("_대기1");
        } else {
            Pose("_공격", N);
            PlayRandomAttack();
        }
    } else if (nType == kElite && eng::Random::Range(0, 2) == 0) {
        Pose(N == 1 ? "_필살2" : "_필살3");
    } else if (N == 1) {
        if (IsLord() || nType == kElite) Aura();
        if (IsLord()) SetAwakening("Atlas/Battle", "각성");
        Pose("_2공격", 1);
    } else {
        Pose("_2공격", N);
        PlayRandomAttack();
    }
    if (N < 2) return;
    // Reached from tick 2 on; the opening pose neither fills the gauge nor sparks.
    GaugeStep();
    Spark(ani_Spark, "spark0_");
    if (!IsLord()) return;  // a monster's second attack keeps counting its poses
    PlayRandomAttack();
    nFrame_Characters = 1;
}

// Shows five ticks of poses and then holds the last one for as long as the state lasts.
void Monster::TickBossSkill() {
    SetDepth(kAttackDepth);
    const int32_t N = nFrame_Characters;
    if (N == 1) {
        Pose("_필살1");
    } else if (N == 2 || N == 4) {
        Spark(ani_Spark2, "spark1_");
        Spark(ani_Spark3, "spark1_");
        Pose("_필살2");
    } else if (N == 3 || N == 5) {
        Spark(ani_Spark, "spark1_");
        Pose("_필살3");
    } else if (N > 9) {
        // Parks the count: 10 goes back to 8, so it runs 9, 10, 9, 10 and never meets the pose
        // ticks again.
        nFrame_Characters = 8;
    }
}

// Every tick after the first plays the block, but HP drops only when TakeBlow finds a blow due:
// for a struck monster on its skill's damage ticks, for the lord on each of these ticks.
void Monster::TickDefense() {
    SetDepth(kReactDepth);
    if (nFrame_Characters == 1) return Pose("_대기1");
    if (IsLord()) Play(SOUNDIDX01::USER_DEFENSE);
    if (ani_Defense) ani_Defense->FrameAni("일기토막기", kSparkFrame, kSparkFrames, false);
    Pose("_막기");
    // The word stays on the label, since TakeBlow writes no number for a blocked blow.
    SetLabelState(3, "막기");
    TakeBlow(true);
}

// Acts once, on tick 2, and never calls TakeBlow, so an evaded attack costs no HP.
void Monster::TickEvasion() {
    SetDepth(kReactDepth);
    const int32_t N = nFrame_Characters;
    if (N == 1) return Pose("_대기1");
    if (N != 2) return;
    if (IsLord()) {
        MissAura();
        SetAwakening("Atlas/NewMaster", "각성회피");
    }
    Pose("_회피");
    Play(SOUNDIDX01::USER_FEE);
    SetLabelState(2, "회피");
}

void Monster::TickHit() {
    SetDepth(kReactDepth);
    if (nFrame_Characters == 1) return Pose("_대기1");
    // A fatal blow switches the state to DIE in here. The struck pose below still shows for this
    // tick, and the fallen pose comes with the next.
    TakeBlow(false);
    Pose("_맞기");
}

// The pose is set again on every tick. For a monster the rest happens on tick 1 alone, so one
// death lowers the named count once and reports one kill.
void Monster::TickDie() {
    Pose("_쓰러짐");
    if (btn_Figure) btn_Figure->enabled = false;
    if (IsLord()) {
        const P_DrugStore* store = P_DrugStore::g_Instance;
        // With bResurrection set, the auto hunt is left as it is and the icon is not shown.
        if (store && store->bResurrection) return;
        AutoHunt::SwitchOff();
        if (Ani_Die) {
            Ani_Die->FrameAni(kResurrectionIcon, kResurrectionFrame, kResurrectionFrames, true);
            Ani_Die->gameObject()->SetActive(true);
        }
        return;
    }
    if (nFrame_Characters != 1) return;
    BattleManager* field = BattleManager::g_Instance;
    if (field && nType == kNamed) --field->nNamedMonsterCount;
    // The dying figure reports itself: the battle monster may already be another one.
    if (cSocketProcess* process = cSocketProcess::GetInstance())
        process->req_MonsterKill(nMonsterUnique, nUseAuto);
    // Keeps hold of the fallen monster separately, as Monster_Battle may move on to the next one.
    if (field) field->Monster_Kill = this;
}

// The sparks on ticks 2 and 3 go with the two blows of skill 1; tick 4 gives the skill up and
// later ticks change nothing.
void Monster::TickSkill1() {
    SetDepth(kAttackDepth);
    switch (nFrame_Characters) {
        case 1:
            Aura();
            if (IsLord()) SetAwakening("Atlas/Battle", "각성");
            Pose("_필살1");
            Play(SOUNDIDX01::USER_SKILL);
            return;
        case 2:
            Spark(ani_Spark2, "spark1_");
            Spark(ani_Spark3, "spark1_");
            Pose("_필살2");
            return;
        case 3:
            Spark(ani_Spark, "spark1_");
            Pose("_필살3");
            return;
        case 4:
            ClearPendingSkill();
            return;
        default:
            return;
    }
}

void Monster::TickSkill2() {
    SetDepth(kAttackDepth);
    const int32_t N = nFrame_Characters;
    if (N == 1) {
        Aura();
        if (IsLord()) SetAwakening("Atlas/Battle", "각성");
        Pose("_강타1");
        return;
    }
    if (N == 2) {
        Pose("_강타2");
        Play(SOUNDIDX01::USER_SKILL2);
        // The stun mark belongs to the struck monster, not to this figure. HideStun takes it off
        // when either fighter dies.
        if (const BattleManager* field = BattleManager::g_Instance)
            if (Monster* battle = field->Monster_Battle.get()) Show(battle->spr_Sturn, true);
        Spark(ani_Spark, "spark0_");
        return;
    }
    // Runs on every tick from the third on; repeating it changes nothing more.
    ClearPendingSkill();
    Pose("_대기1");
}

// After the opening pose, even ticks 2 to 6 swing and odd ticks 3 to 7 strike, in step with the
// three blows of skill 4. Ticks past 7 do nothing.
void Monster::TickSkill4() {
    SetDepth(kAttackDepth);
    const int32_t N = nFrame_Characters;
    if (N == 1) {
        if (IsLord() && AwakeningShown()) SetAwakening("Atlas/NewMaster", "각성회피");
        Pose("_용검1");
    } else if (N == 2 || N == 4 || N == 6) {
        SkillAura();
        if (IsLord()) Play(SOUNDIDX01::USER_SKILL3);
        Spark(ani_Spark2, "spark1_");
        Spark(ani_Spark3, "spark1_");
        Pose("_용검2");
    } else if (N == 3 || N == 5 || N == 7) {
        SkillAura();
        Spark(ani_Spark, "spark1_");
        Pose("_용검3");
        if (IsLord() && AwakeningShown()) SetAwakening("Atlas/Battle", "각성");
        // Clears the town's chosen skill already at the first strike. TakeBlow reads the struck
        // monster's own nSkillType, so the blows on ticks 5 and 7 do not depend on this value.
        ClearPendingSkill();
        Aura();
    }
}

// Works like skill 4 but longer: even ticks 2 to 10 swing, odd ticks 3 to 11 strike, which makes
// five blows. The chosen skill is cleared only on tick 12, after the last of them.
void Monster::TickSkill5() {
    SetDepth(kAttackDepth);
    const int32_t N = nFrame_Characters;
    if (N == 1) {
        SkillAura();
        if (IsLord() && AwakeningShown()) SetAwakening("Atlas/NewMaster", "각성어검");
        Pose("_어검1");
    } else if (N >= 2 && N <= 11 && N % 2 == 0) {
        SkillAura();
        if (IsLord()) Play(SOUNDIDX01::USER_SKILL4);
        Spark(ani_Spark2, "spark1_");
        Spark(ani_Spark3, "spark1_");
        Pose("_어검2");
    } else if (N >= 3 && N <= 11) {
        SkillAura();
        Spark(ani_Spark, "spark1_");
        Pose("_어검3");
        if (IsLord() && AwakeningShown()) SetAwakening("Atlas/Battle", "각성");
        Aura();
    } else if (N == 12) {
        ClearPendingSkill();
    }
}

// ---- Tick pieces ----

void Monster::Pose(std::string_view suffix) {
    // Sprite names are the figure's name plus a suffix, so each figure needs its pictures under
    // strName. The overload with a tick adds the number at the end.
    if (!spr_Characters) return;
    // Assigned in place, so a tick reuses the name's storage.
    spr_Characters->spriteName.assign(strName).append(suffix);
}

void Monster::Pose(std::string_view suffix, int32_t tick) {
    Pose(suffix);
    if (spr_Characters) spr_Characters->spriteName.append(std::to_string(tick));
}

void Monster::SetDepth(int depth) {
    if (spr_Characters) spr_Characters->depth = depth;
}

void Monster::Face(bool left) {
    if (!spr_Characters) return;
    spr_Characters->gameObject()->localEulerAngles.y = left ? 0.0f : 180.0f;
    spr_Characters->flip = left ? ui::Sprite::Flip::Nothing : ui::Sprite::Flip::Horizontally;
}

// Acts on the lord whoever calls it, so the first strike of either fighter takes the icon of an
// earlier death away.
void Monster::StopResurrectionIcon() {
    const BattleManager* field = BattleManager::g_Instance;
    Monster* lord = field ? field->Monster_User : nullptr;
    if (!lord || !lord->Ani_Die) return;
    lord->Ani_Die->StopAni(kResurrectionIcon, kResurrectionFrames);
    lord->Ani_Die->gameObject()->SetActive(false);
}

// Only the lord and named monsters have a gauge that fills. Of the two, only the lord also moves
// the field's MP.
void Monster::GaugeStep() {
    if (nType != kLord && nType != kNamed) return;
    // nSkillGage is in percent of the bar: 25 adds a quarter per strike, and SetFill stops it at
    // full.
    if (spr_SkillGage)
        SetFill(spr_SkillGage, spr_SkillGage->fillAmount + static_cast<float>(nSkillGage) / 100.0f);
    if (nType != kLord) return;
    if (BattleManager* field = BattleManager::g_Instance) field->SetMp(field->nUpMP);
}

// Sparks depend on bAttackSuc, so a strike without success moves the figure but shows no spark.
void Monster::Spark(AnimationItem* ani, const char* frames) const {
    if (ani && bAttackSuc) ani->FrameAni(frames, kSparkFrame, kSparkFrames, false);
}

// Changes the glow's atlas and frame name together, as the frames are looked up in that atlas. It
// does not show the glow; AwakeningShown tells whether it is on.
void Monster::SetAwakening(const char* atlas, const char* frames) const {
    if (!spr_PowerUp) return;
    spr_PowerUp->atlas = atlas;
    if (auto* ani = spr_PowerUp->gameObject()->GetComponent<AnimationItem>()) ani->str_Frame = frames;
}

bool Monster::AwakeningShown() const {
    return spr_PowerUp && spr_PowerUp->gameObject()->activeSelf();
}

// ---- Damage and death ----

void Monster::TakeBlow(bool blocked) {
    BattleManager* field = BattleManager::g_Instance;
    Monster* lord = field ? field->Monster_User : nullptr;
    Monster* battle = field ? field->Monster_Battle.get() : nullptr;
    // This figure is the one struck; the other fighter supplies the attack. Without both of them
    // there is no blow, and the death methods rely on this test when they use the manager
    // unchecked.
    if (!lord || !battle) return;
    const bool lordStruck = nType == kLord;
    int32_t A = 0, D = 0;
    float factor = 1, C = 0;
    bool whole = true;
    if (lordStruck) {
        A = battle->nAttack;
        D = lord->nDefense;
        C = battle->nCritical;
    } else {
        const SkillDamage* skill = DamageOf(nSkillType);
        // The struck monster's own tick count is held against the skill's table, so its state has
        // to start together with the attacker's for blow and strike to meet. The lord, when
        // struck, has no such table.
        if (!skill || !skill->Hits(nFrame_Characters)) return;
        A = lord->nAttack;
        D = battle->nDefense;
        factor = skill->factor;
        whole = skill->whole;
        C = lord->nCritical + static_cast<float>(field->nPowerUpCri);
    }
    // Draws 0 to 99: with C at 25 the draws 0 to 24 are critical, and with C at 100 or more every
    // blow is.
    const bool critical = static_cast<float>(eng::Random::Range(0, 100)) < C;
    const float damage = BlowDamage(A, D, factor, whole, blocked, critical);
    SetHP(damage);
    if (!blocked) SetLabelState(critical ? 0 : 1, eng::text::FormatN0Single(damage));
    // The power-up is counted in blows dealt to the monster, blocked ones included. The critical
    // chance above was read before this, so a count of 3 covers three full blows, and the third
    // one ends the bonus and hides the glow.
    if (!lordStruck && field->nPowerUpCount >= 1 && --field->nPowerUpCount < 1) {
        Show(lord->spr_PowerUp, false);
        field->nPowerUpCri = 0;
    }
    // Dead is what the rounded HP says, not what a bar in floating point shows.
    if (nNowHP > 0) return;
    if (lordStruck)
        LordDied();
    else
        MonsterDied(blocked);
}

// Puts the lord back to standing before this figure falls, so the lord stops striking. The body
// stays for 5 seconds after a blocked blow and 7 otherwise, until ClearMonster runs.
void Monster::MonsterDied(bool blocked) {
    BattleManager& field = *BattleManager::g_Instance;
    field.StopTurns();
    if (Monster* lord = field.Monster_User) {
        lord->SetAni(Enum_BattleAni::STAY);
        lord->bBattle = false;
    }
    SetAni(Enum_BattleAni::DIE);
    DropPendingSkill();
    HideStun(field);
    Invoke("ClearMonster", blocked ? 5.0f : 7.0f);
}

void Monster::LordDied() {
    BattleManager& field = *BattleManager::g_Instance;
    field.StopTurns();
    if (Monster* battle = field.Monster_Battle.get()) {
        // TickDie may switch the auto hunt off, but only on a later tick, so IsOn still tells how
        // this fight was led. When it is on, the monster simply stands; otherwise its spot, found
        // by nUnique, moves it.
        if (AutoHunt::IsOn()) {
            battle->SetAni(Enum_BattleAni::STAY);
        } else {
            for (BattleSpot* spot : field.lBattleSpot)
                if (spot && spot->Monster_Info && spot->Monster_Info->nUnique == battle->nUnique) {
                    spot->MoveMonster();
                    break;
                }
        }
    }
    SetAni(Enum_BattleAni::DIE);
    DropPendingSkill();
    HideStun(field);
}

// The one place here that lowers HP; it redraws the bars, reports both fighters and may order a
// potion. The caller decides about death afterwards.
void Monster::SetHP(float damage) {
    // Can go below zero; the bar is clamped when drawn, while nNowHP keeps the negative value that
    // TakeBlow tests.
    nNowHP = ClampToInt(static_cast<int64_t>(nNowHP) - HPLost(damage));
    DrawHP();
    const BattleManager* field = BattleManager::g_Instance;
    const Monster* lord = field ? field->Monster_User : nullptr;
    if (lord) ShowTownHP(*lord);
    if (cSocketProcess* process = cSocketProcess::GetInstance()) {
        const Monster* battle = field ? field->Monster_Battle.get() : nullptr;
        // Both values go out after each blow, whichever figure was struck; a missing fighter
        // counts as 0.
        process->req_BattleHPInfo(lord ? lord->nNowHP : 0, battle ? battle->nNowHP : 0);
    }
    // Only a living lord with potions left goes on. nHP is the maximum that the share below is
    // measured against.
    if (!IsLord() || nNowHP <= 0 || nPotionCount <= 0 || nHP <= 0) return;
    // The share compared exactly: in floating point 30 of 100 reads as just above 30 %.
    const int64_t percent = Config::getInt(CONFIGIDX::AUTO_POTION);
    // Multiplied across in 64 bits instead of divided. With nHP 200 and a setting of 30, the limit
    // is 6000: an HP of 60 orders the potion, 61 does not.
    if (static_cast<int64_t>(nNowHP) * 100 <= percent * nHP) Invoke("EatPotion", kAutoPotionDelay);
}

void Monster::DrawHP() {
    SetFill(spr_HPNowGage, Share(nNowHP, nHP));
}

void Monster::ShowTownHP(const Monster& lord) {
    MainGameUIManager* town = MainGameUIManager::g_Instance;
    if (!town) return;
    // Written over the old text, whose storage then serves every later blow.
    if (town->lb_HP)
        town->lb_HP->text.assign(eng::text::FormatN0(lord.nNowHP))
            .append(" / ")
            .append(eng::text::FormatN0(lord.nHP));
    SetFill(town->spr_HP, Share(lord.nNowHP, lord.nHP));
}

// Stops both tweens, changes text and look, then starts them over, so a blow that follows quickly
// replaces the old text and rises again from the bottom.
void Monster::SetLabelState(int32_t style, std::string_view text) {
    if (!lb_State) return;
    GameObject* obj = lb_State->gameObject();
    auto* rise = obj->GetComponent<ui::TweenPosition>();
    auto* fade = obj->GetComponent<ui::TweenAlpha>();
    for (ui::Tweener* t : {static_cast<ui::Tweener*>(rise), static_cast<ui::Tweener*>(fade)})
        if (t) t->enabled = false;

    std::string shown(text);
    // Blow texts arrive grouped, such as "1,234". The commas go so that ParseInt can read 1234,
    // and FormatN0 then writes the number anew.
    std::erase(shown, ',');
    if (style == 0 || style == 1) {
        const int32_t value = eng::text::ParseInt(shown).value_or(0);
        shown = value <= 0 ? "100" : eng::text::FormatN0(value);
    }
    lb_State->text = std::move(shown);
    StyleStateLabel(*lb_State, style);
    for (ui::Tweener* t : {static_cast<ui::Tweener*>(rise), static_cast<ui::Tweener*>(fade)})
        if (t) {
            t->Restart();
            t->ResetToBeginning();
        }
}

// A style outside the table leaves the label with the look it had.
void Monster::StyleStateLabel(ui::Label& label, int32_t style) {
    if (style < 0 || style >= static_cast<int32_t>(kLabelLooks.size())) return;
    const LabelLook& look = kLabelLooks[static_cast<size_t>(style)];
    label.fontSize = look.fontSize;
    label.color = look.color;
    label.gradientTop = look.top;
    label.gradientBottom = look.bottom;
}

// Draws in tenths of a percent: nEvasion 12 gives 120, so the draws 0 to 119 of 1000 succeed,
// which is 12 %.
bool Monster::bCheckEvasion() {
    return static_cast<float>(eng::Random::Range(0, 1000)) < nEvasion * 10;
}

// For the lord this also uses up one check of the skill 4 bonus, so call it once per attack and
// keep the result.
bool Monster::bCheckDefense() {
    const auto draw = static_cast<float>(eng::Random::Range(0, 1000));
    if (!IsLord()) return draw < nDefensePer * 10;
    float guard = 0;
    if (BattleManager* field = BattleManager::g_Instance) {
        // Counts down before the bonus is read. From 2, the checks see 1, 0 and -1: the first two
        // still have the bonus, the third clears it. At -1 the count then rests.
        if (field->nSkill4DefensCount >= 0 && --field->nSkill4DefensCount < 0) field->nSkill4DefensUp = 0;
        guard = static_cast<float>(field->nSkill4DefensUp);
    }
    return draw < (nDefensePer + guard) * 10;
}

// ---- Taps and timed calls ----

void Monster::OnMonster() {
    // A tap on the lord during a fight asks to escape; outside a fight it does nothing.
    if (IsLord()) {
        if (!bBattle) return;
        if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_MonsterEscape();
        return;
    }
    if (AutoHunt::IsOn()) return;
    // Back on with the monster's next walk, so a refused start leaves it tappable again.
    if (btn_Figure) btn_Figure->enabled = false;
    // Set before the request goes out, so the figure meant is already known when an answer is
    // handled.
    if (BattleManager* field = BattleManager::g_Instance) field->tempMonster = this;
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_MonsterStart(nMonsterUnique);
}

// The start without a tap: unlike OnMonster it works while the auto hunt is on and leaves the
// figure's button alone.
void Monster::OnAutoMonster() {
    if (IsLord()) return;
    if (BattleManager* field = BattleManager::g_Instance) field->tempMonster = this;
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_MonsterStart(nMonsterUnique);
}

void Monster::OnDie() {
    P_DrugStore* store = P_DrugStore::g_Instance;
    if (!store) return;
    store->EnablePOP(true);
    store->OnResurrectionPotionMaking();
}

// Tested again here because half a second has passed since SetHP ordered it. Several blows may
// each have ordered one, and bPotioning lets only the first request through.
void Monster::EatPotion() {
    if (nPotionCount <= 0 || bPotioning) return;
    bPotioning = true;
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_EatPotion();
}

void Monster::ClearMonster() {
    if (IsLord()) return;
    BattleManager* field = BattleManager::g_Instance;
    if (!field) return;
    // A monster on the lord's own spot belongs to no BattleSpot, so the field removes it directly.
    if (nSpot == BattleManager::kLordSpot) return field->RemoveItem(this);
    // Taken as a local before the search; once the spot has cleared the monster, no member of this
    // object may be touched, which is why the method returns right after.
    const int64_t unique = nUnique;
    for (BattleSpot* spot : field->lBattleSpot)
        if (spot && spot->Monster_Info && spot->Monster_Info->nUnique == unique) {
            spot->ClearMonster();  // this monster is gone from here on
            field->PlaceQueued();
            return;
        }
}

// ---- Drop boxes ----

void Monster::DropBox() {
    // A count of 3 reads row 2: boxes 1 and 2 play their default clip, box 3 the clip beside them,
    // and 4 and 5 stay hidden. A count of 0 or above 5 shows no box.
    if (nDropBoxCount >= 1 && nDropBoxCount <= static_cast<int32_t>(kDrops.size())) {
        const auto& clips = kDrops[static_cast<size_t>(nDropBoxCount - 1)];
        for (size_t i = 0; i < kBoxSlots.size(); ++i) {
            ui::Button* box = this->*(kBoxSlots[i].btn_Box);
            if (!clips[i] || !box) continue;
            if (auto* animation = box->gameObject()->GetComponent<BoxAnimation>()) animation->Play(clips[i]);
        }
    }
    // Even with no box the items come out.
    Invoke("OnBox", kOpenDelay);
}

void Monster::OnBox() {
    // Changes all five pictures, shown or not. Setting bOpen then lets Update run LightStep.
    for (const BoxSlot& slot : kBoxSlots)
        if (ui::Button* box = this->*(slot.btn_Box)) box->normalSprite = kOpenBox;
    bOpen = true;
}

// Takes the first free slot in table order and returns false once all five are used. Type 0 marks
// a free slot, so an item stored with type 0 would be overwritten by the next one.
bool Monster::AddBoxItem(int32_t nItemType, int32_t nValue) {
    for (const BoxSlot& slot : kBoxSlots) {
        if (this->*(slot.nBoxItemType) != 0) continue;
        this->*(slot.nBoxItemType) = nItemType;
        this->*(slot.nBoxItemValue) = nValue;
        return true;
    }
    return false;
}

void Monster::LightStep() {
    fTime += eng::Time::deltaTime;
    if (fTime < kLightStep) return;
    fTime = 0;
    // The first step brings the items out and starts their turn; the count never returns to 0, so
    // this happens once.
    if (nFrame == 0) {
        for (const BoxSlot& slot : kBoxSlots)
            if (GameObject* item = this->*(slot.obj_Item)) item->SetActive(true);
        bTurnItem = true;
    }
    const char* light = kLightFrames[static_cast<size_t>(std::clamp(nFrame, 0, 2))];
    for (const BoxSlot& slot : kBoxSlots)
        if (ui::Sprite* s = this->*(slot.spr_Light); s && Active(this->*(slot.spr_Item)))
            s->spriteName = light;
    // The lights run 0, 1, 2, 1, 2: the first frame shows once and the other two alternate every
    // 0.2 seconds.
    nFrame = nFrame >= 2 ? 1 : nFrame + 1;
}

// Turns each visible item once about its upright axis. Starting at 0, the angle is 270 on frame
// 27, where the picture is set, and back to 0 on frame 36, where the turn ends.
void Monster::TurnItems() {
    for (size_t i = 0; i < kBoxSlots.size(); ++i) {
        const BoxSlot& slot = kBoxSlots[i];
        ui::Sprite* item = this->*(slot.spr_Item);
        if (!Active(item)) continue;
        float& angle = item->gameObject()->localEulerAngles.y;
        // Without the wrap the angle would reach 360 and miss the end test below, which looks near
        // 0.
        angle = ReadBack(angle + kTurnStep);
        // Edge-on halfway through the turn: the picture changes unseen.
        if (angle >= kRevealFrom && angle <= kRevealTo)
            SetItem(i + 1, this->*(slot.nBoxItemType), this->*(slot.nBoxItemValue));
        if (angle >= -kTurnEnd && angle <= kTurnEnd) {
            angle = 0;
            // The loop still finishes this pass, so items turning in step with the first also come
            // to rest at 0.
            if (i == 0) bTurnItem = false;  // the first item's turn ends every item's
        }
    }
}

// Slots are counted from 1 here, and anything outside 1 to 5 is ignored. The item's type number is
// itself the name of its sprite.
void Monster::SetItem(size_t n, int32_t nItemType, int32_t nValue) {
    if (n < 1 || n > kBoxSlots.size()) return;
    const BoxSlot& slot = kBoxSlots[n - 1];
    // Asked for once per item revealed, since TurnItems calls this once for each of them.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_NewMoney();
    if (ui::Sprite* item = this->*(slot.spr_Item)) item->spriteName = std::to_string(nItemType);
    ui::Label* value = this->*(slot.lb_Value);
    // A single item shows its picture alone; from 2 on the amount appears below it, as "+5" for 5.
    if (nValue < 2 || !value) return;
    value->text = eng::text::Concat({"+", std::to_string(nValue)});
    value->gameObject()->SetActive(true);
}
