// The cloud tower of a lord: his ten floors (the first two cleared, the third open, the rest
// locked), the admission to a floor from level 70, the results that keep the faster time and open
// the next floor, and a ranking of fifteen lords with his own record last.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Heroes.h"
#include "tools/sandbox/replies/Town.h"

namespace sandbox {
namespace {

constexpr int32_t kFloors = 10;
constexpr int32_t kEntryLevel = 70;
constexpr int32_t kInjuredEvery = 3;  // every third failure hurts the troops
constexpr size_t kRowsPerReply = 10;

// world.Of<Tower>(nUniqueID): a time per floor, -1 locked, 0 open, else the best in seconds.
struct Tower {
    std::array<float, kFloors> times = {95.25f, 140.5f, 0, -1, -1, -1, -1, -1, -1, -1};
    int32_t failures = 0;
};

struct Ranked {
    const char* nickname;
    int16_t floor;
    float time;
};

// The other lords, best first.
constexpr std::array<Ranked, 14> kRanked = {{
    {"천하무적", 10, 2480.5f},
    {"구름위의검", 10, 2711.25f},
    {"북방의늑대", 9, 2290.75f},
    {"강철심장", 9, 2504},
    {"푸른매", 8, 1890.5f},
    {"달빛기사", 8, 2011},
    {"붉은여우", 7, 1620.25f},
    {"산적두목", 6, 1333},
    {"바람의아들", 6, 1420.75f},
    {"한양선비", 5, 1180.5f},
    {"남해장군", 4, 905},
    {"초보군주", 3, 700.25f},
    {"동쪽별", 2, 410},
    {"작은성", 1, 188.5f},
}};

std::string TimeText(float v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

// "1350001": lord id|. The ten floor times and the reward flag, "1" once floor 10 is cleared.
Frames TowerInfo(World& world, const testsupport::Request& r) {
    return LordText(world, r, "135000", [&](const Lord& l) {
        const Tower& t = world.Of<Tower>(l.nUniqueID);
        std::string text;
        for (float time : t.times)
            text += TimeText(time) + "|";
        return text + (t.times.back() > 0 ? "1" : "0") + "|";
    });
}

// "1351001": lord id|hero|hero|hero|hero|. 5 below level 70, 1 for a hero the lord does not have.
Frames TowerIn(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("135100", kDatabaseError)};
    if (world.Of<TownState>(lord->nUniqueID).level < kEntryLevel) return {HeadOnly("135100", 5)};
    const std::vector<Hero>& heroes = world.Of<Heroes>(lord->nUniqueID).list;
    for (size_t i = 1; i <= 4; ++i) {
        const std::optional<int64_t> id = Number<int64_t>(Field(r, i));
        if (!id) return {HeadOnly("135100", kDatabaseError)};
        const bool known = *id == 0 || std::any_of(heroes.begin(), heroes.end(),
                                                   [&](const Hero& h) { return h.nUnique == *id; });
        if (!known) return {HeadOnly("135100", 1)};
    }
    return {HeadOnly("135100", 0)};
}

// "1355001": lord id|cleared 1 or 0|floor|seconds|. "1|" when the troops came back hurt (every
// third failure), else "0|"; a clear keeps the faster time and opens the next floor.
Frames TowerResult(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const std::optional<int32_t> suc = Number(Field(r, 1)), floor = Number(Field(r, 2));
    float time = 0;
    const std::string_view t = Field(r, 3);
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), time);
    if (!lord || !suc || (*suc != 0 && *suc != 1) || !floor || *floor < 1 || *floor > kFloors ||
        ec != std::errc() || end != t.data() + t.size() || !std::isfinite(time) || time < 0)
        return {HeadOnly("135500", kDatabaseError)};
    Tower& tower = world.Of<Tower>(lord->nUniqueID);
    bool hurt = false;
    if (*suc == 1) {
        float& best = tower.times[static_cast<size_t>(*floor - 1)];
        if (best <= 0 || time < best) best = time;
        if (*floor < kFloors) {
            float& next = tower.times[static_cast<size_t>(*floor)];
            if (next < 0) next = 0;
        }
    } else {
        hurt = ++tower.failures % kInjuredEvery == 0;
    }
    return {TextReply("135500", 0, Fields({hurt ? "1" : "0"}))};
}

// "1352001": lord id|. The ranked lords, ten a reply, the asker's own record (his highest cleared
// floor and the sum of his times) with the last.
Frames TowerRanking(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("135200", kDatabaseError)};
    std::vector<Ranked> rows(kRanked.begin(), kRanked.end());
    const Tower& tower = world.Of<Tower>(lord->nUniqueID);
    Ranked own{lord->strNickname.c_str(), 0, 0};
    for (int32_t i = 0; i < kFloors; ++i)
        if (tower.times[static_cast<size_t>(i)] > 0) {
            own.floor = static_cast<int16_t>(i + 1);
            own.time += tower.times[static_cast<size_t>(i)];
        }
    rows.push_back(own);
    return ListReplies("135200", rows, kRowsPerReply, [](testsupport::ReplyWriter& w, const Ranked& row) {
        w.FixedText(row.nickname, 20).Short(row.floor).Float(row.time);
    });
}

const Registration kRows({
    {Server::Main, "1350001", -1, TowerInfo},
    {Server::Main, "1351001", -1, TowerIn},
    {Server::Main, "1352001", -1, TowerRanking},
    {Server::Main, "1355001", -1, TowerResult},
});

}  // namespace
}  // namespace sandbox
