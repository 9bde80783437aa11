// The gateway, the login and the registration, and the requests that are never answered.

#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Duels.h"

namespace sandbox {
namespace {

// "0010000": group|. Groups 80 and 180 are the main server, 10 and 104 the chat server.
Frames GatewayLookUp(World& world, const testsupport::Request& r) {
    const std::optional<int32_t> group = Number(Field(r, 0));
    int port = 0;
    if (group == 80 || group == 180) port = world.MainPort();
    if (group == 10 || group == 104) port = world.ChatPort();
    if (port == 0) return {HeadOnly("001000", 1)};
    return {
        TextReply("001000", 0, Fields({std::to_string(*group), std::string(kHost), std::to_string(port)}))};
}

// "1000001": phone|id|password|version|.
Frames Login(World& world, const testsupport::Request& r) {
    if (Field(r, 3) != kMainVersion) return {TextReply("100000", 1, Fields({std::string(kMainVersion)}))};
    const Account* account = world.FindAccount(Field(r, 1));
    if (!account) return {HeadOnly("100000", 2)};
    if (account->password != Field(r, 2)) return {HeadOnly("100000", 3)};
    const Lord& l = account->lord;
    ArmChallenge(world, l.nUniqueID);
    return {TextReply(
        "100000", 0,
        Fields({std::to_string(l.nUniqueID), l.strGmail, l.strPhoneNumber, std::to_string(l.nCastleType),
                std::to_string(l.nProfile), l.strNickname, std::to_string(l.nSTR), std::to_string(l.nLEAD),
                std::to_string(l.nINT), std::to_string(l.nATR)}))};
}

// "9500001": id|password|email|phone|device id|.
Frames Register(World& world, const testsupport::Request& r) {
    if (AnyTooLong(r)) return {HeadOnly("950000", kRegisterFailed)};
    Account a;
    a.id = Field(r, 0);
    a.password = Field(r, 1);
    a.lord.strGmail = Field(r, 2);
    a.lord.strPhoneNumber = Field(r, 3);
    a.phoneID = Field(r, 4);
    return {HeadOnly("950000", world.Register(std::move(a)))};
}

// The lords of the extreme world: names of the sixteen units a name takes, in the town with the
// longest name, every stat at its top.
const ExtremeFill kExtreme([](World&, Lord& l) {
    l.strNickname = WidestName(16, static_cast<size_t>(l.nUniqueID));
    l.nCastleType = kExtremeCastle;
    l.nSTR = l.nLEAD = l.nINT = l.nATR = kMaxFigure;
});

const Registration kRows({
    {Server::Gateway, "0010000", -1, GatewayLookUp},
    {Server::Gateway, "0000000", -1, nullptr},  // ping
    {Server::Main, "0000000", -1, nullptr},     // ping
    {Server::Main, "0000020", -1, nullptr},     // pause report
    {Server::Main, "1000001", 2, Login},
    {Server::Main, "9500001", 1, Register},
    {Server::Chat, "0000000", -1, nullptr},  // ping
    {Server::Chat, "0000020", -1, nullptr},  // pause report
});

}  // namespace
}  // namespace sandbox
