#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// One HTTP request the fake web server received.
struct WebRequest {
    std::string method;                       // "GET", "POST"
    std::string target;                       // as sent: path and query, still encoded
    std::string path;                         // decoded, without the query
    std::map<std::string, std::string> form;  // a POST's form fields (and the query's)
};

// How the fake answers one request.
struct WebAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // When set, the answer waits (on the server's thread) until this holds, at most giveUp.
    std::function<bool()> holdUntil;
    std::chrono::milliseconds giveUp{std::chrono::seconds(10)};

    static WebAnswer Json(std::string body) {
        WebAnswer a;
        a.body = std::move(body);
        return a;
    }
    static WebAnswer Status(int status) {
        WebAnswer a;
        a.status = status;
        return a;
    }
};

// A web server on 127.0.0.1 (cpp-httplib), on an ephemeral port unless one is asked for, that
// records every request and answers as scripted by path; an unscripted path gets 404.
class FakeWebServer {
  public:
    using Handler = std::function<WebAnswer(const WebRequest&)>;

    // Port 0 takes an ephemeral one. When the port cannot be had, port() reads 0 and problems()
    // says why.
    explicit FakeWebServer(int port = 0);
    ~FakeWebServer();
    FakeWebServer(const FakeWebServer&) = delete;
    FakeWebServer& operator=(const FakeWebServer&) = delete;

    int port() const;
    std::vector<std::string> problems() const;

    // The answer to one decoded path; replaces an earlier one.
    void On(const std::string& path, WebAnswer answer);
    // Answers every path that begins with prefix and has no exact answer; the longest prefix wins.
    void OnPrefix(const std::string& prefix, Handler handler);

    std::vector<WebRequest> requests() const;
    size_t requestCount() const;
    bool WaitForRequests(size_t n, std::chrono::milliseconds deadline) const;
    void ClearRequests();

    void Stop();

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
