// The index files of the commentary's recordings, and how much of a stream file is whole.

#include "tools/mkdata/sound/sound_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/audio/players.h"
#include "game/audio/speech_files.h"
#include "lib/cmn/core/byte_writer.h"
#include "tests/support/damaged_file.h"
#include "tests/support/started_library.h"

namespace {

constexpr uint16_t kPhraseEntries = kPhraseCount + 1;
constexpr uint8_t kTeamLast = 3;

struct IndexShape {
    std::vector<uint16_t> firsts = std::vector<uint16_t>(kPhraseEntries, 0);
    std::vector<uint8_t> kinds;
};

// Phrase 1 has two recordings, the second naming a team after it, and phrase 2 has one; the rest have none.
IndexShape plainShape() {
    IndexShape shape{.kinds = {0, kTeamLast | kSpeechExcitedName, 0}};
    shape.firsts[2] = 2;
    for (size_t phrase = 3; phrase < shape.firsts.size(); ++phrase) shape.firsts[phrase] = 3;
    return shape;
}

Bytes speechIndex(const IndexShape& shape) {
    ByteWriter file;
    file.zeros(16);
    file.u32(0);
    file.u16(static_cast<uint16_t>(shape.firsts.size()));
    file.u16(static_cast<uint16_t>(shape.kinds.size()));
    for (size_t element = 0; element < shape.kinds.size(); ++element) file.u32(static_cast<uint32_t>(element * 1000));
    for (const uint16_t first : shape.firsts) file.u16(first);
    for (const uint8_t kind : shape.kinds) file.u8(kind);
    return file.take();
}

// Two teams of five samples, the second team's fourth sample empty.
Bytes nameIndex() {
    ByteWriter file;
    file.u32(2);
    file.u32(kTeamSampleCount);
    file.u32(215);
    file.u32(144);
    for (uint32_t offset : {0, 10, 20, 30, 40, 50, 60, 70, 80, 80, 90}) file.u32(offset);
    return file.take();
}

Bytes stitchedIndex() {
    ByteWriter file;
    file.u32(2);
    for (const uint32_t value : {7u, 0u, 9u, 4000u}) file.u32(value);
    return file.take();
}

TEST(SpeechIndex, ListsEachPhrasesRecordingsWithWhatGoesWithThem) {
    const auto phrases = readSpeechIndex(speechIndex(plainShape()));
    ASSERT_TRUE(phrases);
    ASSERT_EQ(phrases->size(), static_cast<size_t>(kPhraseCount));
    EXPECT_TRUE((*phrases)[0].empty());
    ASSERT_EQ((*phrases)[1].size(), 2u);
    EXPECT_EQ((*phrases)[1][1].offset, 1000u);
    EXPECT_EQ((*phrases)[1][1].kind, SpeechKind::TeamLast);
    EXPECT_TRUE((*phrases)[1][1].excitedName);
    EXPECT_EQ((*phrases)[2].size(), 1u);
    EXPECT_TRUE((*phrases)[kPhraseCount - 1].empty());
}

TEST(SpeechIndex, RefusesAnIndexThatCannotBeTrusted) {
    struct Case {
        const char* name;
        void (*damage)(IndexShape&);
    };
    const Case cases[] = {
        {"a phrase without its end", [](IndexShape& shape) { shape.firsts.pop_back(); }},
        {"recordings that run backwards", [](IndexShape& shape) { shape.firsts[3] = 1; }},
        {"recordings past the last", [](IndexShape& shape) { shape.firsts.back() = 4; }},
        {"a kind that nothing plays", [](IndexShape& shape) { shape.kinds[0] = 6; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IndexShape shape = plainShape();
        c.damage(shape);
        EXPECT_FALSE(readSpeechIndex(speechIndex(shape)));
    }
}

TEST(NameIndex, FindsTheSamplesOfAKeyAndNothingOfOthers) {
    const Bytes index = nameIndex();
    const std::vector<SampleRange> second = findNameSamples(index, 144);
    ASSERT_EQ(second.size(), kTeamSampleCount);
    EXPECT_EQ(second[0].offset, 50u);
    EXPECT_EQ(second[3].size, 0u) << "a sample left out";
    EXPECT_EQ(second[4].size, 10u);
    EXPECT_TRUE(findNameSamples(index, 99).empty());
    EXPECT_EQ(findStitchedName(stitchedIndex(), 9), 4000u);
    EXPECT_FALSE(findStitchedName(stitchedIndex(), 8));

    Bytes backwards = index;
    backwards[16 + 4 * 6] = 0;  // the second team's first sample would end before it starts
    EXPECT_TRUE(findNameSamples(backwards, 144).empty());
}

// What the loaders compare with the length of the file of recordings, so that one cut short is found at once.
TEST(NameIndex, TellsHowFarItsRecordingsReach) {
    EXPECT_EQ(nameSamplesEnd(nameIndex()), 90u);
    EXPECT_EQ(lastStitchedName(stitchedIndex()), 4000u);
    EXPECT_EQ(nextStitchedName(stitchedIndex(), 0), 4000u);
    EXPECT_EQ(nextStitchedName(stitchedIndex(), 4000), UINT32_MAX);
    EXPECT_EQ(recordingStarts(*readSpeechIndex(speechIndex(plainShape()))), (std::vector<uint32_t>{0, 1000, 2000}));

    Bytes cut = nameIndex();
    cut.pop_back();
    EXPECT_FALSE(nameSamplesEnd(cut));
    Bytes backwards = nameIndex();
    backwards[16 + 4 * 6] = 0;
    EXPECT_FALSE(nameSamplesEnd(backwards));
    Bytes longer = stitchedIndex();
    longer.push_back(0);
    EXPECT_FALSE(lastStitchedName(longer));
    EXPECT_FALSE(lastStitchedName(Bytes{0, 0, 0, 0}));
}

// Uses every range that was read, as the speech player would.
bool useNames(ByteSpan bytes) {
    size_t total = 0;
    for (const SampleRange& sample : findNameSamples(bytes, 144)) total += sample.size;
    return total > 0 && findNameSamples(bytes, 215).size() == kTeamSampleCount;
}

bool useSpeechIndex(ByteSpan bytes) {
    const auto phrases = readSpeechIndex(bytes);
    if (!phrases) return false;
    size_t recordings = 0;
    for (const auto& variants : *phrases) recordings += variants.size();
    return recordings > 0;
}

// A stream is whole when its chunks, from where it starts, lead to its end chunk within the file, or before the end
// given, and the sound library would play them without a report.
TEST(StreamFile, IsWholeOnlyUpToItsEndChunk) {
    const StartedLibrary library;
    Bytes file(12);  // what comes before the stream
    const Bytes stream = mkdata::writeSoundStream({.samples = mkdata::Samples(3000, 0.25f)});
    file.insert(file.end(), stream.begin(), stream.end());
    writeFileBytes("whole.str", file);
    writeFileBytes("cut.str", Bytes(file.begin(), file.end() - 8));
    Bytes lying = file;
    lying[12 + 4 + 3] = 0x10;  // the header chunk claims more than the file holds
    writeFileBytes("lying.str", lying);
    Bytes damaged = file;
    damaged[12 + 8] = 'Q';  // the header's patch is not one
    writeFileBytes("damaged.str", damaged);

    EXPECT_TRUE(isWholeStream("whole.str", 12));
    EXPECT_TRUE(isWholeStream("whole.str", 12, static_cast<uint32_t>(file.size())));
    EXPECT_FALSE(isWholeStream("whole.str", 12, static_cast<uint32_t>(file.size() - 1)))
        << "it runs past the end given";
    EXPECT_FALSE(isWholeStream("cut.str", 12));
    EXPECT_FALSE(isWholeStream("lying.str", 12));
    EXPECT_FALSE(isWholeStream("damaged.str", 12));
    EXPECT_FALSE(isWholeStream("whole.str", 13)) << "not where a chunk begins";
    EXPECT_FALSE(isWholeStream("whole.str", static_cast<uint32_t>(file.size() + 8))) << "beyond the file";
    EXPECT_FALSE(isWholeStream("whole.str", 12, 12)) << "ending where it starts";
    EXPECT_FALSE(isWholeStream("missing.str", 0));
}

// The file layer reads at offsets of 31 bits, so a stream may end at the last byte that such an offset reaches, and a
// longer file, parts of which lie out of reach, is refused whole. The files are sparse: only the stream is written.
TEST(StreamFile, IsWholeOnlyWithinTheReachOfAFileOffset) {
    const StartedLibrary library;
    const Bytes stream = mkdata::writeSoundStream({.samples = mkdata::Samples(3000, 0.25f)});
    for (const auto& [size, whole] : {std::pair{int64_t{INT32_MAX}, true}, {int64_t{INT32_MAX} + 1, false}}) {
        SCOPED_TRACE(size);
        const int64_t start = size - std::ssize(stream);
        // The file goes however the checks end, so a failed one leaves no file of 2 GiB behind.
        struct RemovedAfter {
            ~RemovedAfter() {
                std::error_code ignored;
                std::filesystem::remove("far.str", ignored);
            }
        } removedAfter;
        {
            std::ofstream file("far.str", std::ios::binary | std::ios::trunc);
            file.seekp(start);
            file.write(reinterpret_cast<const char*>(stream.data()), std::ssize(stream));
        }
        ASSERT_EQ(std::filesystem::file_size("far.str"), static_cast<uintmax_t>(size));
        EXPECT_EQ(isWholeStream("far.str", static_cast<uint32_t>(start)), whole);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commentary, DamagedFile,
    testing::Values(StoredFormat{"SpeechIndex", [] { return speechIndex(plainShape()); }, useSpeechIndex},
                    StoredFormat{"NameIndex", nameIndex, useNames},
                    StoredFormat{"StitchedIndex", stitchedIndex,
                                 [](ByteSpan bytes) { return findStitchedName(bytes, 9).has_value(); }}),
    storedFormatName);

}  // namespace
