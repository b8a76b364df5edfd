// The training pause screens as the user goes through them: the kind of scene, how many play on each side, whether
// a keeper stands in goal, the objectives and the start. Checked against the rules of a practice scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/pause/training_scene.h"
#include "game/screens/screens.h"
#include "game/shell/controls/controls_record.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/game/screens/pause/training_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Lets the cases below name a game text by its plain number.
std::string_view text(int number) {
    return KDLG_text(static_cast<LangString>(number));
}

// Walks the training screens by messages sent to the current screen, with no pointer or key press.
// The scene record, the match settings and the controller counts are globals, so what one step
// sets is there for the next.
struct TrainingScreens : FrontEndTest {
    TrainingScreens() {
        restart(FeMode::Pause);
        addTrainingScreens();
        registerPauseScreens();
        // The options screen records instead: its own leaving sets up a match's teams, which this one lacks.
        addScreen("pmoption", layoutBackdrop());
        startPausedMatch();
        matchsettings.gametype = GameType::Training;
        // The fewest players are worked out from these counts, so each test starts from no
        // controllers on either side.
        controllerports.sideCounts = {};
    }
    // The counts are cleared again because they outlive the fixture and would change the fewest
    // players in a later test.
    ~TrainingScreens() override {
        controllerports.sideCounts = {};
        endPausedMatch();
    }

    // A failed assertion here returns from this helper only, and the calling test goes on. The two
    // frames let the front end run after the request before a test reads the screen.
    void openScene() {
        ASSERT_TRUE(PAUSE_enter(PauseReason::Training));
        FE_gotoscreen("pmscene");
        frames(2);
    }
    // The object is looked up on the screen that is current at the call, so the screens must be
    // gone through in order: an id of the next screen is not found before the step that leads
    // there.
    void activate(std::string_view id) {
        FEObject* object = FEOBJ_find(*FE_currentscreen(), id);
        ASSERT_NE(object, nullptr) << id;
        FE_sendscreen(FE_currentscreen(), FeMsg::Activated, object);
        frames(2);
    }
    // The key goes to the screen itself, with no object, and its code travels as the message's
    // value.
    void escape() {
        FE_sendscreen(FE_currentscreen(), FeMsg::FunctionKey, {}, static_cast<int32_t>(FunctionKey::Escape));
        frames(2);
    }
    // The question box must be open already. It is then the current screen, which is why activate
    // finds BTN1 on it.
    void answerYes() {
        ASSERT_TRUE(FE_hasoverlay());
        activate("BTN1");
    }
    // Gives an empty name when no screen is current, so a comparison fails instead of reading
    // through null. The view copies nothing and is meant to be compared at once.
    static std::string_view top() { return FE_currentscreen() ? std::string_view(FE_currentscreen()->name) : ""; }
    static FeList list(std::string_view id) { return FeList(*FE_currentscreen(), FeName(id)); }
    // The row of a number list that shows the number.
    static int32_t rowOf(const FeList& numbers, int number) {
        // Rows are matched by the text they show, since a list need not start at 1: in one that
        // starts at 2, the number 4 is in row 2. The result is -1 when no row shows the number.
        for (int32_t row = 0; row < numbers.count(); ++row)
            if (numbers.cellText(row) == std::to_string(number)) return row;
        return -1;
    }
};

// Controllers on each side set the fewest players that the number screen offers.
TEST(TrainingDefaults, TheFewestPlayersFollowTheControllersOnEachSide) {
    // For a corner or a free kick the expected fewest are the home count but at least 2, and the
    // away count but at least 1: counts of 3 and 0 give 3 and 1. Open play differs: with
    // controllers on both sides the away count serves for both, so 3 and 2 give 2 and 2.
    constexpr struct {
        const char* name;
        DrillType kind;
        uint8_t home, away;
        int32_t attackers, defenders;
    } kCases[] = {
        {"corner, no controllers: two attackers, one defender", DrillType::Corner, 0, 0, 2, 1},
        {"corner, one home controller still gives two", DrillType::Corner, 1, 0, 2, 1},
        {"corner, two home: as many as the fewest", DrillType::Corner, 2, 0, 2, 1},
        {"corner, three home: one more than the fewest", DrillType::Corner, 3, 0, 3, 1},
        {"corner, two each side", DrillType::Corner, 2, 2, 2, 2},
        {"free kick, three home", DrillType::FreeKick, 3, 0, 3, 1},
        {"free kick, one away", DrillType::FreeKick, 0, 1, 2, 1},
        {"free kick, two away", DrillType::FreeKick, 0, 2, 2, 2},
        {"free kick, both sides: each its own", DrillType::FreeKick, 3, 2, 3, 2},
        {"open play, home only", DrillType::OpenPlay, 2, 0, 2, 1},
        {"open play, away only", DrillType::OpenPlay, 0, 3, 1, 3},
        {"open play, both sides: the away count for both", DrillType::OpenPlay, 1, 2, 2, 2},
        {"open play, both sides: the away count even when fewer", DrillType::OpenPlay, 3, 2, 2, 2},
        {"open play, one each side", DrillType::OpenPlay, 1, 1, 1, 1},
        {"open play, neither", DrillType::OpenPlay, 0, 0, 1, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole record, so the fewest worked out for the case before cannot pass for
        // this one's.
        PAUSE_trainingscene() = {.kind = c.kind};
        controllerports.sideCounts = {c.home, c.away, 0};
        PAUSE_scenedefaults();
        EXPECT_EQ(PAUSE_trainingscene().fewestAttackers, c.attackers);
        EXPECT_EQ(PAUSE_trainingscene().fewestDefenders, c.defenders);
    }
    // No fixture clears the shared counts here, so the test does it itself.
    controllerports.sideCounts = {};
}

// The second value goes with the attackers and the fourth with the defenders, in the order the scene is set up.
TEST(TrainingDefaults, APenaltyIsOneAttackerAgainstTheKeeper) {
    // The fewest start at 5 and 4, values that counts of 3 and 3 would not give, so a penalty that
    // worked them out anew would show.
    PAUSE_trainingscene() = {.kind = DrillType::Penalty, .fewestAttackers = 5, .fewestDefenders = 4};
    controllerports.sideCounts = {3, 3, 0};
    PAUSE_scenedefaults();
    const TrainingScene& scene = PAUSE_trainingscene();
    EXPECT_EQ(scene.attackers, 1);
    EXPECT_EQ(scene.defenders, 1);
    EXPECT_FALSE(scene.attackersKeeper);
    EXPECT_TRUE(scene.defendersKeeper);
    EXPECT_EQ(scene.fewestAttackers, 5) << "the fewest stay as they were";
    EXPECT_EQ(scene.fewestDefenders, 4);
    controllerports.sideCounts = {};
}

TEST_F(TrainingScreens, EachSceneChoiceSetsItsKindAndItsNextScreen) {
    constexpr struct {
        const char* id;
        DrillType kind;
        const char* next;
    } kCases[] = {
        {"LIN1", DrillType::Penalty, "pmobjec2"},
        {"LIN2", DrillType::FreeKick, "pmnumber"},
        {"LIN3", DrillType::Corner, "pmnumber"},
        {"LIN4", DrillType::OpenPlay, "pmnumber"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        // Every choice is on the scene screen, and the case before has left it, so each case goes
        // back there first.
        FE_gotoscreen("pmscene");
        frames(2);
        activate(c.id);
        const TrainingScene& scene = PAUSE_trainingscene();
        EXPECT_EQ(scene.kind, c.kind);
        EXPECT_EQ(top(), c.next);
        EXPECT_FALSE(PAUSE_scenestarted()) << "choosing a scene does not start it";
        if (c.kind == DrillType::Penalty) {
            // Its numbers are set at once, as no number screen follows: one attacker, and a keeper against him.
            EXPECT_EQ(scene.attackers, 1);
            EXPECT_EQ(scene.defenders, 1);
            EXPECT_FALSE(scene.attackersKeeper);
            EXPECT_TRUE(scene.defendersKeeper);
        }
    }
}

// The parameter is the list of ids to activate in order from the scene screen; the last of them
// must open the options.
struct TrainingToOptions : TrainingScreens, testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(TrainingToOptions, EachTrainingScreenLeadsToTheOptions) {
    openScene();
    for (const std::string& id : GetParam()) activate(id);
    EXPECT_EQ(top(), "pmoption");
}

// The button differs by screen: BUT2 on the scenes, BUT4 on the numbers and the objectives. LIN3
// then BUT4 goes through pmnumber, and LIN1 then BUT4 through pmobjec2.
INSTANTIATE_TEST_SUITE_P(FromEachScreen, TrainingToOptions,
                         testing::Values(std::vector<std::string>{"BUT2"},            // the scenes
                                         std::vector<std::string>{"LIN3", "BUT4"},    // the numbers
                                         std::vector<std::string>{"LIN1", "BUT4"}));  // the objectives

TEST_F(TrainingScreens, TheSceneScreenQuitsOnlyOnYes) {
    openScene();
    activate("BUT1");
    // BUT1 only opens the question box; the host's result stays unset until the box is answered.
    EXPECT_EQ(pauseHost.result, HostResult::None) << "it asks first";
    answerYes();
    EXPECT_EQ(pauseHost.result, HostResult::End);
}

TEST_F(TrainingScreens, TheNumberScreenOffersFromTheFewestToTen) {
    // The title is the number of the text expected in SUBT, and first is the number in the
    // attackers' top row.
    constexpr struct {
        const char* name;
        const char* choice;
        uint8_t home;
        int first;
        int title;
    } kCases[] = {
        {"a corner, no controller at home", "LIN3", 0, 2, 635},
        {"a corner, three at home", "LIN3", 3, 3, 635},
        {"a free kick, no controller at home", "LIN2", 0, 2, 986},
        {"open play, four at home", "LIN4", 4, 4, 2452},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The counts must be in place before the choice, because the number lists that follow
        // start from the fewest they allow.
        controllerports.sideCounts = {c.home, 0, 0};
        FE_gotoscreen("pmscene");
        frames(2);
        activate(c.choice);
        ASSERT_EQ(top(), "pmnumber");
        const FeList attackers = list("SWI1");
        // The rows run from the fewest to 10 inclusive: from 2 there are 9, from 4 there are 7.
        ASSERT_EQ(attackers.count(), 11 - c.first);
        EXPECT_EQ(attackers.cellText(0), std::to_string(c.first));
        EXPECT_EQ(attackers.cellText(attackers.count() - 1), "10");
        const FeList defenders = list("SWI2");
        // With no controller away, one defender is the fewest in all of these cases, so the list
        // holds 1 to 10.
        ASSERT_EQ(defenders.count(), 10);
        EXPECT_EQ(defenders.cellText(0), "1");
        const FeList keeper = list("SWI3");
        ASSERT_EQ(keeper.count(), 2);
        EXPECT_EQ(keeper.cellText(0), text(1662));
        EXPECT_EQ(keeper.cellText(1), text(1657));
        EXPECT_EQ(FeWidget(*FE_currentscreen(), "SUBT").text(), text(c.title)) << "the scene's title";
    }
}

TEST_F(TrainingScreens, TheChosenNumbersAndKeeperMakeTheScene) {
    constexpr struct {
        const char* name;
        const char* choice;
        int keeperRow;
        bool keepers;
        const char* next;
    } kCases[] = {
        {"free kick with keepers", "LIN2", 0, true, "pmobjec1"},
        {"corner without", "LIN3", 1, false, "pmobjec1"},
        {"open play goes to the other objectives", "LIN4", 0, true, "pmobjec2"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FE_gotoscreen("pmscene");
        frames(2);
        activate(c.choice);
        ASSERT_EQ(top(), "pmnumber");
        // The cursor takes a row, not a number, and the row of 4 depends on the kind: with no
        // controllers a corner's attackers start at 2, which puts it in row 2, while open play's
        // start at 1, which puts it in row 3. Choosing 4 and 3 also tells the two sides apart if
        // they are swapped.
        list("SWI1").setCursor(rowOf(list("SWI1"), 4));
        list("SWI2").setCursor(rowOf(list("SWI2"), 3));
        list("SWI3").setCursor(c.keeperRow);
        // BUT2 accepts the lists as they stand, so the cursors have to be set before it.
        activate("BUT2");
        const TrainingScene& scene = PAUSE_trainingscene();
        EXPECT_EQ(scene.attackers, 4);
        EXPECT_EQ(scene.defenders, 3);
        // One keeper list serves both sides: row 0 gives each a keeper and row 1 gives neither
        // one.
        EXPECT_EQ(scene.attackersKeeper, c.keepers);
        EXPECT_EQ(scene.defendersKeeper, c.keepers);
        EXPECT_EQ(top(), c.next);
    }
}

TEST_F(TrainingScreens, TheNumberScreensWayBack) {
    openScene();
    activate("LIN3");
    // BUT3 and the cancel key both return to the scene, from which LIN3 opens the numbers again
    // for the next way out.
    activate("BUT3");
    EXPECT_EQ(top(), "pmscene");
    EXPECT_FALSE(PAUSE_scenestarted());
    activate("LIN3");
    escape();
    EXPECT_EQ(top(), "pmscene") << "the cancel key goes back to the scene";
    activate("LIN3");
    activate("BUT1");
    answerYes();
    EXPECT_EQ(pauseHost.result, HostResult::End);
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None) << "and the pause is over";
}

TEST_F(TrainingScreens, TheObjectivesShowTheirTextsUnderTheScenesTitle) {
    openScene();
    activate("LIN2");  // a free kick
    // Goes on with the numbers the lists offer at first, as the objectives' texts do not depend on
    // them here.
    activate("BUT2");
    ASSERT_EQ(top(), "pmobjec1");
    const FEScreen& screen = *FE_currentscreen();
    // A free kick has a text for each side, split at colons; the penalty further down has a single
    // text, split at spaces.
    const PauseLines attack = PAUSE_splittext(text(310), ':');
    const PauseLines defence = PAUSE_splittext(text(721), ':');
    // Four lines of each, and a fifth line object on the layout stays blank.
    for (int line = 0; line < 4; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(FeWidget(screen, formattext("ATK%d", line + 1)).text(), attack[static_cast<size_t>(line)]);
        EXPECT_EQ(FeWidget(screen, formattext("DEF%d", line + 1)).text(), defence[static_cast<size_t>(line)]);
    }
    EXPECT_EQ(FeWidget(screen, "ATK5").text(), "");
    EXPECT_EQ(FeWidget(screen, "DEF5").text(), "");
    EXPECT_EQ(FeWidget(screen, "SUBT").text(), text(986));

    // The second half needs the other objectives screen, so it goes straight back to the scenes;
    // the screen reference taken above is not used after this.
    FE_gotoscreen("pmscene");
    frames(2);
    activate("LIN1");  // a penalty
    ASSERT_EQ(top(), "pmobjec2");
    const PauseLines penalty = PAUSE_splittext(text(1675), ' ');
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(FeWidget(*FE_currentscreen(), formattext("ATK%d", line + 1)).text(),
                  penalty[static_cast<size_t>(line)]);
    }
    EXPECT_EQ(FeWidget(*FE_currentscreen(), "ATK4").text(), "") << "three lines of a penalty's objectives";
    // A penalty fills the attackers' lines only, so the defenders' stay blank from the first.
    EXPECT_EQ(FeWidget(*FE_currentscreen(), "DEF1").text(), "");
    EXPECT_EQ(FeWidget(*FE_currentscreen(), "SUBT").text(), text(1752));
}

TEST_F(TrainingScreens, ThePenaltysObjectivesGoBackToTheSceneAndTheOthersToTheNumbers) {
    openScene();
    activate("LIN1");
    activate("BUT2");
    EXPECT_EQ(top(), "pmscene");
    activate("LIN4");
    activate("BUT2");
    // Open play shares this screen with the penalty, so the way back follows from the kind of
    // scene and not from the screen: here BUT2 leads to the numbers, where for a penalty it led to
    // the scenes.
    ASSERT_EQ(top(), "pmobjec2");
    activate("BUT2");
    EXPECT_EQ(top(), "pmnumber");
}

// The cancel key ends the pause here, whereas on the number screen it goes back one step. The
// scene must still count as not started, since only the pause was left.
TEST_F(TrainingScreens, TheObjectivesCancelKeyLeavesThePauseWithoutStarting) {
    openScene();
    activate("LIN1");
    escape();
    EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
    EXPECT_FALSE(PAUSE_scenestarted());
}

}  // namespace
