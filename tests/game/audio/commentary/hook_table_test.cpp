// Which of the audio's hooks a game type gets, and how the tuning file's bytes land in the tuning values.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "game/audio/commentary/hooks.h"
#include "game/audio/commentary/tuning.h"
#include "game/data/match_setup.h"

namespace {

// Checks, with flags, which hooks a game type leaves bound, and, with a file built byte by byte,
// where the tuning reader finds its values. These names number the flags: markingHooks makes hooks
// that raise their own flag, installAudioHooks binds them by the current game type, and
// callEveryHook calls through audiohooks, so a flag still down means that a hook stayed at its
// default. The order here is also the column order of the expected rows, and kHooks, standing
// last, is the count that sizes the arrays. The game type must be set before the hooks are
// installed.
enum Hook { SayName, VariantCount, Say, Introduce, Duck, Effect, React, Start, SetLevel, Song, Chant, FadeAll, kHooks };

// Shared by the marking lambdas, which capture nothing, and the tests; it tells only of the calls
// since callEveryHook last cleared it.
std::array<bool, kHooks> reached;

AudioHooks markingHooks() {
    AudioHooks hooks;
    // The assignment's own value, true, is what the hook returns, so one expression both raises
    // the flag and reports the name as taken.
    hooks.speech.sayName = [](int32_t, NameForm) { return reached[SayName] = true; };
    hooks.speech.variantCount = [](int32_t) {
        reached[VariantCount] = true;
        return 1;
    };
    hooks.speech.say = [](const Utterance&) { return reached[Say] = true; };
    hooks.speech.introduce = [](const Utterance&) { return reached[Introduce] = true; };
    hooks.speech.duck = [](const SpeechDuck&) { reached[Duck] = true; };
    hooks.effect = [](EffectSource, int32_t, int32_t, int32_t) { reached[Effect] = true; };
    hooks.crowd.react = [](CrowdReaction, int32_t) { reached[React] = true; };
    hooks.crowd.start = [](int32_t) { reached[Start] = true; };
    hooks.crowd.setLevel = [](int32_t) { reached[SetLevel] = true; };
    hooks.crowd.song = [](int32_t) { reached[Song] = true; };
    hooks.chants.start = [](const ChantOrder&) { reached[Chant] = true; };
    hooks.chants.fadeAll = [](int32_t) { reached[FadeAll] = true; };
    return hooks;
}

// Calls the hooks that were left at their defaults too, so each default has to be callable.
void callEveryHook() {
    // Without this, flags raised for the game type tried before would hide a hook that is no
    // longer bound.
    reached = {};
    audiohooks.speech.sayName(1, NameForm::Calm);
    audiohooks.speech.variantCount(1);
    audiohooks.speech.say(Utterance{});
    audiohooks.speech.introduce(Utterance{});
    audiohooks.speech.duck(SpeechDuck{});
    audiohooks.effect(EffectSource::Row, 0, 0, 50);
    audiohooks.crowd.react(CrowdReaction::Goal, 50);
    audiohooks.crowd.start(50);
    audiohooks.crowd.setLevel(50);
    audiohooks.crowd.song(50);
    audiohooks.chants.start(ChantOrder{});
    audiohooks.chants.fadeAll(60);
}

class HookTable : public testing::Test {
protected:
    // The settings and the hook table are global, so both are put back for the tests that follow.
    // The game type goes first, since installing reads it.
    ~HookTable() override {
        matchsettings.gametype = GameType::Friendly;
        installAudioHooks(AudioHooks{});
    }
};

TEST_F(HookTable, GameTypeDecidesWhichHooksAreBound) {
    using Bound = std::array<bool, kHooks>;
    //                         name   count  say    intro  duck   effect react  start  level  song   chant  fade
    const Bound every{true, true, true, true, true, true, true, true, true, true, true, true};
    // Training binds only the variant count, the effects and the crowd's start, columns 1, 5 and
    // 7; a shoot-out adds the crowd's reactions and levels, columns 6 and 8.
    const Bound training{false, true, false, false, false, true, false, true, false, false, false, false};
    const Bound shootOut{false, true, false, false, false, true, true, true, true, false, false, false};
    const struct {
        GameType game;
        Bound bound;
    } rows[] = {{GameType::Friendly, every},    {GameType::Training, training}, {GameType::Demonstration, every},
                {GameType::ShootOut, shootOut}, {GameType::SuperLeague, every}, {GameType::Season, every},
                {GameType::TargetScore, every}};
    for (const auto& [game, bound] : rows) {
        matchsettings.gametype = game;
        installAudioHooks(markingHooks());
        callEveryHook();
        for (int hook = 0; hook < kHooks; ++hook)
            EXPECT_EQ(reached[hook], bound[hook]) << "game type " << static_cast<int>(game) << " hook " << hook;
    }
}

// A friendly binds all twelve, so a second install that merely wrote training's hooks over the old
// table would leave Say and React still raising their flags.
TEST_F(HookTable, InstallingAgainStartsFromTheDefaults) {
    matchsettings.gametype = GameType::Friendly;
    installAudioHooks(markingHooks());
    matchsettings.gametype = GameType::Training;
    installAudioHooks(markingHooks());
    callEveryHook();
    EXPECT_FALSE(reached[Say]);
    EXPECT_FALSE(reached[React]);
    installAudioHooks(AudioHooks{});
    callEveryHook();
    for (int hook = 0; hook < kHooks; ++hook) EXPECT_FALSE(reached[hook]) << hook;
    // The defaults also have fixed answers: a phrase has 0 variants, and a line offered is not
    // taken.
    EXPECT_EQ(audiohooks.speech.variantCount(5), 0);
    EXPECT_FALSE(audiohooks.speech.say(Utterance{}));
}

// A tuning file of the full size, each value its own number, so that a value read from the wrong place shows.
class TuningFile {
public:
    TuningFile() : bytes_(kAudioTuningBytes, 0) {}
    // Copies the value in the machine's own byte order and does not check the offset: the value's
    // bytes must all lie within the file.
    void put16(size_t at, int16_t value) { std::memcpy(&bytes_[at], &value, 2); }
    void put32(size_t at, int32_t value) { std::memcpy(&bytes_[at], &value, 4); }
    void put8(size_t at, uint8_t value) { bytes_[at] = value; }
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

TEST_F(HookTable, TuningFileValuesLandWhereTheLayoutPutsThem) {
    TuningFile file;
    // Each range is two 32-bit values, the least and then the most, so range 2 fills bytes 16 to
    // 23 with 1020 and 1025, and the nine end at byte 71.
    for (size_t range = 0; range < 9; ++range) {  // the chant gaps, fades and holds
        file.put32(range * 8, static_cast<int32_t>(1000 + range * 10));
        file.put32(range * 8 + 4, static_cast<int32_t>(1005 + range * 10));
    }
    file.put16(72, 41);
    // Starts at 76 because the 16-bit level at 72 is followed by two bytes that get no value here.
    // Range 3 puts 2030 at 100 and 2035 at 104.
    for (size_t range = 0; range < 4; ++range) {  // crowd songs
        file.put32(76 + range * 8, static_cast<int32_t>(2000 + range * 10));
        file.put32(80 + range * 8, static_cast<int32_t>(2005 + range * 10));
    }
    file.put16(108, 49);
    for (size_t zone = 0; zone < 8; ++zone) {
        file.put32(112 + zone * 8, static_cast<int32_t>(3000 + zone * 10));
        file.put32(116 + zone * 8, static_cast<int32_t>(3005 + zone * 10));
    }
    file.put16(176, 31);
    file.put16(178, 61);
    file.put16(180, 62);
    file.put16(182, 95);  // a percent: kept within 0..100
    file.put16(184, 42);
    file.put16(186, 11);
    file.put16(188, 76);
    file.put16(192, 56);
    file.put8(194, 26);
    file.put8(195, 99);
    file.put8(196, 41);
    file.put8(197, 81);
    // The levels are 16-bit and the repeats single bytes, with the master level between them at
    // 232. Reaction 13 puts 23 at 226 and, as 13 % 12, 1 at 247.
    for (size_t reaction = 0; reaction < 16; ++reaction) {
        file.put16(200 + reaction * 2, static_cast<int16_t>(10 + reaction));
        file.put8(234 + reaction, static_cast<uint8_t>(reaction % 12));
    }
    file.put16(232, 79);
    // The repeats end at byte 306 and the levels at 471, directly before the master at 472. Row 54
    // gets a repeat of 10 and a level of 55.
    for (size_t row = 0; row < 55; ++row) {
        file.put8(252 + row, static_cast<uint8_t>(row % 11));
        file.put16(362 + row * 2, static_cast<int16_t>(row + 1));
    }
    const int32_t marks[] = {721, 481, 1, 1681, 961, 2, 97, 49, 3, 33, 4};
    // One run of eleven 32-bit marks is read as three pass powers, three kick powers, three bounce
    // heights and two kick heights: mark 9, at 344, is 33 and becomes kickHeights[0].
    for (size_t mark = 0; mark < 11; ++mark) file.put32(308 + mark * 4, marks[mark]);
    file.put16(352, 24);  // the farthest comes first
    file.put16(354, 99);
    file.put16(356, 91);
    file.put16(358, 68);
    file.put16(360, 81);
    file.put16(472, 97);

    const auto read = readAudioTuning(file.bytes());
    ASSERT_TRUE(read.has_value());
    const AudioTuning& tuning = *read;
    // Listed in the order of the file, so that a position here gives the numbers written:
    // chantHold, at 3, must read 1030 and 1035.
    const TickRange* chantRanges[] = {&tuning.preMatchChantGap, &tuning.chantGap,          &tuning.chantFadeIn,
                                      &tuning.chantHold,        &tuning.chantFadeOut,      &tuning.goalChantGap,
                                      &tuning.endChantGap,      &tuning.preMatchChantHold, &tuning.endChantHold};
    for (size_t range = 0; range < 9; ++range) {
        EXPECT_EQ(chantRanges[range]->least, static_cast<int32_t>(1000 + range * 10)) << range;
        EXPECT_EQ(chantRanges[range]->most, static_cast<int32_t>(1005 + range * 10)) << range;
    }
    EXPECT_EQ(tuning.chantLevel, 41);
    const TickRange* songRanges[] = {&tuning.songGap, &tuning.firstEndSong, &tuning.endSongGap,
                                     &tuning.preMatchSongLead};
    for (size_t range = 0; range < 4; ++range) {
        EXPECT_EQ(songRanges[range]->least, static_cast<int32_t>(2000 + range * 10)) << range;
        EXPECT_EQ(songRanges[range]->most, static_cast<int32_t>(2005 + range * 10)) << range;
    }
    EXPECT_EQ(tuning.songLevel, 49);
    for (size_t zone = 0; zone < 8; ++zone) {
        EXPECT_EQ(tuning.shoutGaps[zone].least, static_cast<int32_t>(3000 + zone * 10)) << zone;
        EXPECT_EQ(tuning.shoutGaps[zone].most, static_cast<int32_t>(3005 + zone * 10)) << zone;
    }
    EXPECT_EQ(tuning.shoutLevelsAtCentre[0], 31);
    EXPECT_EQ(tuning.shoutLevelsAtCentre[1], 61);
    EXPECT_EQ(tuning.shoutLevelsFarOut[0], 62);
    EXPECT_EQ(tuning.shoutLevelsFarOut[1], 95);
    EXPECT_EQ(tuning.shoutScale, 42);
    EXPECT_EQ(tuning.shoutPanSpread, 76);
    EXPECT_EQ(tuning.crowdStartLevel, 56);
    EXPECT_EQ(tuning.levelAtCentre, 26);
    EXPECT_EQ(tuning.levelAtGoal, 99);
    EXPECT_EQ(tuning.levelAtHalfWayFlag, 41);
    EXPECT_EQ(tuning.levelAtCorner, 81);
    for (size_t reaction = 0; reaction < 16; ++reaction) {
        EXPECT_EQ(tuning.reactionLevels[reaction], static_cast<int16_t>(10 + reaction)) << reaction;
        EXPECT_EQ(tuning.reactionRepeats[reaction], reaction % 12) << reaction;
    }
    EXPECT_EQ(tuning.reactionMaster, 79);
    for (size_t row = 0; row < 55; ++row) {
        EXPECT_EQ(tuning.effectRepeats[row], row % 11) << row;
        EXPECT_EQ(tuning.effectLevels[row], static_cast<int16_t>(row + 1)) << row;
    }
    EXPECT_EQ(tuning.passPowers, (std::array<int32_t, 3>{721, 481, 1}));
    EXPECT_EQ(tuning.kickPowers, (std::array<int32_t, 3>{1681, 961, 2}));
    EXPECT_EQ(tuning.bounceHeights, (std::array<int32_t, 3>{97, 49, 3}));
    EXPECT_EQ(tuning.kickHeights, (std::array<int32_t, 2>{33, 4}));
    EXPECT_EQ(tuning.farthestLevel, 24);
    EXPECT_EQ(tuning.nearestLevel, 99);
    EXPECT_EQ(tuning.tackleGruntChance, 91);
    EXPECT_EQ(tuning.kickGruntChance, 68);
    EXPECT_EQ(tuning.goalKickGruntChance, 81);
    EXPECT_EQ(tuning.effectsMaster, 97);
}

// A level is a percent: 100 is the loudest and is kept, and a damaged value beyond 0..100 is brought to its edge.
TEST_F(HookTable, TuningLevelsStayWithinAPercent) {
    // Takes both edges and the first value beyond each, so a limit that is one off shows.
    for (const auto& [written, kept] : {std::pair<int16_t, int16_t>{100, 100}, {101, 100}, {0, 0}, {-1, 0}}) {
        SCOPED_TRACE(written);
        TuningFile file;
        file.put16(472, written);
        const auto read = readAudioTuning(file.bytes());
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->effectsMaster, kept);
    }
}

TEST_F(HookTable, TuningFileOfAnotherSizeIsRefused) {
    // Empty, one byte short and one byte over: the size must match exactly, or the caller gets no
    // tuning at all.
    for (const size_t size : {size_t{0}, kAudioTuningBytes - 1, kAudioTuningBytes + 1}) {
        const std::vector<uint8_t> bytes(size, 7);
        EXPECT_FALSE(readAudioTuning(bytes).has_value()) << size;
    }
}

}  // namespace
