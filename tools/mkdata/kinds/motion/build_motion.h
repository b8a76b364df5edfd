// Builds every clip of the game, and the move table that names them, from assets/motion.
#pragma once

#include <string_view>

#include "tools/mkdata/core/build.h"

namespace mkdata {

constexpr std::string_view kMotionArchivePath = "cmn/ai/moai.viv";
constexpr std::string_view kMoveTablePath = "cmn/ai/aiseqs.tbi";

void buildMotion(Build& build);

}  // namespace mkdata
