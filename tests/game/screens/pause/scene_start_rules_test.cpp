// Starting a practice scene from the objectives screens: the pause ends, the scene counts as started, and the match
// plays the chosen kind with the chosen numbers and keepers on each side.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "game/data/ids.h"
#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/match_team.h"
#include "game/present/camera/camera.h"
#include "game/present/pipeline/host.h"
#include "game/present/pipeline/pause_background.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/pause/training_scene.h"
#include "game/screens/screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_management.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/controls_record.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/text_format.h"
#include "lib/win/gfx/display.h"
#include "tests/game/screens/pause/match_in_front_end.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/game/screens/pause/training_layouts.h"
#include "tests/support/folders.h"
#include "tests/support/front_end/front_end_fixture.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int kSquad = 16;

// The match is played in the front end, on a memory started once, as the game does: a scene needs real players.
struct SceneStart : FrontEndTest, MatchInFrontEnd {
    SceneStart() {
        matchsettings = plainMatchSettings();
        nameSquads(kSquad);
        matchsettings.gametype = GameType::Training;
        startMatch();
        restart(FeMode::Pause);
        selectdisplaymode(640, 480, 8);
        addTrainingScreens();
        registerPauseScreens();
        addScreen("pmoption", layoutBackdrop());
        setUpPause();
        controllerports.sideCounts = {};
    }
    ~SceneStart() override {
        controllerports.sideCounts = {};
        endMatch();
    }

    void openScene() {
        ASSERT_TRUE(PAUSE_enter(PauseReason::Training));
        FE_gotoscreen("pmscene");
        frames(2);
    }
    void activate(std::string_view id) {
        FEObject* object = FEOBJ_find(*FE_currentscreen(), id);
        ASSERT_NE(object, nullptr) << id;
        FE_sendscreen(FE_currentscreen(), FeMsg::Activated, object);
        frames(2);
    }
    static std::string_view top() { return FE_currentscreen() ? std::string_view(FE_currentscreen()->name) : ""; }
    static FeList list(std::string_view id) { return FeList(*FE_currentscreen(), FeName(id)); }
    static int32_t rowOf(const FeList& numbers, int number) {
        for (int32_t row = 0; row < numbers.count(); ++row)
            if (numbers.cellText(row) == std::to_string(number)) return row;
        return -1;
    }
};

// "BUT1" on the objectives leaves the pause, marks the scene started and plays it: the kind chosen, the attackers (with
// the keeper switch) as team 0 and the defenders (with the same switch) as team 1; a penalty is one attacker alone
// against a keeper. The first keeper row gives both sides a keeper.
TEST_F(SceneStart, TheStartButtonPlaysTheChosenScene) {
    const struct {
        const char* name;
        const char* choice;
        int attackers, defenders;  // chosen on the number screen; 0 for a penalty, which has none
        int keeperRow;
        const char* objectives;
        DrillType kind;
        int attackingPlayers, defendingPlayers;
        bool attackingKeeper, defendingKeeper;
    } kCases[] = {
        {"a free kick, four against three, with keepers", "LIN2", 4, 3, 0, "pmobjec1", DrillType::FreeKick, 5, 4, true,
         true},
        {"a corner, two against one, without keepers", "LIN3", 2, 1, 1, "pmobjec1", DrillType::Corner, 2, 1, false,
         false},
        {"open play, three against two, with keepers", "LIN4", 3, 2, 0, "pmobjec2", DrillType::OpenPlay, 4, 3, true,
         true},
        {"a penalty: one attacker alone against the keeper", "LIN1", 0, 0, 0, "pmobjec2", DrillType::Penalty, 1, 2,
         false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PAUSE_setscenestarted(false);
        openScene();
        ASSERT_EQ(top(), "pmscene");
        activate(c.choice);
        if (c.attackers > 0) {
            ASSERT_EQ(top(), "pmnumber");
            list("SWI1").setCursor(rowOf(list("SWI1"), c.attackers));
            list("SWI2").setCursor(rowOf(list("SWI2"), c.defenders));
            list("SWI3").setCursor(c.keeperRow);
            activate("BUT2");
        }
        ASSERT_EQ(top(), c.objectives);
        EXPECT_FALSE(PAUSE_scenestarted()) << "not before the start";
        activate("BUT1");
        EXPECT_TRUE(PAUSE_scenestarted());
        EXPECT_EQ(PAUSE_ispaused(), PauseState::None) << "the pause is left";
        EXPECT_EQ(drillphase.drilltype, c.kind);
        EXPECT_FALSE(drillphase.kickoffpending) << "the scene has kicked off";
        EXPECT_EQ(matchteams[0].playerCount, c.attackingPlayers);
        EXPECT_EQ(matchteams[1].playerCount, c.defendingPlayers);
        EXPECT_EQ(matchteams[0].goalkeeper != nullptr, c.attackingKeeper);
        EXPECT_EQ(matchteams[1].goalkeeper != nullptr, c.defendingKeeper);
    }
}

}  // namespace
