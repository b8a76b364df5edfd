// The settings file, vant31.ini in the current folder: lines of "Name = value", which the game never writes. Names
// match without regard to case. It is read on first use; any thread may ask.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

constexpr std::string_view kSettingsFileName = "vant31.ini";

struct SettingsFile {
    bool exists = false;      // and can be read
    bool unreadable = false;  // it is there, but cannot be opened
    bool folder = false;      // a folder has its name
    int badLine = 0;          // the first line that cannot be parsed, 0 for none
};

// Reads the file (again).
SettingsFile loadSettings();

std::optional<std::string> settingText(std::string_view name);

// The line of the file that sets it, 0 when none does.
int settingLine(std::string_view name);

// Nothing when the value is absent or not a whole number.
std::optional<int> settingNumber(std::string_view name);

}  // namespace platform
