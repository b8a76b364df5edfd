// The index files of the commentary's recordings and the file of the audio's tuning numbers.

#include "tools/mkdata/sound/sound_files.h"

#include <gtest/gtest.h>

#include "game/audio/commentary/tuning.h"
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

Bytes tuningFile() {
    ByteWriter file;
    file.zeros(kAudioTuningBytes);
    file.seek(192);
    file.i16(61);  // the crowd's level at the start
    file.seek(362);
    file.i16(44);  // the first effect's volume
    file.seek(472);
    file.i16(90);  // the effects' master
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

TEST(AudioTuningFile, IsReadFieldByFieldAndOnlyWhole) {
    const auto tuning = readAudioTuning(tuningFile());
    ASSERT_TRUE(tuning);
    EXPECT_EQ(tuning->crowdStartLevel, 61);
    EXPECT_EQ(tuning->effectLevels[0], 44);
    EXPECT_EQ(tuning->effectsMaster, 90);
    for (const size_t size : {size_t{0}, kAudioTuningBytes - 1, kAudioTuningBytes + 1}) {
        Bytes file = tuningFile();
        file.resize(size);
        EXPECT_FALSE(readAudioTuning(file)) << size << " bytes";
    }
}

// A mark is kept within 0..65536 and a level or chance within 0..100, so that no number from the file can turn a
// comparison round.
TEST(AudioTuningFile, KeepsEachNumberWithinItsBounds) {
    const struct {
        size_t offset;
        size_t width;
        int32_t stored;
        int32_t read;
    } rows[] = {
        {308, 4, -1, 0}, {308, 4, 0, 0},     {308, 4, 65536, 65536}, {308, 4, 65537, 65536},
        {192, 2, -1, 0}, {192, 2, 100, 100}, {192, 2, 101, 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.offset << ": " << row.stored);
        ByteWriter file;
        file.zeros(kAudioTuningBytes);
        file.seek(row.offset);
        row.width == 4 ? file.u32(static_cast<uint32_t>(row.stored)) : file.i16(static_cast<int16_t>(row.stored));
        const auto tuning = readAudioTuning(file.take());
        ASSERT_TRUE(tuning);
        EXPECT_EQ(row.width == 4 ? tuning->passPowers[0] : tuning->crowdStartLevel, row.read);
    }
}

// Every field of the tuning file at its place: a value made from the offset, of the field's width, in each.
TEST(AudioTuningFile, TakesEachFieldFromItsPlace) {
    const auto value = [](size_t offset, size_t width) {
        return static_cast<int32_t>(width == 4 ? 1000 + offset : width == 2 ? offset % 100 : offset % 200);
    };
    ByteWriter file;
    file.zeros(kAudioTuningBytes);
    const auto put = [&](size_t offset, size_t width, size_t count = 1) {
        for (size_t i = 0; i < count; ++i) {
            const size_t at = offset + i * width;
            file.seek(at);
            width == 4   ? file.u32(value(at, 4))
            : width == 2 ? file.i16(static_cast<int16_t>(value(at, 2)))
                         : file.u8(static_cast<uint8_t>(value(at, 1)));
        }
    };
    put(0, 4, 18);    // the chants' ranges
    put(72, 2);       // their level
    put(76, 4, 8);    // the songs' ranges
    put(108, 2);      // their level
    put(112, 4, 16);  // the shouts' gaps
    put(176, 2, 5);   // their levels and scale
    put(188, 2);      // their spread
    put(192, 2);      // the crowd's start
    put(194, 1, 4);   // its levels by place
    put(200, 2, 17);  // the reactions' levels and master
    put(234, 1, 16);  // their repeats
    put(252, 1, 55);  // the effects' repeats
    put(308, 4, 11);  // the marks
    put(352, 2, 5);   // distances and chances
    put(362, 2, 56);  // the effects' levels and master
    const auto tuning = readAudioTuning(file.take());
    ASSERT_TRUE(tuning);
    const auto range = [&](const TickRange& read, size_t offset) {
        EXPECT_EQ(read.least, value(offset, 4)) << offset;
        EXPECT_EQ(read.most, value(offset + 4, 4)) << offset;
    };
    const TickRange* chants[] = {&tuning->preMatchChantGap, &tuning->chantGap,          &tuning->chantFadeIn,
                                 &tuning->chantHold,        &tuning->chantFadeOut,      &tuning->goalChantGap,
                                 &tuning->endChantGap,      &tuning->preMatchChantHold, &tuning->endChantHold};
    for (size_t i = 0; i < std::size(chants); ++i) range(*chants[i], 8 * i);
    EXPECT_EQ(tuning->chantLevel, value(72, 2));
    const TickRange* songs[] = {&tuning->songGap, &tuning->firstEndSong, &tuning->endSongGap,
                                &tuning->preMatchSongLead};
    for (size_t i = 0; i < std::size(songs); ++i) range(*songs[i], 76 + 8 * i);
    EXPECT_EQ(tuning->songLevel, value(108, 2));
    for (size_t zone = 0; zone < 8; ++zone) range(tuning->shoutGaps[zone], 112 + 8 * zone);
    EXPECT_EQ((std::array<int32_t, 4>{tuning->shoutLevelsAtCentre[0], tuning->shoutLevelsAtCentre[1],
                                      tuning->shoutLevelsFarOut[0], tuning->shoutLevelsFarOut[1]}),
              (std::array{value(176, 2), value(178, 2), value(180, 2), value(182, 2)}));
    EXPECT_EQ(tuning->shoutScale, value(184, 2));
    EXPECT_EQ(tuning->shoutPanSpread, value(188, 2));
    EXPECT_EQ(tuning->crowdStartLevel, value(192, 2));
    EXPECT_EQ((std::array<int32_t, 4>{tuning->levelAtCentre, tuning->levelAtGoal, tuning->levelAtHalfWayFlag,
                                      tuning->levelAtCorner}),
              (std::array{value(194, 1), value(195, 1), value(196, 1), value(197, 1)}));
    for (size_t i = 0; i < kCrowdReactionCount; ++i) {
        EXPECT_EQ(tuning->reactionLevels[i], value(200 + 2 * i, 2)) << i;
        EXPECT_EQ(tuning->reactionRepeats[i], value(234 + i, 1)) << i;
    }
    EXPECT_EQ(tuning->reactionMaster, value(232, 2));
    for (size_t row = 0; row < kEffectRowCount; ++row) {
        EXPECT_EQ(tuning->effectRepeats[row], value(252 + row, 1)) << row;
        EXPECT_EQ(tuning->effectLevels[row], value(362 + 2 * row, 2)) << row;
    }
    const std::array<int32_t, 11> marks = {tuning->passPowers[0],    tuning->passPowers[1],    tuning->passPowers[2],
                                           tuning->kickPowers[0],    tuning->kickPowers[1],    tuning->kickPowers[2],
                                           tuning->bounceHeights[0], tuning->bounceHeights[1], tuning->bounceHeights[2],
                                           tuning->kickHeights[0],   tuning->kickHeights[1]};
    for (size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(marks[i], value(308 + 4 * i, 4)) << i;
    EXPECT_EQ((std::array<int32_t, 5>{tuning->farthestLevel, tuning->nearestLevel, tuning->tackleGruntChance,
                                      tuning->kickGruntChance, tuning->goalKickGruntChance}),
              (std::array{value(352, 2), value(354, 2), value(356, 2), value(358, 2), value(360, 2)}));
    EXPECT_EQ(tuning->effectsMaster, value(472, 2));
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

INSTANTIATE_TEST_SUITE_P(
    Commentary, DamagedFile,
    testing::Values(StoredFormat{"SpeechIndex", [] { return speechIndex(plainShape()); }, useSpeechIndex},
                    StoredFormat{"NameIndex", nameIndex, useNames},
                    StoredFormat{"StitchedIndex", stitchedIndex,
                                 [](ByteSpan bytes) { return findStitchedName(bytes, 9).has_value(); }},
                    StoredFormat{"AudioTuning", tuningFile,
                                 [](ByteSpan bytes) { return readAudioTuning(bytes).has_value(); }}),
    storedFormatName);

}  // namespace
