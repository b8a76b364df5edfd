// What the match driver and the pause menus share about replays, and the replay files in the user's folder. A file
// carries the newest frames and the presentation snapshot; loading one restores the set-up. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/data/saves/save_result.h"
#include "game/data/saves/user_records.h"

enum class ReplayMode : int8_t { None = 0, FromMatch = 1, Automatic = 2, FromFile = 3 };
enum class ReplayRequest : int8_t { None = 0, Start = 1, Ended = 2 };

// After the engine has started, and at the end of a match.
void RPL_init();
void RPL_reset();

ReplayMode RPL_getmode();
void RPL_setmode(ReplayMode mode);
ReplayRequest RPL_getrequest();
void RPL_setrequest(ReplayRequest request);
// 16.16; negative is backwards.
int32_t RPL_getspeed();
void RPL_setspeed(int32_t speed);
int32_t RPL_framecount();
void RPL_stop();

// The replay view shows the last recorded frame: it stays at 0 per cent, and its step moves nothing.
constexpr int32_t RPL_position() {
    return 0;
}
constexpr int32_t RPL_stepnop(int32_t /*speed*/) {
    return 0;
}
constexpr void RPL_nop() {}
// While it is open the view holds still the newest recorded frame, or the loaded file's newest.
void RPL_showview();
void RPL_hideview();

constexpr size_t kReplayFileSize = 68348;

// In a network game every machine calls it, and the master's file is loaded on all.
SaveResult RPL_loadslot(int slot);
SaveResult RPL_savefile(const ReplayHeader& header, std::string_view path);
// Of the loaded replay.
std::string_view RPL_name();
// Moves the loaded data out of the way of the match's own blocks.
void RPL_allocbuffer();
void RPL_freebuffer();
