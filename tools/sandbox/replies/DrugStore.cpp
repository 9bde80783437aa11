// The drug store and the city events: the materials a lord owns, the start of a making (which
// spends them and its gold) and its collection (which brings what it made), the elixir buffs and
// two city events placed so that a person sees one at once.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Heroes.h"
#include "tools/sandbox/replies/Hunt.h"
#include "tools/sandbox/replies/Lord.h"
#include "tools/sandbox/replies/Town.h"

namespace sandbox {
namespace {

constexpr uint8_t kNoLord = 1;
constexpr uint8_t kLordBusy = 3;
constexpr uint8_t kShortOfGold = 4;
constexpr uint8_t kShortOfMaterials = 5;
constexpr int32_t kCastles = 42;

// A making is the lord's own task (id -1 in the hero list): under way (7), then done (8) until he
// collects it from his row. The sandbox makes every order in half a minute.
constexpr int64_t kLordUnique = -1;
constexpr uint8_t kMaking = 7;
constexpr std::chrono::seconds kMakingTime{30};

// What a lord owns of the four materials, the plain herb first, then the three refined herbs;
// the sample lord starts with these. world.Of<Materials>(nUniqueID).
struct Materials {
    std::array<int64_t, 4> owned = {25, 3, 1, 0};
};

// One unit of each order kind, potions 1 to 3, then the refining grades 4 to 6 (which take plain
// herbs alone and make the refined herb of materials 2 to 4): what it takes, its gold before the
// intellect discount, and what it makes.
struct Recipe {
    std::array<int64_t, 4> need;
    int64_t gold;
    int32_t potion;   // the potion's item number; 0 for a refining
    size_t material;  // the refined herb's material slot
};
constexpr std::array<Recipe, 6> kRecipes{{
    {{2, 0, 0, 0}, 50, 66, 0},
    {{4, 2, 1, 0}, 150, 67, 0},
    {{7, 4, 2, 1}, 500, 68, 0},
    {{10, 0, 0, 0}, 500, 0, 1},
    {{100, 0, 0, 0}, 1500, 0, 2},
    {{1000, 0, 0, 0}, 5000, 0, 3},
}};
constexpr std::array<const char*, 3> kPotionNames = {"환단(소)", "환단(중)", "환단(대)"};

// The order under way, collected with the lord's task.
struct Making {
    int32_t kind = 0;
    int64_t count = 0;
};

// The intellect discount in percent, the one the store's estimate shows.
int32_t Discount(int32_t intellect) {
    constexpr struct {
        int32_t below;
        int32_t percent;
    } kSteps[] = {{36, 1}, {44, 3}, {52, 5}, {60, 7}, {68, 9}, {76, 11}, {84, 13}, {92, 15}, {100, 20}};
    for (const auto& step : kSteps)
        if (intellect < step.below) return step.percent;
    return 20 + 2 * ((intellect - 100) / 10);
}

// The gold of an order, worked out in single precision as the store's estimate is, so that what
// the lord is charged is what he was shown.
int64_t GoldOf(const Recipe& recipe, int64_t count, int32_t intellect) {
    const float factor = static_cast<float>(100 - Discount(intellect)) * 0.01f;
    return static_cast<int64_t>(factor * static_cast<float>(count * recipe.gold));
}

// The sandbox machine's hour of the day.
int32_t LocalHour() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour;
}

// "1168001": lord id|. The four material counts.
Frames MakePotion(World& world, const testsupport::Request& r) {
    return LordText(world, r, "116800", [&](const Lord& l) {
        const std::array<int64_t, 4>& owned = world.Of<Materials>(l.nUniqueID).owned;
        return Fields({std::to_string(owned[0]), std::to_string(owned[1]), std::to_string(owned[2]),
                       std::to_string(owned[3])});
    });
}

// "1169001": lord id|kind|count|. Started while the materials and the gold cover the order and
// the lord is free; both are spent at once.
Frames MakePotionStart(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("116900", kNoLord)};
    const std::optional<int32_t> kind = Number(Field(r, 1));
    const std::optional<int64_t> count = Number<int64_t>(Field(r, 2));
    if (!kind || !count || *kind < 1 || *kind > static_cast<int32_t>(kRecipes.size()) || *count <= 0)
        return {HeadOnly("116900", kDatabaseError)};
    const Recipe& recipe = kRecipes[static_cast<size_t>(*kind - 1)];
    std::array<int64_t, 4>& owned = world.Of<Materials>(lord->nUniqueID).owned;
    for (size_t i = 0; i < owned.size(); ++i)
        if (recipe.need[i] > 0 && owned[i] / recipe.need[i] < *count)
            return {HeadOnly("116900", kShortOfMaterials)};
    Heroes& heroes = world.Of<Heroes>(lord->nUniqueID);
    if (heroes.tasks.contains(kLordUnique) || world.Of<Relocation>(lord->nUniqueID).underWay())
        return {HeadOnly("116900", kLordBusy)};
    TownState& town = world.Of<TownState>(lord->nUniqueID);
    const int64_t gold = GoldOf(recipe, *count, lord->nINT);
    if (gold > town.gold) return {HeadOnly("116900", kShortOfGold)};
    town.gold -= gold;
    for (size_t i = 0; i < owned.size(); ++i)
        owned[i] -= recipe.need[i] * *count;
    heroes.tasks[kLordUnique] = {kMaking, Heroes::Clock::now() + kMakingTime, gold};
    world.Of<Making>(lord->nUniqueID) = {*kind, *count};
    return {HeadOnly("116900", 0)};
}

// What a finished order makes: potions for the bag, refined herbs for the store.
void Deliver(World& world, const Lord& lord, const Making& made) {
    if (made.kind < 1 || made.kind > static_cast<int32_t>(kRecipes.size())) return;
    const Recipe& recipe = kRecipes[static_cast<size_t>(made.kind - 1)];
    if (recipe.potion == 0) {
        world.Of<Materials>(lord.nUniqueID).owned[recipe.material] += made.count;
        return;
    }
    LordItems& items = world.Of<LordItems>(lord.nUniqueID);
    const int32_t count = static_cast<int32_t>(std::min<int64_t>(made.count, INT32_MAX));
    const auto stack = std::find_if(items.bag.begin(), items.bag.end(),
                                    [&](const Item& i) { return i.nItemType == recipe.potion; });
    if (stack != items.bag.end()) {
        stack->count = static_cast<int32_t>(std::min<int64_t>(int64_t{stack->count} + count, INT32_MAX));
        return;
    }
    items.bag.push_back({items.nextUnique++, recipe.potion, kPotionNames[static_cast<size_t>(made.kind - 1)],
                         kUsableStack, 0, count, 0, 0});
}

// "1169501": lord id|. The finished making collected, and what it made with it; nothing else can be.
Frames MakePotionEnd(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("116950", kNoLord)};
    Heroes& heroes = world.Of<Heroes>(lord->nUniqueID);
    const auto task = heroes.tasks.find(kLordUnique);
    if (task == heroes.tasks.end() || task->second.nState != kMaking ||
        StateOf(task->second).nState == kMaking)
        return {HeadOnly("116950", kDatabaseError)};
    heroes.tasks.erase(task);
    Deliver(world, *lord, std::exchange(world.Of<Making>(lord->nUniqueID), {}));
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
