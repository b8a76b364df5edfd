// Runs the whole game on the virtual platform and plays a script against it.

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/shell/app/game_main.h"
#include "platform/module.h"
#include "platform/settings.h"
#include "platform/virtual/simulation.h"
#include "tools/playtest/player.h"
#include "tools/playtest/recording.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kFrameMs = 30;

// The keys are also the names that --renderer accepts, so the lookup by the chosen name cannot
// fail. The texts go into the settings file as they stand.
const std::map<std::string, std::string> kRendererSettings = {
    {"software", "Hardware Acceleration = 0\n"},
    {"d3d", "Glaven Driver = glyd\nGroup = d3d\n"},
    {"powervr", "Glaven Driver = orbit\nGroup = nec\n"},
};

struct Options {
    fs::path script;
    uint64_t seed = 0;
    fs::path folder;
    std::string renderer = "software";
    fs::path recording;
    int padButtons = 0;
};

// CLI11 keeps references to these fields and fills them while parsing, so the options must outlive
// the parse.
void describeOptions(CLI::App& app, Options& options) {
    app.add_option("SCRIPT", options.script, "One command a line")->required()->check(CLI::ExistingFile);
    app.add_option("--seed", options.seed, "One seed and script always give the same run");
    app.add_option("--dir", options.folder, "The start folder; a fresh temporary one by default");
    app.add_option("--renderer", options.renderer)->check(CLI::IsMember(kRendererSettings))->capture_default_str();
    app.add_option("--wav", options.recording, "Write what is heard to this file");
    // The player keeps the buttons as bits of one 32-bit mask, hence the upper limit.
    app.add_option("--pad", options.padButtons, "Plug in a pad with this many buttons and one stick")
        ->check(CLI::Range(1, 32));
}

fs::path freshFolder() {
    std::string name = fs::temp_directory_path() / "playtest-XXXXXX";
    // mkdtemp writes the real name over the X's, so name holds the new folder's path afterwards.
    return mkdtemp(name.data()) ? name : "";
}

// A folder that has its own settings keeps them.
void enterStartFolder(const Options& options, const fs::path& gameFolder) {
    const fs::path folder = options.folder.empty() ? freshFolder() : options.folder;
    fs::create_directories(folder);
    fs::current_path(folder);
    // Looked up in the folder just entered. Where the file exists, --renderer has no effect.
    if (fs::exists(platform::kSettingsFileName)) return;
    std::ofstream(fs::path(platform::kSettingsFileName))
        << "Language = english\nCD Drive = " << gameFolder.string() << "/\n"
        << kRendererSettings.at(options.renderer);
}

}  // namespace

// The order matters: paths given on the command line are relative to the folder the program was
// started in, so the script and the recording are opened before enterStartFolder changes it.
int main(int count, char** arguments) {
    CLI::App app("Plays a script against the whole game, on a virtual clock");
    Options options;
    describeOptions(app, options);
    CLI11_PARSE(app, count, arguments);
    std::ifstream script(options.script);

    // Goes by the program's own place, not the current folder: /x/bin/playtest gives /x/game, and
    // the recorder is then /x/bin/recorder.dll.
    const fs::path gameFolder = fs::canonical("/proc/self/exe").parent_path().parent_path() / "game";
    // Taken before the folder changes, so that pictures land where the user started the program.
    const fs::path pictureFolder = fs::current_path();
    platform::setProgramFolder(gameFolder.string());
    platform::simulation::setCycleOffset(options.seed);
    platform::simulation::setIdleStep(kFrameMs);
    playtest::recordSound(gameFolder.parent_path() / "bin/recorder.dll", options.recording);
    enterStartFolder(options, gameFolder);
    // Plugged in before the game starts, which is when the game looks for its controllers.
    if (options.padButtons > 0) {
        platform::simulation::plugJoystick(0, {{.name = "Pad", .buttonCount = options.padButtons, .axisCount = 2}});
    }
    // The script plays on a thread of its own, which ends the process, while the game keeps the
    // main thread.
    playtest::startPlaying(playtest::readScript(script), pictureFolder);
    runGame({});
}
