// The armies of a lord: recruitment as a hero's task of 20 seconds, the army list, the six actions
// on an army with the end and the cancel of a rest, and the expeditions of the command post, out for
// 30 seconds and back in turn won (no injury) and lost (the soldiers injured).

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "army_battle/TroopTable.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Heroes.h"
#include "tools/sandbox/replies/MerchantGuild.h"
#include "tools/sandbox/replies/Town.h"

namespace sandbox {
namespace {

using Clock = Heroes::Clock;

constexpr int64_t kLordUnique = -1;
constexpr size_t kArmiesPerReply = 8;
constexpr uint8_t kRecruiting = 13;
constexpr uint8_t kFirstExpedition = 20;  // target k goes out under 20 + 2(k - 1)
constexpr int32_t kTargets = 6;
constexpr int32_t kMostStars = 3;
constexpr std::chrono::seconds kRestTime{60};
constexpr std::chrono::seconds kExpeditionTime{30};
constexpr int16_t kGain = 500;      // +5 points, in hundredths
constexpr int16_t kFull = 10000;    // 100 points
constexpr int16_t kLeast = 5000;    // an expedition takes armies of 50 and more
constexpr int16_t kNewArmy = 5000;  // what new recruits start with
constexpr uint8_t kNormal = 0, kInjured = 1, kResting = 2;

// The results every army reply shares.
enum ArmyResult : uint8_t { kOk = 0, kNoArmy = 1, kCannotAct = 2, kBusy = 3 };
// Recruitment: 4 gold, 5 food short, 6 a type the hero cannot lead.
enum CreateResult : uint8_t { kCreateNoGold = 4, kCreateNoFood = 5, kWrongType = 6 };
// Actions: 2 busy, 3 the wrong state, 4 (5) short of what it costs.
enum ActionResult : uint8_t { kActionBusy = 2, kWrongState = 3, kShort = 4, kShortOfFood = 5 };
// Expeditions: 4 loyalty, 5 morale below 50; the result 2 none out, 3 not back yet.
enum PostResult : uint8_t { kLowLoyalty = 4, kLowMorale = 5, kNotOut = 2, kNotBack = 3 };

// A lord's armies beyond the heroes' own fields: the recruits and expeditions under way, the
// expedition results' turn and the herbs a healing takes.
struct Armies {
    struct Recruit {
        int32_t type = 0;
        int32_t count = 0;
        int64_t gold = 0;
        int64_t food = 0;
    };
    struct Expedition {
        int32_t target = 0;
        int32_t stars = 0;
    };
    std::map<int64_t, Recruit> recruits;
    std::map<int64_t, Expedition> expeditions;
    size_t results = 0;
    int64_t herbs = 25;
};

// The army of a hero, or the lord's own (-1); null for an id the lord does not have.
Hero* ArmyOf(Heroes& heroes, std::optional<int64_t> id) {
    if (!id) return nullptr;
    if (*id == kLordUnique) return &heroes.lordArmy;
    const auto it =
        std::find_if(heroes.list.begin(), heroes.list.end(), [&](const Hero& h) { return h.nUnique == *id; });
    return it == heroes.list.end() ? nullptr : &*it;
}

// The leadership of an army's leader: the lord's own for the lord.
int32_t LeadershipOf(const Lord& lord, const Hero& army, int64_t id) {
    return id == kLordUnique ? lord.nLEAD : army.nLEAD;
}

// The task a hero is on now, as its code; 0 for none.
uint8_t TaskCode(const Heroes& heroes, int64_t id) {
    const auto task = heroes.tasks.find(id);
    return task == heroes.tasks.end() ? 0 : StateOf(task->second).nState;
}

// A task of the hero's own, or of the sample data; for the lord also his relocation.
bool OnTask(World& world, const Lord& lord, const Heroes& heroes, const Hero& army, int64_t id) {
    if (heroes.tasks.contains(id)) return true;
    if (id == kLordUnique) return world.Of<Relocation>(lord.nUniqueID).underWay();
    return army.nState != 0;
}

void Disband(Hero& army) {
    army.nArmyType = 0;
    army.nArmyCount = 0;
    army.nArmyFaith = army.nArmyTraining = army.nArmyMorale = 0;
    army.nArmyState = kNormal;
    army.nArmyStateTime = 0;
}

void Gain(int16_t& value) {
    value = static_cast<int16_t>(std::min<int32_t>(value + kGain, kFull));
}

// What a request about one army finds: the lord, his heroes and the army; result kNoArmy when the
// id is none of his or the army has no troops (unless troops are not needed).
struct Target {
    const Lord* lord = nullptr;
    Heroes* heroes = nullptr;
    Hero* army = nullptr;
    int64_t id = 0;
};
std::optional<Target> Find(World& world, const testsupport::Request& r, bool troopsNeeded = true) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return std::nullopt;
    Heroes& heroes = world.Of<Heroes>(lord->nUniqueID);
    HeroRows(world, *lord);  // the tasks as the clock has them
    const std::optional<int64_t> id = Number<int64_t>(Field(r, 1));
    Hero* army = ArmyOf(heroes, id);
    if (army && troopsNeeded && army->nArmyCount <= 0) army = nullptr;
    return Target{lord, &heroes, army, id.value_or(0)};
}

// ---- Recruitment ----

// "1260101": lord id|hero id|type|count|gold|food|seconds|. The costs are the sandbox's own.
Frames ArmyCreate(World& world, const testsupport::Request& r) {
    const std::optional<Target> t = Find(world, r, false);
    if (!t) return {HeadOnly("126010", kDatabaseError)};
    if (!t->army) return {HeadOnly("126010", kNoArmy)};
    Hero& army = *t->army;
    if (army.nUse == 1 || army.nArmyState != kNormal) return {HeadOnly("126010", kCannotAct)};
    if (OnTask(world, *t->lord, *t->heroes, army, t->id)) return {HeadOnly("126010", kBusy)};
    const std::optional<int32_t> type = Number(Field(r, 2));
    const TroopRow* troop = type ? troops::OfCode(*type) : nullptr;
    if (!troop || (army.nArmyType != 0 && army.nArmyType != *type)) return {HeadOnly("126010", kWrongType)};
    const std::optional<int32_t> count = Number(Field(r, 3));
    if (!count || *count <= 0 || army.nArmyCount + *count > LeadershipOf(*t->lord, army, t->id))
        return {HeadOnly("126010", kCannotAct)};
    TownState& town = world.Of<TownState>(t->lord->nUniqueID);
    const int64_t gold = int64_t{*count} * troop->gold;
    const int64_t food = int64_t{*count} * troop->food;
    if (gold > town.gold) return {HeadOnly("126010", kCreateNoGold)};
    if (food > town.food) return {HeadOnly("126010", kCreateNoFood)};
    town.gold -= gold;
    town.food -= food;
    world.Of<Armies>(t->lord->nUniqueID).recruits[t->id] = {*type, *count, gold, food};
    t->heroes->tasks[t->id] = {kRecruiting, Clock::now() + Heroes::kRecruitTime, gold};
    return {HeadOnly("126010", kOk)};
}

// The recruitment of the army, under way or over; null for none.
Armies::Recruit* RecruitOf(World& world, const Target& t, bool over) {
    Armies& armies = world.Of<Armies>(t.lord->nUniqueID);
    const auto recruit = armies.recruits.find(t.id);
    const auto task = t.heroes->tasks.find(t.id);
    if (recruit == armies.recruits.end() || task == t.heroes->tasks.end() ||
        task->second.nState != kRecruiting)
        return nullptr;
    const bool done = StateOf(task->second).nState != kRecruiting;
    return done == over ? &recruit->second : nullptr;
}

void EndRecruit(World& world, const Target& t) {
    world.Of<Armies>(t.lord->nUniqueID).recruits.erase(t.id);
    t.heroes->tasks.erase(t.id);
    if (t.id != kLordUnique) t.army->nState = 0, t.army->nTime = 0;
}

// "1260201": lord id|hero id|. What was paid comes back.
Frames ArmyCreateCancel(World& world, const testsupport::Request& r) {
    const std::optional<Target> t = Find(world, r, false);
    if (!t) return {HeadOnly("126020", kDatabaseError)};
    if (!t->army) return {HeadOnly("126020", kNoArmy)};
    const Armies::Recruit* recruit = RecruitOf(world, *t, false);
    if (!recruit) return {HeadOnly("126020", kCannotAct)};
    TownState& town = world.Of<TownState>(t->lord->nUniqueID);
    town.gold += recruit->gold;
    town.food += recruit->food;
    EndRecruit(world, *t);
    return {HeadOnly("126020", kOk)};
}

// "1260301": lord id|hero id|. The recruits join the army.
Frames ArmyCreateResult(World& world, const testsupport::Request& r) {
    const std::optional<Target> t = Find(world, r, false);
    if (!t) return {HeadOnly("126030", kDatabaseError)};
    if (!t->army) return {HeadOnly("126030", kNoArmy)};
    const Armies::Recruit* recruit = RecruitOf(world, *t, true);
    if (!recruit) return {HeadOnly("126030", kCannotAct)};
    Hero& army = *t->army;
    if (army.nArmyCount <= 0) army.nArmyFaith = army.nArmyTraining = army.nArmyMorale = kNewArmy;
    army.nArmyType = static_cast<uint8_t>(recruit->type);
    army.nArmyCount = static_cast<int16_t>(army.nArmyCount + recruit->count);
    EndRecruit(world, *t);
    return {HeadOnly("126030", kOk)};
}

// ---- The army list ----

// "1260501": lord id|. Every row of the hero list, eight a message; the client keeps the armies.
Frames ArmyList(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("126050", kDatabaseError)};
    return ListReplies("126050", HeroRows(world, *lord), kArmiesPerReply,
                       [](testsupport::ReplyWriter& w, const Hero& h) { h.WriteTo(w); });
}

// ---- The actions ----

// An action on a normal army that is on no task: what it costs and what it raises.
struct Action {
    const char* reply;
    int64_t goldPerSoldier;
    int64_t foodPerSoldier;
    int16_t Hero::*raises;
    bool foodFirst;  // short of food is the first refusal (food supply) or the second (training)
};
constexpr Action kReward{"126130", 2, 0, &Hero::nArmyFaith, false};
constexpr Action kFood{"126140", 0, 2, &Hero::nArmyMorale, true};
constexpr Action kTraining{"126150", 1, 1, &Hero::nArmyTraining, false};

Frames Act(World& world, const testsupport::Request& r, const Action& a) {
    const std::optional<Target> t = Find(world, r);
    if (!t) return {HeadOnly(a.reply, kDatabaseError)};
    if (!t->army) return {HeadOnly(a.reply, kNoArmy)};
    Hero& army = *t->army;
    if (army.nArmyState != kNormal) return {HeadOnly(a.reply, kWrongState)};
    if (OnTask(world, *t->lord, *t->heroes, army, t->id)) return {HeadOnly(a.reply, kActionBusy)};
    TownState& town = world.Of<TownState>(t->lord->nUniqueID);
    const int64_t gold = a.goldPerSoldier * army.nArmyCount;
    const int64_t food = a.foodPerSoldier * army.nArmyCount;
    if (gold > town.gold) return {HeadOnly(a.reply, kShort)};
    if (food > town.food) return {HeadOnly(a.reply, a.foodFirst ? kShort : kShortOfFood)};
    town.gold -= gold;
    town.food -= food;
    Gain(army.*(a.raises));
    return {HeadOnly(a.reply, kOk)};
}

// "1261301": lord id|hero id|. Twice the troops in gold, loyalty +5.
Frames ArmyReward(World& world, const testsupport::Request& r) {
    return Act(world, r, kReward);
}

// "1261401": lord id|hero id|. Twice the troops in food, morale +5.
Frames ArmyFood(World& world, const testsupport::Request& r) {
    return Act(world, r, kFood);
}

// "1261501": lord id|hero id|. The troops in gold and in food, training +5.
Frames ArmyTraning(World& world, const testsupport::Request& r) {
    return Act(world, r, kTraining);
}

// "1261001": lord id|hero id|. The soldiers go home.
Frames ArmyFree(World& world, const testsupport::Request& r) {
    const std::optional<Target> t = Find(world, r);
    if (!t) return {HeadOnly("126100", kDatabaseError)};
    if (!t->army) return {HeadOnly("126100", kNoArmy)};
    if (OnTask(world, *t->lord, *t->heroes, *t->army, t->id) && t->army->nArmyState != kResting)
        return {HeadOnly("126100", kActionBusy)};
    t->heroes->tasks.erase(t->id);
    if (t->id != kLordUnique) t->army->nState = 0, t->army->nTime = 0;
    Disband(*t->army);
    return {HeadOnly("126100", kOk)};
}

// "1261601": lord id|hero id|. Injured soldiers healed, a herb for every two.
Frames ArmyHeal(World& world, const testsupport::Request& r) {
    const std::optional<Target> t = Find(world, r);
    if (!t) return {HeadOnly("126160", kDatabaseError)};
    if (!t->army) return {HeadOnly("126160", kNoArmy)};
    Hero& army = *t->army;
    if (army.nArmyState != kInjured) return {HeadOnly("126160", kWrongState)};
    if (OnTask(world, *t->lord, *t->heroes, army, t->id)) return {HeadOnly("126160", kActionBusy)};
    Armies& armies = world.Of<Armies>(t->lord->nUniqueID);
    const int64_t herbs = army.nArmyCount / 2 + army.nArmyCount % 2;
    if (herbs > armies.herbs) return {HeadOnly("126160", kShort)};
    armies.herbs -= herbs;
    army.nArmyState = kNormal;
    return {HeadOnly("126160", kOk)};
}

// "1261701": lord id|hero id|. A rest of a minute, the hero's task.
Frames ArmyRest(World& world, const testsupport::Request& r) {
    const std::optional<Target> t = Find(world, r);
    if (!t) return {HeadOnly("126170", kDatabaseError)};
    if (!t->army) return {HeadOnly("126170", kNoArmy)};
    Hero& army = *t->army;
    if (army.nArmyState != kNormal) return {HeadOnly("126170", kWrongState)};
    if (OnTask(world, *t->lord, *t->heroes, army, t->id)) return {HeadOnly("126170", kActionBusy)};
    t->heroes->tasks[t->id] = {kRestTask, Clock::now() + kRestTime, 0};
    army.nArmyState = kResting;
    army.nArmyStateTime = static_cast<int32_t>(kRestTime.count());
    return {HeadOnly("126170", kOk)};
}

// The army ends its rest: its task is off and it stands normal again.
void EndRest(const Target& t) {
    t.heroes->tasks.erase(t.id);
    if (t.id != kLordUnique) t.army->nState = 0, t.army->nTime = 0;
    t.army->nArmyState = kNormal;
    t.army->nArmyStateTime = 0;
}

bool Resting(const Target& t) {
    const uint8_t code = TaskCode(*t.heroes, t.id);
    return t.army->nArmyState == kResting && (code == kRestTask || code == kRestTask + 1);
}

// "1261801": lord id|hero id|. Over: morale and loyalty +5; early: refused.
Frames ArmyRestEnd(World& world, const testsupport::Request& r) {
    const std::optional<Target> t = Find(world, r);
    if (!t) return {HeadOnly("126180", kDatabaseError)};
    if (!t->army) return {HeadOnly("126180", kNoArmy)};
    if (!Resting(*t)) return {HeadOnly("126180", kWrongState)};
    if (TaskCode(*t->heroes, t->id) == kRestTask) return {HeadOnly("126180", kShort)};
    Gain(t->army->nArmyMorale);
    Gain(t->army->nArmyFaith);
    EndRest(*t);
    return {HeadOnly("126180", kOk)};
}

// "1261901": lord id|hero id|. The rest stops without its gains.
Frames ArmyRestCancel(World& world, const testsupport::Request& r) {
    const std::optional<Target> t = Find(world, r);
    if (!t) return {HeadOnly("126190", kDatabaseError)};
    if (!t->army) return {HeadOnly("126190", kNoArmy)};
    if (!Resting(*t)) return {HeadOnly("126190", kCannotAct)};
    EndRest(*t);
    return {HeadOnly("126190", kOk)};
}

// ---- Expeditions ----

// "1270501": lord id|. For each target, whether an expedition of it is out (or back and not yet
// collected: the tasks 20 to 31) and its stars.
Frames CommandState(World& world, const testsupport::Request& r) {
    return LordText(world, r, "127050", [&](const Lord& l) {
        HeroRows(world, l);
        const Heroes& heroes = world.Of<Heroes>(l.nUniqueID);
        const Armies& armies = world.Of<Armies>(l.nUniqueID);
        std::array<int32_t, kTargets> stars{};
        for (const auto& [id, task] : heroes.tasks) {
            const int32_t target = (task.nState - kFirstExpedition) / 2 + 1;
            if (task.nState < kFirstExpedition || target > kTargets) continue;
            const auto e = armies.expeditions.find(id);
            stars[static_cast<size_t>(target - 1)] = e == armies.expeditions.end() ? 1 : e->second.stars;
        }
        std::string text;
        for (int32_t s : stars)
            text += Fields({s ? "1" : "0", std::to_string(s ? s : 1)});
        return text;
    });
}

// "1270101": lord id|hero id|target|stars|. Out for half a minute as the target's task.
Frames CommandPost(World& world, const testsupport::Request& r) {
    const std::optional<Target> t = Find(world, r, false);
    if (!t) return {HeadOnly("127010", kDatabaseError)};
    if (!t->army) return {HeadOnly("127010", kNoArmy)};
    Hero& army = *t->army;
    const std::optional<int32_t> target = Number(Field(r, 2));
    const std::optional<int32_t> stars = Number(Field(r, 3));
    if (army.nUse == 1 || army.nArmyCount <= 0 || army.nArmyState == kInjured || !target || *target < 1 ||
        *target > kTargets || !stars || *stars < 1 || *stars > kMostStars)
        return {HeadOnly("127010", kCannotAct)};
    if (OnTask(world, *t->lord, *t->heroes, army, t->id)) return {HeadOnly("127010", kBusy)};
    if (army.nArmyFaith < kLeast) return {HeadOnly("127010", kLowLoyalty)};
    if (army.nArmyMorale < kLeast) return {HeadOnly("127010", kLowMorale)};
    const uint8_t task = static_cast<uint8_t>(kFirstExpedition + 2 * (*target - 1));
    t->heroes->tasks[t->id] = {task, Clock::now() + kExpeditionTime, 0};
    world.Of<Armies>(t->lord->nUniqueID).expeditions[t->id] = {*target, *stars};
    return {HeadOnly("127010", kOk)};
}

void EndExpedition(World& world, const Target& t) {
    world.Of<Armies>(t.lord->nUniqueID).expeditions.erase(t.id);
    t.heroes->tasks.erase(t.id);
    if (t.id != kLordUnique) t.army->nState = 0, t.army->nTime = 0;
}

// "1270701": lord id|hero id|. The expedition turns back.
Frames CommandCancel(World& world, const testsupport::Request& r) {
    const std::optional<Target> t = Find(world, r, false);
    if (!t) return {HeadOnly("127070", kDatabaseError)};
    if (!t->army || !world.Of<Armies>(t->lord->nUniqueID).expeditions.contains(t->id))
        return {HeadOnly("127070", kNoArmy)};
    EndExpedition(world, *t);
    return {HeadOnly("127070", kOk)};
}

// "1271001": lord id|hero id|. Won and unhurt, then lost with the soldiers injured, in turn.
Frames CommandResult(World& world, const testsupport::Request& r) {
    const std::optional<Target> t = Find(world, r, false);
    if (!t) return {HeadOnly("127100", kDatabaseError)};
    if (!t->army) return {HeadOnly("127100", kNoArmy)};
    Armies& armies = world.Of<Armies>(t->lord->nUniqueID);
    if (!armies.expeditions.contains(t->id)) return {HeadOnly("127100", kNotOut)};
    const uint8_t code = TaskCode(*t->heroes, t->id);
    if (code < kFirstExpedition || code % 2 == 0) return {HeadOnly("127100", kNotBack)};
    const bool won = armies.results++ % 2 == 0;
    if (!won) t->army->nArmyState = kInjured;
    EndExpedition(world, *t);
    return {TextReply("127100", kOk, won ? Fields({"1", "0"}) : Fields({"0", "1"}))};
}

const Registration kRows({
    {Server::Main, "1260101", -1, ArmyCreate},
    {Server::Main, "1260201", -1, ArmyCreateCancel},
    {Server::Main, "1260301", -1, ArmyCreateResult},
    {Server::Main, "1260501", -1, ArmyList},
    {Server::Main, "1261001", -1, ArmyFree},
    {Server::Main, "1261301", -1, ArmyReward},
    {Server::Main, "1261401", -1, ArmyFood},
    {Server::Main, "1261501", -1, ArmyTraning},
    {Server::Main, "1261601", -1, ArmyHeal},
    {Server::Main, "1261701", -1, ArmyRest},
    {Server::Main, "1261801", -1, ArmyRestEnd},
    {Server::Main, "1261901", -1, ArmyRestCancel},
    {Server::Main, "1270101", -1, CommandPost},
    {Server::Main, "1270501", -1, CommandState},
    {Server::Main, "1270701", -1, CommandCancel},
    {Server::Main, "1271001", -1, CommandResult},
});

}  // namespace
}  // namespace sandbox
