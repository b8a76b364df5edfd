// The side management, controller and message screens of a pause as the user leaves them, checked against the rules
// of the in-match screens.

#include <gtest/gtest.h>

#include "game/data/ids.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/match/engine/attributes.h"
#include "game/present/pipeline/pause_background.h"
#include "game/present/replay/snapshot.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/pause_team_screens.h"
#include "game/screens/team/team_list.h"
#include "game/screens/team/team_management.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/win/gfx/display.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/game/screens/team/team_layouts.h"
#include "tests/support/drawing.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Drives the team, controller, substitution and message screens of a pause through a running front
// end, then checks the pause state, the screen on top and the widgets. The fixture supplies art,
// layouts, a paused match and controls. Each test opens a screen in one of two kinds of pause,
// sends it a message or looks at its widgets, and reads the outcome. Match data sits in globals,
// and the line-up tests fill it before they open the screens that show it.
constexpr TeamId kFirstPairTeam = 17;
constexpr TeamId kSecondPairTeam = 23;

// Writes the backdrop and the flags that the layouts name. A flag's shape is named by its team
// number in four digits, so team 17 has "0017" and team 23 has "0023"; "0000" is the shape the
// layouts start with. Each flag's table holds a single colour, different from the others.
void writeSideArt() {
    RunningFrontEnd::writeArt(
        "global/match.fsh",
        shapeFileOf({{"BACK", TestShape(ShapeType::Indexed8, 64, 48, {0, 1, 2, 3})
                                  .withTable(ShapeType::ClutArgb, PixelValues(kPaletteSize, 0xFF203040))}}));
    const auto flag = [](uint32_t colour) {
        return TestShape(ShapeType::Indexed8, 16, 8, {0, 1}).withTable(ShapeType::ClutArgb, PixelValues(8, colour));
    };
    RunningFrontEnd::writeArt("global/flags.fsh",
                              shapeFileOf({{"0000", flag(0xFF000001)},
                                           {formattext("%04d", kFirstPairTeam), flag(0xFFC01010)},
                                           {formattext("%04d", kSecondPairTeam), flag(0xFF10C010)}}));
}

// One layout serves both the team menu and the controllers screen, so it carries the widgets that
// the tests of either one need: two buttons that a click activates, the two flags and the two team
// names.
std::string teamLayout() {
    const std::string button = "TEXTID=2001|" + kClickActivates;
    return layoutObject(FeType::Picture, "BACK", {0, 0, 640, 480}, "FNAME=match.fsh|SHAPEID=BACK") +
           layoutObject(FeType::Picture, "FLG1", {100, 20, 116, 28}, "FNAME=flags.fsh|SHAPEID=0000|LOADALL=1") +
           layoutObject(FeType::Picture, "FLG2", {500, 20, 516, 28}, "FNAME=flags.fsh|SHAPEID=0000|LOADALL=1") +
           layoutObject(FeType::Button, "IC03", {480, 368, 608, 400}, button) +
           layoutObject(FeType::Button, "STRT", {232, 184, 408, 216}, button) +
           layoutObject(FeType::Text, "TM01", {48, 196, 208, 212}, "FONTID=0") +
           layoutObject(FeType::Text, "TM02", {432, 196, 592, 212}, "FONTID=0");
}

// Sets up a friendly in a paused match with the pause screens registered, and offers helpers to
// open a screen, press a widget and name the screen on top.
struct PauseManagement : FrontEndTest {
    PauseManagement() {
        restart(FeMode::Pause);
        selectdisplaymode(640, 480, 8);
        writeSideArt();
        for (const char* name : {"pmcntrl", "pmteam1"}) addScreen(name, teamLayout());
        addScreen("pmpausg", layoutBackdrop());
        std::string lineUp = lineUpLayout();
        // Adds a yellow and a red card picture for each of four rows, one row more than the squads
        // used below. Row 2, for example, gets YE02 and RE02 at heights 60 to 68. The two cards of
        // a row share one place, which does no harm because the tests ask each widget whether it
        // is shown and never look at pixels.
        for (int row = 0; row < 4; ++row) {
            for (const char* card : {"YE", "RE"}) {
                lineUp += layoutObject(FeType::Picture, formattext("%s%02d", card, row),
                                       {300, 40.f + 10 * row, 308, 48.f + 10 * row}, "FNAME=art.fsh|SHAPEID=RED");
            }
        }
        addScreen("pmsubs", lineUp);
        // Both objects start with blending on, so the test that finds it off proves that opening
        // the screen cleared it.
        addScreen("pmsubmes",
                  layoutObject(FeType::Picture, "BACK", {0, 0, 640, 480}, "FNAME=match.fsh|SHAPEID=BACK|ALPHABLEND=1") +
                      layoutObject(FeType::Button, "BTN1", {232, 184, 408, 216}, "TEXTID=2001|ALPHABLEND=1"));
        registerPauseScreens();
        startPausedMatch();
        INDEV_init();
        CTRL_initports();
        OPTIONS_current().gameMode = GameMode::Friendly;
        // Both sides get the same two national teams, so the teams alone cannot tell them apart;
        // the names put in the snapshot below do.
        for (int side = 0; side < 2; ++side) {
            FESETUP_setkit(side, kNationalTeamsGroup);
            FESETUP_setteam(side, kFirstPairTeam);
            FESETUP_setkit2(side, kNationalTeamsGroup);
            FESETUP_setteam2(side, kSecondPairTeam);
        }
        matchsnapshot.sides[0].team.fullName.assign("Valdoria");
        matchsnapshot.sides[1].team.fullName.assign("Port Ellery");
    }
    // The screens are closed first, while the controls and the match they may use are still there.
    // The ports then go before the devices, the reverse of the order in which they were set up.
    ~PauseManagement() override {
        FE_closeall();
        R3DVIEW_forgetpause();
        matchsnapshot = {};
        CTRL_exitports();
        INDEV_exit();
        endPausedMatch();
    }

    // Opens a screen in a pause that the user requested or in one that the match entered by itself
    // at the end of a period. The pause screen is opened first and set as the return screen, so
    // there is a place to go back to. The frames after each change let it take effect before the
    // next one. A failed assertion in here leaves this helper alone, not the calling test.
    void open(std::string_view name, bool userPause) {
        ASSERT_TRUE(userPause ? PAUSE_request(PauseReason::ReplayFile) : PAUSE_enter(PauseReason::PeriodEnd));
        PAUSE_setpaused(PauseState::Menu);
        PAUSE_setreturnscreen("pmpausg");
        FE_gotoscreen("pmpausg");
        frames(2);
        FE_gotoscreen(name);
        frames(2);
    }
    // Sends the activation straight to the current screen, as if the widget had been chosen, so no
    // test depends on where a button lies. A screen must be open, and an unknown id fails with its
    // name.
    void activate(std::string_view id) {
        FEObject* object = FEOBJ_find(*FE_currentscreen(), id);
        ASSERT_NE(object, nullptr) << id;
        FE_sendscreen(FE_currentscreen(), FeMsg::Activated, object);
        frames(2);
    }
    // Gives an empty name when no screen is open, so a comparison fails instead of reading through
    // a null pointer.
    static std::string_view top() { return FE_currentscreen() ? std::string_view(FE_currentscreen()->name) : ""; }
};

TEST_F(PauseManagement, TheTeamMenusDoneEndsAUsersPauseAtOnce) {
    open("pmteam1", true);
    activate("IC03");
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
    // The host counts resumes, so this also catches a pause that is ended twice.
    EXPECT_EQ(pauseHost.resumed, 1);
}

TEST_F(PauseManagement, TheTeamMenusDoneInAMenuPauseGoesBackToThePauseScreen) {
    open("pmteam1", false);
    activate("IC03");
    EXPECT_NE(PAUSE_ispaused(), PauseState::None);
    EXPECT_EQ(top(), "pmpausg");
}

TEST_F(PauseManagement, TheControllersDoneEndsAUsersPause) {
    open("pmcntrl", true);
    activate("IC03");
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
}

TEST_F(PauseManagement, AnyOtherChoiceOnTheControllersPutsTheControlsInMenuMode) {
    open("pmcntrl", false);
    // Puts the controls in match mode first, so that the menu mode found afterwards must come from
    // the button.
    CTRL_setmode(ControlsMode::Match);
    activate("STRT");
    EXPECT_EQ(CTRL_mode(), ControlsMode::Menu);
}

TEST_F(PauseManagement, TheControllersScreenNamesBothSides) {
    open("pmcntrl", false);
    EXPECT_FALSE(FeWidget(*FE_currentscreen(), "TM01").text().empty());
    EXPECT_NE(FeWidget(*FE_currentscreen(), "TM01").text(), FeWidget(*FE_currentscreen(), "TM02").text());
    EXPECT_EQ(FeWidget(*FE_currentscreen(), "TM01").text(), "Valdoria") << "the home side on the left, whole";
    EXPECT_EQ(FeWidget(*FE_currentscreen(), "TM02").text(), "Port Ellery") << "the away side on the right";
}

TEST_F(PauseManagement, AMessageOverTheTeamScreensIsDrawnWithoutBlending) {
    open("pmsubmes", false);
    for (const char* id : {"BACK", "BTN1"})
        EXPECT_EQ(FeWidget(*FE_currentscreen(), id).drawMode() & kFeDrawAlpha, 0u) << id;
}

// The line-up of a paused match marks the red card of a player who was shown one in the match, and no other; his row
// is marked unavailable, as he was sent off.
TEST_F(PauseManagement, TheSubstitutionsScreenShowsOnlyTheMatchsRedCard) {
    constexpr int kSquad = 3;
    constexpr int kSentOff = 1;
    // Both sides get the same squad and the same cards, so the result does not depend on whose
    // line-up the screen opens with.
    for (int side = 0; side < 2; ++side) {
        matchsettings.sides[side].squadsize = kSquad;
        for (int entry = 0; entry < kSquad; ++entry) {
            matchsettings.sides[side].players[entry].name.assign(formattext("Player %d", entry));
            matchsettings.sides[side].players[entry].shirtNumber = static_cast<uint8_t>(entry + 12);
            matchsettings.sides[side].players[entry].id = static_cast<PlayerId>(300 + entry);
        }
        // Cards are kept in the match's own player attributes, under the same index as the squad
        // entry, and not in the match settings.
        teamattributes[side].players[kSentOff].attrflags.set(AttrFlag::RedCard, AttrFlag::SentOff);
    }
    open("pmteam1", false);
    // The substitutions screen is reached through the team menu's button, as a user would reach
    // it. The check of the top screen comes before its list is used.
    activate("STRT");
    ASSERT_EQ(top(), "pmsubs");
    const FeList players(*FE_currentscreen(), "LST1");
    // With as many rows as squad entries, the checks below can take row n for squad entry n.
    ASSERT_EQ(players.count(), kSquad);
    for (int row = 0; row < kSquad; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(FeWidget(*FE_currentscreen(), formattext("RE%02d", row)).shown(), row == kSentOff);
        EXPECT_FALSE(FeWidget(*FE_currentscreen(), formattext("YE%02d", row)).shown()) << "nobody was booked";
        EXPECT_EQ(players.hasStatus(row, FeItemStatus::Disabled), row == kSentOff) << "marked unavailable";
    }
}

// A player booked in the match carries a yellow card: his row shows its icon, a row without a booking keeps it hidden,
// and a booking alone leaves him free to be chosen.
TEST_F(PauseManagement, TheSubstitutionsScreenShowsTheYellowCardOfABookedPlayer) {
    constexpr int kSquad = 3;
    constexpr int kBooked = 2;
    for (int side = 0; side < 2; ++side) {
        matchsettings.sides[side].squadsize = kSquad;
        for (int entry = 0; entry < kSquad; ++entry) {
            matchsettings.sides[side].players[entry].name.assign(formattext("Player %d", entry));
            matchsettings.sides[side].players[entry].shirtNumber = static_cast<uint8_t>(entry + 12);
            matchsettings.sides[side].players[entry].id = static_cast<PlayerId>(300 + entry);
        }
        // Sets the booking without the sent-off mark, so a disabled row or a red card could not be
        // put down to that mark.
        teamattributes[side].players[kBooked].attrflags.set(AttrFlag::Booked);
    }
    open("pmteam1", false);
    activate("STRT");
    ASSERT_EQ(top(), "pmsubs");
    const FeList players(*FE_currentscreen(), "LST1");
    ASSERT_EQ(players.count(), kSquad);
    for (int row = 0; row < kSquad; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(FeWidget(*FE_currentscreen(), formattext("YE%02d", row)).shown(), row == kBooked);
        EXPECT_FALSE(FeWidget(*FE_currentscreen(), formattext("RE%02d", row)).shown()) << "nobody was sent off";
        EXPECT_FALSE(players.hasStatus(row, FeItemStatus::Disabled));
    }
}

// In a match a player is found by his entry in the side's match squad, the home side's as well as the away side's,
// and no entry past the squad.
TEST_F(PauseManagement, APlayerOfTheMatchIsFoundByHisSquadEntry) {
    constexpr int kSquad = 3;
    for (int side = 0; side < 2; ++side) {
        matchsettings.sides[side].squadsize = kSquad;
        for (int entry = 0; entry < kSquad; ++entry) {
            matchsettings.sides[side].players[entry].name.assign(formattext("Player %d", entry));
            // The ids differ between the sides: 300 to 302 for side 0 and 310 to 312 for side 1. A
            // lookup in the wrong squad therefore gives a wrong id and not a chance match.
            matchsettings.sides[side].players[entry].id = static_cast<PlayerId>(300 + 10 * side + entry);
        }
    }
    open("pmteam1", false);
    activate("STRT");
    ASSERT_EQ(top(), "pmsubs");
    ASSERT_NE(TMSCR_state().controller, nullptr);
    const TeamListController& controller = *TMSCR_state().controller;
    // The side is read from the controller and not assumed. It is checked to be 0 or 1 because the
    // expected id is worked out from it.
    const int side = TMLIST_current(controller).team;
    ASSERT_TRUE(side == 0 || side == 1) << side;
    // Entry 2 is the last one of a squad of three; for side 1 it must be player 312. The lookups
    // of 3 and -1 below are the nearest indexes outside the squad.
    const PlayListRow* found = TMLIST_findplayer(controller, 2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->player.id, 300 + 10 * side + 2);
    EXPECT_EQ(TMLIST_findplayer(controller, kSquad), nullptr) << "one past the squad";
    EXPECT_EQ(TMLIST_findplayer(controller, -1), nullptr);
}

// Accept and back on the team menu end a pause that the user asked for; in the match's own pause they go back.
TEST_F(PauseManagement, TheSpecialKeysOnTheTeamMenuEndOnlyAUsersPause) {
    constexpr struct {
        const char* name;
        FeMsg key;
        bool userPause;
    } kCases[] = {
        {"accept in a user's pause", FeMsg::Accept, true},
        {"back in a user's pause", FeMsg::Back, true},
        {"accept in the match's pause", FeMsg::Accept, false},
        {"back in the match's pause", FeMsg::Back, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so each starts by dropping the pause and the screens of the
        // one before and setting the resume count back to zero. Without that, the count of 1 from
        // the first case would add to the second.
        PAUSE_reset();
        FE_closeall();
        pauseHost.resumed = 0;
        open("pmteam1", c.userPause);
        ASSERT_EQ(top(), "pmteam1");
        // The key is sent to the screen with no object, unlike a button's activation.
        FE_sendscreen(FE_currentscreen(), c.key);
        frames(2);
        EXPECT_EQ(PAUSE_ispaused() == PauseState::None, c.userPause);
        EXPECT_EQ(pauseHost.resumed, c.userPause ? 1 : 0);
        // The top screen is checked just for the match's own pause, which is the one that goes on
        // and has a pause screen to return to.
        if (!c.userPause) {
            EXPECT_EQ(top(), "pmpausg");
        }
    }
}

}  // namespace
