#include "engine/app/MainThread.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace eng {
namespace {

// Constant-initialised, so worker threads may still post while the program ends.
std::mutex queueMutex;
std::vector<std::function<void()>> waiting;

}  // namespace

void MainThread::Post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(queueMutex);
    waiting.push_back(std::move(task));
}

void MainThread::RunPosted() {
    // Kept between frames so that a steady frame allocates nothing here.
    static std::vector<std::function<void()>> running;
    {
        std::lock_guard lock(queueMutex);
        if (waiting.empty()) return;
        running.swap(waiting);
    }
    for (std::function<void()>& task : running) {
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error("MainThread: posted work failed: ", e.what());
        } catch (...) {
            Log::Error("MainThread: posted work failed");
        }
    }
    running.clear();
}

void MainThread::Clear() {
    std::lock_guard lock(queueMutex);
    waiting.clear();
}

}  // namespace eng
