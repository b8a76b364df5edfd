// Building a practice scene in the training pause screens: the fewest players each kind of scene offers from the
// controllers on each side, and the way through the scene, number and objectives screens to the stored scene.
#include <gtest/gtest.h>

#include <string>

#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/match/engine/engine_state.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/training_scene.h"
#include "game/screens/screens.h"
#include "game/shell/controls/ports.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/game/screens/pause/training_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Which entry of the side counts each side reads, found by asking.
void setControllers(int32_t side0, int32_t side1) {
    size_t first = 0;
    size_t second = 0;
    // Each entry in turn holds 7 while the rest are zero, so a side that reads back 7 reads that
    // entry. This keeps the tests free of any assumption about which index belongs to which side.
    for (size_t i = 0; i < controllerports.sideCounts.size(); ++i) {
        controllerports.sideCounts = {};
        controllerports.sideCounts[i] = 7;
        if (CTRL_sideport(0) == 7) first = i;
        if (CTRL_sideport(1) == 7) second = i;
    }
    // The search leaves a 7 in the last entry, so all counts are cleared before the two real ones
    // go in. Both are cast to a byte and must lie within 0 to 255.
    controllerports.sideCounts = {};
    controllerports.sideCounts[first] = uint8_t(side0);
    controllerports.sideCounts[second] = uint8_t(side1);
}

// One case: the controllers on each side going in, and the smallest team sizes that must come out.
// The rule text is printed when a check fails.
struct DefaultsRow {
    const char* rule;
    DrillType kind;
    int32_t side0;
    int32_t side1;
    int32_t fewestAttackers;
    int32_t fewestDefenders;
};

// A paused training match with the pause screens registered over test layouts. The scene, the
// match settings and the controller counts are globals, so what a test needs from them is set
// again in SetUp.
class TrainingSceneChoice : public FrontEndTest {
protected:
    void SetUp() override {
        restart(FeMode::Pause);
        addTrainingScreens();
        registerPauseScreens();
        startPausedMatch();
        matchsettings.gametype = GameType::Training;
        setControllers(0, 0);
        PAUSE_setscenestarted(false);
    }
    void TearDown() override {
        controllerports.sideCounts = {};
        endPausedMatch();
    }

    // The ASSERT here only leaves this helper, not the calling test, so a test that fails to reach
    // the screen still runs on and reports further failures.
    void enterScene() {
        FE_gotoscreen("pmscene");
        frames(3);
        ASSERT_EQ(FE_currentscreenname(), "pmscene");
    }
    // The layouts stack their buttons from y = 40, 32 pixels apart, at x 40..120.
    void press(int button) {
        // The click lands at x 80, the middle of the button, and 12 pixels below its top edge.
        // Button 2 starts at y = 40 + 64 = 104 and is clicked at y = 116.
        click(80, 52 + 32 * button);
        frames(3);
    }
    // The list is looked up on the screen that is current at the time of the call, so ask again
    // after every screen change rather than keeping one.
    FeList list(const char* id) { return FeList(*FE_currentscreen(), FeName(id)); }
};

TEST_F(TrainingSceneChoice, TheFewestPlayersFollowTheControllersOnEachSide) {
    const DefaultsRow rows[] = {
        {"a corner with no controllers: two attackers, one defender", DrillType::Corner, 0, 0, 2, 1},
        {"a corner with one attacking controller still has two attackers", DrillType::Corner, 1, 0, 2, 1},
        {"a corner with two attacking controllers", DrillType::Corner, 2, 0, 2, 1},
        {"a corner with three attacking controllers", DrillType::Corner, 3, 0, 3, 1},
        {"a free kick with two defending controllers", DrillType::FreeKick, 0, 2, 2, 2},
        {"a free kick with controllers on both sides", DrillType::FreeKick, 3, 2, 3, 2},
        {"open play with attackers only", DrillType::OpenPlay, 2, 0, 2, 1},
        {"open play with defenders only", DrillType::OpenPlay, 0, 2, 1, 2},
        {"open play with both sides: the defenders' count for both", DrillType::OpenPlay, 3, 2, 2, 2},
        {"open play with one on each side", DrillType::OpenPlay, 1, 1, 1, 1},
        {"open play with none: one attacker, no defender", DrillType::OpenPlay, 0, 0, 1, 0},
    };
    for (const DefaultsRow& row : rows) {
        setControllers(row.side0, row.side1);
        // Reading both counts back first separates a failed set-up from a wrong default.
        ASSERT_EQ(CTRL_sideport(0), row.side0) << row.rule;
        ASSERT_EQ(CTRL_sideport(1), row.side1) << row.rule;
        TrainingScene& scene = PAUSE_trainingscene();
        // The scene is one shared object and only its kind is set here, so the two smallest sizes
        // of the previous row are still in it until PAUSE_scenedefaults replaces them.
        scene.kind = row.kind;
        PAUSE_scenedefaults();
        EXPECT_EQ(scene.fewestAttackers, row.fewestAttackers) << row.rule;
        EXPECT_EQ(scene.fewestDefenders, row.fewestDefenders) << row.rule;
    }
}

TEST_F(TrainingSceneChoice, APenaltyIsOneAttackerAgainstTheKeeperAndKeepsTheFewest) {
    TrainingScene& scene = PAUSE_trainingscene();
    scene.kind = DrillType::Penalty;
    // A penalty's own sizes are 1 and 1, so 6 and 5 can only be found afterwards if the defaults
    // left these two fields alone.
    scene.fewestAttackers = 6;
    scene.fewestDefenders = 5;
    PAUSE_scenedefaults();
    EXPECT_EQ(scene.attackers, 1);
    EXPECT_EQ(scene.defenders, 1);
    EXPECT_FALSE(scene.attackersKeeper);
    EXPECT_TRUE(scene.defendersKeeper);
    EXPECT_EQ(scene.fewestAttackers, 6);
    EXPECT_EQ(scene.fewestDefenders, 5);
}

TEST_F(TrainingSceneChoice, APenaltySceneSkipsTheNumbersForItsObjectives) {
    enterScene();
    press(0);  // LIN1
    EXPECT_EQ(FE_currentscreenname(), "pmobjec2");
    const TrainingScene& scene = PAUSE_trainingscene();
    EXPECT_EQ(scene.kind, DrillType::Penalty);
    EXPECT_EQ(scene.attackers, 1);
    EXPECT_EQ(scene.defenders, 1);
    EXPECT_FALSE(scene.attackersKeeper);
    EXPECT_TRUE(scene.defendersKeeper);
    EXPECT_FALSE(PAUSE_scenestarted()) << "choosing a scene does not start it";
}

TEST_F(TrainingSceneChoice, BackFromAPenaltysObjectivesIsTheSceneScreen) {
    enterScene();
    press(0);  // LIN1
    ASSERT_EQ(FE_currentscreenname(), "pmobjec2");
    // The second button goes back on the objectives screens but goes on to the objectives on the
    // number screen, so the same press(1) means opposite directions in these tests.
    press(1);  // BUT2
    EXPECT_EQ(FE_currentscreenname(), "pmscene");
}

// One way through the number screen: the scene button to press, the controllers on side 0, the
// first attacker count to expect and the objectives screen that must follow.
struct KindRow {
    const char* rule;
    int button;
    DrillType kind;
    int32_t side0;
    int firstAttackers;
    const char* objectives;
};

TEST_F(TrainingSceneChoice, TheNumberScreenOffersFromTheFewestToTen) {
    const KindRow rows[] = {
        {"a corner with no controllers offers 2 to 10 attackers", 2, DrillType::Corner, 0, 2, "pmobjec1"},
        {"a corner with three controllers offers 3 to 10", 2, DrillType::Corner, 3, 3, "pmobjec1"},
        {"a free kick", 1, DrillType::FreeKick, 0, 2, "pmobjec1"},
        {"open play with four attacking controllers", 3, DrillType::OpenPlay, 4, 4, "pmobjec2"},
    };
    for (const KindRow& row : rows) {
        // The controllers are set before the scene screen is entered, so the counts are in place
        // when the choice of scene works out the smallest sizes.
        setControllers(row.side0, 0);
        enterScene();
        press(row.button);
        ASSERT_EQ(FE_currentscreenname(), "pmnumber") << row.rule;
        EXPECT_EQ(PAUSE_trainingscene().kind, row.kind) << row.rule;
        const FeList attackers = list("SWI1");
        // The list runs from the smallest count to 10 with both ends included, which is 10 - first
        // + 1 rows: 9 rows from 2, 8 from 3 and 7 from 4.
        EXPECT_EQ(attackers.count(), 11 - row.firstAttackers) << row.rule;
        EXPECT_EQ(attackers.cellText(0), std::to_string(row.firstAttackers)) << row.rule;
        EXPECT_EQ(attackers.cellText(attackers.count() - 1), "10") << row.rule;
        EXPECT_EQ(list("SWI3").count(), 2) << row.rule;
        press(1);  // BUT2
        EXPECT_EQ(FE_currentscreenname(), row.objectives) << row.rule;
    }
}

TEST_F(TrainingSceneChoice, TheChosenNumbersAndKeeperRowAreStored) {
    enterScene();
    press(2);  // LIN3: a corner
    ASSERT_EQ(FE_currentscreenname(), "pmnumber");
    // A cursor is a row counted from zero, so the stored number is the smallest count plus the
    // cursor: 2 + 3 = 5 attackers and 1 + 2 = 3 defenders. These starting values hold only because
    // SetUp left both sides without controllers.
    list("SWI1").setCursor(3);  // 2, 3, 4, 5
    list("SWI2").setCursor(2);  // 1, 2, 3
    list("SWI3").setCursor(0);  // the first keeper row
    press(1);                   // BUT2
    EXPECT_EQ(FE_currentscreenname(), "pmobjec1");
    const TrainingScene& scene = PAUSE_trainingscene();
    EXPECT_EQ(scene.attackers, 5);
    EXPECT_EQ(scene.defenders, 3);
    EXPECT_TRUE(scene.attackersKeeper);
    EXPECT_TRUE(scene.defendersKeeper);

    press(1);  // BUT2 on the objectives: back to the numbers for a corner
    ASSERT_EQ(FE_currentscreenname(), "pmnumber");
    // One keeper row decides both flags: the first sets both and the second clears both. Going
    // through the screen a second time shows that the stored flags are replaced.
    list("SWI3").setCursor(1);  // the second keeper row
    press(1);
    EXPECT_FALSE(PAUSE_trainingscene().attackersKeeper);
    EXPECT_FALSE(PAUSE_trainingscene().defendersKeeper);
}

TEST_F(TrainingSceneChoice, BackFromTheNumbersIsTheSceneScreen) {
    enterScene();
    press(3);  // LIN4
    ASSERT_EQ(FE_currentscreenname(), "pmnumber");
    press(2);  // BUT3
    EXPECT_EQ(FE_currentscreenname(), "pmscene");
    EXPECT_FALSE(PAUSE_scenestarted());
}

}  // namespace
