// The report of every module's version, which the option "MVER" asks for.
#pragma once

#include <optional>
#include <string_view>

struct ParsedVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
    char suffix = ' ';  // what follows the numbers
};

// Reads what follows the tag's last "V"; nothing when it has none.
std::optional<ParsedVersion> parseversion(std::string_view tag);

// Prints it, writes it to "mver.txt", shows it and ends the program.
[[noreturn]] void versionreport();
