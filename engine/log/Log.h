#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

// The one engine log. Every line goes to each sink; the console echo is on by default and tests
// usually replace it with a capture. Thread-safe: the network thread logs its errors here too.
class Log {
  public:
    using Sink = std::function<void(const std::string& line)>;

    static void Write(std::string_view line);
    // Built in this thread's own line, whose storage serves every later one, so that a routine
    // line costs no allocation. A sink that logs in turn does so after Write has taken its copy.
    template <class... Parts>
    static void Line(const Parts&... parts) {
        std::string& s = LineBuffer();
        s.clear();
        (s.append(ToText(parts)), ...);
        Write(s);
    }

    // Returns a handle for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int handle);
    static void SetConsoleEcho(bool on);

  private:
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
