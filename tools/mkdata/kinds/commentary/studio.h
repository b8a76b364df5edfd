// Speaks texts with Flite, in the commentary's two voices. Everything is ordered first and then recorded in one go, so
// that all cores can be used and a text is spoken only once.
#pragma once

#include <compare>
#include <map>
#include <set>
#include <string>

#include "tools/mkdata/sound/encoders.h"

namespace mkdata {

constexpr int32_t kStudioRate = 16000;

enum class Speaker { Commentator, Pundit };

// A text without words is a short silence, and one with an exclamation mark is spoken in a raised voice.
struct Take {
    Speaker speaker = Speaker::Commentator;
    std::string text;  // ASCII

    auto operator<=>(const Take&) const = default;
};

using Recordings = std::map<Take, Samples>;

// Forks, so no other thread may be running.
Recordings recordTakes(const std::set<Take>& takes);

Samples resampled(const Samples& recording, int32_t rate);

}  // namespace mkdata
