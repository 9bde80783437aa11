// Lord creation, the castle bubble and the castle choice, and renaming. A registered account
// starts without a name, stats or castle; what these answers store is what its later logins get.

#include <string>

#include "tools/sandbox/SandboxReplies.h"

namespace sandbox {
namespace {

constexpr int32_t kTowns = 42;

bool NameTaken(const World& world, std::string_view name, int32_t except) {
    bool taken = false;
    world.ForEachLord(
        [&](const Lord& l) { taken = taken || (l.nUniqueID != except && l.strNickname == name); });
    return taken;
}

Lord* LordToChange(World& world, const testsupport::Request& r) {
    const std::optional<int32_t> id = Number(Field(r, 0));
    return id ? world.FindLord(*id) : nullptr;
}

std::optional<int32_t> Castle(const testsupport::Request& r) {
    const std::optional<int32_t> castle = Number(Field(r, 1));
    if (!castle || *castle < 1 || *castle > kTowns) return std::nullopt;
    return castle;
}

// "1121001": lord id|portrait|name|. 1 for a name another lord has.
Frames CreatKing(World& world, const testsupport::Request& r) {
    Lord* lord = LordToChange(world, r);
    const std::optional<int32_t> profile = Number(Field(r, 1));
    if (!lord || !profile || *profile < 1 || *profile > 3 || AnyTooLong(r))
        return {HeadOnly("112100", kDatabaseError)};
    const std::string_view name = Field(r, 2);
    if (NameTaken(world, name, lord->nUniqueID)) return {HeadOnly("112100", 1)};
    lord->nProfile = *profile;
    lord->strNickname = name;
    return {HeadOnly("112100", 0)};
}

// "1122001": lord id|strength|leadership|intelligence|charm|. 1 for anything but four numbers.
Frames CreatSTAT(World& world, const testsupport::Request& r) {
    Lord* lord = LordToChange(world, r);
    if (!lord) return {HeadOnly("112200", kDatabaseError)};
    const std::optional<int32_t> str = Number(Field(r, 1)), lead = Number(Field(r, 2)),
                                 intel = Number(Field(r, 3)), atr = Number(Field(r, 4));
    if (!str || !lead || !intel || !atr) return {HeadOnly("112200", 1)};
    lord->nSTR = *str;
    lord->nLEAD = *lead;
    lord->nINT = *intel;
    lord->nATR = *atr;
    return {HeadOnly("112200", 0)};
}

// "1130001": lord id|castle|. The other lords settled in that castle.
Frames CastleInfo(World& world, const testsupport::Request& r) {
    const std::optional<int32_t> castle = Castle(r);
    if (!castle) return {HeadOnly("113000", kDatabaseError)};
    return LordText(world, r, "113000", [&](const Lord& asker) {
        int32_t settled = 0;
        world.ForEachLord(
            [&](const Lord& l) { settled += l.nUniqueID != asker.nUniqueID && l.nCastleType == *castle; });
        return Fields({std::to_string(settled)});
    });
}

// "1131001": lord id|castle|. 1 for a castle outside 1 to 42.
Frames CastleSelect(World& world, const testsupport::Request& r) {
    Lord* lord = LordToChange(world, r);
    if (!lord) return {HeadOnly("113100", kDatabaseError)};
    const std::optional<int32_t> castle = Castle(r);
    if (!castle) return {HeadOnly("113100", 1)};
    lord->nCastleType = *castle;
    return {HeadOnly("113100", 0)};
}

// "1172001": lord id|name|. 2 for a name another lord has; the new name comes back.
Frames NicknameChange(World& world, const testsupport::Request& r) {
    Lord* lord = LordToChange(world, r);
    if (!lord || AnyTooLong(r)) return {HeadOnly("117200", kDatabaseError)};
    const std::string_view name = Field(r, 1);
    if (NameTaken(world, name, lord->nUniqueID)) return {HeadOnly("117200", 2)};
    lord->strNickname = name;
    return {TextReply("117200", 0, Fields({lord->strNickname}))};
}

const Registration kRows({
    {Server::Main, "1121001", -1, CreatKing},
    {Server::Main, "1122001", -1, CreatSTAT},
    {Server::Main, "1130001", -1, CastleInfo},
    {Server::Main, "1131001", -1, CastleSelect},
    {Server::Main, "1172001", -1, NicknameChange},
});

}  // namespace
}  // namespace sandbox
