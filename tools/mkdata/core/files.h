// Whole files on disk, for the builder's own machinery. Kinds use Sources and Output instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mkdata {

std::optional<std::string> readFile(const std::string& path);

// Makes the folders on the way. The file appears under its name only when it is complete.
void writeFile(const std::string& path, std::string_view contents);

}  // namespace mkdata
