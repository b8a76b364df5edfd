// The music heard as the pause menus open and close, and the music player's fades, listened to at the output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "game/audio/audio.h"
#include "game/data/match_setup.h"
#include "game/match/engine/engine_state.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/snd/channels.h"
#include "lib/win/core/timer.h"
#include "tests/support/folders.h"
#include "tests/support/sound/started_sound.h"

namespace {

constexpr int32_t kSoundMemory = 0x280000;
constexpr double kSilence = 30;  // mean sample size below which nothing is heard

class PauseMusic : public testing::Test, protected StartedSound {
protected:
    void SetUp() override {
        std::filesystem::create_directory_symlink(gameFolder() / "data", "data");
        PATH_init();
        matchsettings = {};
        SNDrestore();
        AUD_setsndsyssize(kSoundMemory);
        ASSERT_TRUE(AUD_init(200'000'000));
        AUD_resetstate();
    }
    void TearDown() override { AUD_exit(); }

    static int32_t ticksOf(int32_t milliseconds) { return milliseconds * TIMERHZ / 1000; }

    // The mean size of what is heard over some milliseconds, with the audio updated at every tick of the timer.
    double heardOver(int32_t milliseconds) {
        double sum = 0;
        size_t frames = 0;
        for (int32_t t = 0; t < std::max(1, ticksOf(milliseconds)); ++t) {
            AUD_update();
            const Heard heard = listen(1);
            for (int16_t s : heard.left) sum += std::abs(s);
            frames += heard.left.size();
        }
        return frames == 0 ? 0 : sum / frames;
    }

    // The engine ticks left of the music voice's volume ramp, taken just after it was set: what is left to go over
    // each tick's step. None while no voice is ramping.
    static std::optional<int32_t> rampTicksLeft() {
        const AudioLock lock;
        for (const SndVoice& voice : sndchannels) {
            if (voice.state == SndVoiceState::Playing && voice.ramp.step != 0)
                return (voice.ramp.target - voice.ramp.value) / voice.ramp.step;
        }
        return std::nullopt;
    }
};

}  // namespace

// Opening the pause menus in open play brings the music in over 199 ms; closing them fades it out over 700 ms, and
// the player stops half a second after that.
TEST_F(PauseMusic, PauseMenusBringTheMusicInAndTakeItOut) {
    EXPECT_LT(heardOver(300), kSilence) << "no music before the pause";
    AUD_setpausestate(true);
    heardOver(250);
    EXPECT_GT(heardOver(300), kSilence) << "music under the pause menus";
    AUD_setpausestate(false);
    EXPECT_GT(heardOver(150), kSilence) << "still fading out";
    heardOver(1200);
    EXPECT_LT(heardOver(500), kSilence) << "gone after the fade";
}

// The pause menus bring back music that is fading out over 199 ms, 19 of the engine's ticks, and their close takes it
// out over 700 ms, 70 ticks.
TEST_F(PauseMusic, PauseMenusFadeTheMusicInAndOutInTheirTimes) {
    MUSIC_fadeto(199, 100);
    heardOver(500);
    MUSIC_fadeout(700);
    heardOver(200);
    AUD_setpausestate(true);
    AUD_update();
    EXPECT_EQ(rampTicksLeft(), 19) << "opened";
    heardOver(500);
    AUD_setpausestate(false);
    AUD_update();
    EXPECT_EQ(rampTicksLeft(), 70) << "closed";
}

// A close that comes before the update has seen the opening wins: the opening is not replayed.
TEST_F(PauseMusic, AnOpeningClosedBeforeAnyUpdateIsNotPlayed) {
    AUD_setpausestate(true);
    AUD_setpausestate(false);
    EXPECT_LT(heardOver(1500), kSilence);
}

// A second opening while the first is unhandled does not replace a close either.
TEST_F(PauseMusic, AnOpeningAfterAnUnhandledCloseIsIgnored) {
    AUD_setpausestate(false);
    AUD_setpausestate(true);
    EXPECT_LT(heardOver(1500), kSilence);
}

// A fade up during a fade-out keeps the same track going and brings it back.
TEST_F(PauseMusic, AFadeUpDuringAFadeOutKeepsTheMusicGoing) {
    MUSIC_fadeto(199, 100);
    heardOver(500);
    MUSIC_fadeout(700);
    heardOver(300);
    MUSIC_fadeto(199, 100);
    heardOver(1500);
    EXPECT_GT(heardOver(500), kSilence) << "long after the fade-out would have ended";
}

// Stopping and waiting returns only once the music has stopped: nothing is heard after it.
TEST_F(PauseMusic, StoppingAndWaitingLeavesSilence) {
    MUSIC_fadeto(199, 100);
    heardOver(500);
    EXPECT_GT(heardOver(300), kSilence);
    MUSIC_stopwait();
    EXPECT_LT(heardOver(200), kSilence);
}

TEST_F(PauseMusic, AFadeOutStopsTheMusic) {
    MUSIC_fadeto(199, 100);
    heardOver(500);
    EXPECT_GT(heardOver(300), kSilence);
    MUSIC_fadeout(700);
    heardOver(1300);
    EXPECT_LT(heardOver(500), kSilence);
}
