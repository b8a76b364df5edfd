// A network notice in the menus: each menu frame books the network's frame, and a notice that waits is taken and shown
// in place of anything else the frame would report, unless an overlay is on top; the pause menus leave both to the
// pause control.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/shell/controls/controls.h"
#include "tests/support/front_end/front_end_fixture.h"
#include "tests/support/net_stand_ins/net_match_stand_in.h"
#include "tests/support/net_stand_ins/net_sync_stand_in.h"

namespace {

constexpr int32_t kNotice = 0x00040002;

struct NetworkNoticeRules : FrontEndTest {
    void SetUp() override {
        netMatchStandIn = {};
        netSyncStandIn = {};
    }
    void TearDown() override {
        controls.setFunctionKey(FunctionKey::None);
        CTRL_op(ControlsOp::ResetOwnRecord);
    }
    // One frame in which F5 is typed: what the screens heard of it.
    size_t functionKeysInAFrame() {
        frontEndRecord.messages.clear();
        controls.setFunctionKey(FunctionKey::F5);
        frames();
        controls.setFunctionKey(FunctionKey::None);
        return heard(FeMsg::FunctionKey).size();
    }
};

TEST_F(NetworkNoticeRules, AWaitingNoticeIsShownInsteadOfTheFramesInput) {
    open("");
    netMatchStandIn.notices = {kNotice};
    EXPECT_EQ(functionKeysInAFrame(), 0u) << "the notice ends the frame";
    EXPECT_EQ(netMatchStandIn.shown, std::vector<int32_t>{kNotice});
    EXPECT_TRUE(netMatchStandIn.notices.empty());
    EXPECT_EQ(functionKeysInAFrame(), 1u) << "the next frame reports the key";
    EXPECT_EQ(netMatchStandIn.shown.size(), 1u) << "a notice is shown once";
}

TEST_F(NetworkNoticeRules, EveryMenuFrameBooksTheNetworksFrame) {
    open("");
    const int before = netMatchStandIn.bookkeeping;
    frames(3);
    EXPECT_EQ(netMatchStandIn.bookkeeping, before + 3);
    EXPECT_EQ(functionKeysInAFrame(), 1u) << "with no notice the frame goes on";
    EXPECT_TRUE(netMatchStandIn.shown.empty());
}

TEST_F(NetworkNoticeRules, ANoticeWaitsWhileAnOverlayIsOnTop) {
    addScreen("over", layoutObject(FeType::FilledRectangle, "OVER", {100, 100, 200, 200}));
    open("");
    FE_gotoscreen("over", FeGoto::Overlay);
    frames();
    ASSERT_TRUE(FE_overlayontop());
    netMatchStandIn.notices = {kNotice};
    EXPECT_EQ(functionKeysInAFrame(), 1u);
    EXPECT_EQ(netMatchStandIn.taken, 0);
    EXPECT_TRUE(netMatchStandIn.shown.empty());
    FE_closeoverlay();
    frames();
    EXPECT_EQ(netMatchStandIn.shown, std::vector<int32_t>{kNotice}) << "taken once the overlay has gone";
}

TEST_F(NetworkNoticeRules, ThePauseMenusLeaveTheNetworkAlone) {
    restart(FeMode::Pause);
    open("");
    netMatchStandIn.notices = {kNotice};
    const int before = netMatchStandIn.bookkeeping;
    EXPECT_EQ(functionKeysInAFrame(), 1u);
    EXPECT_EQ(netMatchStandIn.bookkeeping, before);
    EXPECT_EQ(netMatchStandIn.taken, 0);
    EXPECT_TRUE(netMatchStandIn.shown.empty());
}

}  // namespace
