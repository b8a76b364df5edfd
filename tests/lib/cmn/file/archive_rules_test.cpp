// The rules of the archive directory: how each layout's numbers are read, which entry a name or a number finds, where
// the walk stops, and which misses are reported.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/file/big_writer.h"
#include "tests/lib/cmn/file/sample_data.h"
#include "tests/support/recorded_reports.h"

namespace {

TEST(ArchiveRules, ReadsTheCompactLayoutsBigEndianFields) {
    ByteWriter out;
    out.u16Be(kCompactBigMagic);
    out.u16Be(0x0010);  // the directory ends 4 bytes further, at 20
    out.u16Be(1);
    out.bytes(Bytes{0x01, 0x02, 0x03});  // data offset
    out.bytes(Bytes{0x00, 0x00, 0x10});  // data size
    out.terminatedText("ball");
    const Bytes archive = out.take();
    EXPECT_EQ(typeofbigfile(archive), BigLayout::Compact);
    EXPECT_EQ(bigheaderlength(archive), 20u);
    EXPECT_EQ(bigentrycount(archive), 1);
    const std::optional<BigEntry> entry = searchbigdirectory(archive, "ball");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->offset, 0x010203u);
    EXPECT_EQ(entry->size, 0x10u);
    EXPECT_EQ(entry->name, "ball");
}

TEST(ArchiveRules, ReadsTheWideLayoutsFields) {
    ByteWriter out;
    out.u32Be(kWideBigMagic);
    out.u32Be(0xDEADBEEF);  // not read
    out.u32Be(1);
    out.u32Be(30);
    out.u32Be(0x01020304);
    out.u32Be(0x00000105);
    out.terminatedText("ball");
    const Bytes archive = out.take();
    EXPECT_EQ(typeofbigfile(archive), BigLayout::Wide);
    EXPECT_EQ(bigheaderlength(archive), 30u);
    const std::optional<BigEntry> entry = searchbigdirectory(archive, 0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->offset, 0x01020304u);
    EXPECT_EQ(entry->size, 0x105u);
}

// Which stored name a lookup finds. Names match when they are equal letter for letter, blind only to the case of A to
// Z: the compact layout's quick look at the first four bytes must not let a '@' pass for a '`', nor a '[' for a '{',
// and an entry that agrees in its first four letters and differs later is passed over. Of two equal names the first
// is found. Each entry's size is its number + 1, so that a found entry tells which one it is.
constexpr std::string_view kStoredNames[] = {"@pen.raw", "goal.bin", "goal.raw", "[kit.pal", "Stad.dat", "GOAL.BIN"};
constexpr int kStoredCount = 6;

// Header of 6 bytes, then six entries of 7 + 8 bytes: the directory ends at 96, its field holds 92.
Bytes compactNamesArchive() {
    ByteWriter out;
    out.u8(0xC0);
    out.u8(0xFB);
    out.u16Be(92);
    out.u16Be(kStoredCount);
    uint32_t offset = 96;
    for (int i = 0; i < kStoredCount; ++i) {
        out.u24Be(offset);
        out.u24Be(static_cast<uint32_t>(i + 1));
        for (const char letter : kStoredNames[i]) {
            out.u8(static_cast<uint8_t>(letter));
        }
        out.u8(0);
        offset += static_cast<uint32_t>(i + 1);
    }
    EXPECT_EQ(out.size(), 96u);
    out.zeros(offset - 96);
    return out.take();
}

Bytes wideNamesArchive() {
    std::vector<BigMember> members;
    for (int i = 0; i < kStoredCount; ++i) {
        members.push_back({std::string(kStoredNames[i]), std::vector<uint8_t>(static_cast<size_t>(i + 1), 0x5A)});
    }
    return writebigfile(members);
}

// The entry found, told by its size (entry number + 1); 0 for none.
constexpr struct {
    const char* name;
    std::string_view wanted;
    uint32_t foundSize;
} kNameCases[] = {
    {"the stored name itself", "goal.bin", 2},
    {"capitals find small letters", "@PEN.RAW", 1},
    {"small letters find a capital", "stad.DAT", 5},
    {"the first of two equal names", "Goal.Bin", 2},
    {"a grave accent is no at sign", "`pen.raw", 0},
    {"a brace is no bracket", "{kit.pal", 0},
    {"the bracket itself", "[KIT.PAL", 4},
    {"the same first four letters, a later entry", "GOAL.RAW", 3},
    {"the same first four letters, no entry", "goal.wav", 0},
    {"one letter short", "goal.ra", 0},
    {"one letter more", "goal.raw2", 0},
    {"the first four letters alone", "goal", 0},
};

TEST(ArchiveRules, NamesMatchLetterForLetterBlindOnlyToTheCaseOfAToZ) {
    const Bytes compact = compactNamesArchive();
    const Bytes wide = wideNamesArchive();
    ASSERT_EQ(typeofbigfilequiet(compact), BigLayout::Compact);
    ASSERT_EQ(typeofbigfilequiet(wide), BigLayout::Wide);
    for (const Bytes* archive : {&compact, &wide}) {
        SCOPED_TRACE(archive == &compact ? "compact" : "wide");
        for (const auto& c : kNameCases) {
            SCOPED_TRACE(c.name);
            const std::optional<BigEntry> entry = searchbigdirectory(*archive, c.wanted);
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

// In the compact layout the entries' data offsets follow the directory end, 96, one after another.
TEST(ArchiveRules, TheCompactEntryFoundGivesItsOwnOffset) {
    const Bytes compact = compactNamesArchive();
    constexpr struct {
        const char* name;
        std::string_view wanted;
        uint32_t offset;
    } kCases[] = {{"the first", "@pen.raw", 96}, {"the third", "goal.raw", 99}, {"the fifth", "STAD.DAT", 106}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<BigEntry> entry = searchbigdirectory(compact, c.wanted);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->offset, c.offset);
    }
}

TEST(ArchiveRules, NumbersEntriesFromZeroInDirectoryOrder) {
    const std::array members = {BigMember{"goal.bin", {1}}, BigMember{"kick.raw", {2, 2}}};
    for (const Bytes& archive : {writeCompactArchive(members), writebigfile(members)}) {
        EXPECT_EQ(bigentrycount(archive), 2);
        EXPECT_EQ(bigentrynamequiet(archive, 0), "goal.bin");
        EXPECT_EQ(bigentrynamequiet(archive, 1), "kick.raw");
        EXPECT_EQ(bigentrynamequiet(archive, 2), "") << "the entry count is past the last";
        EXPECT_EQ(locatebigentrybyindexquiet(archive, 1).size(), 2u);
        EXPECT_EQ(bigentrylastsize, 2u);
        EXPECT_EQ(locatebigentrybyindexquiet(archive, 2).data(), nullptr);
        EXPECT_EQ(bigentrylastsize, 0u) << "a miss leaves no size";
        EXPECT_EQ(locatebigentrybyindexquiet(archive, -1).data(), nullptr);
    }
}

TEST(ArchiveRules, TheWalkStopsAtTheDirectoryEnd) {
    // Two entries are listed, but the directory end leaves the second outside.
    ByteWriter out;
    out.u16Be(kCompactBigMagic);
    out.u16Be(6 + 11 - 4);
    out.u16Be(2);
    out.u24Be(40);
    out.u24Be(1);
    out.terminatedText("goal");
    out.u24Be(41);
    out.u24Be(1);
    out.terminatedText("kick");
    out.zeros(50 - out.size());
    const Bytes archive = out.take();
    EXPECT_TRUE(searchbigdirectory(archive, "goal"));
    EXPECT_FALSE(searchbigdirectory(archive, "kick"));
    EXPECT_FALSE(searchbigdirectory(archive, 1));
}

TEST(ArchiveRules, AnEntryThatReachesPastTheImageIsAMiss) {
    // Read in place, such an entry would run past the end of the loaded archive.
    ByteWriter out;
    out.u16Be(kCompactBigMagic);
    out.u16Be(6 + 11 - 4);
    out.u16Be(1);
    out.u24Be(17);
    out.u24Be(100);
    out.terminatedText("goal");
    out.zeros(10);
    const Bytes archive = out.take();
    EXPECT_EQ(locatebigentrybynamequiet(archive, "goal").data(), nullptr);
}

TEST(ArchiveRules, LocatesAListOfNamesInOrder) {
    RecordedReports reports;
    const Bytes archive = writebigfile(std::array{BigMember{"goal.bin", {1}}, BigMember{"kick.raw", {2, 2}}});
    const std::vector<std::span<const uint8_t>> both = locatebigs(archive, "kick.raw,goal.bin");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].size(), 2u);
    EXPECT_EQ(both[1].size(), 1u);
    EXPECT_TRUE(reports.empty());
    const std::vector<std::span<const uint8_t>> gap = locatebigs(archive, "goal.bin,cheer.raw,kick.raw");
    ASSERT_EQ(gap.size(), 3u);
    EXPECT_EQ(gap[1].data(), nullptr);
    EXPECT_NE(gap[2].data(), nullptr) << "a miss does not end the list";
    EXPECT_TRUE(reports.take("locatebigs - FILE NOT FOUND 'cheer.raw'"));
}

TEST(ArchiveRules, ReportsMissesAndNonArchivesOnlyWhileTheSwitchIsOn) {
    RecordedReports reports;
    const Bytes archive = writebigfile(std::array{BigMember{"goal.bin", {1}}});
    EXPECT_FALSE(locatebigentry(archive, "cheer.raw"));
    EXPECT_TRUE(reports.take("locatebigentry: ENTRY \"cheer.raw\" NOT FOUND"));
    EXPECT_FALSE(locatebigentry(archive, 5));
    EXPECT_TRUE(reports.take("locatebigentry: ENTRY #5 NOT FOUND"));
    EXPECT_EQ(bigentryoffset(archive, "cheer.raw"), 0u);
    EXPECT_TRUE(reports.take("NOT FOUND"));

    const Bytes notArchive = {'B', 'I', 'G', 'H', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(typeofbigfile(notArchive), BigLayout::None);
    EXPECT_TRUE(reports.take("typeofbigfile - FILE IS NOT A BIG FILE"));
    EXPECT_EQ(typeofbigfile({}), BigLayout::None);
    EXPECT_TRUE(reports.take("typeofbigfile - NO BIG FILE SET (NULL POINTER)"));
    EXPECT_EQ(bigheaderlength(notArchive), 0u);
    EXPECT_EQ(bigentrycount(notArchive), 0);
    reports.clear();

    errorreporting = false;
    EXPECT_FALSE(locatebigentry(archive, "cheer.raw"));
    EXPECT_EQ(typeofbigfile(notArchive), BigLayout::None);
    EXPECT_TRUE(locatebigs(archive, "cheer.raw")[0].data() == nullptr);
    errorreporting = true;
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(typeofbigfilequiet(notArchive), BigLayout::None);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
