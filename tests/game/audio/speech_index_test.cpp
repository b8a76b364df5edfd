// How the speech files' indexes are read: which recordings each phrase has, where a team's or a player's name samples
// lie, and where the long player samples start; a damaged index gives nothing rather than wrong places.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "game/audio/speech_files.h"
#include "lib/cmn/core/byte_writer.h"

namespace {

// "speech.inf" with three elements: phrase 1 has two, the last phrase one, the rest none.
Bytes phraseIndex(uint16_t phraseEntries = 1101, uint16_t lastFirst = 3) {
    ByteWriter file;
    file.zeros(16);
    file.u32(2);  // the language
    file.u16(phraseEntries);
    file.u16(3);
    for (const uint32_t offset : {100u, 200u, 300u}) file.u32(offset);
    for (uint16_t phrase = 0; phrase < phraseEntries; ++phrase) {
        const uint16_t first = phrase <= 1 ? 0 : phrase == phraseEntries - 1 ? lastFirst : 2;
        file.u16(first);
    }
    for (const uint8_t kind : {uint8_t{0x82}, uint8_t{0x03}, uint8_t{0x05}}) file.u8(kind);
    return file.take();
}

TEST(SpeechIndex, EachPhraseHasTheElementsFromItsFirstToTheNextPhrasesFirst) {
    const auto index = readSpeechIndex(phraseIndex());
    ASSERT_TRUE(index.has_value());
    ASSERT_EQ(index->size(), 1100u);
    EXPECT_TRUE((*index)[0].empty()) << "first[1] = first[0]: no recording";
    ASSERT_EQ((*index)[1].size(), 2u);
    EXPECT_EQ((*index)[1][0].offset, 100u);
    EXPECT_EQ((*index)[1][0].kind, SpeechKind::PlayerFirst);
    EXPECT_TRUE((*index)[1][0].excitedName);
    EXPECT_EQ((*index)[1][1].offset, 200u);
    EXPECT_EQ((*index)[1][1].kind, SpeechKind::TeamLast);
    EXPECT_FALSE((*index)[1][1].excitedName);
    EXPECT_TRUE((*index)[2].empty());
    ASSERT_EQ((*index)[1099].size(), 1u) << "the last phrase ends at the extra entry";
    EXPECT_EQ((*index)[1099][0].offset, 300u);
    EXPECT_EQ((*index)[1099][0].kind, SpeechKind::BothTeamsLast);
}

TEST(SpeechIndex, DamagedPhraseIndexIsRefused) {
    EXPECT_FALSE(readSpeechIndex(phraseIndex(1100)).has_value()) << "too few phrase entries for every phrase to end";
    Bytes cut = phraseIndex();
    cut.pop_back();
    EXPECT_FALSE(readSpeechIndex(cut).has_value()) << "cut short";
    EXPECT_FALSE(readSpeechIndex(phraseIndex(1101, 4)).has_value()) << "an element past the last";
    EXPECT_FALSE(readSpeechIndex(Bytes(10, 0)).has_value()) << "shorter than its header";
}

// "teams.off" of two teams with five samples each, 10 bytes apart.
Bytes nameIndex(uint32_t offsets = 11) {
    ByteWriter file;
    file.u32(2);
    file.u32(5);
    file.u32(7);
    file.u32(9);
    for (uint32_t offset = 0; offset < offsets; ++offset) file.u32(offset * 10 + (offset == 10 ? 5 : 0));
    return file.take();
}

TEST(SpeechIndex, NameSamplesRunToTheNextOffset) {
    const auto second = findNameSamples(nameIndex(), 9);
    ASSERT_EQ(second.size(), 5u);
    EXPECT_EQ(second[0].offset, 50u);
    EXPECT_EQ(second[0].size, 10u);
    EXPECT_EQ(second[4].offset, 90u);
    EXPECT_EQ(second[4].size, 15u) << "the last sample ends at the closing offset";
    const auto first = findNameSamples(nameIndex(), 7);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0].offset, 0u);
    EXPECT_EQ(first[4].size, 10u) << "a team's last sample ends where the next team's starts";
    EXPECT_TRUE(findNameSamples(nameIndex(), 8).empty()) << "a key not listed";
    EXPECT_EQ(nameSamplesEnd(nameIndex()), 105u);
}

TEST(SpeechIndex, DamagedNameIndexGivesNoSamples) {
    EXPECT_TRUE(findNameSamples(nameIndex(10), 9).empty()) << "the closing offset missing";
    EXPECT_FALSE(nameSamplesEnd(nameIndex(10)).has_value());
    EXPECT_TRUE(findNameSamples(Bytes(6, 0), 0).empty());
}

Bytes stitchedIndex() {
    ByteWriter file;
    file.u32(3);
    for (const auto& [key, offset] : {std::pair{4u, 0u}, std::pair{8u, 500u}, std::pair{6u, 200u}}) {
        file.u32(key);
        file.u32(offset);
    }
    return file.take();
}

TEST(SpeechIndex, StitchedNamesByPlayerAndByPlace) {
    EXPECT_EQ(findStitchedName(stitchedIndex(), 6), 200u);
    EXPECT_EQ(findStitchedName(stitchedIndex(), 8), 500u);
    EXPECT_FALSE(findStitchedName(stitchedIndex(), 5).has_value());
    EXPECT_EQ(lastStitchedName(stitchedIndex()), 500u);
    EXPECT_EQ(nextStitchedName(stitchedIndex(), 0), 200u);
    EXPECT_EQ(nextStitchedName(stitchedIndex(), 200), 500u);
    EXPECT_EQ(nextStitchedName(stitchedIndex(), 500), UINT32_MAX);
    const Bytes whole = stitchedIndex();
    const Bytes cut(whole.begin(), whole.end() - 4);
    EXPECT_FALSE(lastStitchedName(cut).has_value()) << "a record cut short";
}

// Finding where a stitched name ends reads the index's records and stops at its end, or where a damaged count runs
// past it: a walk on over the count (some four billion empty reads, seconds of stalled speech) gives the same answer,
// so it shows only in the time, which for three records is far below a second.
TEST(SpeechIndex, FindingTheNextStitchedNameStopsAtTheIndexsEnd) {
    Bytes overcounted = stitchedIndex();
    overcounted[0] = overcounted[1] = overcounted[2] = overcounted[3] = 0xFF;
    const struct {
        const char* name;
        Bytes index;
        uint32_t after;
        uint32_t next;
    } rows[] = {
        {"the last name of a whole index", stitchedIndex(), 500, UINT32_MAX},
        {"a name before others", stitchedIndex(), 0, 200},
        {"a count beyond the records", overcounted, 0, 200},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(nextStitchedName(row.index, row.after), row.next);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    }
}

}  // namespace
