// The friendly's stadium screen as a player works it, on the layout that the game ships: what each selector shows
// and what it writes into the working options from which the match takes its conditions.
#include <gtest/gtest.h>

#include "game/data/database/teams.h"
#include "game/data/options.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/setup/stadium_screen.h"
#include "lib/cmn/core/text_format.h"
#include "tests/support/folders.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr TeamId kHome = 215;
constexpr TeamId kAway = 140;

struct StadiumConditionsTest : FrontEndTest {
    StadiumConditionsTest() {
        const std::filesystem::path art = gameFolder() / "data/feart";
        for (const char* picture : {"menu", "stadiums", "setup"}) {
            writeArt(formattext("global/%s.fsh", picture), readFileBytes(art / formattext("global/%s.fsh", picture)));
        }
        writeArt("fstadium/fstadium.lay", readFileBytes(art / "fstadium/fstadium.lay"));
        STADSEL_register();
        addScreen("fcontrol", layoutBackdrop());
        addScreen("fteam", layoutBackdrop());
    }
    ~StadiumConditionsTest() override { TOURN_free(); }

    // A friendly at the home side's ground, whose stadium code is `homeCode`.
    FEScreen& enterFriendly(uint8_t homeCode) {
        KddbTeamInfo home = *KDDB_getteaminfo(kHome);
        home.stadium = homeCode;
        EXPECT_TRUE(KDDB_putteaminfo(home, kHome));
        FESETUP_setteam(0, kHome);
        FESETUP_setteam(1, kAway);
        FESETUP_setteam2(0, kHome);
        FESETUP_setteam2(1, kAway);
        TournDescription friendly;
        friendly.kind = TournKind::Friendly;
        friendly.userTeamCount = 2;
        friendly.userTeams[0] = kHome;
        friendly.userTeams[1] = kAway;
        EXPECT_TRUE(TOURN_create(TOURN_alloc(), friendly));
        OPTIONS_setgamemode(GameMode::Friendly);
        FE_gotoscreen("fstadium");
        frames();
        EXPECT_EQ(FE_currentscreenname(), "fstadium");
        return FE_screenat(FE_screencount() - 1);
    }

    void clickOn(FEScreen& screen, const char* id) {
        const FePosition at = FeWidget(screen, id).position();
        const FeWidget selector(screen, id);
        click(static_cast<int>(at.x + selector.width() / 2), static_cast<int>(at.y + 8));
        frames();
    }
};

// A half length left at the target-score's own index reads as the first of the six, so a step forward stores the
// second. (The shipped selector names its value on its label, so its frame number tells nothing here.)
TEST_F(StadiumConditionsTest, HalfLengthStepsFromWhatTheSelectorShows) {
    const struct {
        const char* name;
        uint8_t stored;
        uint8_t afterForward;
    } kCases[] = {
        {"the first length steps to the second", 0, 1},
        {"the last of the six wraps to the first", 5, 0},
        {"the target score's length reads as the first", 6, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        OPTIONS_current().halfLength = c.stored;
        FEScreen& screen = enterFriendly(5);
        ASSERT_TRUE(FeWidget(screen, "HF04"));
        clickOn(screen, "HF04");
        EXPECT_EQ(OPTIONS_competition().halfLength, c.afterForward);
        TOURN_free();
        FE_gotoscreen("fteam");
        frames();
    }
}

// Night only by a step forward; the stored time of day is the night flag plus one.
TEST_F(StadiumConditionsTest, DayOrNightToggleStoresDayAsOneAndNightAsTwo) {
    OPTIONS_current().timeOfDay = static_cast<uint8_t>(TimeOfDay::Day);
    FEScreen& screen = enterFriendly(5);
    EXPECT_EQ(OPTIONS_competition().timeOfDay, 1);
    clickOn(screen, "DAY1");
    EXPECT_EQ(OPTIONS_competition().timeOfDay, 2);
    clickOn(screen, "DAY1");
    EXPECT_EQ(OPTIONS_competition().timeOfDay, 1);
}

// The home ground is found by its code; the last row of the table steps forward to the first.
TEST_F(StadiumConditionsTest, StadiumStartsAtTheHomeGroundAndWrapsFromTheLastRow) {
    const struct {
        const char* name;
        uint8_t homeCode;
        uint8_t onEntry;
        uint8_t afterForward;
        int32_t movie;  // of the ground on entry
    } kCases[] = {
        {"first row, code 5, steps to the second row's code 18", 5, 5, 18, 8},
        {"last row, code 2, wraps to the first row's code 5", 2, 2, 5, 5},
        {"code 0 is the ninth row; the tenth has code 8", 0, 0, 8, 3},
        {"code 11 is the sixteenth row, with movie 14; the seventeenth has code 9", 11, 11, 9, 14},
        {"code 6 is the fifteenth row, with movie 9; the sixteenth has code 11", 6, 6, 11, 9},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen = enterFriendly(c.homeCode);
        EXPECT_EQ(OPTIONS_competition().stadium, c.onEntry);
        EXPECT_EQ(STADSEL_chosenmovie(), c.movie);
        clickOn(screen, "STA1");
        EXPECT_EQ(OPTIONS_competition().stadium, c.afterForward);
        TOURN_free();
        FE_gotoscreen("fteam");
        frames();
    }
}

}  // namespace
