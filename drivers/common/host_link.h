// A 3D driver module's link to the program: its copy of the services, the requests through which it works on the window
// thread, and its way of giving up. The main thread waits while a request runs, so only one side is ever active.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/glavn/driver_interface.h"
#include "platform/gl/module_window.h"

// Each gives false on failure.
struct DisplayRequestHandlers {
    bool (*create)() = nullptr;
    bool (*setMode)(int32_t mode, int32_t buffers) = nullptr;
    bool (*release)() = nullptr;
};

struct HostLink {
    DriverServices services;
    platform::ModuleWindow* window = nullptr;
};

extern HostLink host;

// Handles the states that hand over the services and the window; false for any other.
bool setHostState(DriverStateId id, DriverStateValue value);

// Takes the window from the services when they offer one. Null when there is none.
platform::ModuleWindow* findMainWindow();

// Requests then run on the window thread; without `viaWindowThread`, or a service to register with, on the caller's.
void openDisplayRequests(const DisplayRequestHandlers& handlers, bool viaWindowThread);
// Runs one of the three display messages and waits for its result.
bool runDisplayRequest(WinMessageId id, int32_t mode = 0, int32_t buffers = 0);
void unregisterDisplayHandlers();
bool isServingRequest();  // on the window thread, with the main thread waiting

// The services, or nothing where the program offers none.
void notifyLock(bool locked);
void shareDisplay(const platform::DisplayDevice* device);
bool keepWaiting();  // lets the program run its tasks; false when it asks the module to stop waiting

// Restores the module, hands the text to the program and ends the process with exit code 1. It returns only when
// another report is under way, so every caller goes on to return its failure value.
void reportFatalError(const std::string& text);

// The decimal value of an environment variable.
std::optional<int32_t> environmentNumber(std::string_view name);
