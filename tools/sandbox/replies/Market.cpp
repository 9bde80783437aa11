// The market: 23 listings of the two sample lords, pages of 18 filtered by type, grade, part and
// name; buying part of a stack, withdrawing one's own, and putting an item of the bag up for sale.

#include <algorithm>
#include <string>
#include <vector>

#include "support/MarketRecord.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Heroes.h"
#include "tools/sandbox/replies/Lord.h"
#include "tools/sandbox/replies/Post.h"
#include "tools/sandbox/replies/Town.h"

namespace sandbox {
namespace {

// Answers the market requests from one list of listings that the lords share. The two list
// requests filter it and send a window of rows; buying, withdrawing and registering run their
// checks first and change state only once these have passed. Goods leave the bag when put up for
// sale and come out of the market as a letter, while gems go from buyer to seller and gold pays
// the listing fee. Iterators into the listings and the bag are used to the end of a handler, so
// erasing comes last.
constexpr size_t kPageRows = 18;
constexpr size_t kRowsPerReply = 9;  // a page comes in two replies
constexpr int32_t kListingTime = 48 * 3600;
constexpr int32_t kSampleLord = 1001;
constexpr int32_t kOtherLord = 1002;
constexpr const char* kMarketSender = "거래소";

enum Type : int32_t { kHeroEquipment = 1, kLordEquipment = 2, kConsumable = 3, kMaterials = 4 };
// MarketRegister tests hero, item, count, price and gold in that turn, not by number, and answers
// with the first that fails.
enum RegisterResult : uint8_t {
    kListed = 0,
    kNoHero = 1,
    kNoItem = 2,
    kTooFew = 6,
    kNoGold = 7,
    kBadPrice = 8
};
enum BuyResult : uint8_t { kBought = 0, kMoreThanListed = 1, kGone = 2, kNoGems = 3 };
enum DeleteResult : uint8_t { kWithdrawn = 0, kNotYours = 1 };

// A listing and what the filters read of its item.
struct Listing {
    // PutListing sends only this part; the fields below serve the filters and the way back to the
    // bag.
    testsupport::MarketRecord record;
    int32_t type = 0;
    int32_t grade = 0;
    int32_t part = 0;
    uint8_t category = kMaterial;  // what the item is when it goes back to the bag
};

// The record is filled by position, with the seconds third although they follow the price here.
// Both equipment types give the category kEquipment.
Listing Make(int64_t id, int32_t seller, int16_t item, const char* name, int32_t count, uint8_t reinforce,
             int64_t price, int32_t seconds, int32_t type, int32_t grade, int32_t part, int16_t lock = 0,
             uint8_t options = 0, const char* optionText = "") {
    const uint8_t category = type == kConsumable ? kUsableStack : type == kMaterials ? kMaterial : kEquipment;
    return {{id, seller, seconds, item, name, count, reinforce, price, lock, options, optionText},
            type,
            grade,
            part,
            category};
}

// Stacks, a "+7", three of the sample lord's own, an elixir, one locked above his level, options
// with -3 and 0, times of 59 s and 2 h.
std::vector<Listing> SampleListings() {
    // The option count is the number of type&value pairs in the text: 3 for "5&35&7&2.5&9&-3",
    // which pairs 5 with 35, 7 with 2.5 and 9 with -3.
    return {
        Make(9001, kOtherLord, 84, "녹용", 20, 0, 30, 7200, kMaterials, 3, 0),
        Make(9002, kOtherLord, 86, "강화석", 5, 0, 12, 59, kMaterials, 3, 0),
        Make(9003, kOtherLord, 108, "청룡도", 1, 7, 900, 86000, kLordEquipment, 3, 1, 0, 3,
             "5&35&7&2.5&9&-3"),
        Make(9004, kSampleLord, 183, "흑룡검", 1, 0, 2500, 150000, kLordEquipment, 4, 1, 0, 2, "5&60&7&0"),
        Make(9005, kOtherLord, 215, "강화비약", 2, 0, 150, 3600, kConsumable, 4, 0),
        Make(9006, kOtherLord, 188, "용린투구", 1, 3, 4000, 40000, kLordEquipment, 5, 2, 70, 2,
             "6&45&12&300"),
        Make(9007, kOtherLord, 91, "청동 반지", 1, 0, 80, 9000, kLordEquipment, 1, 6, 0, 1, "9&1.5"),
        Make(9008, kOtherLord, 161, "청동 목걸이", 1, 0, 90, 12000, kLordEquipment, 1, 7, 0, 1, "11&2"),
        Make(9009, kOtherLord, 41, "청동 호부", 1, 0, 60, 20000, kHeroEquipment, 1, 0, 0, 2, "1&5&4&-3"),
        Make(9010, kOtherLord, 66, "환단(소)", 10, 0, 5, 5000, kConsumable, 1, 5),
        Make(9011, kOtherLord, 70, "곡옥상자", 3, 0, 200, 30000, kConsumable, 2, 0),
        Make(9012, kOtherLord, 82, "감초", 40, 0, 2, 600, kMaterials, 1, 0),
        Make(9013, kSampleLord, 85, "산삼", 4, 0, 75, 100000, kMaterials, 4, 0),
        Make(9014, kOtherLord, 13, "철투구", 1, 2, 120, 7000, kLordEquipment, 1, 2, 0, 1, "6&8"),
        Make(9015, kOtherLord, 14, "철갑옷", 1, 0, 130, 8000, kLordEquipment, 1, 3, 0, 1, "6&10"),
        Make(9016, kOtherLord, 15, "철각반", 1, 0, 110, 9500, kLordEquipment, 1, 4, 0, 1, "6&6"),
        Make(9017, kOtherLord, 46, "백옥 호부", 1, 0, 140, 11000, kHeroEquipment, 2, 0, 0, 2, "2&6&3&4"),
        Make(9018, kOtherLord, 208, "용사 소환패", 1, 0, 500, 13000, kConsumable, 2, 0),
        Make(9019, kOtherLord, 76, "가속 부적", 6, 0, 25, 15000, kConsumable, 2, 0),
        Make(9020, kSampleLord, 96, "은 반지", 1, 4, 300, 17000, kLordEquipment, 2, 6, 0, 1, "8&2"),
        Make(9021, kOtherLord, 83, "당귀", 25, 0, 4, 19000, kMaterials, 2, 0),
        Make(9022, kOtherLord, 182, "적룡검", 1, 9, 9000, 21000, kLordEquipment, 5, 1, 60, 2, "5&120&7&5"),
        Make(9023, kOtherLord, 213, "키브 조각", 12, 0, 45, 23000, kMaterials, 4, 0),
    };
}

// world.Shared<Market>(): every lord's listings.
struct Market {
    std::vector<Listing> listings = SampleListings();
    // Starts above the samples' 9001 to 9023, so a new listing can't share an id with one of them.
    int64_t nextUnique = 9101;
};

void PutListing(testsupport::ReplyWriter& w, const Listing* l) {
    l->record.WriteTo(w);
}

// The rows from row `page` (1 the first) of those that pass, in pages of 18.
template <class Pass>
Frames Page(const char* code, Market& market, int32_t page, Pass pass) {
    std::vector<const Listing*> rows;
    for (const Listing& l : market.listings)
        if (pass(l)) rows.push_back(&l);
    // A start below 1 counts as 1, since a negative number would turn huge as size_t; one past the
    // end gives no rows. Of the 23 samples unfiltered, 1 gives indexes 0 to 17, and 19 gives 18 to
    // 22.
    const size_t from = std::min(rows.size(), static_cast<size_t>(std::max(page, 1) - 1));
    const size_t to = std::min(rows.size(), from + kPageRows);
    const std::vector<const Listing*> slice(rows.begin() + static_cast<std::ptrdiff_t>(from),
                                            rows.begin() + static_cast<std::ptrdiff_t>(to));
    return ListReplies(code, slice, kRowsPerReply, PutListing);
}

// "1190201": lord id|page|type|grade|part|search|.
Frames MarketList(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const auto page = Number(Field(r, 1)), type = Number(Field(r, 2)), grade = Number(Field(r, 3)),
               part = Number(Field(r, 4));
    if (!lord || !page || !type || !grade || !part || AnyTooLong(r))
        return {HeadOnly("119020", kDatabaseError)};
    const std::string search(Field(r, 5));
    return Page("119020", world.Shared<Market>(), *page, [&](const Listing& l) {
        // A filter of 0 lets everything through, and a listing has to pass them all: type 2 with
        // part 1 finds 9003, 9004 and 9022.
        return (*type == 0 || l.type == *type) && (*grade == 0 || l.grade == *grade) &&
               (*part == 0 || l.part == *part) &&
               (search.empty() || l.record.name.find(search) != std::string::npos);
    });
}

// "1190101": lord id|page|. The lord's own listings.
Frames MyMarketList(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const auto page = Number(Field(r, 1));
    if (!lord || !page) return {HeadOnly("119010", kDatabaseError)};
    return Page("119010", world.Shared<Market>(), *page,
                [&](const Listing& l) { return l.record.nUserUnique == lord->nUniqueID; });
}

// What `count` of a listing is once it leaves the market: an item for the bag.
Item ItemOf(const Listing& l, int32_t count) {
    const testsupport::MarketRecord& m = l.record;
    // The id is 0, as listing ids are a different series from the bag's. The count is what was
    // taken, not the whole listing.
    return {0,
            m.nItemNO,
            m.name,
            l.category,
            static_cast<uint8_t>(l.part),
            count,
            m.reinforce,
            static_cast<uint8_t>(m.levelLock)};
}

// An id that can't be read matches nothing and gives end(), so callers need one test for both
// cases.
std::vector<Listing>::iterator FindListing(Market& market, std::string_view idText) {
    const auto id = Number<int64_t>(idText);
    return std::find_if(market.listings.begin(), market.listings.end(),
                        [&](const Listing& l) { return id && l.record.nUnique == *id; });
}

// "1190501": lord id|listing|count|. Paid in gems to the seller; the items come by post.
Frames MarketBuy(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const auto count = Number(Field(r, 2));
    // A negative count must stop here: it would make the cost negative and pay the buyer.
    if (!lord || !count || *count <= 0) return {HeadOnly("119050", kDatabaseError)};
    Market& market = world.Shared<Market>();
    const auto it = FindListing(market, Field(r, 1));
    if (it == market.listings.end()) return {HeadOnly("119050", kGone)};
    if (*count > it->record.count) return {HeadOnly("119050", kMoreThanListed)};
    TownState& buyer = world.Of<TownState>(lord->nUniqueID);
    int64_t cost = 0;
    // A product too large for 64 bits counts as too dear instead of wrapping to a small cost. Five
    // of listing 9001 at 30 cost 150 gems.
    if (__builtin_mul_overflow(static_cast<int64_t>(*count), it->record.price, &cost) || cost > buyer.gems)
        return {HeadOnly("119050", kNoGems)};
    buyer.gems -= cost;
    world.Of<TownState>(static_cast<int32_t>(it->record.nUserUnique)).gems += cost;
    // The letter's item is built before the count drops and before the listing may be erased.
    // Buying 5 of 20 leaves 15 on sale.
    SendLetter(world, lord->nUniqueID, kMarketSender, "구매한 물품", "거래소에서 구매하신 물품입니다.",
               ItemOf(*it, *count));
    it->record.count -= *count;
    if (it->record.count == 0) market.listings.erase(it);
    return {HeadOnly("119050", kBought)};
}

// "1190301": lord id|listing|. Only one's own; what was left of it comes back by post.
Frames MarketDelete(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("119030", kDatabaseError)};
    Market& market = world.Shared<Market>();
    const auto it = FindListing(market, Field(r, 1));
    // A listing that is gone and one of another lord get the same answer. The end() test has to
    // come first, as the other reads through the iterator.
    if (it == market.listings.end() || it->record.nUserUnique != lord->nUniqueID)
        return {HeadOnly("119030", kNotYours)};
    SendLetter(world, lord->nUniqueID, kMarketSender, "등록 취소한 물품",
               "거래소에 등록했던 물품을 돌려드립니다.", ItemOf(*it, it->record.count));
    market.listings.erase(it);
    return {HeadOnly("119030", kWithdrawn)};
}

// The fee rate of a carrier's intellect.
int64_t FeeRate(int32_t intellect) {
    constexpr struct {
        int32_t upTo;
        int64_t rate;
    } kRates[] = {{40, 10}, {60, 9}, {70, 8}, {80, 7}, {90, 6}};
    // The first row that fits wins, so the rows must stay in rising order: 40 gives 10, 41 gives
    // 9, 90 gives 6, and 91 falls through to 5.
    for (const auto& row : kRates)
        if (intellect <= row.upTo) return row.rate;
    return 5;
}

// Equipment is told apart by its part: item 5009 with part 0 is a hero's, 5006 with part 1 the
// lord's.
int32_t TypeOf(const Item& i) {
    if (i.category == kUsableStack) return kConsumable;
    if (i.category == kMaterial) return kMaterials;
    return i.part == 0 ? kHeroEquipment : kLordEquipment;
}

// "1190001": lord id|carrier|item|count|price|. The fee in gold is count × price × the carrier's
// rate; the item leaves the bag for the market.
Frames MarketRegister(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const auto carrier = Number<int64_t>(Field(r, 1));
    const auto count = Number(Field(r, 3));
    const auto price = Number<int64_t>(Field(r, 4));
    if (!lord || !carrier || !count || !price) return {HeadOnly("119000", kDatabaseError)};
    int32_t intellect = lord->nINT;
    // A carrier of -1 is the lord himself, with his own intellect; another id has to be among his
    // heroes.
    if (*carrier != -1) {
        const auto& heroes = world.Of<Heroes>(lord->nUniqueID).list;
        const auto hero =
            std::find_if(heroes.begin(), heroes.end(), [&](const Hero& h) { return h.nUnique == *carrier; });
        if (hero == heroes.end()) return {HeadOnly("119000", kNoHero)};
        intellect = hero->nINT;
    }
    LordItems& items = world.Of<LordItems>(lord->nUniqueID);
    const auto it = FindItem(items.bag, Number<int64_t>(Field(r, 2)));
    if (it == items.bag.end()) return {HeadOnly("119000", kNoItem)};
    if (*count <= 0 || *count > it->count) return {HeadOnly("119000", kTooFew)};
    // Has to precede the fee: a negative price would make it negative and add gold to the town.
    if (*price <= 0) return {HeadOnly("119000", kBadPrice)};
    int64_t fee = 0;
    TownState& town = world.Of<TownState>(lord->nUniqueID);
    // Count × rate fits in 64 bits, with a 32-bit count and a rate of at most 10, so only the
    // product with the price is checked. Two pieces at 100 and an intellect of 75 cost 2 × 7 × 100
    // = 1400 gold.
    if (__builtin_mul_overflow(static_cast<int64_t>(*count) * FeeRate(intellect), *price, &fee) ||
        fee > town.gold)
        return {HeadOnly("119000", kNoGold)};
    town.gold -= fee;
    Market& market = world.Shared<Market>();
    // Reads the bag item, so it must run before the erase below. The grade is passed as 1, which
    // is what the grade filter will see.
    Listing l = Make(market.nextUnique++, lord->nUniqueID, static_cast<int16_t>(it->nItemType),
                     it->name.c_str(), *count, it->reinforce, *price, kListingTime, TypeOf(*it), 1, it->part,
                     static_cast<int16_t>(it->levelLock));
    // Replaces the category Make derived from the type, so that ItemOf gives back the one the item
    // had in the bag.
    l.category = it->category;
    market.listings.push_back(l);
    it->count -= *count;
    if (it->count == 0) items.bag.erase(it);
    return {HeadOnly("119000", kListed)};
}

// Two full pages of every kind: names of the field's full width, the largest counts, prices and
// times, the longest option texts.
const ExtremeFill kExtreme([](World& world, Lord&) {
    Market& market = world.Shared<Market>();
    if (market.listings.size() == 2 * kPageRows) return;  // filled for the first lord already
    const std::vector<Listing> kinds = SampleListings();
    market.listings.clear();
    for (size_t i = 0; i < 2 * kPageRows; ++i) {
        // 36 rows from 23 kinds, so the first 13 come twice. Each row gets its own id, 9500 to
        // 9535, because FindListing goes by id alone. Sellers are kept, which leaves the sample
        // lord five of them.
        Listing l = kinds[i % kinds.size()];
        l.record.nUnique = 9500 + static_cast<int64_t>(i);
        l.record.name = WidestName(30, 200 + i);
        l.record.count = kMaxFigure;
        l.record.price = kMaxFigure;
        l.record.nEndTime = kMaxFigure;
        if (l.record.optionCount > 0) {
            // Count and text change together, as three pairs need a count of 3.
            l.record.optionCount = 3;
            l.record.options = "5&2147483647&7&2147483647&12&2147483647";
        }
        market.listings.push_back(std::move(l));
    }
});

const Registration kRows({
    {Server::Main, "1190001", -1, MarketRegister},
    {Server::Main, "1190101", -1, MyMarketList},
    {Server::Main, "1190201", -1, MarketList},
    {Server::Main, "1190301", -1, MarketDelete},
    {Server::Main, "1190501", -1, MarketBuy},
});

}  // namespace
}  // namespace sandbox
