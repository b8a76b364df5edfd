#include <gtest/gtest.h>

#include "game/data/options.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/resources.h"
#include "lib/cmn/core/memory.h"
#include "tests/game/screens/competition/competition_test_kit.h"

namespace {

using EveryScreenTest = CompetitionScreensTest;

// A competition of the kind that the screen belongs to, part played.
void startCompetitionFor(std::string_view screen) {
    const bool superLeague = screen.starts_with('e');
    const bool knockOut = screen.starts_with("scp") || screen == "scgroup";
    TournDescription description{.kind = TournKind::SuperLeague, .userTeamCount = 1, .userTeams = {215}};
    GameMode mode = GameMode::SuperLeague;
    if (!superLeague) {
        description = {
            .kind = knockOut ? TournKind::OpenCup : TournKind::AlbriaLeague, .userTeamCount = 1, .userTeams = {215}};
        mode = knockOut ? GameMode::Cup : GameMode::League;
    }
    OPTIONS_setgamemode(mode);
    TOURN_create(TOURN_alloc(), description);
    TOURN_finishuserfixture(*TOURN_current());
    TOURN_playtonext(*TOURN_current());
}

TEST_F(EveryScreenTest, TakesAClickOnEachButtonAndLeavesNoMemoryBehind) {
    addScreen("blank", layoutBackdrop());
    go("blank");
    const int32_t freeBefore = classavailmem(FERES_memtype());
    for (const FixtureScreen& screen : competitionScreens()) {
        SCOPED_TRACE(screen.name);
        for (const FixtureObject& object : screen.objects) {
            if (object.type != FeType::Button && object.type != FeType::CheckBox) continue;
            SCOPED_TRACE(object.id);
            startCompetitionFor(screen.name);
            go(screen.name);
            clickOn(object.id);
            if (FE_hasoverlay()) FEMSG_defaultanswer();
            frames();
            EXPECT_NE(FE_result(), FeResult::Quit);
        }
        go("blank");
        TOURN_free();
        EXPECT_EQ(classavailmem(FERES_memtype()), freeBefore) << "the screen's memory is all given back";
    }
}

}  // namespace
