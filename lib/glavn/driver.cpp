/*
 * Loads a driver module and binds its entry points into `glaven`, the table through which drawing
 * calls reach it. The live module and table are working copies: slots keep others aside, and
 * storing or selecting a slot copies between the two. Slot 0 is never stored to, so selecting it
 * empties the live table. State caching is optional and works by putting a function of its own in
 * place of the table's `setstate`.
 */
#include "lib/glavn/driver.h"

#include <array>
#include <cstdio>
#include <string>

#include "platform/module.h"
#include "platform/process.h"

GlavenInterface glaven;

namespace {

constexpr int32_t kSlotCount = 8;
constexpr size_t kCachedStateCount = 1024;
// Marks a state that has not been recorded; `getcachedstate` also gives it for ids outside the
// table.
constexpr DriverStateValue kNothingCached = -1;

struct DriverSlot {
    platform::Module* module = nullptr;
    GlavenInterface entries;
};

struct LoadedDrivers {
    platform::Module* module = nullptr;
    bool is3dfx = false;
    int32_t currentSlot = 0;
    std::array<DriverSlot, kSlotCount> slots;
};

struct StateCache {
    StateCache() { values.fill(kNothingCached); }

    // Null for an id of 1024 or more; such states are passed to the driver each time.
    DriverStateValue* find(DriverStateId id) {
        const auto index = static_cast<size_t>(id);
        return index < values.size() ? &values[index] : nullptr;
    }

    std::array<DriverStateValue, kCachedStateCount> values;
    decltype(GlavenInterface::setstate) passOn = nullptr;
};

LoadedDrivers drivers;
StateCache cache;

int32_t validSlot(int32_t slot) {
    // Out-of-range numbers such as -1 or 8 fall back to the empty slot 0.
    return slot >= 0 && slot < kSlotCount ? slot : 0;
}

void bindEntryPoints(platform::Module* module) {
// Builds the exported name from the entry and the byte count of its parameters: `setstate` with 8
// bytes would be looked up as _GLAVEN_setstate@8.
#define GLAVEN_BIND(Result, name, bytes, parameters) \
    glaven.name = reinterpret_cast<decltype(glaven.name)>(platform::findEntry(module, "_GLAVEN_" #name "@" #bytes));
    GLAVEN_ENTRY_POINTS(GLAVEN_BIND)
#undef GLAVEN_BIND
    glaven.idle = nullptr;
}

bool checkIdentity(const DriverAbout& about) {
    drivers.is3dfx = about.identity == driverIdentity("3DFX") || about.identity == driverIdentity("3DF2");
    // On a mismatch `GLAVEN_opendll` returns false, yet the module stays loaded and bound.
    if (about.version == kGlavenVersion) return true;
    std::printf(
        "GLAVEN_opendll - DRIVER VERSION MISMATCH.\nLIBRARY WANTS 104. YOUR MODULE IS %d.\n"
        "USING 103 WILL WORK EXCEPT FOR ABOUTDISPLAYMODES\n",
        about.version);
    return false;
}

DriverStateValue setStateThroughCache(DriverStateId id, DriverStateValue value) {
    DriverStateValue* cached = cache.find(id);
    // An unchanged value is answered with 1, as if accepted, without a call to the driver.
    if (cached && *cached == value) return 1;
    const DriverStateValue answer = cache.passOn(id, value);
    // A refused value, answered with 0, is not recorded, so the same request reaches the driver
    // again next time.
    if (cached && answer) *cached = value;
    return answer;
}

}  // namespace

bool GLAVEN_opendll(std::string_view name) {
    platform::Module* module = platform::loadModule(name);
    // A second try with an "a" appended to the name, for when the plain one cannot be loaded.
    if (!module) module = platform::loadModule(std::string(name) + "a");
    if (!module) return false;

    drivers.module = module;
    drivers.is3dfx = false;
    bindEntryPoints(module);
    // The wanted version is announced before `about` is asked for. A driver without `about` is
    // accepted unchecked.
    setdriverstate(DriverStateId::InterfaceVersion, kGlavenVersion);
    const DriverAbout* about = glaven.about ? glaven.about() : nullptr;
    return !about || checkIdentity(*about);
}

bool selectdriver(std::string_view name) {
    // A leading '!' forces the name: "!abc" opens "abc" even when the environment variable is set,
    // while plain "abc" gives way to it.
    const std::string chosen = name.starts_with('!')
                                   ? std::string(name.substr(1))
                                   : platform::environmentValue("GLAVEN_DRIVERNAME").value_or(std::string(name));
    if (drivers.currentSlot == 0) drivers.currentSlot = 1;
    if (drivers.module) closedriver();
    return GLAVEN_opendll(chosen);
}

void closedriver() {
    platform::freeModule(drivers.module);
    // Read before slot 0 is selected, which changes the current slot. Storing the emptied table
    // back then clears the entries that pointed into the freed module.
    const int32_t emptied = drivers.currentSlot;
    selectdriverslot(0);
    storedriverslot(emptied);
}

bool is3dfxdriver() {
    return drivers.is3dfx;
}

void selectdriverslot(int32_t slot) {
    // The live table is overwritten without being saved, so a driver still wanted must be stored
    // first.
    drivers.currentSlot = validSlot(slot);
    drivers.module = drivers.slots[drivers.currentSlot].module;
    glaven = drivers.slots[drivers.currentSlot].entries;
}

void storedriverslot(int32_t slot) {
    // `closedriver` relies on slot 0 being empty.
    if (validSlot(slot) != 0) drivers.slots[slot] = {drivers.module, glaven};
}

int32_t getdriverslot() {
    return drivers.currentSlot;
}

int32_t countdriverslots() {
    return kSlotCount;
}

int32_t finddrivermode(int32_t width, int32_t height, int32_t depth, int32_t buffers, bool depthBuffer) {
    const DriverAbout* about = glaven.about ? glaven.about() : nullptr;
    if (!about || !about->modes) return 0;
    // Odd depths are rounded up to even, so 15 and 16 bits match each other while 24 stays apart.
    const auto roundedUp = [](int32_t bits) { return (bits + 1) & ~1; };
    // Modes are numbered from 1, which leaves 0 to mean that none was found.
    for (int32_t index = 1; index <= about->modeCount; ++index) {
        const DisplayMode& mode = about->modes[index];
        const bool matches =
            mode.width == width && mode.height == height && roundedUp(mode.bitsPerPixel) == roundedUp(depth);
        // The mode's count has to exceed `buffers`: a request for 1 needs a mode that reports at
        // least 2.
        if (matches && mode.valid && (depthBuffer ? mode.buffersWithDepth : mode.buffers) > buffers) return index;
    }
    return 0;
}

void cachestates() {
    // Installing the cache twice would make it pass calls on to itself without end.
    if (!glaven.setstate || glaven.setstate == setStateThroughCache) return;
    cache.passOn = glaven.setstate;
    glaven.setstate = setStateThroughCache;
}

void uncachestates() {
    // Restores the driver's function only while the live table still holds the cache, so another
    // table's entry is not overwritten.
    if (glaven.setstate == setStateThroughCache) glaven.setstate = cache.passOn;
}

DriverStateValue getcachedstate(DriverStateId id) {
    const DriverStateValue* cached = cache.find(id);
    return cached ? *cached : kNothingCached;
}
