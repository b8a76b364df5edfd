// The movie's sound at the movie channel's level: the level when the player starts, and the level read again by the
// channel's volume handler while a movie plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "game/audio/audio.h"
#include "game/fe/movie/player.h"
#include "lib/win/gfx/display.h"
#include "lib/win/gfx/zones.h"
#include "tests/support/drawing.h"
#include "tests/support/sound/started_sound.h"
#include "tests/support/started_library.h"
#include "tools/mkdata/kinds/movies/movie_encoder.h"

namespace {

std::unique_ptr<TestWindow> screen;

}  // namespace

WIND* frontendwindow() {
    return screen ? &screen->record() : nullptr;
}

namespace {

constexpr int kFrames = 60;  // four seconds at 15 a second

// A steady tone under pictures that do not matter.
Bytes toneMovieFile() {
    const mkdata::MovieSettings settings{.width = 320, .height = 240, .keyFrameEvery = 5};
    mkdata::MovieEncoder encoder(settings);
    std::vector<mkdata::CodedFrame> frames;
    for (int frame = 0; frame < kFrames; ++frame)
        frames.push_back(encoder.encode(mkdata::Image(320, 240, {90, 128, 90, 255})));
    const mkdata::Timbre sound{.format = {kTestSoundRate, 1, SampleCoding::Adpcm},
                               .samples = sineWave(330, kTestSoundRate * kFrames / 15)};
    return mkdata::writeMovie(settings, frames, sound);
}

class MovieVolume : public testing::Test, protected StartedSound {
protected:
    MovieVolume() {
        displaysize = {640, 480, 16};
        screen = std::make_unique<TestWindow>(640, 480, 16, 0);
        zoneinit(nullptr, 32);
        writeFileBytes(std::string("data/video/") + std::string(MOVIE_filename(6)), toneMovieFile());
    }
    ~MovieVolume() override {
        MOVIE_shutdown();
        AUD_setlevel(AudioChannel::Movies, 100);
        zoneexit();
        screen.reset();
    }
    void start() {
        ASSERT_TRUE(MOVIE_init());
        request.movie = 6;
        MOVIE_start(request);
        ASSERT_EQ(request.playing, 1);
        MOVIE_frame(request);
        ASSERT_TRUE(MOVIE_trace().hasSound);
    }
    // The loudest sample heard over a few ticks, the pictures going on meanwhile.
    int peak() {
        int loudest = 0;
        for (int step = 0; step < 4; ++step) {
            const Heard heard = listen(5);
            for (const int16_t sample : heard.left) loudest = std::max(loudest, std::abs(int(sample)));
            MOVIE_frame(request);
        }
        return loudest;
    }

    // What was mixed before the change has been heard.
    void settle() {
        for (int step = 0; step < 3; ++step) {
            listen(5);
            MOVIE_frame(request);
        }
    }

    MovieRequest request;
};

// The sound starts at the movie channel's level as it was when the player was set up.
TEST_F(MovieVolume, TheSoundStartsAtTheMovieLevel) {
    AUD_setlevel(AudioChannel::Movies, 100);
    start();
    const int full = peak();
    ASSERT_GT(full, 2000) << "set-up: the tone is heard";
    MOVIE_shutdown();
    request = {};
    AUD_setlevel(AudioChannel::Movies, 40);
    start();
    const int lower = peak();
    // Level 40 of 100 is engine volume 40 x 127 / 100 = 50 of 127, and the mixer's gains are linear in it: the
    // tone peaks at 50/127 of the full level's, give or take a unit of rounding in the mix.
    EXPECT_NEAR(lower, full * 50 / 127, 2) << "full " << full;
    MOVIE_shutdown();
    request = {};
    AUD_setlevel(AudioChannel::Movies, 0);
    start();
    EXPECT_LT(peak(), full / 20) << "level 0 is silent";
}

// While a movie plays, the handler reads the level again and the sound follows it, down and back up.
TEST_F(MovieVolume, TheHandlerSetsThePlayingSoundToTheNewLevel) {
    AUD_setlevel(AudioChannel::Movies, 100);
    start();
    const int full = peak();
    ASSERT_GT(full, 2000) << "set-up: the tone is heard";
    AUD_setlevel(AudioChannel::Movies, 0);
    MOVIE_setvolume();
    settle();
    EXPECT_LT(peak(), full / 20) << "turned down to nothing";
    AUD_setlevel(AudioChannel::Movies, 100);
    MOVIE_setvolume();
    settle();
    EXPECT_GT(peak(), full * 3 / 4) << "and back up";
}

}  // namespace
