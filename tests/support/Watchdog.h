#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace tavrin::test {

// Ends the whole test program with a message when the work in its scope outlasts `limit`,
// so that a test of something that could hang fails instead of waiting for ever.
class Watchdog {
public:
    Watchdog(std::chrono::milliseconds limit, std::string what);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool waiting_ = false;
    bool finished_ = false;
    std::thread thread_;
};

} // namespace tavrin::test
