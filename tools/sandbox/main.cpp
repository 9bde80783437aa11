// sandbox-server: the gateway, main and chat servers on 127.0.0.1, for trying the client by hand.

#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sandbox/NoticeServer.h"
#include "tools/sandbox/Sandbox.h"
#include "tools/sandbox/SandboxReplies.h"

namespace {

// The caller picks the stream: stdout when help was asked for, stderr after a bad argument. The
// default ports are read from the code, so the text follows a change to them.
void Usage(std::FILE* out) {
    const sandbox::Ports defaults;
    std::fprintf(
        out,
        "usage: sandbox-server [--gateway-port N] [--main-port N] [--chat-port N] [--notice-port N]\n"
        "\n"
        "Runs a gateway (default port %d), a main server (default %d), a chat server\n"
        "(default %d) and the web notice server (default %d) on 127.0.0.1, and prints one\n"
        "line per request received; port 0 takes any free one. The ports stay the same\n"
        "across restarts, so a running client finds a restarted sandbox again. Stops on\n"
        "Ctrl+C or SIGTERM.\n"
        "\n"
        "Sample account: id \"sandbox\", password \"sandbox1\". Accounts registered from\n"
        "the client last until the sandbox stops.\n",
        defaults.gateway, defaults.main, defaults.chat, sandbox::NoticeServer::kPort);
}

// The whole text must be the number: "16008x" stops at the x and is refused. 70000 fits an int but
// fails the range check, and a number too large for int fails through ec.
std::optional<int> ParsePort(std::string_view text) {
    int port = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, port);
    if (text.empty() || ec != std::errc() || at != end || port < 0 || port > 65535) return std::nullopt;
    return port;
}

std::mutex printMutex;  // the three servers print from their own threads

void Print(const std::string& line) {
    // Held over the text, the newline and the flush, so lines from different threads do not mix.
    // The flush shows each line at once even when stdout is a pipe or a file.
    std::lock_guard lock(printMutex);
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

// Returns 0 after help or a stop signal, 1 when the servers cannot start, and 2 for a bad
// argument.
int main(int argc, char** argv) {
    sandbox::Ports ports;
    int noticePort = sandbox::NoticeServer::kPort;
    const struct {
        std::string_view option;
        int* port;
    } options[] = {
        {"--gateway-port", &ports.gateway},
        {"--main-port", &ports.main},
        {"--chat-port", &ports.chat},
        {"--notice-port", &noticePort},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        }
        bool known = false;
        for (const auto& o : options) {
            // An option given last, without a value, matches nothing here and is reported below as
            // an unknown argument.
            if (arg != o.option || i + 1 >= argc) continue;
            // Steps i onto the value, so the outer loop goes on after it. arg still holds the
            // option's name, so the remaining entries cannot match the value.
            const std::optional<int> port = ParsePort(argv[++i]);
            if (!port) {
                std::fprintf(stderr, "sandbox-server: not a port: %s\n", argv[i]);
                return 2;
            }
            *o.port = *port;
            known = true;
        }
        if (known) continue;
        std::fprintf(stderr, "sandbox-server: unknown argument: %s\n", argv[i]);
        Usage(stderr);
        return 2;
    }

    // Checked before any port is opened. Every repeated request is printed before the program
    // gives up.
    const std::vector<std::string> twice = sandbox::DuplicateRows();
    for (const std::string& row : twice)
        std::fprintf(stderr, "sandbox-server: request registered twice: %s\n", row.c_str());
    if (!twice.empty()) return 1;

    // Blocked before any server thread starts, so the threads inherit the mask and only sigwait
    // below sees the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    sandbox::Sandbox servers(ports, Print);
    if (!servers.problem().empty()) {
        std::fprintf(stderr, "sandbox-server: %s\n", servers.problem().c_str());
        return 1;
    }
    sandbox::NoticeServer notices(noticePort, Print);
    if (!notices.problem().empty()) {
        std::fprintf(stderr, "sandbox-server: %s\n", notices.problem().c_str());
        return 1;
    }
    // Read back after binding, so a port asked for as 0 is printed as the one really taken.
    const sandbox::Ports bound = servers.ports();
    Print("sandbox: gateway 127.0.0.1:" + std::to_string(bound.gateway) + ", main 127.0.0.1:" +
          std::to_string(bound.main) + ", chat 127.0.0.1:" + std::to_string(bound.chat) +
          ", notices 127.0.0.1:" + std::to_string(notices.port()));

    int got = 0;
    // The main thread sleeps here while the servers work on their own threads. The set holds just
    // two signals, so anything other than SIGINT is SIGTERM. Both stay blocked afterwards, so a
    // second Ctrl+C does not interrupt the stopping below.
    sigwait(&stopSignals, &got);
    Print(std::string("sandbox: stopping on ") + (got == SIGINT ? "SIGINT" : "SIGTERM"));
    notices.Stop();
    servers.Stop();
    return 0;
}
