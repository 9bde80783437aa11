#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, SinkReceivesJoinedLine) {
    std::vector<std::string> lines;
    int h = eng::Log::AddSink([&](const std::string& l) { lines.push_back(l); });
    eng::Log::Line("Rec = ", 116200, " ", std::string("x"));
    eng::Log::RemoveSink(h);
    eng::Log::Write("after");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Rec = 116200 x");
}

TEST(Log, ASinkMayLogInTurn) {
    std::vector<std::string> lines;
    int h = eng::Log::AddSink([&](const std::string& l) {
        lines.push_back(l);
        if (l == "outer") eng::Log::Write("inner");
    });
    eng::Log::SetConsoleEcho(false);
    eng::Log::Write("outer");
    eng::Log::SetConsoleEcho(true);
    eng::Log::RemoveSink(h);
    EXPECT_EQ(lines, (std::vector<std::string>{"outer", "inner"}));
}
