#include <array>

#include "game/shell/files/match_data.h"
#include "tests/support/match_driver/match_driver_world.h"

void MDATA_freeall() {
    noteCall("MDATA_freeall");
}

void MDATA_loadall() {
    noteCall("MDATA_loadall");
}

namespace {

// A row's data is one byte that holds the row's number, so that whoever is handed it can tell which row it is.
constexpr std::array<uint8_t, 256> kRowBytes = [] {
    std::array<uint8_t, 256> bytes{};
    for (size_t row = 0; row < bytes.size(); ++row) bytes[row] = static_cast<uint8_t>(row);
    return bytes;
}();

}  // namespace

void MDATA_free(MatchFile file) {
    noteCall("MDATA_free " + number(file));
}

std::span<uint8_t> MDATA_get(MatchRow row) {
    // Only ever read through the span; the driver's declaration hands it out writable.
    return {const_cast<uint8_t*>(&kRowBytes[static_cast<uint8_t>(row)]), 1};
}

std::string archiveName(std::span<const uint8_t> archive) {
    if (archive.size() != 1 || archive.data() < kRowBytes.data() ||
        archive.data() >= kRowBytes.data() + kRowBytes.size())
        return archive.empty() ? "none" : "other";
    return number(archive[0]);
}

void MDATA_reportdamaged(MatchRow row, std::string_view member) {
    noteCall("MDATA_reportdamaged " + number(row) + (member.empty() ? "" : " " + std::string(member)));
}

void MDATA_setname(MatchFile file, std::string_view name, std::optional<MatchFolder> folder) {
    noteCall("MDATA_setname " + number(file) + " " + std::string(name) + (folder ? " " + number(*folder) : ""));
}
