// Stands in for the network under the multiplayer screen: the synchronisation module, the network match layer and the
// local-network games. A case chooses the modems, what each numbered operation answers and how the games go; every
// call is logged in order with its arguments. The controls that the front end sends come straight back as this
// machine's frame, so the front end runs as on a machine alone. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/net/name_record.h"
#include "game/net/net_game.h"
#include "game/net/net_match.h"
#include "game/net/net_sync.h"

enum class NetRoutine {
    SyncOp,             // NETSYNC_op (op, value)
    SetConnectionKind,  // NETSYNC_setconnectionkind: the kind is the value
    ModemName,          // NETSYNC_modemname: the modem is the value
    SetModem,           // NETSYNC_setmodem: the modem is the value; text: the number to dial, none to wait for a call
    MatchOp,            // NETM_op (op, value)
    SetOwnRecord,       // NETM_setownrecord (record)
    SetSlotRecord,      // NETM_setslotrecord: the slot is the value, and the record
    Game,  // a NETGAME_ routine, by its name; text: the name given to it; value: the game joined, or the flag
};

struct NetCall {
    NetRoutine routine{};
    int32_t op = 0;  // the NetSyncOp or NetMatchOp, as its number
    int32_t value = 0;
    std::optional<std::string> text;
    NameRecord record;
    std::string game;  // the NETGAME_ routine's name

    bool operator==(const NetCall&) const = default;
};

inline NetCall syncCall(NetSyncOp op, int32_t value = 0) {
    return {.routine = NetRoutine::SyncOp, .op = static_cast<int32_t>(op), .value = value};
}
inline NetCall matchCall(NetMatchOp op, int32_t value = 0) {
    return {.routine = NetRoutine::MatchOp, .op = static_cast<int32_t>(op), .value = value};
}

struct NetworkStandIn {
    // NETSYNC_modemname (n) answers the n-th name; past the end of the list it answers none.
    std::vector<std::string> modems;
    // What each operation answers; one that is not listed answers 0. The three message operations use `messages`.
    std::map<NetSyncOp, int32_t> syncAnswers;
    std::map<NetMatchOp, int32_t> matchAnswers;
    // Codes set aside for PeekMessage and TakeMessage, oldest first. SendMessage adds its code and answers 1, as every
    // machine receives its own messages too.
    std::deque<int32_t> messages;

    // The local-network games.
    bool hostSucceeds = false;
    bool joinSucceeds = false;
    std::vector<ListedNetGame> games;
    std::optional<std::vector<NameRecord>> newPlayers;  // handed out once by the next name exchange
    int32_t pendingJoins = 0;
    NameRecord ownPlayer;

    std::vector<NetCall> calls;

    // What the game handed over, as the real layers would keep it.
    NetConnectionKind connectionKind = NetConnectionKind::None;
    NameRecord ownRecord;
    std::array<NameRecord, kMaxMachines> slotRecords;
    std::optional<std::array<uint8_t, kNetControlsBytes>> sentControls;  // handed back as this machine's frame

    // The calls of one routine in order, and the numbers of their operations.
    std::vector<NetCall> callsOf(NetRoutine routine) const;
    std::vector<int32_t> opsOf(NetRoutine routine) const;
};

// A case starts from `networkStandIn = {}`.
inline NetworkStandIn networkStandIn;
