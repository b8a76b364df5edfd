// A meter that counts drawn frames against the library timer. Rates are frames a second in 16.16, averaged over eight
// seconds. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

using FrameRatePrinter = void (*)(int32_t x, int32_t y, std::string_view text);

// Counts one frame and returns the average. Prints, given a printer, every `intervalSeconds` (0: on every call).
int32_t doframerate(int32_t x, int32_t y, FrameRatePrinter print, int32_t intervalSeconds);
void resetframerate();

// Installed by the font code: draws a text relative to the display's origin.
inline FrameRatePrinter frameratetexthook = nullptr;

int32_t monoframerate();
int32_t quietframerate();
int32_t textframerate();
