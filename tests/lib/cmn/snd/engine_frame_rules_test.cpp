// Starting and stopping the sound engine: the mode it picks, the order of its shut-down, the voice count, the effects
// bus and the refusal of calls while a display surface is locked.
#include <gtest/gtest.h>

#include <string>

#include "lib/cmn/snd/channels.h"
#include "lib/win/core/surface_hooks.h"
#include "tests/support/fresh_program.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/sound/started_sound.h"

namespace {

// It loops, so a voice playing it does not end by itself. The shut-down and voice-count tests rely
// on that: a voice goes only when it is stopped or its channel is taken.
mkdata::Timbre tone() {
    return {.format = {kTestSoundRate, 1, SampleCoding::Pcm16}, .samples = sineWave(441, 2205), .loops = true};
}

class EngineFrame : public testing::Test, protected StartedSound {
protected:
    // Uses EXPECT because ASSERT returns without a value, which does not compile in a function
    // that returns one. The bank stays -1 unless SNDbankadd sets it.
    int32_t load() {
        int32_t bank = -1;
        EXPECT_GE(SNDbankadd(bank, keepForSound(mkdata::writeSoundBank({{tone()}}))), 0);
        return bank;
    }
    static int32_t play(int32_t bank) {
        SndPlayOpts options;
        options.bank = bank;
        options.patch = 0;
        return SNDplay(options);
    }
};

// The result holds one format bit and one rate bit, each chosen on its own. In the second case 0x2
// wins over 0x1 and 0x2000 over 0x200, which together give 0x2002. Neither the higher rate nor the
// larger bit always wins: 22050 comes before 32000.
TEST_F(EngineFrame, PicksOneFormatAndOneRateOfThoseAskedInItsOwnOrder) {
    // The recorder offers every format and rate, and no sound card buffers.
    constexpr struct {
        const char* name;
        uint32_t mode;
        uint32_t used;
    } kCases[] = {
        {"the best mode is 16-bit stereo at 22050 Hz", kSndBestMode, 0x808},
        {"8-bit stereo before 8-bit mono, 44100 before 11025", 0x1 | 0x2 | 0x200 | 0x2000, 0x2002},
        {"16-bit mono before 8-bit mono, 32000 before 16000", 0x1 | 0x4 | 0x400 | 0x1000, 0x1004},
        {"16-bit stereo before 8-bit stereo, 22050 before 32000", 0x2 | 0x8 | 0x1000 | 0x800, 0x808},
        {"the valid-caps bit is not carried", 0x10000 | 0x8 | 0x800, 0x808},
        {"sound card buffers that are not offered are not asked for", 0x20000 | 0x8 | 0x800, 0x808},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(iSNDverifymode(c.mode), c.used);
    }
    RecordedReports reports;
    // A rate without a format, then a format without a rate: either half missing gives 0 for the
    // whole mode, and the report tells which half it was.
    EXPECT_EQ(iSNDverifymode(0x800), 0u);
    EXPECT_TRUE(reports.take("SNDinit - NO FORMAT FLAG WAS SET, OR FORMAT IS NOT SUPPORTED BY HARDWARE.\n"));
    EXPECT_EQ(iSNDverifymode(0x8), 0u);
    EXPECT_TRUE(reports.take("SNDinit - NO RATE FLAG WAS SET, OR RATE IS NOT SUPPORTED BY HARDWARE.\n"));
}

TEST_F(EngineFrame, StartsOnceAndStopsOnlyWhatRuns) {
    EXPECT_EQ(SNDinit(), 0) << "already running";
    EXPECT_TRUE(sndengine.initialised);
    // Starts are not counted: the engine was started by the fixture and asked again above, yet a
    // single stop ends it.
    EXPECT_EQ(SNDrestore(), 0);
    EXPECT_FALSE(sndengine.initialised);
    EXPECT_EQ(SNDrestore(), kSndNotStarted);
    EXPECT_EQ(SNDinit(), 0);
}

// What the exit steps saw, and the channel of the voice that is left playing for them.
std::string shutDown;
int32_t playingChannel = 0;

TEST_F(EngineFrame, ShutsDownCrowdStreamsAndMusicThenVoicesThenBanks) {
    const int32_t bank = load();
    const int32_t handle = play(bank);
    ASSERT_GE(handle, 0);
    shutDown.clear();
    // A handle modulo 32 is its channel, which lets the music step below look the voice up
    // directly.
    playingChannel = handle % 32;
    // The steps are lambdas without captures, so what they see has to pass through the variables
    // at namespace scope.
    sndengine.crowdExit = [] {
        shutDown += "crowd ";
        return 0;
    };
    sndengine.streamExit = [] {
        shutDown += "streams ";
        return 0;
    };
    sndengine.midiExit = [] {
        // The voices are stopped after the music.
        shutDown +=
            sndchannels[playingChannel].state == SndVoiceState::Playing ? "music-with-voices" : "music-after-voices";
        return 0;
    };
    EXPECT_EQ(SNDrestore(), 0);
    // Cleared before the engine starts again, or its next stop would run these steps once more.
    sndengine.crowdExit = sndengine.streamExit = sndengine.midiExit = nullptr;
    EXPECT_EQ(shutDown, "crowd streams music-with-voices");
    for (const SndVoice& voice : sndchannels) EXPECT_EQ(voice.state, SndVoiceState::Free);
    ASSERT_EQ(SNDinit(), 0);
    // The id comes from before the stop, so a refusal here shows that the bank did not outlive the
    // restart.
    EXPECT_FALSE(iSNDcheckbank(bank)) << "every bank is removed";
}

// A voice count, once set, lasts through every stop and start of the engine, and a channel's age through them too;
// so the case runs in a program that has not set the count nor played, and what it sets stays there.
TEST_F(EngineFrame, UsesSixteenVoicesUnlessToldOtherwiseBeforeItStarts) {
    inAFreshProgram([this] {
        EXPECT_EQ(sndengine.voiceCount, 16);
        const int32_t bank = load();
        std::vector<int32_t> handles;
        for (int i = 0; i < 16; ++i) {
            handles.push_back(play(bank));
            // A tick between the plays gives every voice a different age, so the oldest is certain
            // to be the one on channel 0.
            waitticks(1);
        }
        EXPECT_EQ(play(bank) % 32, 0) << "the seventeenth takes the oldest, not channel 16";
        // Channel 0 is sounding again, but with another play: the old handle counts as done
        // because it stands for its own play and not for the channel.
        EXPECT_EQ(SNDdone(handles[0]), 1);

        {
            RecordedReports reports;
            SNDsetvoices(4);
            EXPECT_TRUE(reports.take("SNDsetvoices - DO NOT CALL WHILE LIBRARY INITIALIZED.\n"));
        }
        // The count can be set only while the engine is stopped, so the limits are tried after
        // this: 33 and 0 lie just outside the range.
        SNDrestore();
        {
            RecordedReports reports;
            SNDsetvoices(33);
            EXPECT_TRUE(reports.take("SNDsetvoices - MAX VOICES OUT OF RANGE.\n"));
            SNDsetvoices(0);
            EXPECT_TRUE(reports.take("SNDsetvoices - MAX VOICES OUT OF RANGE.\n"));
            EXPECT_EQ(SNDsetvoices(2), 0);
            EXPECT_TRUE(reports.empty());
        }
        ASSERT_EQ(SNDinit(), 0);
        EXPECT_EQ(sndengine.voiceCount, 2);
        // The stop removed the banks, so the earlier id is of no use and the tone is loaded anew.
        const int32_t again = load();
        const int32_t first = play(again);
        waitticks(1);
        play(again);
        waitticks(1);
        EXPECT_EQ(play(again) % 32, 0) << "with two voices the third steals the first";
        EXPECT_EQ(SNDdone(first), 1);
    });
}

TEST_F(EngineFrame, SilencesTheEffectsBusWhenItIsNotEnabledAndChecksBusAndLevel) {
    // The level of 127 that is passed is dropped: a bus that is off stores 0 whatever it is given.
    EXPECT_EQ(SNDfxinitbus(0, 127, false), 0);
    EXPECT_EQ(sndengine.bus.masterLevel, 0) << "a bus that is not enabled has level 0";
    EXPECT_EQ(SNDfxinitbus(0, 100, true, 3, 4), 0);
    EXPECT_EQ(sndengine.bus.masterLevel, 100);
    EXPECT_TRUE(sndengine.bus.enabled);
    EXPECT_EQ(sndengine.bus.first, 3);
    EXPECT_EQ(sndengine.bus.second, 4);
    EXPECT_EQ(SNDfxmasterlevel(0, 90), 0);
    EXPECT_EQ(sndengine.bus.masterLevel, 90);

    RecordedReports reports;
    // Bus 0 is the one used above, and 1 is already refused. The levels below, 128 and -1, are the
    // nearest ones outside 0 to 127.
    SNDfxinitbus(1, 127, true);
    EXPECT_TRUE(reports.take("SNDfxinitbus - 1 IS AN INVALID FX BUS.\n"));
    SNDfxmasterlevel(1, 10);
    EXPECT_TRUE(reports.take("SNDfxmasterlevel - 1 IS AN INVALID FX BUS.\n"));
    SNDfxmasterlevel(0, 128);
    EXPECT_TRUE(reports.take("SNDfxmasterlevel - 128 IS AN INVALID LEVEL.\n"));
    SNDfxmasterlevel(0, -1);
    EXPECT_TRUE(reports.take("SNDfxmasterlevel - -1 IS AN INVALID LEVEL.\n"));
}

TEST_F(EngineFrame, RefusesTheGamesCallsWhileASurfaceIsLockedButNotTheServers) {
    surfacehooks.surfaceLocked = [] { return true; };
    {
        RecordedReports reports;
        // The value returned does not matter here, nor whether the handle has a voice; the report
        // alone shows the refusal.
        SNDdone(32);
        EXPECT_TRUE(
            reports.take("SND... - DO NOT MAKE CALLS TO THE AUDIO LIBRARY WHILE DIRECTDRAW SURFACES ARE LOCKED.\n"));
        // The same entry made as the engine's own caller passes the locked surface. It has to be
        // paired with the leave that follows.
        iSNDenteraudio(SndCaller::Engine);
        iSNDleaveaudio();
        EXPECT_TRUE(reports.empty()) << "the server may go on";
    }
    // The hook outlives the test, so it must be cleared or later calls would be refused too. The
    // checks above are EXPECT and not ASSERT, so a failure still gets here.
    surfacehooks.surfaceLocked = nullptr;
}

}  // namespace
