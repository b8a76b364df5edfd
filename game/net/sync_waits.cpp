#include "game/net/sync_waits.h"

#include <algorithm>

#include "game/net/sync_exchange.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/win/core/keyboard.h"

namespace {

constexpr int32_t kLastBarrierSequence = 31;
constexpr int32_t kSettleTicks = 5;  // for the pump to send what is queued

bool windowReleased = false;

int32_t nextBarrierSequence() {
    return netsync.game.barrierSequence % kLastBarrierSequence + 1;
}

bool allMachinesAt(int32_t sequence) {
    const auto isThere = [sequence](const Machine& machine) { return machine.barrierSequence == sequence; };
    return connectedMask() != 0 && std::ranges::all_of(connectedMachines(), isThere);
}

// A client that keeps its link alive but never comes to a barrier, or never answers in the handshake, would hold the
// master there for ever, and a master or a two-machine peer that does so would hold the others.
bool waitForEveryMachine(const std::function<bool(const Machine&)>& isThere) {
    MachineWaits waits;
    return waitForMachines([&] {
        for (Machine& machine : connectedMachines()) waits.letGoIfLate(machine, isThere(machine));
        return connectedMask() != 0 && std::ranges::all_of(connectedMachines(), isThere);
    });
}

void sendReady() {
    {
        const ScopedLock hold(networklock);
        if (!netsync.game.active) return;
        queueSignal(NetSignal::Ready);
    }
    delayticks(kSettleTicks);
}

void waitForReady() {
    const auto isReady = [](const Machine& machine) { return machine.readySignals > 0; };
    waitForEveryMachine(isReady);
    const ScopedLock hold(networklock);
    for (Machine& machine : netsync.machines) {
        if (isReady(machine)) --machine.readySignals;
    }
}

void flush(void (*whileQuiet)()) {
    const ScopedLock hold(networklock);
    if (!netsync.initialised) return;
    flushSyncQueues();
    if (whileQuiet) whileQuiet();
}

// Each side flushes only when the other has stopped sending and all that it sent has arrived.
void shakeHandsAsMaster(void (*whileQuiet)()) {
    waitForReady();
    sendReady();
    waitForReady();
    flush(whileQuiet);
    sendReady();
    waitForReady();
}

void shakeHandsWithMaster(void (*whileQuiet)()) {
    sendReady();
    waitForReady();
    sendReady();
    waitForReady();
    flush(whileQuiet);
    sendReady();
}

// The master announces itself last, and so releases everybody.
bool gatherAtBarrier() {
    {
        const ScopedLock hold(networklock);
        netsync.game.barrierSequence = nextBarrierSequence();
        if (!netsync.isMaster()) queueSignal(NetSignal::Barrier, netsync.game.barrierSequence);
    }
    const int32_t sequence = netsync.game.barrierSequence;
    if (!waitForEveryMachine([sequence](const Machine& machine) { return machine.barrierSequence == sequence; }))
        return false;
    const ScopedLock hold(networklock);
    if (netsync.isMaster()) queueSignal(NetSignal::Barrier, netsync.game.barrierSequence);
    return true;
}

void setHold(bool held) {
    const ScopedLock hold(networklock);
    netsync.game.hold = held;
}

}  // namespace

ReleasedWindow::ReleasedWindow() {
    if (windowReleased) return;
    windowReleased = true;
    saved_ = getwindowstate();
    releasecurrentwindow();
}

ReleasedWindow::~ReleasedWindow() {
    if (!saved_) return;
    setwindowstate(*saved_);
    windowReleased = false;
}

HeldExchange::HeldExchange() {
    setHold(true);
}

HeldExchange::~HeldExchange() {
    setHold(false);
}

// The master of a local network lets a client go that it has waited for as long as it waits for missing controls: far
// longer than the slowest machine takes to load a match, which it waits for at a barrier. Anyone else waits only for
// its master or its only peer, and for longer than an honest one can take.
int32_t MachineWaits::longestTicks() {
    const int32_t silence = networksettings.inactivityTicks;
    return netsync.isLocalNetwork() && netsync.isMaster() ? silence : kWaitsForMasterPerSilence * silence;
}

// While a cable or modem line is still being made, its own deadline rules.
void MachineWaits::letGoIfLate(Machine& machine, bool isThere, uint32_t progress) {
    std::optional<Awaited>& awaited = awaited_[machine.id];
    if (isThere || networksettings.inactivityTicks == 0 || netsync.game.connecting) {
        awaited.reset();
    } else if (!awaited || awaited->progress != progress) {
        awaited = Awaited{TickDeadline(longestTicks()), progress};
    } else if (awaited->deadline.passed()) {
        letGo(machine);
    }
}

bool syncWaitAborted() {
    const bool escape = keystate(ScanCode::Escape);
    const ScopedLock hold(networklock);
    NetGameState& game = netsync.game;
    if (game.connecting && (escape || game.connectDeadline.passed())) game.status |= kNetStatusAborted;
    return game.status != 0;
}

bool waitForMachines(const std::function<bool()>& done) {
    std::optional<ReleasedWindow> window;
    for (;; dosystemtasks()) {
        {
            const ScopedLock hold(networklock);
            if (done()) return true;
            if (connectedMask() == 0) return false;
        }
        if (!window) window.emplace();
        if (syncWaitAborted()) return false;
    }
}

void resynchroniseMachines(void (*whileQuiet)()) {
    if (!NETSYNC_isactive()) return flush(whileQuiet);
    const ReleasedWindow window;
    const HeldExchange exchange;
    delayticks(kSettleTicks);
    if (NETSYNC_ismaster()) {
        shakeHandsAsMaster(whileQuiet);
    } else {
        shakeHandsWithMaster(whileQuiet);
    }
}

bool meetAtBarrier(void (*whileQuiet)()) {
    if (!NETSYNC_isactive()) {
        flush(whileQuiet);
        return false;
    }
    const ReleasedWindow window;
    if (!gatherAtBarrier()) return false;
    resynchroniseMachines(whileQuiet);
    return true;
}

bool othersAreAtNextBarrier() {
    const ScopedLock hold(networklock);
    return allMachinesAt(nextBarrierSequence());
}
