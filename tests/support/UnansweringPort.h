#pragma once

#include <memory>
#include <vector>

#include <asio.hpp>

#include "engine/net/TcpClient.h"

namespace testsupport {

// A port on 127.0.0.1 that never answers a connect: its listener never accepts and its backlog is
// kept full, so the network stack drops every further handshake and a connect waits out its
// time-out. Some network stacks never let a handshake hang; hangs() then reads false.
class UnansweringPort {
  public:
    UnansweringPort();
    UnansweringPort(const UnansweringPort&) = delete;
    UnansweringPort& operator=(const UnansweringPort&) = delete;

    int port() const { return port_; }
    bool hangs() const { return hangs_; }

  private:
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_{io_};
    std::vector<std::unique_ptr<eng::net::TcpClient>> fillers_;
    int port_ = 0;
    bool hangs_ = false;
};

}  // namespace testsupport
