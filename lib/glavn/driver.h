// The 3D driver module in use: loading it, and the entry points through which the game draws. Main thread only.
//
//     setdriverstate(DriverStateId::Cull, DriverCull::None);
//     glaven.drawquad(a, b, c, d);
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/glavn/driver_interface.h"

// The active entry points; all null while no module is selected.
extern GlavenInterface glaven;

// Takes a number, flag, enumerator or pointer. False when the module refuses it, or when there is no module.
template <typename Value = int32_t>
bool setdriverstate(DriverStateId id, Value value = {}) {
    return glaven.setstate && glaven.setstate(id, toDriverStateValue(value)) != 0;
}

// Loads the module of that name, or else of that name with "a" appended, and binds its entry points. False when there
// is none, and for a module of another interface version, which nevertheless stays bound.
bool GLAVEN_opendll(std::string_view name);

// Replaces the module in use. The variable "GLAVEN_DRIVERNAME" overrides the name unless that starts with '!'.
bool selectdriver(std::string_view name);
void closedriver();
bool is3dfxdriver();

// Slots keep modules with their entry points; slot 0 is empty, and stands for any number out of range.
void selectdriverslot(int32_t slot);
void storedriverslot(int32_t slot);
int32_t getdriverslot();
int32_t countdriverslots();

// The index of the first usable mode with room for more than `buffers` buffers, or 0 when there is none.
int32_t finddrivermode(int32_t width, int32_t height, int32_t depth, int32_t buffers, bool depthBuffer);

// While the cache is in place, setting a state to the value it already has does not reach the module.
void cachestates();
void uncachestates();
DriverStateValue getcachedstate(DriverStateId id);  // -1 until the cache has passed a value on
