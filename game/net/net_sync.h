// Keeps up to eight machines in step. Every input frame each sends its controls and all take the same combined frames
// in the same order; messages, blocks and barriers travel the same way. A machine playing alone is its own master
// and uses the same path. Controls may be sent, and questions asked, from any thread; whatever waits or handles
// blocks belongs to the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/net/sync_packet.h"

enum class NetConnectionKind : int32_t { None = 0, SerialCable = 1, Modem = 2, LocalNetwork = 3 };

// Bits of NetSyncOp::Status. Any of them ends every wait for other machines.
constexpr int32_t kNetStatusAborted = 0x01;
constexpr int32_t kNetStatusSyncLost = 0x02;
constexpr int32_t kNetStatusConnectionLost = 0x08;
constexpr int32_t kNetStatusOutOfPackets = 0x10;

constexpr size_t kMaxNetBlockBytes = 1 << 20;

// The operations that take and give plain numbers. Those that pass anything else are the functions below.
enum class NetSyncOp {
    Init = 0,
    Exit = 1,
    IsStarting = 4,  // 1 from a start until the next stop
    Start = 5,       // opens the cable or modem connection, or starts the local network service
    Stop = 6,
    Establish = 7,  // start, settle who is master and meet; 1 when the game is then active
    MasterId = 8,
    OwnId = 9,
    IsMaster = 10,
    Status = 11,
    IsActive = 12,        // exactly 1 while a network game is connected, else 0
    MachinePresent = 13,  // value: a machine id
    ConnectedCount = 14,  // without this machine
    MachineCount = 15,
    HoldBackInput = 16,  // 1 while the exchange is more than four frames behind
    AheadTest = 17,
    OwnBacklog = 18,
    ResetBarrierSequence = 19,
    Barrier = 20,  // discards queued controls; 1 when every machine met, 0 otherwise and always when alone
    OthersAtNextBarrier = 21,
    Resynchronise = 22,  // discards queued controls on all machines together
    FrameTick = 23,      // value: the sync value, which must be equal on all machines
    SendMessage = 26,    // value: a code that every machine receives, this one too
    TakeMessage = 27,    // value: a code; takes and returns it if it is the oldest message, else 0
    PeekMessage = 28,    // the oldest message's code, or 0
    SetSerialPort = 36,  // value: the port for the next cable start, from 0
};

int32_t NETSYNC_op(NetSyncOp op, int32_t value = 0);

inline bool NETSYNC_isactive() {
    return NETSYNC_op(NetSyncOp::IsActive) != 0;
}
inline bool NETSYNC_ismaster() {
    return NETSYNC_op(NetSyncOp::IsMaster) != 0;
}
inline int32_t NETSYNC_ownid() {
    return NETSYNC_op(NetSyncOp::OwnId);
}
inline bool NETSYNC_barrier() {
    return NETSYNC_op(NetSyncOp::Barrier) != 0;
}

void NETSYNC_setconnectionkind(NetConnectionKind kind);
NetConnectionKind NETSYNC_connectionkind();

// False when the record was not queued: before Init, during a resynchronisation or bulk send, or without room.
bool NETSYNC_sendcontrols(std::span<const uint8_t, kNetControlsBytes> record);

// Takes the oldest received packet; true when it is a frame. A message is set aside for PeekMessage and TakeMessage.
bool NETSYNC_takepacket(NetSyncPacket& frame);

// Data blocks reach every machine, the sender too; bulk blocks reach the connected ones. All of these fail outside a
// network game. A receive gives the block's length; a block longer than the buffer is dropped and the receive fails.
bool NETSYNC_postdata(std::span<const uint8_t> block);
std::optional<size_t> NETSYNC_receivedata(std::span<uint8_t> buffer);
bool NETSYNC_sendbulk(std::span<const uint8_t> block);
std::optional<size_t> NETSYNC_receivebulk(std::span<uint8_t> buffer);
// Waits for a block for as long as any machine is connected. Nothing when one came without room to keep it.
std::optional<size_t> NETSYNC_waitbulk(std::span<uint8_t> buffer);

// Nothing when there is no such modem.
std::optional<std::string> NETSYNC_modemname(int32_t modem);
// With a number this machine dials and will be the master; without one it waits for a call.
void NETSYNC_setmodem(int32_t modem, std::optional<std::string_view> number);

enum class NetSessionQuery {
    Channel = 0,          // 0..3; controls of another channel are dropped
    LastMachineLost = 1,  // 0 lets the master of a local network game stay active alone
    MachineLost = 2,      // value: its id
    SyncLost = 3,
    AcceptJoins = 4,
    InFrontEnd = 5,
};

// Called on any thread with the network lock held, so it must not wait.
using NetSessionCallback = int32_t (*)(NetSessionQuery query, int32_t value);
void NETSYNC_setsessioncallback(NetSessionCallback callback);
