/*
 * Counts frames in one shared meter. Once TIMERHZ ticks have passed, the count becomes the newest
 * rate in the history and the average is renewed. The counting functions all feed this meter, so a
 * frame must go through just one of them or it counts twice.
 */
#include "lib/cmn/core/frame_rate.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/text_console.h"
#include "lib/win/core/timer.h"

namespace {

constexpr int32_t kPrintingDebugLevel = 3;

struct FrameRateMeter {
    int32_t frames = 0;
    int32_t secondStart = 0;
    std::array<int32_t, 8> history{};  // oldest first
    int32_t average = 0;
    int32_t lastPrint = 0;
};

FrameRateMeter meter;

void closeSecond(int32_t now) {
    const int32_t rate = meter.frames * kFixedOne;
    // With no average yet, the first rate fills all eight slots: 60 frames give an average of 60
    // at once, not 60 / 8 = 7.5.
    if (meter.average == 0) meter.history.fill(rate);
    *std::shift_left(meter.history.begin(), meter.history.end(), 1) = rate;
    // In 16.16, eight rates of 4096 already add up to 2^31, so the sum needs 64 bits.
    meter.average = std::accumulate(meter.history.begin(), meter.history.end(), int64_t{0}) / std::ssize(meter.history);
    meter.frames = 0;
    meter.secondStart = now;
}

std::string withTenths(int32_t rate) {
    // The tenths are cut, not rounded: 59.96 prints as 59.9.
    return formattext("%2d.%d", rate / kFixedOne, rate % kFixedOne * 10 / kFixedOne);
}

}  // namespace

int32_t doframerate(int32_t x, int32_t y, FrameRatePrinter print, int32_t intervalSeconds) {
    ++meter.frames;
    const int32_t second = TIMERHZ;
    if (second == 0) abortmessage("framerate - TIMERHZ NOT SET!\n");

    const int32_t now = taskticks;
    const int32_t elapsed = now - meter.secondStart;
    // A negative span means that the tick count went back, so counting starts afresh from now.
    if (elapsed >= second || elapsed < 0) closeSecond(now);

    if (print && (intervalSeconds <= 0 || now - meter.lastPrint >= intervalSeconds * second)) {
        meter.lastPrint = now;
        print(x, y,
              formattext("rate=%s  avg=%s  %d \n", withTenths(meter.history.back()), withTenths(meter.average), now));
    }
    return meter.average;
}

void resetframerate() {
    meter = {.secondStart = taskticks};
}

int32_t monoframerate() {
    return doframerate(0, 0, debuglevel >= kPrintingDebugLevel ? monowriteat : nullptr, 0);
}

int32_t quietframerate() {
    return doframerate(0, 0, nullptr, 0);
}

int32_t textframerate() {
    return doframerate(0, 0, frameratetexthook, 0);
}
