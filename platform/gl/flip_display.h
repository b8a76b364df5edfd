// The display that the 3D driver modules draw on: one device with two 565 modes, and a chain of surfaces in plain
// memory that are never lost. A surface keeps its identity through a flip; only the memory behind it moves. One thread
// at a time.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gl/module_window.h"
#include "platform/gl/raster_types.h"
#include "platform/surfaces/display_device.h"

namespace platform {

struct PixelMasks {
    int bits = 0;
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
    uint32_t alpha = 0;
};

inline constexpr PixelMasks kMasks565 = {16, 0xF800, 0x07E0, 0x001F, 0};
inline constexpr PixelMasks kMasks1555 = {16, 0x7C00, 0x03E0, 0x001F, 0x8000};
inline constexpr PixelMasks kMasks4444 = {16, 0x0F00, 0x00F0, 0x000F, 0xF000};

inline RasterImage imageOf(Surface& surface) {
    return {surface.pixels(), surface.pitch(), surface.width(), surface.height()};
}

class FlipDisplay {
public:
    static constexpr std::array<const char*, 1> kDeviceNames = {"Primary Display Driver"};
    static constexpr std::array<DisplayMode, 2> kModes = {{{640, 480, 16}, {800, 600, 16}}};
    static constexpr PixelMasks kPixels = kMasks565;
    static constexpr int32_t kVideoMemory = 8 << 20;
    static constexpr int kLongestChain = 3;

    enum class Result { Done, UnsupportedMode, OutOfVideoMemory };

    explicit FlipDisplay(ModuleWindow& window) : window_(window) {}

    const DisplayDevice& device() const { return device_; }

    // Both replace the surfaces, and leave none when they fail. In a window the back buffer is copied, not flipped.
    Result setFullScreen(const DisplayMode& mode, int buffers);
    Result setWindowed(const DisplayMode& mode);
    void releaseSurfaces() { chain_.clear(); }

    // Null when there is none.
    Surface* front() { return chain_.empty() ? nullptr : &chain_[0]; }
    Surface* back() { return chain_.size() < 2 ? nullptr : &chain_[1]; }

    // Shows the back buffer, at most 60 times a second.
    void flip();
    // To be called after writing to a surface: a change to the front is shown at once.
    void surfaceChanged(const Surface& surface);
    void waitForVerticalBlank() { window_.waitForRefresh(); }

private:
    ModuleWindow& window_;
    DisplayDevice device_{kModes};
    std::vector<Surface> chain_;
    bool windowed_ = false;
};

}  // namespace platform
