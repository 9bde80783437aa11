// The heroes of a lord: the hero list with the lord's own row first, one hero's details, the
// upgrade that consumes copies of the same hero and gold, and the dismissal.

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "tools/sandbox/replies/Heroes.h"

#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/MerchantGuild.h"
#include "tools/sandbox/replies/Town.h"

namespace sandbox {
namespace {

constexpr int64_t kLordUnique = -1;
constexpr size_t kHeroesPerReply = 6;
constexpr int32_t kTopLevel = 30;

enum HeroInfoResult : uint8_t { kNoSuchHero = 1 };
enum ReinforceResult : uint8_t { kNoCopies = 1, kHeroNotFound = 2, kHeroBusy = 3, kNoGold = 5 };
enum OutHeroResult : uint8_t { kOutNoHero = 1, kOutBusy = 2, kOutWearing = 3 };

}  // namespace

std::vector<Hero> SampleHeroes() {
    std::vector<Hero> h(10);
    h[0] = {.nUnique = 5001,
            .nHeroType = 2,
            .nLevel = 10,
            .nGrade = 1,
            .nSTR = 52,
            .nLEAD = 48,
            .nINT = 35,
            .nATR = 40};
    h[1] = {.nUnique = 5002,
            .nHeroType = 5,
            .nLevel = 14,
            .nGrade = 2,
            .nSTR = 61,
            .nLEAD = 57,
            .nINT = 44,
            .nATR = 58,
            .nArmyType = 4,
            .nArmyCount = 50,
            .nArmyFaith = 6000,
            .nArmyTraining = 5000,
            .nArmyMorale = 5500,
            .nArmyState = 1};
    h[2] = {.nUnique = 5003,
            .nHeroType = 1,
            .nLevel = 21,
            .nGrade = 3,
            .nSTR = 78,
            .nLEAD = 70,
            .nINT = 66,
            .nATR = 71,
            .nState = kRestTask,
            .nTime = 90,
            .nArmyType = 3,
            .nArmyCount = 45,
            .nArmyFaith = 7000,
            .nArmyTraining = 4000,
            .nArmyMorale = 6500,
            .nArmyState = 2,
            .nArmyStateTime = 90};
    h[3] = {.nUnique = 5004,
            .nHeroType = 13,
            .nLevel = 29,
            .nGrade = 4,
            .nSTR = 95,
            .nLEAD = 92,
            .nINT = 88,
            .nATR = 90,
            .nArmyType = 6,
            .nArmyCount = 90,
            .nArmyFaith = 9500,
            .nArmyTraining = 10000,
            .nArmyMorale = 9000};
    h[4] = {.nUnique = 5005,
            .nHeroType = 8,
            .nLevel = 12,
            .nGrade = 1,
            .nSTR = 55,
            .nLEAD = 60,
            .nINT = 41,
            .nATR = 38,
            .nArmyType = 1,
            .nArmyCount = 40,
            .nArmyFaith = 8750,
            .nArmyTraining = 6200,
            .nArmyMorale = 7100};
    h[5] = {.nUnique = 5006,
            .nHeroType = 9,
            .nLevel = 6,
            .nGrade = 1,
            .nSTR = 44,
            .nLEAD = 39,
            .nINT = 30,
            .nATR = 36,
            .nUse = 1};
    h[6] = {.nUnique = 5007,
            .nHeroType = 11,
            .nLevel = 17,
            .nGrade = 2,
            .nSTR = 63,
            .nLEAD = 59,
            .nINT = 72,
            .nATR = 54,
            .nItemType = 41,
            .nArmyType = 5,
            .nArmyCount = 30,
            .nArmyFaith = 8000,
            .nArmyTraining = 9950,
            .nArmyMorale = 10000};
    h[7] = {.nUnique = 5008,
            .nHeroType = 22,
            .nLevel = 9,
            .nGrade = 2,
            .nSTR = 50,
            .nLEAD = 53,
            .nINT = 47,
            .nATR = 85,
            .nState = 3,
            .nTime = 20};
    h[8] = {.nUnique = 5009,
            .nHeroType = 2,
            .nLevel = 1,
            .nGrade = 1,
            .nSTR = 40,
            .nLEAD = 38,
            .nINT = 30,
            .nATR = 32,
            .nArmyType = 2,
            .nArmyCount = 30,
            .nArmyFaith = 9000,
            .nArmyTraining = 5000,
            .nArmyMorale = 8000};
    h[9] = {.nUnique = 5010,
            .nHeroType = 2,
            .nLevel = 1,
            .nGrade = 1,
            .nSTR = 41,
            .nLEAD = 37,
            .nINT = 31,
            .nATR = 30,
            .nArmyType = 7,
            .nArmyCount = 20,
            .nArmyFaith = 5000,
            .nArmyTraining = 2000,
            .nArmyMorale = 5000};
    return h;
}

Hero SampleLordArmy() {
    return {.nArmyType = 7, .nArmyCount = 10, .nArmyFaith = 6000, .nArmyTraining = 5000, .nArmyMorale = 6000};
}

LordTask StateOf(const Heroes::Task& task, Heroes::Clock::time_point now) {
    if (now >= task.endsAt) return {static_cast<uint8_t>(task.nState + 1), 0};
    return {task.nState,
            static_cast<int32_t>(std::chrono::ceil<std::chrono::seconds>(task.endsAt - now).count())};
}

namespace {

using Clock = Heroes::Clock;

constexpr int64_t kItemUnique = 7001;

// A resting army counts its rest down with the task; over, it still rests until the rest is ended.
void RestOf(Hero& hero, const Heroes::Task& task, const LordTask& state) {
    if (task.nState != kRestTask) return;
    hero.nArmyState = 2;
    hero.nArmyStateTime = state.nTime;
}

// Every task as the sandbox's clock has it: under way with the seconds left, then done
// (collecting it is the missions' business).
void Refresh(Heroes& heroes, Clock::time_point now = Clock::now()) {
    for (Hero& hero : heroes.list) {
        const auto task = heroes.tasks.find(hero.nUnique);
        if (task == heroes.tasks.end()) continue;
        const LordTask state = StateOf(task->second, now);
        hero.nState = state.nState;
        hero.nTime = state.nTime;
        RestOf(hero, task->second, state);
    }
}

// The lord's heroes as they stand now.
Heroes& HeroesOf(World& world, const Lord& lord) {
    Heroes& heroes = world.Of<Heroes>(lord.nUniqueID);
    Refresh(heroes);
    return heroes;
}

// A stat of the lord in the hero record's 16 bits, as a server would send it: held to the field.
int16_t Stat16(int32_t stat) {
    return static_cast<int16_t>(
        std::clamp<int32_t>(stat, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// The lord's own row: id -1, grade 0, his portrait as his type, his army and his task.
Hero LordHero(const Lord& l, const TownState& t, const Hero& army, const LordTask& task) {
    Hero h = army;
    h.nUnique = kLordUnique;
    h.nHeroType = l.nProfile;
    h.nLevel = static_cast<uint8_t>(std::clamp(t.level, 0, 255));
    h.nGrade = 0;
    h.nSTR = Stat16(l.nSTR);
    h.nLEAD = Stat16(l.nLEAD);
    h.nINT = Stat16(l.nINT);
    h.nATR = Stat16(l.nATR);
    h.nState = task.nState;
    h.nTime = task.nTime;
    return h;
}

Hero* FindHero(Heroes& heroes, std::optional<int64_t> id) {
    if (!id) return nullptr;
    auto it =
        std::find_if(heroes.list.begin(), heroes.list.end(), [&](const Hero& h) { return h.nUnique == *id; });
    return it == heroes.list.end() ? nullptr : &*it;
}

}  // namespace

std::vector<Hero> HeroRows(World& world, const Lord& lord) {
    Heroes& heroes = HeroesOf(world, lord);
    // The lord's own task (a mission, a recruitment, a rest, an expedition), or else his relocation.
    LordTask task = TaskOf(world.Of<Relocation>(lord.nUniqueID));
    Hero army = heroes.lordArmy;
    if (const auto own = heroes.tasks.find(kLordUnique); own != heroes.tasks.end()) {
        task = StateOf(own->second);
        RestOf(army, own->second, task);
    }
    std::vector<Hero> rows{LordHero(lord, world.Of<TownState>(lord.nUniqueID), army, task)};
    rows.insert(rows.end(), heroes.list.begin(), heroes.list.end());
    return rows;
}

namespace {

// "1150001": lord id|. The lord's row, then his heroes, six records a message.
Frames HeroList(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("115000", kDatabaseError)};
    return ListReplies("115000", HeroRows(world, *lord), kHeroesPerReply,
                       [](testsupport::ReplyWriter& w, const Hero& h) { h.WriteTo(w); });
}

// "1151001": lord id|hero id|. Seventeen fields; the item's three options when he wears one.
Frames HeroInfo(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("115100", kDatabaseError)};
    const Hero* h = FindHero(HeroesOf(world, *lord), Number<int64_t>(Field(r, 1)));
    if (!h) return {HeadOnly("115100", kNoSuchHero)};
    const bool item = h->nItemType != 0;
    return {TextReply(
        "115100", 0,
        Fields({"82", std::to_string(h->nSTR), std::to_string(h->nLEAD), std::to_string(h->nINT),
                std::to_string(h->nATR), std::to_string(h->nArmyFaith / 100), std::to_string(h->nSTR * 30),
                std::to_string(h->nLEAD * 12), std::to_string(h->nLEAD * 40 + 800), "5.5", "3", "2.5",
                std::to_string(item ? kItemUnique : 0), std::to_string(h->nItemType), item ? "청동 호부" : "",
                item ? "3" : "0", item ? "1&5&7&3&12&120" : ""}))};
}

// Copies of the same hero an upgrade from a level takes, and its gold by grade.
int32_t CopiesNeeded(int32_t level) {
    return level <= 10 ? 1 : level <= 20 ? 2 : 3;
}
int64_t UpgradeCost(const Hero& h) {
    constexpr std::array<std::pair<int32_t, int32_t>, 4> kCosts{
        {{100, 900}, {200, 1300}, {300, 1700}, {400, 2100}}};
    if (h.nGrade < 1 || h.nGrade > kCosts.size()) return 0;
    const auto [perLevel, base] = kCosts[h.nGrade - 1u];
    return static_cast<int64_t>(h.nLevel) * perLevel + base;
}

// "1154001": lord id|hero id|. Consumes idle copies of the same hero type and the gold.
Frames HeroReinforce(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("115400", kDatabaseError)};
    Heroes& heroes = HeroesOf(world, *lord);
    Hero* h = FindHero(heroes, Number<int64_t>(Field(r, 1)));
    if (!h) return {HeadOnly("115400", kHeroNotFound)};
    if (h->nState != 0) return {HeadOnly("115400", kHeroBusy)};
    std::vector<int64_t> copies;
    for (const Hero& c : heroes.list)
        if (c.nUnique != h->nUnique && c.nHeroType == h->nHeroType && c.nState == 0 && c.nItemType == 0)
            copies.push_back(c.nUnique);
    const size_t needed = static_cast<size_t>(CopiesNeeded(h->nLevel));
    if (h->nLevel >= kTopLevel || copies.size() < needed) return {HeadOnly("115400", kNoCopies)};
    TownState& town = world.Of<TownState>(lord->nUniqueID);
    const int64_t cost = UpgradeCost(*h);
    if (cost > town.gold) return {HeadOnly("115400", kNoGold)};
    town.gold -= cost;
    const int16_t gain = static_cast<int16_t>((h->nLevel - 1) / 10 + (h->nGrade == 4 ? 2 : 1));
    h->nLevel = static_cast<uint8_t>(h->nLevel + 1);
    for (int16_t* stat : {&h->nSTR, &h->nLEAD, &h->nINT, &h->nATR})
        *stat = static_cast<int16_t>(*stat + gain);
    const int64_t upgraded = h->nUnique;
    copies.resize(needed);
    std::erase_if(heroes.list, [&](const Hero& c) {
        return c.nUnique != upgraded && std::find(copies.begin(), copies.end(), c.nUnique) != copies.end();
    });
    return {HeadOnly("115400", 0)};
}

// "1158001": lord id|hero id|. A hero on a task or wearing an item stays.
Frames OutHero(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("115800", kDatabaseError)};
    Heroes& heroes = HeroesOf(world, *lord);
    Hero* h = FindHero(heroes, Number<int64_t>(Field(r, 1)));
    if (!h) return {HeadOnly("115800", kOutNoHero)};
    if (h->nState != 0) return {HeadOnly("115800", kOutBusy)};
    if (h->nItemType != 0) return {HeadOnly("115800", kOutWearing)};
    const int64_t id = h->nUnique;
    std::erase_if(heroes.list, [id](const Hero& c) { return c.nUnique == id; });
    return {HeadOnly("115800", 0)};
}

// A full roster beside the lord, the sample heroes first: every figure at the top of its field,
// troops of every type, the lord's army too, and every task's countdown the longest the field holds.
constexpr size_t kRosterRows = 30;
const ExtremeFill kExtreme([](World& world, Lord& l) {
    Heroes& heroes = world.Of<Heroes>(l.nUniqueID);
    constexpr int16_t kTop16 = std::numeric_limits<int16_t>::max();
    for (size_t i = heroes.list.size(); i + 1 < kRosterRows; ++i)
        heroes.list.push_back({.nUnique = 40000 + static_cast<int64_t>(i),
                               .nHeroType = static_cast<int32_t>(i % 51 + 1),
                               .nGrade = static_cast<uint8_t>(i % 4 + 1),
                               .nItemType = i % 3 == 0 ? 41 : 0,
                               .nArmyType = static_cast<uint8_t>(i % 7 + 1)});
    for (Hero& h : heroes.list) {
        h.nLevel = 255;
        h.nSTR = h.nLEAD = h.nINT = h.nATR = kTop16;
        if (h.nArmyType == 0) continue;
        h.nArmyCount = h.nArmyFaith = h.nArmyTraining = h.nArmyMorale = kTop16;
    }
    Hero& army = heroes.lordArmy;
    if (army.nArmyType != 0)
        army.nArmyCount = army.nArmyFaith = army.nArmyTraining = army.nArmyMorale = kTop16;
    for (auto& [id, task] : heroes.tasks)
        task.endsAt = Heroes::Clock::now() + std::chrono::seconds(kMaxFigure);
});

const Registration kRows({
    {Server::Main, "1150001", -1, HeroList},
    {Server::Main, "1151001", -1, HeroInfo},
    {Server::Main, "1154001", -1, HeroReinforce},
    {Server::Main, "1158001", -1, OutHero},
});

}  // namespace
}  // namespace sandbox
