// The item details, the sale and the item uses of the sample lord's bag (replies/Lord.h).

#include <string>

#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Lord.h"
#include "tools/sandbox/replies/Town.h"

namespace sandbox {
namespace {

// The server's price of an item; the client shows a third of it.
int64_t PriceOf(const Item& i) {
    switch (i.category) {
        case kEquipment:
            return 1000 + 300 * static_cast<int64_t>(i.reinforce);
        case kUsableStack:
            return 300;
        default:
            return 90;
    }
}

// The lord's bag and the item of field `field`; the lord is null for an unknown one.
struct Held {
    const Lord* lord = nullptr;
    LordItems* items = nullptr;
    std::vector<Item>::iterator it;
    bool found() const { return lord && it != items->bag.end(); }
};
Held HeldItem(World& world, const testsupport::Request& r, size_t field) {
    Held h;
    h.lord = LordOf(world, r);
    if (!h.lord) return h;
    h.items = &world.Of<LordItems>(h.lord->nUniqueID);
    h.it = FindItem(h.items->bag, Number<int64_t>(Field(r, field)));
    return h;
}

// One of the stack is used up; the last one leaves the bag.
void UseOne(Held& h) {
    if (--h.it->count <= 0) h.items->bag.erase(h.it);
}

bool Within(const Item& i, int32_t first, int32_t last) {
    return i.nItemType >= first && i.nItemType <= last;
}

// "1161001": lord id|item id|. Price and options of an item carried or worn.
Frames ItemInfo(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("116100", kDatabaseError)};
    LordItems& items = world.Of<LordItems>(lord->nUniqueID);
    const std::optional<int64_t> unique = Number<int64_t>(Field(r, 1));
    const Item* item = nullptr;
    if (const auto it = FindItem(items.bag, unique); it != items.bag.end()) item = &*it;
    if (const auto it = FindItem(items.worn, unique); it != items.worn.end()) item = &*it;
    if (!item) return {HeadOnly("116100", 1)};
    return {TextReply("116100", 0, std::to_string(PriceOf(*item)) + "|" + OptionText(*item))};
}

// "1162001": lord id|item id|count|. A third of the price a piece, in gold; what is worn is not
// for sale.
Frames ItemSell(World& world, const testsupport::Request& r) {
    Held h = HeldItem(world, r, 1);
    if (!h.lord) return {HeadOnly("116200", kDatabaseError)};
    if (!h.found()) {
        const bool worn = FindItem(h.items->worn, Number<int64_t>(Field(r, 1))) != h.items->worn.end();
        return {HeadOnly("116200", worn ? 2 : 1)};
    }
    const std::optional<int32_t> count = Number(Field(r, 2));
    if (!count || *count <= 0 || *count > h.it->count) return {HeadOnly("116200", 3)};
    world.Of<TownState>(h.lord->nUniqueID).gold += PriceOf(*h.it) / 3 * *count;
    h.it->count -= *count;
    if (h.it->count == 0) h.items->bag.erase(h.it);
    return {HeadOnly("116200", 0)};
}

// "1165001": lord id|item id|. A gem box opens into gems.
Frames ItemCashUse(World& world, const testsupport::Request& r) {
    Held h = HeldItem(world, r, 1);
    if (!h.lord) return {HeadOnly("116500", kDatabaseError)};
    if (!h.found()) return {HeadOnly("116500", 1)};
    if (!Within(*h.it, 69, 71)) return {HeadOnly("116500", 2)};
    constexpr int64_t kGems[] = {500, 1500, 5000};
    const int64_t gems = kGems[h.it->nItemType - 69];
    world.Of<TownState>(h.lord->nUniqueID).gems += gems;
    UseOne(h);
    return {TextReply("116500", 0, Fields({std::to_string(gems)}))};
}

// "1165101": lord id|item id|. This month's payout is spent: the box stays.
Frames ItemKivUse(World& world, const testsupport::Request& r) {
    Held h = HeldItem(world, r, 1);
    if (!h.lord) return {HeadOnly("116510", kDatabaseError)};
    if (!h.found()) return {HeadOnly("116510", 1)};
    if (!Within(*h.it, 72, 74)) return {HeadOnly("116510", 2)};
    return {HeadOnly("116510", 16)};
}

// "1165151": lord id|item id|. The sealed box opens into a silver 키브 box.
Frames ItemLockKivUse(World& world, const testsupport::Request& r) {
    Held h = HeldItem(world, r, 1);
    if (!h.lord) return {HeadOnly("116515", kDatabaseError)};
    if (!h.found()) return {HeadOnly("116515", 1)};
    if (h.it->nItemType != 214) return {HeadOnly("116515", 2)};
    LordItems& items = *h.items;
    UseOne(h);
    items.bag.push_back({items.nextUnique++, 73, "은제 키브 상자", kUsableStack, 0, 1, 0, 0});
    return {TextReply("116515", 0, Fields({"73"}))};
}

// "1165201": lord id|hero id|item id|. A speed-up is spent on the hero's task.
Frames ItemFastUse(World& world, const testsupport::Request& r) {
    Held h = HeldItem(world, r, 2);
    if (!h.lord) return {HeadOnly("116520", kDatabaseError)};
    if (!Number<int64_t>(Field(r, 1))) return {HeadOnly("116520", 1)};
    if (!h.found()) return {HeadOnly("116520", 2)};
    if (!Within(*h.it, 75, 81)) return {HeadOnly("116520", 3)};
    UseOne(h);
    return {HeadOnly("116520", 0)};
}

// "1165401": lord id|item id|. A summon card brings hero type 21.
Frames ItemSummerHero(World& world, const testsupport::Request& r) {
    Held h = HeldItem(world, r, 1);
    if (!h.lord) return {HeadOnly("116540", kDatabaseError)};
    if (!h.found() || !Within(*h.it, 208, 212)) return {HeadOnly("116540", 1)};
    UseOne(h);
    return {TextReply("116540", 0, Fields({"21"}))};
}

// "1165501": lord id|item id|kind|. An elixir is drunk.
Frames ItemReinforceUse(World& world, const testsupport::Request& r) {
    Held h = HeldItem(world, r, 1);
    if (!h.lord) return {HeadOnly("116550", kDatabaseError)};
    if (!h.found()) return {HeadOnly("116550", 1)};
    if (!Within(*h.it, 215, 216)) return {HeadOnly("116550", 2)};
    UseOne(h);
    return {HeadOnly("116550", 0)};
}

const Registration kRows({
    {Server::Main, "1161001", -1, ItemInfo},
    {Server::Main, "1162001", -1, ItemSell},
    {Server::Main, "1165001", -1, ItemCashUse},
    {Server::Main, "1165101", -1, ItemKivUse},
    {Server::Main, "1165151", -1, ItemLockKivUse},
    {Server::Main, "1165201", -1, ItemFastUse},
    {Server::Main, "1165401", -1, ItemSummerHero},
    {Server::Main, "1165501", -1, ItemReinforceUse},
});

}  // namespace
}  // namespace sandbox
