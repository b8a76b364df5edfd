// Finds entries in an archive image held in memory. Names are compared without regard to case, the first of two equal
// names wins, and nothing is unpacked. A miss, or an image that is no archive, is a fatal report unless the quiet form
// is used. Any thread may search.
//
// Both layouts are big-endian: a header, then for each entry its data offset, its size and its terminated name.
//   Compact: C0 FB, directory end - 4 (16 bits), entry count (16 bits); offsets and sizes of 24 bits.
//   Wide:    "BIGF", file length, entry count, directory end; every number of 32 bits.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

enum class BigLayout { None, Compact, Wide };

constexpr uint16_t kCompactBigMagic = 0xC0FB;
constexpr uint32_t kWideBigMagic = 0x42494746;  // "BIGF"
constexpr uint32_t kWideBigHeaderSize = 16;

struct BigEntry {
    std::string_view name;  // inside the image
    uint32_t offset = 0;    // from the start of the archive
    uint32_t size = 0;
};

// The size of the entry that this thread located last; 0 after a miss.
inline constinit thread_local uint32_t bigentrylastsize = 0;

// These need only the header and the directory, as `loadbigfileheader` loads them.

BigLayout typeofbigfile(std::span<const uint8_t> archive);
BigLayout typeofbigfilequiet(std::span<const uint8_t> archive);
// Where the directory ends.
uint32_t bigheaderlength(std::span<const uint8_t> archive);
// Never more than the directory has room for.
int32_t bigentrycount(std::span<const uint8_t> archive);

// A miss is not reported.
std::optional<BigEntry> searchbigdirectory(std::span<const uint8_t> archive, std::string_view name);
std::optional<BigEntry> searchbigdirectory(std::span<const uint8_t> archive, int32_t index);

std::optional<BigEntry> locatebigentry(std::span<const uint8_t> archive, std::string_view name);
std::optional<BigEntry> locatebigentry(std::span<const uint8_t> archive, int32_t index);
uint32_t bigentryoffset(std::span<const uint8_t> archive, std::string_view name);
std::string_view bigentryname(std::span<const uint8_t> archive, int32_t index);
std::string_view bigentrynamequiet(std::span<const uint8_t> archive, int32_t index);

// These return an entry's bytes in place. A miss is empty with null data; an entry that reaches past the end of the
// image counts as one.

std::span<const uint8_t> locatebigentrybyname(std::span<const uint8_t> archive, std::string_view name);
std::span<const uint8_t> locatebigentrybynamequiet(std::span<const uint8_t> archive, std::string_view name);
std::span<const uint8_t> locatebigentrybyindex(std::span<const uint8_t> archive, int32_t index);
std::span<const uint8_t> locatebigentrybyindexquiet(std::span<const uint8_t> archive, int32_t index);

// One entry for each name of a list separated by commas.
std::vector<std::span<const uint8_t>> locatebigs(std::span<const uint8_t> archive, std::string_view names);

// The same entry for an owner who may change the archive.
inline std::span<uint8_t> writablebigentry(std::span<uint8_t> archive, std::span<const uint8_t> entry) {
    return entry.data() ? archive.subspan(entry.data() - archive.data(), entry.size()) : std::span<uint8_t>();
}
