// A player that cannot have the memory for its stream refuses to start up: it stays uninitialised, plays nothing,
// keeps none of its blocks, and starts up once the memory is free again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/fe/movie/player.h"
#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/memory.h"
#include "lib/win/gfx/display.h"
#include "lib/win/gfx/zones.h"
#include "tests/support/drawing.h"
#include "tests/support/folders.h"
#include "tests/support/started_library.h"
#include "tools/mkdata/kinds/movies/movie_encoder.h"

namespace {

std::unique_ptr<TestWindow> screen;

}  // namespace

WIND* frontendwindow() {
    return screen ? &screen->record() : nullptr;
}

namespace {

// The stream's ring alone is a megabyte.
constexpr int32_t kLessThanTheRing = 512 * 1024;

// A short silent movie of flat frames.
Bytes silentMovie() {
    const mkdata::MovieSettings settings{.width = 160, .height = 112, .keyFrameEvery = 5};
    mkdata::MovieEncoder encoder(settings);
    std::vector<mkdata::CodedFrame> frames;
    for (int frame = 0; frame < 3; ++frame) {
        frames.push_back(encoder.encode(mkdata::Image(160, 112, {uint8_t(60 + 8 * frame), 128, 90, 255})));
    }
    return mkdata::writeMovie(settings, frames, std::nullopt);
}

struct TimedLibrary : StartedLibrary {
    TimedLibrary() { startTimer(); }
};

class RefusedStartUp : public testing::Test, protected TimedLibrary {
protected:
    RefusedStartUp() {
        displaysize = {640, 480, 16};
        screen = std::make_unique<TestWindow>(640, 480, 16, 0);
        zoneinit(nullptr, 32);
        writeFileBytes(std::string("data/video/") + std::string(MOVIE_filename(4)), silentMovie());
        request.movie = 4;
    }
    ~RefusedStartUp() override {
        MOVIE_shutdown();
        zoneexit();
        screen.reset();
    }
    // Takes all the memory but that many bytes, and starts the player up with the failures unreported.
    bool startUpWithOnly(int32_t bytes) {
        filler = reservememadr("filler", availmem() - bytes, kMemLow);
        errorreporting = false;
        const bool started = MOVIE_init();
        errorreporting = true;
        return started;
    }
    MovieRequest request;
    void* filler = nullptr;
};

TEST_F(RefusedStartUp, WithoutRoomForTheStreamNothingStartsAndNothingIsKept) {
    const int32_t freeBefore = availmem();
    const int32_t classFreeBefore = classavailmem(kMemLow);
    ASSERT_FALSE(startUpWithOnly(kLessThanTheRing));
    ASSERT_NE(filler, nullptr);
    EXPECT_FALSE(MOVIE_isinitialised());

    // Every callback returns at once: the request is never played.
    MOVIE_start(request);
    MOVIE_frame(request);
    MOVIE_stop(request);
    MOVIE_setvolume();
    EXPECT_EQ(request.playing, 0);

    ASSERT_TRUE(purgememadr(filler));
    EXPECT_EQ(availmem(), freeBefore) << "the refused start-up gave back every block it had taken";
    EXPECT_EQ(classavailmem(kMemLow), classFreeBefore);
}

TEST_F(RefusedStartUp, StartsUpOnceTheMemoryIsFreeAgain) {
    ASSERT_FALSE(startUpWithOnly(kLessThanTheRing));
    ASSERT_TRUE(purgememadr(filler));
    const int32_t classFreeBefore = classavailmem(kMemLow);
    ASSERT_TRUE(MOVIE_init());
    EXPECT_TRUE(MOVIE_isinitialised());
    MOVIE_start(request);
    EXPECT_EQ(request.playing, 1);
    MOVIE_stop(request);
    MOVIE_shutdown();
    EXPECT_FALSE(MOVIE_isinitialised());
    EXPECT_EQ(classavailmem(kMemLow), classFreeBefore) << "a shut-down gives back every block";
}

}  // namespace
