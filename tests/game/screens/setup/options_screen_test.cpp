/*
 * Drives the options screen with the messages that its arrows, tabs and icons give rise to, and
 * compares what its widgets show with what the options hold. The fixture writes the layout,
 * registers the screen and records volume changes through a hook; openOptions() enters from a
 * blank screen, so that leaving can be told by the current screen's name. The screen's edits stay
 * apart from the options until the user accepts, but a volume is heard at once. Screen changes and
 * message boxes come with the next frames, so frames() runs before the checks that depend on them.
 */
#include "game/screens/setup/options_screen.h"

#include <optional>
#include <string>
#include <vector>

#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/data/saves/save_system.h"
#include "game/fe/core/message_box.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/setup/setup_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct HeardLevel {
    VolumeChannel channel;
    int level;
};
// At namespace scope because the hook is a lambda without captures and can reach nothing in the
// fixture. SetUp() empties it, so no level carries over from an earlier test.
std::vector<HeardLevel> heardLevels;

// Searches from the back, so the latest level of the channel wins; a channel never heard gives
// nullopt, which equals no level.
std::optional<int> lastLevel(VolumeChannel channel) {
    for (auto at = heardLevels.rbegin(); at != heardLevels.rend(); ++at) {
        if (at->channel == channel) return at->level;
    }
    return std::nullopt;
}

class OptionsScreen : public FrontEndTest {
protected:
    void SetUp() override {
        heardLevels.clear();
        OPTIONS_sethook([](VolumeChannel channel, int level) { heardLevels.push_back({channel, level}); });
        writeText("foption/foption.lay", "[Screen]\n" + optionsLayout());
        OPT_register();
    }
    void TearDown() override { OPTIONS_sethook(nullptr); }

    // From another screen, which is where it returns.
    FEScreen& openOptions() {
        // This blank screen goes by the name "test", which the tests look for after leaving.
        open("");
        FE_gotoscreen("foption");
        frames();
        return *FE_currentscreen();
    }

    void inPause(GameMode mode) {
        restart(FeMode::Pause);
        OPT_register();
        // The copy comes before the mode, which it would overwrite; OPTIONS_current() keeps its
        // own mode.
        OPTIONS_inforce() = OPTIONS_current();
        OPTIONS_inforce().gameMode = mode;
    }

    static void change(FEScreen& screen, std::string_view id, int value = 0) {
        FE_sendscreen(&screen, FeMsg::Changed, FEOBJ_find(screen, id), value);
    }
    // Each row has two arrows, numbered from 1 with the lower one first: row 4 has AR09 for down
    // and AR10 for up.
    static void stepRow(FEScreen& screen, int row, bool up) {
        change(screen, formattext("AR%02d", 2 * row + (up ? 2 : 1)));
    }
    static std::string text(const FEScreen& screen, std::string_view id) {
        return std::string(FeWidget(screen, id).text());
    }
    // The box's lines, joined again.
    static std::string boxLine() {
        std::string joined;
        // Joined with nothing between them, so a wrapped text equals its language string only if
        // the lines keep the spaces at the breaks.
        for (int line = 1; line <= 5; ++line) joined += text(*FE_currentscreen(), formattext("LIN%d", line));
        return joined;
    }
    // The labels of the rows shown on the current page, in order.
    static std::vector<std::string> labels(const FEScreen& screen) {
        std::vector<std::string> shown;
        for (int row = 1; row <= 12; ++row) {
            const FeWidget label(screen, formattext("TX%02d", row));
            if (label.shown()) shown.emplace_back(label.text());
        }
        return shown;
    }
};

constexpr int kShowClockRow = 4;  // on the first page, outside a match
constexpr int kMusicRow = 3;      // on the third page, without a 3D card

TEST_F(OptionsScreen, SavesAChangeThatTheNextStartLoads) {
    OPTIONS_current().showClock = 1;
    FEScreen& screen = openOptions();
    EXPECT_TRUE(FeWidget(screen, "MH04").shown()) << "the rows of the first page must show";
    EXPECT_EQ(text(screen, "MH04"), "On");
    stepRow(screen, kShowClockRow, true);
    EXPECT_EQ(text(screen, "MH04"), "Off");
    EXPECT_EQ(OPTIONS_current().showClock, 1) << "nothing is written before the user accepts";

    change(screen, "IC05");
    frames();
    EXPECT_EQ(boxLine().find("Saved."), 0u);
    EXPECT_EQ(OPTIONS_current().showClock, 0);

    // Defaults and then a 1 overwrite the accepted value in memory, so the 0 expected below can
    // only come from what was saved.
    OPTIONS_setdefaults(OPTIONS_current());
    OPTIONS_current().showClock = 1;
    ASSERT_EQ(SAVE_loadoptions(), SaveResult::Done);
    EXPECT_EQ(OPTIONS_current().showClock, 0);
}

TEST_F(OptionsScreen, CancellingAChangedVolumeAsksAndRestoresIt) {
    OPTIONS_current().musicVolume = 40;
    FEScreen& screen = openOptions();
    change(screen, "ADVD");
    stepRow(screen, kMusicRow, true);
    EXPECT_EQ(text(screen, "AH03"), "50%");
    EXPECT_EQ(lastLevel(VolumeChannel::Music), 50) << "a volume is heard at once";

    FE_sendscreen(&screen, FeMsg::Back);
    frames();
    EXPECT_EQ(boxLine(), KDLG_text(LangString::AskDiscardChanges));
    click(210, 290);
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "test");
    // The 50 was already heard, so discarding has to send the old 40 again; the stored volume
    // never left 40.
    EXPECT_EQ(lastLevel(VolumeChannel::Music), 40);
    EXPECT_EQ(OPTIONS_current().musicVolume, 40);
}

TEST_F(OptionsScreen, LeavesAtOnceWhenNothingChanged) {
    FE_sendscreen(&openOptions(), FeMsg::Back);
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "test");
    EXPECT_FALSE(FE_hasoverlay());
}

TEST_F(OptionsScreen, StepsAVolumeRoundItsEnds) {
    struct Case {
        int start;
        bool up;
        int after;
        const char* shown;
    };
    // A step is ten and stops at an end before it goes round: 95 up gives 100 and 5 down gives 0,
    // while only 100 itself goes up to 0 and 0 itself down to 100. Zero is shown as "Off", not as
    // "0%".
    for (const Case& c : {Case{100, true, 0, "Off"}, Case{0, false, 100, "100%"}, Case{50, true, 60, "60%"},
                          Case{5, false, 0, "Off"}, Case{10, false, 0, "Off"}, Case{95, true, 100, "100%"}}) {
        SCOPED_TRACE(c.start);
        OPTIONS_current().musicVolume = static_cast<uint8_t>(c.start);
        FEScreen& screen = openOptions();
        change(screen, "ADVD");
        stepRow(screen, kMusicRow, c.up);
        EXPECT_EQ(text(screen, "AH03"), c.shown);
        FE_sendscreen(&screen, FeMsg::Accept);
        frames();
        EXPECT_EQ(OPTIONS_current().musicVolume, c.after);
    }
}

// A match to a target score has a half length of its own, which its arrows cannot change.
TEST_F(OptionsScreen, HoldsTheHalfLengthOfAMatchToATargetScore) {
    OPTIONS_current().gameMode = GameMode::TargetScore;
    OPTIONS_current().halfLength = 2;
    FEScreen& screen = openOptions();
    const std::string shown = text(screen, "MH00");
    EXPECT_FALSE(FeWidget(screen, "AR02").enabled());
    // The message goes straight to the screen, past the disabled arrow, so the screen's own
    // handling has to refuse the step.
    stepRow(screen, 0, true);
    EXPECT_EQ(text(screen, "MH00"), shown);
    FE_sendscreen(&screen, FeMsg::Accept);
    frames();
    EXPECT_EQ(OPTIONS_current().halfLength, 6);
    // Undoes the mode set above, which lives in the options and not in the fixture.
    OPTIONS_current().gameMode = GameMode::None;
}

TEST_F(OptionsScreen, SkipsTheLanguageThatNoDatabaseFixes) {
    OPTIONS_current().language = 3;
    FEScreen& screen = openOptions();
    stepRow(screen, 1, true);
    EXPECT_EQ(text(screen, "MH01"), KDLG_text(static_cast<LangString>(412)));
    stepRow(screen, 1, false);
    EXPECT_EQ(text(screen, "MH01"), KDLG_text(static_cast<LangString>(1056)));
    FE_sendscreen(&screen, FeMsg::Accept);
    frames();
}

TEST_F(OptionsScreen, OffersOnlyTheRowsOfATrainingPause) {
    inPause(GameMode::Training);
    // Not zero, so that a hidden slider's zero written on accepting would show.
    OPTIONS_inforce().refereeStrictness = 70;
    FEScreen& screen = openOptions();
    // ElementsAre wants exactly these labels in this order, so an extra row fails as well as a
    // lacking one.
    EXPECT_THAT(labels(screen),
                testing::ElementsAre("Show the clock", "Show the score", "Mark the kick taker", "Show player names"));
    change(screen, "GAME");
    EXPECT_THAT(labels(screen), testing::ElementsAre("Level", "Game speed"));
    EXPECT_FALSE(FeWidget(screen, "SLI2").shown());
    FE_sendscreen(&screen, FeMsg::Accept);
    frames();
    EXPECT_EQ(OPTIONS_inforce().refereeStrictness, 70) << "a slider whose row is left out wrote its zero";
}

TEST_F(OptionsScreen, ShowsEachSliderOnItsPageOnly) {
    FEScreen& screen = openOptions();
    EXPECT_FALSE(FeWidget(screen, "SLI1").shown());
    EXPECT_FALSE(FeWidget(screen, "SLI2").shown());
    change(screen, "GAME");
    // The slider gives way when the referee is picked at random, so the check follows the option,
    // whichever value it has.
    EXPECT_EQ(FeWidget(screen, "SLI2").shown(), OPTIONS_current().randomReferee == 0);
    EXPECT_FALSE(FeWidget(screen, "SLI1").enabled());
    change(screen, "ADVD");
    EXPECT_TRUE(FeWidget(screen, "SLI1").shown());
    EXPECT_TRUE(FeWidget(screen, "SLI1").enabled()) << "a slider shown on its page can be moved";
    EXPECT_FALSE(FeWidget(screen, "SLI2").shown());
    EXPECT_FALSE(FeWidget(screen, "GH00").shown());
    EXPECT_TRUE(FeWidget(screen, "AH00").shown());
    // Frame 0 is the lit one, here on the tab opened last.
    for (const auto& [tab, frame] : {std::pair{"MACH", 1}, {"GAME", 1}, {"ADVD", 0}}) {
        EXPECT_EQ(FeButton(screen, tab).frame(), frame) << tab << ": only the open page's tab is lit";
    }
}

TEST_F(OptionsScreen, AcceptedInAPauseKeepsTheMatchClockAndSavesNoGameMode) {
    inPause(GameMode::Friendly);
    OPTIONS_inforce().halfLength = 5;
    OPTIONS_inforce().showScore = 1;
    // The match's length and time of day differ from the options' 5 and Day, so accepting would
    // show here if it copied them into the running match.
    matchsettings.halflength = 4;
    matchsettings.timeofday = TimeOfDay::Night;
    OPTIONS_inforce().timeOfDay = static_cast<uint8_t>(TimeOfDay::Day);
    FEScreen& screen = openOptions();
    stepRow(screen, 2, true);  // the score, the third row of a match's first page
    change(screen, "IC05");
    frames();
    EXPECT_EQ(OPTIONS_inforce().showScore, 0);
    EXPECT_EQ(matchsettings.halflength, 4u);
    EXPECT_EQ(matchsettings.timeofday, TimeOfDay::Night);

    // Set to another mode before loading, so that None cannot be a leftover of what was in memory.
    OPTIONS_current().gameMode = GameMode::Friendly;
    ASSERT_EQ(SAVE_loadoptions(), SaveResult::Done);
    EXPECT_EQ(OPTIONS_current().showScore, 0);
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::None);
}

}  // namespace
