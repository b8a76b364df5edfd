// Threads, locks and events. None of them has a destructor that does anything, so they may be globals that other
// threads still use while the process exits. On the virtual platform one thread runs at a time, and only the waits
// here and in clock.h switch to another: a loop that polls must call idle() or sleep().
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>

namespace platform {

// Never reused within a process.
enum class ThreadId : uint32_t { None };

// The priority runs from -3 to 3, highest first on the virtual platform; the real one treats it as a wish.
// Gives None when the system refuses. The thread's owner must join or release it.
ThreadId startThread(std::function<void()> body, int priority = 0);
void joinThread(ThreadId thread);
void releaseThread(ThreadId thread);
ThreadId currentThread();

// A recursive lock, for use with std::scoped_lock.
class Lock {
public:
    void lock();
    void unlock();
    bool heldByCaller() const { return owner_.load(std::memory_order_relaxed) == currentThread(); }

private:
    std::recursive_mutex mutex_;
    std::atomic<ThreadId> owner_ = ThreadId::None;
    int depth_ = 0;
};

constexpr uint32_t kForever = UINT32_MAX;

// Signals merge. An automatic event is cleared by the one wait that it ends; a manual one stays set until reset.
class Event {
public:
    enum class Reset { Automatic, Manual };

    constexpr Event() = default;
    constexpr explicit Event(Reset reset) : reset_(reset) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void signal();
    void reset();

    // False when the time ran out first.
    bool wait(uint32_t timeoutMs = kForever) {
        Event* const self = this;
        return waitAny({&self, 1}, timeoutMs).has_value();
    }

    // The index of the first of the events that is set, or nothing when the time ran out.
    static std::optional<size_t> waitAny(std::span<Event* const> events, uint32_t timeoutMs = kForever);

private:
    static std::optional<size_t> takeFirstSet(std::span<Event* const> events) {
        for (size_t i = 0; i < events.size(); ++i) {
            if (!events[i]->set_) continue;
            events[i]->set_ = events[i]->reset_ == Reset::Manual;
            return i;
        }
        return std::nullopt;
    }

    Reset reset_ = Reset::Automatic;
    bool set_ = false;
};

}  // namespace platform
