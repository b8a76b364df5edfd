// A club's colours behind the management screens of a pause: each side's three flag colours, looked up in the kit
// colour table, fill the first three of its eight entries of the backdrop's colour table, and the rest stay as drawn.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "game/data/match_setup.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/present/textures/game_palette.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/pause_team_screens.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/win/gfx/display.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/drawing.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Runs the real colour painting on a made-up screen and reads the result back from the backdrop's
// colour table. The fixture fills that whole table with one colour, so an entry that holds another
// must have been painted. The test gives the two sides different kits in the global match
// settings, opens the screen, makes sure the table is still as drawn, and then paints and compares
// both sides' ranges and the entries around them.
constexpr uint32_t kDrawn = 0xFF203040;
constexpr GroupId kClubGroup = 3;

struct ClubColours : FrontEndTest {
    ClubColours() {
        restart(FeMode::Pause);
        selectdisplaymode(640, 480, 8);
        // The two flag pictures borrow the backdrop's shape, as the test reads no table but the
        // backdrop's.
        RunningFrontEnd::writeArt(
            "global/match.fsh",
            shapeFileOf({{"BACK", TestShape(ShapeType::Indexed8, 64, 48, {0, 1, 2, 3})
                                      .withTable(ShapeType::ClutArgb, PixelValues(kPaletteSize, kDrawn))}}));
        addScreen("pmclubs",
                  layoutObject(FeType::Picture, "BACK", {0, 0, 640, 480}, "FNAME=match.fsh|SHAPEID=BACK") +
                      layoutObject(FeType::Picture, "FLG1", {100, 20, 116, 28}, "FNAME=match.fsh|SHAPEID=BACK") +
                      layoutObject(FeType::Picture, "FLG2", {500, 20, 516, 28}, "FNAME=match.fsh|SHAPEID=BACK"));
        startPausedMatch();
    }
    // The match settings are global, so the kits written by the test are cleared here.
    ~ClubColours() override {
        FE_closeall();
        matchsettings = {};
        endPausedMatch();
    }
    // The top byte is masked off, so colours compare as plain 24-bit values. A missing table gives
    // 0, which is neither the drawn colour nor one of the expected flag colours, so it fails the
    // comparison.
    static uint32_t entry(int index) {
        const ShapeRecord* const table = getshapeclut(FePicture(*FE_currentscreen(), "BACK").shape());
        return table ? SHP_palette(*table).colour(index) & 0xFFFFFF : 0;
    }
};

TEST_F(ClubColours, EachClubsFlagColoursFillTheFirstThreeOfItsEntries) {
    // Shirt, shorts and shirt's second colour, all different: the flag takes them in that order.
    constexpr std::array<std::array<uint8_t, 3>, 2> kKits = {{{3, 5, 7}, {2, 4, 6}}};
    constexpr std::array<std::array<uint32_t, 3>, 2> kFlagColours = {
        {{0xe4b059, 0xedd425, 0xd95e05}, {0x83062e, 0xecec40, 0xe66728}}};
    for (int side = 0; side < 2; ++side) {
        FESETUP_setkit(side, kClubGroup);
        FESETUP_setteam(side, static_cast<TeamId>(40 + side));
        TeamKit& kit = matchsettings.sides[side].team.homeKit;
        // Written after the group and team are chosen, so nothing those calls store can replace
        // these numbers. Side 0 gets shirt colours 3 and 5 and shorts colour 7.
        kit.shirtColours = {kKits[side][0], kKits[side][1], 0};
        kit.shortsColours = {kKits[side][2], 0};
    }
    FE_gotoscreen("pmclubs");
    frames(2);
    ASSERT_NE(FE_currentscreen(), nullptr);
    ASSERT_EQ(entry(kFirstSideColour), kDrawn & 0xFFFFFF) << "the backdrop was not loaded as drawn";

    PAUSE_teamcolours(*FE_currentscreen(), "FLG1", "FLG2");
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        // The second side's range starts right where the first one's ends.
        const int first = kFirstSideColour + kSideColourCount * side;
        for (int index = 0; index < kSideColourCount; ++index) {
            const uint32_t expected = index < 3 ? kFlagColours[side][index] : kDrawn & 0xFFFFFF;
            EXPECT_EQ(entry(first + index), expected) << "entry " << first + index;
        }
    }
    // The two neighbours catch a fill that starts one entry early or runs on past the second
    // range.
    EXPECT_EQ(entry(kFirstSideColour - 1), kDrawn & 0xFFFFFF) << "the entry before the first side's";
    EXPECT_EQ(entry(kFirstSideColour + 2 * kSideColourCount), kDrawn & 0xFFFFFF) << "the entry after the second's";
}

}  // namespace
