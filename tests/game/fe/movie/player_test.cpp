#include "game/fe/movie/player.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "game/fe/movie/decoder.h"
#include "game/fe/movie/movie_codes.h"
#include "lib/cmn/snd/stream_player.h"
#include "lib/win/core/cpu_info.h"
#include "lib/win/core/threads.h"
#include "lib/win/gfx/display.h"
#include "lib/win/gfx/zones.h"
#include "tests/support/damaged_file.h"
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

constexpr int kFrontEndFrameMs = 40;

struct TestMovie {
    int frames = 20;
    int width = 320;
    int height = 240;
    int keyFrameEvery = 5;
    bool sound = true;
};

// Flat colours that change every frame, so that each frame shows which one it is.
mkdata::Image testPicture(const TestMovie& movie, int frame) {
    const uint8_t level = static_cast<uint8_t>(60 + 8 * frame % 180);
    return mkdata::Image(movie.width, movie.height, {level, 128, 90, 255});
}

Bytes testMovieFile(const TestMovie& movie) {
    const mkdata::MovieSettings settings{
        .width = movie.width, .height = movie.height, .keyFrameEvery = movie.keyFrameEvery};
    mkdata::MovieEncoder encoder(settings);
    std::vector<mkdata::CodedFrame> frames;
    for (int frame = 0; frame < movie.frames; ++frame) frames.push_back(encoder.encode(testPicture(movie, frame)));
    std::optional<mkdata::Timbre> sound;
    if (movie.sound)
        sound = mkdata::Timbre{.format = {kTestSoundRate, 1, SampleCoding::Adpcm},
                               .samples = sineWave(330, kTestSoundRate * movie.frames / 15)};
    return mkdata::writeMovie(settings, frames, sound);
}

void placeMovie(int32_t movie, ByteSpan bytes) {
    writeFileBytes(std::string("data/video/") + std::string(MOVIE_filename(movie)), bytes);
}

// The front end's side: a 640 x 480 screen, and a video object's request stepped once a frame.
class MoviePlayback {
public:
    MoviePlayback() {
        displaysize = {640, 480, 16};
        screen = std::make_unique<TestWindow>(640, 480, 16, 0);
        zoneinit(nullptr, 32);
    }
    ~MoviePlayback() {
        MOVIE_shutdown();
        zoneexit();
        screen.reset();
    }

    // Milliseconds until the movie ends, or -1 when it is still playing after `most` frames.
    int playToEnd(int most = 1000) {
        const uint32_t start = getmilliseconds();
        for (int frame = 0; frame < most; ++frame) {
            MOVIE_frame(request);
            if (request.playing == 0) return static_cast<int>(getmilliseconds() - start);
            sleepms(kFrontEndFrameMs);
        }
        return -1;
    }

    MovieRequest request;
};

// The library and its timer, without a sound device.
struct TimedLibrary : StartedLibrary {
    TimedLibrary() { startTimer(); }
};

class SilentPlayer : public testing::Test, protected TimedLibrary, protected MoviePlayback {};

class SoundPlayer : public testing::Test, protected StartedSound, protected MoviePlayback {};

TEST_F(SilentPlayer, DoesNothingBeforeItIsStarted) {
    placeMovie(0, testMovieFile({}));
    MOVIE_start(request);
    MOVIE_frame(request);
    MOVIE_stop(request);
    MOVIE_setvolume();
    EXPECT_EQ(request.playing, 0);
}

TEST_F(SilentPlayer, ShowsFramesAtTheirTimesFillingTheScreen) {
    placeMovie(4, testMovieFile({}));
    ASSERT_TRUE(MOVIE_init());
    request.movie = 4;
    MOVIE_start(request);
    ASSERT_EQ(request.playing, 1);
    MOVIE_frame(request);
    const MovieTrace trace = MOVIE_trace();
    EXPECT_EQ(trace.framesShown, 1);
    ASSERT_EQ(trace.queued, 6);
    EXPECT_EQ(std::vector(trace.times, trace.times + 6), (std::vector{66, 133, 200, 266, 333, 400}));

    // Doubled and interpolated, from the top-left corner.
    EXPECT_EQ(trace.displayMode, int(MovieDisplay::DoubledInterpolated));
    EXPECT_EQ(trace.x, 0);
    EXPECT_EQ(trace.y, 0);
    setcurrentwindow(&screen->record());
    for (const auto& [x, y] : {std::pair{0, 0}, {635, 0}, {0, 478}, {635, 478}, {320, 240}})
        EXPECT_NE(readpixel(x, y), 0u) << x << ", " << y;
    releasecurrentwindow();
}

// Chunks of a kind that the player does not know are passed over, before the first picture as between the others.
TEST_F(SilentPlayer, PassesOverChunksOfAnUnknownKind) {
    const mkdata::MovieSettings settings{.width = 32, .height = 32, .keyFrameEvery = 3};
    mkdata::MovieEncoder encoder(settings);
    const Bytes foreign = {'J', 'U', 'N', 'K', 16, 0, 0, 0, 'M', 'A', 'D', 'k', 0, 0, 0, 0};
    Bytes file = foreign;
    for (int frame = 0; frame < 8; ++frame) {
        const mkdata::CodedFrame coded = encoder.encode(testPicture({.width = 32, .height = 32}, frame));
        file.insert(file.end(), coded.chunk.begin(), coded.chunk.end());
        file.insert(file.end(), foreign.begin(), foreign.end());
    }
    placeMovie(15, file);
    ASSERT_TRUE(MOVIE_init());
    request.movie = 15;
    MOVIE_start(request);
    ASSERT_EQ(request.playing, 1);
    MOVIE_frame(request);
    const MovieTrace trace = MOVIE_trace();
    ASSERT_EQ(trace.queued, 6);
    EXPECT_EQ(std::vector(trace.times, trace.times + 6), (std::vector{66, 133, 200, 266, 333, 400}));
    EXPECT_GT(playToEnd(), 0);
}

TEST_F(SilentPlayer, EndsWithoutAnAudioDeviceWhenTheLastFrameIsDue) {
    const TestMovie movie{.frames = 30};
    placeMovie(5, testMovieFile(movie));
    ASSERT_TRUE(MOVIE_init());
    request.movie = 5;
    MOVIE_start(request);
    ASSERT_EQ(request.playing, 1);
    const int ms = playToEnd();
    EXPECT_FALSE(MOVIE_trace().hasSound);
    // 30 frames at 15 a second, and a front-end frame more.
    EXPECT_GE(ms, 1950);
    EXPECT_LE(ms, 2100);
    EXPECT_GE(MOVIE_trace().framesShown, 28);
}

// The player makes its sound stream when it starts and leaves none behind when it shuts down.
TEST_F(SoundPlayer, ShuttingDownDestroysItsSoundStream) {
    const auto liveStreams = [] {
        int live = 0;
        for (int32_t stream = 0; stream < 32; ++stream) {
            live += SNDSTRM_vol(stream, 64) != kSndBadHandle;
        }
        return live;
    };
    ASSERT_EQ(liveStreams(), 0);
    ASSERT_TRUE(MOVIE_init());
    EXPECT_EQ(liveStreams(), 1);
    MOVIE_shutdown();
    EXPECT_EQ(liveStreams(), 0);
}

TEST_F(SoundPlayer, EndsWithItsSound) {
    const TestMovie movie{.frames = 30};
    placeMovie(6, testMovieFile(movie));
    ASSERT_TRUE(MOVIE_init());
    request.movie = 6;
    MOVIE_start(request);
    ASSERT_EQ(request.playing, 1);
    MOVIE_frame(request);
    EXPECT_TRUE(MOVIE_trace().hasSound);
    // Its tone is heard while the pictures go on.
    const StartedSound::Heard heard = listen(10);
    ASSERT_FALSE(heard.left.empty());
    EXPECT_GT(*std::ranges::max_element(heard.left), 2000);
    const int ms = playToEnd();
    EXPECT_GE(ms, 1950);
    EXPECT_LE(ms, 2300);
}

// Pictures of noise that no frame before them predicts, so that every chunk is large.
Bytes noisyMovieFile(int frames) {
    const mkdata::MovieSettings settings{.width = 320, .height = 240, .keyFrameEvery = 1};
    mkdata::MovieEncoder encoder(settings);
    std::vector<mkdata::CodedFrame> coded;
    uint32_t seed = 12345;
    for (int frame = 0; frame < frames; ++frame) {
        const mkdata::Image noise = mkdata::Image::painted(320, 240, [&](int, int) {
            seed = seed * 1664525u + 1013904223u;
            return mkdata::Colour{static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16),
                                  static_cast<uint8_t>(seed >> 8), 255};
        });
        coded.push_back(encoder.encode(noise));
    }
    return mkdata::writeMovie(settings, coded, std::nullopt);
}

// Each chunk is given back to the stream once it is decoded: a movie over twice the size of the player's
// megabyte of stream plays to its last frame, where chunks kept in hand would fill the stream and end it early.
TEST_F(SilentPlayer, PlaysAMovieLargerThanItsStreamToTheEnd) {
    constexpr int kFrames = 45;
    const Bytes file = noisyMovieFile(kFrames);
    ASSERT_GT(file.size(), 2u << 20) << "the movie must outgrow the stream twice";
    placeMovie(8, file);
    ASSERT_TRUE(MOVIE_init());
    request.movie = 8;
    MOVIE_start(request);
    ASSERT_EQ(request.playing, 1);
    const int ms = playToEnd();
    EXPECT_GE(ms, 2900) << "45 frames at 15 a second";
    const MovieTrace trace = MOVIE_trace();
    EXPECT_EQ(trace.framesShown + trace.framesDropped, kFrames);
}

TEST_F(SilentPlayer, RefusesWhatItCannotPlayAtOnce) {
    struct Case {
        const char* name;
        int32_t movie;
        std::optional<TestMovie> file;  // none: missing
    };
    const Case cases[] = {
        {"missing", 3, std::nullopt},
        {"number too high", 24, TestMovie{}},
        {"number below 0", -1, TestMovie{}},
        {"width not a multiple of 16", 8, std::nullopt},
        {"larger than a frame store", 9, TestMovie{.frames = 2, .width = 416, .height = 320}},
        {"a chunk larger than the stream's ring", 11, std::nullopt},
        {"a width of 0", 12, std::nullopt},
        {"a height of 0", 13, std::nullopt},
    };
    Bytes huge = testMovieFile({.frames = 2, .sound = false});
    huge[4] = huge[5] = huge[6] = 0xFF;
    placeMovie(11, huge);
    // A width of 100 cannot be encoded, so that header is written by hand.
    Bytes narrow = testMovieFile({.frames = 2, .width = 96, .height = 96, .sound = false});
    narrow[kMovieWidthOffset] = 100;
    placeMovie(8, narrow);
    for (const size_t offset : {kMovieWidthOffset, kMovieHeightOffset}) {
        Bytes empty = testMovieFile({.frames = 2, .width = 96, .height = 96, .sound = false});
        empty[offset] = empty[offset + 1] = 0;
        placeMovie(offset == kMovieWidthOffset ? 12 : 13, empty);
    }
    ASSERT_TRUE(MOVIE_init());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file && c.movie >= 0 && c.movie < kMovieCount) {
            // The encoder refuses such sizes, so the header is patched.
            Bytes bytes = testMovieFile({.frames = 2, .width = 400, .height = 320, .sound = false});
            bytes[kMovieWidthOffset] = uint8_t(c.file->width);
            bytes[kMovieWidthOffset + 1] = uint8_t(c.file->width >> 8);
            placeMovie(c.movie, bytes);
        }
        request = {.movie = c.movie};
        const uint32_t before = getmilliseconds();
        MOVIE_start(request);
        EXPECT_EQ(request.playing, 0);
        EXPECT_LT(getmilliseconds() - before, 500u);
        MOVIE_frame(request);
        EXPECT_EQ(request.playing, 0);
    }
}

TEST_F(SilentPlayer, StepsOnlyTheRequestThatStartedIt) {
    placeMovie(13, testMovieFile({.frames = 10, .sound = false}));
    ASSERT_TRUE(MOVIE_init());
    auto owner = std::make_unique<MovieRequest>(MovieRequest{.movie = 13});
    MOVIE_start(*owner);
    ASSERT_EQ(owner->playing, 1);
    owner.reset();  // its object went without stopping it
    request = {.movie = 13};
    MOVIE_frame(request);
    EXPECT_EQ(MOVIE_trace().framesShown, 0);
    MOVIE_stop(request);
    MOVIE_start(request);
    EXPECT_EQ(request.playing, 1);
    EXPECT_GT(playToEnd(), 0) << "after the stop a new start plays";
}

// Each match leaves the front end, which shuts the player down and starts it again for the next.
TEST_F(SilentPlayer, PlaysAgainAfterTheFrontEndHasClosedAndOpened) {
    placeMovie(12, testMovieFile({.frames = 10}));
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_TRUE(MOVIE_init());
        request = {.movie = 12};
        MOVIE_start(request);
        EXPECT_EQ(request.playing, 1);
        EXPECT_GT(playToEnd(), 600);
        MOVIE_shutdown();
        EXPECT_FALSE(MOVIE_isinitialised());
    }
}

// The whole of a played movie, from a small file with sound.
Bytes sampleMovie() {
    return testMovieFile({.frames = 6, .width = 32, .height = 32, .keyFrameEvery = 3});
}

// The library stays started for all the damaged copies, as its windows need.
struct DamagedMovieRun {
    TimedLibrary library;
    MoviePlayback playback;
};
std::unique_ptr<DamagedMovieRun> damagedMovieRun;

// Starts the library for one case's damaged copies and stops it when the case ends, not when the program exits.
std::shared_ptr<void> startMovieRun() {
    damagedMovieRun = std::make_unique<DamagedMovieRun>();
    return {nullptr, [](void*) { damagedMovieRun.reset(); }};
}

bool playMovie(ByteSpan bytes) {
    if (!damagedMovieRun) damagedMovieRun = std::make_unique<DamagedMovieRun>();
    MoviePlayback& playback = damagedMovieRun->playback;
    playback.request = {};
    placeMovie(0, bytes);
    if (!MOVIE_init()) return false;
    MOVIE_start(playback.request);
    const bool started = playback.request.playing == 1;
    playback.playToEnd(40);
    MOVIE_stop(playback.request);
    MOVIE_shutdown();
    return started;
}

INSTANTIATE_TEST_SUITE_P(Movies, DamagedFile,
                         testing::Values(StoredFormat{"Movie", sampleMovie, playMovie, startMovieRun}),
                         storedFormatName);

}  // namespace
