// The file of the audio's tuning numbers, read field by field and kept within bounds, and the least time between two
// plays of a sound by its repeat class.

#include <gtest/gtest.h>

#include "game/audio/commentary/tuning.h"
#include "game/match/engine/engine_state.h"
#include "lib/cmn/core/byte_writer.h"
#include "tests/support/damaged_file.h"

namespace {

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

// A sound of each repeat class is refused until its interval in match ticks has passed since it last played, and
// allowed again from then on; a refused play does not count as a play.
TEST(RepeatGuard, RefusesASoundUntilItsClassIntervalHasPassed) {
    constexpr uint32_t kIntervals[] = {0, 15, 20, 30, 40, 45, 60, 90, 120, 150, 180, 240};
    for (uint8_t repeatClass = 0; repeatClass < std::size(kIntervals); ++repeatClass) {
        SCOPED_TRACE(static_cast<int>(repeatClass));
        const uint32_t interval = kIntervals[repeatClass];
        matchclock = {};
        matchclock.ticks = 1000;
        RepeatGuard guard;
        EXPECT_TRUE(guard.allows(repeatClass)) << "never played";
        if (interval > 0) {
            matchclock.ticks += interval - 1;
            EXPECT_FALSE(guard.allows(repeatClass)) << "a tick short";
            matchclock.ticks += 1;
        }
        EXPECT_TRUE(guard.allows(repeatClass)) << "at its interval";
    }
}

INSTANTIATE_TEST_SUITE_P(Tuning, DamagedFile,
                         testing::Values(StoredFormat{
                             "AudioTuning", tuningFile,
                             [](ByteSpan bytes) { return readAudioTuning(bytes).has_value(); }}),
                         storedFormatName);

}  // namespace
