// The other lords: the level ranking, the lords in the sample town and their figures, and the
// top-three login push.

#include "tools/sandbox/replies/Community.h"

#include <array>
#include <string>
#include <vector>

#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Duels.h"
#include "tools/sandbox/replies/Lord.h"
#include "tools/sandbox/replies/Town.h"

namespace sandbox {
namespace {

struct OtherLord {
    int32_t id;
    std::string nickname;
    uint8_t level;
    int32_t castle;                  // 0: in no town the sandbox lists
    std::array<int32_t, 7> figures;  // attack, defence, HP, strength, leadership, intellect, charm
};

// Ranked by level, highest first. Six of them stand in the sample lord's town.
std::vector<OtherLord> SampleLords() {
    return {{
        {3001, "패왕항우", 99, 0, {12000, 9800, 1500000, 98, 90, 70, 65}},
        {3002, "청룡장군", 95, 1, {11200, 9100, 1320000, 92, 88, 75, 60}},
        {3003, "백호낭자", 91, 1, {10400, 8700, 1210000, 85, 82, 80, 77}},
        {3004, "초록군주", 84, 1, {8800, 7600, 980000, 80, 74, 66, 58}},
        {3005, "주작", 77, 0, {7900, 6400, 840000, 76, 70, 62, 55}},
        {3006, "현무대왕", 70, 1, {7100, 5900, 720000, 72, 68, 61, 50}},
        {3007, "모래바람", 63, 1, {6300, 5100, 610000, 68, 60, 58, 49}},
        {3008, "한밤의검", 55, 0, {5200, 4300, 480000, 60, 55, 52, 47}},
        {3009, "푸른달", 48, 1, {4600, 3800, 400000, 55, 51, 49, 45}},
        {3010, "산적두목", 40, 0, {3900, 3100, 320000, 50, 45, 40, 38}},
        {3011, "매화", 31, 0, {3000, 2500, 250000, 44, 40, 46, 52}},
        {3012, "초보영주", 20, 0, {1800, 1500, 150000, 30, 28, 27, 26}},
    }};
}

// world.Shared<OtherLords>(): everyone the ranking and the town lists show.
struct OtherLords {
    std::vector<OtherLord> lords = SampleLords();
};

// The lord whose login the sandbox announces: second of the ranking.
constexpr size_t kAnnounced = 1;

constexpr size_t kRankingPerReply = 8;
constexpr size_t kUsersPerReply = 4;

const std::vector<OtherLord>& Others(World& world) {
    return world.Shared<OtherLords>().lords;
}

const OtherLord* FindOther(World& world, int32_t id) {
    for (const OtherLord& l : Others(world))
        if (l.id == id) return &l;
    return nullptr;
}

// "1143001": lord id|. The dozen ranked lords in two replies.
Frames LevelRanking(World& world, const testsupport::Request& r) {
    if (!LordOf(world, r)) return {HeadOnly("114300", kDatabaseError)};
    return ListReplies(
        "114300", Others(world), kRankingPerReply,
        [](testsupport::ReplyWriter& w, const OtherLord& l) { w.FixedText(l.nickname, 20).Byte(l.level); });
}

struct Connected {
    int32_t id;
    std::string nickname;
};

// "1141001": lord id|castle|. The lord himself and the others in that town, four to a reply.
Frames UserList(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const std::optional<int32_t> castle = Number(Field(r, 1));
    if (!lord || !castle) return {HeadOnly("114100", kDatabaseError)};
    std::vector<Connected> users;
    if (*castle == lord->nCastleType) users.push_back({lord->nUniqueID, lord->strNickname});
    for (const OtherLord& l : Others(world))
        if (l.castle == *castle) users.push_back({l.id, l.nickname});
    Frames frames = ListReplies(
        "114100", users, kUsersPerReply,
        [](testsupport::ReplyWriter& w, const Connected& u) { w.Int(u.id).FixedText(u.nickname, 16); });
    // The first list after a login: one of the town's lords challenges him to a duel.
    if (std::optional<std::vector<uint8_t>> challenge = ChallengeAfterLogin(world, *lord))
        frames.push_back(std::move(*challenge));
    return frames;
}

// "1142001": lord id|other lord's id|. Level and seven figures; 1 for a lord the sandbox does not know.
Frames UserInfo(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const std::optional<int32_t> target = Number(Field(r, 1));
    if (!lord || !target) return {HeadOnly("114200", kDatabaseError)};
    if (*target == lord->nUniqueID) {
        const TownState& t = world.Of<TownState>(lord->nUniqueID);
        const Figures f = FiguresOf(t, world.Of<LordItems>(lord->nUniqueID));
        return {TextReply(
            "114200", 0,
            Fields({std::to_string(t.level), std::to_string(f.attack), std::to_string(f.defense),
                    std::to_string(f.maxHp), std::to_string(lord->nSTR), std::to_string(lord->nLEAD),
                    std::to_string(lord->nINT), std::to_string(lord->nATR)}))};
    }
    const OtherLord* other = FindOther(world, *target);
    if (!other) return {HeadOnly("114200", 1)};
    std::string text = std::to_string(other->level) + "|";
    for (int32_t figure : other->figures)
        text += std::to_string(figure) + "|";
    return {TextReply("114200", 0, text)};
}

// A long ranking of lords with names of their full width at the top level, half of them in the
// extreme lords' town, every figure at the top of its field.
constexpr size_t kExtremeLords = 60;
const ExtremeFill kExtreme([](World& world, Lord&) {
    std::vector<OtherLord>& lords = world.Shared<OtherLords>().lords;
    if (lords.size() == kExtremeLords) return;  // filled for the first lord already
    lords.clear();
    for (size_t i = 0; i < kExtremeLords; ++i) {
        OtherLord l{3001 + static_cast<int32_t>(i),
                    WidestName(16, 500 + i),
                    255,
                    i % 2 == 0 ? kExtremeCastle : 0,
                    {}};
        l.figures.fill(kMaxFigure);
        lords.push_back(std::move(l));
    }
});

const Registration kRows({
    {Server::Main, "1141001", -1, UserList},
    {Server::Main, "1142001", -1, UserInfo},
    {Server::Main, "1143001", -1, LevelRanking},
});

}  // namespace

std::vector<uint8_t> TopThreeLoginPush(World& world) {
    const std::vector<OtherLord>& lords = Others(world);
    if (lords.size() <= kAnnounced) return {};
    return TextReply("110100", 0, Fields({std::to_string(kAnnounced + 1), lords[kAnnounced].nickname}));
}

namespace {

OtherLordInfo InfoOf(const OtherLord& l) {
    return {l.id, l.nickname, l.level, l.castle, l.figures[3]};
}

}  // namespace

std::optional<OtherLordInfo> FindOtherLord(World& world, int32_t id) {
    const OtherLord* l = FindOther(world, id);
    if (!l) return std::nullopt;
    return InfoOf(*l);
}

std::vector<OtherLordInfo> OtherLordsIn(World& world, int32_t castle) {
    std::vector<OtherLordInfo> lords;
    for (const OtherLord& l : Others(world))
        if (l.castle == castle) lords.push_back(InfoOf(l));
    return lords;
}

}  // namespace sandbox
