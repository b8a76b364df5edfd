// Gives the game a sound device that follows the virtual clock, and keeps what it plays.
#pragma once

#include <filesystem>

namespace playtest {

// Before the game starts. Without a file name the sound is mixed and dropped.
void recordSound(const std::filesystem::path& recorderModule, const std::filesystem::path& wavFile);

}  // namespace playtest
