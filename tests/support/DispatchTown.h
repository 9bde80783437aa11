#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The town as after a login of lord 1234, for handing it single messages as the links hand them on:
// both links down and no watch on them (as after a log-out), a fixed clock and a seeded random
// source. In Reuse mode it is built once and put back as built before every message; a message
// that leaves it beyond putting back (an object of the town destroyed, a routine of it run, a link
// still connecting) has the next one build it afresh. In Fresh mode it is built for every message,
// which is what Reuse must be indistinguishable from.
//
// The engine around it (settings, resources, stored settings, the log, the connect gate) is the
// caller's.
class DispatchTown {
  public:
    enum class Mode { Reuse, Fresh };
    enum class Link { Main, Chat };

    explicit DispatchTown(Mode mode = Mode::Reuse);
    ~DispatchTown();
    DispatchTown(const DispatchTown&) = delete;
    DispatchTown& operator=(const DispatchTown&) = delete;

    // The town as built, ready for the next message.
    void Ready();
    // Hands one message (code, flag, body) to the link's dispatcher, then runs the two frames its
    // handler's later steps take.
    void Dispatch(Link link, const uint8_t* message, int32_t length);

    // The town's components whose class cannot be copied, so are not put back (the links: the
    // town checks that they are settled instead).
    std::vector<std::string> Uncopied() const;
    size_t builds() const { return builds_; }
    size_t restores() const { return restores_; }
    // Why the last message could not be put back ("" when it could).
    const std::string& lastRebuild() const { return lastRebuild_; }

  private:
    struct Saved;
    void Build();
    bool PutBack();

    Mode mode_;
    std::unique_ptr<Saved> saved_;
    bool dirty_ = false;  // a message has run since the town was built or put back
    size_t builds_ = 0;
    size_t restores_ = 0;
    std::string lastRebuild_;
};

}  // namespace testsupport
