// The raid: three entries a day, paid ones for gems after them, potions, the bonus draw in turn and
// the report, which adds the EXP and may pass a level.

#include <array>
#include <optional>

#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Town.h"

namespace sandbox {
namespace {

struct Raid {
    int32_t entries = 3;  // left today
    size_t bonuses = 0;   // drawn so far
};

constexpr int64_t kEntryGems = 30;
constexpr int32_t kMaxKills = 50;

// The bonus draws, in turn: item number and amount.
struct BonusDraw {
    const char* item;
    const char* amount;
};
constexpr std::array<BonusDraw, 3> kBonuses = {{{"73", "5"}, {"86", "2"}, {"70", "1"}}};

// "1340001": lord id|. The entries left today.
Frames Count(World& world, const testsupport::Request& r) {
    return LordText(world, r, "134000", [&](const Lord& l) {
        return Fields({std::to_string(world.Of<Raid>(l.nUniqueID).entries)});
    });
}

// "1340101": lord id|. A daily entry; 1 when none is left.
Frames Start(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("134010", kDatabaseError)};
    Raid& raid = world.Of<Raid>(lord->nUniqueID);
    if (raid.entries <= 0) return {HeadOnly("134010", 1)};
    --raid.entries;
    return {HeadOnly("134010", 0)};
}

// "1340401": lord id|. An entry for 30 gems; 2 without them.
Frames KivEnter(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("134040", kDatabaseError)};
    TownState& town = world.Of<TownState>(lord->nUniqueID);
    if (town.gems < kEntryGems) return {HeadOnly("134040", 2)};
    town.gems -= kEntryGems;
    return {HeadOnly("134040", 0)};
}

// "1332001": lord id|. One equipped potion less; 3 when none is left.
Frames PotionEat(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("133200", 1)};
    TownState& town = world.Of<TownState>(lord->nUniqueID);
    if (town.potions <= 0) return {HeadOnly("133200", 3)};
    --town.potions;
    return {HeadOnly("133200", 0)};
}

// "1340301": lord id|. The next bonus of the turn.
Frames Bonus(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("134030", kDatabaseError)};
    Raid& raid = world.Of<Raid>(lord->nUniqueID);
    const BonusDraw& b = kBonuses[raid.bonuses++ % kBonuses.size()];
    return {TextReply("134030", 0, Fields({b.item, b.amount}))};
}

// "1340201": lord id|kills|EXP|. The EXP is the lord's; "1" when it passed a level.
Frames Result(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("134020", 1)};
    const std::optional<int32_t> kills = Number(Field(r, 1));
    const std::optional<int64_t> exp = Number<int64_t>(Field(r, 2));
    if (!kills || !exp || *kills < 0 || *kills > kMaxKills || *exp < 0)
        return {HeadOnly("134020", kDatabaseError)};
    TownState& town = world.Of<TownState>(lord->nUniqueID);
    town.exp += *exp;
    const bool levelUp = town.exp >= town.expNext;
    if (levelUp) {
        ++town.level;
        town.exp = 0;
    }
    return {TextReply("134020", 0, Fields({levelUp ? "1" : "0"}))};
}

const Registration kRows({
    {Server::Main, "1340001", -1, Count},
    {Server::Main, "1340101", -1, Start},
    {Server::Main, "1340401", -1, KivEnter},
    {Server::Main, "1332001", -1, PotionEat},
    {Server::Main, "1340301", -1, Bonus},
    {Server::Main, "1340201", -1, Result},
});

}  // namespace
}  // namespace sandbox
