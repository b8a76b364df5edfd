// The files of the shipped database, shared with the data builder. The main image holds the groups, teams and
// players, sorted by id; a language image and the player-name image hold their names in the same order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::string_view kKddbMainImage = "kddb.dbi";
constexpr std::string_view kKddbPlayerNameImage = "kddbpeng.dbi";

inline std::string kddbLanguageImage(std::string_view languageCode) {
    return std::string("kddb_").append(languageCode).append(".dbi");
}

// Every image starts with the tag, the version and the file offsets of its three sections. A section is a count, a
// word that is 0, and then either that many records or that many offsets from the section's start.
constexpr std::string_view kKddbTag = "KDDB";
constexpr uint32_t kKddbImageVersion = 501;
constexpr size_t kKddbSectionOffsetsAt = 8;
constexpr size_t kKddbImageHeaderSize = 20;
constexpr size_t kKddbSectionHeaderSize = 8;

enum class KddbSection { Groups, Teams, Players };

// A team's entry in a language image: these two fields, then the terminated full name.
constexpr size_t kKddbShortNameSize = 6;
constexpr size_t kKddbMiddleNameSize = 11;

// What the work lists hold, and so the most that an image may have.
constexpr int kKddbMaxGroups = 106;
constexpr int kKddbMaxTeams = 362;
constexpr int kKddbMaxPlayers = 7000;
