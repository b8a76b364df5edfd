// Starting, establishing and ending a network game, and the life of each machine's connection. Private to this folder.
#pragma once

#include "game/net/sync_state.h"

// Main thread, without the network lock.
bool startNetworkGame();
bool establishNetworkGame();
void stopNetworkGame();
void closeDepartedMachines();

// With the lock. A pending machine whose connection is ready to be opened; null when all are taken. A machine that is
// not the caller first gives up id 0, which is its master's.
Machine* claimMachine();
void refreshPresence();
// The machine leaves the game as it does when its connection is lost; what the connection still holds is not taken.
void dismissMachine(Machine& machine);
