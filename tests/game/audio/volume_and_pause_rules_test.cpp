// The audio manager's volume table, its master fade and the sound's answer to the pause menus, worked by hand from
// the rules: channel levels in percent, engine volumes 0..127 truncated, the fade stepped per two library ticks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/audio/audio.h"
#include "game/audio/players.h"
#include "lib/cmn/snd/engine.h"
#include "lib/win/core/cpu_info.h"
#include "lib/win/core/timer.h"
#include "lib/win/snd/output.h"
#include "tests/game/audio/crowd_engine_stand_in.h"
#include "tests/game/audio/leaving_match_stand_in.h"
#include "tests/game/audio/started_audio.h"

namespace {

// The library's tick counter is held still, so that each case says exactly how many ticks pass between updates.
class HeldClockAudio : public StartedAudio {
protected:
    void SetUp() override {
        ASSERT_TRUE(audioStarted());
        holdtimerhandlers();
        timerticks = 1000;
        crowdengine = {};
        leavingmatch = {};
    }
    void TearDown() override { releasetimerhandlers(); }

    void updateAt(int32_t tick) {
        timerticks = tick;
        AUD_update();
    }
    // The crowd loaded and started at its base volume, its engine's calls forgotten.
    void startCrowd(int32_t base) {
        CRWD_load();
        ASSERT_TRUE(crowdIsLoaded());
        CRWD_start(base);
        crowdengine = {};
    }
};

struct LevelCase {
    const char* name;
    AudioChannel channel;
    int32_t level;
    int32_t engineVolume;
};
// level × 127 / 100 for speech, music and movies; × master (100) / 100 again for the others.
constexpr LevelCase kLevelCases[] = {
    {"every channel is at full volume after start-up", AudioChannel::Effects, 100, 127},
    {"half the effects level truncates", AudioChannel::Effects, 50, 63},
    {"chants scale by the master", AudioChannel::Chants, 33, 41},
    {"crowd scales by the master", AudioChannel::Crowd, 1, 1},
    {"speech is the level alone", AudioChannel::Speech, 33, 41},
    {"music is the level alone", AudioChannel::Music, 99, 125},
    {"movies are the level alone", AudioChannel::Movies, 1, 1},
    {"a silent channel gives nothing", AudioChannel::Music, 0, 0},
};

TEST_F(HeldClockAudio, ChannelLevelGivesTheEngineVolume) {
    for (const auto& c : kLevelCases) {
        SCOPED_TRACE(c.name);
        AUD_setlevel(c.channel, c.level);
        EXPECT_EQ(AUD_getlevel(c.channel), c.engineVolume);
        AUD_setlevel(c.channel, 100);
    }
}

struct ScaleCase {
    const char* name;
    AudioChannel channel;
    int32_t level;
    int32_t own;
    int32_t engineVolume;
};
constexpr ScaleCase kScaleCases[] = {
    {"an effect at half its own volume", AudioChannel::Effects, 100, 50, 63},
    {"an effect on a half channel", AudioChannel::Effects, 50, 50, 31},
    {"a chant on a full channel", AudioChannel::Chants, 100, 40, 50},
    {"the crowd's start level", AudioChannel::Crowd, 100, 55, 69},
    {"the crowd's start level on a half channel", AudioChannel::Crowd, 50, 55, 34},
    {"speech at half on a half channel", AudioChannel::Speech, 50, 50, 31},
    {"music at full", AudioChannel::Music, 100, 100, 127},
};

TEST_F(HeldClockAudio, OwnVolumeScalesByTheChannel) {
    for (const auto& c : kScaleCases) {
        SCOPED_TRACE(c.name);
        AUD_setlevel(c.channel, c.level);
        EXPECT_EQ(AUD_scalevolume(c.channel, c.own), c.engineVolume);
        AUD_setlevel(c.channel, 100);
    }
}

TEST_F(HeldClockAudio, StartingTwiceStartsNothingMore) {
    EXPECT_TRUE(AUD_init(100'000'000));
    EXPECT_TRUE(AUD_isactive());
    EXPECT_EQ(AUD_getlevel(AudioChannel::Speech), 127);
}

TEST_F(HeldClockAudio, CrowdEngineFollowsTheCrowdChannel) {
    startCrowd(55);
    AUD_setlevel(AudioChannel::Crowd, 50);
    ASSERT_EQ(crowdengine.volumes.size(), 1u);
    EXPECT_EQ(crowdengine.volumes[0], 34);  // 55 × 50 × 100 × 127 / 1,000,000
    AUD_setlevel(AudioChannel::Crowd, 50);
    EXPECT_EQ(crowdengine.volumes.size(), 1u) << "a level set to the value it has calls no handler";
    AUD_setlevel(AudioChannel::Effects, 40);
    EXPECT_EQ(crowdengine.volumes.size(), 1u) << "the effects channel has no handler";
}

TEST_F(HeldClockAudio, CrowdControllerScalesTheLevelTo511) {
    CRWD_load();
    ASSERT_TRUE(crowdIsLoaded());
    crowdengine = {};
    CRWD_control(50);
    EXPECT_TRUE(crowdengine.controls.empty()) << "a crowd not started is not controlled";
    CRWD_start(55);
    ASSERT_EQ(crowdengine.starts.size(), 1u);
    EXPECT_EQ(crowdengine.starts[0], 69);
    crowdengine.controls.clear();
    CRWD_start(20);
    EXPECT_EQ(crowdengine.starts.size(), 1u) << "the crowd starts once";
    CRWD_control(55);
    CRWD_control(100);
    CRWD_control(1);
    EXPECT_EQ(crowdengine.controls, (std::vector<int32_t>{281, 511, 5}));
    AUD_setlevel(AudioChannel::Crowd, 0);
    crowdengine.controls.clear();
    CRWD_control(80);
    EXPECT_TRUE(crowdengine.controls.empty()) << "a silent crowd channel is not controlled";
}

TEST_F(HeldClockAudio, FadeSetsTheTargetMasterAtOnce) {
    AUD_fademaster(50, 10);
    EXPECT_EQ(AUD_getlevel(AudioChannel::Chants), 63);  // 100 × 50 × 127 / 10,000
    EXPECT_EQ(AUD_getlevel(AudioChannel::Crowd), 63);
    EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), 127) << "the effects follow the fading master, not yet moved";
    EXPECT_EQ(AUD_scalevolume(AudioChannel::Crowd, 55), 34);
    EXPECT_EQ(AUD_getlevel(AudioChannel::Speech), 127);
}

// Down to 0 over 100 ticks: 2 percent each two ticks. An odd tick left over is carried to the next step, not
// dropped: the match loop updates the audio on every pass, many times a tick, so a dropped tick would keep the fade
// from ever moving, and at 60 frames a second it would slow every fade by a fifth.
TEST_F(HeldClockAudio, FadeStepsPerTwoTicksAndCarriesAnOddOne) {
    AUD_fademaster(0, 100);
    updateAt(1001);
    EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), 127) << "one tick is no step";
    updateAt(1004);  // 4 ticks since the fade began: two steps, 96
    EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), 121);
    updateAt(1007);  // 3 more: one step, 94, and a tick over
    EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), 119);
    updateAt(1011);  // that tick and 4 more: two steps, 90, and a tick over
    EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), 114);
    EXPECT_EQ(AUD_getlevel(AudioChannel::Chants), 0);
}

// One update a tick still moves the master a step every second update.
TEST_F(HeldClockAudio, FadeMovesWhenTheAudioIsUpdatedEveryTick) {
    AUD_fademaster(0, 100);
    const int32_t expected[] = {127, 124, 124, 121, 121, 119};  // 100, 98, 98, 96, 96, 94 percent
    for (int32_t tick = 1; tick <= 6; ++tick) {
        SCOPED_TRACE(tick);
        updateAt(1000 + tick);
        updateAt(1000 + tick);  // a second pass in the same tick changes nothing
        EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), expected[tick - 1]);
    }
}

TEST_F(HeldClockAudio, FadeStopsAtItsTargetWhenItPassesIt) {
    // Down to 40 over 3 ticks: 40 percent each two ticks.
    AUD_fademaster(40, 3);
    updateAt(1002);  // 100 − 40 = 60
    EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), 76);
    updateAt(1004);  // would be 20: held at 40
    EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), 50);
    updateAt(1010);
    EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), 50) << "the fade has ended";
    AUD_fademaster(100, 3);  // up by 40 per two ticks
    updateAt(1012);          // 80
    EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), 101);
    updateAt(1014);  // would be 120: held at 100
    EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), 127);
}

TEST_F(HeldClockAudio, FadeAppliesTheCrowdOnlyWhenTheMasterMoves) {
    startCrowd(55);
    AUD_fademaster(100, 50);  // already at 100: a step of 0
    updateAt(1100);
    EXPECT_TRUE(crowdengine.volumes.empty()) << "a fade to where the master is applies nothing";
    AUD_fademaster(0, 100);
    updateAt(1101);
    EXPECT_TRUE(crowdengine.volumes.empty()) << "no step yet";
    updateAt(1103);  // 3 ticks: one step, and a tick over
    EXPECT_EQ(crowdengine.volumes.size(), 1u);
    updateAt(1103);
    EXPECT_EQ(crowdengine.volumes.size(), 1u) << "the master did not move";
    updateAt(1104);  // the carried tick and this one make a step
    EXPECT_EQ(crowdengine.volumes.size(), 2u);
}

TEST_F(HeldClockAudio, ResetRestoresTheMasters) {
    AUD_fademaster(20, 10);
    updateAt(1010);
    ASSERT_NE(AUD_getlevel(AudioChannel::Effects), 127);
    AUD_resetstate();
    EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), 127);
    EXPECT_EQ(AUD_getlevel(AudioChannel::Crowd), 127);
    updateAt(1020);
    EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), 127) << "the fade is off";
}

TEST_F(HeldClockAudio, PauseMenusPauseAndResumeTheCrowd) {
    startCrowd(55);
    AUD_setpausestate(true);
    EXPECT_TRUE(crowdengine.pauses.empty()) << "the crowd waits for the audio update";
    updateAt(1001);
    EXPECT_EQ(crowdengine.pauses, (std::vector<int32_t>{10}));
    updateAt(1002);
    EXPECT_EQ(crowdengine.pauses.size(), 1u) << "the pause is handled once";
    AUD_setpausestate(false);
    updateAt(1003);
    EXPECT_EQ(crowdengine.resumes, (std::vector<int32_t>{10}));
    EXPECT_EQ(crowdengine.volumes, (std::vector<int32_t>{69})) << "the crowd's volume is applied again";
    updateAt(1004);
    EXPECT_EQ(crowdengine.resumes.size(), 1u);
}

// The crowd was never paused, so it plays on: no pause and no resume reach its engine, which refuses a resume of a
// crowd that is playing as a call out of order and ends the game. The close is handled, so a later opening pauses it.
TEST_F(HeldClockAudio, ClosingBeforeTheUpdateIsNotOverwrittenByAnOpening) {
    startCrowd(55);
    AUD_setpausestate(true);
    AUD_setpausestate(false);
    AUD_setpausestate(true);  // the close is still waiting for the update
    updateAt(1001);
    EXPECT_TRUE(crowdengine.pauses.empty()) << "the opening is not replayed";
    EXPECT_TRUE(crowdengine.resumes.empty()) << "a crowd that plays is not resumed";
    AUD_setlevel(AudioChannel::Crowd, 50);
    EXPECT_EQ(crowdengine.volumes, (std::vector<int32_t>{34})) << "the crowd plays on and follows its channel";
    AUD_setpausestate(true);
    updateAt(1002);
    EXPECT_EQ(crowdengine.pauses, (std::vector<int32_t>{10})) << "the close left the pause state idle";
}

struct LeavingCase {
    const char* name;
    bool exitPending;
    bool restart;
    bool resumes;
};
constexpr LeavingCase kLeavingCases[] = {
    {"staying in the match resumes the crowd", false, false, true},
    {"leaving the match keeps it quiet", true, false, false},
    {"restarting the match resumes it", true, true, true},
};

TEST_F(HeldClockAudio, CrowdResumesUnlessTheMatchIsLeft) {
    startCrowd(55);
    int32_t tick = 1000;
    for (const auto& c : kLeavingCases) {
        SCOPED_TRACE(c.name);
        AUD_setpausestate(true);
        updateAt(++tick);
        crowdengine = {};
        leavingmatch = {.exitPending = c.exitPending, .restart = c.restart};
        AUD_setpausestate(false);
        updateAt(++tick);
        EXPECT_EQ(crowdengine.resumes.size(), c.resumes ? 1u : 0u);
        leavingmatch = {};
        if (!c.resumes) {
            pauseCrowd(false);
        }
    }
}

// The output by the processor's speed: up to 140 MHz 11025 Hz and the effects bus off, above it 22050 Hz and the bus
// on; every row has 16 voices, and the processor's MMX flag is given back.
struct SpeedCase {
    const char* name;
    int64_t hz;
    int32_t rate;
    bool effectsBus;
};
constexpr SpeedCase kSpeedCases[] = {
    {"a slow processor", 100'000'000, 11025, false},     {"exactly 140 MHz", 140'000'000, 11025, false},
    {"a hertz above", 140'000'001, 22050, true},         {"exactly 170 MHz", 170'000'000, 22050, true},
    {"a hertz above 205 MHz", 205'000'001, 22050, true}, {"a fast processor", 900'000'000, 22050, true},
};

class RestartedAudio : public StartedAudio {};

TEST_F(RestartedAudio, ProcessorSpeedChoosesTheOutput) {
    for (const auto& c : kSpeedCases) {
        SCOPED_TRACE(c.name);
        AUD_exit();
        EXPECT_FALSE(AUD_isactive());
        cpuhasmmx = true;
        ASSERT_TRUE(AUD_init(c.hz));
        EXPECT_EQ(soundOutputRate(), c.rate);
        EXPECT_EQ(sndengine.voiceCount, 16);
        EXPECT_EQ(sndengine.bus.enabled, c.effectsBus);
        if (c.effectsBus) {
            EXPECT_EQ(sndengine.bus.masterLevel, 127);
        }
        EXPECT_TRUE(cpuhasmmx) << "the processor's flag is given back";
        for (const auto channel : {AudioChannel::Effects, AudioChannel::Crowd, AudioChannel::Movies}) {
            EXPECT_EQ(AUD_getlevel(channel), 127) << "every level at 100 after start-up";
        }
        EXPECT_TRUE(AUD_init(50'000'000)) << "a second start answers at once";
        EXPECT_EQ(soundOutputRate(), c.rate) << "and changes nothing";
    }
}

}  // namespace
