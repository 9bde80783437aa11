/*
 * Turns spawn data into monsters on the field and plays the fight between the lord and one of
 * them. Setitem copies the hidden template, dresses the copy by level and type, and puts it beside
 * the lord or on a free spot; with no place left, the data waits in a queue until PlaceQueued
 * passes it back to Setitem. The fight is a chain of delayed calls: a turn picks animations,
 * predicts damage and schedules its successor. Monster_Battle links both halves, being the turns'
 * opponent and the sign that the place beside the lord is taken.
 */
#include "army_battle/BattleManager.h"

#include <algorithm>
#include <array>
#include <limits>

#include "army_battle/AutoHunt.h"
#include "army_battle/BattleSpot.h"
#include "army_battle/Monster.h"
#include "core/AnimationItem.h"
#include "core/codec/ReplyFields.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Random.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

using eng::GameObject;
using eng::Vec3;

namespace {

// ---- Spawn tables ----

constexpr int32_t kAbove = std::numeric_limits<int32_t>::max();
// Marks a row that keeps the template's atlas: Dress assigns an atlas only when the pointer is not
// null.
constexpr const char* kTemplateAtlas = nullptr;

// Ordinary monsters (spawn type 0) by level: up to maxLevel. A shadow width of 0 and no shadow
// position keep the template's.
struct OrdinaryRow {
    int32_t maxLevel;
    const char* strName;
    int32_t nType;
    int shadowWidth;
    bool movesShadow;
    float shadowX, shadowY;
    const char* atlas;
};

// Rows must stay in rising order of maxLevel, because ByLevel takes the first that fits. Bands are
// four levels wide up to 64 and three wide from there to 97, so level 66 falls in the band 65 to
// 67 and gives 도적.
constexpr std::array<OrdinaryRow, 28> kOrdinary = {{
    {4, "사슴", Monster::kBeast, 0, true, 10, -57, "Atlas/MainGame"},
    {8, "붉은사슴", Monster::kBeast, 0, true, 10, -57, "Atlas/Battle2"},
    {12, "원숭이", Monster::kBeast, 100, false, 0, 0, "Atlas/Battle2"},
    {16, "멧돼지", Monster::kBeast, 0, true, 5, -55, kTemplateAtlas},
    {20, "붉은멧돼지", Monster::kBeast, 0, true, 5, -55, kTemplateAtlas},
    {24, "황소", Monster::kBeast, 150, true, 20, -58, "Atlas/Battle2"},
    {28, "산적", Monster::kHuman, 150, true, 20, -58, kTemplateAtlas},
    {32, "무도가", Monster::kHuman, 150, true, 20, -58, "Atlas/Battle2"},
    {36, "차력사", Monster::kHuman, 150, true, 20, -58, "Atlas/Battle2"},
    {40, "늑대", Monster::kBeast, 130, true, 5, -55, kTemplateAtlas},
    {44, "곰", Monster::kBeast, 150, true, 10, -55, "Atlas/Battle3"},
    {48, "붉은곰", Monster::kBeast, 150, true, 10, -55, kTemplateAtlas},
    {52, "호랑이", Monster::kBeast, 150, true, 10, -55, kTemplateAtlas},
    {56, "백호", Monster::kBeast, 150, true, 10, -55, kTemplateAtlas},
    {60, "탈영병", Monster::kHuman, 0, true, 7, -57, "Atlas/Battle2"},
    {64, "패잔병", Monster::kHuman, 0, true, 5, -55, "Atlas/Battle2"},
    {67, "도적", Monster::kHuman, 90, true, 10, -55, kTemplateAtlas},
    {70, "여도적", Monster::kElite, 0, true, 5, -55, "Atlas/Battle3"},
    {73, "사무라이", Monster::kHuman, 90, true, 10, -55, kTemplateAtlas},
    {76, "사무라이창", Monster::kHuman, 90, true, 10, -55, kTemplateAtlas},
    {79, "평민좀비", Monster::kHuman, 90, true, 10, -55, "Atlas/Battle2"},
    {82, "좀비병", Monster::kElite, 0, true, 5, -55, "Atlas/Battle3"},
    {85, "손오공", Monster::kElite, 0, true, 5, -55, "Atlas/Battle3"},
    {88, "산적두목", Monster::kElite, 0, true, 5, -55, "Atlas/MainGame"},
    {91, "술꾼", Monster::kElite, 0, true, 5, -55, "Atlas/Battle3"},
    {94, "백호왕", Monster::kElite, 0, true, 5, -55, "Atlas/MainGame"},
    {97, "탈영장군", Monster::kElite, 0, true, 5, -55, "Atlas/Battle2"},
    {kAbove, "사무라이보스", Monster::kElite, 0, true, 5, -55, "Atlas/MainGame"},
}};

// Named bosses (any other spawn type), all of kind 3 with the template's shadow.
struct NamedRow {
    int32_t maxLevel;
    const char* strName;
    const char* atlas;
};

// Several of these names also stand in kOrdinary, where they are kElite; here Dress makes them
// kNamed, which MonsterAttackTurn requires for the boss skill. Level 21 is above the first bound
// and gives 산적두목.
constexpr std::array<NamedRow, 9> kNamed = {{
    {20, "손오공", "Atlas/Battle3"},
    {32, "산적두목", "Atlas/MainGame"},
    {44, "술꾼", "Atlas/Battle3"},
    {56, "백호왕", "Atlas/MainGame"},
    {70, "탈영장군", "Atlas/Battle2"},
    {82, "사무라이보스", "Atlas/MainGame"},
    {88, "돌도술사", "Atlas/MainGame"},
    {94, "빙도술사", "Atlas/MainGame"},
    {kAbove, "무투거인", "Atlas/MainGame"},
}};

// The one boss drawn taller than the rest, whose bars sit higher.
constexpr const char* kRaisedBoss = "무투거인";

struct DistanceRow {
    const char* strName;
    int32_t distance;
};

constexpr int32_t kOtherDistance = 100;
constexpr std::array<DistanceRow, 11> kDistances = {{
    {"붉은멧돼지", 90},
    {"산적두목", 90},
    {"패잔병", 90},
    {"탈영병", 80},
    {"무도가", 80},
    {"늑대", 80},
    {"붉은사슴", 80},
    {"사슴", 80},
    {"산적", 80},
    {"원숭이", 80},
    {"도적", 70},
}};

// The first row whose bound is not below the level wins, so zero and negative levels get the first
// row. Both level tables end with kAbove, the largest int32_t, so the loop finds a row for any
// level; the last line serves a table without such a row.
template <class Row, size_t N>
const Row& ByLevel(const std::array<Row, N>& rows, int32_t level) {
    for (const Row& r : rows)
        if (level <= r.maxLevel) return r;
    return rows.back();
}

// ---- The lord's turn by the skill waiting in the town ----

struct LordTurnRow {
    int32_t skill;
    Enum_BattleAni state;  // ATTACK1 stands for an even draw of ATTACK1 and ATTACK2
    const char* next;      // the call when the monster is expected to live, or evaded
    float delay;
};

constexpr int32_t kAwakeningSkill = 3;
// Skill 3 has no row because UserAttackTurn handles it before the lookup and then replays the turn
// as skill 0.
constexpr std::array<LordTurnRow, 5> kLordTurns = {{
    {0, Enum_BattleAni::ATTACK1, "MonsterAttackTurn", 0.8f},
    {1, Enum_BattleAni::SKILL1, "MonsterAttackTurn", 1.3f},
    {2, Enum_BattleAni::SKILL2, "UserAttackTurn", 1.3f},  // the stunned monster loses its turn
    {4, Enum_BattleAni::SKILL4, "MonsterAttackTurn", 2.6f},
    {5, Enum_BattleAni::SKILL5, "MonsterAttackTurn", 4.0f},
}};

constexpr float kMonsterTurnDelay = 0.8f;
constexpr float kBossSkillDelay = 1.7f;
constexpr int32_t kBossSkillBlows = 4;  // the lord stays struck for 1.7 s: ticks 2 to 5
constexpr int32_t kAwakeningTicks = 12;
constexpr int32_t kAwakeningCri = 25;
constexpr int32_t kSkill5Cri = 100;
constexpr int32_t kGuardRolls = 3;
constexpr int32_t kGuardUp = 15;
// Compared before the newcomer is counted: with 0 or 1 counted it still appears, with 2 it is
// dropped.
constexpr int32_t kNamedCap = 1;  // a named push is dropped while more than this many are alive
constexpr int32_t kBossGauge = 25;

// ---- The field, in its own coordinates ----

// The field sits in the lower band of the town view, right of the castle gate, drawn at half its
// size: the lord's fighting place (565, 730) lands between the two rows of spots and (-2000, 730) is
// off the screen.
constexpr Vec3 kFieldOrigin{-342.5f, -675, 0};
// A point in the parent's coordinates is the origin plus half the field position. The lord's place
// gives x = -342.5 + 565 * 0.5 = -60 and y = -675 + 730 * 0.5 = -310.
constexpr float kFieldScale = 0.5f;

struct SpotRect {
    float x, y;  // centre
};
// Each rectangle is 100 by 32 around its centre. Centres in a row are 200 apart, so the first ends
// at x 535 and the next begins at 635: wanderers of neighbouring spots do not mix.
constexpr float kSpotHalfWidth = 50;
constexpr float kSpotHalfHeight = 16;
constexpr std::array<SpotRect, 10> kSpots = {{
    {485, 850},
    {685, 850},
    {885, 850},
    {1085, 850},
    {1285, 850},
    {485, 610},
    {685, 610},
    {885, 610},
    {1085, 610},
    {1285, 610},
}};
// The ten spots use the numbers 0 to 9, which leaves 10 free for kLordSpot. An eleventh spot would
// share that number.
static_assert(kSpots.size() <= BattleManager::kMaxSpots, "the escape reply finds a spot by its index");

// The integer range leaves out its upper bound, so the draw is 0 or 1 with equal chance.
Enum_BattleAni EvenAttack() {
    return eng::Random::Range(0, 2) == 0 ? Enum_BattleAni::ATTACK1 : Enum_BattleAni::ATTACK2;
}

void Show(const eng::ui::Widget* w, bool on) {
    if (w && w->gameObject()) w->gameObject()->SetActive(on);
}

// Monster 57 of level 30 and type 0 becomes "57|30|0|". PlaceQueued reads the fields back by
// position, so their order must match there.
std::string QueueEntry(int32_t id, int32_t level, int32_t type) {
    return std::to_string(id) + "|" + std::to_string(level) + "|" + std::to_string(type) + "|";
}

}  // namespace

// ---- The scene ----

BattleManager* BattleManager::Create(GameObject* parent) {
    GameObject* obj = GameObject::Create("BattleManager", parent);
    obj->localPosition = kFieldOrigin;
    obj->localScale = {kFieldScale, kFieldScale, 1};
    auto* self = obj->AddComponent<BattleManager>();

    Monster* lord = Monster::Create(Monster::kLordName, obj);
    // He stays off the screen until OnHuntStart moves him to kHuntPlace.
    lord->gameObject()->localPosition = BattleManager::kLordParked;
    self->Monster_User = lord;

    // Setitem copies this object for each monster. It stays inactive, so the template itself does
    // not show on the field.
    Monster* pattern = Monster::Create("pf_Item", obj);
    pattern->strName.clear();
    pattern->nType = Monster::kBeast;
    pattern->gameObject()->SetActive(false);
    self->pf_Item = pattern->gameObject();

    for (size_t i = 0; i < kSpots.size(); ++i) {
        const SpotRect& r = kSpots[i];
        GameObject* spotObj = GameObject::Create("BattleSpot" + std::to_string(i), obj);
        spotObj->localPosition = {r.x, r.y, 0};
        auto* spot = spotObj->AddComponent<BattleSpot>();
        // The left corner carries the larger y and the right corner the smaller one.
        // BattleSpot::MoveMonster draws y from right to left for that reason, so swapping the
        // corners would reverse its range.
        spot->vLeftPos = {r.x - kSpotHalfWidth, r.y + kSpotHalfHeight, 0};
        spot->vRightPos = {r.x + kSpotHalfWidth, r.y - kSpotHalfHeight, 0};
        spot->nSpotNumber = static_cast<int32_t>(i);
        spot->vMovePos = spotObj->localPosition;
        self->lBattleSpot.push_back(spot);
    }
    return self;
}

// These strings are the names by which the methods are called. The two turn names must match those
// in kLordTurns and in the Invoke and CancelInvoke calls, which the compiler can't check.
const eng::MethodTable& BattleManager::Methods() const {
    static const auto table = eng::MethodTable::Of<BattleManager>(
        {
            {"UserAttackTurn", &BattleManager::UserAttackTurn},
            {"MonsterAttackTurn", &BattleManager::MonsterAttackTurn},
            {"OnLordInfo", &BattleManager::OnLordInfo},
            {"OnHuntStart", &BattleManager::OnHuntStart},
            {"OnHuntStop", &BattleManager::OnHuntStop},
            {"OnLordSkill", &BattleManager::OnLordSkill},
            {"OnKingHealEnd", &BattleManager::OnKingHealEnd},
            {"ReportField", &BattleManager::ReportField},
        },
        &Behaviour::Methods());
    return table;
}

void BattleManager::Awake() {
    g_Instance = this;
}

void BattleManager::OnDestroy() {
    // If a newer field has already taken over the pointer, destroying the older one must not clear
    // it.
    if (g_Instance == this) g_Instance = nullptr;
}

int32_t BattleManager::DistanceFromLord(std::string_view name) {
    for (const DistanceRow& r : kDistances)
        if (name == r.strName) return r.distance;
    // A name that is not listed exactly, such as 곰, stands at 100.
    return kOtherDistance;
}

// ---- Turns ----

bool BattleManager::FightGoesOn() const {
    // The reference may be empty once the monster is gone, so it is tested before its HP is read.
    // Both turns ask this first, because either fighter can fall during the delay before a turn.
    const Monster* battle = Monster_Battle.get();
    return Monster_User && battle && Monster_User->bBattle && Monster_User->nNowHP > 0 && battle->nNowHP > 0;
}

void BattleManager::StopTurns() {
    CancelInvoke("UserAttackTurn");
    CancelInvoke("MonsterAttackTurn");
}

void BattleManager::UserAttackTurn() {
    if (!FightGoesOn()) return;
    Monster& lord = *Monster_User;
    Monster& battle = *Monster_Battle;
    // The flag was set by skill 5 in an earlier lord turn and is used up here, before this turn's
    // skill can set it again. Its bonus of 100 takes precedence over the awakening's 25; with
    // neither in force the bonus returns to 0.
    if (bSkill5) {
        bSkill5 = false;
        nPowerUpCri = kSkill5Cri;
    } else {
        nPowerUpCri = nPowerUpCount > 0 ? kAwakeningCri : 0;
    }

    MainGameUIManager* town = MainGameUIManager::g_Instance;
    const int32_t skill = town ? town->nSkillType : 0;
    if (skill == kAwakeningSkill) {
        if (eng::ui::Sprite* glow = lord.spr_PowerUp) {
            Show(glow, true);
            if (auto* ani = glow->gameObject()->GetComponent<AnimationItem>())
                ani->FrameAni(ani->str_Frame, 0.1f, 4, true);
        }
        nPowerUpCount = kAwakeningTicks;
        nPowerUpCri = kAwakeningCri;
        // Must be cleared before the call below: the second pass then reads skill 0 and goes on to
        // the lookup, while a skill still at 3 would recurse without end. The critical bonus
        // survives that pass because nPowerUpCount is now 12.
        town->nSkillType = 0;
        return UserAttackTurn();  // the same turn, as a plain blow
    }
    const auto row = std::find_if(kLordTurns.begin(), kLordTurns.end(),
                                  [skill](const LordTurnRow& r) { return r.skill == skill; });
    if (row == kLordTurns.end()) return;

    battle.nSkillType = row->skill;
    lord.SetAni(row->skill == 0 ? EvenAttack() : row->state);
    if (row->skill == 4) {
        // Sets up the guard again in full: a repeated skill 4 restores three rolls and the bonus
        // of 15 rather than adding to what is left.
        nSkill4DefensCount = kGuardRolls;
        nSkill4DefensUp = kGuardUp;
    } else if (row->skill == 5) {
        bSkill5 = true;
    }

    // Evasion is rolled first and a block only if it fails, so one blow can't be both. An evaded
    // blow takes no HP, so the next turn is scheduled without a prediction.
    if (battle.bCheckEvasion()) {
        battle.SetAni(Enum_BattleAni::EVASION);
        lord.bAttackSuc = false;
        Invoke(row->next, row->delay);
        return;
    }
    // A blocked blow still goes into the damage prediction below, with the block passed on;
    // bAttackSuc only records that it was not a clean hit.
    const bool blocked = battle.bCheckDefense();
    battle.SetAni(blocked ? Enum_BattleAni::DEFENSE : Enum_BattleAni::HIT);
    lord.bAttackSuc = !blocked;
    // Predicted with the damage the monster's ticks will take, each tick rounded as its HP is.
    const Monster::SkillDamage& damage = *Monster::DamageOf(row->skill);
    const float blow =
        Monster::BlowDamage(lord.nAttack, battle.nDefense, damage.factor, damage.whole, blocked, false);
    // No turn follows an expected kill. For a living monster the row names the successor: after
    // skill 2 the lord strikes again in 1.3 s, after a plain blow the monster strikes in 0.8 s.
    if (Monster::HPAfter(battle.nNowHP, damage.count, blow) <= 0) return;  // the blow is expected to kill
    Invoke(row->next, row->delay);
}

void BattleManager::MonsterAttackTurn() {
    if (!FightGoesOn()) return;
    Monster& lord = *Monster_User;
    Monster& battle = *Monster_Battle;
    // A stun lasts until the monster's next own turn, so its mark goes out here.
    Show(battle.spr_Sturn, false);

    // The gauge must be exactly full, and it is emptied once the skill starts, so the boss has to
    // fill it again before the next one. Other kinds use a plain attack whatever their gauge
    // shows.
    const bool bossSkill =
        battle.nType == Monster::kNamed && battle.spr_SkillGage && battle.spr_SkillGage->fillAmount == 1.0f;
    battle.SetAni(bossSkill ? Enum_BattleAni::SKILL : EvenAttack());
    if (bossSkill) battle.spr_SkillGage->fillAmount = 0;

    if (lord.bCheckEvasion()) {
        lord.SetAni(Enum_BattleAni::EVASION);
        battle.bAttackSuc = false;
        Invoke("UserAttackTurn", bossSkill ? kBossSkillDelay : kMonsterTurnDelay);
        return;
    }
    const bool blocked = lord.bCheckDefense();
    lord.SetAni(blocked ? Enum_BattleAni::DEFENSE : Enum_BattleAni::HIT);
    battle.bAttackSuc = !blocked;
    const float blow = Monster::BlowDamage(battle.nAttack, lord.nDefense, 1, true, blocked, false);
    // A boss skill is predicted as four blows, a plain attack as one. With 100 HP and blows of 30
    // the lord survives the plain attack, but four blows take 120 and the prediction falls to zero
    // or below.
    const int64_t predicted = Monster::HPAfter(lord.nNowHP, bossSkill ? kBossSkillBlows : 1, blow);
    if (!bossSkill) {
        if (predicted > 0) Invoke("UserAttackTurn", kMonsterTurnDelay);
        return;
    }
    // A potion may still save the lord from a boss skill.
    if (predicted <= 0 && lord.nPotionCount < 1) return;
    Invoke("UserAttackTurn", kBossSkillDelay);
}

void BattleManager::SetMp(float change) {
    // The cap applies to gains and also when the maximum shrinks: 95 plus 10 under a maximum of
    // 100 stays at 100. The amount itself may go below zero, so the gauge is clamped separately,
    // and a maximum of zero shows an empty gauge instead of dividing by it.
    nNowMp = std::min(nNowMp + change, nMaxMp);
    if (MainGameUIManager* town = MainGameUIManager::g_Instance; town && town->lb_MP)
        town->lb_MP->text.assign(eng::text::FormatGeneralSingle(nNowMp))
            .append(" / ")
            .append(eng::text::FormatGeneralSingle(nMaxMp));
    if (Monster_User && Monster_User->spr_SkillGage)
        Monster_User->spr_SkillGage->fillAmount = nMaxMp > 0 ? std::clamp(nNowMp / nMaxMp, 0.0f, 1.0f) : 0.0f;
}

// ---- What the town tells the field ----

void BattleManager::OnLordInfo() {
    const LordState* state = LordState::g_Instance;
    if (!state) return;
    const LordState::Figures& f = state->figures;
    if (Monster* lord = Monster_User) {
        lord->nHP = f.nMaxHp;
        lord->nNowHP = f.nNowHP;
        // Both bars get the same fill, so figures from the town appear at once without a trailing
        // loss behind the current HP.
        const float fill = LordState::Fill(static_cast<float>(lord->nNowHP), static_cast<float>(lord->nHP));
        if (lord->spr_HPNowGage) lord->spr_HPNowGage->fillAmount = fill;
        if (lord->spr_HPPastGage) lord->spr_HPPastGage->fillAmount = fill;
    }
    nMaxMp = f.fExtraMp + kBaseMaxMp;
    nUpMP = f.fExtraUpMp + kBaseUpMp;
    // A change of 0 applies the new maximum and redraws, so it must follow the two lines above. If
    // the extra mana falls from 50 to 20, the maximum goes from 150 to 120 and a full 150 is cut
    // to 120.
    SetMp(0);
    if (Monster* lord = Monster_User) {
        lord->nAttack = f.nAttack;
        lord->nDefense = f.nDefense;
        lord->nEvasion = f.fEvasion;
        lord->nDefensePer = f.fBlock;
        lord->nCritical = f.fCritical;
        if (lord->lb_Level) lord->lb_Level->text = std::to_string(f.nLevel);
    }
}

void BattleManager::OnHuntStart() {
    Monster* lord = Monster_User;
    // During a fight he is left where he stands, since moving him would part him from his
    // opponent. OnHuntStop keeps to the same rule.
    if (!lord || lord->bBattle) return;
    lord->gameObject()->localPosition = kHuntPlace;
    lord->SetAni(STAY);
}

void BattleManager::OnHuntStop() {
    if (Monster* lord = Monster_User; lord && !lord->bBattle) lord->gameObject()->localPosition = kLordParked;
}

void BattleManager::OnLordSkill() {
    // The cost is passed as a negative change and depends on the skill still pending in the town,
    // so this must run before nSkillType is cleared. Without a town nothing is charged.
    if (const MainGameUIManager* town = MainGameUIManager::g_Instance)
        SetMp(-MainGameUIManager::SkillMp(town->nSkillType));
}

void BattleManager::OnKingHealEnd() {
    Monster* lord = Monster_User;
    if (!lord) return;
    lord->SetAni(Enum_BattleAni::STAY);
    // Ends his fight state, so FightGoesOn refuses a leftover turn even though his HP is full
    // again.
    lord->bBattle = false;
    lord->nNowHP = lord->nHP;
    lord->DrawHP();
}

void BattleManager::ReportField(eng::Component& c) {
    // The argument arrives as a plain component because the method is called by name; one of
    // another type is ignored.
    LordState* state = eng::ComponentAs<LordState>(&c);
    if (!state) return;
    LordState::Field& f = state->field;
    f.bField = true;
    f.nNowMp = nNowMp;
    f.nCriticalBonus = nPowerUpCri;
    f.nBlockBonus = nSkill4DefensUp;
    if (const Monster* lord = Monster_User) {
        f.bFighter = true;
        f.bBattle = lord->bBattle;
        f.nNowHP = lord->nNowHP;
    }
}

// ---- Spawn and removal ----

void BattleManager::Setitem(int32_t id, int32_t level, int32_t type) {
    const bool freeSpot = std::any_of(lBattleSpot.begin(), lBattleSpot.end(),
                                      [](const BattleSpot* s) { return s && !s->Monster_Info; });
    // A place exists if a spot is free or if the automatic hunt is on and has no opponent. With
    // all ten spots taken, a monster can thus still appear beside the lord in the second case.
    if ((!AutoHunt::IsOn() || Monster_Battle) && !freeSpot) {
        Queue(id, level, type);
        return;
    }
    // Tested only after the queue, so a named monster may wait now and still be dropped when
    // PlaceQueued brings it back.
    if (type != 0 && nNamedMonsterCount > kNamedCap) return;
    if (!pf_Item) return;

    GameObject* obj = GameObject::Instantiate(pf_Item, gameObject());
    Monster* m = obj ? obj->GetComponent<Monster>() : nullptr;
    if (!m) return;
    obj->localScale = {1, 1, 1};
    obj->SetActive(true);
    // Two different numbers: nUnique is this field's own running count, while the monster's
    // nMonsterUnique is the id handed in by the caller.
    m->nUnique = nMonsterUnique++;
    m->nMonsterUnique = id;
    if (m->lb_Level) m->lb_Level->text = std::to_string(level);
    // Must come before Place, which looks up the distance from the lord by the name set here.
    Dress(*m, level, type);
    Place(*m);
    lItem.emplace_back(obj);
}

void BattleManager::Queue(int32_t id, int32_t level, int32_t type) {
    std::vector<std::string>* queue = type == 0   ? &lStayNormalMonster
                                      : type == 1 ? &lStayNamedMonster
                                                  : nullptr;
    // Room for one ordinary and two named monsters. Types other than 0 and 1 have no queue and are
    // dropped when no place is free.
    const size_t cap = type == 0 ? kNormalQueue : kNamedQueue;
    if (!queue || queue->size() >= cap) return;  // dropped without a message
    queue->push_back(QueueEntry(id, level, type));
}

void BattleManager::Dress(Monster& m, int32_t level, int32_t type) {
    const char* atlas = kTemplateAtlas;
    if (type == 0) {
        const OrdinaryRow& r = ByLevel(kOrdinary, level);
        m.strName = r.strName;
        m.nType = r.nType;
        atlas = r.atlas;
        if (eng::ui::Sprite* shadow = m.spr_Shadow) {
            if (r.shadowWidth > 0) shadow->width = r.shadowWidth;
            if (r.movesShadow) shadow->gameObject()->localPosition = {r.shadowX, r.shadowY, 0};
        }
    } else {
        const NamedRow& r = ByLevel(kNamed, level);
        m.strName = r.strName;
        m.nType = Monster::kNamed;
        atlas = r.atlas;
        // Counted at dressing, so monsters still in the queue do not use up the cap tested in
        // Setitem.
        ++nNamedMonsterCount;
    }
    if (atlas && m.spr_Characters) m.spr_Characters->atlas = atlas;

    auto place = [](eng::ui::Widget* w, Vec3 pos) {
        if (w) w->gameObject()->localPosition = pos;
    };
    const bool named = type != 0;
    if (m.ani_bottomEffect) {
        m.ani_bottomEffect->gameObject()->SetActive(named);
        if (named) m.ani_bottomEffect->FrameAni("보스몬스터바닥", 0.3f, 2, true);
    }
    if (m.spr_BG_HP) m.spr_BG_HP->spriteName = named ? "에너지바_몬스터_보스몹" : "에너지바_몬스터";
    Show(m.spr_SkillGage, named);
    if (!named) {
        place(m.spr_HPNowGage, {12, 0, 0});
        place(m.spr_HPPastGage, {12, 0, 0});
        return;
    }
    m.nSkillGage = kBossGauge;
    // The tall boss needs its whole group of bars moved: the HP bars go from y 1 to 22.7, and the
    // background, level and skill gauge must follow or they would come apart. It is the named row
    // for levels above 94.
    if (m.strName != kRaisedBoss) {
        place(m.spr_HPNowGage, {12, 1, 0});
        place(m.spr_HPPastGage, {12, 1, 0});
        return;
    }
    place(m.spr_HPNowGage, {12, 22.7f, 0});
    place(m.spr_HPPastGage, {12, 22.7f, 0});
    place(m.spr_BG_HP, {0, 21.4f, 0});
    place(m.lb_Level, {-40, 21, 0});
    place(m.spr_SkillGage, {12, 18, 0});
}

void BattleManager::Place(Monster& m) {
    if (AutoHunt::IsOn() && !Monster_Battle && Monster_User) {
        const Vec3 lord = Monster_User->gameObject()->localPosition;
        // With the lord at (565, 730), a 사슴 with distance 80 is placed at (645, 730).
        m.gameObject()->localPosition = {lord.x + static_cast<float>(DistanceFromLord(m.strName)), lord.y, 0};
        m.nUseAuto = 1;
        // Claims the place beside the lord: while this reference holds, later monsters go to the
        // spots.
        Monster_Battle = &m;
        m.OnAutoMonster();
        m.nSpot = kLordSpot;
        return;
    }
    m.nUseAuto = 0;
    std::vector<BattleSpot*> free;
    for (BattleSpot* s : lBattleSpot)
        if (s && !s->Monster_Info) free.push_back(s);
    if (free.empty()) return;
    // The upper bound is excluded, so the free count itself is the right limit: with three free
    // spots the draw is 0, 1 or 2.
    BattleSpot* spot = free[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(free.size())))];
    m.gameObject()->localPosition = spot->gameObject()->localPosition;
    // The occupant must be set and stand at the centre before MoveMonster runs, because that
    // method returns at once for an empty spot and turns the monster by its current position.
    spot->Monster_Info = &m;
    spot->MoveMonster();
    m.nSpot = spot->nSpotNumber;
}

void BattleManager::ClearItem() {
    // An entry may already be empty if its monster was destroyed elsewhere; the list is emptied
    // either way.
    for (const eng::Ref<GameObject>& obj : lItem)
        if (obj) GameObject::Destroy(obj.get());
    lItem.clear();
}

void BattleManager::RemoveItem(Monster* monster) {
    if (!monster) return;
    GameObject* obj = monster->gameObject();
    const auto it = std::find_if(lItem.begin(), lItem.end(),
                                 [obj](const eng::Ref<GameObject>& r) { return r.get() == obj; });
    // A monster missing from the list is still destroyed.
    if (it != lItem.end()) lItem.erase(it);
    GameObject::Destroy(obj);
}

void BattleManager::PlaceQueued() {
    std::vector<std::string>* queue = !lStayNamedMonster.empty()    ? &lStayNamedMonster
                                      : !lStayNormalMonster.empty() ? &lStayNormalMonster
                                                                    : nullptr;
    if (!queue) return;
    const ReplyFields entry(queue->front());
    // The entry leaves its queue before Setitem runs. If no place is free, Setitem queues it
    // again, and a full queue would refuse it. Clearing the ordinary queue loses nothing more, as
    // it holds one entry at most.
    if (queue == &lStayNamedMonster)
        queue->erase(queue->begin());
    else
        queue->clear();
    Setitem(entry.Int(0).value_or(0), entry.Int(1).value_or(0), entry.Int(2).value_or(0));
}
