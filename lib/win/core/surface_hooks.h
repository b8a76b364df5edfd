// What the core library needs of the display code, which lies above it and fills these in when it starts. Each may be
// null, and is read on any thread.
#pragma once

#include <atomic>
#include <string_view>

struct SurfaceHooks {
    std::atomic<bool (*)()> surfaceLocked = nullptr;
    // Whether the key readers refuse to run while a surface is locked.
    std::atomic<bool> lockCheck = false;
    // On the window thread, just before the window is destroyed.
    std::atomic<void (*)()> dispose = nullptr;
    // On the main thread: lets go of the current drawing window, so that no surface stays locked.
    std::atomic<void (*)()> releaseWindow = nullptr;
    // On the main thread: calls the action with the drawing window released, then selects that window again.
    std::atomic<void (*)(void (*action)())> withWindowReleased = nullptr;
};

inline SurfaceHooks surfacehooks;

bool issurfacelocked();

// False, and reported in the caller's name, on the main thread while the lock check is on and a surface is locked.
bool checksurfacelock(std::string_view caller);
