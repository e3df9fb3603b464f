#include "Watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace tavrin::test {

Watchdog::Watchdog(std::chrono::milliseconds limit, std::string what)
{
    // The work starts only once the watchdog waits: work that forks a child must not catch this
    // thread half-way through its start, holding the sanitizers' allocator lock.
    std::unique_lock started(mutex_);
    thread_ = std::thread([this, limit, what = std::move(what)] {
        std::unique_lock lock(mutex_);
        waiting_ = true;
        done_.notify_one();
        if (done_.wait_for(lock, limit, [this] { return finished_; }))
            return;
        std::fprintf(stderr, "Still running after %lld ms: %s\n", static_cast<long long>(limit.count()), what.c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    });
    done_.wait(started, [this] { return waiting_; });
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    done_.notify_one();
    thread_.join();
}

} // namespace tavrin::test
