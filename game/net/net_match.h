// The game's side of network play: the exchange that gives every machine the same seed, names, set-up, options and
// database changes, the machines' names, and the notices that tell of a lost machine or lost sync. Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "game/net/name_record.h"

// The operations that take and give plain numbers. Those that pass anything else are the functions below.
enum class NetMatchOp {
    Init = 0,
    Exit = 1,
    FlushNotices = 2,
    StartUpExchange = 7,
    ControlsOwnedHere = 9,  // 1 when the menus follow this machine's controls
    ControlsOfMasterOrHere = 10,
    RandomNumber = 11,  // the next gamerandom value, but 0 while the multiplayer screen is open
    SetSyncValue = 12,  // value: its low byte is compared between the machines
    PollNotices = 13,   // before every controls receive
    FrameBookkeeping = 14,
    PeekNotice = 15,  // the oldest notice's code, or 0
    NoticeCount = 16,
    TakeNotice = 17,
    ShowNotice = 18,    // value: a notice's code
    MatchPrepared = 20  // has no effect
};

int32_t NETM_op(NetMatchOp op, int32_t value = 0);

NameRecord NETM_ownrecord();
void NETM_setownrecord(const NameRecord& record);
// A slot that is no machine id reads as an empty record and cannot be set.
NameRecord NETM_slotrecord(int32_t slot);
void NETM_setslotrecord(int32_t slot, const NameRecord& record);

// Gives every machine the master's bytes. False, with the block unchanged, outside a network game or when no block
// of that length came.
bool NETM_shareblock(std::span<uint8_t> block);

// A message box callback for the question whether to leave the network game; the first button is answer 1.
void NETM_answerhandler(int32_t answer);

// A notice's code is negative, with its kind in bits 16 to 30 and a machine id below.
enum class NetNoticeKind : int32_t { MachineLeft = 4, SyncLost = 5, VersionMismatch = 6 };

constexpr int32_t netNoticeCode(NetNoticeKind kind, int32_t machine = 0) {
    return INT32_MIN | static_cast<int32_t>(kind) << 16 | machine;
}
constexpr NetNoticeKind netNoticeKind(int32_t code) {
    return static_cast<NetNoticeKind>(code >> 16 & 0x7FFF);
}
constexpr int32_t netNoticeMachine(int32_t code) {
    return code & 0xFFFF;
}
