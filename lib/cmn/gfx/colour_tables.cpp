/*
 * Turns colours into palette indices in two ways: a search through the palette for one colour, or
 * a table of answers worked out beforehand. `paletteIndexOf` takes the table when `inversetable`
 * is set and searches otherwise. The searches and the table builder share `flags.choice`, so
 * `setremapflags` has to run before whatever it is meant to shape; finished tables do not follow a
 * later change. Nor does `inversetable` follow a change of `libpalette`, until `makeinversetable`
 * runs again.
 */
#include "lib/cmn/gfx/colour_tables.h"

#include <algorithm>

#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/gfx/pixel.h"

InverseTable* inversetable;
// Both remap tables start zeroed, so until one is set it maps every index to 0, not to itself.
RemapTable shadetable;
RemapTable translatetable;

namespace {

constexpr int kCellsPerAxis = 32;
constexpr int kCellWidth = 256 / kCellsPerAxis;
// Squared distances can reach 3 * 255 * 255 = 195075, beyond this limit, so a search may find
// nothing near enough and give its fallback.
constexpr int kFarthestColour = 99999;
constexpr int kFarthestRemap = 9999;

constexpr RemapTable flagsSetBelow(int end) {
    RemapTable flags{};
    std::fill_n(flags.begin(), end, 1);
    return flags;
}

// The two sets are independent: an entry barred from `choice` can still be rewritten by
// `buildremap`, and one left out of `remap` can still be chosen as the match for others.
struct SearchFlags {
    RemapTable remap = flagsSetBelow(kPaletteSize);
    RemapTable choice = flagsSetBelow(kShadeIndex);
} flags;

int square(int value) {
    return value * value;
}

// The lowest entry that may be chosen among the nearest; `fallback` when none is nearer than `limit`.
template <typename Distance>
uint8_t nearestEntry(int limit, int fallback, Distance distanceTo) {
    int best = fallback;
    for (int entry = 0; entry < kPaletteSize; ++entry) {
        if (!flags.choice[entry]) continue;
        // The limit shrinks to each new best distance and the test is strict, so among distances
        // 12, 5 and 5 the first 5 wins.
        if (const int distance = distanceTo(entry); distance < limit) {
            limit = distance;
            best = entry;
        }
    }
    return static_cast<uint8_t>(best);
}

// Measures from the middle of each cell, 8 levels wide: cell 0 stands for 4 and cell 31 for 252. A
// component of 10 gives 36 for cell 0 and 4 for cell 1.
std::array<int32_t, kCellsPerAxis> squaresToCellCentres(int component) {
    std::array<int32_t, kCellsPerAxis> squares;
    for (int cell = 0; cell < kCellsPerAxis; ++cell) {
        squares[cell] = square(cell * kCellWidth + kCellWidth / 2 - component);
    }
    return squares;
}

// A cell keeps its distance above its entry, so that one minimum finds the nearest entry and, on a tie, the lowest.
void claimNearerCells(std::span<int32_t> cells, uint32_t colour, int entry) {
    const auto blues = squaresToCellCentres(argbBlue(colour));
    const auto greens = squaresToCellCentres(argbGreen(colour));
    int32_t* cell = cells.data();
    // Red must be the outermost loop and blue the innermost, since `cell` just steps forward and
    // has to meet the order of `Layout555::pack`. Black as entry 7 puts 48 * 256 + 7 = 12295 in
    // cell 0; black again as entry 9 would give 12297 and loses.
    for (const int32_t red : squaresToCellCentres(argbRed(colour))) {
        for (const int32_t green : greens) {
            for (const int32_t blue : blues) {
                *cell = std::min(*cell, (red + green + blue) * kPaletteSize + entry);
                ++cell;
            }
        }
    }
}

// A `first` outside the table drops the call, and `count` is cut to what fits: 20 entries from 250
// on write only 250 to 255. `entries` must hold at least the cut count.
void setEntries(RemapTable& table, int first, int count, std::span<const uint8_t> entries) {
    if (first < 0 || first >= kPaletteSize) return;
    std::ranges::copy(entries.first(std::clamp(count, 0, kPaletteSize - first)), table.begin() + first);
}

}  // namespace

uint8_t nearestcolour(uint32_t colour) {
    return nearestEntry(kFarthestColour, 0, [&](int entry) {
        const uint32_t other = libpalette[entry];
        return square(argbRed(colour) - argbRed(other)) + square(argbGreen(colour) - argbGreen(other)) +
               square(argbBlue(colour) - argbBlue(other));
    });
}

// The table answers for the middle of a cell, so all colours in that cell share an index, which
// may differ from what `nearestcolour` finds with the full components.
uint8_t paletteIndexOf(uint32_t colour) {
    return inversetable ? (*inversetable)[Layout555::pack(colour)] : nearestcolour(colour);
}

// Every cell is measured against every chosen entry. That gives the table that a sweep outwards from each entry's own
// cell would, in under 3 ms for a whole palette, so the sweep's bookkeeping would buy nothing.
// Both blocks are reserved without a report: a palette without its table still converts, only more slowly.
InverseTable* tgainversetable(std::span<const uint32_t, kPaletteSize> palette) {
    auto* table = static_cast<InverseTable*>(reservememadrquiet("inversetbl", sizeof(InverseTable), defaultmemtype));
    if (!table) return nullptr;
    auto* cellMemory = static_cast<int32_t*>(
        reservememadrquiet("inversetmp", std::ssize(*table) * int64_t{sizeof(int32_t)}, defaultmemtype));
    if (!cellMemory) {
        purgememadr(table);
        return nullptr;
    }
    const std::span<int32_t> cells(cellMemory, table->size());
    // The start value is a multiple of 256 above any real distance, so with no entry to choose
    // from, every cell ends as index 0.
    std::ranges::fill(cells, INT32_MAX / kPaletteSize * kPaletteSize);
    for (int entry = 0; entry < kPaletteSize; ++entry) {
        if (flags.choice[entry]) claimNearerCells(cells, palette[entry], entry);
    }
    // The remainder drops the distance and leaves the entry: 12295 % 256 = 7.
    std::ranges::transform(cells, table->begin(), [](int32_t cell) { return cell % kPaletteSize; });
    purgememadr(cells.data());
    return table;
}

InverseTable* vgainversetable(std::span<const uint8_t, kPaletteSize * 3> palette) {
    ArgbPalette words;
    vgatoargb(kPaletteSize, palette, words);
    return tgainversetable(words);
}

InverseTable* rgbinversetable(std::span<const uint8_t, kPaletteSize * 3> palette) {
    ArgbPalette words;
    rgbtoargb(kPaletteSize, palette, words);
    return tgainversetable(words);
}

// The old table is freed first, so pointers to it and cells pinned in it are lost. If the new one
// fails, the pointer stays null and lookups fall back to searching.
bool makeinversetable() {
    freeinversetable();
    inversetable = tgainversetable(libpalette);
    return inversetable != nullptr;
}

void freeinversetable() {
    purgememadr(inversetable);
    inversetable = nullptr;
}

void setshadetable(std::span<const uint8_t, kPaletteSize> table) {
    setEntries(shadetable, 0, kPaletteSize, table);
}

void getshadetable(std::span<uint8_t, kPaletteSize> table) {
    std::ranges::copy(shadetable, table.begin());
}

void setshadeentries(int first, int count, std::span<const uint8_t> entries) {
    setEntries(shadetable, first, count, entries);
}

void settranslatetable(std::span<const uint8_t, kPaletteSize> table) {
    setEntries(translatetable, 0, kPaletteSize, table);
}

void gettranslatetable(std::span<uint8_t, kPaletteSize> table) {
    std::ranges::copy(translatetable, table.begin());
}

void settranslateentries(int first, int count, std::span<const uint8_t> entries) {
    setEntries(translatetable, first, count, entries);
}

// Entries outside `flags.remap` keep what `table` held before, so it must be filled beforehand if
// any are excluded. An entry with no choosable match under `kFarthestRemap` maps to itself.
RemapTable& buildremap(int32_t red, int32_t green, int32_t blue, std::span<const uint8_t, kPaletteSize * 3> vga,
                       RemapTable& table) {
    // A factor of 0x8000 turns 40 into 20. Factors above 1.0 can pass the VGA range, so the
    // product is capped at its top.
    const auto scaled = [](uint8_t component, int32_t factor) {
        return std::min(fixmul(component, factor), kVgaMaximum);
    };
    for (int index = 0; index < kPaletteSize; ++index) {
        if (!flags.remap[index]) continue;
        const int wantedRed = scaled(vga[3 * index], red);
        const int wantedGreen = scaled(vga[3 * index + 1], green);
        const int wantedBlue = scaled(vga[3 * index + 2], blue);
        table[index] = nearestEntry(kFarthestRemap, index, [&](int entry) {
            // Green weighs most: a miss of 4 costs 48 in green, 32 in red and 16 in blue.
            return 2 * square(vga[3 * entry] - wantedRed) + 3 * square(vga[3 * entry + 1] - wantedGreen) +
                   square(vga[3 * entry + 2] - wantedBlue);
        });
    }
    return table;
}

RemapTable& buildscaleremap(int32_t factor, std::span<const uint8_t, kPaletteSize * 3> vga, RemapTable& table) {
    return buildremap(factor, factor, factor, vga, table);
}

// The sets are copied, so the caller's arrays need not outlive the call.
void setremapflags(const RemapTable* remapFlags, const RemapTable* choiceFlags) {
    if (remapFlags) flags.remap = *remapFlags;
    if (choiceFlags) flags.choice = *choiceFlags;
}

void translatebytes(std::span<uint8_t> bytes, std::span<const uint8_t, kPaletteSize> table) {
    for (uint8_t& byte : bytes) byte = table[byte];
}
