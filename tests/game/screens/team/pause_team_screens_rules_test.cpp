// The five side-management screens of a pause: each enters with plain objects, the sides' flags and their colours in
// the backdrop's palette, the darkened match behind it and a fade to that palette, and then works as its own screen.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "game/data/ids.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/names.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/present/pipeline/pause_background.h"
#include "game/present/replay/snapshot.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/win/gfx/display.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/game/screens/team/team_layouts.h"
#include "tests/support/drawing.h"
#include "tests/support/folders.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr TeamId kHomeFirst = 17;  // side 0 of the first pair, side 1 of the second
constexpr TeamId kAwayFirst = 23;  // side 1 of the first pair, side 0 of the second
constexpr std::array<uint8_t, 3> kHomeFlag{0xC0, 0x10, 0x10};
constexpr std::array<uint8_t, 3> kAwayFlag{0x10, 0xC0, 0x10};
constexpr int kFirstSideEntry = 239;  // eight entries a side

void writeSideArt() {
    RunningFrontEnd::writeArt(
        "global/match.fsh",
        shapeFileOf({{"BACK", TestShape(ShapeType::Indexed8, 64, 48, {0, 1, 2, 3})
                                  .withTable(ShapeType::ClutArgb, PixelValues(kPaletteSize, 0xFF203040))}}));
    const auto flag = [](uint32_t colour) {
        return TestShape(ShapeType::Indexed8, 16, 8, {0, 1}).withTable(ShapeType::ClutArgb, PixelValues(8, colour));
    };
    RunningFrontEnd::writeArt("global/flags.fsh", shapeFileOf({{"0000", flag(0xFF000001)},
                                                               {formattext("%04d", kHomeFirst), flag(0xFFC01010)},
                                                               {formattext("%04d", kAwayFirst), flag(0xFF10C010)}}));
}

// The match backdrop and both flags in place of the screen's plain backdrop, under the screen's own objects.
std::string inPause(const std::string& screenLayout) {
    std::string own = screenLayout;
    const std::string plain = layoutBackdrop();
    if (own.starts_with(plain)) own.erase(0, plain.size());
    return layoutObject(FeType::Picture, "BACK", {0, 0, 640, 480}, "FNAME=match.fsh|SHAPEID=BACK|ALPHABLEND=1") +
           layoutObject(FeType::Picture, "FLG1", {100, 20, 116, 28}, "FNAME=flags.fsh|SHAPEID=0000|LOADALL=1") +
           layoutObject(FeType::Picture, "FLG2", {500, 20, 516, 28}, "FNAME=flags.fsh|SHAPEID=0000|LOADALL=1") + own;
}

std::string menuLayout() {
    const std::string button = "TEXTID=2001|" + kClickActivates;
    return inPause(layoutObject(FeType::Button, "IC03", {480, 368, 608, 400}, button) +
                   layoutObject(FeType::Button, "STRT", {232, 184, 408, 216}, button) +
                   layoutObject(FeType::Text, "TM01", {48, 196, 208, 212}, "FONTID=0") +
                   layoutObject(FeType::Text, "TM02", {432, 196, 592, 212}, "FONTID=0"));
}

struct TeamScreenRow {
    const char* name;
    std::string (*layout)();
};
const TeamScreenRow kScreens[] = {
    {"pmkickrs", kickTakersLayout}, {"pmposit", positionsLayout}, {"pmform1", formationLayout},
    {"pmstrat", strategyLayout},    {"pmsubs", lineUpLayout},
};

struct PauseTeamScreens : FrontEndTest {
    PauseTeamScreens() {
        restart(FeMode::Pause);
        selectdisplaymode(640, 480, 8);
        writeSideArt();
        addScreen("pmteam1", menuLayout());
        addScreen("pmpausg", layoutBackdrop());
        for (const TeamScreenRow& row : kScreens) addScreen(row.name, inPause(row.layout()));
        registerPauseScreens();
        startPausedMatch();
        INDEV_init();
        CTRL_initports();
        OPTIONS_current().gameMode = GameMode::Friendly;
        FESETUP_setkit(0, kNationalTeamsGroup);
        FESETUP_setteam(0, kHomeFirst);
        FESETUP_setkit(1, kNationalTeamsGroup);
        FESETUP_setteam(1, kAwayFirst);
        FESETUP_setkit2(0, kNationalTeamsGroup);
        FESETUP_setteam2(0, kAwayFirst);
        FESETUP_setkit2(1, kNationalTeamsGroup);
        FESETUP_setteam2(1, kHomeFirst);
        matchsnapshot.sides[0].team.fullName.assign("Valdoria");
        matchsnapshot.sides[1].team.fullName.assign("Port Ellery");
    }
    ~PauseTeamScreens() override {
        FE_closeall();
        R3DVIEW_forgetpause();
        matchsnapshot = {};
        matchsettings = {};
        CTRL_exitports();
        INDEV_exit();
        endPausedMatch();
    }
    // From the pause menu through the side's management menu, as the user goes.
    void enter(std::string_view name) {
        ASSERT_TRUE(PAUSE_enter(PauseReason::PeriodEnd));
        PAUSE_setpaused(PauseState::Menu);
        PAUSE_setreturnscreen("pmpausg");
        FE_gotoscreen("pmpausg");
        frames(2);
        FE_gotoscreen("pmteam1");
        frames(2);
        FE_gotoscreen(name);
        frames(3);
    }
    static std::string_view top() { return FE_currentscreen() ? std::string_view(FE_currentscreen()->name) : ""; }
    static std::array<uint8_t, 3> shownColour(int entry) {
        std::array<uint8_t, 3> rgb{};
        getrgbpalette(entry, 1, rgb);
        return rgb;
    }
};

// Each screen: both flags, both sides' eight colour entries on the display, the flags blended and the rest plain;
// and the back key, taken by the screen's own handling, returns to the management menu of the pause.
TEST_F(PauseTeamScreens, EachScreenShowsBothSidesAndThenWorksAsItsOwnScreen) {
    for (const TeamScreenRow& row : kScreens) {
        SCOPED_TRACE(row.name);
        enter(row.name);
        ASSERT_EQ(top(), row.name);
        ASSERT_NE(PAUSE_ispaused(), PauseState::None);
        const FEScreen& screen = *FE_currentscreen();
        EXPECT_EQ(FePicture(screen, "FLG1").shapeId(), FeName(formattext("%04d", kHomeFirst)).id);
        EXPECT_EQ(FePicture(screen, "FLG2").shapeId(), FeName(formattext("%04d", kAwayFirst)).id);
        for (int entry = 0; entry < 8; ++entry) {
            SCOPED_TRACE(entry);
            EXPECT_EQ(shownColour(kFirstSideEntry + entry), kHomeFlag);
            EXPECT_EQ(shownColour(kFirstSideEntry + 8 + entry), kAwayFlag);
        }
        EXPECT_EQ(shownColour(kFirstSideEntry - 1), (std::array<uint8_t, 3>{0x20, 0x30, 0x40})) << "below the sides";
        EXPECT_EQ(shownColour(kFirstSideEntry + 16), (std::array<uint8_t, 3>{0x20, 0x30, 0x40})) << "above the sides";
        EXPECT_NE(FeWidget(screen, "FLG1").drawMode() & kFeDrawAlpha, 0u);
        EXPECT_NE(FeWidget(screen, "FLG2").drawMode() & kFeDrawAlpha, 0u);
        EXPECT_EQ(FeWidget(screen, "BACK").drawMode() & kFeDrawAlpha, 0u) << "every other picture is plain";

        FE_sendscreen(FE_currentscreen(), FeMsg::Back);
        frames(3);
        EXPECT_EQ(top(), "pmteam1");
        PAUSE_leave();
        frames(2);
    }
}

// A super league or season match takes its sides from the second pair of the set-up; any other from the first.
TEST_F(PauseTeamScreens, TheSidesComeFromTheSecondPairOnlyInTheSuperLeagueAndSeason) {
    constexpr struct {
        const char* name;
        GameType type;
        TeamId home;
    } kCases[] = {
        {"friendly", GameType::Friendly, kHomeFirst},  {"super league", GameType::SuperLeague, kAwayFirst},
        {"season", GameType::Season, kAwayFirst},      {"target score", GameType::TargetScore, kHomeFirst},
        {"shoot-out", GameType::ShootOut, kHomeFirst},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = c.type;
        enter("pmstrat");
        ASSERT_EQ(top(), "pmstrat");
        const TeamId away = c.home == kHomeFirst ? kAwayFirst : kHomeFirst;
        EXPECT_EQ(FePicture(*FE_currentscreen(), "FLG1").shapeId(), FeName(formattext("%04d", c.home)).id);
        EXPECT_EQ(FePicture(*FE_currentscreen(), "FLG2").shapeId(), FeName(formattext("%04d", away)).id);
        EXPECT_EQ(shownColour(kFirstSideEntry), c.home == kHomeFirst ? kHomeFlag : kAwayFlag);
        EXPECT_EQ(shownColour(kFirstSideEntry + 8), c.home == kHomeFirst ? kAwayFlag : kHomeFlag);
        PAUSE_leave();
        frames(2);
    }
}

// The formation and strategy screens as the game ships them: the marker beside a formation's label is shown for the
// formation being edited alone, on the screen as well as in the objects, as the user steps through the formations.
struct MarkedScreen {
    const char* name;
    int markerX[3];  // the middle of each formation's marker
    int markerY[3];
};
constexpr MarkedScreen kMarkedScreens[] = {
    {"pmform1", {36, 140, 244}, {348, 348, 348}},
    {"pmstrat", {318, 318, 318}, {224, 248, 272}},
};

TEST_F(PauseTeamScreens, OnlyTheFormationBeingEditedIsMarkedOnTheScreen) {
    constexpr int kNextFormationX = 296;  // the right arrow beside the formation's name
    constexpr int kNextFormationY = 144;
    // The shipped backdrop too, whose palette has the panel's colour and the marker's apart.
    for (const char* file : {"global/match.fsh", "global/team.fsh", "pmform1/pmform1.lay", "pmstrat/pmstrat.lay"}) {
        writeArt(file, readFileBytes(gameFolder() / "data/beart" / file));
    }
    for (const MarkedScreen& screen : kMarkedScreens) {
        SCOPED_TRACE(screen.name);
        enter(screen.name);
        ASSERT_EQ(top(), screen.name);
        // The panel's own colour, just left of the first marker, where nothing else is drawn.
        const uint32_t panel = colourAt(screen.markerX[0] - 12, screen.markerY[0]);
        for (int formation = 0; formation < 3; ++formation) {
            SCOPED_TRACE(formattext("formation %d", formation + 1));
            if (formation > 0) {
                click(kNextFormationX, kNextFormationY);
                frames(3);
            }
            for (int marker = 0; marker < 3; ++marker) {
                SCOPED_TRACE(formattext("marker %d", marker + 1));
                const bool marked = colourAt(screen.markerX[marker], screen.markerY[marker]) != panel;
                EXPECT_EQ(marked, marker == formation);
            }
        }
        PAUSE_leave();
        frames(2);
    }
}

// The strategy screen as the game ships it: between its two step buttons the bar shows the strategy of the formation
// being edited, the picture FR04 for a value of 0 (shown as 4) and FR03 for 1 (shown as 2), and it changes on screen.
TEST_F(PauseTeamScreens, TheStrategyScreenShowsTheBarOfTheStrategyBeingEdited) {
    // Each button's sign is what it does to the number shown, which falls as the value rises.
    constexpr int kPlusX = 284;   // the middle of the "+" button, which takes one from the value
    constexpr int kMinusX = 136;  // and of the "-" button, which adds one to it
    constexpr int kButtonsY = 232;
    constexpr int kLastStepX = 250;  // the middle of the bar's fifth step, filled only at the value 0
    for (const char* file : {"global/match.fsh", "global/team.fsh", "pmstrat/pmstrat.lay"}) {
        writeArt(file, readFileBytes(gameFolder() / "data/beart" / file));
    }
    enter("pmstrat");
    ASSERT_EQ(top(), "pmstrat");
    const FePicture bar(*FE_currentscreen(), "BAR1");
    ASSERT_TRUE(bar) << "the screen has its bar";
    for (int step = 0; step < 5; ++step) {
        click(kPlusX, kButtonsY);
        frames(2);
    }
    ASSERT_EQ(FeWidget(*FE_currentscreen(), "IGM1").text(), "4") << "set-up: the value stops at 0";
    EXPECT_EQ(bar.shapeId(), FeName("FR04").id);
    const uint32_t full = colourAt(kLastStepX, kButtonsY);
    click(kMinusX, kButtonsY);
    frames(2);
    ASSERT_EQ(FeWidget(*FE_currentscreen(), "IGM1").text(), "2") << "set-up: one step down on the number shown";
    EXPECT_EQ(bar.shapeId(), FeName("FR03").id);
    EXPECT_NE(colourAt(kLastStepX, kButtonsY), full) << "the bar on screen follows the value";
    PAUSE_leave();
    frames(2);
}

}  // namespace
