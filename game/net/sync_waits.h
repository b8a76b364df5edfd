// Waiting for other machines: barriers, the handshake that empties all queues together, and what every such wait needs.
// Private to this folder. Main thread only, without the network lock.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "game/net/sync_state.h"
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

// For one wait: lets a machine go, as a lost one, that it has waited for as long as it may, with the network lock held.
class MachineWaits {
public:
    // `progress` is a count that grows while the machine is on its way, and so starts its time afresh.
    void letGoIfLate(Machine& machine, bool isThere, uint32_t progress = 0);

private:
    static int32_t longestTicks();

    struct Awaited {
        TickDeadline deadline;
        uint32_t progress = 0;
    };
    std::array<std::optional<Awaited>, kMaxMachines> awaited_{};
};

// Any status ends a wait. While a cable or modem connects, so do the Escape key and the deadline.
bool syncWaitAborted();

// Asks `done` with the network lock held. False when the wait was aborted or no machine is connected.
bool waitForMachines(const std::function<bool()>& done);

// `whileQuiet` runs, with the lock held, at the moment when nothing is under way between the machines.
void resynchroniseMachines(void (*whileQuiet)() = nullptr);
bool meetAtBarrier(void (*whileQuiet)() = nullptr);

bool othersAreAtNextBarrier();
