// The merchant guild: goods sent to another lord, and moving home.

#include "tools/sandbox/replies/MerchantGuild.h"

#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Town.h"

namespace sandbox {

// Answers gifts of gold and food between two towns, and the start, cancelling and completion of a
// lord's move to a different castle. Each lord has one Relocation: MoveHome sets it, and it lasts
// until MoveHomeCancel or MoveHomeResult clears it, not until its time runs out. Only the
// completion changes the lord's castle. TaskOf turns the relocation into a state and a time for
// the hero list, rounding up, so 29.2 seconds left show as 30 and state 10 does not come with 0.
LordTask TaskOf(const Relocation& relocation, Relocation::Clock::time_point now) {
    if (!relocation.underWay()) return {};
    if (relocation.over(now)) return {11, 0};
    const auto left = std::chrono::ceil<std::chrono::seconds>(relocation.until - now);
    return {10, static_cast<int32_t>(left.count())};
}

namespace {

enum GiftResult : uint8_t { kGiftSent = 0, kNoGold = 4, kNoFood = 5, kNoSuchLord = 7, kToOneself = 8 };
enum MoveHomeResult : uint8_t { kMoving = 0, kBusy = 2, kSameTown = 6 };
// Shared by cancelling and completion; kNotYet comes from the completion alone.
enum MoveHomeEndResult : uint8_t { kEnded = 0, kNotMoving = 2, kNotYet = 3 };

// "1159501": lord id|hero|item|count|gold|food|nickname|. Gold and food go from the sender's town
// to the receiver's; the escort and the item are taken as they are.
Frames Gift(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const std::optional<int64_t> gold = Number<int64_t>(Field(r, 4));
    const std::optional<int64_t> food = Number<int64_t>(Field(r, 5));
    // A negative amount would pass the balance checks below and take from the receiver.
    if (!lord || !gold || !food || *gold < 0 || *food < 0 || AnyTooLong(r))
        return {HeadOnly("115950", kDatabaseError)};
    const Lord* to = world.FindLordByName(Field(r, 6));
    if (!to) return {HeadOnly("115950", kNoSuchLord)};
    if (to->nUniqueID == lord->nUniqueID) return {HeadOnly("115950", kToOneself)};
    TownState& from = world.Of<TownState>(lord->nUniqueID);
    if (*gold > from.gold) return {HeadOnly("115950", kNoGold)};
    if (*food > from.food) return {HeadOnly("115950", kNoFood)};
    TownState& into = world.Of<TownState>(to->nUniqueID);
    // Both balances have been checked by now, so a gift short of food doesn't take the gold.
    from.gold -= *gold;
    from.food -= *food;
    into.gold += *gold;
    into.food += *food;
    return {HeadOnly("115950", kGiftSent)};
}

// "1159001": lord id|castle|. The relocation runs for Relocation::kDuration.
Frames MoveHome(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const std::optional<int32_t> castle = Number(Field(r, 1));
    // 0 can't be a destination, since Relocation uses it for none under way.
    if (!lord || !castle || *castle < 1 || *castle > 42) return {HeadOnly("115900", kDatabaseError)};
    Relocation& relocation = world.Of<Relocation>(lord->nUniqueID);
    // Still busy after the 30 seconds, until the move is completed or cancelled.
    if (relocation.underWay()) return {HeadOnly("115900", kBusy)};
    if (*castle == lord->nCastleType) return {HeadOnly("115900", kSameTown)};
    relocation = {*castle, Relocation::Clock::now() + Relocation::kDuration};
    return {HeadOnly("115900", kMoving)};
}

// "1159101": lord id|.
Frames MoveHomeCancel(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("115910", kDatabaseError)};
    Relocation& relocation = world.Of<Relocation>(lord->nUniqueID);
    // The time isn't looked at, so a move that has run its time can still be cancelled, and the
    // lord stays in his old town.
    if (!relocation.underWay()) return {HeadOnly("115910", kNotMoving)};
    relocation = {};
    return {HeadOnly("115910", kEnded)};
}

// "1159201": lord id|. Once the time is over the lord lives in the new town: the castle number.
Frames MoveHomeResult(World& world, const testsupport::Request& r) {
    const std::optional<int32_t> id = Number(Field(r, 0));
    Lord* lord = id ? world.FindLord(*id) : nullptr;
    if (!lord) return {HeadOnly("115920", kDatabaseError)};
    Relocation& relocation = world.Of<Relocation>(lord->nUniqueID);
    if (!relocation.underWay()) return {HeadOnly("115920", kNotMoving)};
    if (!relocation.over(Relocation::Clock::now())) return {HeadOnly("115920", kNotYet)};
    // Has to come before the reset, which puts the destination back to 0.
    lord->nCastleType = relocation.castle;
    relocation = {};
    return {TextReply("115920", kEnded, Fields({std::to_string(lord->nCastleType)}))};
}

const Registration kRows({
    {Server::Main, "1159501", -1, Gift},
    {Server::Main, "1159001", -1, MoveHome},
    {Server::Main, "1159101", -1, MoveHomeCancel},
    {Server::Main, "1159201", -1, MoveHomeResult},
});

}  // namespace
}  // namespace sandbox
