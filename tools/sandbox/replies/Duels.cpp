// The duels: tickets for duels against the computer, the reward chests, and duels between two
// lords, with the lords of the sample town as opponents. One of them refuses every challenge, one
// is always busy, and the poorest cannot afford a plunder.

#include "tools/sandbox/replies/Duels.h"

#include <algorithm>
#include <array>
#include <random>
#include <string>

#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Community.h"
#include "tools/sandbox/replies/Town.h"

namespace sandbox {
namespace {

constexpr int32_t kRefusingLord = 3007;
constexpr int32_t kBusyLord = 3006;
constexpr int64_t kKeysPrice = 10;  // gems for two more keys
constexpr int32_t kFriendly = 0;
constexpr int32_t kPlunder = 1;

// The prizes of the chests, in turn: gold, food, gems.
struct Prize {
    int32_t kind;
    int64_t amount;
    int64_t TownState::*paidTo;
};
constexpr std::array<Prize, 3> kPrizes{{
    {1, 500, &TownState::gold},
    {2, 300, &TownState::food},
    {3, 5, &TownState::gems},
}};

// Results of a challenge the client shows.
constexpr uint8_t kOpponentGone = 4;
constexpr uint8_t kOpponentBusy = 5;
constexpr uint8_t kOpponentTooPoor = 8;

struct Duels {
    bool challengeArmed = false;
    size_t nextPrize = 0;
    // The duel against another lord under way: 0 for none.
    int32_t opponent = 0;
    int32_t gameType = kFriendly;
    std::string opponentList;  // the cards he laid
    int32_t listsAnswered = 0;
    bool settled = false;  // the winner's report came
    uint32_t duelsFought = 0;
};

// What a plunder puts at stake, by the lord's level, as the client shows it.
int64_t StakeGold(const TownState& t) {
    return int64_t{t.level} * 150 + 500;
}
int64_t StakeFood(const TownState& t) {
    return int64_t{t.level} * 30 + 100;
}

std::string Id(const Lord& l) {
    return std::to_string(l.nUniqueID);
}

// Whether the other lord is in the lord's town.
std::optional<OtherLordInfo> InTown(World& world, const Lord& lord, std::optional<int32_t> other) {
    if (!other) return std::nullopt;
    std::optional<OtherLordInfo> found = FindOtherLord(world, *other);
    if (!found || found->castle != lord.nCastleType) return std::nullopt;
    return found;
}

bool Poorest(World& world, const Lord& lord, int32_t other) {
    const std::vector<OtherLordInfo> town = OtherLordsIn(world, lord.nCastleType);
    return !town.empty() && town.back().id == other;
}

// A duel with the other lord begins: the cards he laid, shuffled once for the whole duel.
void BeginDuel(Duels& d, int32_t opponent, int32_t gameType) {
    d.opponent = opponent;
    d.gameType = gameType;
    d.listsAnswered = 0;
    d.settled = false;
    std::array<int, 12> cards = {1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6};
    std::minstd_rand shuffle(static_cast<uint32_t>(opponent) * 31u + ++d.duelsFought);
    std::shuffle(cards.begin(), cards.end(), shuffle);
    d.opponentList.clear();
    for (int c : cards)
        d.opponentList += std::to_string(c) + "&";
}

// "1201001": lord id|. Allowed while tickets last.
Frames AIFightCan(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("120100", kDatabaseError)};
    return {HeadOnly("120100", world.Of<TownState>(lord->nUniqueID).duelTickets > 0 ? 0 : 1)};
}

// "1202001": lord id|. The duel starts: one ticket is spent.
Frames AIFightStart(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("120200", kDatabaseError)};
    int32_t& tickets = world.Of<TownState>(lord->nUniqueID).duelTickets;
    if (tickets <= 0) return {HeadOnly("120200", 1)};
    --tickets;
    return {HeadOnly("120200", 0)};
}

// "1203001": lord id|result|. The result comes back: "1" opens the chests, "0" ends the duel. A
// duel against a lord that no winner's report settled was lost: its stake goes.
Frames AIFightResult(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const std::optional<int32_t> result = Number(Field(r, 1));
    if (!lord || !result) return {HeadOnly("120300", kDatabaseError)};
    Frames frames{TextReply("120300", 0, Fields({Id(*lord), std::to_string(*result)}))};
    Duels& d = world.Of<Duels>(lord->nUniqueID);
    if (d.opponent != 0) {
        if (!d.settled) {
            TownState& t = world.Of<TownState>(lord->nUniqueID);
            const bool plunder = d.gameType == kPlunder;
            const int64_t gold = plunder ? std::min(StakeGold(t), t.gold) : 0;
            const int64_t food = plunder ? std::min(StakeFood(t), t.food) : 0;
            t.gold -= gold;
            t.food -= food;
            frames.push_back(
                TextReply("122500", 0, Fields({Id(*lord), "0", std::to_string(gold), std::to_string(food)})));
        }
        d.opponent = 0;
    }
    return frames;
}

// "1204001": lord id|. Two more keys for gems.
Frames AIFightBoxKeyBuy(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("120400", kDatabaseError)};
    int64_t& gems = world.Of<TownState>(lord->nUniqueID).gems;
    if (gems < kKeysPrice) return {HeadOnly("120400", 1)};
    gems -= kKeysPrice;
    return {HeadOnly("120400", 0)};
}

// "1210001": lord id|box|. Gold, food and gems in turn, paid to the town at once.
Frames AIFightBoxOpen(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const std::optional<int32_t> box = Number(Field(r, 1));
    if (!lord || !box || *box < 1 || *box > 9) return {HeadOnly("121000", kDatabaseError)};
    Duels& d = world.Of<Duels>(lord->nUniqueID);
    const Prize& prize = kPrizes[d.nextPrize];
    d.nextPrize = (d.nextPrize + 1) % kPrizes.size();
    world.Of<TownState>(lord->nUniqueID).*prize.paidTo += prize.amount;
    return {TextReply("121000", 0, Fields({std::to_string(prize.kind), std::to_string(prize.amount)}))};
}

// "1220001": lord id|other lord|game type|. The other lord answers at once.
Frames UserFightApply(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const std::optional<int32_t> type = Number(Field(r, 2));
    if (!lord || !type) return {HeadOnly("122000", kDatabaseError)};
    const std::optional<OtherLordInfo> other = InTown(world, *lord, Number(Field(r, 1)));
    if (!other) return {HeadOnly("122000", kOpponentGone)};
    if (other->id == kBusyLord) return {HeadOnly("122000", kOpponentBusy)};
    if (*type == kPlunder && Poorest(world, *lord, other->id)) return {HeadOnly("122000", kOpponentTooPoor)};
    const bool accepts = other->id != kRefusingLord;
    if (accepts) BeginDuel(world.Of<Duels>(lord->nUniqueID), other->id, *type);
    return {HeadOnly("122000", 0), TextReply("122210", 0, Fields({Id(*lord), accepts ? "1" : "0"}))};
}

// "1222001": lord id|challenger|game type|answer|. The answer goes through; an acceptance starts
// the duel.
Frames UserFightOKType(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const std::optional<int32_t> challenger = Number(Field(r, 1));
    const std::optional<int32_t> type = Number(Field(r, 2));
    const std::optional<int32_t> answer = Number(Field(r, 3));
    if (!lord || !challenger || !type || !answer) return {HeadOnly("122200", kDatabaseError)};
    if (*answer == 1) {
        if (!InTown(world, *lord, challenger)) return {HeadOnly("122200", kOpponentGone)};
        BeginDuel(world.Of<Duels>(lord->nUniqueID), *challenger, *type);
    }
    return {TextReply("122200", 0, Fields({Id(*lord), std::to_string(*answer)}))};
}

// "1223001": lord id|other lord|cards|. The first answer of a duel is "OK" (his list has not come
// yet), the next ones carry it.
Frames UserFightSkillSet(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord || AnyTooLong(r)) return {HeadOnly("122300", kDatabaseError)};
    Duels& d = world.Of<Duels>(lord->nUniqueID);
    if (d.opponent == 0) return {HeadOnly("122300", 1)};
    const std::string list = d.listsAnswered++ == 0 ? std::string("OK") : d.opponentList;
    return {TextReply("122300", 0, Fields({Id(*lord), list}))};
}

// "1224001": lord id|other lord|. Both lords' figures, the other's near the lord's own.
Frames UserFightInfo(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("122400", kDatabaseError)};
    const std::optional<OtherLordInfo> other = FindOtherLord(world, Number(Field(r, 1)).value_or(0));
    if (!other) return {HeadOnly("122400", kDatabaseError)};
    const TownState& t = world.Of<TownState>(lord->nUniqueID);
    const int32_t spread = other->id % 7 - 3;
    return {TextReply(
        "122400", 0,
        Fields({Id(*lord), std::to_string(t.attack), std::to_string(t.defense), std::to_string(t.maxHp),
                std::to_string(t.attack + 2 * spread), std::to_string(t.defense - spread),
                std::to_string(t.maxHp + 10 * spread), other->nickname, std::to_string(other->id % 3 + 1),
                std::to_string(other->strength)}))};
}

// "1225001": lord id|other lord|game type|. The winner's report: a plunder's stake is his.
Frames UserFightResult(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const std::optional<int32_t> type = Number(Field(r, 2));
    if (!lord || !type) return {HeadOnly("122500", kDatabaseError)};
    TownState& t = world.Of<TownState>(lord->nUniqueID);
    const bool plunder = *type == kPlunder;
    const int64_t gold = plunder ? StakeGold(t) : 0;
    const int64_t food = plunder ? StakeFood(t) : 0;
    t.gold += gold;
    t.food += food;
    world.Of<Duels>(lord->nUniqueID).settled = true;
    return {TextReply("122500", 0, Fields({Id(*lord), "1", std::to_string(gold), std::to_string(food)}))};
}

const Registration kRows({
    {Server::Main, "1201001", -1, AIFightCan},
    {Server::Main, "1202001", -1, AIFightStart},
    {Server::Main, "1203001", -1, AIFightResult},
    {Server::Main, "1204001", -1, AIFightBoxKeyBuy},
    {Server::Main, "1210001", -1, AIFightBoxOpen},
    {Server::Main, "1220001", -1, UserFightApply},
    {Server::Main, "1222001", -1, UserFightOKType},
    {Server::Main, "1223001", -1, UserFightSkillSet},
    {Server::Main, "1224001", -1, UserFightInfo},
    {Server::Main, "1225001", -1, UserFightResult},
});

}  // namespace

void ArmChallenge(World& world, int32_t nUniqueID) {
    world.Of<Duels>(nUniqueID).challengeArmed = true;
}

std::optional<std::vector<uint8_t>> ChallengeAfterLogin(World& world, const Lord& lord) {
    Duels& d = world.Of<Duels>(lord.nUniqueID);
    if (!d.challengeArmed) return std::nullopt;
    d.challengeArmed = false;
    // The second of the town, after the one whose logins are announced.
    const std::vector<OtherLordInfo> town = OtherLordsIn(world, lord.nCastleType);
    if (town.size() < 2) return std::nullopt;
    const OtherLordInfo& challenger = town[1];
    return TextReply(
        "122100", 0,
        Fields({Id(lord), std::to_string(challenger.id), std::to_string(kFriendly), challenger.nickname}));
}

}  // namespace sandbox
