// Whole matches in lock-step: every machine runs the simulation itself, one step for each frame that all of them take,
// and the human players' controls come only from those frames. The machines must stay alike to the end.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/match/ball/ball_state.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/net/net_match.h"
#include "game/net/sync_state.h"
#include "game/shell/controls/slots.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/system_tasks.h"
#include "tests/game/net/test_machine.h"
#include "tests/support/football_data/started_football_data.h"
#include "tools/matchsim/runner/headless_match.h"
#include "tools/matchsim/runner/scripted_stick.h"

namespace {

constexpr TeamId kHome = 215;
constexpr TeamId kAway = 140;
constexpr uint32_t kHalfMinutes = 1;
constexpr uint32_t kSeed = 7;
constexpr unsigned kLongestMatchSeconds = 600;
constexpr int32_t kRecordsAhead = 4;  // the most that the exchange lets a machine have on the way
constexpr int32_t kLongestFrameWait = 1000;
constexpr int32_t kMostFrames = 12000;  // past it the match runs on alone, and soon counts as stuck

constexpr uint32_t kPressTicks = 16;
constexpr int32_t kShootingRange = 1400;

struct LockStep {
    std::array<uint32_t, kMaxMachines> words{};  // of the frame taken last, by machine
    int32_t frames = 0;
    bool framesStopped = false;
};

LockStep lockstep;

// Without the ball the player chases it; with it he runs at the goal, shooting from close in and passing from further
// out. At a dead ball he keeps pressing, so that a kick that waits for him is taken.
uint32_t scriptedWord(int32_t slot) {
    const MatchPlayer* const human = controlslots[slot].player;
    if (!human) return 0;
    const bool pressing = matchclock.ticks % kPressTicks < kPressTicks / 2;
    if (ball.holder != human) {
        return stickTowards(human->pos(), ball.position) | (!inOpenPlay() && pressing ? kControlShootButton : 0);
    }
    const Vec3 goal{0, 0, human->team->side == 0 ? pitch.halflength : -pitch.halflength};
    const bool inRange = std::abs(goal.z - human->pos().z) < kShootingRange;
    return stickTowards(human->pos(), goal) | (pressing ? (inRange ? kControlShootButton : kControlPassButton) : 0);
}

// Each machine drives the slot of its own id.
uint32_t frameWord(int32_t slot) {
    return isMachineId(slot) ? lockstep.words[slot] : 0;
}

void sendOwnRecord() {
    ByteWriter record;
    record.u32(scriptedWord(NETSYNC_ownid()));
    record.seek(kNetControlsBytes);
    NETSYNC_sendcontrols(record.written().first<kNetControlsBytes>());
}

// Before every step: this machine's next record goes out, and the oldest frame is taken.
void takeFrame() {
    if (lockstep.framesStopped) return;
    if (lockstep.frames == kMostFrames) {
        lockstep.framesStopped = true;
        return;
    }
    sendOwnRecord();
    NetSyncPacket frame;
    for (const int32_t start = getticks(); !NETSYNC_takepacket(frame); dosystemtasks()) {
        NETM_op(NetMatchOp::PollNotices);
        if (ticksince(start) > kLongestFrameWait) {
            lockstep.framesStopped = true;
            return;
        }
    }
    ByteReader in(frame.body());
    for (uint32_t& word : lockstep.words) {
        word = in.u32();
        in.skip(kNetControlsBytes - sizeof word);
    }
    ++lockstep.frames;
    NETM_op(NetMatchOp::SetSyncValue, static_cast<int32_t>(MATCH_randstate()));
    NETM_op(NetMatchOp::FrameBookkeeping);
}

// The master's, which the others do not know beforehand.
uint32_t sharedSeed() {
    ByteWriter out;
    out.u32(NETSYNC_ismaster() ? kSeed : 0);
    Bytes seed = out.take();
    EXPECT_TRUE(NETM_shareblock(seed));
    EXPECT_EQ(ByteReader(seed).u32(), kSeed);
    return ByteReader(seed).u32();
}

// Every machine plays the match, and all must end with the master's figures.
void playMatchInStep(int32_t players) {
    const LoadedFootballData data;
    const std::optional<MatchFiles> files = readMatchFiles(gameFolder().string());
    std::optional<MatchSettings> settings = headlessSettings(kHome, kAway, kHalfMinutes);
    ASSERT_TRUE(files && settings);
    for (MatchSide& side : settings->sides) side.computercontrolled = false;
    matchsettings = *settings;
    CTRL_setwordhook(frameWord);

    ASSERT_TRUE(NETSYNC_barrier());
    const uint32_t seed = sharedSeed();
    ASSERT_TRUE(NETSYNC_barrier());
    lockstep = {};
    const auto kickOff = [players] {
        for (int32_t id = 0; id < players; ++id) ENG_bindcontrolslot(id, id % kTeamCount, 0, kKeyboardControlSet);
        for (int32_t record = 1; record < kRecordsAhead; ++record) sendOwnRecord();
        takeFrame();
    };
    const std::optional<MatchFigures> figures =
        playHeadlessMatch(*files, seed, {.beforeKickOff = kickOff, .afterStep = takeFrame});
    ASSERT_TRUE(figures);
    EXPECT_TRUE(figures->finished);
    EXPECT_FALSE(lockstep.framesStopped) << "after " << lockstep.frames << " frames";
    EXPECT_EQ(NETSYNC_op(NetSyncOp::Status), 0);
    EXPECT_EQ(NETM_op(NetMatchOp::NoticeCount), 0);

    ASSERT_TRUE(NETSYNC_barrier());
    ByteWriter out;
    out.u32(static_cast<uint32_t>(figures->hash));
    out.u32(static_cast<uint32_t>(figures->hash >> 32));
    out.u32(figures->ticks);
    out.u32(static_cast<uint32_t>(lockstep.frames));
    const Bytes own = out.take();
    Bytes masters = own;
    EXPECT_TRUE(NETM_shareblock(masters));
    EXPECT_EQ(own, masters) << "machine " << NETSYNC_ownid() << " after " << figures->ticks << " ticks";
    NETSYNC_barrier();
}

TEST(LockStep, TwoMachinesPlayAWholeMatchAlikeOverALineThatLosesAndReordersFrames) {
    playOnLoopback(
        2,
        [](TestMachine&, int32_t id) {
            spoilLine(netsync.machines[1 - id]);
            playMatchInStep(2);
        },
        kLongestMatchSeconds);
}

TEST(LockStep, EightMachinesPlayAWholeMatchAlike) {
    const auto play = [](TestMachine&, int32_t) { playMatchInStep(kMaxMachines); };
    playOnLoopback(kMaxMachines, play, kLongestMatchSeconds);
}

}  // namespace
