// Plays a script against the running game, from a thread of its own. The virtual platform runs one thread at a time
// and switches only at waits, so this thread may look at whatever the game's main thread owns.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/playtest/script.h"

namespace playtest {

// Ends the process when the script ends or fails. However the process ends, a summary of the run is printed.
// Pictures with relative names go into `pictureFolder`.
void startPlaying(std::vector<Command> script, std::filesystem::path pictureFolder);

}  // namespace playtest
