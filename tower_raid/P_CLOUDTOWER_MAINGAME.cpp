/*
 * Builds the tower battle screen and runs its fight: the lord's walk and swings, the units he
 * sends out, two skills, MP, HP and the clock. Create lays out widgets and templates, and
 * ResetBattle turns userexp and unitinfo into costs and buttons. Presses and routines arrive by
 * name through Methods; most set state that Update then plays out in a fixed order: dead units go,
 * buttons are judged, the lord moves and is drawn, the units are sorted. A kind number from
 * unitinfo indexes both kKinds and the unit templates. A loss goes through userdeath, which uses a
 * flag on the door to report one outcome.
 */
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"

#include <algorithm>
#include <string_view>

#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/WidgetBuilder.h"
#include "tower_raid/ArcherUnit.h"
#include "tower_raid/CannonUnit.h"
#include "tower_raid/GunUnit.h"
#include "tower_raid/HorseUNIT.h"
#include "tower_raid/P_CLOUDTOWER_REWARD.h"
#include "tower_raid/P_CLOUDTOWER_SETTING.h"
#include "tower_raid/SWORDUNIT.h"
#include "tower_raid/ShildUnit.h"
#include "tower_raid/SpearUnit.h"
#include "tower_raid/TowerLane.h"
#include "tower_raid/TowerTime.h"
#include "tower_raid/UserSenser.h"
#include "tower_raid/bullet.h"
#include "tower_raid/cloddoor.h"
#include "town/LordState.h"

namespace {

using eng::ui::Sprite;

constexpr const char* kEmptyIcon = "병과판";
constexpr const char* kFrameOn = "병과판_활성";
constexpr const char* kFrameOff = "병과판_비활성";
constexpr const char* kSkillOn = "충운스킬_활성";
constexpr const char* kSkillOff = "충운스킬_비활성";

// The lane and its pieces, in the lane's units.
constexpr float kLaneScale = 0.6f;
constexpr eng::Vec3 kLordStart{-177, P_CLOUDTOWER_MAINGAME::kLordY, 0};
constexpr float kLordWalk = 0.5f;      // scene units a second
constexpr float kScrollRight = 0.54f;  // the field's scroll while the lord walks right
constexpr float kScrollLeft = 0.57f;
constexpr float kFieldLeftEnd = -720;
constexpr float kFieldRightEnd = 0;
// The rightward scroll stops once the grid is past this, short of kFieldLeftEnd, where Update
// would push the field back.
constexpr float kScrollStopX = -662;
constexpr float kUnitStartX = -355;
constexpr float kBladeTop = 800;
constexpr float kBladeBottom = 141;
constexpr float kBladeFall = 0.6f;

// The strike of an attack: made once a swing at 0.5 s, taken back from 0.55 s once the physics pass
// has seen it, and the swing over at 1 s.
constexpr float kStrikeAt = 0.5f;
constexpr float kStrikeEnds = 0.55f;
constexpr float kSwingEnds = 1.0f;

const SOUNDIDX01 kAttackSounds[] = {SOUNDIDX01::USER_ATTACK, SOUNDIDX01::USER_ATTACK2,
                                    SOUNDIDX01::USER_ATTACK3};

// Without a SOUND01 instance the battle runs on silently.
void Play(SOUNDIDX01 idx) {
    if (SOUND01* sound = SOUND01::Instance) sound->play(idx, 0, false);
}

std::string Figure(float now, float max) {
    return eng::text::FormatGeneralSingle(now) + "/" + eng::text::FormatGeneralSingle(max);
}

// Clamped because nowhp can end below zero after a blow, while Figure still prints the raw number.
float Bar(float now, float max) {
    return std::clamp(LordState::Fill(now, max), 0.0f, 1.0f);
}

void SetCollider(eng::ui::Button* button, bool on) {
    if (button) button->enabled = on;
}

// Turning the object, and not just flipping its image, carries the lord's child boxes round with
// him, so the strike box stays in front.
void Face(eng::ui::Sprite& figure, bool left) {
    figure.gameObject()->localEulerAngles = {0, left ? 180.0f : 0.0f, 0};
    figure.flip = left ? Sprite::Flip::Horizontally : Sprite::Flip::Nothing;
}

}  // namespace

// A row's place is its kind number: BtnSet reads kKinds[unit], so rows can't be reordered without
// changing what unitinfo means.
const std::array<P_CLOUDTOWER_MAINGAME::Kind, 8> P_CLOUDTOWER_MAINGAME::kKinds = {{
    {0, "", "", "병과판", 0, 0},
    {1, "b_item_swords", "검병", "item_swords", 5, 20},
    {2, "b_item_spears", "창병", "item_spears", 7, 25},
    {3, "b_item_bows", "궁병", "item_bows", 7, 25},
    {4, "b_item_horses", "기병", "item_horses", 15, 35},
    {5, "b_item_gun", "포수", "포수", 15, 30},
    {6, "b_item_cannon", "총통수", "총통수", 25, 40},
    {7, "b_item_shield", "방패병", "방패병", 15, 30},
}};

const std::array<P_CLOUDTOWER_MAINGAME::Tier, 5> P_CLOUDTOWER_MAINGAME::kTiers = {{
    {0, 10, 40, 100, 30},
    {10, 11, 50, 120, 35},
    {20, 12, 60, 140, 40},
    {40, 13, 70, 160, 45},
    {80, 14, 80, 200, 50},
}};

// Keeps the last row whose fromExp is reached, so the rows must rise: exp 45 passes 0, 10, 20 and
// 40 and ends on the fourth. An exp below every threshold gets the first row.
const P_CLOUDTOWER_MAINGAME::Tier& P_CLOUDTOWER_MAINGAME::TierOf(int32_t exp) {
    const Tier* tier = &kTiers[0];
    for (const Tier& t : kTiers)
        if (exp >= t.fromExp) tier = &t;
    return *tier;
}

// Level 3 gives 90. Outside 1 to 5 there is no value, and BtnSet then leaves canonoATK as it was.
std::optional<float> P_CLOUDTOWER_MAINGAME::CannonBlast(int32_t level) {
    static constexpr float kBlast[] = {53, 69, 90, 135, 135};
    if (level < 1 || level > 5) return std::nullopt;
    return kBlast[level - 1];
}

// Reads five groups of kind, level and skill as fifteen fields parted by fourteen bars. Field 7,
// for example, is the level of army[2], as 7 / 3 is 2 and 7 % 3 is 1. One bad field rejects the
// whole string, so no half-read army gets out.
std::optional<P_CLOUDTOWER_MAINGAME::Army> P_CLOUDTOWER_MAINGAME::ReadArmy(std::string_view unitinfo) {
    Army army;
    size_t start = 0;
    for (size_t field = 0; field < 15; ++field) {
        const size_t bar = unitinfo.find('|', start);
        // A bar must be missing at field 14 and nowhere else. That refuses a string with too few
        // fields as well as one with a sixteenth or a trailing bar.
        if ((bar == std::string_view::npos) != (field == 14)) return std::nullopt;
        const std::string_view text =
            unitinfo.substr(start, bar == std::string_view::npos ? bar : bar - start);
        Group& g = army[field / 3];
        switch (field % 3) {
            case 0: {
                const auto kind = eng::text::ParseInt(text);
                if (!kind) return std::nullopt;
                g.kind = *kind;
                break;
            }
            case 1: {
                const auto level = eng::text::ParseInt(text);
                if (!level) return std::nullopt;
                g.level = *level;
                break;
            }
            default: {
                const auto skill = eng::text::ParseFloat(text);
                if (!skill) return std::nullopt;
                g.skill = *skill;
                break;
            }
        }
        // After the last field bar is npos and this wraps to 0, but the loop ends there and start
        // isn't read again.
        start = bar + 1;
    }
    return army;
}

namespace {

// ResetBattle and OnUnit both parse through here, so an unreadable string gives the buttons and
// the presses the same default groups.
P_CLOUDTOWER_MAINGAME::Army ArmyOrEmpty(const std::string& unitinfo) {
    if (auto army = P_CLOUDTOWER_MAINGAME::ReadArmy(unitinfo)) return *army;
    eng::Log::Warning("Tower army string unreadable, five empty groups: ", unitinfo);
    return {};
}

}  // namespace

// ---- The screen ----

P_CLOUDTOWER_MAINGAME* P_CLOUDTOWER_MAINGAME::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_CLOUDTOWER_MAINGAME", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_CLOUDTOWER_MAINGAME>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    using eng::ui::TextStyle;

    self->templates = b.Group(obj, "templates");
    // Switched off as a whole, so the figures under it take no part in the fight; their copies go
    // under father or grid and are switched on once placed.
    self->templates->SetActive(false);

    self->lbstage = b.Label(obj, "lbstage", {0, 600, 0}, {400, 44}, "충운탑 1층", {.fontSize = 30});
    self->lb_Time = b.Label(obj, "lb_Time", {0, 556, 0}, {300, 40}, "00 : 00 : 00", {.fontSize = 26});
    b.Button(obj, "btnexit", {290, 600, 0}, {110, 56}, eng::ui::WidgetBuilder::kButtonSprite, "OnExit",
             "나가기", {.fontSize = 22});
    self->spr_hpgage = b.Gauge(obj, "spr_hpgage", {-130, 512, 0}, "충운_체력게이지", {400, 30});
    self->lb_hp = b.Label(obj, "lb_hp", {-130, 512, 0}, {380, 28}, "0/0", {.fontSize = 20});
    self->spr_mpgage = b.Gauge(obj, "spr_mpgage", {-130, 476, 0}, "충운_마나게이지", {400, 30});
    self->lb_mp = b.Label(obj, "lb_mp", {-130, 476, 0}, {380, 28}, "0/100", {.fontSize = 20});

    // The lane, at 0.6 of its size: the lord and the field stand in the view's frame, and the field
    // scrolls inside it.
    constexpr eng::Vec3 kLanePlace{-150, -40, 0};
    // Divided by the lane's scale because the clip is in lane units: 150 / 0.6 puts its center at
    // 250 and 720 / 0.6 makes it 1200 wide. On the screen that is again 720 wide and centered on x
    // 0.
    const eng::Vec2 clipCenter{-kLanePlace.x / kLaneScale, 350};
    const eng::Vec2 clipSize{720 / kLaneScale, 950};
    self->SV = b.ScrollView(obj, "SV", kLanePlace, {1200, 950}, eng::ui::ScrollView::Movement::Horizontal);
    self->SV->enabled = false;  // the field moves with the lord, not with drags
    eng::GameObject* lane = self->SV->gameObject();
    lane->localScale = {kLaneScale, kLaneScale, 1};
    self->SV->panel()->SetClipRegion(clipCenter, clipSize);
    self->grid = b.Group(lane, "grid", {0.5f, 0, 0});
    b.Sprite(self->grid, "ground", {540, 300, 0}, "충운탑_배경", {2400, 760}, 0);
    // Units stand under the grid, so the field's scroll carries them; the lord is the lane's child
    // and doesn't scroll.
    self->father = b.Group(self->grid, "father", {0, kLordY, 0});
    cloddoor::Create(self->grid, lane, self->templates);

    self->objuser = b.Sprite(lane, "objuser", kLordStart, "군주_대기1", {160, 200}, 40);
    self->objuser->atlas = "Atlas/Battle";
    eng::GameObject* lord = self->objuser->gameObject();
    TowerLane::AddBox(*lord, "user", {120, 180}, TowerLane::kLord, TowerLane::kLordMeets);
    lord->AddComponent<UserSenser>();
    // A child of the lord, so the box walks and turns with him. It stays off until Strike switches
    // it on for a moment.
    self->objuseratk = b.Group(lord, "objuseratk");
    TowerLane::AddBox(*self->objuseratk, "useratk", {140, 180}, TowerLane::kStrike, TowerLane::kStrikeMeets,
                      {110, 0});
    self->objuseratk->SetActive(false);
    self->colrecover = b.Group(lord, "colrecover");
    b.Sprite(self->colrecover, "area", {}, "회복범위", {900, 300}, 35)->alpha = 0.4f;
    TowerLane::AddBox(*self->colrecover, "recover", {900, 300}, TowerLane::kRecover,
                      TowerLane::kRecoverMeets);
    self->colrecover->SetActive(false);
    for (size_t i = 0; i < self->effectobj.size(); ++i) {
        const float x = -30.0f + 30.0f * static_cast<float>(i);
        self->effectobj[i] = b.Sprite(lord, "effectobj" + std::to_string(i), {x, 20, 0},
                                      "타격" + std::to_string(i + 1), {120, 120}, 45)
                                 ->gameObject();
        self->effectobj[i]->SetActive(false);
    }

    // The blades of the sword skill and the snow of the ice.
    Sprite* blade = b.Sprite(self->templates, "objsword", {}, "스킬칼", {60, 200}, 250);
    // Kept as a template: sworddown copies it under the grid for each blade.
    self->objsword = blade->gameObject();
    TowerLane::AddBox(*self->objsword, "sword", {60, 200}, TowerLane::kShot, TowerLane::kShotMeets);
    auto* bladeMover = self->objsword->AddComponent<bullet>();
    bladeMover->bulettype = bullet::kEffect;
    bladeMover->sprbullet = blade;
    Sprite* flake = b.Sprite(self->templates, "objsnow", {}, "눈송이", {24, 24}, 300);
    auto* flakeMover = flake->gameObject()->AddComponent<bullet>();
    flakeMover->bulettype = -1;
    flakeMover->sprbullet = flake;
    flakeMover->snowflke = true;
    self->snowskill = b.Group(lane, "snowskill", {150, 300, 0});
    self->snowskill->SetActive(false);
    auto* snow = self->snowskill->AddComponent<bullet>();
    snow->bulettype = bullet::kEffect + 1;  // stands still: only its flakes move
    snow->speed = 0;
    snow->snowBG = true;
    snow->objsnow = flake->gameObject();

    // The unit templates, one a kind.
    self->unit[TowerUnit::kSword] = SWORDUNIT::CreateTemplate(self->templates)->gameObject();
    // Indexed by kind number, as AddUnit looks it up. A slot left null makes AddUnit return
    // without a figure.
    self->unit[TowerUnit::kSpear] = SpearUnit::CreateTemplate(self->templates)->gameObject();
    self->unit[TowerUnit::kArcher] = ArcherUnit::CreateTemplate(self->templates)->gameObject();
    self->unit[TowerUnit::kHorse] = HorseUNIT::CreateTemplate(self->templates)->gameObject();
    self->unit[TowerUnit::kGun] = GunUnit::CreateTemplate(self->templates)->gameObject();
    self->unit[TowerUnit::kCannon] = CannonUnit::CreateTemplate(self->templates)->gameObject();
    self->unit[TowerUnit::kShield] = ShildUnit::CreateTemplate(self->templates)->gameObject();

    // The five unit buttons.
    for (size_t i = 0; i < 5; ++i) {
        // Names count from 1 and the arrays from 0: slot 0 is "unitmainbtn1" and calls "OnUNIT1".
        // The same shift sets the 1 to 5 of Cooldown apart from the 0 to 4 of BtnSet.
        const std::string n = std::to_string(i + 1);
        const float x = -280.0f + 140.0f * static_cast<float>(i);
        constexpr float y = -300;
        self->unitBtncool[i] = b.Sprite(obj, "unitBtncool" + n, {x, y, 0}, kFrameOff, {120, 120}, 2);
        self->unitBtn[i] = b.Sprite(obj, "unitBtn" + n, {x, y, 0}, kEmptyIcon, {96, 96}, 3);
        self->unitmainbtn[i] = b.TapArea(obj, "unitmainbtn" + n, {x, y, 0}, {120, 120}, "OnUNIT" + n);
        self->lb_unilevel[i] =
            b.Label(obj, "lb_unilevel" + n, {x, y + 44, 0}, {112, 26}, "", {.fontSize = 18});
        self->lb_Cool[i] = b.Label(obj, "lb_Cool" + n, {x, y - 6, 0}, {112, 40}, "", {.fontSize = 30});
        self->lb_usemp[i] = b.Label(obj, "lb_usemp" + n, {x, y - 80, 0}, {112, 28}, "", {.fontSize = 20});
    }

    // The walk, the skills and the lord's attack.
    constexpr float ys = -480;
    b.Sprite(obj, "spr_left", {-290, ys, 0}, "btn_left", {110, 110}, 2);
    // The walk buttons name no method, since walking lasts as long as the press: MoveLord reads
    // isPressed every frame.
    self->btnleft = b.TapArea(obj, "btnleft", {-290, ys, 0}, {110, 110}, "");
    b.Sprite(obj, "spr_right", {-160, ys, 0}, "btn_right", {110, 110}, 2);
    self->btnright = b.TapArea(obj, "btnright", {-160, ys, 0}, {110, 110}, "");
    // Pointers to members let one loop fill the separately named fields of the three buttons. A
    // null cost means no MP label, as for the attack, which takes no MP.
    struct SkillButton {
        const char* name;
        float x;
        const char* icon;
        const char* method;
        Sprite* P_CLOUDTOWER_MAINGAME::*sprite;
        eng::ui::Label* P_CLOUDTOWER_MAINGAME::*cool;
        eng::ui::Button* P_CLOUDTOWER_MAINGAME::*button;
        eng::ui::Label* P_CLOUDTOWER_MAINGAME::*cost;
    };
    const SkillButton skills[] = {
        {"recover", 10, "회복스킬", "OnRecovery", &P_CLOUDTOWER_MAINGAME::spr_recover,
         &P_CLOUDTOWER_MAINGAME::lb_recover, &P_CLOUDTOWER_MAINGAME::btnrecover,
         &P_CLOUDTOWER_MAINGAME::lbrecovermp},
        {"sword", 150, "검우스킬", "OnSKill", &P_CLOUDTOWER_MAINGAME::spr_sword,
         &P_CLOUDTOWER_MAINGAME::lb_sword, &P_CLOUDTOWER_MAINGAME::btnsword,
         &P_CLOUDTOWER_MAINGAME::lbsowrdmp},
        {"atk", 290, "공격스킬", "Flat", &P_CLOUDTOWER_MAINGAME::SPRNOATK, &P_CLOUDTOWER_MAINGAME::lbNOATK,
         &P_CLOUDTOWER_MAINGAME::btnatk, nullptr},
    };
    for (const SkillButton& s : skills) {
        const std::string name = s.name;
        self->*s.sprite = b.Sprite(obj, "spr_" + name, {s.x, ys, 0}, kSkillOff, {120, 120}, 2);
        b.Sprite(obj, "icon_" + name, {s.x, ys, 0}, s.icon, {90, 90}, 3);
        self->*s.button = b.TapArea(obj, "btn" + name, {s.x, ys, 0}, {120, 120}, s.method);
        self->*s.cool = b.Label(obj, "lb_" + name, {s.x, ys, 0}, {112, 40}, "", {.fontSize = 30});
        if (s.cost)
            self->*s.cost =
                b.Label(obj, "lb_" + name + "mp", {s.x, ys - 80, 0}, {112, 28}, "", {.fontSize = 20});
    }
    return self;
}

const eng::MethodTable& P_CLOUDTOWER_MAINGAME::Methods() const {
    // These names must match the strings handed to TapArea, Button and StartRoutine; the OnUNIT
    // ones are put together from a number in Create, so a search for the full string won't find
    // that use.
    static const auto table = eng::MethodTable::Of<P_CLOUDTOWER_MAINGAME>(
        {
            {"OnUNIT1", &P_CLOUDTOWER_MAINGAME::OnUNIT1},
            {"OnUNIT2", &P_CLOUDTOWER_MAINGAME::OnUNIT2},
            {"OnUNIT3", &P_CLOUDTOWER_MAINGAME::OnUNIT3},
            {"OnUNIT4", &P_CLOUDTOWER_MAINGAME::OnUNIT4},
            {"OnUNIT5", &P_CLOUDTOWER_MAINGAME::OnUNIT5},
            {"OnRecovery", &P_CLOUDTOWER_MAINGAME::OnRecovery},
            {"OnSKill", &P_CLOUDTOWER_MAINGAME::OnSKill},
            {"Flat", &P_CLOUDTOWER_MAINGAME::Flat},
            {"OnExit", &P_CLOUDTOWER_MAINGAME::OnExit},
            {"OnLordInfo", &P_CLOUDTOWER_MAINGAME::OnLordInfo},
            {"mpup", &P_CLOUDTOWER_MAINGAME::mpup},
            {"sworddown", &P_CLOUDTOWER_MAINGAME::sworddown},
            {"recoverco", &P_CLOUDTOWER_MAINGAME::recoverco},
            {"offef", &P_CLOUDTOWER_MAINGAME::offef},
        },
        &Behaviour::Methods());
    return table;
}

void P_CLOUDTOWER_MAINGAME::Awake() {
    g_Instance = this;
    // The first turn of the MP loop; mpup starts each later turn itself.
    StartRoutine("mpup");
}

void P_CLOUDTOWER_MAINGAME::Start() {
    ResetBattle();
}

void P_CLOUDTOWER_MAINGAME::OnDestroy() {
    // Leaves the pointer alone if a later screen has taken it.
    if (g_Instance == this) g_Instance = nullptr;
}

// Opening resets nothing: the battle is reset by Start and at every closing, so a screen closed
// mid-fight doesn't keep its units or cooldowns.
void P_CLOUDTOWER_MAINGAME::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (OnOff) {
        if (stack) stack->EnablePOP(true, p_Pop);
        // Read after the stack has placed p_Pop, so the lane lands one depth above the panel's
        // present one.
        SV->panel()->depth = p_Pop->depth + 1;
        objuser->atlas = LordState::FigureAtlas(LordState::Level());
        return;
    }
    ResetBattle();
    if (cloddoor* door = cloddoor::g_instance) {
        // Marked dead before Gameclear, in the same order as userdeath.
        door->death = true;
        door->Gameclear();
    }
    if (stack) stack->EnablePOP(false, p_Pop);
}

// ---- The floor's figures ----

void P_CLOUDTOWER_MAINGAME::ResetBattle() {
    if (cloddoor* door = cloddoor::g_instance) door->bossdie = false;
    nmainLoyalty /= 30;
    clear();
    // Has to run before the cost labels below, which print the skillmp it sets.
    UserLevelSet(userexp);
    // This is past kFieldRightEnd, so the first Update of the shown screen moves the field on to
    // -2.
    grid->localPosition = {0.5f, 0, 0};
    objuser->gameObject()->localPosition = kLordStart;
    Face(*objuser, false);
    const Army army = ArmyOrEmpty(unitinfo);
    for (int32_t b = 1; b <= 5; ++b)
        Cooldown(b) = 0;
    coolrecover = coolsword = coolnoAtk = 0;
    // Only playtime is cleared: RunClock sees that it differs from clock_ and takes the zero over.
    playtime = 0;
    for (int32_t b = 0; b < 5; ++b)
        BtnSet(b, army[b].kind, army[b].level);
    // Filled before ShowMP and ShowHP, which write labels and gauges from these values.
    nowmp = maxmp;
    nowhp = maxhp;
    ShowMP();
    ShowHP();
    lbsowrdmp->text = std::to_string(skillmp);
    lbrecovermp->text = std::to_string(skillmp);
    bolunit = true;
    // The snow goes with the ice: a floor lost or left while the ice boss stands leaves none behind.
    icemagic(false);
}

// Sets what the two skills use at this exp. The blade damage is a percentage of the lord's attack:
// a swordPercent of 120 on userATK 50 gives 60. It is worked out here and not at the blow, so a
// later change of userATK needs another call.
void P_CLOUDTOWER_MAINGAME::UserLevelSet(int32_t exp) {
    const Tier& tier = TierOf(exp);
    swordcount = tier.swordcount;
    skillmp = tier.skillmp;
    recoverint = tier.recoverint;
    sworddmg = static_cast<float>(tier.swordPercent) * userATK / 100;
}

// Dresses button 0 to 4 for a group; any other number is ignored. The kind is remembered so that
// Empty can answer without parsing unitinfo again.
void P_CLOUDTOWER_MAINGAME::BtnSet(int32_t btnnum, int32_t unit, int32_t level) {
    if (btnnum < 0 || btnnum >= 5) return;
    const size_t b = static_cast<size_t>(btnnum);
    buttonKind_[b] = unit;
    lb_unilevel[b]->text = "LV." + std::to_string(level);
    if (unit >= 1 && unit <= 7) {
        const Kind& kind = kKinds[static_cast<size_t>(unit)];
        cooltime[b] = kind.cooltime;
        // Loyalty takes its points straight off the price: an mp of 30 with nmainLoyalty 3 costs
        // 27. Presses and the ready test both use this stored result.
        usemp[b] = kind.mp - nmainLoyalty;
        lb_usemp[b]->text = std::to_string(usemp[b]);
        unitBtn[b]->spriteName = kind.icon;
        unitBtncool[b]->spriteName = kFrameOn;
        if (unit == 6)
            if (const auto blast = CannonBlast(level)) canonoATK = *blast;
    } else if (unit == 0) {
        // The level written above is wiped again, since an empty button shows no text.
        lb_usemp[b]->text.clear();
        lb_unilevel[b]->text.clear();
        cooltime[b] = 0;
        usemp[b] = 0;
        unitBtn[b]->spriteName = kEmptyIcon;
        unitBtncool[b]->spriteName = kFrameOff;
    } else {
        unitBtn[b]->spriteName = "asd";
        unitBtncool[b]->spriteName.clear();
    }
}

bool P_CLOUDTOWER_MAINGAME::Empty(size_t button) const {
    return buttonKind_[button] == 0;
}

// Gives the timer itself, so callers can assign to it or count it down. Buttons count from 1 here,
// and a number outside is clamped: 0 reaches coolmanager1 and 9 reaches coolmanager5.
float& P_CLOUDTOWER_MAINGAME::Cooldown(int32_t button) {
    static constexpr float P_CLOUDTOWER_MAINGAME::*kCooldowns[] = {
        &P_CLOUDTOWER_MAINGAME::coolmanager1, &P_CLOUDTOWER_MAINGAME::coolmanager2,
        &P_CLOUDTOWER_MAINGAME::coolmanager3, &P_CLOUDTOWER_MAINGAME::coolmanager4,
        &P_CLOUDTOWER_MAINGAME::coolmanager5};
    return this->*kCooldowns[std::clamp(button, 1, 5) - 1];
}

// Lord and grid share the lane as parent, so the difference is his place on the field: standing at
// 100 with the grid at -300 he is at 400.
float P_CLOUDTOWER_MAINGAME::LordFieldX() const {
    return objuser->gameObject()->localPosition.x - grid->localPosition.x;
}

// Label and gauge don't follow nowmp by themselves; code that spends or adds MP calls this
// afterwards.
void P_CLOUDTOWER_MAINGAME::ShowMP() {
    lb_mp->text = Figure(nowmp, maxmp);
    spr_mpgage->fillAmount = Bar(nowmp, maxmp);
}

void P_CLOUDTOWER_MAINGAME::ShowHP() {
    lb_hp->text = Figure(nowhp, maxhp);
    spr_hpgage->fillAmount = Bar(nowhp, maxhp);
}

// ---- Buttons ----

void P_CLOUDTOWER_MAINGAME::OnUnit(int32_t k) {
    // k is 1 to 5 and becomes an index unchecked, so callers must keep to that range.
    const size_t b = static_cast<size_t>(k - 1);
    // The frame shows a button ready from MP equal to its cost, but a press takes more than the cost.
    if (Empty(b) || !(nowmp > static_cast<float>(usemp[b])) || !bolunit) return;
    // Read afresh from unitinfo, because the button keeps the kind but not the group's skill.
    const Group g = ArmyOrEmpty(unitinfo)[b];
    AddUnit(g.kind, g.level, g.skill);
    Cooldown(k) = static_cast<float>(cooltime[b]);
    nowmp -= static_cast<float>(usemp[b]);
    ShowMP();
}

void P_CLOUDTOWER_MAINGAME::AddUnit(int32_t unittype, int32_t level, float skills) {
    // An "asd" button's kind, or a kind whose unit class has no template, makes nothing.
    if (unittype < 0 || unittype >= static_cast<int32_t>(unit.size()) || !unit[static_cast<size_t>(unittype)])
        return;
    eng::GameObject* figure = eng::GameObject::Instantiate(unit[static_cast<size_t>(unittype)], father);
    if (!figure) return;
    figure->localScale = {1, 1, 1};
    // Random::Range leaves out its upper end, so y falls between -20 and 26 and units sent one
    // after another don't stand in one line.
    figure->localPosition = {kUnitStartX, static_cast<float>(eng::Random::Range(-20, 27)), 0};
    // About half the units change to depth 15, which mixes who is drawn in front.
    if (eng::Random::Range(0, 2) == 0)
        if (Sprite* body = figure->GetComponent<Sprite>()) body->depth = 15;
    if (unittype >= 1 && unittype <= 7) {
        if (TowerUnit* u = figure->GetComponent<TowerUnit>()) {
            u->SetMonster(level);
            u->skil = skills;
        }
        // The horse group alone is enlarged, in place of the scale of 1 set above.
        if (unittype == 4) figure->localScale = {1.5f, 1.5f, 1};
    }
    // Switched on last, when place, level, skill and size are already set.
    figure->SetActive(true);
    Unitlist.emplace_back(figure);
}

void P_CLOUDTOWER_MAINGAME::OnRecovery() {
    // The MP must exceed the cost: with skillmp 40 a press at exactly 40 does nothing.
    if (!(nowmp > static_cast<float>(skillmp))) return;
    nowmp -= static_cast<float>(skillmp);
    ShowMP();
    // SkillButtons counts this down and keeps the button off meanwhile, far longer than the half
    // second recoverco needs.
    coolrecover = 20;
    StartRoutine("recoverco");
}

void P_CLOUDTOWER_MAINGAME::OnSKill() {
    if (!(nowmp > static_cast<float>(skillmp))) return;
    nowmp -= static_cast<float>(skillmp);
    ShowMP();
    coolsword = 35;
    // The blades fall where the lord stands on the field, which scrolls under him.
    ranx = LordFieldX();
    StartRoutine("sworddown");
}

void P_CLOUDTOWER_MAINGAME::Flat() {
    // The attack takes no MP but can't be made with none left.
    if (!(nowmp > 0)) return;
    // bAni keeps Update from putting the lord back to standing before the swing is over. The timer
    // and strikeArmed_ start afresh, so each swing gets its own strike.
    bAni = true;
    anittime = 0;
    coolnoAtk = 10;
    ShowMP();
    // One of two swings at even odds; they differ in their frames, not in their timing.
    anistate = eng::Random::Range(0, 2) == 0 ? 1 : 2;
    strikeArmed_ = false;
}

void P_CLOUDTOWER_MAINGAME::OnExit() {
    EnablePOP(false);
    if (P_CLOUDTOWER_SETTING* setup = P_CLOUDTOWER_SETTING::g_Instance) setup->EnablePOP(false);
}

// ---- Hits, loss and the units ----

void P_CLOUDTOWER_MAINGAME::fight(float colatk) {
    // Every blow shows an effect, the one that ends the fight included.
    StartRoutine("offef");
    if (nowhp > 0) {
        // A blow no stronger than userDefens still takes 1. With 5 HP left, a colatk of 20 against
        // a defence of 8 takes 12 and leaves -7; the loss itself comes with the next blow, which
        // finds no HP.
        const float damage = colatk - userDefens;
        nowhp -= damage > 0 ? damage : 1;
        ShowHP();
        return;
    }
    userdeath();
}

void P_CLOUDTOWER_MAINGAME::userdeath() {
    // One outcome a fight: several blows at no HP in a frame, a second boss out of the lane or a loss
    // in the frame the gate falls report nothing more.
    if (cloddoor* door = cloddoor::g_instance) {
        if (door->bCheckGameOver) return;
        // Raised before Gameclear and the reward, so another call during or after them returns at
        // the test above.
        door->bCheckGameOver = true;
        door->death = true;
        door->Gameclear();
    }
    clear();
    if (P_CLOUDTOWER_REWARD* reward = P_CLOUDTOWER_REWARD::g_Instance)
        reward->EnablePOP(true, P_CLOUDTOWER_REWARD::kFailure);
}

// Gives null for a null reference, a destroyed figure or one without a TowerUnit, so callers need
// a single test.
TowerUnit* P_CLOUDTOWER_MAINGAME::UnitOf(const eng::GameObject* figure) {
    return figure && figure->alive() ? figure->GetComponent<TowerUnit>() : nullptr;
}

void P_CLOUDTOWER_MAINGAME::clear() {
    for (const eng::Ref<eng::GameObject>& u : Unitlist)
        eng::GameObject::Destroy(u.get());
    // Emptied at once, so code later in the frame finds no unit that is on its way out.
    Unitlist.clear();
}

// Removes units with no HP left. Update runs it first, so the passes after it work on standing
// units.
void P_CLOUDTOWER_MAINGAME::clearun() {
    std::erase_if(Unitlist, [](const eng::Ref<eng::GameObject>& entry) {
        TowerUnit* u = UnitOf(entry.get());
        if (!u || u->NowHP > 0) return false;  // a figure already gone waits for clearuns
        eng::GameObject::Destroy(entry.get());
        return true;
    });
}

void P_CLOUDTOWER_MAINGAME::clearuns() {
    std::erase_if(Unitlist, [](const eng::Ref<eng::GameObject>& entry) { return !entry; });
}

void P_CLOUDTOWER_MAINGAME::icemagic(bool OnOff) {
    // snowskill may still be null when this is called; bolice is set either way.
    if (snowskill) snowskill->SetActive(OnOff);
    bolice = OnOff;
}

void P_CLOUDTOWER_MAINGAME::outcaptimskill() {
    // A blow may kill a unit, which then leaves the list.
    const std::vector<eng::Ref<eng::GameObject>> units = Unitlist;
    // UnitOf skips a copied entry whose figure an earlier blow in this pass has destroyed.
    for (const eng::Ref<eng::GameObject>& entry : units)
        if (TowerUnit* u = UnitOf(entry.get())) u->outskill();
}

// ---- Routines ----

eng::Routine P_CLOUDTOWER_MAINGAME::mpup() {
    // Waiting first means the loop begun in Awake touches no label until Create has long finished
    // building them.
    co_await eng::Seconds(1);
    if (nowmp < maxmp) {
        // One hundredth of maxmp a second, held at the top: with 100 at most, 99.5 becomes 100 and
        // not 100.5.
        nowmp = std::min(nowmp + maxmp / 100, maxmp);
        ShowMP();
    }
    // Goes on even with full MP, so the refill resumes by itself after the next spending.
    StartRoutine("mpup");
}

// Drops one blade a turn and starts itself again until swordcount is reached. With a swordcount of
// 10 that is ten turns 0.2 s apart, after which swordmake returns to 0 for the next use of the
// skill.
eng::Routine P_CLOUDTOWER_MAINGAME::sworddown() {
    ++swordmake;
    Play(SOUNDIDX01::USER_SKILL);
    co_await eng::Seconds(0.2f);
    if (eng::GameObject* blade = eng::GameObject::Instantiate(objsword, grid)) {
        blade->localScale = {1, 1, 1};
        // ranx was taken at the press, so all the blades fall 50 to 149 right of that spot even if
        // the lord walks on.
        const float x = ranx + static_cast<float>(eng::Random::Range(50, 150));
        blade->localPosition = {x, kBladeTop, 0};
        blade->SetActive(true);
        // The blade falls from 800 to 141 in 0.6 s, and the end of the fall calls swordarrive on
        // its bullet. Without that call the bullet would not learn that it has landed.
        if (auto* fall = eng::ui::TweenPosition::Begin(blade, kBladeFall, {x, kBladeBottom, 0}))
            eng::ui::AddCall(fall->onFinished, blade->GetComponent<bullet>(), "swordarrive");
    }
    if (swordmake < swordcount)
        StartRoutine("sworddown");
    else
        swordmake = 0;
}

eng::Routine P_CLOUDTOWER_MAINGAME::recoverco() {
    // The area works through its box, which meets units only while it is active, here for half a
    // second.
    colrecover->SetActive(true);
    Play(SOUNDIDX01::USER_POTION);
    co_await eng::Seconds(0.5f);
    colrecover->SetActive(false);
}

eng::Routine P_CLOUDTOWER_MAINGAME::offef() {
    // One of the three effects at random, so repeated blows don't look alike.
    effectobj[static_cast<size_t>(eng::Random::Range(0, 3))]->SetActive(true);
    co_await eng::Seconds(0.5f);
    // All three go off, not just the one shown here: with blows at 0 s and 0.4 s the second effect
    // also goes out at 0.5 s.
    for (eng::GameObject* e : effectobj)
        e->SetActive(false);
}

// ---- The frame ----

void P_CLOUDTOWER_MAINGAME::Update() {
    // Comes before the test for the shown screen, so fallen units are removed even while it is
    // parked.
    clearun();
    // A parked screen stands still: its clock, cooldowns and lord all wait.
    if (gameObject()->localPosition.x != PopupManager::kShownX) return;
    // A reference, so the second edge test below already sees the place the first may have set.
    float& gx = grid->localPosition.x;
    // At either end the field is put 2 units back inside, at -2 or -718, so the next frame's test
    // doesn't catch it again.
    if (gx >= kFieldRightEnd) grid->localPosition = {-2, 0, 0};
    if (gx <= kFieldLeftEnd) grid->localPosition = {kFieldLeftEnd + 2, 0, 0};
    if (nowmp > maxmp) nowmp = maxmp;
    // The order matters: the first pass switches buttons on, and the second then switches off
    // those cooling down or too dear.
    UnitButtonsFirstPass();
    RunClock();
    UnitButtonsSecondPass();
    SkillButtons();
    MoveLord();
    // The lord stands only when no button is held and bAni has dropped, so a walk cycle or a swing
    // plays to its end after the release.
    if (!btnright->isPressed() && !btnleft->isPressed() &&
        btnatk->state() == eng::ui::Button::State::Normal && !bAni)
        anistate = 0;
    LordFrames();
    SortUnits();
}

void P_CLOUDTOWER_MAINGAME::UnitButtonsFirstPass() {
    for (size_t b = 0; b < 5; ++b) {
        // bolunit false shuts all five buttons whatever their cooldown or MP; OnUnit tests it as
        // well.
        if (bolunit) {
            // An empty button keeps the frame and texts BtnSet gave it.
            if (Empty(b)) continue;
            SetCollider(unitmainbtn[b], true);
            unitBtncool[b]->spriteName = kFrameOn;
            lb_Cool[b]->text.clear();
        } else {
            // Blocked by a boss: cooldowns run here as well as below, so twice as fast.
            Cooldown(static_cast<int32_t>(b) + 1) -= eng::Time::deltaTime;
            SetCollider(unitmainbtn[b], false);
            lb_Cool[b]->text.clear();
            unitBtncool[b]->spriteName = kFrameOff;
        }
    }
}

void P_CLOUDTOWER_MAINGAME::RunClock() {
    const P_CLOUDTOWER_REWARD* reward = P_CLOUDTOWER_REWARD::g_Instance;
    // Time stands still while the reward pop-up is away from its parked place; without such a
    // pop-up the clock runs on.
    if (reward && reward->p_Pop->gameObject()->localPosition.x != P_CLOUDTOWER_REWARD::kParkedX) return;
    // Counted in double: 36000 frames of 1/60 s summed in single precision come to 600 s only seven
    // frames late. A playtime written from outside is taken up.
    if (playtime != static_cast<float>(clock_)) clock_ = playtime;
    clock_ += eng::Time::deltaTime;
    playtime = static_cast<float>(clock_);
    // This may come again in later frames; the flag userdeath keeps on the door stops a second
    // report.
    if (playtime >= kMaxPlaytime) userdeath();
    TowerTime::Of(playtime).WriteMinutes(lb_Time->text);
}

// Has the last word on each button, by the first case that fits: still cooling, too little MP,
// then ready if units are allowed. An empty button costs 0 and normally fits none, so it stays as
// it was.
void P_CLOUDTOWER_MAINGAME::UnitButtonsSecondPass() {
    for (size_t b = 0; b < 5; ++b) {
        // A reference, so the subtraction below counts down the coolmanager field itself.
        float& cool = Cooldown(static_cast<int32_t>(b) + 1);
        if (cool > 0) {
            cool -= eng::Time::deltaTime;
            lb_Cool[b]->text = eng::text::FormatN0Single(cool);
            SetCollider(unitmainbtn[b], false);
            unitBtncool[b]->spriteName = kFrameOff;
        } else if (nowmp < static_cast<float>(usemp[b])) {
            lb_Cool[b]->text.clear();
            SetCollider(unitmainbtn[b], false);
            unitBtncool[b]->spriteName = kFrameOff;
        } else if (bolunit && !Empty(b)) {
            SetCollider(unitmainbtn[b], true);
            unitBtncool[b]->spriteName = kFrameOn;
            lb_Cool[b]->text.clear();
        }
    }
}

void P_CLOUDTOWER_MAINGAME::SkillButtons() {
    const float dt = eng::Time::deltaTime;
    // Recovery and blades share this because both cost skillmp; the timer comes by reference so
    // that the member counts down. The cooldown is tested before the MP, so its number shows even
    // when MP is short too.
    const auto skill = [&](float& cool, eng::ui::Label* label, eng::ui::Button* button, Sprite* sprite) {
        if (cool > 0) {
            cool -= dt;
            label->text = eng::text::FormatN0Single(cool);
            SetCollider(button, false);
            sprite->spriteName = kSkillOff;
        } else if (nowmp < static_cast<float>(skillmp)) {
            label->text.clear();
            SetCollider(button, false);
            sprite->spriteName = kSkillOff;
        } else {
            SetCollider(button, true);
            sprite->spriteName = kSkillOn;
            label->text.clear();
        }
    };
    skill(coolrecover, lb_recover, btnrecover, spr_recover);
    skill(coolsword, lb_sword, btnsword, spr_sword);
    // The attack has a branch of its own because it has no cost: the cooldown alone decides.
    if (coolnoAtk > 0) {
        coolnoAtk -= dt;
        SetCollider(btnatk, false);
        SPRNOATK->spriteName = kSkillOff;
        lbNOATK->text = eng::text::FormatN0Single(coolnoAtk);
    } else {
        SetCollider(btnatk, true);
        SPRNOATK->spriteName = kSkillOn;
        lbNOATK->text.clear();
    }
}

void P_CLOUDTOWER_MAINGAME::MoveLord() {
    eng::GameObject& lord = *objuser->gameObject();
    const float dt = eng::Time::deltaTime;
    // Both ends are left out, so a lord standing exactly on one doesn't take a step.
    const auto inside = [&] {
        return lord.localPosition.x > kWalkLeftEnd && lord.localPosition.x < kWalkRightEnd;
    };
    // One unit inside the left end, where inside() holds again and the next press can walk. The
    // field goes back to its start with him.
    const auto toStart = [&] {
        lord.localPosition = {kWalkLeftEnd + 1, kLordY, 0};
        grid->localPosition = {-2, 0, 0};
    };
    const auto toEnd = [&] { lord.localPosition = {kWalkRightEnd, kLordY, 0}; };
    // A step along the way the lord faces, then he turns the way he is walking.
    const auto walk = [&](bool left) {
        // Set on every frame of the press; LordFrames drops it when a walk cycle ends, and Update
        // may then let him stand.
        bAni = true;
        anistate = 4;
        TowerLane::Walk(lord, kLordWalk * dt);
        Face(*objuser, left);
    };
    // Past kScrollFrom the field slides left as the lord steps right, until the grid passes
    // kScrollStopX; from then on he alone moves.
    if (btnright->isPressed()) {
        if (inside()) {
            walk(false);
            if (lord.localPosition.x >= kScrollFrom && grid->localPosition.x >= kScrollStopX)
                grid->localPosition.x -= kScrollRight * TowerLane::kLocalPerSceneUnit * dt;
        } else if (lord.localPosition.x >= kWalkRightEnd) {
            toEnd();
        } else if (lord.localPosition.x <= kScrollFrom) {
            toStart();
        }
    }
    // Not an else: with both buttons held both steps are made, and the lord ends up facing left.
    if (btnleft->isPressed()) {
        if (inside()) {
            walk(true);
            // Judged after the step, from his new place: left of kScrollFrom he walks back without
            // moving the field.
            if (lord.localPosition.x >= kScrollFrom && lord.localPosition.x <= kWalkRightEnd)
                grid->localPosition.x += kScrollLeft * TowerLane::kLocalPerSceneUnit * dt;
        } else if (lord.localPosition.x <= kScrollFrom) {
            toStart();
        } else if (lord.localPosition.x >= kWalkRightEnd) {
            toEnd();
        }
    }
}

void P_CLOUDTOWER_MAINGAME::LordFrames() {
    // One timer serves all poses, so whatever starts or ends a pose sets it back to 0.
    anittime += eng::Time::deltaTime;
    std::string& frame = objuser->spriteName;
    switch (anistate) {
        case 0:
            if (anittime < 0.5f) {
                frame = "군주_대기1";
            } else if (anittime < 1) {
                frame = "군주_대기2";
            } else {
                // The change to 4 lasts one frame when no button is held: the next Update sets 0
                // again, and the two standing frames start over.
                anittime = 0;
                anistate = 4;
            }
            break;
        case 1:
            Strike("군주_공격1", "군주_공격2");
            break;
        case 2:
            Strike("군주_2공격1", "군주_2공격2");
            break;
        case 3:
            frame = "군주_쓰러짐";
            break;
        case 4:
            if (anittime < 0.3f) {
                frame = "군주_걷기1";
            } else if (anittime < 0.7f) {
                frame = "군주_걷기2";
            } else {
                // Releases the lord after one full cycle of 0.7 s; a walk button still held sets
                // bAni again in the next frame.
                bAni = false;
                anittime = 0;
            }
            break;
        default:
            break;
    }
}

// Plays one swing from anittime: the wind-up to 0.5 s, the blow to 1 s, then back to standing. The
// strike box is active for a short part of the blow, so a single swing doesn't go on striking
// whatever walks into it.
void P_CLOUDTOWER_MAINGAME::Strike(const char* windUp, const char* blow) {
    if (anittime < kStrikeAt) {
        objuser->spriteName = windUp;
    } else if (anittime < kSwingEnds) {
        // One strike a swing whatever the frame rate: made at the first frame from 0.5 s, and taken
        // back from 0.55 s once a physics pass has had it.
        if (!strikeArmed_) {
            // At 60 frames a second the box stays for about three frames; at ten it is made at 0.5
            // s and taken back at 0.6 s.
            strikeArmed_ = true;
            strikeFrame_ = eng::Time::frameCount;
            Play(kAttackSounds[eng::Random::Range(0, 3)]);
            objuser->spriteName = blow;
            objuseratk->SetActive(true);
        } else if (anittime >= kStrikeEnds && objuseratk->activeSelf() &&
                   eng::Time::frameCount > strikeFrame_) {
            objuseratk->SetActive(false);
        }
    } else {
        objuser->spriteName = "군주_대기1";
        // Repeated here for a slow frame that jumps from before 0.55 s to past the end of the
        // swing.
        objuseratk->SetActive(false);
        bAni = false;
        anittime = 0;
        anistate = 0;
        strikeArmed_ = false;
        // The release lets the attack button leave its pressed state, which Update tests before it
        // lets the lord stand.
        btnatk->SetPressed(false);
    }
}

// Keeps Unitlist from the rightmost unit to the leftmost, so its first entry is the foremost: x of
// 10, 40 and 25 become 40, 25 and 10. Lists of fewer than two need no sorting.
void P_CLOUDTOWER_MAINGAME::SortUnits() {
    if (Unitlist.size() >= 2) {
        // The sort reads every figure's place, so one dead reference puts it off to the next
        // frame; clearuns below drops that entry by then.
        const bool allThere = std::all_of(Unitlist.begin(), Unitlist.end(),
                                          [](const eng::Ref<eng::GameObject>& u) { return bool(u); });
        if (!allThere) {
            clearun();
        } else {
            // Stable, and in place: the list is nearly in order from the last frame.
            for (size_t i = 1; i < Unitlist.size(); ++i)
                for (size_t j = i; j > 0 && Unitlist[j - 1]->localPosition.x < Unitlist[j]->localPosition.x;
                     --j)
                    std::swap(Unitlist[j - 1], Unitlist[j]);
        }
    }
    clearuns();
}

void P_CLOUDTOWER_MAINGAME::OnLordInfo() {
    // Takes the lord's level as it is at the call, whereas EnablePOP picks the atlas at opening.
    LordState::RaiseFigureAtlas(objuser, LordState::Level());
}
