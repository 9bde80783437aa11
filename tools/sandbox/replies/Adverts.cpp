// The rewarded video's report.

#include "tools/sandbox/SandboxReplies.h"

namespace sandbox {
namespace {

// "1118001": lord id|. A video was watched to its end; the reward is the server's to pay.
Frames RewardAd(World& world, const testsupport::Request& r) {
    return {HeadOnly("111800", LordOf(world, r) ? 0 : kDatabaseError)};
}

const Registration kRows({
    {Server::Main, "1118001", -1, RewardAd},
});

}  // namespace
}  // namespace sandbox
