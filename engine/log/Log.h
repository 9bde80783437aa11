#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

// The one engine log. Every line goes to each sink, to the log file when one is open, and to the
// console when it is at least the console's level (warnings by default; the console echo is on by
// default and tests usually replace it with a capture). Thread-safe: the network thread logs its
// errors here too.
class Log {
  public:
    enum class Level { Info, Warning, Error };

    using Sink = std::function<void(const std::string& line)>;

    static void Write(std::string_view line, Level level = Level::Info);
    // Built in this thread's own line, whose storage serves every later one, so that a routine
    // line costs no allocation. A sink that logs in turn does so after Write has taken its copy.
    template <class... Parts>
    static void Line(const Parts&... parts) {
        Build(Level::Info, parts...);
    }
    // Something is wrong but the program goes on: a malformed reply dropped, a link lost, a
    // setting refused.
    template <class... Parts>
    static void Warning(const Parts&... parts) {
        Build(Level::Warning, parts...);
    }
    // Something failed that should not: a handler or a timed call threw.
    template <class... Parts>
    static void Error(const Parts&... parts) {
        Build(Level::Error, parts...);
    }

    // Returns a handle for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int handle);
    static void SetConsoleEcho(bool on);
    static void SetConsoleLevel(Level level);

    // Every line from here on is also appended to `path`, each with its time and level. Once the
    // file has grown past maxBytes it is moved to `path` + ".1" (replacing the one there) and a new
    // one is begun, so the log never takes more than about twice the bound. False, with the reason
    // in `why`, when the file cannot be opened; the log goes on without it.
    static bool OpenFile(const std::string& path, size_t maxBytes, std::string& why);
    static void CloseFile();

  private:
    template <class... Parts>
    static void Build(Level level, const Parts&... parts) {
        std::string& s = LineBuffer();
        s.clear();
        (s.append(ToText(parts)), ...);
        Write(s, level);
    }

    static std::string& LineBuffer();
    static std::string_view ToText(std::string_view s) { return s; }
    static std::string_view ToText(const std::string& s) { return s; }
    static std::string_view ToText(const char* s) { return s; }
    template <class N>
    static std::string ToText(N n) requires std::is_arithmetic_v<N> {
        return std::to_string(n);
    }
};

}  // namespace eng
