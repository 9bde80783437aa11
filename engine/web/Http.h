#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/Routine.h"

namespace eng::web {

struct Timeouts {
    std::chrono::milliseconds connect{std::chrono::seconds(5)};
    std::chrono::milliseconds read{std::chrono::seconds(10)};
    std::chrono::milliseconds write{std::chrono::seconds(5)};
};

// What one HTTP exchange came to. A status outside 200..299, a body over kMaxBodyBytes, no
// connection or a time-out are failures; error then says which in a few words.
struct Response {
    int status = 0;  // 0 when no answer came
    std::string body;
    std::string error;  // empty when the exchange succeeded

    bool ok() const { return error.empty(); }
};

inline constexpr size_t kMaxBodyBytes = 4u << 20;

// One exchange, run on a worker thread of its own. The result is handed to the main thread at the
// start of a frame (eng::MainThread); from then on done() holds and result() is final. Both are
// for the main thread only. Dropping every handle does not stop the exchange; its result is then
// thrown away.
class Request {
  public:
    bool done() const { return done_; }
    const Response& result() const { return result_; }

  private:
    friend void Finish(const std::shared_ptr<Request>& request, Response response);
    bool done_ = false;
    Response result_;
};
using RequestPtr = std::shared_ptr<Request>;

// GET of path on host:port over plain HTTP.
RequestPtr Get(const std::string& host, int port, const std::string& path, Timeouts timeouts = {});
// GET of a whole URL ("http://host:port/path?query"; https when the build has TLS).
RequestPtr Get(const std::string& url, Timeouts timeouts = {});
// POST of a form (application/x-www-form-urlencoded), one field per entry, to a whole URL.
RequestPtr PostForm(const std::string& url, const std::map<std::string, std::string>& fields,
                    Timeouts timeouts = {});

// co_await eng::web::Done(request) in a routine resumes once the result is in (at once for null).
inline eng::Until Done(RequestPtr request) {
    return eng::Until{[request = std::move(request)] { return !request || request->done(); }};
}

// A URL cut into its origin ("http://host:port") and its path with query ("/a?b", "/" when none);
// nullopt for anything but an http or https URL with a host.
struct UrlParts {
    std::string origin;
    std::string path;
};
std::optional<UrlParts> SplitUrl(std::string_view url);

// Stops the exchanges still running and waits for their threads. Called as the program ends;
// later requests fail at once.
void StopAll();

}  // namespace eng::web
