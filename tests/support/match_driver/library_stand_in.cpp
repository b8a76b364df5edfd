/*
 * Answers the window, archive, mouse and display calls from objects in `driverWorld`, and defines
 * the globals `glaven` and `displaysize`. The `glaven` table is filled with lambdas that log under
 * a "glaven." prefix, which keeps a page flip through the table apart from a plain `pageflip` in
 * the log.
 */
#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/window.h"
#include "lib/glavn/driver.h"
#include "lib/win/core/mouse.h"
#include "lib/win/gfx/display.h"
#include "tests/support/match_driver/match_driver_world.h"

void freeinversetable() {
    noteCall("freeinversetable");
}

void pageflip() {
    noteCall("pageflip");
}

// Each entry's bytes are its name, kept in `driverWorld.archiveEntries`, so that whoever is handed one can tell which.
std::span<const uint8_t> locatebigentrybynamequiet(std::span<const uint8_t> archive, std::string_view name) {
    noteCall("locatebigentrybynamequiet " + archiveName(archive) + " " + std::string(name));
    for (const std::string& entry : driverWorld.archiveEntries) {
        // The span points into the string that `driverWorld` holds, so it stays valid only until
        // that list is changed or the world is reset.
        if (entry == name) return {reinterpret_cast<const uint8_t*>(entry.data()), entry.size()};
    }
    return {};
}

bool makeinversetable() {
    noteCall("makeinversetable");
    return true;
}

WIND* createwindow(int width, int height, int depth, MemType memory) {
    noteCall("createwindow " + number(width) + " " + number(height) + " " + number(depth) + " " + number(memory));
    // One window serves each call, whatever size is asked for; the arguments reach the log but not
    // the window's fields.
    return &driverWorld.window;
}

void purgewindow(WIND* window) {
    // Told apart by address. Nothing is freed, since the window is a member of `driverWorld`.
    if (window == &driverWorld.window) return noteCall("purgewindow");
    noteCall(window ? "purgewindow another window" : "purgewindow none");
}

void initmouse(int32_t displayWidth, int32_t displayHeight) {
    noteCall("initmouse " + number(displayWidth) + " " + number(displayHeight));
}

namespace {

// Bound on every path, so that a driver call on the software path is seen too.
GlavenInterface recordingDriver() {
    GlavenInterface driver{};
    driver.window = [](DriverSurface surface) {
        noteCall("glaven.window " + number(surface));
        return true;
    };
    driver.clearwindow = [] {
        noteCall("glaven.clearwindow");
        return true;
    };
    driver.flushwindow = [] {
        noteCall("glaven.flushwindow");
        return true;
    };
    driver.pageflip = [] {
        noteCall("glaven.pageflip");
        return true;
    };
    return driver;
}

}  // namespace

// Filled during static initialisation. The lambdas touch `driverWorld` only when they are called,
// so building the table does not depend on which global is constructed first.
GlavenInterface glaven = recordingDriver();
DisplaySize displaysize;

// Control returns to the caller after the report. Trailing newlines are dropped so that a test can
// compare the plain text: "bad file\n" is kept as "bad file" and logged as "abortmessage bad
// file".
void abortmessageat(const SourcePosition&, std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    driverWorld.reports.push_back(text);
    noteCall("abortmessage " + text);
}
