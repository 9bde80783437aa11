// The field hunt: monsters pushed around the town, the fight start with the monster's figures, the
// HP reports, kills with their drops and a level now and then, the escape, potions and the lord's
// resurrection.

#include "tools/sandbox/replies/Hunt.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "tools/sandbox/replies/Lord.h"
#include "tools/sandbox/replies/Town.h"

namespace sandbox {
namespace {

struct FieldMonster {
    int32_t id = 0;
    int32_t level = 1;
    int32_t type = 0;  // 0 ordinary, 1 named
};

// What the server knows of one lord's field: every monster pushed and not yet killed, which is
// what a fight can start against. It forgets a monster only when it is killed, or as the oldest
// of kMaxKnown, so that the field a client shows is always one it knows: the request that fills a
// new town's field also comes in the middle of a visit (after an elixir), when the client still
// shows the monsters it has.
struct Hunt {
    std::vector<FieldMonster> monsters;  // oldest first
    int32_t nextId = 7001;
    int32_t pushes = 0;
    int32_t kills = 0;
};

constexpr int32_t kTownMonsters = 3;
constexpr size_t kMaxKnown = 256;
// The next monster of an automatic hunt comes after the body of the last one is gone (the client
// removes it 5 or 7 s after its death): it then stands beside the lord and its fight starts.
constexpr std::chrono::seconds kNextAutomaticMonster{8};
constexpr int32_t kNamedEvery = 5;     // pushes
constexpr int32_t kLevelUpEvery = 3;   // kills
constexpr int32_t kFightFatigue = 10;  // spent by each fight start
constexpr int32_t kPotionShare = 40;   // percent of the maximum HP a potion gives back
constexpr const char* kHealSeconds = "30";
// Levels around the lord's, in turn.
constexpr std::array<int32_t, 7> kLevelSteps = {0, -1, 1, -2, 2, 0, 1};

// The drops of a kill, by kill: herbs, stones and deer antler, two or three kinds.
struct Drop {
    int32_t boxes;
    std::array<int32_t, 10> pairs;  // item type, amount; five pairs, type 0 for none
};
constexpr std::array<Drop, 2> kDrops = {{
    {2, {82, 3, 86, 2, 0, 0, 0, 0, 0, 0}},
    {3, {82, 5, 0, 0, 86, 1, 84, 2, 0, 0}},
}};

Hunt& HuntOf(World& world, const Lord& lord) {
    return world.Of<Hunt>(lord.nUniqueID);
}

std::vector<uint8_t> PushOneMonster(World& world, const Lord& lord) {
    Hunt& hunt = HuntOf(world, lord);
    const TownState& town = world.Of<TownState>(lord.nUniqueID);
    FieldMonster m;
    m.id = hunt.nextId++;
    const int32_t step = kLevelSteps[static_cast<size_t>(hunt.pushes) % kLevelSteps.size()];
    m.level = std::max(1, town.level + step);
    m.type = hunt.pushes % kNamedEvery == kNamedEvery - 1 ? 1 : 0;
    ++hunt.pushes;
    if (hunt.monsters.size() >= kMaxKnown) hunt.monsters.erase(hunt.monsters.begin());
    hunt.monsters.push_back(m);
    return TextReply("131000", 0,
                     Fields({std::to_string(m.id), std::to_string(m.level), std::to_string(m.type)}));
}

const FieldMonster* FindMonster(const Hunt& hunt, std::optional<int32_t> id) {
    const auto it = std::find_if(hunt.monsters.begin(), hunt.monsters.end(),
                                 [&](const FieldMonster& m) { return id && m.id == *id; });
    return it == hunt.monsters.end() ? nullptr : &*it;
}

// "1311001": lord id|monster id|. The monster's HP, attack, defence, evasion, block and critical,
// and the lord's fatigue after the fight's share: the lord's blows take it in three or four, its
// own take a third of the lord's HP or so.
Frames MonsterStart(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("131100", 1)};
    const FieldMonster* m = FindMonster(HuntOf(world, *lord), Number(Field(r, 1)));
    if (!m) return {HeadOnly("131100", 2)};
    TownState& town = world.Of<TownState>(lord->nUniqueID);
    if (town.hp <= 0) return {HeadOnly("131100", 3)};
    if (town.fatigue < kFightFatigue) return {HeadOnly("131100", 5)};
    town.fatigue -= kFightFatigue;
    const Figures lordFigures = FiguresOf(town, world.Of<LordItems>(lord->nUniqueID));
    const bool named = m->type != 0;
    const int32_t defense = lordFigures.attack / 5;
    const int32_t blow = std::max(1, lordFigures.attack - defense);
    const int32_t hp = blow * (3 + m->level % 2) * (named ? 2 : 1);
    const int32_t attack = lordFigures.defense + lordFigures.maxHp / (named ? 8 : 12);
    const std::string chance = named ? "10" : "5";
    return {TextReply("131100", 0,
                      Fields({std::to_string(hp), std::to_string(attack), std::to_string(defense), chance,
                              chance, chance, std::to_string(town.fatigue)}))};
}

// "1315001": lord id|lord HP|monster HP|. The lord's HP is the server's from here on.
Frames BattleHPInfo(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("131500", 1)};
    const std::optional<int32_t> hp = Number(Field(r, 1));
    if (!hp) return {HeadOnly("131500", kDatabaseError)};
    TownState& town = world.Of<TownState>(lord->nUniqueID);
    town.hp = std::clamp(*hp, 0, FiguresOf(town, world.Of<LordItems>(lord->nUniqueID)).maxHp);
    return {HeadOnly("131500", 0)};
}

// "1317001": lord id|monster id|auto|. Level-up flag, boxes, five (item, amount) pairs; a level
// every third kill; then the next monster: at once after a fight of the player's own, once the
// body is gone after an automatic one.
Frames MonsterKill(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("131700", 1)};
    Hunt& hunt = HuntOf(world, *lord);
    const FieldMonster* m = FindMonster(hunt, Number(Field(r, 1)));
    if (!m) return {HeadOnly("131700", 4)};
    hunt.monsters.erase(hunt.monsters.begin() + (m - hunt.monsters.data()));
    ++hunt.kills;
    TownState& town = world.Of<TownState>(lord->nUniqueID);
    const bool levelUp = hunt.kills % kLevelUpEvery == 0;
    if (levelUp) {
        ++town.level;
        town.exp = 0;
    }
    const Drop& drop = kDrops[static_cast<size_t>(hunt.kills) % kDrops.size()];
    std::string text = Fields({levelUp ? "1" : "0", std::to_string(drop.boxes)});
    for (int32_t v : drop.pairs)
        text += std::to_string(v) + "|";
    if (Field(r, 2) == "1") {
        world.Later(kNextAutomaticMonster, PushOneMonster(world, *lord));
        return {TextReply("131700", 0, text)};
    }
    return {TextReply("131700", 0, text), PushOneMonster(world, *lord)};
}

// "1318001": lord id|.
Frames MonsterEscape(World& world, const testsupport::Request& r) {
    return {HeadOnly("131800", LordOf(world, r) ? 0 : kDatabaseError)};
}

// "1331001": lord id|. One potion less and part of the HP back.
Frames EatPotion(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("133100", 1)};
    TownState& town = world.Of<TownState>(lord->nUniqueID);
    if (town.hp <= 0) return {HeadOnly("133100", 2)};
    if (town.potions <= 0) return {HeadOnly("133100", 3)};
    --town.potions;
    const int32_t maxHp = FiguresOf(town, world.Of<LordItems>(lord->nUniqueID)).maxHp;
    town.hp = std::min(maxHp, town.hp + maxHp * kPotionShare / 100);
    return {TextReply("133100", 0, Fields({std::to_string(town.hp)}))};
}

// "1301001": lord id|. Seconds until the lord is healed.
Frames DrugStoreHeal(World& world, const testsupport::Request& r) {
    if (!LordOf(world, r)) return {HeadOnly("130100", 2)};
    return {TextReply("130100", 0, Fields({kHealSeconds}))};
}

// "1301501": lord id|. The lord rises with 1 HP.
Frames DrugStoreHealEnd(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("130150", 2)};
    world.Of<TownState>(lord->nUniqueID).hp = 1;
    return {HeadOnly("130150", 0)};
}

const Registration kRows({
    {Server::Main, "1311001", -1, MonsterStart},
    {Server::Main, "1315001", -1, BattleHPInfo},
    {Server::Main, "1317001", -1, MonsterKill},
    {Server::Main, "1318001", -1, MonsterEscape},
    {Server::Main, "1331001", -1, EatPotion},
    {Server::Main, "1301001", -1, DrugStoreHeal},
    {Server::Main, "1301501", -1, DrugStoreHealEnd},
});

}  // namespace

void AppendTownMonsters(World& world, const Lord& lord, Frames& frames) {
    for (int32_t i = 0; i < kTownMonsters; ++i)
        frames.push_back(PushOneMonster(world, lord));
}

std::vector<uint8_t> PushMonster(World& world, const Lord& lord) {
    return PushOneMonster(world, lord);
}

}  // namespace sandbox
