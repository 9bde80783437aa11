// The drug store and the city events: the materials the sample lord owns, the start and end of a
// making, the elixir buffs and two city events placed so that a person sees one at once.

#include <array>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>

#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Heroes.h"
#include "tools/sandbox/replies/Hunt.h"

namespace sandbox {
namespace {

constexpr uint8_t kNoLord = 1;
constexpr uint8_t kLordBusy = 3;
constexpr uint8_t kShortOfMaterials = 5;
constexpr int32_t kCastles = 42;

// A making is the lord's own task (id -1 in the hero list): under way (7), then done (8) until he
// collects it from his row. The sandbox makes every order in half a minute.
constexpr int64_t kLordUnique = -1;
constexpr uint8_t kMaking = 7;
constexpr std::chrono::seconds kMakingTime{30};

// What the sample lord owns of the four materials, the plain herb first.
constexpr std::array<int64_t, 4> kMaterials = {25, 3, 1, 0};

// What one unit of each order kind takes: potions 1 to 3, then the refining grades 4 to 6, which
// take plain herbs alone.
constexpr std::array<std::array<int64_t, 4>, 6> kNeeds{{
    {2, 0, 0, 0},
    {4, 2, 1, 0},
    {7, 4, 2, 1},
    {10, 0, 0, 0},
    {100, 0, 0, 0},
    {1000, 0, 0, 0},
}};

// The sandbox machine's hour of the day.
int32_t LocalHour() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour;
}

// "1168001": lord id|. The four material counts.
Frames MakePotion(World& world, const testsupport::Request& r) {
    return LordText(world, r, "116800", [](const Lord&) {
        return Fields({std::to_string(kMaterials[0]), std::to_string(kMaterials[1]),
                       std::to_string(kMaterials[2]), std::to_string(kMaterials[3])});
    });
}

// "1169001": lord id|kind|count|. Started while the materials cover the order and the lord is free.
Frames MakePotionStart(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("116900", kNoLord)};
    const std::optional<int32_t> kind = Number(Field(r, 1));
    const std::optional<int64_t> count = Number<int64_t>(Field(r, 2));
    if (!kind || !count || *kind < 1 || *kind > static_cast<int32_t>(kNeeds.size()) || *count <= 0)
        return {HeadOnly("116900", kDatabaseError)};
    const std::array<int64_t, 4>& need = kNeeds[static_cast<size_t>(*kind - 1)];
    for (size_t i = 0; i < need.size(); ++i)
        if (need[i] > 0 && kMaterials[i] / need[i] < *count) return {HeadOnly("116900", kShortOfMaterials)};
    Heroes& heroes = world.Of<Heroes>(lord->nUniqueID);
    if (heroes.tasks.contains(kLordUnique) || world.Of<Relocation>(lord->nUniqueID).underWay())
        return {HeadOnly("116900", kLordBusy)};
    heroes.tasks[kLordUnique] = {kMaking, Heroes::Clock::now() + kMakingTime, 0};
    return {HeadOnly("116900", 0)};
}

// "1169501": lord id|. The finished making collected; nothing else can be.
Frames MakePotionEnd(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("116950", kNoLord)};
    Heroes& heroes = world.Of<Heroes>(lord->nUniqueID);
    const auto task = heroes.tasks.find(kLordUnique);
    if (task == heroes.tasks.end() || task->second.nState != kMaking ||
        StateOf(task->second).nState == kMaking)
        return {HeadOnly("116950", kDatabaseError)};
    heroes.tasks.erase(task);
    return {HeadOnly("116950", 0)};
}

// "1165601": lord id|. Seconds left of the two elixir buffs: half an hour of the first. The last of
// the town's start-up requests: the field around the new town fills after it.
Frames BurfSetting(World& world, const testsupport::Request& r) {
    Frames frames = LordText(world, r, "116560", [](const Lord&) { return Fields({"1800", "0"}); });
    if (const Lord* lord = LordOf(world, r)) AppendTownMonsters(world, *lord, frames);
    return frames;
}

// "1360001": lord id|. hour|town|kind twice: herbs in the lord's own town this hour, so that its icon
// and guide show at once, and a smith in the next town the hour after.
Frames FlashEvent(World& world, const testsupport::Request& r) {
    return LordText(world, r, "136000", [](const Lord& l) {
        const int32_t hour = LocalHour();
        const int32_t elsewhere = l.nCastleType % kCastles + 1;
        return Fields({std::to_string(hour), std::to_string(l.nCastleType), "2",
                       std::to_string((hour + 1) % 24), std::to_string(elsewhere), "3"});
    });
}

const Registration kRows({
    {Server::Main, "1168001", -1, MakePotion},
    {Server::Main, "1169001", -1, MakePotionStart},
    {Server::Main, "1169501", -1, MakePotionEnd},
    {Server::Main, "1165601", -1, BurfSetting},
    {Server::Main, "1360001", -1, FlashEvent},
});

}  // namespace
}  // namespace sandbox
