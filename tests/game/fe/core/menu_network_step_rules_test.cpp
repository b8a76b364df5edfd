// What the menus' frame asks of the network: the barrier after screen changes, the per-frame bookkeeping outside the
// pause menus, the notices that take a frame of their own, and leaving the network game on quitting.
#include <gtest/gtest.h>

#include <vector>

#include "game/fe/core/front_end.h"
#include "game/fe/core/host.h"
#include "game/fe/core/names.h"
#include "game/fe/core/screen.h"
#include "tests/game/fe/core/video_screen_stand_in.h"
#include "tests/support/front_end/front_end_fixture.h"
#include "tests/support/net_stand_ins/net_match_stand_in.h"
#include "tests/support/net_stand_ins/net_sync_stand_in.h"

// The multiplayer screen is not open in these cases.
bool MLT_isactive() {
    return false;
}

namespace {

struct MenuNetworkStep : FrontEndTest {
    void SetUp() override {
        netSyncStandIn = {};
        netMatchStandIn = {};
        addScreen("first", layoutBackdrop());
        addScreen("second", layoutBackdrop());
        addScreen("panel", layoutObject(FeType::FilledRectangle, "PANL", {100, 100, 200, 200}, "COLOUR=0xFF00FF00"));
        FE_gotoscreen("first");
        frames();
        frontEndRecord.messages.clear();
    }
};

TEST_F(MenuNetworkStep, ScreenChangesEndWithOneBarrierAndAFrameWithoutThemWithNone) {
    const int before = netSyncStandIn.barriers;
    frames(3);
    EXPECT_EQ(netSyncStandIn.barriers, before) << "no change, no barrier";
    FE_gotoscreen("second");
    frames();
    EXPECT_EQ(netSyncStandIn.barriers, before + 1);
    FE_gotoscreen("panel", FeGoto::Overlay);
    FE_closeoverlay();
    FE_gotoscreen("first");
    frames();
    EXPECT_EQ(netSyncStandIn.barriers, before + 2) << "three changes in one frame, one barrier";
}

// A machine playing alone draws no sync value: nobody compares it, and each draw from the game generator would make
// the next match's seed depend on how many menu frames the renderer's fades let pass.
TEST_F(MenuNetworkStep, EveryMenuFrameDoesTheNetworkBookkeeping) {
    const struct {
        const char* name;
        bool networkGame;
        std::vector<int32_t> syncValues;
    } cases[] = {
        {"in a network game the random number is the sync value", true, {42, 42, 42}},
        {"a machine alone draws none", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        netSyncStandIn.active = c.networkGame;
        netMatchStandIn.randomNumber = 42;
        const int before = netMatchStandIn.bookkeeping;
        netMatchStandIn.syncValues.clear();
        frames(3);
        EXPECT_EQ(netMatchStandIn.bookkeeping, before + 3);
        EXPECT_EQ(netMatchStandIn.syncValues, c.syncValues);
    }
    netSyncStandIn.active = false;
}

TEST_F(MenuNetworkStep, ThePauseMenusDoNoBookkeeping) {
    restart(FeMode::Pause);
    addScreen("paused", layoutBackdrop());
    FE_gotoscreen("paused");
    frames();
    const int before = netMatchStandIn.bookkeeping;
    netMatchStandIn.notices.push_back(4);
    frames(3);
    EXPECT_EQ(netMatchStandIn.bookkeeping, before);
    EXPECT_EQ(netMatchStandIn.taken, 0) << "nor take the notices";
    netMatchStandIn.notices.clear();
    restart(FeMode::Menus);
}

TEST_F(MenuNetworkStep, NoBookkeepingNorNoticesWhileTheVideoScreenShows) {
    videoScreenShowing = true;
    const int before = netMatchStandIn.bookkeeping;
    netMatchStandIn.notices.push_back(4);
    frames(3);
    videoScreenShowing = false;
    EXPECT_EQ(netMatchStandIn.bookkeeping, before);
    EXPECT_EQ(netMatchStandIn.taken, 0);
    frames();
    EXPECT_EQ(netMatchStandIn.bookkeeping, before + 1) << "once it has gone";
    EXPECT_EQ(netMatchStandIn.taken, 1);
}

TEST_F(MenuNetworkStep, ANoticeIsShownInAFrameOfItsOwn) {
    netMatchStandIn.notices.push_back(4);
    controls.setMenuController(controllerButton(0));
    frames();
    EXPECT_EQ(netMatchStandIn.taken, 1);
    EXPECT_EQ(netMatchStandIn.shown, std::vector<int32_t>{4});
    EXPECT_TRUE(heard(FeMsg::InputPress).empty()) << "no input is read in that frame";
    EXPECT_EQ(heard(FeMsg::Tick).size(), 1U) << "but the screens still tick";
    frames();
    controls.setMenuController(0);
    EXPECT_EQ(heard(FeMsg::InputPress).size(), 1U) << "the press comes in the next frame";
    EXPECT_EQ(netMatchStandIn.taken, 1);
}

TEST_F(MenuNetworkStep, ANoticeWaitsWhileAnOverlayIsOnTop) {
    FE_gotoscreen("panel", FeGoto::Overlay);
    frames();
    netMatchStandIn.notices.push_back(5);
    frames(2);
    EXPECT_EQ(netMatchStandIn.taken, 0);
    EXPECT_TRUE(netMatchStandIn.shown.empty());
    FE_closeoverlay();
    frames();
    EXPECT_EQ(netMatchStandIn.taken, 1);
    EXPECT_EQ(netMatchStandIn.shown, std::vector<int32_t>{5});
}

TEST_F(MenuNetworkStep, QuittingLeavesTheNetworkGameOnlyWhenTheMenusFollowThisMachine) {
    const struct {
        const char* name;
        bool ownedHere;
        int stops;
    } cases[] = {{"owned here", true, 1}, {"owned elsewhere", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        netSyncStandIn.stops = 0;
        netMatchStandIn.controlsOwnedHere = c.ownedHere;
        FE_setresult(FeResult::Quit);
        EXPECT_EQ(FE_result(), FeResult::Quit);
        EXPECT_EQ(netSyncStandIn.stops, c.stops);
        FE_setresult(FeResult::Running);
    }
    netMatchStandIn.controlsOwnedHere = true;
    FE_setresult(FeResult::StartMatch);
    EXPECT_EQ(netSyncStandIn.stops, 0) << "only quitting leaves";
    FE_setresult(FeResult::Running);
}

TEST_F(MenuNetworkStep, AMachineThatDoesNotOwnTheMenusCannotQuit) {
    netSyncStandIn.ownId = 1;  // the menus follow machine 0
    netMatchStandIn.controlsOwnedHere = false;
    FE_setresult(FeResult::Quit);
    EXPECT_EQ(FE_result(), FeResult::Running);
    EXPECT_EQ(netSyncStandIn.stops, 0);
    // Reading: the stop follows the match layer's answer alone; it comes after the store, not inside it, so a quit
    // refused here still leaves the network game when that layer says the menus follow this machine.
    netMatchStandIn.controlsOwnedHere = true;
    FE_setresult(FeResult::Quit);
    EXPECT_EQ(FE_result(), FeResult::Running);
    EXPECT_EQ(netSyncStandIn.stops, 1);
    netSyncStandIn.ownId = 0;
}

}  // namespace
