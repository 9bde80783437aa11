/*
 * Runs one TCP connection on a private thread that executes an asio io_context. Public calls post
 * their work to that thread, so the socket, the handlers and the write queue need no lock; only a
 * few atomics are shared. The order is Connect, then StartReceiving and Write, then Close, with
 * the destructor joining the thread. Closing is final: `closing` is not reset, so a new connection
 * needs a new object, even after a failed Connect.
 */
#include "engine/net/AsyncSocket.h"

#include <sys/socket.h>

#include <asio.hpp>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace eng::net {

using asio::ip::tcp;

struct AsyncSocket::Impl {
    asio::io_context io;
    // Keeps io.run() from returning while no operation is pending; the destructor resets it so
    // that the thread can end.
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    tcp::socket socket{io};
    std::thread thread;
    // A copy of the descriptor for Close, which may run on another thread; -1 before a connection
    // and once Close has taken it.
    std::atomic<int> fd{-1};
    std::atomic<bool> closing{false};
    // Counts writes accepted by Write but not completed, those not yet moved into `writes`
    // included.
    std::atomic<size_t> pendingWrites{0};

    // Only touched on the socket's thread.
    Handlers handlers;
    bool endReported = false;
    std::vector<uint8_t> readBuffer = std::vector<uint8_t>(kReceiveSize);
    std::deque<std::vector<uint8_t>> writes;

    // Keeps one read pending at a time by starting the next from the completion of the last. The
    // buffer is reused, so the data passed to `received` holds only during that call.
    void ReadNext() {
        socket.async_read_some(asio::buffer(readBuffer), [this](const std::error_code& ec, size_t n) {
            // Tested before the error code, because the shutdown in Close can make the read end
            // like a peer's close; it must be reported as Closed.
            if (closing) return End(Ended::Closed, {});
            if (ec == asio::error::eof || (!ec && n == 0)) return End(Ended::PeerClosed, {});
            if (ec == asio::error::operation_aborted) return End(Ended::Closed, {});
            if (ec) return End(Ended::Failed, ec.message());
            if (handlers.received) handlers.received(readBuffer.data(), n);
            // The handler may have called Close, in which case no further read starts.
            if (!closing) ReadNext();
        });
    }

    void End(Ended how, const std::string& error) {
        if (endReported) return;
        endReported = true;
        if (handlers.ended) handlers.ended(how, error);
    }

    // Sends the front block whole. It stays in the deque until completion because asio reads from
    // its storage, and adding blocks at the back does not move it.
    void WriteNext() {
        asio::async_write(socket, asio::buffer(writes.front()), [this](const std::error_code& ec, size_t) {
            writes.pop_front();
            --pendingWrites;
            if (ec) {
                writes.clear();
                pendingWrites = 0;
                if (!closing && handlers.writeFailed) handlers.writeFailed(ec.message());
                return;
            }
            if (!writes.empty()) WriteNext();
        });
    }
};

// Blocks the calling thread while resolving, on an io_context of its own, so it needs no socket
// object.
std::vector<std::string> AsyncSocket::Resolve(const std::string& host, int port) {
    std::vector<std::string> out;
    asio::io_context io;
    tcp::resolver resolver(io);
    std::error_code ec;
    const tcp::resolver::results_type results = resolver.resolve(host, std::to_string(port), ec);
    if (ec) return out;
    for (const auto& entry : results)
        out.push_back(entry.endpoint().address().to_string());
    return out;
}

// Text that is not an address, such as a host name, gives false.
bool AsyncSocket::IsV6(const std::string& address) {
    std::error_code ec;
    const asio::ip::address a = asio::ip::make_address(address, ec);
    return !ec && a.is_v6();
}

AsyncSocket::AsyncSocket() : impl_(std::make_unique<Impl>()) {
    Impl* impl = impl_.get();
    impl->thread = std::thread([impl] { impl->io.run(); });
}

AsyncSocket::~AsyncSocket() {
    std::string ignored;
    Close(ignored);
    impl_->work.reset();
    // The aborted operations finish their handlers (which see `closing`) before the thread ends.
    if (impl_->thread.joinable()) impl_->thread.join();
}

// Posts the attempt and sleeps until it finishes or the time-out passes. It must not be called
// from a handler, since it waits for work that the same thread would have to run.
AsyncSocket::Outcome AsyncSocket::Connect(const std::string& host, int port, Family family,
                                          std::chrono::milliseconds timeout, std::string& error) {
    struct Wait {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
        std::error_code ec;
    };
    // Shared ownership, because after a time-out the completion still writes its result here when
    // this call has already returned.
    auto wait = std::make_shared<Wait>();
    auto finish = [wait](const std::error_code& ec) {
        std::lock_guard lock(wait->mutex);
        wait->ec = ec;
        wait->done = true;
        wait->cv.notify_all();
    };
    Impl* impl = impl_.get();
    asio::post(impl->io, [impl, host, port, family, finish] {
        const tcp protocol = family == Family::V6 ? tcp::v6() : tcp::v4();
        std::error_code ec;
        impl->socket.open(protocol, ec);
        if (ec) return finish(ec);
        // An address text connects directly; for a name, ec is set and the resolver below tries
        // its endpoints in turn.
        const asio::ip::address address = asio::ip::make_address(host, ec);
        if (!ec) {
            impl->socket.async_connect(tcp::endpoint(address, static_cast<unsigned short>(port)), finish);
            return;
        }
        tcp::resolver resolver(impl->io);
        const tcp::resolver::results_type endpoints =
            resolver.resolve(protocol, host, std::to_string(port), ec);
        if (ec) return finish(ec);
        asio::async_connect(impl->socket, endpoints,
                            [finish](const std::error_code& e, const tcp::endpoint&) { finish(e); });
    });

    std::unique_lock lock(wait->mutex);
    // The predicate covers a finish that came before the wait began as well as spurious wake-ups.
    if (!wait->cv.wait_for(lock, timeout, [&] { return wait->done; })) {
        lock.unlock();
        std::string ignored;
        Close(ignored);
        error = "connect timed out";
        return Outcome::TimedOut;
    }
    if (wait->ec) {
        error = wait->ec.message();
        lock.unlock();
        std::string ignored;
        Close(ignored);
        return Outcome::Failed;
    }
    lock.unlock();
    // The descriptor is read here only after the connect finished on the socket's thread.
    std::promise<int> handle;
    std::future<int> got = handle.get_future();
    // Capturing the local promise by reference works because get() below waits until it has been
    // set.
    asio::post(impl->io, [impl, &handle] { handle.set_value(impl->socket.native_handle()); });
    impl->fd = got.get();
    open_ = true;
    return Outcome::Connected;
}

void AsyncSocket::StartReceiving(Handlers handlers) {
    Impl* impl = impl_.get();
    asio::post(impl->io, [impl, handlers = std::move(handlers)]() mutable {
        impl->handlers = std::move(handlers);
        // A socket closed before this ran still gets its `ended` call.
        if (impl->closing || !impl->socket.is_open()) return impl->End(Ended::Closed, {});
        impl->ReadNext();
    });
}

// True means only that the bytes were queued; a later failure arrives through writeFailed, and
// blocks still waiting at a Close may be dropped.
bool AsyncSocket::Write(std::vector<uint8_t> bytes, std::string& error) {
    if (!open_) {
        error = "not connected";
        return false;
    }
    if (impl_->pendingWrites >= kMaxPendingWrites) {
        error = std::to_string(kMaxPendingWrites) + " writes already waiting";
        return false;
    }
    ++impl_->pendingWrites;
    Impl* impl = impl_.get();
    asio::post(impl->io, [impl, bytes = std::move(bytes)]() mutable {
        if (impl->closing) return;
        impl->writes.push_back(std::move(bytes));
        // A size of 1 means nothing was being sent, since a block in progress stays at the front.
        // With three quick writes the first starts here, and each completion starts the next.
        if (impl->writes.size() == 1) impl->WriteNext();
    });
    return true;
}

bool AsyncSocket::Close(std::string& error) {
    open_ = false;
    // Set before the shutdown, so that a read it wakes already sees `closing`. The two exchanges
    // let one caller alone shut down and post the close; a repeated call returns true and leaves
    // error untouched.
    const bool first = !impl_->closing.exchange(true);
    bool ok = true;
    const int fd = impl_->fd.exchange(-1);
    // A plain shutdown on the descriptor is safe from any thread and wakes a pending read.
    if (fd >= 0 && ::shutdown(fd, SHUT_RDWR) != 0) {
        error = std::error_code(errno, std::system_category()).message();
        ok = false;
    } else if (fd < 0 && first) {
        error = "not connected";
        ok = false;
    }
    if (first) {
        Impl* impl = impl_.get();
        // The asio socket is used only on its own thread, so the actual close is posted there.
        asio::post(impl->io, [impl] {
            std::error_code ignored;
            impl->socket.close(ignored);
        });
    }
    return ok;
}

}  // namespace eng::net
