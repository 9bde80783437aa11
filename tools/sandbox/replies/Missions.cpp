// The farm and the mine (their state and their collects) and the two hero missions: started for
// 30 seconds on the sandbox's clock, cancelled for half the gold back, and collected. The fortune
// search goes round a herb, a 은제 키브 상자 (item 73) and a new hero, the recruitment round a new
// hero and a failure.

#include "tools/sandbox/replies/Missions.h"

#include <algorithm>
#include <array>
#include <string>

#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Heroes.h"
#include "tools/sandbox/replies/MerchantGuild.h"
#include "tools/sandbox/replies/Town.h"

namespace sandbox {
namespace {

using Clock = Heroes::Clock;

constexpr int64_t kLordUnique = -1;
constexpr std::chrono::seconds kMissionTime{30};
constexpr size_t kHeroSlots = 29;  // beside the lord's own row

enum HarvestResult : uint8_t { kNotGrown = 1 };
enum StartResult : uint8_t { kStartNoHero = 1, kStartBusy = 2, kStartNoGold = 3, kStartBadArgument = 4 };
enum CancelResult : uint8_t { kCancelNoHero = 1, kCancelNotOnMission = 2 };
enum MissionResult : uint8_t { kResultNoHero = 1, kResultNotFinished = 2, kResultSlotsFull = 3 };

// ---- Farm and mine ----

const char* Ready(const Harvests::Field& f) {
    return f.ready() ? "1" : "0";
}

// "1250001": lord id|. Farm ready, mine ready.
Frames FarmMineInfo(World& world, const testsupport::Request& r) {
    return LordText(world, r, "125000", [&](const Lord& l) {
        const Harvests& h = world.Of<Harvests>(l.nUniqueID);
        return Fields({Ready(h.farm), Ready(h.mine)});
    });
}

struct Crop {
    const char* reply;
    Harvests::Field Harvests::*field;
    int64_t TownState::*store;
    int64_t per;  // by the lord's level
    int64_t base;
};
constexpr Crop kFarm{"125100", &Harvests::farm, &TownState::food, 2, 20};
constexpr Crop kMine{"125200", &Harvests::mine, &TownState::gold, 10, 100};

// The harvest goes into the town's store; "1|" when a bonus item came with it.
Frames Collect(World& world, const testsupport::Request& r, const Crop& crop) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly(crop.reply, kDatabaseError)};
    Harvests::Field& field = world.Of<Harvests>(lord->nUniqueID).*(crop.field);
    if (!field.ready()) return {HeadOnly(crop.reply, kNotGrown)};
    TownState& town = world.Of<TownState>(lord->nUniqueID);
    town.*(crop.store) += town.level * crop.per + crop.base;
    field.collectedAt = Clock::now();
    ++field.collects;
    return {TextReply(crop.reply, 0, Fields({field.collects % Harvests::kBonusEvery == 0 ? "1" : "0"}))};
}

// "1251001": lord id|.
Frames FarmEat(World& world, const testsupport::Request& r) {
    return Collect(world, r, kFarm);
}

// "1252001": lord id|.
Frames MineEat(World& world, const testsupport::Request& r) {
    return Collect(world, r, kMine);
}

// ---- Hero missions ----

struct MissionKind {
    const char* startReply;
    const char* cancelReply;
    const char* resultReply;
    uint8_t nState;  // under way; finished is the next code
    size_t MissionRewards::*turn;
    size_t outcomes;  // the turns go round this many outcomes
    size_t heroTurn;  // the one that brings a hero
    bool fortune;     // the fortune search, whose result tells a hero from an item
};
constexpr MissionKind kFindHero{"115550", "115650", "115750", 1, &MissionRewards::findHero, 3, 2, true};
constexpr MissionKind kSelectHero{"115500", "115600", "115700", 3, &MissionRewards::selectHero, 2, 0, false};

// The hero a mission request names: the lord for the lord flag 1, else the hero of the id.
std::optional<int64_t> HeroOf(const testsupport::Request& r, size_t idField, size_t kingField) {
    const std::optional<int32_t> king = Number(Field(r, kingField));
    if (king == 1) return kLordUnique;
    if (king != 0) return std::nullopt;
    return Number<int64_t>(Field(r, idField));
}

Hero* FindHero(Heroes& heroes, int64_t id) {
    auto it =
        std::find_if(heroes.list.begin(), heroes.list.end(), [&](const Hero& h) { return h.nUnique == id; });
    return it == heroes.list.end() ? nullptr : &*it;
}

bool Exists(Heroes& heroes, int64_t id) {
    return id == kLordUnique || FindHero(heroes, id);
}

// On a task of any kind: a mission, the lord's relocation, or a task of the sample data.
bool Busy(World& world, const Lord& lord, Heroes& heroes, int64_t id) {
    if (heroes.tasks.contains(id)) return true;
    if (id == kLordUnique) return world.Of<Relocation>(lord.nUniqueID).underWay();
    const Hero* h = FindHero(heroes, id);
    return h && h->nState != 0;
}

// The task is off the hero: his row shows none.
void EndTask(Heroes& heroes, int64_t id) {
    heroes.tasks.erase(id);
    if (Hero* h = FindHero(heroes, id)) {
        h->nState = 0;
        h->nTime = 0;
    }
}

int64_t MissionCost(int32_t timeOption) {
    return int64_t{600} << (timeOption - 1);
}

// "1155501" / "1155001": lord id|hero id|time option|lord flag|.
Frames Start(World& world, const testsupport::Request& r, const MissionKind& kind) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly(kind.startReply, kDatabaseError)};
    Heroes& heroes = world.Of<Heroes>(lord->nUniqueID);
    const std::optional<int64_t> id = HeroOf(r, 1, 3);
    const std::optional<int32_t> time = Number(Field(r, 2));
    if (!id || !time || *time < 1 || *time > 3) return {HeadOnly(kind.startReply, kStartBadArgument)};
    if (!Exists(heroes, *id)) return {HeadOnly(kind.startReply, kStartNoHero)};
    if (Busy(world, *lord, heroes, *id)) return {HeadOnly(kind.startReply, kStartBusy)};
    TownState& town = world.Of<TownState>(lord->nUniqueID);
    const int64_t cost = MissionCost(*time);
    if (town.gold < cost) return {HeadOnly(kind.startReply, kStartNoGold)};
    town.gold -= cost;
    heroes.tasks[*id] = {kind.nState, Clock::now() + kMissionTime, cost};
    return {HeadOnly(kind.startReply, 0)};
}

// The hero's mission of this kind, in the state asked for (under way or finished); null otherwise.
Heroes::Task* MissionOf(Heroes& heroes, int64_t id, const MissionKind& kind, bool finished) {
    const auto task = heroes.tasks.find(id);
    if (task == heroes.tasks.end() || task->second.nState != kind.nState) return nullptr;
    const bool over = StateOf(task->second).nState != kind.nState;
    return over == finished ? &task->second : nullptr;
}

// "1156501" / "1156001": lord id|hero id|lord flag|. Half the gold comes back.
Frames Cancel(World& world, const testsupport::Request& r, const MissionKind& kind) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly(kind.cancelReply, kDatabaseError)};
    Heroes& heroes = world.Of<Heroes>(lord->nUniqueID);
    const std::optional<int64_t> id = HeroOf(r, 1, 2);
    if (!id || !Exists(heroes, *id)) return {HeadOnly(kind.cancelReply, kCancelNoHero)};
    const Heroes::Task* task = MissionOf(heroes, *id, kind, false);
    if (!task) return {HeadOnly(kind.cancelReply, kCancelNotOnMission)};
    world.Of<TownState>(lord->nUniqueID).gold += task->gold / 2;
    EndTask(heroes, *id);
    return {HeadOnly(kind.cancelReply, 0)};
}

// The heroes a mission brings, in turn.
constexpr std::array<Hero, 3> kNewHeroes{{
    {.nHeroType = 13, .nLevel = 1, .nGrade = 4, .nSTR = 90, .nLEAD = 88, .nINT = 80, .nATR = 86},
    {.nHeroType = 5, .nLevel = 1, .nGrade = 2, .nSTR = 58, .nLEAD = 55, .nINT = 42, .nATR = 50},
    {.nHeroType = 1, .nLevel = 1, .nGrade = 3, .nSTR = 75, .nLEAD = 68, .nINT = 61, .nATR = 64},
}};

// A new hero joins the lord's heroes; his type.
int32_t AddHero(Heroes& heroes, size_t turn) {
    Hero h = kNewHeroes[turn % kNewHeroes.size()];
    int64_t id = 5000;
    for (const Hero& other : heroes.list)
        id = std::max(id, other.nUnique);
    h.nUnique = id + 1;
    heroes.list.push_back(h);
    return h.nHeroType;
}

// What a turn of a mission brings, as the result reply's fields.
std::string Reward(Heroes& heroes, const MissionKind& kind, size_t turn) {
    const size_t outcome = turn % kind.outcomes;
    if (outcome == kind.heroTurn) {
        const std::string type = std::to_string(AddHero(heroes, turn / kind.outcomes));
        return kind.fortune ? Fields({"1", "2", type}) : Fields({"1", type});
    }
    if (!kind.fortune || outcome == 0) return Fields({"0"});  // a failure, or the herb
    return Fields({"1", "1", "73", "은제 키브 상자"});
}

// "1157501" / "1157001": lord id|hero id|lord flag|.
Frames Result(World& world, const testsupport::Request& r, const MissionKind& kind) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly(kind.resultReply, kDatabaseError)};
    Heroes& heroes = world.Of<Heroes>(lord->nUniqueID);
    const std::optional<int64_t> id = HeroOf(r, 1, 2);
    if (!id || !Exists(heroes, *id)) return {HeadOnly(kind.resultReply, kResultNoHero)};
    if (!MissionOf(heroes, *id, kind, true)) return {HeadOnly(kind.resultReply, kResultNotFinished)};
    size_t& turn = world.Of<MissionRewards>(lord->nUniqueID).*(kind.turn);
    if (turn % kind.outcomes == kind.heroTurn && heroes.list.size() >= kHeroSlots)
        return {HeadOnly(kind.resultReply, kResultSlotsFull)};
    EndTask(heroes, *id);
    return {TextReply(kind.resultReply, 0, Reward(heroes, kind, turn++))};
}

const Registration kRows({
    {Server::Main, "1250001", -1, FarmMineInfo},
    {Server::Main, "1251001", -1, FarmEat},
    {Server::Main, "1252001", -1, MineEat},
    {Server::Main, "1155501", -1,
     [](World& w, const testsupport::Request& r) { return Start(w, r, kFindHero); }},
    {Server::Main, "1155001", -1,
     [](World& w, const testsupport::Request& r) { return Start(w, r, kSelectHero); }},
    {Server::Main, "1156501", -1,
     [](World& w, const testsupport::Request& r) { return Cancel(w, r, kFindHero); }},
    {Server::Main, "1156001", -1,
     [](World& w, const testsupport::Request& r) { return Cancel(w, r, kSelectHero); }},
    {Server::Main, "1157501", -1,
     [](World& w, const testsupport::Request& r) { return Result(w, r, kFindHero); }},
    {Server::Main, "1157001", -1,
     [](World& w, const testsupport::Request& r) { return Result(w, r, kSelectHero); }},
});

}  // namespace
}  // namespace sandbox
