// The process and its surroundings: the single-instance lock, the environment, the message box and the ways out.
// Any thread may call these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// False when another process that started in the same folder holds the name. The claim ends with the process.
bool claimInstance(std::string_view name);

std::optional<std::string> environmentValue(std::string_view name);
void setEnvironmentValue(std::string_view name, std::string_view value);

// Always writes caption and text to standard error; with a display it also shows a box and waits for the user.
void messageBox(std::string_view caption, std::string_view text);

// Writes the text to standard error and stops in the debugger. Without one the process ends.
void breakIntoDebugger(std::string_view text);

// The system's number for this process. A copy made by fork has a number of its own.
uint32_t processId();

// Runs the functions registered with std::atexit and flushes the output.
[[noreturn]] void exitProcess(int code);

// Only flushes the output.
[[noreturn]] void exitImmediately(int code);

}  // namespace platform
