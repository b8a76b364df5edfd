// The multiplayer screen's stand-ins at work: the modems that the network reports, a wait for a call that connects,
// and what the network match layer answers, each seen in the calls logged and the boxes shown.
#include <algorithm>

#include "game/data/language_strings.h"
#include "tests/game/screens/setup/multiplayer_screen_case.h"

namespace {

using MultiplayerStandIns = MultiplayerScreenCase;

TEST_F(MultiplayerStandIns, ReportTheModemsConnectAndAnswerAsSetAndLogEveryCall) {
    networkStandIn.modems = {"Line one", "Line two"};
    enter();
    ASSERT_TRUE(onTop());
    const FeList modems(screen(), "MODM");
    ASSERT_EQ(modems.count(), 2);
    EXPECT_EQ(itemText("MODM", 1), "Line two");

    networkStandIn.calls.clear();
    change("WAIT");
    const NetCall answering{.routine = NetRoutine::SetModem, .value = 0};
    EXPECT_EQ(networkStandIn.calls, std::vector{answering}) << "the first modem, and no number";
    ASSERT_TRUE(messageBoxStandIn.open);
    EXPECT_EQ(messageBoxStandIn.shown.back(), (ShownBox{.caller = "mltiplyr",
                                                        .text = std::string(KDLG_text(LangString::WaitingForCall)),
                                                        .kind = FeBoxKind::Timed,
                                                        .timeOut = 10,
                                                        .answersCallback = true}));

    networkStandIn.syncAnswers[NetSyncOp::Establish] = 1;
    networkStandIn.calls.clear();
    endMessageBox(FeAnswer::TimedOut);
    EXPECT_NE(std::ranges::find(networkStandIn.calls, syncCall(NetSyncOp::Establish)), networkStandIn.calls.end());
    EXPECT_EQ(messageBoxStandIn.shown.back().text, KDLG_text(LangString::Connected));

    networkStandIn.matchAnswers[NetMatchOp::ControlsOfMasterOrHere] = 1;
    EXPECT_EQ(NETM_op(NetMatchOp::ControlsOfMasterOrHere), 1);
    networkStandIn.calls.clear();
    answer(11, FeAnswer::Yes);
    ASSERT_FALSE(networkStandIn.calls.empty());
    EXPECT_EQ(networkStandIn.calls.front(), matchCall(NetMatchOp::ControlsOfMasterOrHere));
}

}  // namespace
