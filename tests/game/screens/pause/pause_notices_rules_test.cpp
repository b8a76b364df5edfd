// What a paused match does with the network's notices, one front-end frame a tick: a machine that left, a network
// game that was lost, and notices of any other kind.

#include <gtest/gtest.h>

#include <string>

#include "game/fe/core/front_end.h"
#include "game/net/net_match.h"
#include "game/present/pipeline/host.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/screens.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/front_end/front_end_fixture.h"
#include "tests/support/net_stand_ins/net_match_stand_in.h"
#include "tests/support/net_stand_ins/net_sync_stand_in.h"

namespace {

// Kept: the pause starts in its menus' state (2), not 1, where no tick runs and only the scene is drawn, which no
// notice screen would ever leave.
constexpr const char* kStartsInItsMenus = "the notice's screen is up and runs";

NameRecord machineRecord(int slot) {
    NameRecord record;
    record.name.assign(formattext("Machine %d", slot));
    record.extra.assign(formattext("#%d", slot));
    return record;
}

struct PauseNotices : FrontEndTest {
    PauseNotices() {
        restart(FeMode::Pause);
        addScreen("pmpausg", layoutBackdrop());
        registerPauseScreens();
        startPausedMatch();
        INDEV_init();
        CTRL_initports();
        netMatchStandIn = {};
        netSyncStandIn = {};
        for (int slot = 0; slot < 8; ++slot) netMatchStandIn.slots[static_cast<size_t>(slot)] = machineRecord(slot);
        CTRL_op(ControlsOp::ResetOwnRecord);
        clearedOwner = CTRL_op(ControlsOp::OwnRecord);
    }
    ~PauseNotices() override {
        FE_closeall();
        CTRL_exitports();
        INDEV_exit();
        endPausedMatch();
    }
    // A pause of the match's own, with a screen up, as the ticks find it.
    void pauseOnAScreen() {
        ASSERT_TRUE(PAUSE_enter(PauseReason::PeriodEnd));
        PAUSE_setpaused(PauseState::Menu);
        FE_gotoscreen("pmpausg");
        frames(2);
    }
    int32_t clearedOwner = 0;
};

TEST_F(PauseNotices, AMachineThatLeftPausesTheMatchAndKeepsItsRecord) {
    for (const int slot : {1, 3, 7}) {
        SCOPED_TRACE(slot);
        CTRL_op(ControlsOp::SetOwnRecord, 5);
        netMatchStandIn.notices = {netNoticeCode(NetNoticeKind::MachineLeft, slot)};
        PAUSE_tick();
        EXPECT_EQ(PAUSE_getleavingplayer(), machineRecord(slot)) << "that machine's record is kept for the message";
        EXPECT_EQ(netSyncStandIn.stops, 0) << "the others play on";
        EXPECT_EQ(PAUSE_ispaused(), PauseState::Menu) << kStartsInItsMenus;
        EXPECT_FALSE(PAUSE_isuserpause());
        // The master is made the owner, and releasing the leaving machine's controllers then clears the owner, last.
        EXPECT_EQ(CTRL_op(ControlsOp::OwnRecord), clearedOwner);
        EXPECT_TRUE(netMatchStandIn.notices.empty());
        PAUSE_leave();
    }
}

// Already paused, the record of the machine that left is still taken, though the pause does not begin again.
TEST_F(PauseNotices, AMachineThatLeftDuringAPauseIsStillRecorded) {
    pauseOnAScreen();
    CTRL_op(ControlsOp::SetOwnRecord, 5);
    netMatchStandIn.notices = {netNoticeCode(NetNoticeKind::MachineLeft, 2)};
    PAUSE_tick();
    EXPECT_EQ(PAUSE_getleavingplayer(), machineRecord(2));
    EXPECT_EQ(PAUSE_ispaused(), PauseState::Menu) << "the pause goes on as it was";
    EXPECT_EQ(CTRL_op(ControlsOp::OwnRecord), clearedOwner);
}

TEST_F(PauseNotices, ALostNetworkGamePausesTheMatchAndClearsTheMenusOwner) {
    CTRL_op(ControlsOp::SetOwnRecord, 5);
    netMatchStandIn.notices = {netNoticeCode(NetNoticeKind::SyncLost, 3)};
    PAUSE_tick();
    EXPECT_EQ(PAUSE_ispaused(), PauseState::Menu) << kStartsInItsMenus;
    EXPECT_FALSE(PAUSE_isuserpause());
    EXPECT_EQ(CTRL_op(ControlsOp::OwnRecord), clearedOwner);
    EXPECT_EQ(PAUSE_getleavingplayer(), NameRecord{}) << "nobody is recorded as leaving";
    EXPECT_EQ(netSyncStandIn.stops, 1) << "the network game is stopped";
    EXPECT_TRUE(netMatchStandIn.notices.empty());
}

// Any other kind is taken and dropped: no pause, no change of owner, no record.
TEST_F(PauseNotices, NoticesOfOtherKindsAreDropped) {
    struct {
        const char* name;
        int32_t code;
    } const cases[] = {
        {"versions differ", netNoticeCode(NetNoticeKind::VersionMismatch, 2)},
        {"kind 3, just below a machine that left", netNoticeCode(static_cast<NetNoticeKind>(3), 2)},
        {"kind 0", netNoticeCode(static_cast<NetNoticeKind>(0), 2)},
        {"a kind of 4 in a higher bit as well", netNoticeCode(static_cast<NetNoticeKind>(4 | 0x100), 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTRL_op(ControlsOp::SetOwnRecord, 5);
        netMatchStandIn.notices = {c.code};
        PAUSE_tick();
        EXPECT_TRUE(netMatchStandIn.notices.empty()) << "taken";
        EXPECT_EQ(PAUSE_ispaused(), PauseState::None);
        EXPECT_EQ(CTRL_op(ControlsOp::OwnRecord), 5);
        EXPECT_EQ(PAUSE_getleavingplayer(), NameRecord{});
        EXPECT_EQ(netSyncStandIn.stops, 0);
    }
}

// One notice a tick, after the frame's bookkeeping; with none waiting nothing is taken.
TEST_F(PauseNotices, EachTickTakesOneNoticeAtMost) {
    pauseOnAScreen();
    PAUSE_tick();
    EXPECT_EQ(netMatchStandIn.taken, 0) << "nothing waits";
    EXPECT_EQ(netMatchStandIn.bookkeeping, 1);
    netMatchStandIn.notices = {netNoticeCode(NetNoticeKind::MachineLeft, 1),
                               netNoticeCode(NetNoticeKind::MachineLeft, 2)};
    PAUSE_tick();
    EXPECT_EQ(netMatchStandIn.taken, 1);
    EXPECT_EQ(netMatchStandIn.notices.size(), 1u);
    EXPECT_EQ(PAUSE_getleavingplayer(), machineRecord(1));
    EXPECT_EQ(netMatchStandIn.bookkeeping, 2);
    PAUSE_tick();
    EXPECT_EQ(PAUSE_getleavingplayer(), machineRecord(2));
    EXPECT_EQ(netMatchStandIn.bookkeeping, 3);
}

}  // namespace
