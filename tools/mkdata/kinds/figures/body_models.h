// The figures' model files and their light maps, skinned to the motion library's skeleton.
#pragma once

#include "tools/mkdata/core/build.h"

namespace mkdata::figures {

// From afar, the whole shirt is one picture: the back, then the front, above a strip for the sleeves.
constexpr int kLowShirtWidth = 48;
constexpr int kLowShirtHeight = 28;
constexpr int kLowShirtBodyHeight = 24;

constexpr std::string_view kModelArchivePath = "player/models/hmlsh.big";

void buildModels(Build& build);

}  // namespace mkdata::figures
