/*
 * Drives the front end for the competition tests, mostly by clicks at the places the small layouts
 * give. The fixture installs the layouts first and frees the tournament last; in between, the
 * helpers click and then run frames, so a test reads the screen after it has reacted. Clicks are
 * looked up in the layout of the current screen, so a test must have gone to one first.
 */
#include "tests/game/screens/competition/competition_test_kit.h"

#include <gtest/gtest.h>

#include "game/data/tournament/qualification.h"
#include "game/data/tournament/queries.h"
#include "game/fe/core/front_end.h"
#include "lib/cmn/core/text_format.h"
#include "tests/support/folders.h"
#include "tests/support/football_data/started_football_data.h"

namespace {

constexpr int kYesX = 220;
constexpr int kButtonY = 290;
// Caps the clicks in each direction, so an arrow that does nothing ends in a failed assertion and
// not an endless loop.
constexpr int kMostSteps = 32;

}  // namespace

CompetitionScreensTest::CompetitionScreensTest() {
    installCompetitionScreens();
    installNeighbourScreens();
}

CompetitionScreensTest::~CompetitionScreensTest() {
    TOURN_free();
}

FEScreen& CompetitionScreensTest::go(std::string_view name) {
    FE_gotoscreen(name);
    frames();
    EXPECT_EQ(FE_currentscreenname(), name);
    return top();
}

void CompetitionScreensTest::clickOn(std::string_view id) {
    const FePoint centre = centreOf(competitionScreen(FE_currentscreenname()), id);
    click(static_cast<int>(centre.x), static_cast<int>(centre.y));
    frames();
}

void CompetitionScreensTest::answerYes() {
    ASSERT_TRUE(FE_hasoverlay()) << "no question was asked";
    click(kYesX, kButtonY);
    frames();
}

void CompetitionScreensTest::pick(std::string_view list, std::string_view backArrow, std::string_view forwardArrow,
                                  int entry) {
    // The cursor is read afresh before each click. From entry 2 to entry 0 the first loop clicks
    // back twice and the second does nothing.
    for (int step = 0; step < kMostSteps && FeList(top(), list).cursor() > entry; ++step) clickOn(backArrow);
    for (int step = 0; step < kMostSteps && FeList(top(), list).cursor() < entry; ++step) clickOn(forwardArrow);
    ASSERT_EQ(FeList(top(), list).cursor(), entry) << list;
}

std::vector<std::string> CompetitionScreensTest::entries(std::string_view id) {
    const FeList list(top(), id);
    std::vector<std::string> texts;
    for (int item = 0; item < list.count(); ++item) texts.push_back(list.cellText(item));
    return texts;
}

void CompetitionScreensTest::useShippedLayouts() {
    const std::filesystem::path art = gameFolder() / "data/feart";
    for (const char* picture : {"categories", "competition", "emblems", "flags", "menu", "trophies"}) {
        writeArt(formattext("global/%s.fsh", picture), readFileBytes(art / formattext("global/%s.fsh", picture)));
    }
    for (const FixtureScreen& screen : competitionScreens()) {
        const std::string layout = formattext("%s/%s.lay", screen.name, screen.name);
        writeArt(layout, readFileBytes(art / layout));
    }
}

void CompetitionScreensTest::createCup(TournKind kind, bool withAPlayer) {
    TOURN_free();
    ASSERT_TRUE(TOURN_create(TOURN_alloc(), describeTournament(kind, {})));
    if (!withAPlayer) {
        return;
    }
    // The first cup, without a player, is made only to learn which team is at home in its first
    // fixture. The id is copied here because TOURN_free ends that cup.
    const TeamId team = TOURN_fixture(*TOURN_current(), 0).home;
    TOURN_free();
    ASSERT_TRUE(TOURN_create(TOURN_alloc(), describeTournament(kind, {team})));
    ASSERT_FALSE(TOURN_checkteams(*TOURN_current())) << "the player's team is still in";
}
