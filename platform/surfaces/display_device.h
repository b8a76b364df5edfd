// An emulated full-screen display: a list of modes, the mode that is set and its palette. It never changes the
// desktop; showing a surface hands a copy to the program's window. The caller serialises its use.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/surfaces/surface.h"

namespace platform {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;  // 8, or 16 for 565
    bool operator==(const DisplayMode&) const = default;
};

inline constexpr std::array<DisplayMode, 2> kStandardDisplayModes{{{640, 480, 8}, {640, 480, 16}}};
inline constexpr int kDesktopBitsPerPixel = 16;

class DisplayDevice {
public:
    explicit DisplayDevice(std::span<const DisplayMode> modes) : modes_(modes) {}

    std::span<const DisplayMode> modes() const { return modes_; }
    const DisplayMode& mode() const { return mode_; }

    bool setMode(const DisplayMode& mode);  // false unless it is listed and can be shown
    void useDesktop(int width, int height) { mode_ = {width, height, kDesktopBitsPerPixel}; }

    void setPalette(int first, std::span<const uint32_t> colours);  // 0xRRGGBB
    void show(const Surface& surface, const SurfaceRect& changed) const;

private:
    std::span<const DisplayMode> modes_;
    DisplayMode mode_;
    std::array<uint32_t, 256> palette_{};
};

}  // namespace platform
