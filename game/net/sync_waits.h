// Waiting for other machines: barriers, the handshake that empties all queues together, and what every such wait needs.
// Private to this folder. Main thread only, without the network lock.
#pragma once

#include <functional>
#include <optional>

#include "lib/cmn/gfx/window.h"

// Unlocks the display while it lives, since a wait runs the system tasks and may start threads.
class ReleasedWindow {
public:
    ReleasedWindow();
    ~ReleasedWindow();
    ReleasedWindow(const ReleasedWindow&) = delete;
    ReleasedWindow& operator=(const ReleasedWindow&) = delete;

private:
    std::optional<WindowState> saved_;  // only in the outermost
};

// Controls, messages and data are refused while it lives.
class HeldExchange {
public:
    HeldExchange();
    ~HeldExchange();
    HeldExchange(const HeldExchange&) = delete;
    HeldExchange& operator=(const HeldExchange&) = delete;
};

// Any status ends a wait. While a cable or modem connects, so do the Escape key and the deadline.
bool syncWaitAborted();

// Asks `done` with the network lock held. False when the wait was aborted or no machine is connected.
bool waitForMachines(const std::function<bool()>& done);

// `whileQuiet` runs, with the lock held, at the moment when nothing is under way between the machines.
void resynchroniseMachines(void (*whileQuiet)() = nullptr);
bool meetAtBarrier(void (*whileQuiet)() = nullptr);

bool othersAreAtNextBarrier();
