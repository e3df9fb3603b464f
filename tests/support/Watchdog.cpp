#include "Watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace tavrin::test {

Watchdog::Watchdog(std::chrono::milliseconds limit, std::string what)
{
    thread_ = std::thread([this, limit, what = std::move(what)] {
        std::unique_lock lock(mutex_);
        if (done_.wait_for(lock, limit, [this] { return finished_; }))
            return;
        std::fprintf(stderr, "Still running after %lld ms: %s\n", static_cast<long long>(limit.count()), what.c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    });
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
