// Recursive locks. A module's own lock is a plain global beside its state: it works before any start-up call and while
// the program ends. Locks that come and go are taken from a pool. Any thread may make, use and free them.
#pragma once

#include "platform/thread.h"

struct CriticalSection : platform::Lock {};

CriticalSection* alloccriticalsection();
// Null is ignored, here and when entering and leaving.
void freecriticalsection(CriticalSection* lock);
void enterlock(CriticalSection* lock);
void leavelock(CriticalSection* lock);

class ScopedLock {
public:
    explicit ScopedLock(CriticalSection* lock) : lock_(lock) { enterlock(lock_); }
    explicit ScopedLock(CriticalSection& lock) : ScopedLock(&lock) {}
    ~ScopedLock() { leavelock(lock_); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CriticalSection* lock_;
};

// Held while a display surface is locked and while a thread is created.
inline CriticalSection displaylock;
