#include "support/UnansweringPort.h"

#include <chrono>

namespace testsupport {

UnansweringPort::UnansweringPort() {
    using namespace std::chrono_literals;
    const asio::ip::tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), 0);
    acceptor_.open(ep.protocol());
    acceptor_.bind(ep);
    acceptor_.listen(0);
    port_ = acceptor_.local_endpoint().port();
    // Connections that complete fill the backlog; the first one left hanging shows it is full.
    for (int i = 0; i < 16 && !hangs_; ++i) {
        fillers_.push_back(std::make_unique<eng::net::TcpClient>());
        hangs_ = !fillers_.back()->Connect("127.0.0.1", port_, 300ms);
    }
}

}  // namespace testsupport
