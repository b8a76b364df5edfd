// The program's window as a 3D driver module sees it. A module uses no symbol of the program, so everything that
// differs between the real and the virtual platform reaches it through this interface.
#pragma once

#include "platform/keys.h"
#include "platform/window.h"

namespace platform {

class ModuleWindow {
public:
    // False when the window is closed.
    virtual bool post(const WindowMessage& message) = 0;
    virtual void bringToFront() = 0;
    virtual void show(const Picture& picture) = 0;
    virtual bool keyHeld(ScanCode key) = 0;

    // An automatic event: the module waits on it after posting a request, and its handler signals it.
    virtual void signalRequestDone() = 0;
    virtual void waitUntilRequestDone() = 0;

    virtual void waitForRefresh() = 0;
    // Waits only as long as it takes to keep flips to the display's rate.
    virtual void waitBeforeFlip() = 0;

protected:
    ~ModuleWindow() = default;
};

}  // namespace platform
