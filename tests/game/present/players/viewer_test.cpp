/*
 * Draws the front-end player viewer into a 16-bit software display and judges it by its pixels.
 * Each test creates a viewer, changes the player or the timer, draws, and destroys the viewer
 * again; the timer handlers are held meanwhile, so that pictures differ by what the test changed
 * and not by time passing. Pictures are compared whole or by the number of pixels in a kit colour.
 * The colour counts read the fixture's latest frame, so a count belongs directly after its draw.
 */
#include "game/present/players/viewer.h"

#include <set>

#include "lib/cmn/gfx/draw.h"
#include "lib/win/core/timer.h"
#include "tests/game/present/players/figure_fixture.h"

namespace {

// Shirt, shorts and socks colours far enough apart to be counted separately; fields not named here
// keep their defaults.
constexpr PlayerViewDesc kPlayer = {
    .kitColours = {KitRed, KitBlue, KitBlue, KitYellow, KitYellow, KitPurple, KitPurple}, .facialHair = kNoFacialHair};

class Viewer : public FigureTest {
protected:
    void SetUp() override { startDisplay(CardType::Software, 16); }

    // The window is cleared first, so nothing of the previous picture shows through where the
    // player is not drawn. The frame is returned as a copy, which a caller can keep while later
    // draws overwrite the fixture's own.
    std::vector<uint32_t> draw(std::string_view name = {}) {
        selectbackwindow();
        clearwindow(colourtopixel(0x204020));
        PLYVIEW_draw();
        keepFrame(name);
        return frame;
    }

    long countOf(TestColour colour) const { return std::ranges::count(frame, colour, kitColourOf); }
};

TEST_F(Viewer, ShowsEveryChoiceOfTheEditorsAndLeavesNothingBehind) {
    // Pointers to members let one loop run through all the pickers, each with the number of
    // choices it must offer.
    const std::pair<uint8_t PlayerViewDesc::*, int> pickers[] = {{&PlayerViewDesc::kit, kShirtPatternCount},
                                                                 {&PlayerViewDesc::skinTone, kSkinToneCount},
                                                                 {&PlayerViewDesc::shortsStyle, kShortsStyleCount},
                                                                 {&PlayerViewDesc::socksStyle, kSocksStyleCount},
                                                                 {&PlayerViewDesc::face, kFaceCount},
                                                                 {&PlayerViewDesc::facialHair, kFacialHairCount},
                                                                 {&PlayerViewDesc::hairColour, kHairColourCount},
                                                                 {&PlayerViewDesc::hairStyle, kHairStyleCount}};
    // Measured before the viewer exists and compared after it is destroyed, so that memory kept by
    // any of the many changes of player would show.
    const int32_t room = classavailmem(kMemLow);
    holdtimerhandlers();
    PlayerViewDesc player = kPlayer;
    player.kitColours = {KitRed, KitWhite, KitBlue, KitYellow, KitBlack, KitPurple, KitWhite};
    PLYVIEW_create(player, kViewerTurning);
    for (int row = 0; const auto& [picker, count] : pickers) {
        std::set<std::vector<uint32_t>> pictures;
        // Starts again from the same player for each picker, so that one field alone varies within
        // a set.
        PlayerViewDesc changed = player;
        for (uint8_t choice = 0; choice < count; ++choice) {
            changed.*picker = choice;
            PLYVIEW_setplayer(changed);
            pictures.insert(draw());
        }
        // The set drops equal pictures, so its size reaches the count just when no two choices
        // look alike.
        EXPECT_EQ(std::ssize(pictures), count) << "picker " << row++;
    }
    std::set<std::vector<uint32_t>> keepers;
    player.goalkeeper = true;
    // The loop counts in the player's own field. It runs through twice as many sources as there
    // are keeper kits, and the pictures must still come to one per kit.
    for (player.keeperKitSource = 0; player.keeperKitSource < 2 * kKeeperKitCount; ++player.keeperKitSource) {
        PLYVIEW_setplayer(player);
        keepers.insert(draw());
    }
    EXPECT_EQ(std::ssize(keepers), kKeeperKitCount);
    PLYVIEW_destroy();
    releasetimerhandlers();
    EXPECT_EQ(classavailmem(kMemLow), room);
}

TEST_F(Viewer, DressesHimAndMovesOnByHalfASecondAtMost) {
    holdtimerhandlers();
    // A new viewer for each call, with the ticks added between creating and drawing, so that the
    // first draw sees exactly that much time gone by.
    const auto after = [&](int32_t ticks, int32_t variant) {
        PLYVIEW_create(kPlayer, variant);
        timerticks += ticks;
        draw("viewer" + std::to_string(variant));
        PLYVIEW_destroy();
        return frame;
    };
    for (const int32_t variant : {kViewerTurning, kViewerJogging}) {
        // 5000 ticks must give the picture of 50, the most that one draw moves him on; 10 ticks
        // lie below that limit and must give another.
        EXPECT_TRUE(after(5000, variant) == after(50, variant));
        EXPECT_TRUE(after(50, variant) != after(10, variant));
        EXPECT_GT(countOf(KitRed), 1000);
        EXPECT_GT(countOf(KitYellow), 700);
        EXPECT_GT(countOf(KitPurple), 300);
    }
    releasetimerhandlers();
}

// Skin tone t takes the bank's ramps 23 + t for the skin and 32 + t for the lips, so that no tone is drawn in the
// black of the kits' ramp 22: a tone adds a few dark shades at most, never a skin's worth of black.
TEST_F(Viewer, NoSkinToneIsDrawnInTheKitsBlack) {
    holdtimerhandlers();
    PlayerViewDesc player = kPlayer;
    PLYVIEW_create(player, kViewerTurning);
    const std::vector<uint32_t> first = draw();
    // Counted while the first picture is still the latest frame; the loop compares each later tone
    // with this number.
    const long black = countOf(KitBlack);
    for (player.skinTone = 1; player.skinTone < kSkinToneCount; ++player.skinTone) {
        SCOPED_TRACE(player.skinTone);
        PLYVIEW_setplayer(player);
        const std::vector<uint32_t>& picture = draw();
        long skin = 0;
        // Nothing but the tone changes between the pictures, so the pixels that differ are the
        // skin.
        for (size_t at = 0; at < picture.size(); ++at) skin += picture[at] != first[at] ? 1 : 0;
        EXPECT_GT(skin, 1000) << "the skin that the tone changes";
        // The difference is taken either way, so a tone may neither add nor remove 100 black
        // pixels or more.
        EXPECT_LT(std::abs(countOf(KitBlack) - black), 100);
    }
    PLYVIEW_destroy();
    releasetimerhandlers();
}

}  // namespace
