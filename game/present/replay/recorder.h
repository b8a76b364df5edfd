// Keeps the last seconds of a match: the newest frame in full, and a ring of the differences that lead back from it.
// It rests through stoppages, and can play its frames, or a saved block of them, in either direction at any speed.
// Its timed handlers make the rules wait, so every machine registers them. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/present/replay/frame.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/memory.h"

constexpr int32_t kReplayRingSize = 65536;

// Does nothing while there is a ring.
void RPLREC_alloc(int32_t ringSize, MemType memType);
void RPLREC_free();
inline void RPL_allocrecorder(int32_t ringSize, MemType memType) {
    RPLREC_alloc(ringSize, memType);
}
inline void RPL_freerecorder() {
    RPLREC_free();
}
// After the engine has started. The ring need not exist.
void RPL_registerevents();

void RPLREC_reset();
// Once a tick. While held, it only refreshes the displayed frame.
void RPLREC_recordframe();
void RPLREC_hold(bool on);
int32_t RPLREC_framecount();
// A block of the newest frames: at most `count`, and no more than fit in `limit` bytes. Empty when there are none.
Bytes RPLREC_copy(int32_t count, size_t limit = SIZE_MAX);

constexpr int32_t kAnyReplayOwner = -1;

// Plays a block, which must outlive the playback, or with an empty one the ring. It starts on the last frame and gives
// the number of frames: 0 when it is playing already, there are none or the block is damaged.
int32_t RPLREC_startplayback(ByteSpan block, int32_t owner);
bool RPLREC_stopplayback(int32_t owner);

enum class ReplayStep : int32_t { NotMoved = -1, Moved = 0, AtEnd = 1 };

// Amounts are 16.16 frames. Playback never goes back beyond frame 1.
ReplayStep RPLREC_stepforward(int32_t amount);
ReplayStep RPLREC_stepback(int32_t amount);

// What is to be drawn: `frame`, moved by the 16.16 `fraction` towards `next`. Never moved across a cut.
struct DisplayedFrame {
    const ReplayFrame& frame;
    const ReplayFrame& next;
    int32_t fraction = 0;
};
DisplayedFrame RPLREC_displayed();
// Whether the frames played since the playback began have passed a cut.
bool RPLREC_playedcut();

// While the replay view is open and nothing plays, it shows the newest recorded frame, or with a block that block's
// newest, players and all: through a stoppage the live frame is empty of them once they have left the pitch. False,
// and the live frame stays, when there is nothing to show.
bool RPLREC_showlast(ByteSpan block);
void RPLREC_hidelast();
// Whether a recorded frame is drawn, played or still, in place of the live one.
bool RPLREC_showsrecorded();

bool RPL_playing();
// The ball of the frame that is drawn in place of the live one, played or still, for the cameras to look at; the
// cameras take RPLREC_showsrecorded as their replay-active callback.
Vec3 RPL_balltarget();

struct ReplayClock {
    int32_t ticks = 0;
    int32_t fraction = 0;
};
ReplayClock RPL_clockparts();
// 16.16 ticks; 0 when nothing is playing.
int64_t RPL_clock();
