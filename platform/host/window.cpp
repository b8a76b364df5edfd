#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/host/input.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "platform/shown_picture.h"

namespace platform {
namespace {

constexpr Size kUnknownDesktop = {1024, 768};
constexpr int kTitleBarHeight = 32;

// What other threads leave for the window thread.
struct Mailbox {
    std::mutex mutex;
    bool open = false;
    bool wakePending = false;
    std::deque<WindowMessage> messages;
    ShownPicture picture;
    bool repaint = false;
    bool raise = false;
    std::optional<SDL_Point> warp;
    Size desktop = kUnknownDesktop;
};

// The window thread's own.
struct Screen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Size textureSize;
    PictureFormat textureFormat = PictureFormat::Rgb565;
    bool textureFilled = false;
    std::vector<uint32_t> colours;       // an 8-bit picture, turned into true colour
    std::vector<uint8_t> changedPixels;  // what changed of a 16-bit one, which the texture takes as it is
    InputTranslator input;
};

// Never destroyed: the window thread still runs while the process exits.
Mailbox& mailbox = *new Mailbox;
Screen& screen = *new Screen;

// The caller holds the mailbox.
void wakeWindowThread() {
    if (!mailbox.open || std::exchange(mailbox.wakePending, true)) return;
    SDL_Event wake = {.type = SDL_USEREVENT};
    SDL_PushEvent(&wake);
}

bool hasDisplay() {
    return environmentValue("DISPLAY") || environmentValue("WAYLAND_DISPLAY");
}

// Outside a desktop login, with neither display named nor the folder where a Wayland server would be found, no
// display can be reached: asking SDL then only has the Wayland library print that XDG_RUNTIME_DIR is not set.
bool noDisplayCanBeReached() {
    return !hasDisplay() && !environmentValue("XDG_RUNTIME_DIR") && !environmentValue("SDL_VIDEODRIVER");
}

// With no display SDL falls back on a driver that shows nothing, which only someone who named it can want.
bool showsNothing() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !environmentValue("SDL_VIDEODRIVER");
}

bool refuseWindow(std::string_view reason) {
    std::cerr << "Cannot open a window: " << reason << '\n';
    return false;
}

int largestWholeScale(Size picture) {
    SDL_Rect room = {};
    SDL_GetDisplayUsableBounds(0, &room);
    return std::max(1, std::min(room.w / picture.width, (room.h - kTitleBarHeight) / picture.height));
}

void fitTexture(Size size, PictureFormat format) {
    if (size == screen.textureSize && format == screen.textureFormat) return;
    if (screen.texture) SDL_DestroyTexture(screen.texture);
    const uint32_t texels = format == PictureFormat::Rgb565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    screen.texture = SDL_CreateTexture(screen.renderer, texels, SDL_TEXTUREACCESS_STREAMING, size.width, size.height);
    screen.textureSize = size;
    screen.textureFormat = format;
    screen.textureFilled = false;
    // This keeps the aspect, and makes SDL report the pointer in the picture's pixels.
    SDL_RenderSetLogicalSize(screen.renderer, size.width, size.height);
}

void upload(PictureArea changed) {
    if (changed.width <= 0 || changed.height <= 0) return;
    const SDL_Rect rect = {changed.x, changed.y, changed.width, changed.height};
    if (screen.textureFormat == PictureFormat::Rgb565) {
        SDL_UpdateTexture(screen.texture, &rect, screen.changedPixels.data(), changed.width * 2);
    } else {
        const size_t first = static_cast<size_t>(changed.y * screen.textureSize.width + changed.x);
        SDL_UpdateTexture(screen.texture, &rect, &screen.colours[first], screen.textureSize.width * 4);
    }
    screen.textureFilled = true;
}

void paint(Size size, PictureFormat format, PictureArea changed) {
    SDL_RenderClear(screen.renderer);
    if (size.width > 0 && size.height > 0) {
        fitTexture(size, format);
        // Whole multiples stay crisp; any other scale would make some pixels wider than their neighbours.
        float scale = 1;
        SDL_RenderGetScale(screen.renderer, &scale, nullptr);
        SDL_SetTextureScaleMode(screen.texture,
                                scale == SDL_floorf(scale) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        upload(changed);
        if (screen.textureFilled) SDL_RenderCopy(screen.renderer, screen.texture, nullptr, nullptr);
    }
    SDL_RenderPresent(screen.renderer);
}

void warpTo(SDL_Point point) {
    // A pointer that is elsewhere on the desktop is the user's.
    if (SDL_GetMouseFocus() != screen.window) return;
    SDL_RenderLogicalToWindow(screen.renderer, static_cast<float>(point.x), static_cast<float>(point.y), &point.x,
                              &point.y);
    SDL_WarpMouseInWindow(screen.window, point.x, point.y);
}

// Only what changed is converted and sent to the texture: most frames of the menus change a part of the picture.
void serveRequests() {
    std::unique_lock guard(mailbox.mutex);
    const bool raise = std::exchange(mailbox.raise, false);
    const std::optional<SDL_Point> warp = std::exchange(mailbox.warp, std::nullopt);
    const Size size = mailbox.picture.size();
    const PictureFormat format = mailbox.picture.format();
    PictureArea changed = mailbox.picture.takeChanges();
    // A new texture takes the whole picture.
    if (!screen.textureFilled || size != screen.textureSize || format != screen.textureFormat)
        changed = {0, 0, size.width, size.height};
    const bool repaint = std::exchange(mailbox.repaint, false) || (changed.width > 0 && changed.height > 0);
    if (format == PictureFormat::Rgb565) {
        mailbox.picture.copyPixels(changed, screen.changedPixels);
    } else {
        mailbox.picture.toTrueColour(screen.colours, changed);
    }
    guard.unlock();

    if (raise) SDL_RaiseWindow(screen.window);
    if (warp) warpTo(*warp);
    if (repaint) paint(size, format, changed);
}

// The caller holds the mailbox.
void handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: mailbox.messages.push_back({MessageId::Activate, 1}); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: mailbox.messages.push_back({MessageId::Activate, 0}); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: mailbox.repaint = true; break;
        default: break;
    }
}

void handleEvent(const SDL_Event& event) {
    if (event.type >= SDL_JOYAXISMOTION && event.type <= SDL_JOYDEVICEREMOVED) return refreshJoysticks();
    std::scoped_lock guard(mailbox.mutex);
    switch (event.type) {
        case SDL_USEREVENT: mailbox.wakePending = false; break;
        case SDL_QUIT: mailbox.messages.push_back({MessageId::Close}); break;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
        default: std::ranges::copy(screen.input.translate(event), std::back_inserter(mailbox.messages));
    }
}

std::optional<WindowMessage> takeMessage() {
    std::scoped_lock guard(mailbox.mutex);
    if (mailbox.messages.empty()) return std::nullopt;
    const WindowMessage message = mailbox.messages.front();
    mailbox.messages.pop_front();
    return message;
}

}  // namespace

bool openWindow(std::string_view title, Size picture) {
    if (noDisplayCanBeReached()) return refuseWindow("there is no display");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return refuseWindow(SDL_GetError());
    if (showsNothing()) return refuseWindow("there is no display");

    const int scale = largestWholeScale(picture);
    const bool fullscreen = settingNumber("Fullscreen").value_or(0) != 0;
    // Hidden until its renderer is made: an OpenGL renderer puts a new window in the place of the first, which would
    // otherwise show on the desktop and vanish at once.
    const uint32_t flags = (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE) | SDL_WINDOW_HIDDEN;
    screen.window = SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     picture.width * scale, picture.height * scale, flags);
    if (screen.window) screen.renderer = SDL_CreateRenderer(screen.window, -1, 0);
    if (!screen.renderer) return refuseWindow(SDL_GetError());
    fitTexture(picture, PictureFormat::Rgb565);
    SDL_ShowWindow(screen.window);
    SDL_ShowCursor(SDL_DISABLE);
    // A pad is read as it stands, whichever window has the focus: SDL would otherwise hold back what moves while the
    // window lacks it, which without a window manager it always does.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) refreshJoysticks();

    std::scoped_lock guard(mailbox.mutex);
    if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(0, &mode) == 0) mailbox.desktop = {mode.w, mode.h};
    mailbox.open = true;
    mailbox.wakePending = false;
    // Without a window manager no focus ever arrives, and the game must run all the same.
    mailbox.messages = {{MessageId::Activate, 1}};
    return true;
}

void closeWindow() {
    {
        std::scoped_lock guard(mailbox.mutex);
        if (!std::exchange(mailbox.open, false)) return;
    }
    closeJoysticks();
    SDL_DestroyRenderer(screen.renderer);
    SDL_DestroyWindow(screen.window);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_VIDEO);
    SDL_TLSCleanup();  // SDL did not start this thread, so it would never free what it keeps for it
    screen = {};
}

WindowMessage nextMessage() {
    for (;;) {
        if (const auto message = takeMessage()) return *message;
        SDL_Event event;
        for (int got = SDL_WaitEvent(&event); got; got = SDL_PollEvent(&event)) handleEvent(event);
        serveRequests();
    }
}

bool postMessage(const WindowMessage& message) {
    std::scoped_lock guard(mailbox.mutex);
    if (mailbox.open) mailbox.messages.push_back(message);
    wakeWindowThread();
    return mailbox.open;
}

void raiseWindow() {
    std::scoped_lock guard(mailbox.mutex);
    mailbox.raise = true;
    wakeWindowThread();
}

void warpPointer(int x, int y) {
    std::scoped_lock guard(mailbox.mutex);
    mailbox.warp = {x, y};
    wakeWindowThread();
}

Size desktopSize() {
    std::scoped_lock guard(mailbox.mutex);
    return mailbox.desktop;
}

void showPicture(const Picture& picture, PictureArea changed) {
    std::scoped_lock guard(mailbox.mutex);
    mailbox.picture.update(picture, changed);
    wakeWindowThread();
}

void messageBox(std::string_view caption, std::string_view text) {
    std::cerr << caption << '\n' << text << '\n';
    if (!hasDisplay()) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, std::string(caption).c_str(), std::string(text).c_str(), nullptr);
}

}  // namespace platform
