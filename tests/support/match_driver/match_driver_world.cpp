#include "tests/support/match_driver/match_driver_world.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "game/data/match_setup.h"
#include "game/match/engine/engine_state.h"
#include "game/present/camera/camera.h"
#include "game/present/camera/camera_record.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/shell/app/machine.h"
#include "game/shell/app/match_driver.h"
#include "lib/win/gfx/display.h"

void resetDriverWorld() {
    // Assigning a fresh value also empties the log, the answer queues and the stored callbacks.
    // The object stays where it is, so the address of `driverWorld.window` does not change.
    driverWorld = {};
    matchsettings = {};
    enginestate = {};
    scenesettings = {};
    cpurating = 0;
    displaysize = {.width = 640, .height = 480, .depth = 16};
    MATCH_camera = nullptr;
    MATCH_camerapreset = CameraKind::Side;
}

std::vector<std::string> callsOf(std::string_view prefix) {
    std::vector<std::string> picked;
    // The prefix is compared by characters, not by whole names: "R3DTEX" picks "R3DTEXT_init" as
    // well as "R3DTEX_free".
    std::ranges::copy_if(driverWorld.calls, std::back_inserter(picked),
                         [&](const std::string& line) { return line.starts_with(prefix); });
    return picked;
}

std::optional<size_t> indexOf(std::string_view line) {
    const auto found = std::ranges::find(driverWorld.calls, line);
    if (found == driverWorld.calls.end()) return std::nullopt;
    return static_cast<size_t>(found - driverWorld.calls.begin());
}

void noteCall(std::string line) {
    driverWorld.calls.push_back(std::move(line));
}

std::string hexColour(uint32_t colour) {
    char text[16];
    // Six digits is a minimum: 0x21 gives "0x000021", while a value above 0xFFFFFF takes up to
    // eight, which still fits the buffer.
    std::snprintf(text, sizeof text, "0x%06X", colour);
    return text;
}
