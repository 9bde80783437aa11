/*
 * Fills a sandbox world with extreme sample data and checks that its replies still decode and
 * carry that data at the limits of their fields. SetUp fills the world before each test; the
 * helpers then send a request straight to sandbox::Answer or AnswerOne and decode what returns,
 * with no client running. Text replies are compared field by field, list replies record by record.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/records/stHERO.h"
#include "core/records/stItem.h"
#include "engine/ui/Utf8.h"
#include "support/SandboxReplyReader.h"
#include "tools/sandbox/SandboxReplies.h"

namespace {

using sandbox::Server;
using testsupport::DecodedReply;
using testsupport::MakeRequest;
using testsupport::TextFields;

// Every record of a list request's replies, read as the client reads them.
template <class Record>
std::vector<Record> ListOf(sandbox::World& world, const std::string& code7, const std::string& body) {
    std::vector<Record> records;
    for (const std::vector<uint8_t>& frame : sandbox::Answer(world, Server::Main, MakeRequest(code7, body))) {
        std::optional<DecodedReply> d = testsupport::DecodeReply(frame);
        if (!d) {
            ADD_FAILURE() << "a reply to " << code7 << " does not decode";
            continue;
        }
        // The records lie one after another in the payload and set() reads on from where the last
        // one stopped, so exactly usnCount of them must be read.
        for (int i = 0; i < d->head.usnCount; ++i) {
            Record r;
            r.set(&d->payload);
            records.push_back(r);
        }
    }
    return records;
}

class SandboxExtremeWorld : public ::testing::Test {
  protected:
    void SetUp() override { sandbox::MakeExtreme(world); }

    std::vector<std::string> Text(const std::string& code7, const std::string& body) {
        std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, code7, body);
        return d ? TextFields(*d) : std::vector<std::string>{};
    }

    sandbox::World world{40001, 40002};
};

TEST_F(SandboxExtremeWorld, TheLordHasTheWidestNameAndTheLargestFigures) {
    const std::vector<std::string> login = Text("1000001", "01000000000|sandbox|sandbox1|103|");
    ASSERT_EQ(login.size(), 10u);
    const std::string& name = login[5];
    EXPECT_EQ(eng::ui::utf8::Count(name), 16u);
    // Next moves i past the character it returns, which is why the loop has no step of its own.
    for (size_t i = 0; i < name.size();)
        EXPECT_TRUE(eng::ui::utf8::IsWide(eng::ui::utf8::Next(name, i)));
    EXPECT_EQ(login[3], std::to_string(sandbox::kExtremeCastle));
    EXPECT_EQ(login[6], "2147483647");
    EXPECT_EQ(Text("1140001", "1001|"), (std::vector<std::string>{"2147483647", "2147483647", "2147483647"}));
}

TEST_F(SandboxExtremeWorld, ListsAreFullAndTheirFiguresHeldToTheirFields) {
    const std::vector<stItem> bag = ListOf<stItem>(world, "1160001", "1001|0|");
    EXPECT_EQ(bag.size(), 60u);
    for (const stItem& item : bag)
        EXPECT_EQ(eng::ui::utf8::Count(item.ItemName()), 30u);
    EXPECT_EQ(ListOf<stItem>(world, "1160501", "1001|200|").size(), 7u);

    const std::vector<stHERO> heroes = ListOf<stHERO>(world, "1150001", "1001|");
    // An assertion that stops the test, because heroes[0] is read below.
    ASSERT_EQ(heroes.size(), 30u);
    // The lord's stats of 2,147,483,647 go out as the most the record's 16 bits carry.
    EXPECT_EQ(heroes[0].nSTR, 32767);
    EXPECT_EQ(heroes[0].nLevel, 255);
}

// SetUp has filled the world once already, so this is the second filling: the counts must stay 60
// and 30 rather than double.
TEST_F(SandboxExtremeWorld, FillingTwiceChangesNothing) {
    sandbox::MakeExtreme(world);
    EXPECT_EQ(ListOf<stItem>(world, "1160001", "1001|0|").size(), 60u);
    EXPECT_EQ(ListOf<stHERO>(world, "1150001", "1001|").size(), 30u);
}

}  // namespace
