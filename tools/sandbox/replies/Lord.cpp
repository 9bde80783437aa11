// The lord's bag and equipment, the auto-hunt switch and the fatigue recharge.

#include "tools/sandbox/replies/Lord.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <limits>
#include <vector>

#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Hunt.h"
#include "tools/sandbox/replies/Town.h"

namespace sandbox {
namespace {

constexpr int32_t kMaxBagSize = 60;
constexpr int32_t kBagStep = 5;
constexpr int64_t kRechargeGems = 100;
constexpr int32_t kRechargeFatigue = 100;
constexpr int32_t kMaxFatigue = 200;

// One message with every item, then the closing message of the list; the closing one alone for
// no items.
Frames ItemList(const char* code, const std::vector<Item>& items) {
    if (items.empty()) return {HeadOnly(code, 2)};
    testsupport::ReplyWriter w(code);
    w.Head(0, static_cast<int16_t>(items.size()));
    for (const Item& i : items)
        i.WriteTo(w);
    return {w.Frame(true), HeadOnly(code, 2)};
}

// The items of each picker's list, by the list kind asked for; the whole bag for 0.
bool InList(int32_t kind, const Item& i) {
    switch (kind) {
        case 1:
            return Reinforceable(i);
        case 100:  // hero items
            return i.nItemType >= 41 && i.nItemType <= 65;
        case 200:  // speed-ups of a hero's task
            return i.nItemType >= 75 && i.nItemType <= 81;
        default:
            return false;
    }
}

// "1160001": lord id|list kind|. The whole bag for kind 0, what the kind takes of it for the
// pickers' kinds 1, 100 and 200.
Frames ItemList(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const std::optional<int32_t> kind = Number(Field(r, 1));
    if (!lord || !kind) return {HeadOnly("116000", kDatabaseError)};
    const std::vector<Item>& bag = world.Of<LordItems>(lord->nUniqueID).bag;
    if (*kind == 0) return ItemList("116000", bag);
    std::vector<Item> listed;
    std::copy_if(bag.begin(), bag.end(), std::back_inserter(listed),
                 [&](const Item& i) { return InList(*kind, i); });
    return ItemList("116000", listed);
}

// "1160501": lord id|200|. What the lord wears.
Frames ItemEquitList(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("116050", kDatabaseError)};
    return ItemList("116050", world.Of<LordItems>(lord->nUniqueID).worn);
}

// "1163001": lord id|item number|. Every stack of that material becomes one.
Frames ItemSort(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const std::optional<int32_t> type = Number(Field(r, 1));
    if (!lord || !type) return {HeadOnly("116300", kDatabaseError)};
    std::vector<Item>& bag = world.Of<LordItems>(lord->nUniqueID).bag;
    const auto first =
        std::find_if(bag.begin(), bag.end(), [&](const Item& i) { return i.nItemType == *type; });
    if (first != bag.end()) {
        Item merged = *first;
        merged.count = 0;
        for (const Item& i : bag)
            if (i.nItemType == *type) merged.count += i.count;
        std::erase_if(bag,
                      [&](const Item& i) { return i.nItemType == *type && i.nUnique != merged.nUnique; });
        *std::find_if(bag.begin(), bag.end(), [&](const Item& i) { return i.nUnique == merged.nUnique; }) =
            merged;
    }
    return {HeadOnly("116300", 0)};
}

// "1165301": lord id|. Five more cells a ticket, up to 60.
Frames ItemSlotUpgrade(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("116530", kDatabaseError)};
    TownState& town = world.Of<TownState>(lord->nUniqueID);
    if (town.bagSize >= kMaxBagSize) return {HeadOnly("116530", 2)};
    town.bagSize = std::min(kMaxBagSize, town.bagSize + kBagStep);
    return {HeadOnly("116530", 0)};
}

// "1164001": lord id|hero id|item id|. A hero item leaves the bag for the hero; the lord (-1) is
// no hero.
Frames ItemEquie(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("116400", kDatabaseError)};
    const std::optional<int64_t> hero = Number<int64_t>(Field(r, 1));
    if (!hero || *hero == -1) return {HeadOnly("116400", 1)};
    std::vector<Item>& bag = world.Of<LordItems>(lord->nUniqueID).bag;
    const auto it = FindItem(bag, Number<int64_t>(Field(r, 2)));
    if (it == bag.end()) return {HeadOnly("116400", 2)};
    if (!InList(100, *it)) return {HeadOnly("116400", 4)};
    bag.erase(it);
    return {HeadOnly("116400", 0)};
}

// "1164101": lord id|-1|item id|. The item leaves the bag for its slot; what the slot held goes back.
Frames ItemEquieMy(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("116410", kDatabaseError)};
    LordItems& items = world.Of<LordItems>(lord->nUniqueID);
    const auto it = FindItem(items.bag, Number<int64_t>(Field(r, 2)));
    if (it == items.bag.end()) return {HeadOnly("116410", 2)};
    if (it->part == 0) return {HeadOnly("116410", 4)};
    if (it->levelLock > world.Of<TownState>(lord->nUniqueID).level) return {HeadOnly("116410", 5)};
    const Item wearing = *it;
    items.bag.erase(it);
    const auto old = std::find_if(items.worn.begin(), items.worn.end(),
                                  [&](const Item& i) { return i.part == wearing.part; });
    if (old != items.worn.end()) {
        items.bag.push_back(*old);
        *old = wearing;
    } else {
        items.worn.push_back(wearing);
    }
    return {HeadOnly("116410", 0)};
}

// "1164501": lord id|-1|item id|. Back into the bag while it has room.
Frames ItemRelese(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("116450", kDatabaseError)};
    LordItems& items = world.Of<LordItems>(lord->nUniqueID);
    const auto it = FindItem(items.worn, Number<int64_t>(Field(r, 2)));
    if (it == items.worn.end()) return {HeadOnly("116450", 3)};
    if (static_cast<int32_t>(items.bag.size()) >= world.Of<TownState>(lord->nUniqueID).bagSize)
        return {HeadOnly("116450", 4)};
    items.bag.push_back(*it);
    items.worn.erase(it);
    return {HeadOnly("116450", 0)};
}

// "1173001": lord id|. The sample lord is always free to hunt. A monster comes with the answer:
// switching the automatic hunt on, the lord finds one beside him and fights it at once.
Frames KingState(World& world, const testsupport::Request& r) {
    Frames frames = LordText(world, r, "117300", [](const Lord&) { return Fields({"0"}); });
    if (const Lord* lord = LordOf(world, r)) frames.push_back(PushMonster(world, *lord));
    return frames;
}

// "1181501": lord id|. Recharges left today.
Frames FatigueInfo(World& world, const testsupport::Request& r) {
    return LordText(world, r, "118150", [&](const Lord& l) {
        return Fields({std::to_string(world.Of<LordItems>(l.nUniqueID).rechargesLeft)});
    });
}

// "1181001": lord id|. 100 gems for 100 fatigue, three times a day.
Frames FatigueBuy(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("118100", kDatabaseError)};
    LordItems& items = world.Of<LordItems>(lord->nUniqueID);
    TownState& town = world.Of<TownState>(lord->nUniqueID);
    if (items.rechargesLeft <= 0) return {HeadOnly("118100", 2)};
    if (town.gems < kRechargeGems) return {HeadOnly("118100", 1)};
    --items.rechargesLeft;
    town.gems -= kRechargeGems;
    town.fatigue = std::min(kMaxFatigue, town.fatigue + kRechargeFatigue);
    return {HeadOnly("118100", 0)};
}

// A percentage as the lord info writes it: "5.5", "3".
std::string Percent(double value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

// A bag at its largest and full, and every slot worn: names of the thirty units the field takes,
// counts and reinforcements at the top of theirs. The item numbers are real ones of each kind, so
// the screens treat them as the items they are.
const ExtremeFill kExtreme([](World& world, Lord& l) {
    TownState& town = world.Of<TownState>(l.nUniqueID);
    town.bagSize = kMaxBagSize;
    LordItems& items = world.Of<LordItems>(l.nUniqueID);
    const std::vector<Item> kinds = items.bag;
    items.bag.clear();
    for (int32_t i = 0; i < kMaxBagSize; ++i) {
        Item item = kinds[static_cast<size_t>(i) % kinds.size()];
        item.nUnique = 20000 + i;
        item.name = WidestName(30, static_cast<size_t>(i));
        item.count = item.category == kEquipment ? 1 : kMaxFigure;
        // At the top, or one short of it so that the smithy has work.
        if (item.category == kEquipment) item.reinforce = static_cast<uint8_t>(kTopReinforce - i % 2);
        items.bag.push_back(item);
    }
    constexpr std::array<int32_t, 7> kWorn = {110, 185, 189, 187, 67, 91, 161};
    items.worn.clear();
    for (uint8_t part = 1; part <= kWorn.size(); ++part)
        items.worn.push_back({30000 + part, kWorn[part - 1u], WidestName(30, 100u + part),
                              part == 5 ? kUsableStack : kEquipment, part, part == 5 ? kMaxFigure : 1,
                              static_cast<uint8_t>(part == 5 ? 0 : kTopReinforce), 0});
    items.rechargesLeft = kMaxFigure;
});

const Registration kRows({
    {Server::Main, "1160001", -1, ItemList},
    {Server::Main, "1160501", -1, ItemEquitList},
    {Server::Main, "1163001", -1, ItemSort},
    {Server::Main, "1165301", -1, ItemSlotUpgrade},
    {Server::Main, "1164001", -1, ItemEquie},
    {Server::Main, "1164101", -1, ItemEquieMy},
    {Server::Main, "1164501", -1, ItemRelese},
    {Server::Main, "1173001", -1, KingState},
    {Server::Main, "1181501", -1, FatigueInfo},
    {Server::Main, "1181001", -1, FatigueBuy},
});

}  // namespace

std::vector<Option> OptionsOf(const Item& i) {
    if (i.category != kEquipment) return {};
    if (i.part == 0) return {{1, 5}, {4, 3}};
    return {{5, 12.0 + 3 * i.reinforce}, {7, 1.5}, {9, -2}};
}

std::string OptionText(const Item& i) {
    const std::vector<Option> options = OptionsOf(i);
    std::string text = std::to_string(options.size()) + "|";
    for (size_t k = 0; k < options.size(); ++k) {
        if (k > 0) text += "&";
        text += std::to_string(options[k].type) + "&" + Percent(options[k].value);
    }
    return options.empty() ? text : text + "|";
}

Figures FiguresOf(const TownState& town, const LordItems& items) {
    double attack = town.attack, defense = town.defense, maxHp = town.maxHp;
    double critical = town.critical, block = town.block, evasion = town.evasion;
    for (const Item& worn : items.worn) {
        for (const Option& o : OptionsOf(worn)) {
            switch (o.type) {
                case 5:
                    attack += o.value;
                    break;
                case 6:
                    defense += o.value;
                    break;
                case 7:
                    critical += o.value;
                    break;
                case 8:
                    block += o.value;
                    break;
                case 9:
                    evasion += o.value;
                    break;
                case 12:
                    maxHp += o.value;
                    break;
                default:
                    break;
            }
        }
    }
    // Sent in 32 bits: held to them, whatever the equipment adds to a figure at the top.
    auto figure = [](double v) {
        return static_cast<int32_t>(
            std::clamp<double>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    };
    return {figure(attack),    figure(defense), figure(maxHp),
            Percent(critical), Percent(block),  Percent(evasion)};
}

}  // namespace sandbox
