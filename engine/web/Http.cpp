/*
 * Runs each HTTP exchange on a thread of its own and posts the outcome to MainThread, where Finish
 * stores it in the request the caller already holds. Get and PostForm hand Workers two closures,
 * one that makes the client and one that talks through it, and both run on the worker. Refused
 * URLs, transport errors and statuses outside 2xx come back the same way, as a Response with an
 * error text. Once StopAll has run, new requests fail instead of starting.
 */
#include "engine/web/Http.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/app/MainThread.h"
#include "engine/text/Concat.h"

namespace eng::web {

// Called from the callback that Deliver posts, so the worker itself does not write to the request.
void Finish(const RequestPtr& request, Response response) {
    request->result_ = std::move(response);
    request->done_ = true;
}

namespace {

std::string Describe(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection:
            return "no connection";
        case httplib::Error::ConnectionTimeout:
            return "connection timed out";
        case httplib::Error::Read:
            return "reading the answer failed or timed out";
        case httplib::Error::Write:
            return "sending the request failed or timed out";
        case httplib::Error::Canceled:
            return "stopped";
        case httplib::Error::SSLConnection:
            return "secure connection failed";
        case httplib::Error::SSLServerVerification:
            return "the server's certificate was refused";
        default:
            return "HTTP client: " + httplib::to_string(error);
    }
}

// What a finished exchange came to, from httplib's result.
Response FromResult(const httplib::Result& result, bool tooLarge) {
    Response r;
    // Tested first because breaking off the download makes httplib report Canceled, which would
    // read as "stopped".
    if (tooLarge) {
        r.error = "answer larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        return r;
    }
    if (!result) {
        r.error = Describe(result.error());
        return r;
    }
    r.status = result->status;
    // Redirects are not followed, so a 302 ends here as "HTTP 302", with the status kept for the
    // caller.
    if (r.status < 200 || r.status > 299) {
        r.error = "HTTP " + std::to_string(r.status);
        return r;
    }
    // Matters for PostForm, whose answer arrives whole before it is measured. CappedGet takes the
    // body through its own receiver, so this one is empty there.
    if (result->body.size() > kMaxBodyBytes) {
        r.error = "answer larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        return r;
    }
    r.body = result->body;
    return r;
}

// The client a running exchange uses, so that the end of the program can stop it from another
// thread (httplib's stop is made for that).
struct Stopper {
    // Guards both fields below, which the worker and StopAll use from different threads.
    std::mutex mutex;
    httplib::Client* client = nullptr;
    bool stopped = false;
};

// Worker threads of the exchanges still running. Finished ones are joined when the next starts;
// the rest are stopped and joined by StopAll, so no thread outlives the program's statics.
class Workers {
  public:
    using Exchange = std::function<Response(httplib::Client&)>;

    static Workers& Get() {
        static Workers workers;
        return workers;
    }

    ~Workers() { StopAll(); }

    void Start(const RequestPtr& request, std::function<std::unique_ptr<httplib::Client>()> makeClient,
               Exchange exchange) {
        std::lock_guard lock(mutex_);
        // Joining here holds up the caller very little: a job marks itself finished as its
        // thread's last step.
        Reap();
        // Read under the same lock that StopAll sets it under, so no job can slip into the list
        // after StopAll has emptied it.
        if (closed_) {
            Deliver(request, Failure("the program is ending"));
            return;
        }
        auto job = std::make_unique<Job>();
        // The thread keeps this plain pointer. It stays good when jobs_ grows, since the vector
        // moves only the unique_ptrs, and a job is joined before it is destroyed.
        Job* raw = job.get();
        raw->thread =
            std::thread([raw, request, makeClient = std::move(makeClient), exchange = std::move(exchange)] {
                Deliver(request, Run(*raw->stopper, makeClient, exchange));
                raw->finished = true;
            });
        jobs_.push_back(std::move(job));
    }

    // Takes the jobs out under the lock but waits for them without it, so a Start on another
    // thread can fail at once instead of blocking. A second call finds an empty list.
    void StopAll() {
        std::vector<std::unique_ptr<Job>> jobs;
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
            jobs.swap(jobs_);
        }
        for (auto& job : jobs) {
            std::lock_guard lock(job->stopper->mutex);
            // Reaches a worker that has not published its client yet: Run sees the flag and gives
            // up before the exchange.
            job->stopper->stopped = true;
            if (job->stopper->client) job->stopper->client->stop();
        }
        // A separate loop, so that all clients are told to stop before the first wait and the
        // waits overlap.
        for (auto& job : jobs)
            if (job->thread.joinable()) job->thread.join();
    }

  private:
    struct Job {
        std::thread thread;
        std::atomic<bool> finished{false};
        std::shared_ptr<Stopper> stopper = std::make_shared<Stopper>();
    };

    static Response Failure(std::string why) {
        Response r;
        r.error = std::move(why);
        return r;
    }

    static void Deliver(const RequestPtr& request, Response response) {
        // The callback holds its own reference to the request, so the caller may drop its pointer
        // early.
        MainThread::Post(
            [request, response = std::move(response)]() mutable { Finish(request, std::move(response)); });
    }

    static Response Run(Stopper& stopper, const std::function<std::unique_ptr<httplib::Client>()>& makeClient,
                        const Exchange& exchange) {
        // An exception leaving a thread's function would end the whole program, so it becomes a
        // failed response.
        try {
            std::unique_ptr<httplib::Client> client = makeClient();
            if (!client || !client->is_valid()) return Failure("not a usable address");
            {
                std::lock_guard lock(stopper.mutex);
                if (stopper.stopped) return Failure("the program is ending");
                stopper.client = client.get();
            }
            Response response = exchange(*client);
            std::lock_guard lock(stopper.mutex);
            // Cleared while the client still exists: locals go in reverse order, the lock first
            // and the client last.
            stopper.client = nullptr;
            return response;
        } catch (const std::exception& e) {
            std::lock_guard lock(stopper.mutex);
            stopper.client = nullptr;
            return Failure(std::string("HTTP client: ") + e.what());
        }
    }

    void Reap() {
        // Running jobs move to the front and finished ones to the tail: running A, finished B,
        // running C leaves B last, to be joined and erased. A job that finishes after its check
        // waits for the next call.
        const auto done =
            std::partition(jobs_.begin(), jobs_.end(), [](const auto& j) { return !j->finished; });
        for (auto it = done; it != jobs_.end(); ++it)
            (*it)->thread.join();
        jobs_.erase(done, jobs_.end());
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<Job>> jobs_;
    bool closed_ = false;
};

void Configure(httplib::Client& client, const Timeouts& t) {
    client.set_connection_timeout(t.connect);
    // Read and write timeouts bound each wait on the socket, not the exchange as a whole.
    client.set_read_timeout(t.read);
    client.set_write_timeout(t.write);
    client.set_follow_location(false);
    client.set_keep_alive(false);
}

// GET with the body capped while it arrives, so that a huge answer is never held whole.
Response CappedGet(httplib::Client& client, const std::string& path) {
    std::string body;
    bool tooLarge = false;
    httplib::Result result = client.Get(path, [&](const char* data, size_t n) {
        // Checked before appending, so body never exceeds the limit; an answer of exactly
        // kMaxBodyBytes still passes.
        if (body.size() + n > kMaxBodyBytes) {
            tooLarge = true;
            return false;
        }
        body.append(data, n);
        return true;
    });
    Response r = FromResult(result, tooLarge);
    if (r.ok()) r.body = std::move(body);
    return r;
}

RequestPtr StartGet(std::function<std::unique_ptr<httplib::Client>()> makeClient, std::string path,
                    Timeouts timeouts) {
    auto request = std::make_shared<Request>();
    Workers::Get().Start(request, std::move(makeClient),
                         [path = std::move(path), timeouts](httplib::Client& client) {
                             Configure(client, timeouts);
                             return CappedGet(client, path);
                         });
    return request;
}

}  // namespace

// Splits a URL into the origin, which keeps scheme and port, and the path with its query. A
// remainder of "?q=1#top" becomes "/?q=1"; "#top" alone leaves "/".
std::optional<UrlParts> SplitUrl(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return std::nullopt;
    const std::string_view name = url.substr(0, scheme);
    if (name != "http" && name != "https") return std::nullopt;
    const size_t hostStart = scheme + 3;
    const size_t pathStart = url.find_first_of("/?#", hostStart);
    const std::string_view authority = url.substr(
        hostStart, pathStart == std::string_view::npos ? std::string_view::npos : pathStart - hostStart);
    // Only the authority is searched, so an @ in the path or query is accepted.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
    UrlParts parts{std::string(url.substr(0, hostStart + authority.size())), "/"};
    if (pathStart != std::string_view::npos) {
        std::string_view rest = url.substr(pathStart);
        rest = rest.substr(0, rest.find('#'));  // a fragment is never sent
        if (!rest.empty())
            parts.path = rest.front() == '/' ? std::string(rest) : eng::text::Concat({"/", rest});
    }
    return parts;
}

RequestPtr Get(const std::string& host, int port, const std::string& path, Timeouts timeouts) {
    return StartGet([host, port] { return std::make_unique<httplib::Client>(host, port); }, path, timeouts);
}

RequestPtr Get(const std::string& url, Timeouts timeouts) {
    const std::optional<UrlParts> parts = SplitUrl(url);
    // A refused URL still yields a request: the null client makes Run fail it, and the caller
    // learns of it as of any other failure.
    if (!parts) return StartGet([] { return nullptr; }, "/", timeouts);
    return StartGet([origin = parts->origin] { return std::make_unique<httplib::Client>(origin); },
                    parts->path, timeouts);
}

RequestPtr PostForm(const std::string& url, const std::map<std::string, std::string>& fields,
                    Timeouts timeouts) {
    auto request = std::make_shared<Request>();
    const std::optional<UrlParts> parts = SplitUrl(url);
    // Copied before returning, so the caller's map need not outlive the call.
    httplib::Params params(fields.begin(), fields.end());
    Workers::Get().Start(
        request,
        [origin = parts ? parts->origin : std::string()]() -> std::unique_ptr<httplib::Client> {
            // SplitUrl never gives an empty origin, so empty stands for a refused URL.
            if (origin.empty()) return nullptr;
            return std::make_unique<httplib::Client>(origin);
        },
        [path = parts ? parts->path : std::string("/"), params = std::move(params),
         timeouts](httplib::Client& client) {
            Configure(client, timeouts);
            return FromResult(client.Post(path, params), false);
        });
    return request;
}

// Blocks until every worker has ended.
void StopAll() {
    Workers::Get().StopAll();
}

}  // namespace eng::web
