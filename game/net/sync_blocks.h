// Putting the parts of data and bulk blocks together again. Private to this folder; expects the network lock.
#pragma once

#include "game/net/sync_state.h"

void receiveBlockPart(Machine& machine, const NetSyncPacket& packet);
void dropPartialBlocks(Machine& machine);
// Complete blocks that nobody has taken.
void dropReceivedBlocks(NetPacketKind kind);
