#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {
namespace {

struct LogState {
    std::recursive_mutex mutex;  // a sink may log in turn
    std::vector<std::pair<int, Log::Sink>> sinks;
    int next = 1;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string& Log::LineBuffer() {
    thread_local std::string line;
    return line;
}

void Log::Write(std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.sinks.empty()) return;
    const std::string text(line);
    for (size_t i = 0; i < s.sinks.size(); ++i)
        s.sinks[i].second(text);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(s.next, std::move(sink));
    return s.next++;
}

void Log::RemoveSink(int handle) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [&](const auto& e) { return e.first == handle; });
}

void Log::SetConsoleEcho(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

}  // namespace eng
