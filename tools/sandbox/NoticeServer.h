#pragma once

// The sandbox's web notice server on 127.0.0.1: the three boards' list pages and their posts as
// the client reads them (JSON, every member text). The program, the gallery and the tests run it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/FakeWebServer.h"

namespace sandbox {

// One sample post. prevId and nextId link the posts of one board, older to newer; 0 at the ends.
struct NoticePost {
    int id = 0;
    std::string title;
    std::string content;
    int prevId = 0;
    int nextId = 0;
};

// Board 0 the notices (35 of them, so that the list has a second page and a short third pull),
// 1 the update notes, 2 the game guide; newest first, as the lists show them.
const std::vector<NoticePost>& NoticeBoard(int board);

inline constexpr int kNoticesPerPage = 20;

// The body of a list page or of a post, by the path the client asks for; nullopt for any other
// path (the server answers 404).
std::optional<std::string> NoticeBody(std::string_view path);

class NoticeServer {
  public:
    static constexpr int kPort = 3030;  // the port the client always reads

    // print, when given, gets one line per request, from the server's threads. Port 0 takes any
    // free one.
    explicit NoticeServer(int port = kPort, std::function<void(const std::string&)> print = {});

    int port() const { return web_.port(); }
    // Empty when it listens; else why it could not.
    const std::string& problem() const { return problem_; }
    void Stop() { web_.Stop(); }

  private:
    testsupport::FakeWebServer web_;
    std::string problem_;
};

}  // namespace sandbox
