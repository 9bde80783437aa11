// The smithy over the sample lord's bag (replies/Lord.h), the shop's purchases with the town's gems
// (replies/Town.h) and the piece merchant's offers.

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "heroes_items/ShopProducts.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Lord.h"
#include "tools/sandbox/replies/Town.h"

namespace sandbox {
namespace {

constexpr int32_t kStone = 86;

// ---- The smithy ----

// Every third attempt of a lord fails; the others succeed, so that both outcomes come round.
struct Smithy {
    int32_t attempts = 0;
};
constexpr int32_t kFailEvery = 3;

int32_t StonesNeeded(int32_t level) {
    return 1 + level / 2;
}
int64_t PriceOf(int32_t level) {
    return 500 * static_cast<int64_t>(level + 1);
}
// 100% at +0, 6.5 less a level, never under 5: "80.5" at +3.
std::string ChanceOf(int32_t level) {
    const int32_t tenths = std::max(50, 1000 - 65 * level);
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text;
}

// Told in the reply's 32 bits: held to them, however many stacks there are.
int32_t StonesOwned(const std::vector<Item>& bag) {
    int64_t owned = 0;
    for (const Item& i : bag)
        if (i.nItemType == kStone) owned += i.count;
    return static_cast<int32_t>(std::min<int64_t>(owned, std::numeric_limits<int32_t>::max()));
}

// Takes the stones from the stacks in bag order; a stack used up leaves the bag.
void SpendStones(std::vector<Item>& bag, int32_t count) {
    for (Item& i : bag) {
        if (i.nItemType != kStone || count == 0) continue;
        const int32_t taken = std::min(i.count, count);
        i.count -= taken;
        count -= taken;
    }
    std::erase_if(bag, [](const Item& i) { return i.nItemType == kStone && i.count <= 0; });
}

// The item a smithy request names, reinforceable, or an end.
std::vector<Item>::iterator Reinforcing(LordItems& items, const testsupport::Request& r) {
    const auto it = FindItem(items.bag, Number<int64_t>(Field(r, 1)));
    return it != items.bag.end() && Reinforceable(*it) ? it : items.bag.end();
}

// "1163501": lord id|86|. The stones in the bag.
Frames ItemCount(World& world, const testsupport::Request& r) {
    return LordText(world, r, "116350", [&](const Lord& l) {
        return Fields({std::to_string(StonesOwned(world.Of<LordItems>(l.nUniqueID).bag))});
    });
}

// "1166001": lord id|item id|. Stones owned and needed, chance, gold price of the next level.
Frames ReinforceInfo(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("116600", kDatabaseError)};
    LordItems& items = world.Of<LordItems>(lord->nUniqueID);
    const auto it = Reinforcing(items, r);
    if (it == items.bag.end()) return {HeadOnly("116600", 1)};
    const int32_t level = it->reinforce;
    return {TextReply("116600", 0,
                      Fields({std::to_string(StonesOwned(items.bag)), std::to_string(StonesNeeded(level)),
                              ChanceOf(level), std::to_string(PriceOf(level))}))};
}

// "1167001": lord id|item id|. Stones and gold are spent; a failure keeps the level up to +5, loses
// one from +6 to +9, falls to +0 from +10 to +12 and destroys the item from +13 (by the level
// aimed at). Answers the outcome and the level before.
Frames ReinforceItem(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("116700", kDatabaseError)};
    LordItems& items = world.Of<LordItems>(lord->nUniqueID);
    const auto it = Reinforcing(items, r);
    if (it == items.bag.end()) return {HeadOnly("116700", 1)};
    const int32_t level = it->reinforce;
    if (StonesOwned(items.bag) < StonesNeeded(level)) return {HeadOnly("116700", 2)};
    TownState& town = world.Of<TownState>(lord->nUniqueID);
    if (town.gold < PriceOf(level)) return {HeadOnly("116700", 3)};
    town.gold -= PriceOf(level);
    const int64_t unique = it->nUnique;
    SpendStones(items.bag, StonesNeeded(level));
    const auto item = FindItem(items.bag, unique);
    const bool success = ++world.Of<Smithy>(lord->nUniqueID).attempts % kFailEvery != 0;
    const int32_t aim = level + 1;
    if (success)
        item->reinforce = static_cast<uint8_t>(aim);
    else if (aim >= 13)
        items.bag.erase(item);
    else if (aim >= 10)
        item->reinforce = 0;
    else if (aim >= 6)
        item->reinforce = static_cast<uint8_t>(level - 1);
    return {TextReply("116700", 0, Fields({success ? "1" : "0", std::to_string(level)}))};
}

// ---- The shop ----

struct Shop {
    bool heroTokenBought = false;  // this month's
};

// "1180001": lord id|type|choice|. The product's price in gems, by the client's catalogue.
Frames ShopBuyItem(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const std::optional<int32_t> type = Number(Field(r, 1));
    const std::optional<int32_t> choice = Number(Field(r, 2));
    if (!lord || !type || !choice) return {HeadOnly("118000", kDatabaseError)};
    const shop::Product* product = nullptr;
    for (const shop::Product& p : shop::kProducts)
        if (p.nType == *type && p.nChoice == *choice) product = &p;
    if (!product) return {HeadOnly("118000", 1)};
    const bool heroToken = product->picture == shop::kHeroToken;
    Shop& bought = world.Of<Shop>(lord->nUniqueID);
    if (heroToken && bought.heroTokenBought) return {HeadOnly("118000", 3)};
    TownState& town = world.Of<TownState>(lord->nUniqueID);
    const int64_t price = Number<int64_t>(product->price).value_or(0);
    if (town.gems < price) return {HeadOnly("118000", 2)};
    town.gems -= price;
    bought.heroTokenBought = bought.heroTokenBought || heroToken;
    return {HeadOnly("118000", 0)};
}

// ---- The piece merchant ----

struct Offered {
    const char* picture;
    int32_t amount;
    int32_t price;
    const char* title;
};
// Two offers that take turns with every new one; the second's gold has no description.
constexpr std::array<std::array<Offered, 6>, 2> kOffers{{
    {{{"87", 1000, 50, "금화"},
      {"88", 200, 30, "군량"},
      {"86", 20, 120, "강화석"},
      {"214", 1, 300, "봉인된 키브상자"},
      {"215", 1, 250, "강화비약"},
      {"87", 5000, 200, "금화"}}},
    {{{"83", 10, 60, "고급약초"},
      {"82", 100, 40, "약재"},
      {"86", 50, 250, "강화석"},
      {"88", 1000, 70, "군량"},
      {"209", 1, 900, "용장 소환패"},
      {"87", 2000, 90, "금화"}}},
}};
constexpr int32_t kPaidOffers = 2;
constexpr int32_t kAdvertOffers = 1;
constexpr int64_t kNewOfferGems = 100;

struct Merchant {
    int32_t paidLeft = kPaidOffers;
    int32_t advertsLeft = kAdvertOffers;
    int64_t pieces = 1500;
    size_t offer = 0;
    std::array<bool, 6> soldOut{false, false, false, false, false, true};  // the last one went already

    int32_t IdOf(size_t k) const { return static_cast<int32_t>(10 * offer + k + 1); }
    void NewOffer() {
        offer = (offer + 1) % kOffers.size();
        soldOut.fill(false);
    }
};

std::string OfferText(const Merchant& m) {
    std::string text =
        Fields({std::to_string(m.paidLeft), std::to_string(m.advertsLeft), std::to_string(m.pieces)});
    for (size_t k = 0; k < m.soldOut.size(); ++k) {
        const Offered& p = kOffers[m.offer][k];
        text += Fields({p.picture, std::to_string(p.amount), std::to_string(p.price),
                        m.soldOut[k] ? "1" : "0", std::to_string(m.IdOf(k)), p.title});
    }
    return text;
}

// "1370001": lord id|. The counters and the six products.
Frames TradeInfo(World& world, const testsupport::Request& r) {
    return LordText(world, r, "137000",
                    [&](const Lord& l) { return OfferText(world.Of<Merchant>(l.nUniqueID)); });
}

// "1370101": lord id|product id|. A product of the offer, once, for its pieces.
Frames TradeBuy(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("137010", kDatabaseError)};
    Merchant& m = world.Of<Merchant>(lord->nUniqueID);
    const std::optional<int32_t> id = Number(Field(r, 1));
    for (size_t k = 0; k < m.soldOut.size(); ++k) {
        if (!id || *id != m.IdOf(k)) continue;
        if (m.soldOut[k]) break;
        const int32_t price = kOffers[m.offer][k].price;
        if (m.pieces < price) return {HeadOnly("137010", 2)};
        m.pieces -= price;
        m.soldOut[k] = true;
        return {HeadOnly("137010", 0)};
    }
    return {HeadOnly("137010", 1)};
}

// "1370201": lord id|kind|. A new offer now: kind 0 for gems, 1 after an advert.
Frames TradeReset(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const std::optional<int32_t> kind = Number(Field(r, 1));
    if (!lord || !kind || (*kind != 0 && *kind != 1)) return {HeadOnly("137020", kDatabaseError)};
    Merchant& m = world.Of<Merchant>(lord->nUniqueID);
    int32_t& left = *kind == 0 ? m.paidLeft : m.advertsLeft;
    if (left <= 0) return {HeadOnly("137020", 1)};
    if (*kind == 0) {
        TownState& town = world.Of<TownState>(lord->nUniqueID);
        if (town.gems < kNewOfferGems) return {HeadOnly("137020", 2)};
        town.gems -= kNewOfferGems;
    }
    --left;
    m.NewOffer();
    return {HeadOnly("137020", 0)};
}

const Registration kRows({
    {Server::Main, "1163501", -1, ItemCount},
    {Server::Main, "1166001", -1, ReinforceInfo},
    {Server::Main, "1167001", -1, ReinforceItem},
    {Server::Main, "1180001", -1, ShopBuyItem},
    {Server::Main, "1370001", -1, TradeInfo},
    {Server::Main, "1370101", -1, TradeBuy},
    {Server::Main, "1370201", -1, TradeReset},
});

}  // namespace
}  // namespace sandbox
