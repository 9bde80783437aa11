/*
 * Runs a floor's siege from the gate's side: its HP, the monsters it sends out and the win.
 * StartFloor sets the HP and starts two routines by name, one that brings in monsters on a
 * timetable and starts their repeating spawners, and one that sends a later wave. Contacts lower
 * HP; Update reads it to choose the gate's pictures, call the boss at half and end the floor once
 * the gate is down and bossdie is set. New monsters go into Monsterlist, which Update prunes and
 * then sorts by x.
 */
#include "tower_raid/cloddoor.h"

#include <algorithm>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Random.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAnimation.h"
#include "engine/ui/WidgetBuilder.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_CLOUDTOWER_REWARD.h"
#include "tower_raid/P_CLOUDTOWER_SETTING.h"
#include "tower_raid/TowerLane.h"
#include "tower_raid/UserSenser.h"
#include "tower_raid/clodmonster.h"
#include "town/LordState.h"

namespace {

constexpr float kSpawnX = 133;
constexpr float kBossY = 108.8f;
constexpr float kBossScale = 1.5f;
constexpr float kCloneAlpha = 2.0f / 3.0f;
constexpr float kBannerSeconds = 3;

// The battle panel: shown at local x 0, parked at 1500.
float PanelX() {
    const P_CLOUDTOWER_MAINGAME* director = P_CLOUDTOWER_MAINGAME::g_Instance;
    // Without a director the panel counts as shown, so Update still applies the gate's rules.
    return director ? director->gameObject()->localPosition.x : 0;
}

}  // namespace

// Row floor - 1 holds the gate's HP, the opening routine, the wave routine, the wave's delay in
// seconds and the boss level. Floor 3 has 5000 HP, a wave after 95 s and boss 23; the last row's
// boss is 20, not 30, so the level can't be computed from the floor.
const std::array<cloddoor::Floor, 10> cloddoor::kFloors = {{
    {4000, "stagefr", "Bossone", 100, 21},
    {4500, "stagetwofr", "Bosstwo", 100, 22},
    {5000, "stagethreefr", "Bossthree", 95, 23},
    {5500, "stagefourfr", "Bossfour", 95, 24},
    {6000, "stagefivefr", "Bossfive", 90, 25},
    {6500, "stagesixfr", "Bosssix", 80, 26},
    {7000, "stagesevenfr", "Bossseven", 80, 27},
    {7500, "stageeightfr", "Bossseight", 70, 28},
    {8000, "stageninefr", "Bosssnine", 70, 29},
    {8500, "stageonten", "Bosssten", 60, 20},
}};

//                                                1 s              11 s    16 s          21 s        26 s 31 s
const std::array<std::array<cloddoor::Levels, 6>, 10> cloddoor::kOpening = {{
    {{{1}, {}, {2}, {}, {4}, {}}},
    {{{1}, {}, {2}, {7, 10}, {4}, {}}},
    {{{1, 1}, {}, {2}, {7, 10}, {4, 3}, {}}},
    {{{1, 1}, {}, {2}, {7, 10}, {4, 3}, {}}},
    {{{1, 1, 1}, {}, {2}, {7, 10}, {4, 3}, {}}},
    {{{1, 1, 1}, {5}, {2, 2, 6}, {7, 10}, {4, 3}, {}}},
    {{{1, 1, 1, 1}, {5}, {2, 2, 6}, {7, 10}, {4, 3}, {9}}},
    {{{1, 1, 1, 1}, {5}, {2, 2, 6}, {7, 8, 10}, {4, 3, 3}, {9}}},
    {{{1, 1, 1, 1, 1}, {5}, {2, 2, 2, 6}, {7, 8, 10}, {4, 3, 3}, {9}}},
    {{{1, 1, 1, 1, 1}, {5}, {2, 2, 6}, {7, 8, 10}, {4, 3, 3}, {9}}},
}};

// Rows must stay in level order, because Opening picks row level - 1: level 4 takes index 3,
// "monsterfour", which adds a unit every 19.5 s.
const std::array<cloddoor::Spawner, 10> cloddoor::kSpawners = {{
    {"monsterone", 1, 14},
    {"monstertw", 2, 15},
    {"monstertr", 3, 30},
    {"monsterfour", 4, 19.5f},
    {"monsterfive", 5, 15},
    {"monstersix", 6, 15},
    {"monsterseven", 7, 22.5f},
    {"monstereight", 8, 15},
    {"monsternine", 9, 22.5f},
    {"monsterten", 10, 30},
}};

cloddoor* cloddoor::Create(eng::GameObject* field, eng::GameObject* view, eng::GameObject* templates) {
    const eng::ui::WidgetBuilder b;
    eng::GameObject* obj = b.Group(field, "cloddoor", {kFieldX, 230, 0});
    auto* self = obj->AddComponent<cloddoor>();
    self->sprdoor = b.Sprite(obj, "sprdoor", {-40, 0, 0}, kDoorWhole, {200, 320}, 5);
    self->sprdoor2 = b.Sprite(obj, "sprdoor2", {80, 0, 0}, "몬스터문1_1", {120, 320}, 4);
    self->sprdoorani = self->sprdoor->gameObject()->AddComponent<eng::ui::SpriteAnimation>();
    self->sprdoorani2 = self->sprdoor2->gameObject()->AddComponent<eng::ui::SpriteAnimation>();
    // Update names the gate's pictures itself from HP, so both frame animations start switched
    // off.
    self->sprdoorani->SetEnabled(false);
    self->sprdoorani2->SetEnabled(false);
    b.Sprite(obj, "hpbg", {0, 190, 0}, "몬스터_체력게이지배경", {220, 24}, 6);
    self->spr_hpgage = b.Gauge(obj, "spr_hpgage", {0, 190, 0}, "몬스터_체력게이지", {220, 24}, 7);
    self->doorbox = TowerLane::AddBox(*obj, "Door", {200, 320}, TowerLane::kGate, TowerLane::kGateMeets);
    // The monsters' group hangs under the field beside the gate, not under it, so their local x is
    // independent of the gate's position.
    self->father = b.Group(field, "monsters", {kMonstersX, kMonstersY, 0});
    self->objmonster = clodmonster::CreateTemplate(templates)->gameObject();
    self->objboss = b.Sprite(view, "objboss", {250, 560, 0}, "보스출현", {860, 200}, 400)->gameObject();
    self->objboss->SetActive(false);
    return self;
}

// StartRoutine is given the strings of kFloors and kSpawners, so a name changed there must be
// changed here too.
const eng::MethodTable& cloddoor::Methods() const {
    static const auto table = eng::MethodTable::Of<cloddoor>(
        {
            {"stageone", &cloddoor::stageone},         {"stagetwo", &cloddoor::stagetwo},
            {"stagethree", &cloddoor::stagethree},     {"stagefour", &cloddoor::stagefour},
            {"stagefive", &cloddoor::stagefive},       {"stagesix", &cloddoor::stagesix},
            {"stageseven", &cloddoor::stageseven},     {"stageeight", &cloddoor::stageeight},
            {"stagenine", &cloddoor::stagenine},       {"stagete", &cloddoor::stagete},
            {"makemonster", &cloddoor::makemonster},   {"clear", &cloddoor::clear},
            {"Gameclear", &cloddoor::Gameclear},       {"clearmis", &cloddoor::clearmis},
            {"stagefr", &cloddoor::stagefr},           {"stagetwofr", &cloddoor::stagetwofr},
            {"stagethreefr", &cloddoor::stagethreefr}, {"stagefourfr", &cloddoor::stagefourfr},
            {"stagefivefr", &cloddoor::stagefivefr},   {"stagesixfr", &cloddoor::stagesixfr},
            {"stagesevenfr", &cloddoor::stagesevenfr}, {"stageeightfr", &cloddoor::stageeightfr},
            {"stageninefr", &cloddoor::stageninefr},   {"stageonten", &cloddoor::stageonten},
            {"monsterone", &cloddoor::monsterone},     {"monstertw", &cloddoor::monstertw},
            {"monstertr", &cloddoor::monstertr},       {"monsterfour", &cloddoor::monsterfour},
            {"monsterfive", &cloddoor::monsterfive},   {"monstersix", &cloddoor::monstersix},
            {"monsterseven", &cloddoor::monsterseven}, {"monstereight", &cloddoor::monstereight},
            {"monsternine", &cloddoor::monsternine},   {"monsterten", &cloddoor::monsterten},
            {"Bossone", &cloddoor::Bossone},           {"Bosstwo", &cloddoor::Bosstwo},
            {"Bossthree", &cloddoor::Bossthree},       {"Bossfour", &cloddoor::Bossfour},
            {"Bossfive", &cloddoor::Bossfive},         {"Bosssix", &cloddoor::Bosssix},
            {"Bossseven", &cloddoor::Bossseven},       {"Bossseight", &cloddoor::Bossseight},
            {"Bosssnine", &cloddoor::Bosssnine},       {"Bosssten", &cloddoor::Bosssten},
            {"bossmessage", &cloddoor::bossmessage},
        },
        &Behaviour::Methods());
    return table;
}

void cloddoor::Awake() {
    g_instance = this;
}

void cloddoor::OnDestroy() {
    // A gate that woke later may already hold the pointer; then it must stay.
    if (g_instance == this) g_instance = nullptr;
}

// ---- Floors and monsters ----

void cloddoor::StartFloor(int32_t floor) {
    // A floor outside 1 to 10 leaves HP, the gate's box and the routines as they were.
    if (floor < 1 || floor > static_cast<int32_t>(kFloors.size())) return;
    const Floor& f = kFloors[static_cast<size_t>(floor - 1)];
    doorbox->SetEnabled(true);
    // Has to be cleared before the routines start, since Wave and Spawn quit at once while it is
    // set.
    death = false;
    HP = maxhp = f.hp;
    StartRoutine(f.opening);
    StartRoutine(f.wave);
}

// Places and scales the clone before showing it. Setting its level and adding it to Monsterlist
// are left to the caller, and a monster left out of the list would be missed by Gameclear.
eng::GameObject* cloddoor::MakeMonster(float scale, float x, float y) {
    eng::GameObject* m = eng::GameObject::Instantiate(objmonster, father);
    if (!m) return nullptr;
    m->localScale = {scale, scale, 1};
    m->localPosition = {x, y, 0};
    m->SetActive(true);
    return m;
}

void cloddoor::AddUnit(int32_t level) {
    // Spawners may go on ticking after the gate falls, while bossdie is still unset; this check
    // keeps them from adding more units.
    if (!(HP > 0)) return;
    const float y = static_cast<float>(eng::Random::Range(55, 93));
    eng::GameObject* m = MakeMonster(1, kSpawnX, y);
    if (!m) return;
    if (auto* monster = m->GetComponent<clodmonster>()) monster->SetMonster(level);
    Monsterlist.emplace_back(m);
}

// Unlike AddUnit, doesn't look at HP: a blow that takes the gate from above half straight to 0
// must still bring the boss.
void cloddoor::ADDBoss(int32_t level) {
    StartRoutine("bossmessage");
    eng::GameObject* m = MakeMonster(kBossScale, kSpawnX, kBossY);
    if (!m) return;
    if (auto* monster = m->GetComponent<clodmonster>()) monster->SetMonster(level);
    Monsterlist.emplace_back(m);
}

// Differs from ADDBoss in showing no banner, taking its x from the caller and drawing the figure
// at two-thirds opacity.
void cloddoor::ADDfakeBoss(int32_t level, float x) {
    eng::GameObject* m = MakeMonster(kBossScale, x, kBossY);
    if (!m) return;
    if (auto* monster = m->GetComponent<clodmonster>()) {
        if (monster->mainspr) monster->mainspr->alpha = kCloneAlpha;
        monster->SetMonster(level);
    }
    Monsterlist.emplace_back(m);
}

void cloddoor::makemonster() {
    AddUnit(11);
}

void cloddoor::Gameclear() {
    for (const eng::Ref<eng::GameObject>& m : Monsterlist)
        eng::GameObject::Destroy(m.get());
    // Emptied right away because Update goes on to prune and sort the list in the same frame,
    // after clear has returned.
    Monsterlist.clear();
}

void cloddoor::clear() {
    Gameclear();
    if (P_CLOUDTOWER_REWARD* reward = P_CLOUDTOWER_REWARD::g_Instance)
        reward->EnablePOP(true, P_CLOUDTOWER_REWARD::kSuccess);
}

// Drops references whose monsters are gone. SortMonsters dereferences entries without a check, so
// this has to run before it.
void cloddoor::clearmis() {
    std::erase_if(Monsterlist, [](const eng::Ref<eng::GameObject>& m) { return !m; });
}

// ---- Routines ----

eng::Routine cloddoor::Opening(int32_t floor) {
    const auto& steps = kOpening[static_cast<size_t>(floor - 1)];
    float at = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        // An empty step is skipped without waiting, and `at` still holds the last step's time, so
        // the next wait covers the whole gap. Floor 1 acts at 1, 16 and 26 s, which gives waits of
        // 1, 15 and 10 s. Only the first slot is tested, so a step's levels must be filled from
        // the front.
        if (steps[i][0] == 0) continue;
        co_await eng::Seconds(kStepTimes[i] - at);
        at = kStepTimes[i];
        // Units come at once and their spawners add the next ones a period later. A level listed
        // twice, as in {1, 1}, adds two units and starts "monsterone" twice.
        for (int8_t level : steps[i])
            if (level != 0) AddUnit(level);
        for (int8_t level : steps[i])
            if (level != 0) StartRoutine(kSpawners[static_cast<size_t>(level - 1)].name);
    }
}

eng::Routine cloddoor::Spawn(size_t spawner) {
    const Spawner& s = kSpawners[spawner];
    // Looked at before the wait only; a spawner already waiting when the gate falls is held back
    // by AddUnit's HP check or ended by StopRoutines.
    if (death) co_return;
    co_await eng::Seconds(s.period);
    AddUnit(s.level);
    // Each run adds one unit and starts its successor. A level 1 spawner begun at 1 s adds units
    // at about 15 s, 29 s and so on.
    StartRoutine(s.name);
}

eng::Routine cloddoor::Wave(int32_t floor) {
    if (death) co_return;
    co_await eng::Seconds(kFloors[static_cast<size_t>(floor - 1)].waveDelay);
    // Sends the whole timetable together and starts no spawners: on floor 1, levels 1, 2 and 4
    // appear at once after 100 s.
    for (const Levels& step : kOpening[static_cast<size_t>(floor - 1)])
        for (int8_t level : step)
            if (level != 0) AddUnit(level);
}

eng::Routine cloddoor::bossmessage() {
    objboss->SetActive(true);
    co_await eng::Seconds(kBannerSeconds);
    objboss->SetActive(false);
}

void cloddoor::StopRoutines() {
    StopAllRoutines();
    // The banner's own routine is among those stopped before it could hide the banner.
    objboss->SetActive(false);
}

// ---- The frame ----

void cloddoor::Update() {
    const float panelX = PanelX();
    // Repeated every frame while the panel is parked, so routines begun by StartFloor survive only
    // if the panel has left 1500 by the next Update.
    if (panelX == 1500) StopRoutines();
    // HP can drop below 0 on a heavy hit, hence the clamp. The gauge is refreshed even when the
    // panel isn't shown.
    spr_hpgage->fillAmount = std::clamp(LordState::Fill(HP, maxhp), 0.0f, 1.0f);
    // The comparison is exact: anywhere but at 0, pictures, boss and victory wait, and HP lost
    // meanwhile is judged on the first shown frame.
    if (panelX != 0) return;
    const float half = maxhp * 0.5f;
    const bool fallen = HP <= 0;
    // With 4000 HP the gate is whole above 2000, half broken from 2000 down to just above 0, and
    // fallen at 0 or less.
    sprdoor->spriteName = HP > half ? kDoorWhole : fallen ? kDoorFallen : kDoorHalf;
    sprdoor2->spriteName = HP > half ? "몬스터문1_1" : fallen ? "몬스터문3_1" : "몬스터문2_1";
    // bolboos lets the boss come once; it is spent even when the stage is outside the table and no
    // boss appears.
    if (HP <= half && bolboos) {
        bolboos = false;
        const int32_t stage = P_CLOUDTOWER_SETTING::g_Instance ? P_CLOUDTOWER_SETTING::g_Instance->stage : 0;
        if (stage >= 1 && stage <= static_cast<int32_t>(kFloors.size()))
            ADDBoss(kFloors[static_cast<size_t>(stage - 1)].bossLevel);
    }
    // The gate's fall alone doesn't win: bossdie must be set as well. bCheckGameOver keeps the
    // reward from being opened again on later frames.
    if (fallen && !bCheckGameOver && bossdie) {
        bCheckGameOver = true;
        death = true;
        doorbox->SetEnabled(false);
        // Comes before clear, so that no waiting routine can put a new monster into the emptied
        // list.
        StopRoutines();
        clear();
    }
    clearmis();
    SortMonsters();
}

// Puts the smallest local x at index 0. The strict comparison leaves monsters with equal x in
// their present order.
void cloddoor::SortMonsters() {
    // Stable, in place: the list is nearly in order from the last frame.
    for (size_t i = 1; i < Monsterlist.size(); ++i)
        for (size_t j = i; j > 0 && Monsterlist[j]->localPosition.x < Monsterlist[j - 1]->localPosition.x;
             --j)
            std::swap(Monsterlist[j - 1], Monsterlist[j]);
}

// ---- Contacts ----

void cloddoor::OnTriggerEnter(eng::Collider* other) {
    eng::GameObject* touching = other->gameObject();
    const std::string_view tag = touching->tag;
    const P_CLOUDTOWER_MAINGAME* director = P_CLOUDTOWER_MAINGAME::g_Instance;
    // A boom stays active after its contact, unlike the strike below. Damage is read from the
    // director at the moment of contact, and HP isn't held at 0 here.
    if (tag == "boom" && director) HP -= director->canonoATK;
    if (tag == "useratk") {
        // The strike is used up on its first contact.
        touching->SetActive(false);
        if (director) HP -= director->userATK;
    }
}

// UserSenser itself only raises boldoor, so the gate lowers it when the lord parts from it.
void cloddoor::OnTriggerExit(eng::Collider* other) {
    if (std::string_view(other->gameObject()->tag) == "user")
        if (UserSenser* senser = UserSenser::g_Instance) senser->boldoor = false;
}
