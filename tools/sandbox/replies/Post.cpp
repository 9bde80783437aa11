// The post box of a lord: the letters, opening one, taking and deleting, and the unread-mail mark.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tools/sandbox/replies/Post.h"

#include <ctime>

#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Community.h"
#include "tools/sandbox/replies/Lord.h"
#include "tools/sandbox/replies/Town.h"

namespace sandbox {
namespace {

// The sandbox's own item numbers for deliveries of money; taking them credits the town.
constexpr int32_t kGoldItem = 9990;
constexpr int32_t kFoodItem = 9991;

constexpr size_t kLettersPerReply = 4;
constexpr size_t kThingsPerReply = 5;
constexpr size_t kAttachmentSlots = 5;
constexpr size_t kMaxLetters = 100;  // a new letter past these pushes the oldest out

// Money (the two numbers above) or an item, which taking puts into the bag as `bagItem` says.
struct Thing {
    int32_t item = 0;
    int64_t count = 0;
    uint8_t reinforce = 0;
    std::optional<Item> bagItem;
};

Thing Money(int32_t item, int64_t count) {
    return {item, count, 0, std::nullopt};
}

Thing ItemThing(Item i) {
    return {i.nItemType, i.count, i.reinforce, std::move(i)};
}

Item Of(int32_t type, const char* name, uint8_t category, uint8_t part, int32_t count,
        uint8_t reinforce = 0) {
    return {0, type, name, category, part, count, reinforce, 0};
}

struct Letter {
    int64_t id = 0;
    uint8_t profile = 0;
    std::string nickname;
    std::string title;  // may carry colour markup, as the server's titles do
    std::string date;
    std::string text;
    std::vector<Thing> things;
    bool taken = false;
    bool read = false;

    bool HasThingsToTake() const { return !things.empty() && !taken; }
};

std::vector<Letter> SampleLetters() {
    return {
        {9001,
         1,
         "운영자",
         "[ffd700]황금[-] 보따리",
         "2024-05-20 09:00",
         "출정 보상으로 금을 보내드립니다.",
         {Money(kGoldItem, 3000000000)}},
        {9002,
         2,
         "상단주인",
         "군량 도착",
         "2024-05-19 18:30",
         "주문하신 군량이 도착했습니다.",
         {Money(kFoodItem, 50000)}},
        {9003,
         3,
         "거래소",
         "환단 묶음",
         "2024-05-19 12:10",
         "거래소에서 구매하신 물품입니다.",
         {ItemThing(Of(66, "환단(소)", kUsableStack, 0, 30))}},
        {9004,
         4,
         "대장장이",
         "강화된 무기",
         "2024-05-18 21:45",
         "맡기신 무기를 강화해 두었습니다.",
         {ItemThing(Of(9, "철검", kEquipment, 1, 1, 3))}},
        {9005,
         1,
         "출정대",
         "전리품 상자",
         "2024-05-18 08:00",
         "출정에서 거둔 전리품입니다.",
         {ItemThing(Of(57, "청옥 호부", kEquipment, 0, 1)),
          ItemThing(Of(120, "강철갑옷", kEquipment, 3, 1, 3)),
          ItemThing(Of(66, "환단(소)", kUsableStack, 0, 30)), Money(kGoldItem, 5000),
          Money(kFoodItem, 2000)}},
        // The one lord whose name carries colour markup, for the tests: the client shows another
        // lord's name as it was typed, never as colours. Every other sample lord has a plain name.
        {9006,
         2,
         "[ff0000]빨강군주",
         "안부 인사",
         "2024-05-17 20:00",
         "이웃 군주님, 반갑습니다!\n자주 뵙겠습니다.",
         {}},
    };
}

struct PostBox {
    std::vector<Letter> letters = SampleLetters();
    int pushedConnection = 0;  // the login whose first unread-mail answer brought the top-three push
    int64_t nextId = 9101;
};

Letter* FindLetter(PostBox& box, std::string_view idText) {
    const std::optional<int64_t> id = Number<int64_t>(idText);
    if (!id) return nullptr;
    for (Letter& l : box.letters)
        if (l.id == *id) return &l;
    return nullptr;
}

void Credit(TownState& town, LordItems& items, const Thing& t) {
    if (t.bagItem) {
        Item i = *t.bagItem;
        i.nUnique = items.nextUnique++;
        items.bag.push_back(std::move(i));
    }
    if (t.item == kGoldItem) town.gold += t.count;
    if (t.item == kFoodItem) town.food += t.count;
}

// "2024-05-20 09:00" of now, as the letters' dates read.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

void PutLetter(testsupport::ReplyWriter& w, const Letter& l) {
    w.Long(l.id)
        .Byte(l.profile)
        .FixedText(l.nickname, 20)
        .FixedText(l.title, 26)
        .Byte(l.HasThingsToTake() ? 1 : 0);
}

void PutThing(testsupport::ReplyWriter& w, const Thing& t) {
    w.Int(t.item).Long(t.count).Byte(t.reinforce);
}

// Takes the things of the letters, credits the town and answers with them.
Frames Take(World& world, const Lord& lord, const char* code, const std::vector<Letter*>& letters) {
    std::vector<Thing> got;
    TownState& town = world.Of<TownState>(lord.nUniqueID);
    LordItems& items = world.Of<LordItems>(lord.nUniqueID);
    for (Letter* l : letters) {
        for (const Thing& t : l->things) {
            Credit(town, items, t);
            got.push_back(t);
        }
        l->taken = true;
    }
    return ListReplies(code, got, kThingsPerReply, PutThing);
}

// "1159551": lord id|. The letters, four to a reply.
Frames PostList(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("115955", kDatabaseError)};
    return ListReplies("115955", world.Of<PostBox>(lord->nUniqueID).letters, kLettersPerReply, PutLetter);
}

// "1159601": lord id|letter id|. Date, text, five attachments (item, count, reinforcement), "-1" once taken.
Frames PostDetail(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("115960", kDatabaseError)};
    Letter* l = FindLetter(world.Of<PostBox>(lord->nUniqueID), Field(r, 1));
    if (!l) return {HeadOnly("115960", 1)};
    l->read = true;
    std::string text = l->date + "|" + l->text + "|";
    for (size_t k = 0; k < kAttachmentSlots; ++k) {
        const Thing t = k < l->things.size() ? l->things[k] : Thing{};
        text += Fields({std::to_string(t.item), std::to_string(t.count), std::to_string(t.reinforce)});
    }
    text += l->taken ? "-1|" : "0|";
    return {TextReply("115960", 0, text)};
}

// "1159651": lord id|letter id|. 1: nothing to take; 20: taken already.
Frames PostGet(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("115965", kDatabaseError)};
    Letter* l = FindLetter(world.Of<PostBox>(lord->nUniqueID), Field(r, 1));
    if (!l || l->things.empty()) return {HeadOnly("115965", 1)};
    if (l->taken) return {HeadOnly("115965", 20)};
    return Take(world, *lord, "115965", {l});
}

// "1159671": lord id|. Everything still to take, five things to a reply; 1 when there is none.
Frames PostAllGet(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("115967", kDatabaseError)};
    std::vector<Letter*> waiting;
    for (Letter& l : world.Of<PostBox>(lord->nUniqueID).letters)
        if (l.HasThingsToTake()) waiting.push_back(&l);
    if (waiting.empty()) return {HeadOnly("115967", 1)};
    return Take(world, *lord, "115967", waiting);
}

// "1159701": lord id|letter id|. 1 while its things wait to be taken.
Frames PostDelete(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("115970", kDatabaseError)};
    PostBox& box = world.Of<PostBox>(lord->nUniqueID);
    const Letter* l = FindLetter(box, Field(r, 1));
    if (l && l->HasThingsToTake()) return {HeadOnly("115970", 1)};
    if (l) std::erase_if(box.letters, [&](const Letter& other) { return &other == l; });
    return {HeadOnly("115970", 0)};
}

// "1159751": lord id|. Deletes every letter with nothing left to take.
Frames PostAllDelete(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("115975", kDatabaseError)};
    std::erase_if(world.Of<PostBox>(lord->nUniqueID).letters,
                  [](const Letter& l) { return !l.HasThingsToTake(); });
    return {HeadOnly("115975", 0)};
}

// "1159901": lord id|. "1" while a letter is unopened. The first answer of each login also brings
// another lord's top-three login, so that the town's banner shows soon after.
Frames PostNew(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly("115990", kDatabaseError)};
    PostBox& box = world.Of<PostBox>(lord->nUniqueID);
    const bool unread =
        std::any_of(box.letters.begin(), box.letters.end(), [](const Letter& l) { return !l.read; });
    Frames frames = {TextReply("115990", 0, Fields({unread ? "1" : "0"}))};
    if (r.connection != 0 && r.connection != box.pushedConnection) {
        box.pushedConnection = r.connection;
        if (std::vector<uint8_t> push = TopThreeLoginPush(world); !push.empty())
            frames.push_back(std::move(push));
    }
    return frames;
}

// A full box: senders and titles of their fields' full width, a long text, and every letter but
// the last with five things of the largest counts to take.
constexpr size_t kExtremeLetters = 30;
constexpr size_t kExtremeTextUnits = 400;
const ExtremeFill kExtreme([](World& world, Lord& l) {
    PostBox& box = world.Of<PostBox>(l.nUniqueID);
    box.letters.clear();
    for (size_t i = 0; i < kExtremeLetters; ++i) {
        Letter letter{9100 + static_cast<int64_t>(i),
                      static_cast<uint8_t>(i % 3 + 1),
                      WidestName(20, i),
                      WidestName(26, i + 50),
                      "2024-12-31 23:59",
                      WidestName(kExtremeTextUnits, i + 100),
                      {}};
        if (i + 1 < kExtremeLetters)
            letter.things = {Money(kGoldItem, kMaxFigure), Money(kFoodItem, kMaxFigure),
                             ItemThing(Of(110, "천룡검", kEquipment, 1, 1, 15)),
                             ItemThing(Of(66, "환단(소)", kUsableStack, 0, kMaxFigure)),
                             ItemThing(Of(57, "청옥 호부", kEquipment, 0, 1))};
        box.letters.push_back(std::move(letter));
    }
});

const Registration kRows({
    {Server::Main, "1159551", -1, PostList},
    {Server::Main, "1159601", -1, PostDetail},
    {Server::Main, "1159651", -1, PostGet},
    {Server::Main, "1159671", -1, PostAllGet},
    {Server::Main, "1159701", -1, PostDelete},
    {Server::Main, "1159751", -1, PostAllDelete},
    {Server::Main, "1159901", -1, PostNew},
});

}  // namespace

void SendLetter(World& world, int32_t nUniqueID, const std::string& sender, const std::string& title,
                const std::string& text, const Item& item) {
    PostBox& box = world.Of<PostBox>(nUniqueID);
    if (box.letters.size() >= kMaxLetters) box.letters.erase(box.letters.begin());
    box.letters.push_back({box.nextId++, 0, sender, title, Today(), text, {ItemThing(item)}});
}

}  // namespace sandbox
