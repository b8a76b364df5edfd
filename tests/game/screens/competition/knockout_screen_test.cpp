// The cup's knock-out screen as a player meets it: what it hides and offers, where each icon and the way forward lead,
// and what the questions do.
#include <gtest/gtest.h>

#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/screens/competition/competition_parts.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/competition/competition_test_kit.h"

namespace {

// Puts the cup's knock-out screens on a plain layout written here, so that the tests know where
// every icon lies and can click it by position. The order of this list fixes those positions:
// layOut places the buttons by index and iconCentre works out the same places again, so the two
// have to change together. Most tests run through a table, and each row lays out the screens,
// builds a cup, enters a screen, acts and checks. The row then frees the cup and returns to
// "matchsel", so the next one starts from a new cup.
constexpr std::array<std::string_view, 8> kIcons = {"01", "03", "04", "05", "08", "10", "12", "13"};
constexpr int kIconY = 400;
// The question box's two buttons.
constexpr int kYesX = 220;
constexpr int kNoX = 410;
// Both buttons lie at this height. layOut does not place the question box, so these three
// positions have to match where the box itself draws its buttons.
constexpr int kAnswerY = 290;

// Repeats layOut's sums: buttons are 40 wide, 20 high and 48 apart, starting at x 8. "04" has
// index 2, so its button runs from 104 to 144 and its centre is 28 + 2 * 48 = 124, at height 410.
// A number not in the list gives a default point.
FePoint iconCentre(std::string_view number) {
    for (size_t i = 0; i < kIcons.size(); ++i) {
        if (kIcons[i] == number) return {28.f + static_cast<float>(i) * 48.f, kIconY + 10.f};
    }
    return {};
}

// Takes the lowest club id below 2048, or kNoTeamId when there is none. As buildCup's default
// argument it is worked out anew at each call that names no user.
TeamId firstClub() {
    for (TeamId team = 1; team < 2048; ++team) {
        const auto info = FESETUP_teaminfo(team);
        if (info && info->isClub) return team;
    }
    return kNoTeamId;
}

// Gives the tests their layout, their cup and their clicks. The helpers leave cleaning up to the
// caller, except entrant, which frees the cup it builds.
struct KnockOutScreenTest : CompetitionScreensTest {
    // The knock-out screens on a layout of our own, whose trophy picture holds all three shapes of the art.
    void layOut(std::string_view trophyShape) {
        std::string objects = layoutBackdrop();
        objects += layoutObject(FeType::Picture, "TRP1", {8, 8, 48, 28},
                                formattext("FNAME=art.fsh|SHAPEID=%s|LOADALL=1", trophyShape));
        for (size_t i = 0; i < kIcons.size(); ++i) {
            const float x = 8.f + static_cast<float>(i) * 48.f;
            // The names are made from the same number, so button "IC05" stands above its label
            // "IL05". The last of the eight ends at x 384.
            objects += layoutObject(FeType::Button, formattext("IC%s", kIcons[i]), {x, kIconY, x + 40, kIconY + 20},
                                    kClickActivates);
            objects += layoutObject(FeType::Text, formattext("IL%s", kIcons[i]), {x, 440, x + 40, 460});
        }
        // Both screens get the same objects, so a difference between them in a test comes from the
        // screen's own code and not from its layout.
        for (const char* name : {"scpknoc", "scpfknoc"}) addScreen(name, objects);
        addScreen("sfixture", layoutBackdrop());
        addScreen("spcharts", layoutBackdrop());
        SEASCR_registerknockout();
    }

    void buildCup(TournKind kind, TeamId user = firstClub()) {
        // As when the menus start: a statistics list of its own, which the last cup's freeing took away.
        TOURN_initstats();
        const TournDescription description = describeTournament(kind, {user});
        ASSERT_TRUE(TOURN_create(TOURN_alloc(), description));
    }

    // A ready-made cup takes its own clubs, so a person's club plays in it only when it is one of them.
    TeamId entrant(TournKind kind) {
        // Builds a cup only to see which club the user got in it, and frees it so that the caller
        // can build the real one around that club. If no id below 2048 is a user's team the result
        // is 2048, which the caller has to check.
        buildCup(kind);
        TeamId team = 1;
        while (team < 2048 && !TOURN_isuserteam(*TOURN_current(), team)) ++team;
        TOURN_free();
        return team;
    }

    // Clicks by position, as a player does, so layOut must have run and the screen must be the
    // current one.
    void clickIcon(std::string_view number) {
        const FePoint centre = iconCentre(number);
        click(static_cast<int>(centre.x), static_cast<int>(centre.y));
        frames(2);
    }
};

TEST_F(KnockOutScreenTest, EnteringMarksTheCompetitionAndHidesTheIconsThatDoNotApply) {
    for (const char* name : {"scpknoc", "scpfknoc"}) {
        SCOPED_TRACE(name);
        layOut("RED");
        buildCup(TournKind::OpenCup);
        // The competition flag is the match set-up record's own, not the state after a match.
        FESETUP_record().competition = false;
        FESETUP_setcompetition(CompetitionState::None);
        FEScreen& screen = go(name);
        EXPECT_TRUE(FESETUP_record().competition);
        // Entering sets the flag but has to leave this state as it was, which is why both are
        // reset first and both are read.
        EXPECT_EQ(FESETUP_competitionstate(), CompetitionState::None);
        for (const char* hidden : {"IL01", "IL03", "IL04", "IL12"}) {
            EXPECT_FALSE(FeWidget(screen, FeName(hidden)).shown()) << hidden;
        }
        // The cup is equally new on both screens, so the labels depend on which screen is entered
        // and not on how far the cup has come.
        const bool inProgress = std::string_view(name) == "scpknoc";
        for (const char* label : {"IL05", "IL08", "IL10", "IL13"}) {
            EXPECT_EQ(FeWidget(screen, FeName(label)).shown(), !inProgress) << label;
        }
        TOURN_free();
        go("matchsel");
    }
}

// The three flags in the middle set the scene before the screen is entered, and the last two say
// which icons should then be enabled.
struct OfferCase {
    const char* name;
    const char* screen;
    TournKind kind;
    bool goalScored;     // a player's statistics are on the list
    bool finishedCup;    // the cup is over and its single match has been set up: a kind that keeps no progress
    bool stageEnded;     // the stage-change flag: the next stage's draw is waiting
    bool chartsOffered;  // "IC12"
    bool saveOffered;    // "IC05"
};

// The open cup is a bracket from its first round; the champions' cup opens with its qualifying ties.
constexpr OfferCase kOfferCases[] = {
    {"a cup under way offers its save, and no charts before a goal", "scpknoc", TournKind::OpenCup, false, false, false,
     false, true},
    {"a goal brings the charts", "scpknoc", TournKind::OpenCup, true, false, false, true, true},
    {"the finished cup's own match keeps no progress and cannot be saved", "scpfknoc", TournKind::OpenCup, true, true,
     false, true, false},
    {"qualifying ties whose group draw is waiting cannot be saved", "scpknoc", TournKind::ChampionsCup, false, false,
     true, false, false},
    {"qualifying ties between their matches can be saved", "scpknoc", TournKind::ChampionsCup, false, false, false,
     false, true},
    {"a bracket whose round has ended can still be saved", "scpknoc", TournKind::OpenCup, false, false, true, false,
     true},
};

// Two rows differ only in the kind of cup: with the stage-change flag set, the champions' cup in
// its qualifying ties loses its save, while the open cup, already a bracket, keeps it.
TEST_F(KnockOutScreenTest, TheChartsWaitForAGoalAndTheSaveForAKindThatKeepsItsProgress) {
    for (const auto& c : kOfferCases) {
        SCOPED_TRACE(c.name);
        layOut("RED");
        buildCup(c.kind);
        if (c.finishedCup) {
            TOURN_simulaterest(*TOURN_current());
            // The single match is meant to follow a finished cup, so the row stops here if the
            // simulation has not brought the cup to its end.
            ASSERT_TRUE(TOURN_isfinished(*TOURN_current()));
            TOURN_setupsinglematch(*TOURN_current(), firstClub(), 0);
        }
        // Written straight into the tournament, which spares playing a whole stage to reach this
        // state. It is set in every row, after any simulation, so the row's value is the one that
        // counts.
        TOURN_current()->waiting = c.stageEnded;
        if (c.goalScored) {
            const PlayerId scorer = KDDB_getteaminfo(firstClub())->players().front();
            // Reads the record, changes the goals and puts it back, which leaves the player's
            // other figures as they were.
            KddbPlayerStats stats = KDDB_getplayerstats(scorer);
            stats.goals = 1;
            ASSERT_TRUE(KDDB_putplayerstats(stats, scorer));
        } else {
            // Empties the list, so that a row without a goal really starts with no statistics.
            KDDB_clearstats();
        }
        FEScreen& screen = go(c.screen);
        EXPECT_EQ(FeWidget(screen, "IC12").enabled(), c.chartsOffered);
        EXPECT_EQ(FeWidget(screen, "IC05").enabled(), c.saveOffered);
        TOURN_free();
        go("matchsel");
    }
}

struct IconCase {
    const char* name;
    // Only the number, as clickIcon takes it; layOut adds the "IC" in front for the button's name.
    const char* icon;
    const char* leadsTo;
};

// The same icons on the screen of a round in progress and on the finished cup's.

constexpr IconCase kIconCases[] = {
    {"the save icon opens the save screen", "05", "savegame"},
    {"the team icon opens the team menu", "08", "tmmenu"},
    {"the fixtures icon opens the fixture list", "10", "sfixture"},
    {"the options icon opens the options", "13", "foption"},
};

// Tries four icons on two screens, eight runs in all. Both traces are printed on a failure, as the
// case name alone would not tell the screen.
TEST_F(KnockOutScreenTest, TheIconsLeadToTheirScreens) {
    for (const char* screen : {"scpknoc", "scpfknoc"}) {
        for (const auto& c : kIconCases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(screen);
            layOut("RED");
            buildCup(TournKind::OpenCup);
            go(screen);
            clickIcon(c.icon);
            EXPECT_EQ(FE_currentscreenname(), c.leadsTo);
            TOURN_free();
            go("matchsel");
        }
    }
}

// The ways a player can ask to leave. The icon is clicked through the layout, while the key and
// the button reach the screen as messages.
enum class Asking { MenuIcon, BackKey, BackButton };

struct LeaveCase {
    const char* name;
    Asking by;
    bool answeredYes;
    // The screen expected after the answer: the menu after yes, the same knock-out screen after
    // no.
    const char* after;
};

constexpr LeaveCase kLeaveCases[] = {
    {"the menu icon asks, and yes leaves for the menu", Asking::MenuIcon, true, "matchsel"},
    {"the back key asks, and yes leaves for the menu", Asking::BackKey, true, "matchsel"},
    {"the back button asks, and yes leaves for the menu", Asking::BackButton, true, "matchsel"},
    {"no keeps the cup on the screen", Asking::MenuIcon, false, "scpknoc"},
};

TEST_F(KnockOutScreenTest, LeavingForTheMenuIsAskedFirst) {
    for (const auto& c : kLeaveCases) {
        SCOPED_TRACE(c.name);
        layOut("RED");
        buildCup(TournKind::OpenCup);
        FEScreen& screen = go("scpknoc");
        switch (c.by) {
            case Asking::MenuIcon: clickIcon("04"); break;
            case Asking::BackKey:
                // The key is a message of its own, whereas the button below arrives as an
                // activation carrying kFeInputBack. The screen has to answer both with the same
                // question.
                FE_sendscreen(&screen, FeMsg::Back);
                frames();
                break;
            case Asking::BackButton:
                FE_sendscreen(&screen, FeMsg::Activated, {}, kFeInputBack);
                frames();
                break;
        }
        // Has to hold before the click below, which is aimed at the box's buttons and would
        // otherwise land on the screen itself.
        ASSERT_TRUE(FE_hasoverlay());
        EXPECT_EQ(FE_currentscreenname(), "scpknoc") << "left before the answer";
        click(c.answeredYes ? kYesX : kNoX, kAnswerY);
        frames(2);
        // Checked for both answers: no has to close the question too, not just stay on the screen.
        EXPECT_FALSE(FE_hasoverlay());
        EXPECT_EQ(FE_currentscreenname(), c.after);
        EXPECT_EQ(FE_result(), FeResult::Running) << "leaving for the menu does not end the game";
        TOURN_free();
        go("matchsel");
    }
}

TEST_F(KnockOutScreenTest, TheQuitIconQuitsOnlyWhenAnsweredYes) {
    layOut("RED");
    buildCup(TournKind::OpenCup);
    go("scpknoc");
    clickIcon("01");
    ASSERT_TRUE(FE_hasoverlay());
    // Read before the answer, so a quit at the click itself would show up here.
    EXPECT_EQ(FE_result(), FeResult::Running);
    answerYes();
    EXPECT_EQ(FE_result(), FeResult::Quit);
}

// The same three ways as for leaving, this time for going on.
enum class Forward { Key, Button, Icon };

TEST_F(KnockOutScreenTest, ForwardFromACupUnderWayPlaysUpToOurTieAndGoesToTheStadium) {
    // The first element spells out std::pair because the list's type is deduced from it; the bare
    // braces after it are then converted to that type.
    for (const auto& [by, name] : {std::pair{Forward::Key, "the forward key"},
                                   {Forward::Button, "the forward button"},
                                   {Forward::Icon, "the forward icon"}}) {
        SCOPED_TRACE(name);
        layOut("RED");
        // The order matters: entrant builds and frees a cup of its own, so it has to run before
        // the cup under test is built.
        const TeamId ours = entrant(TournKind::OpenCup);
        buildCup(TournKind::OpenCup, ours);
        // Confirms that the club found does play in this second cup. Without it there would be no
        // tie of ours to stop at, and the check of the fixture below would mean nothing.
        ASSERT_TRUE(TOURN_hasteam(*TOURN_current(), ours));
        FEScreen& screen = go("scpknoc");
        switch (by) {
            case Forward::Key: FE_sendscreen(&screen, FeMsg::Accept); break;
            case Forward::Button: FE_sendscreen(&screen, FeMsg::Activated, {}, kFeInputAccept); break;
            case Forward::Icon: clickIcon("03"); break;
        }
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), "sstadium");
        // Going forward plays the ties that come before ours, so the current fixture should now be
        // the user's own. The draw decides whether that club is at home or away, so either side
        // counts.
        const TournFixture next = TOURN_currentfixture(*TOURN_current());
        EXPECT_TRUE(next.home == ours || next.away == ours) << "the others' ties were not played first";
        TOURN_free();
        go("matchsel");
    }
}

}  // namespace
