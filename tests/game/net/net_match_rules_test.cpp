// The game's answers to the synchronisation's questions, its random numbers, and notices that go round until every
// machine has seen them, on a machine that plays alone.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/engine/random.h"
#include "game/net/net_match.h"
#include "game/net/net_sync.h"
#include "game/net/sync_packet.h"
#include "game/net/sync_state.h"
#include "game/shell/controls/controls.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/network.h"
#include "tests/game/net/test_machine.h"

namespace {

// Puts the match's side of the network play through its paces by way of NETM_op, on a
// synchronisation that is really started but has no peers. The fixture starts NETSYNC before NETM
// and ends them the other way round. A question goes in through askSession, and the notice it may
// post is counted at once. It can be peeked at and taken only after a trip through the packet
// exchange, which noticeComesBack drives.
class MatchAlone : public ::testing::Test {
protected:
    void SetUp() override {
        // A failure here skips the test's body, but gtest still runs TearDown, so both Exit
        // operations follow even a failed Init.
        ASSERT_EQ(NETSYNC_op(NetSyncOp::Init), 1);
        NETM_op(NetMatchOp::Init);
        // The tests change this shared flag and TearDown leaves it as it is, so it has to be put
        // back before each test.
        testfrontend.multiplayerScreenOpen = false;
    }
    void TearDown() override {
        NETM_op(NetMatchOp::Exit);
        NETSYNC_op(NetSyncOp::Exit);
    }

    static int32_t ask(NetSessionQuery query, int32_t value = 0) {
        // Held until the answer is worked out, so a notice that the question posts is queued under
        // the lock too.
        ScopedLock hold(networklock);
        return askSession(query, value);
    }

    // Runs the exchange and the bookkeeping as the controls do, until the notice is back.
    static bool noticeComesBack(int32_t code) {
        return eventually(
            [&] {
                NETM_op(NetMatchOp::PollNotices);
                // Empties the queue of frames; their contents do not matter here.
                for (NetSyncPacket frame; NETSYNC_takepacket(frame);) {
                }
                NETM_op(NetMatchOp::FrameBookkeeping);
                // Peeking leaves the notice in place for the caller to count and take. Another
                // notice in front does not count as success, so notices must be awaited in their
                // order.
                return NETM_op(NetMatchOp::PeekNotice) == code;
            },
            400);
    }

    // Built before SetUp and destroyed after TearDown, so the machine is there for every Init and
    // Exit.
    StartedMachine machine_{loopbackSettings()};
};

struct AnswerRow {
    const char* name;
    bool setUpScreenOpen;
    NetSessionQuery query;
    int32_t value;
    int32_t answer;
    int32_t notices;  // posted by the question
};

// Every row gets a fixture of its own, so its count of notices starts at 0 and does not add up
// over the rows.
class MatchAnswers : public MatchAlone, public ::testing::WithParamInterface<AnswerRow> {};

TEST_P(MatchAnswers, SessionQuestionIsAnsweredByTheScreenThatIsOpen) {
    testfrontend.multiplayerScreenOpen = GetParam().setUpScreenOpen;
    EXPECT_EQ(ask(GetParam().query, GetParam().value), GetParam().answer);
    EXPECT_EQ(NETM_op(NetMatchOp::NoticeCount), GetParam().notices);
}

// The answer and the notice are independent: on the set-up screen the loss of machine 3 gives 0
// and no notice, that of machine 0 also gives 0 but posts one. Row names become test names, so
// they may hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Rows, MatchAnswers,
    ::testing::Values(AnswerRow{"LastMachineLostInTheMatchEndsIt", false, NetSessionQuery::LastMachineLost, 0, 1, 0},
                      AnswerRow{"LastMachineLostOnTheSetUpScreenIsKept", true, NetSessionQuery::LastMachineLost, 0, 0,
                                0},
                      AnswerRow{"MachineLostInTheMatchIsNoticed", false, NetSessionQuery::MachineLost, 3, 1, 1},
                      AnswerRow{"MachineLostOnTheSetUpScreenIsQuiet", true, NetSessionQuery::MachineLost, 3, 0, 0},
                      AnswerRow{"MasterLostOnTheSetUpScreenIsNoticed", true, NetSessionQuery::MachineLost, 0, 0, 1},
                      AnswerRow{"SyncLostIsNoticed", false, NetSessionQuery::SyncLost, 0, 1, 1},
                      AnswerRow{"JoinsAcceptedOnTheIdleSetUpScreen", true, NetSessionQuery::AcceptJoins, 0, 1, 0},
                      AnswerRow{"NoJoinsElsewhere", false, NetSessionQuery::AcceptJoins, 0, 0, 0},
                      AnswerRow{"FrontEndOutsideThePauseMenus", false, NetSessionQuery::InFrontEnd, 0, 1, 0},
                      AnswerRow{"ChannelIsZero", false, NetSessionQuery::Channel, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchAlone, RandomNumberIsZeroOnTheSetUpScreenWithoutADraw) {
    seedgamerandom(1234);
    uint16_t first = gamerandom();
    uint16_t second = gamerandom();
    // Seeding again restarts the same sequence. Had the zero below used up a draw, the next call
    // would give the second number instead of the first.
    seedgamerandom(1234);
    testfrontend.multiplayerScreenOpen = true;
    EXPECT_EQ(NETM_op(NetMatchOp::RandomNumber), 0);
    testfrontend.multiplayerScreenOpen = false;
    EXPECT_EQ(NETM_op(NetMatchOp::RandomNumber), first) << "the zero took no draw";
    EXPECT_EQ(NETM_op(NetMatchOp::RandomNumber), second);
}

TEST_F(MatchAlone, NoticeGoesRoundOnceAndIsTaken) {
    const int32_t code = netNoticeCode(NetNoticeKind::MachineLeft, 3);
    // The machine's number sits in the low digits. The top bit is set, so the code is negative as
    // an int32_t and the literal needs the cast.
    EXPECT_EQ(code, static_cast<int32_t>(0x80040003u));
    ask(NetSessionQuery::MachineLost, 3);
    // The count includes a notice that is still going round, while peeking shows 0 until it is
    // back.
    EXPECT_EQ(NETM_op(NetMatchOp::NoticeCount), 1);
    EXPECT_EQ(NETM_op(NetMatchOp::PeekNotice), 0) << "not seen by all yet";
    ASSERT_TRUE(noticeComesBack(code));
    EXPECT_EQ(NETM_op(NetMatchOp::NoticeCount), 1) << "moved, not copied";
    EXPECT_EQ(NETM_op(NetMatchOp::TakeNotice), code);
    EXPECT_EQ(NETM_op(NetMatchOp::NoticeCount), 0);
    EXPECT_EQ(NETM_op(NetMatchOp::TakeNotice), 0);
}

// Each notice comes back in its turn, and the game takes them in the order in which they were posted.
TEST_F(MatchAlone, NoticesAreTakenInTheOrderPosted) {
    for (const int32_t machine : {1, 2, 3}) ask(NetSessionQuery::MachineLost, machine);
    // Taking each notice clears the way for the next, since noticeComesBack looks only at the one
    // that peeking shows.
    for (const int32_t machine : {1, 2, 3}) {
        const int32_t code = netNoticeCode(NetNoticeKind::MachineLeft, machine);
        ASSERT_TRUE(noticeComesBack(code)) << machine;
        EXPECT_EQ(NETM_op(NetMatchOp::TakeNotice), code);
    }
    EXPECT_EQ(NETM_op(NetMatchOp::NoticeCount), 0);
}

TEST_F(MatchAlone, SixteenNoticesAtMostTheOldestMakesRoom) {
    // Machines 0 to 16 post 17 notices, one more than the list holds, so the count stops at 16.
    for (int32_t machine = 0; machine < 17; ++machine) ask(NetSessionQuery::MachineLost, machine);
    EXPECT_EQ(NETM_op(NetMatchOp::NoticeCount), 16);
    NETM_op(NetMatchOp::FlushNotices);
    EXPECT_EQ(NETM_op(NetMatchOp::NoticeCount), 0);
}

// Needs no started machine, as codes are only packed and unpacked: 0x80040007 gives MachineLeft
// and 7, and a code made without a machine ends in zeros.
TEST(MatchNotices, NoticeCodesCarryTheirKindAndMachine) {
    EXPECT_EQ(netNoticeCode(NetNoticeKind::SyncLost), static_cast<int32_t>(0x80050000u));
    EXPECT_EQ(netNoticeCode(NetNoticeKind::VersionMismatch), static_cast<int32_t>(0x80060000u));
    EXPECT_EQ(netNoticeKind(static_cast<int32_t>(0x80040007u)), NetNoticeKind::MachineLeft);
    EXPECT_EQ(netNoticeMachine(static_cast<int32_t>(0x80040007u)), 7);
}

// The controls are owned here when their owner is this machine; "of master or here" also takes the master's, which a
// machine alone is itself.
TEST_F(MatchAlone, ControlsAreOwnedHereOnlyByThisMachine) {
    // The table's first row relies on this machine being the master.
    ASSERT_EQ(NETSYNC_ownid(), kMasterMachine);
    constexpr struct {
        const char* name;
        int32_t owner;
        int32_t ownedHere;
        int32_t ofMasterOrHere;
    } kCases[] = {{"this machine", kMasterMachine, 1, 1}, {"another machine", 3, 0, 0}, {"the last machine", 7, 0, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CTRL_op(ControlsOp::SetOwnRecord, c.owner);
        ASSERT_EQ(CTRL_op(ControlsOp::OwnRecord), c.owner);
        EXPECT_EQ(NETM_op(NetMatchOp::ControlsOwnedHere), c.ownedHere);
        EXPECT_EQ(NETM_op(NetMatchOp::ControlsOfMasterOrHere), c.ofMasterOrHere);
    }
    // The last row leaves the owner at 7, which later tests should not inherit.
    CTRL_op(ControlsOp::ResetOwnRecord);
}

TEST_F(MatchAlone, OperationsWithoutAMeaningAnswerZero) {
    EXPECT_EQ(NETM_op(NetMatchOp::MatchPrepared), 0);
    // The casts pass bare operation numbers, which must be answered with 0 like MatchPrepared.
    EXPECT_EQ(NETM_op(static_cast<NetMatchOp>(3)), 0);
    EXPECT_EQ(NETM_op(static_cast<NetMatchOp>(21)), 0);
}

}  // namespace
