/*
 * Sends each line, under one lock, to stderr if its level is high enough, then to the open file,
 * then to the sinks. The shared settings live in one LogState, which State creates on first use,
 * so logging works during static initialisation too. Append stamps the file's copy of a line and
 * calls Rotate once the file outgrows its bound. Neither of them locks, so their callers must hold
 * the mutex.
 */
#include "engine/log/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace eng {
namespace {

struct LogFile {
    std::FILE* file = nullptr;
    std::string path;
    size_t maxBytes = 0;
    size_t bytes = 0;  // in the current file
};

struct LogState {
    std::recursive_mutex mutex;  // a sink may log in turn
    std::vector<std::pair<int, Log::Sink>> sinks;
    // Handles count up from 1 and are not reused on removal, so an old handle does not remove a
    // newer sink.
    int next = 1;
    bool echo = true;
    Log::Level consoleLevel = Log::Level::Warning;
    LogFile file;
};

LogState& State() {
    static LogState state;
    return state;
}

char Letter(Log::Level level) {
    switch (level) {
        case Log::Level::Warning:
            return 'W';
        case Log::Level::Error:
            return 'E';
        default:
            return 'I';
    }
}

// The old file goes to ".1" and a new one begins; on any trouble the log goes on without a file.
void Rotate(LogFile& f) {
    // The caller must have a file open here. If fopen below fails, f.file is null and Append drops
    // the lines that follow.
    std::fclose(f.file);
    f.file = nullptr;
    std::error_code ec;
    std::filesystem::rename(f.path, f.path + ".1", ec);
    f.file = std::fopen(f.path.c_str(), "w");
    f.bytes = 0;
}

void Append(LogFile& f, std::string_view line, Log::Level level) {
    if (!f.file) return;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char head[32];
    const size_t n = std::strftime(head, sizeof head, "%Y-%m-%d %H:%M:%S ", &local);
    std::fwrite(head, 1, n, f.file);
    std::fputc(Letter(level), f.file);
    std::fputc(' ', f.file);
    std::fwrite(line.data(), 1, line.size(), f.file);
    std::fputc('\n', f.file);
    // Flushing after each line hands it to the system, so it outlives a crash of the program.
    std::fflush(f.file);
    // The 3 are the level letter, the space and the newline: with the 20-byte time, a 50-byte line
    // adds 73. The check comes after the write, so lines stay whole and the one that crosses
    // maxBytes ends the old file.
    f.bytes += n + 3 + line.size();
    if (f.bytes > f.maxBytes) Rotate(f);
}

}  // namespace

std::string& Log::LineBuffer() {
    thread_local std::string line;
    return line;
}

void Log::Write(std::string_view line, Level level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo && level >= s.consoleLevel) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    Append(s.file, line, level);
    if (s.sinks.empty()) return;
    // Copied only when a sink exists. The view may point into LineBuffer, which a sink that logs
    // in turn would overwrite.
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

void Log::SetConsoleLevel(Level level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

bool Log::OpenFile(const std::string& path, size_t maxBytes, std::string& why) {
    // Closing first means that a failure below leaves no file open.
    CloseFile();
    std::error_code ec;
    const std::filesystem::path file(path);
    // An error here is not reported by itself; if the directory is missing, fopen fails and
    // supplies the reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    const auto size = std::filesystem::file_size(file, ec);
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Appending keeps the earlier contents, so their size counts towards the bound; a size that
    // cannot be read counts as 0.
    s.file = LogFile{f, path, maxBytes, ec ? 0 : static_cast<size_t>(size)};
    if (s.file.bytes > maxBytes) Rotate(s.file);
    return true;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.file) std::fclose(s.file.file);
    s.file = LogFile{};
}

}  // namespace eng
