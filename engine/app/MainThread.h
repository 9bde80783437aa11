#pragma once

#include <functional>

namespace eng {

// Work that other threads (or a service that answers "later") hand to the main thread. What is
// posted during a frame runs at the start of the next one, in the order posted, right after that
// frame's input; a task may post again, which then waits for the frame after.
class MainThread {
  public:
    // Any thread.
    static void Post(std::function<void()> task);

    // Frame step: runs what was posted before this call.
    static void RunPosted();

    // Drops everything waiting (Application::Reset).
    static void Clear();
};

}  // namespace eng
