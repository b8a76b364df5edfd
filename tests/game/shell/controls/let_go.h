// The keyboard and the pointer keep what they hold from one window to the next, as they do from one screen to the
// next: a key still down as a case ends stays down, and presses that nobody read wait in the ring. A case that needs a
// clean start calls this once its window is open.
#pragma once

#include <cstdint>

#include "lib/win/core/keyboard.h"
#include "lib/win/core/mouse.h"
#include "platform/clock.h"
#include "platform/window.h"

// As after the window lost the focus and got it back (which lets go of every key), with the ring empty and no pointer
// button down.
inline void letGoOfEverything() {
    for (const uintptr_t active : {0, 1}) {
        platform::postMessage({platform::MessageId::Activate, active});
        platform::sleep(1);
    }
    flushkeys();
    const MouseState mouse = getmouse();
    platform::postMessage(platform::pointerMessage(platform::MessageId::PointerMove, mouse.x, mouse.y, 0));
    platform::sleep(1);
}
