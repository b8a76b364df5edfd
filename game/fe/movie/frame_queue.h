// The movie player's timing rules: the frames decoded ahead and waiting for their time, when the player counts as
// late, and how the picture's clock follows the movie's sound. Times are milliseconds from the movie's start. Main
// thread only.
#pragma once

#include <array>
#include <cstdint>

constexpr int32_t kMovieFrameStores = 6;

struct QueuedFrame {
    int32_t time = 0;
    uint32_t* store = nullptr;
};

// Frames in time order, then the free stores in the order they were freed.
struct FrameQueue {
    std::array<QueuedFrame, kMovieFrameStores> entries{};
    int32_t count = 0;

    // Null when every store holds a frame.
    uint32_t* freeStore() const;
    // A new frame goes in front of those of the same time.
    void queue(int32_t time, uint32_t* store);
    // The latest frame that is due by `now`, which leaves the queue with every earlier one; null when none is due.
    // `passedOver` counts the earlier ones, which are never shown.
    uint32_t* takeDue(int32_t now, int32_t& passedOver);
};

// A chunk due less than this far ahead can no longer be shown on time.
constexpr int32_t kMovieLateMs = 67;
inline bool MOVIE_islate(int32_t dueAt, int32_t now) {
    return dueAt - now < kMovieLateMs;
}

// Sound and picture may part by this much before the picture's clock is moved.
constexpr int32_t kMovieDriftLimitMs = 264;
// At a new reading of the sound's played time: the drift is a running average of how far the sound is ahead of the
// picture's clock; once it passes the limit the clock moves an eighth of it forward (its start that much back), and
// the drift starts again. Returns how far the clock moves.
int32_t MOVIE_followsound(int32_t& drift, int32_t soundPlayedMs, int32_t clockMs);
