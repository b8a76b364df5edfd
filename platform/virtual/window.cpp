/*
 * Stands in for a real window: it queues posted messages, keeps the last picture shown and counts
 * refreshes. The window thread blocks in nextMessage through the scheduler, so a post by another
 * thread makes it ready for the next switch. A screenshot is read from the stored picture.
 */
#include "platform/window.h"

#include <deque>
#include <iostream>

#include "platform/process.h"
#include "platform/shown_picture.h"
#include "platform/virtual/scheduler.h"
#include "platform/virtual/simulation.h"

namespace platform {
namespace {

constexpr Size kDesktop = {1024, 768};

struct Window {
    bool open = false;
    std::deque<WindowMessage> messages;
    ShownPicture picture;
    uint64_t frames = 0;
    uint64_t lastRefresh = scheduler::kNever;
};

Window& window = *new Window;

}  // namespace

bool openWindow(std::string_view, Size) {
    window.open = true;
    // Drops what an earlier window left in the queue, then reports the keyboard focus.
    window.messages = {{MessageId::Activate, 1}};
    return true;
}

void closeWindow() {
    window.open = false;
}

WindowMessage nextMessage() {
    scheduler::waitUntil([] { return !window.messages.empty(); });
    const WindowMessage message = window.messages.front();
    window.messages.pop_front();
    return message;
}

bool postMessage(const WindowMessage& message) {
    if (window.open) window.messages.push_back(message);
    return window.open;
}

void raiseWindow() {}

void warpPointer(int, int) {}

Size desktopSize() {
    return kDesktop;
}

void showPicture(const Picture& picture, PictureArea changed) {
    window.picture.update(picture, changed);
    // Pictures at 17 and 33 ms both fall in refresh 1 and count as one frame; at 34 ms refresh 2
    // begins.
    const uint64_t refresh = scheduler::now() * 60 / 1000;
    if (refresh != window.lastRefresh) ++window.frames;
    window.lastRefresh = refresh;
}

void messageBox(std::string_view caption, std::string_view text) {
    std::cerr << caption << '\n' << text << '\n';
}

simulation::Screenshot simulation::screenshot() {
    Screenshot shot = {.size = window.picture.size()};
    window.picture.toTrueColour(shot.pixels);
    return shot;
}

uint64_t simulation::framesShown() {
    return window.frames;
}

}  // namespace platform
