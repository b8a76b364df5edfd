// The team management and controller screens of a pause in 256 colours: the display takes the palette of their
// backdrop, into which the two sides' colours are painted, and the way out of the team menu.

#include "game/screens/team/pause_team_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/data/ids.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/objects/widgets.h"
#include "game/present/pipeline/pause_background.h"
#include "game/present/replay/snapshot.h"
#include "game/present/textures/game_palette.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_management.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/win/gfx/display.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/drawing.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// As a shape name this is "0017", the number padded to four digits, which is how writeTeamArt
// names the national flag.
constexpr TeamId kNationalSide = 17;
// One colour for each pixel index that the flag shape uses. None has the blue value 0x40 that
// backdropColour gives, so a flag colour can't be mistaken for a backdrop entry.
constexpr uint32_t kFlagColours[] = {0xFF102030, 0xFFC01010, 0xFFF0F0F0};
constexpr uint8_t kClubColour = 5;

// The backdrop's colour of entry i: every one differs from the flags'.
uint32_t backdropColour(int entry) {
    // Red rises and green falls with the entry, so no two entries are alike: entry 100 gives
    // 0xFF649B40.
    return 0xFF000000 | uint32_t(entry) << 16 | uint32_t(255 - entry) << 8 | 0x40;
}

// Writes the two picture files that the layouts name. They must exist before a screen that loads
// them is opened.
void writeTeamArt() {
    PixelValues backdrop;
    for (int entry = 0; entry < kPaletteSize; ++entry) {
        // The two sides' blocks lie next to each other, kSideColourCount entries each. They start
        // out black here, so any other colour found there later was painted in by the screen.
        const bool free = entry >= kFirstSideColour && entry < kFirstSideColour + 2 * kSideColourCount;
        backdrop.push_back(free ? 0xFF000000 : backdropColour(entry));
    }
    RunningFrontEnd::writeArt(
        "global/match.fsh",
        shapeFileOf(
            {{"BACK", TestShape(ShapeType::Indexed8, 64, 48, {0, 1, 2, 3}).withTable(ShapeType::ClutArgb, backdrop)}}));
    const PixelValues flag(std::begin(kFlagColours), std::end(kFlagColours));
    // The flag named "0000" gets colours of its own, near black, so it can't pass for the national
    // one.
    const PixelValues plain = {0xFF000001, 0xFF000002, 0xFF000003};
    RunningFrontEnd::writeArt(
        "global/flags.fsh",
        shapeFileOf({{"0000", TestShape(ShapeType::Indexed8, 16, 8, {0, 1, 2}).withTable(ShapeType::ClutArgb, plain)},
                     {formattext("%04d", kNationalSide),
                      TestShape(ShapeType::Indexed8, 16, 8, {0, 1, 2}).withTable(ShapeType::ClutArgb, flag)}}));
}

// One layout serves both the controller and the team screen. Both flag pictures start on shape
// "0000", so a national flag appears only if the screen changes the shape.
std::string teamScreenLayout() {
    const std::string button = "TEXTID=2001|" + kClickActivates;
    return layoutObject(FeType::Picture, "BACK", {0, 0, 640, 480}, "FNAME=match.fsh|SHAPEID=BACK") +
           layoutObject(FeType::Picture, "FLG1", {100, 20, 116, 28}, "FNAME=flags.fsh|SHAPEID=0000|LOADALL=1") +
           layoutObject(FeType::Picture, "FLG2", {500, 20, 516, 28}, "FNAME=flags.fsh|SHAPEID=0000|LOADALL=1") +
           layoutObject(FeType::Button, "IC03", {480, 368, 608, 400}, button) +
           layoutObject(FeType::Button, "STRT", {232, 184, 408, 216}, button) +
           layoutObject(FeType::Text, "TM01", {48, 196, 208, 212}, "FONTID=0") +
           layoutObject(FeType::Text, "TM02", {432, 196, 592, 212}, "FONTID=0");
}

// The brightness of one entry of the display's palette, tick by tick.
constexpr int kWatchedEntry = 100;
// Filled by watchPalette, which is a plain function and has no fixture to write to. It outlives a
// test, so a case clears it before watching.
std::vector<int> watchedBrightness;

int32_t watchPalette(intptr_t, int32_t) {
    RgbPalette shown;
    getrgbpalette(0, kPaletteSize, shown);
    // The sum of red, green and blue. For entry 100 of the full backdrop that is 100 + 155 + 64 =
    // 319, and 0 means black.
    watchedBrightness.push_back(shown[kWatchedEntry * 3] + shown[kWatchedEntry * 3 + 1] + shown[kWatchedEntry * 3 + 2]);
    return 0;
}

// Builds a paused friendly between a national side and a club side on a 256-colour display. The
// tests then open screens by name and compare the palette on display with the one held by the
// backdrop's shape.
struct PauseTeamScreens : FrontEndTest {
    PauseTeamScreens() {
        restart(FeMode::Pause);
        selectdisplaymode(640, 480, 8);
        writeTeamArt();
        for (const char* name : {"pmcntrl", "pmteam1"}) addScreen(name, teamScreenLayout());
        addScreen("pmpausg", layoutBackdrop());
        // Both objects ask for blending in the layout, so finding it off later shows that the
        // screen code cleared it.
        addScreen("pmformes",
                  layoutObject(FeType::Picture, "BACK", {0, 0, 640, 480}, "FNAME=match.fsh|SHAPEID=BACK|ALPHABLEND=1") +
                      layoutObject(FeType::Button, "BTN1", {232, 184, 408, 216}, "TEXTID=2001|ALPHABLEND=1"));
        registerPauseScreens();
        // This resets matchsettings as a whole, so the sides' colours have to be set after it.
        startPausedMatch();
        INDEV_init();
        CTRL_initports();
        OPTIONS_current().gameMode = GameMode::Friendly;
        FESETUP_setkit(0, kNationalTeamsGroup);
        FESETUP_setteam(0, kNationalSide);
        FESETUP_setkit(1, 38);
        FESETUP_setteam(1, 140);
        // All shirt and shorts colours are the same, so the expected value doesn't depend on which
        // of them fills which entry.
        matchsettings.sides[1].team.homeKit.shirtColours = {kClubColour, kClubColour, kClubColour};
        matchsettings.sides[1].team.homeKit.shortsColours = {kClubColour, kClubColour};
        matchsnapshot.sides[0].team.fullName.assign("Sporting Clube Valdoria");  // wider than its box
        // A shorter name that would fit, there to show that the screen still gives the full one.
        matchsnapshot.sides[0].team.middleName.assign("Valdoria");
        matchsnapshot.sides[1].team.fullName.assign("Port Ellery");
    }

    // The controls are closed in the reverse order of their opening. The snapshot is global and
    // startPausedMatch doesn't reset it, so it is emptied here for the next test.
    ~PauseTeamScreens() override {
        R3DVIEW_forgetpause();
        matchsnapshot = {};
        CTRL_exitports();
        INDEV_exit();
        endPausedMatch();
    }

    // A pause that the period's end opened, on its menu.
    void pauseAtHalfTime() {
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(PAUSE_enter(PauseReason::PeriodEnd));
        PAUSE_setreturnscreen("pmpausg");
        FE_gotoscreen("pmpausg");
        frames(2);
    }

    void open(std::string_view name) {
        FE_gotoscreen(name);
        frames(2);
    }

    static std::string_view top() { return FE_currentscreen() ? std::string_view(FE_currentscreen()->name) : ""; }

    // Packs the display's three bytes as 0xRRGGBB without alpha, the same form that backdropEntry
    // gives, so the two can be compared directly.
    static uint32_t shownColour(int entry) {
        RgbPalette shown;
        getrgbpalette(0, kPaletteSize, shown);
        return uint32_t(shown[entry * 3]) << 16 | uint32_t(shown[entry * 3 + 1]) << 8 | shown[entry * 3 + 2];
    }

    // Reads the palette of the shape that the current screen's BACK picture holds, not the
    // display's. A screen must be open; a picture without a shape gives 0.
    static uint32_t backdropEntry(int entry) {
        const ShapeRecord* const back = FePicture(*FE_currentscreen(), "BACK").shape();
        return back ? SHP_palette(*back).colour(entry) & 0xFFFFFF : 0;
    }
};

TEST_F(PauseTeamScreens, ANationalSideShowsItsFlagAndEachSidesColoursFillItsEntries) {
    pauseAtHalfTime();
    watchedBrightness.clear();
    addsystemtask(watchPalette, 1, 0);
    open("pmcntrl");
    // Removed before the first ASSERT, so a failure can't leave the task running into later tests.
    removesystemtask(watchPalette);
    ASSERT_EQ(top(), "pmcntrl");
    EXPECT_EQ(FeWidget(*FE_currentscreen(), "TM01").text(), "Sporting Clube Valdoria") << "the match's own name";
    EXPECT_EQ(FeWidget(*FE_currentscreen(), "TM02").text(), "Port Ellery");
    EXPECT_EQ(FePicture(*FE_currentscreen(), "FLG1").shapeId(), FEOBJ_findnumbered(kNationalSide));
    EXPECT_EQ(FePicture(*FE_currentscreen(), "FLG2").shapeId(), "0000"_id);
    EXPECT_TRUE(FePicture(*FE_currentscreen(), "FLG1").drawMode() & kFeDrawAlpha) << "blending finds the entries";
    // The first side's block takes the flag's three colours in order, so its second entry is
    // 0xC01010. The second side's block takes the club colour throughout.
    for (int entry = 0; entry < 3; ++entry) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(backdropEntry(kFirstSideColour + entry), kFlagColours[entry] & 0xFFFFFF);
        EXPECT_EQ(backdropEntry(kFirstSideColour + kSideColourCount + entry),
                  FESETUP_flagcolour(kClubColour) & 0xFFFFFF);
    }
    // The display has faded in to the backdrop's palette, the sides' colours with it.
    EXPECT_TRUE(R3DVIEW_ispausebackground());
    for (const int entry : {0, 100, 238, kFirstSideColour, kFirstSideColour + 1, kFirstSideColour + kSideColourCount}) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(shownColour(entry), backdropEntry(entry));
    }
    // The fade came up from black, step by step.
    const auto black = std::ranges::find(watchedBrightness.rbegin(), watchedBrightness.rend(), 0).base();
    ASSERT_NE(black, watchedBrightness.begin()) << "never black";
    // Equal neighbours pass, since several ticks may see the same level; only a drop in brightness
    // fails.
    EXPECT_TRUE(std::is_sorted(black, watchedBrightness.end()));
    std::vector<int> steps(black, watchedBrightness.end());
    // The samples are in order, so dropping adjacent repeats leaves the distinct levels, of which
    // at least nine are wanted.
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    EXPECT_GT(steps.size(), 8u) << "in steps";
}

// A league's or the super league's match shows the fixture's teams, which the competition keeps apart.
TEST_F(PauseTeamScreens, ACompetitionsSidesAreItsFixturesTeams) {
    // The teams are the other way round from those the constructor set, so the flags tell which of
    // the two settings the screen read.
    FESETUP_setkit2(0, 38);
    FESETUP_setteam2(0, 140);
    FESETUP_setkit2(1, kNationalTeamsGroup);
    FESETUP_setteam2(1, kNationalSide);
    for (const GameType type : {GameType::Season, GameType::SuperLeague}) {
        SCOPED_TRACE(static_cast<int>(type));
        matchsettings.gametype = type;
        pauseAtHalfTime();
        open("pmteam1");
        EXPECT_EQ(FePicture(*FE_currentscreen(), "FLG1").shapeId(), "0000"_id);
        EXPECT_EQ(FePicture(*FE_currentscreen(), "FLG2").shapeId(), FEOBJ_findnumbered(kNationalSide));
        // Ends this round's pause, so that the next game type enters one of its own.
        PAUSE_leave();
        frames(2);
    }
}

// The same button is pressed in two kinds of pause: one begun by PAUSE_enter, which falls back to
// its menu, and one begun by PAUSE_request, which ends altogether.
TEST_F(PauseTeamScreens, LeavingTheTeamMenuGoesBackToThePauseMenuOrEndsTheUsersPause) {
    pauseAtHalfTime();
    open("pmteam1");
    ASSERT_EQ(top(), "pmteam1");
    EXPECT_FALSE(TMSCR_state().waiting) << "this machine's controllers are the menus' own";
    EXPECT_EQ(TMSCR_screenname(TeamScreen::LineUp), "pmsubs") << "the pause's own screens";
    FE_sendscreen(FE_currentscreen(), FeMsg::Activated, FEOBJ_find(*FE_currentscreen(), "IC03"));
    frames(2);
    EXPECT_EQ(top(), "pmpausg");
    EXPECT_EQ(PAUSE_ispaused(), PauseState::Menu);
    EXPECT_FALSE(R3DVIEW_ispausebackground()) << "the match's palette is back";
    PAUSE_leave();
    frames(2);

    ASSERT_TRUE(PAUSE_request(PauseReason::PeriodEnd));
    open("pmteam1");
    ASSERT_EQ(top(), "pmteam1");
    FE_sendscreen(FE_currentscreen(), FeMsg::Activated, FEOBJ_find(*FE_currentscreen(), "IC03"));
    // Checked before any frame runs, because the pause must end within the message itself; the
    // screens are counted only two frames later.
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None) << "at once";
    EXPECT_FALSE(PAUSE_isuserpause());
    frames(2);
    EXPECT_EQ(FE_screencount(), 0);
}

// The pictures and buttons of a question over the team screens are drawn plain, as the screens' own are.
TEST_F(PauseTeamScreens, AQuestionOverTheTeamScreensDrawsItsPicturesAndButtonsPlain) {
    pauseAtHalfTime();
    open("pmformes");
    ASSERT_EQ(top(), "pmformes");
    for (const char* id : {"BACK", "BTN1"}) {
        EXPECT_FALSE(FEOBJ_find(*FE_currentscreen(), id)->drawMode & kFeDrawAlpha) << id;
    }
}

}  // namespace
