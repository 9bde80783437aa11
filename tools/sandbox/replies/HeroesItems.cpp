// The heroes of a lord: the hero list.

#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/MerchantGuild.h"
#include "tools/sandbox/replies/Town.h"

namespace sandbox {
namespace {

void PutHero(testsupport::ReplyWriter& w, const Lord& l, const TownState& t, const LordTask& task) {
    w.Long(l.nUniqueID)
        .Int(l.nProfile)  // the lord has no hero type; his portrait stands in
        .Byte(static_cast<uint8_t>(t.level))
        .Byte(0)  // grade 0: the lord himself
        .Short(static_cast<int16_t>(l.nSTR))
        .Short(static_cast<int16_t>(l.nLEAD))
        .Short(static_cast<int16_t>(l.nINT))
        .Short(static_cast<int16_t>(l.nATR))
        .Int(0)  // no held item
        .Byte(task.nState)
        .Int(task.nTime)
        .Int(0)
        .Byte(0)  // no troops
        .Short(0)
        .Short(0)
        .Short(0)
        .Short(0)
        .Byte(0)
        .Int(0);
}

// "1150001": lord id|. The lord's own row, then the closing message of the list.
Frames HeroList(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("115000", kDatabaseError)};
    testsupport::ReplyWriter w("115000");
    w.Head(0, 1);
    PutHero(w, *lord, world.Of<TownState>(lord->nUniqueID), TaskOf(world.Of<Relocation>(lord->nUniqueID)));
    return {w.Frame(true), HeadOnly("115000", 2)};
}

const Registration kRows({
    {Server::Main, "1150001", -1, HeroList},
});

}  // namespace
}  // namespace sandbox
