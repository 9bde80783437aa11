/*
 * Checks the log's three outputs: sinks, the console on stderr and a file with a size bound. The
 * log is shared by the whole process, so sinks, echo and console level outlive a test; the tests
 * remove their sinks and put echo and level back before they end. A line goes to the sinks
 * whatever its level, to the console from warnings up by default, and to the file with its time
 * and a level letter until CloseFile.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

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
        // Logging from inside a sink calls the same sink again; the check for outer stops that
        // after one round.
        if (l == "outer") eng::Log::Write("inner");
    });
    eng::Log::SetConsoleEcho(false);
    eng::Log::Write("outer");
    eng::Log::SetConsoleEcho(true);
    eng::Log::RemoveSink(h);
    EXPECT_EQ(lines, (std::vector<std::string>{"outer", "inner"}));
}

TEST(Log, TheConsoleShowsWarningsAndErrorsUnlessToldToShowEverything) {
    eng::Log::SetConsoleEcho(true);
    testing::internal::CaptureStderr();
    eng::Log::Line("Req Main = 0000000");
    eng::Log::Warning("Main Server Not Connect");
    eng::Log::Error("Reply 116200 handler failed");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Main Server Not Connect\nReply 116200 handler failed\n");

    // Lowers the threshold so that plain lines show as well; it is put back at the end because the
    // setting would carry over into later tests.
    eng::Log::SetConsoleLevel(eng::Log::Level::Info);
    testing::internal::CaptureStderr();
    eng::Log::Line("Req Main = 0000000");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Req Main = 0000000\n");
    eng::Log::SetConsoleLevel(eng::Log::Level::Warning);
}

TEST(Log, SinksGetEveryLineWhateverItsLevel) {
    std::vector<std::string> lines;
    eng::Log::SetConsoleEcho(false);
    int h = eng::Log::AddSink([&](const std::string& l) { lines.push_back(l); });
    eng::Log::Line("a");
    eng::Log::Warning("b ", 2);
    eng::Log::Error("c");
    eng::Log::RemoveSink(h);
    eng::Log::SetConsoleEcho(true);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b 2", "c"}));
}

namespace {

std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

}  // namespace

TEST(Log, TheFileGetsEveryLineWithItsTimeAndLevelAndStartsOverPastItsBound) {
    testsupport::TempDir dir;
    // The data folder is not made here, so OpenFile has to create it.
    const std::filesystem::path file = dir.path() / "data" / "client.log";
    std::string why;
    eng::Log::SetConsoleEcho(false);
    ASSERT_TRUE(eng::Log::OpenFile(file.string(), 300, why)) << why;
    eng::Log::Line("Req Main = 0000000");
    eng::Log::Warning("Main Server Out");
    // Read while the log still has the file open, so the lines must have reached it without the
    // help of CloseFile.
    std::vector<std::string> lines = FileLines(file);
    ASSERT_EQ(lines.size(), 2u);
    // "2024-05-20 09:00:00 I Req Main = 0000000"
    EXPECT_EQ(lines[0].size(), 20 + 2 + 18);
    EXPECT_EQ(lines[0].substr(19), " I Req Main = 0000000");
    EXPECT_EQ(lines[1].substr(19), " W Main Server Out");

    // Past 300 bytes the file moves aside and a new one begins; only the last old one is kept.
    for (int i = 0; i < 20; ++i)
        eng::Log::Line("line ", i);
    eng::Log::CloseFile();
    eng::Log::SetConsoleEcho(true);
    // The lines logged so far come to 669 bytes with one-byte newlines. A single move could leave
    // at most 340 + 300 = 640 by the bounds checked below, so the file has moved aside at least
    // twice, and the missing .2 shows that the older one was dropped.
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".1"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
    EXPECT_LE(std::filesystem::file_size(file), 300u);
    // The old file may pass the bound by the line that crossed it; a line of the loop takes at
    // most 30 bytes.
    EXPECT_LE(std::filesystem::file_size(file.string() + ".1"), 300u + 40);
    const std::vector<std::string> now = FileLines(file);
    ASSERT_FALSE(now.empty());
    EXPECT_EQ(now.back().substr(19), " I line 19");
    // Closed, nothing more is written.
    eng::Log::Line("after");
    EXPECT_EQ(FileLines(file), now);
}

TEST(Log, AFileThatCannotBeOpenedIsReportedAndTheLogGoesOn) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "taken" / "client.log");  // a folder in the way
    std::string why;
    EXPECT_FALSE(eng::Log::OpenFile((dir.path() / "taken" / "client.log").string(), 300, why));
    EXPECT_FALSE(why.empty());
}
