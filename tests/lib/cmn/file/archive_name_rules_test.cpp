// Which stored name a lookup finds. Names match when they are equal letter for letter, blind only to the case of A to
// Z: the compact layout's quick look at the first four bytes must not let a '@' pass for a '`', nor a '[' for a '{',
// and an entry that agrees in its first four letters and differs later is passed over.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/file/big_writer.h"

namespace {

// Each entry's size is its number + 1, so that a found entry tells which one it is.
constexpr std::string_view kStoredNames[] = {"@pen.raw", "goal.bin", "goal.raw", "[kit.pal", "Stad.dat"};
constexpr int kStoredCount = 5;

// Header of 6 bytes, then five entries of 7 + 8 bytes: the directory ends at 81, its field holds 77.
Bytes compactArchive() {
    ByteWriter out;
    out.u8(0xC0);
    out.u8(0xFB);
    out.u16Be(77);
    out.u16Be(kStoredCount);
    uint32_t offset = 81;
    for (int i = 0; i < kStoredCount; ++i) {
        out.u24Be(offset);
        out.u24Be(static_cast<uint32_t>(i + 1));
        for (const char letter : kStoredNames[i]) {
            out.u8(static_cast<uint8_t>(letter));
        }
        out.u8(0);
        offset += static_cast<uint32_t>(i + 1);
    }
    EXPECT_EQ(out.size(), 81u);
    out.zeros(offset - 81);
    return out.take();
}

std::vector<uint8_t> wideArchive() {
    std::vector<BigMember> members;
    for (int i = 0; i < kStoredCount; ++i) {
        members.push_back({std::string(kStoredNames[i]), std::vector<uint8_t>(static_cast<size_t>(i + 1), 0x5A)});
    }
    return writebigfile(members);
}

// The entry found is told by its size (entry number + 1); 0 for none.
constexpr struct {
    const char* name;
    std::string_view wanted;
    uint32_t foundSize;
} kNameCases[] = {
    {"the stored name itself", "goal.bin", 2},
    {"capitals find small letters", "@PEN.RAW", 1},
    {"small letters find a capital", "stad.DAT", 5},
    {"a grave accent is no at sign", "`pen.raw", 0},
    {"a brace is no bracket", "{kit.pal", 0},
    {"the bracket itself", "[KIT.PAL", 4},
    {"the same first four letters, a later entry", "GOAL.RAW", 3},
    {"the same first four letters, no entry", "goal.wav", 0},
    {"one letter short", "goal.ra", 0},
    {"one letter more", "goal.raw2", 0},
    {"the first four letters alone", "goal", 0},
};

TEST(ArchiveNames, MatchLetterForLetterBlindOnlyToTheCaseOfAToZ) {
    const Bytes compact = compactArchive();
    const std::vector<uint8_t> wide = wideArchive();
    ASSERT_EQ(typeofbigfilequiet(compact), BigLayout::Compact);
    ASSERT_EQ(typeofbigfilequiet(wide), BigLayout::Wide);
    for (const auto* layout : {"compact", "wide"}) {
        SCOPED_TRACE(layout);
        const std::span<const uint8_t> archive =
            std::string_view(layout) == "compact" ? std::span<const uint8_t>(compact) : std::span<const uint8_t>(wide);
        for (const auto& c : kNameCases) {
            SCOPED_TRACE(c.name);
            const std::optional<BigEntry> entry = searchbigdirectory(archive, c.wanted);
            if (c.foundSize == 0) {
                EXPECT_FALSE(entry.has_value());
                continue;
            }
            ASSERT_TRUE(entry.has_value());
            EXPECT_EQ(entry->size, c.foundSize);
            EXPECT_EQ(entry->name, kStoredNames[c.foundSize - 1]);
        }
    }
}

// In the compact layout the entries' data offsets follow the directory end, 81, one after another.
TEST(ArchiveNames, TheCompactEntryFoundGivesItsOwnOffset) {
    const Bytes compact = compactArchive();
    constexpr struct {
        const char* name;
        std::string_view wanted;
        uint32_t offset;
    } kCases[] = {{"the first", "@pen.raw", 81}, {"the third", "goal.raw", 84}, {"the last", "STAD.DAT", 91}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<BigEntry> entry = searchbigdirectory(compact, c.wanted);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->offset, c.offset);
    }
}

}  // namespace
