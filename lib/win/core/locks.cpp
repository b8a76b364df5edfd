#include "lib/win/core/locks.h"

namespace {

struct LockSlot : CriticalSection {
    LockSlot* nextFree = nullptr;
    LockSlot* nextMade = nullptr;
};

// Slots are never given back to the system, so a lock stays valid for threads that outlive its owner.
struct LockPool {
    LockSlot* firstFree = nullptr;
    LockSlot* firstMade = nullptr;  // keeps every slot within a debugger's and a leak checker's reach
};

CriticalSection poolGuard;
LockPool pool;

}  // namespace

CriticalSection* alloccriticalsection() {
    const ScopedLock hold(poolGuard);
    if (LockSlot* slot = pool.firstFree) {
        pool.firstFree = slot->nextFree;
        return slot;
    }
    return pool.firstMade = new LockSlot{.nextMade = pool.firstMade};
}

void freecriticalsection(CriticalSection* lock) {
    if (!lock) return;
    const ScopedLock hold(poolGuard);
    auto* slot = static_cast<LockSlot*>(lock);
    slot->nextFree = pool.firstFree;
    pool.firstFree = slot;
}

void enterlock(CriticalSection* lock) {
    if (lock) lock->lock();
}

void leavelock(CriticalSection* lock) {
    if (lock) lock->unlock();
}
