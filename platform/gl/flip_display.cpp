/*
 * Owns the surface chain and hands the front surface's pixels to the window after a mode change, a
 * flip or a reported write.
 */
#include "platform/gl/flip_display.h"

#include <algorithm>

namespace platform {

FlipDisplay::Result FlipDisplay::setFullScreen(const DisplayMode& mode, int buffers) {
    releaseSurfaces();
    if (std::ranges::find(kModes, mode) == kModes.end()) return Result::UnsupportedMode;
    if (buffers > kLongestChain) return Result::OutOfVideoMemory;
    // A request for no buffers still yields a front surface.
    chain_.assign(std::max(buffers, 1), Surface(mode.width, mode.height, mode.bitsPerPixel));
    windowed_ = false;
    surfaceChanged(chain_[0]);
    return Result::Done;
}

FlipDisplay::Result FlipDisplay::setWindowed(const DisplayMode& mode) {
    const Result result = setFullScreen(mode, 2);
    // Set afterwards, because `setFullScreen` resets it on success.
    windowed_ = true;
    return result;
}

void FlipDisplay::flip() {
    if (!back()) return;
    if (windowed_) {
        chain_[0].blit(chain_[0].bounds(), chain_[1], chain_[1].bounds());
    } else {
        // Swapping neighbours rotates the chain: pixels A, B, C become B, C, A, so the old front
        // ends up last.
        for (size_t i = 1; i < chain_.size(); ++i) chain_[i - 1].swapPixels(chain_[i]);
    }
    window_.waitBeforeFlip();
    surfaceChanged(chain_[0]);
}

void FlipDisplay::surfaceChanged(const Surface& surface) {
    if (&surface == front()) window_.show({.size = {surface.width(), surface.height()}, .pixels = surface.pixels()});
}

}  // namespace platform
