/*
 * Keeps the pointer's place and buttons under one lock, with the place held inside a rectangle.
 * Window messages reach updatemouse through two handlers that differ in the pressed flag they
 * pass; setmouse works from the program's side and warps the system pointer to match. Readers take
 * either the live state or a copy that refreshmouse renews.
 */
#include "lib/win/core/mouse.h"

#include <algorithm>

#include "lib/win/core/surface_hooks.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/win_messages.h"

namespace {

constexpr uint32_t kAllButtons = platform::kLeftButton | platform::kRightButton | platform::kMiddleButton;

struct Mouse {
    bool enabled = false;
    MouseState state;
    MouseState published;
    MouseLimits limits;
    int32_t showCount = 0;
};

// Not the window lock: a handler that holds that may wait for a surface that the reader has locked.
CriticalSection mouseLock;
Mouse mouse;
std::atomic<void (*)(uint32_t)> pressCallback = nullptr;

// True when the place had to be limited.
bool moveWithinLimits(int32_t x, int32_t y) {
    // The upper edge is applied last, so it wins if the limits cross. With limits 0 to 640, x =
    // 700 becomes 640 and the result is true.
    mouse.state.x = std::min(std::max(x, mouse.limits.minX), mouse.limits.maxX);
    mouse.state.y = std::min(std::max(y, mouse.limits.minY), mouse.limits.maxY);
    return mouse.state.x != x || mouse.state.y != y;
}

void setpointerpos() {
    const MouseState state = getmouse();
    platform::warpPointer(state.x, state.y);
}

// The position packs two signed 16-bit halves, x in the lower one. The casts keep negative places
// negative: 0x0010FFFF gives x = -1 and y = 16.
void followMessage(uintptr_t buttons, intptr_t position, bool pressed) {
    updatemouse(static_cast<int16_t>(position), static_cast<int16_t>(position >> 16), buttons & kAllButtons, pressed);
}

bool lib_mouse(WinMessageId, uintptr_t wparam, intptr_t lparam, intptr_t&) {
    followMessage(wparam, lparam, false);
    return false;
}

bool lib_mbutton(WinMessageId, uintptr_t wparam, intptr_t lparam, intptr_t&) {
    followMessage(wparam, lparam, true);
    return false;
}

}  // namespace

void initmouse(int32_t displayWidth, int32_t displayHeight) {
    const ScopedLock hold(mouseLock);
    mouse.limits = {.maxX = displayWidth, .maxY = displayHeight};
    mouse.showCount = 0;
    mouse.enabled = true;
}

MouseState getmouse() {
    const ScopedLock hold(mouseLock);
    return mouse.state;
}

void setmouse(int32_t x, int32_t y) {
    {
        // This lock ends with the block, before the hook or displaylock is waited for.
        const ScopedLock hold(mouseLock);
        moveWithinLimits(x, y);
        // The place shows in the published copy at once, but its buttons wait for refreshmouse.
        mouse.published.x = mouse.state.x;
        mouse.published.y = mouse.state.y;
    }
    const auto withWindowReleased = surfacehooks.withWindowReleased.load();
    if (withWindowReleased && isthread(kMainThread)) return withWindowReleased(setpointerpos);
    const ScopedLock hold(displaylock);
    setpointerpos();
}

void setmouselimits(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
    const ScopedLock hold(mouseLock);
    mouse.limits = {minX, minY, maxX, maxY};
    // Sending the present place through updatemouse pulls it inside the new limits. That takes
    // mouseLock again on the same thread, so the lock must be re-entrant.
    updatemouse(mouse.state.x, mouse.state.y, mouse.state.buttons, false);
}

MouseLimits getmouselimits() {
    const ScopedLock hold(mouseLock);
    return mouse.limits;
}

void refreshmouse() {
    const ScopedLock hold(mouseLock);
    mouse.published = mouse.state;
}

MouseState publishedmouse() {
    const ScopedLock hold(mouseLock);
    return mouse.published;
}

int32_t showmousecount() {
    const ScopedLock hold(mouseLock);
    return ++mouse.showCount;
}

int32_t hidemousecount() {
    const ScopedLock hold(mouseLock);
    return --mouse.showCount;
}

void setmousepresscallback(void (*callback)(uint32_t buttons)) {
    pressCallback = callback;
}

void updatemouse(int32_t x, int32_t y, uint32_t buttons, bool pressed) {
    {
        const ScopedLock hold(mouseLock);
        if (!mouse.enabled) return;
        mouse.state.buttons = buttons;
        if (moveWithinLimits(x, y)) setpointerpos();
    }
    // Called after mouseLock is released, so a slow callback does not hold up readers. The single
    // load keeps the tested pointer and the called one the same.
    if (const auto callback = pressCallback.load(); callback && pressed) callback(buttons);
}

void addmousehandlers() {
    using enum platform::MessageId;
    for (const WinMessageId id :
         {LeftDown, MiddleDown, RightDown, LeftDoubleClick, MiddleDoubleClick, RightDoubleClick}) {
        addwinmessagehandler(id, lib_mbutton);
    }
    for (const WinMessageId id : {LeftUp, MiddleUp, RightUp, PointerMove}) addwinmessagehandler(id, lib_mouse);
}
