// Starting, naming and ending threads, and sleeping. The main thread is the one that started the program. Any thread
// may call; a `ThreadRecord` belongs to its owner, who must join or release it.
#pragma once

#include <cstdint>
#include <string>

#include "lib/win/core/events.h"
#include "lib/win/core/locks.h"

enum class ThreadPriority : int32_t { Idle = -3, Lowest, BelowNormal, Normal, AboveNormal, Highest, TimeCritical };

constexpr int32_t kDefaultStackSize = 0;

struct RunningThread;

struct ThreadRecord {
    RunningThread* handle = nullptr;  // null when there is no thread
    int32_t stackSize = kDefaultStackSize;
    ThreadPriority priority = ThreadPriority::Normal;  // as created
    uint32_t id = 0;
};

// Stand for a record wherever one is passed by pointer.
constexpr const ThreadRecord* kMainThread = nullptr;
extern const ThreadRecord* const kCallingThread;

// Records the calling thread as the main one. Only the first call acts, and the library makes it before `main`.
void initmainthread();

// Return once the thread runs; false when the system refuses. Creation is reported while a surface is locked.
bool createthread(void (*function)(), int32_t stackSize, ThreadPriority priority, ThreadRecord& record);
bool createparamthread(void (*function)(void* parameter), void* parameter, int32_t stackSize, ThreadPriority priority,
                       ThreadRecord& record);

// Each empties the record, and does nothing for an empty one. A thread that joins itself is only released.
void jointhread(ThreadRecord& record);
void releasethread(ThreadRecord& record);

// Makes the thread end at its next sleep or wait for an event, unwinding its stack; its owner still joins or releases
// it. The main thread cannot be removed.
void removethread(const ThreadRecord* record);
// Ends the calling thread, which must have been created here.
[[noreturn]] void exitthread();

bool isthread(const ThreadRecord* record);
ThreadPriority getthreadprio(const ThreadRecord* record);
// A value outside the enumeration counts as normal.
void setthreadprio(const ThreadRecord* record, ThreadPriority priority);

// 0 gives way to other threads.
void sleepms(int32_t milliseconds);
// Ticks last 10 ms while no timer runs.
void sleepticks(int32_t ticks);

// The calling thread's error code from its last failed system operation.
uint32_t getsystemerror();
void setsystemerror(uint32_t code);
// The thread layer keeps no error of its own: always 0.
uint16_t threaderror(std::string* text);
