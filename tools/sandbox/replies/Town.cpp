// The town's start-up requests: money and figures (the mail is the post box's, replies/Post.cpp;
// the castle's lords are the world map's, replies/WorldMap.cpp; the buffs and the city events the
// drug store's, replies/DrugStore.cpp; the farm and the mine the missions', replies/Missions.cpp).

#include "tools/sandbox/replies/Town.h"

#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Lord.h"

namespace sandbox {
namespace {

// A text reply from the town of the lord of field 0.
template <class Text>
Frames TownText(World& world, const testsupport::Request& r, const char* code, Text text) {
    return LordText(world, r, code, [&](const Lord& l) { return text(l, world.Of<TownState>(l.nUniqueID)); });
}

// "1140001": lord id|. Gold, food, gems.
Frames NewMoney(World& world, const testsupport::Request& r) {
    return TownText(world, r, "114000", [](const Lord&, const TownState& t) {
        return Fields({std::to_string(t.gold), std::to_string(t.food), std::to_string(t.gems)});
    });
}

// "1200001": lord id|. The duel tickets are the second field.
Frames CarrotCount(World& world, const testsupport::Request& r) {
    return TownText(world, r, "120000", [](const Lord& l, const TownState& t) {
        return Fields({std::to_string(l.nUniqueID), std::to_string(t.duelTickets)});
    });
}

// "1330001": lord id|. Equipped potions.
Frames EquiePotionCount(World& world, const testsupport::Request& r) {
    return TownText(world, r, "133000",
                    [](const Lord&, const TownState& t) { return Fields({std::to_string(t.potions)}); });
}

// "1171001": lord id|. The seventeen lord figures, the stats the account's own, the combat figures
// with what the lord wears.
Frames KingInfo(World& world, const testsupport::Request& r) {
    return TownText(world, r, "117100", [&](const Lord& l, const TownState& t) {
        const Figures f = FiguresOf(t, world.Of<LordItems>(l.nUniqueID));
        return Fields({std::to_string(t.level), std::to_string(t.exp), std::to_string(t.expNext),
                       std::to_string(f.attack), std::to_string(f.defense), std::to_string(t.hp),
                       std::to_string(f.maxHp), f.critical, f.block, f.evasion, std::to_string(l.nSTR),
                       std::to_string(l.nLEAD), std::to_string(l.nINT), std::to_string(l.nATR),
                       std::to_string(t.fatigue), "0", "0"});
    });
}

// "1162501": lord id|. Bag size.
Frames ItemSlotCount(World& world, const testsupport::Request& r) {
    return TownText(world, r, "116250",
                    [](const Lord&, const TownState& t) { return Fields({std::to_string(t.bagSize)}); });
}

// Every figure at the top of its field; the level at the top of the lord's levels, with no
// experience needed past it.
constexpr int32_t kTopLevel = 255;
const ExtremeFill kExtreme([](World& world, Lord& l) {
    TownState& t = world.Of<TownState>(l.nUniqueID);
    t.gold = t.food = t.gems = kMaxFigure;
    t.level = kTopLevel;
    t.exp = kMaxFigure;
    t.expNext = kMaxFigure;
    t.attack = t.defense = t.hp = t.maxHp = kMaxFigure;
    t.critical = t.block = t.evasion = 100;
    t.fatigue = kMaxFigure;
    t.duelTickets = kMaxFigure;
    t.potions = kMaxFigure;
});

const Registration kRows({
    {Server::Main, "1140001", -1, NewMoney},
    {Server::Main, "1200001", -1, CarrotCount},
    {Server::Main, "1330001", -1, EquiePotionCount},
    {Server::Main, "1171001", -1, KingInfo},
    {Server::Main, "1162501", -1, ItemSlotCount},
});

}  // namespace
}  // namespace sandbox
