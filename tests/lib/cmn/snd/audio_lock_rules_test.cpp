// Before a fatal report the sound engine lets go of the audio lock, however deep the reporting thread holds it, so
// that the engine's own threads are not left waiting behind a message box.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "lib/cmn/snd/engine.h"

namespace {

using namespace std::chrono_literals;

// A thread that takes the lock and holds it until told to go.
class Taker {
public:
    Taker()
        : thread_([this] {
              iSNDenteraudio();
              holds_ = true;
              while (!done_) std::this_thread::sleep_for(1ms);
              iSNDleaveaudio();
          }) {}
    ~Taker() {
        done_ = true;
        thread_.join();
    }

    // Whether it has the lock within a while.
    bool holdsWithin(std::chrono::milliseconds wait) const {
        for (auto waited = 0ms; waited < wait && !holds_; waited += 1ms) std::this_thread::sleep_for(1ms);
        return holds_;
    }

private:
    std::atomic<bool> holds_ = false;
    std::atomic<bool> done_ = false;
    std::thread thread_;
};

constexpr auto kLongEnough = 5000ms;
constexpr auto kAWhile = 100ms;

TEST(AudioLock, IsLetGoAtEveryDepthBeforeAFatalReport) {
    for (const int depth : {1, 2, 5}) {
        SCOPED_TRACE(depth);
        for (int level = 0; level < depth; ++level) iSNDenteraudio();
        iSNDreleaseaudio();
        Taker taker;
        EXPECT_TRUE(taker.holdsWithin(kLongEnough));
    }
}

TEST(AudioLock, ReleasedUnheldChangesNothing) {
    iSNDreleaseaudio();
    iSNDreleaseaudio();
    iSNDenteraudio();
    iSNDenteraudio();
    iSNDleaveaudio();
    {
        Taker taker;
        EXPECT_FALSE(taker.holdsWithin(kAWhile)) << "one level is still held";
        iSNDleaveaudio();
        EXPECT_TRUE(taker.holdsWithin(kLongEnough));
    }
}

// The depth is the calling thread's own: a release on another thread does not free this one's hold.
TEST(AudioLock, IsReleasedOnlyForTheCallingThread) {
    iSNDenteraudio();
    iSNDenteraudio();
    std::thread([] { iSNDreleaseaudio(); }).join();
    {
        Taker taker;
        EXPECT_FALSE(taker.holdsWithin(kAWhile));
        iSNDreleaseaudio();
        EXPECT_TRUE(taker.holdsWithin(kLongEnough));
    }
}

}  // namespace
