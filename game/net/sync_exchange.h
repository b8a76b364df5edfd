// The flow of packets between the queues and the connections: controls into frames, messages, and the sync check.
// Private to this folder. The two handlers take the network lock; the other functions expect it.
#pragma once

#include <cstdint>
#include <span>

#include "game/net/sync_state.h"

// The secondary timer's handler.
void pumpSyncPackets();
// The receive handler of every machine's connection.
bool receiveSyncPacket(Connection& connection, std::span<const uint8_t> bytes);

// Gives a packet this machine's id, stamp and presence mask.
NetSyncPacket withOwnHeader(NetSyncPacket packet);
// Clears the bit of every machine that takes the packet or is no longer there, and stops at the first that refuses. A
// machine whose link has refused for the inactivity time-out is let go.
void sendToMachines(const NetSyncPacket& packet, MachineMask& destinations);
// As a lost one, ending its link.
void letGo(Machine& machine);
// For the pump to send, under this machine's header. False when the pool is empty.
bool queueForSending(const NetSyncPacket& packet, MachineMask destinations, int32_t heldFor = kNoMachine);
void queueSignal(NetSignal signal, int32_t value = 0);

bool sendSyncMessage(int32_t code);
int32_t peekSyncMessage();
int32_t takeSyncMessage(int32_t code);
void tickSyncFrame(int32_t syncValue);

// Drop whatever is under way, for one machine or for all.
void flushMachine(Machine& machine);
void flushSyncQueues();
