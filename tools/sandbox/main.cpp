// sandbox-server: the gateway, main and chat servers on 127.0.0.1, for trying the client by hand.

#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SandboxReplies.h"

namespace {

constexpr int kDefaultGatewayPort = 16008;

void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: sandbox-server [--gateway-port N]\n"
                 "\n"
                 "Runs a gateway on 127.0.0.1:N (default %d) and a main and a chat server on free\n"
                 "ports of 127.0.0.1, and prints one line per request received. Stops on Ctrl+C or\n"
                 "SIGTERM.\n"
                 "\n"
                 "Sample account: id \"sandbox\", password \"sandbox1\". Accounts registered from\n"
                 "the client last until the sandbox stops.\n",
                 kDefaultGatewayPort);
}

std::optional<int> ParsePort(std::string_view text) {
    int port = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, port);
    if (text.empty() || ec != std::errc() || at != end || port < 1 || port > 65535) return std::nullopt;
    return port;
}

std::mutex printMutex;  // the three servers print from their own threads

void Print(const std::string& line) {
    std::lock_guard lock(printMutex);
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Serve(testsupport::FakeServer& fake, sandbox::Server server, sandbox::World& world) {
    fake.OnUnmatched([server, &world](const testsupport::Request& r) {
        Print(sandbox::LogLine(server, r));
        std::vector<testsupport::Reply> steps;
        for (std::vector<uint8_t>& frame : sandbox::Answer(world, server, r))
            steps.push_back(testsupport::Reply::Send(std::move(frame)));
        return steps;
    });
}

}  // namespace

int main(int argc, char** argv) {
    int gatewayPort = kDefaultGatewayPort;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        }
        if (arg == "--gateway-port" && i + 1 < argc) {
            const std::optional<int> port = ParsePort(argv[++i]);
            if (!port) {
                std::fprintf(stderr, "sandbox-server: not a port: %s\n", argv[i]);
                return 2;
            }
            gatewayPort = *port;
            continue;
        }
        std::fprintf(stderr, "sandbox-server: unknown argument: %s\n", argv[i]);
        Usage(stderr);
        return 2;
    }

    // Blocked before any server thread starts, so the threads inherit the mask and only sigwait
    // below sees the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    testsupport::FakeServer mainServer;
    testsupport::FakeServer chatServer;
    if (mainServer.port() == 0 || chatServer.port() == 0) {
        std::fprintf(stderr, "sandbox-server: cannot listen on 127.0.0.1\n");
        return 1;
    }
    sandbox::World world(mainServer.port(), chatServer.port());
    Serve(mainServer, sandbox::Server::Main, world);
    Serve(chatServer, sandbox::Server::Chat, world);
    testsupport::FakeServer gateway(gatewayPort);
    if (gateway.port() == 0) {
        std::fprintf(stderr, "sandbox-server: cannot listen on 127.0.0.1:%d\n", gatewayPort);
        return 1;
    }
    Serve(gateway, sandbox::Server::Gateway, world);
    Print("sandbox: gateway 127.0.0.1:" + std::to_string(gateway.port()) + ", main 127.0.0.1:" +
          std::to_string(mainServer.port()) + ", chat 127.0.0.1:" + std::to_string(chatServer.port()));

    int got = 0;
    sigwait(&stopSignals, &got);
    Print(std::string("sandbox: stopping on ") + (got == SIGINT ? "SIGINT" : "SIGTERM"));
    // The handlers use the world, which goes before the main and chat servers would.
    gateway.Stop();
    mainServer.Stop();
    chatServer.Stop();
    return 0;
}
