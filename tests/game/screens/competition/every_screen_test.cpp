/*
 * Opens every competition screen, clicks each of its buttons and check boxes, and checks that the
 * program does not quit and that the memory comes back. One test clicks the fixture's own objects
 * by id, the other the shipped layouts by position. Both start a new, part-played competition
 * before each click and take their memory readings on a blank screen, before the first screen and
 * after each one.
 */
#include <gtest/gtest.h>

#include "game/data/options.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/resources.h"
#include "lib/cmn/core/memory.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/fresh_program.h"

namespace {

using EveryScreenTest = CompetitionScreensTest;

// A competition of the kind that the screen belongs to, part played.
void startCompetitionFor(std::string_view screen) {
    // The screen's name decides the competition: a leading 'e' means the super league, "scp" or
    // "scgroup" the open cup, and other names the league. "scpfknoc" therefore gets a cup and
    // "sfixture" a league.
    const bool superLeague = screen.starts_with('e');
    const bool knockOut = screen.starts_with("scp") || screen == "scgroup";
    TournDescription description{.kind = TournKind::SuperLeague, .userTeamCount = 1, .userTeams = {215}};
    GameMode mode = GameMode::SuperLeague;
    if (!superLeague) {
        description = {
            .kind = knockOut ? TournKind::OpenCup : TournKind::AlbriaLeague, .userTeamCount = 1, .userTeams = {215}};
        mode = knockOut ? GameMode::Cup : GameMode::League;
    }
    // The mode is set to match the kind of competition created, and play then runs past the user's
    // first fixture to the next, so the screens have results to show.
    OPTIONS_setgamemode(mode);
    TOURN_create(TOURN_alloc(), description);
    TOURN_finishuserfixture(*TOURN_current());
    TOURN_playtonext(*TOURN_current());
}

TEST_F(EveryScreenTest, TakesAClickOnEachButtonAndLeavesNoMemoryBehind) {
    // The season menu and the fixed draw end the program on a yes to their quit question. Every question here is let
    // lapse, which ends nothing, and the clicks are made where an end of the program fails the case.
    expectStillRunning([&] {
        // A screen with only a backdrop gives a steady state for the memory readings.
        addScreen("blank", layoutBackdrop());
        go("blank");
        const int32_t freeBefore = classavailmem(FERES_memtype());
        for (const FixtureScreen& screen : competitionScreens()) {
            SCOPED_TRACE(screen.name);
            for (const FixtureObject& object : screen.objects) {
                if (object.type != FeType::Button && object.type != FeType::CheckBox) continue;
                SCOPED_TRACE(object.id);
                // The competition and the screen are set up again for each object, since the click
                // before may have left the screen or played matches.
                startCompetitionFor(screen.name);
                go(screen.name);
                clickOn(object.id);
                // A question left open would still lie over the screen when the next object's turn
                // comes.
                if (FE_hasoverlay()) FEMSG_defaultanswer();
                frames();
                EXPECT_NE(FE_result(), FeResult::Quit);
            }
            // The screen is left before the competition it shows is freed, and the reading is
            // taken on the same blank screen as the first, so the two can be compared.
            go("blank");
            TOURN_free();
            EXPECT_EQ(classavailmem(FERES_memtype()), freeBefore) << "the screen's memory is all given back";
        }
    });
}

// Unpacks a four-letter id from the highest byte down, for the trace messages: 0x49433033 gives
// 'I', 'C', '0', '3', that is "IC03".
std::string idText(FeId id) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) text += static_cast<char>(id >> shift & 0xff);
    return text;
}

// The same on the layouts and pictures that the game ships.
TEST_F(EveryScreenTest, OnTheShippedLayoutsTakesAClickOnEachButtonAndLeavesNoMemoryBehind) {
    expectStillRunning([&] {
        useShippedLayouts();
        addScreen("blank", layoutBackdrop());
        go("blank");
        const int32_t freeBefore = classavailmem(FERES_memtype());
        for (const FixtureScreen& screen : competitionScreens()) {
            SCOPED_TRACE(screen.name);
            // The screen is opened once just to collect its buttons, and it already needs a
            // competition to show.
            startCompetitionFor(screen.name);
            // Names and points are copied, not object pointers, because the screen is opened again
            // for each click.
            std::vector<std::pair<std::string, FePoint>> buttons;
            for (const FEObject* object : go(screen.name).objects) {
                if (object->type != FeType::Button && object->type != FeType::CheckBox) continue;
                const FeRect place = object->bounds();
                // The middle of the bounds: edges at 100 and 140 give 120.
                buttons.emplace_back(idText(object->id), FePoint{(place.x0 + place.x1) / 2, (place.y0 + place.y1) / 2});
            }
            // With no buttons found, the loop below would pass without testing anything.
            EXPECT_FALSE(buttons.empty());
            for (const auto& [id, centre] : buttons) {
                SCOPED_TRACE(id);
                startCompetitionFor(screen.name);
                go(screen.name);
                // The click goes to a place on the screen and not to an id, so the shipped layout
                // itself decides which object receives it.
                click(static_cast<int>(centre.x), static_cast<int>(centre.y));
                frames();
                if (FE_hasoverlay()) FEMSG_defaultanswer();
                frames();
                EXPECT_NE(FE_result(), FeResult::Quit);
            }
            go("blank");
            TOURN_free();
            EXPECT_EQ(classavailmem(FERES_memtype()), freeBefore) << "the screen's memory is all given back";
        }
    });
}

}  // namespace
