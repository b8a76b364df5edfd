// Turns SDL's input events into window messages and joystick snapshots. The window thread only.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/window.h"

namespace platform {

class InputTranslator {
public:
    // None for an event that is not from the keyboard or the pointer.
    std::vector<WindowMessage> translate(const SDL_Event& event);

private:
    std::vector<WindowMessage> translateKey(const SDL_KeyboardEvent& event);
    std::vector<WindowMessage> translateText(std::string_view utf8) const;
    std::vector<WindowMessage> translateButton(const SDL_MouseButtonEvent& event);

    ScanCode lastKey_ = ScanCode::None;
    uint32_t buttons_ = 0;
};

// Opens the devices that are new, drops those that have gone and takes a fresh reading of each.
void refreshJoysticks();
void closeJoysticks();

}  // namespace platform
