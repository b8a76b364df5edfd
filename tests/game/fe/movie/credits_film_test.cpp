// The credits screen with the game's own credits film behind it, as the program shows them.
#include "game/fe/core/screen.h"
#include "game/fe/movie/player.h"
#include "game/screens/editor/editor_screens.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/window.h"
#include "lib/win/core/cpu_info.h"
#include "platform/clock.h"
#include "tests/support/folders.h"
#include "tests/support/front_end/front_end_fixture.h"

WIND* frontendwindow() {
    return nullptr;
}

namespace {

// The film covers the whole screen, so its object does too: whatever redraws over it then gets the film repaired
// beneath it, and nothing black lies under the film.
struct CreditsFilm : FrontEndTest {
    CreditsFilm() {
        const std::string fading = "FADESPEED=4|LINEHEIGHT=16|FONTID=1|TEXTCOLOURID=1";
        writeText("credits/credits.lay", "[Screen]\n" +
                                             layoutObject(FeType::Video, "VIDE", {0, 0, 640, 480}, "VIDEOID=23") +
                                             layoutObject(FeType::FadingText, "FAD1", {0, 40, 640, 60}, fading) +
                                             layoutObject(FeType::FadingText, "FAD2", {0, 100, 640, 340}, fading));
        addScreen("matchsel", layoutBackdrop());
        CREDITS_register();
        cpuinfo.clockHz = 900'000'000;  // as the program measures it at start-up
        MOVIE_setcallback(static_cast<int32_t>(MovieCallbackSlot::Start), MOVIE_start);
        MOVIE_setcallback(static_cast<int32_t>(MovieCallbackSlot::Stop), MOVIE_stop);
        MOVIE_setcallback(static_cast<int32_t>(MovieCallbackSlot::Frame), MOVIE_frame);
        EXPECT_TRUE(MOVIE_init());
    }
    ~CreditsFilm() override {
        MOVIE_shutdown();
        for (int32_t slot = 0; slot < kMovieCallbackSlots; ++slot) MOVIE_setcallback(slot, nullptr);
    }

    // Front-end frames, 25 a second.
    void play(int count) {
        for (; count > 0; --count) {
            frames();
            platform::sleep(40);
        }
    }
};

TEST_F(CreditsFilm, LoopsAtLeastTwiceFillingTheScreenBehindTheText) {
    std::string file;
    for (int block = 1; block <= 12; ++block) file += formattext("%d\t-\tCredit %d\n", 30 + block, block);
    writeArt("credits.txt", asBytes(file));
    FE_gotoscreen("credits");
    constexpr int kLoopFrames = 8 * 15;  // of the film
    play(8 * 25);
    EXPECT_GE(MOVIE_trace().framesShown, kLoopFrames - 10);
    // The headings stay whole over the film, right of its first quarter too.
    int headingShown = 0;
    for (int frame = 0; frame < 50; ++frame) {
        play(1);
        const auto shot = picture();
        bool lit = false;
        for (int y = 94; y < 108; ++y)
            for (int x = 330; x < 360; ++x) lit |= (shot.at(x, y) >> 16) > 150 && ((shot.at(x, y) >> 8) & 0xFF) > 150;
        headingShown += lit;
    }
    EXPECT_GT(headingShown, 25);
    play(8 * 25);
    ASSERT_EQ(FE_currentscreenname(), "credits");
    EXPECT_GE(MOVIE_trace().framesShown, 2 * kLoopFrames + 10) << "the film is in its third pass";

    const auto shot = picture();
    if (const char* folder = std::getenv("VANT_FRAME_FOLDER"))
        platform::simulation::writePng(shot, std::string(folder) + "/credits_film.png");
    // The film is doubled over the whole screen (the fixture's chat box keeps the lower left).
    for (const auto& [x, y] : {std::pair{4, 4}, {630, 4}, {4, 400}, {630, 470}, {320, 240}})
        EXPECT_NE(shot.at(x, y), 0u) << x << ", " << y;

    // Leaving stops the film.
    click(320, 240);
    play(3);
    EXPECT_EQ(FE_currentscreenname(), "matchsel");
    const int32_t shown = MOVIE_trace().framesShown;
    play(10);
    EXPECT_EQ(MOVIE_trace().framesShown, shown);
}

}  // namespace
