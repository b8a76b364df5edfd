// A penalty shoot-out as the commentary and the crowd take it: a kick off the goal frame, and the crowd's level while
// the kicks are set up and while a kick is in flight.
#include <gmock/gmock.h>

#include "game/match/rules/shootout.h"
#include "tests/game/audio/commentary/heard_triggers.h"

namespace {

constexpr int32_t kFrameLine = 899;
constexpr int32_t kPostRemark = 41;
constexpr int32_t kBarLine = 895;
constexpr auto kFrameReaction = static_cast<CrowdReaction>(6);

Flags<ShootoutFlag> flagsOf(std::initializer_list<ShootoutFlag> list) {
    Flags<ShootoutFlag> flags;
    for (ShootoutFlag each : list) {
        flags.set(each);
    }
    return flags;
}

class ShootOut : public TriggerTest {
protected:
    void startShootOut(std::set<int32_t> lines = {}) {
        listen(std::move(lines));
        matchclock.periodindex = 4;
        matchclock.periodkind = PeriodKind::ShootOut;
        ball.position = {0, 0, 0};
        ball.flags = {};
        CROWD_startphase();
        captured = {};
    }

    // The ticks, counted from 1, at which the level sent to the crowd first reached `level`; 0 for never.
    static uint32_t runUntilLevel(uint32_t ticks, int32_t level) {
        uint32_t reached = 0;
        for (uint32_t tick = 1; tick <= ticks; ++tick) {
            ++matchclock.ticks;
            const size_t before = captured.crowdLevels.size();
            CROWD_tick();
            if (reached == 0 && captured.crowdLevels.size() > before && captured.crowdLevels.back() == level) {
                reached = tick;
            }
        }
        return reached;
    }
    static int32_t lastLevel() { return captured.crowdLevels.empty() ? -1 : captured.crowdLevels.back(); }
};

}  // namespace

// While a shoot-out kick is set up (restart kind 6) the crowd falls to 5 over 240 ticks; a kick in flight (kind 9 with
// a loose kick) that has not yet excited it lifts it to 100 over 45 ticks and excites it; once excited, or without a
// loose kick, the level stays where it is.
TEST_F(ShootOut, TheCrowdHushesForTheKickAndRisesWithTheBall) {
    startShootOut();
    enginestate.playstate = PlayState::ShootOutKick;
    runUntilLevel(600, 5);
    ASSERT_EQ(lastLevel(), 5) << "settled for the first kick";

    enginestate.playstate = PlayState::InPlay;
    commentary.shotInFlight = true;
    commentary.crowdExcited = false;
    captured = {};
    const uint32_t risen = runUntilLevel(120, 100);
    EXPECT_GE(risen, 44u);
    EXPECT_LE(risen, 46u);
    EXPECT_TRUE(commentary.crowdExcited);

    // Kind 6 again: from 100 down to 5 over 240 ticks (a tick either way for the rounding of the step).
    enginestate.playstate = PlayState::ShootOutKick;
    commentary.shotInFlight = false;
    captured = {};
    const uint32_t hushed = runUntilLevel(400, 5);
    EXPECT_GE(hushed, 238u);
    EXPECT_LE(hushed, 241u);
    EXPECT_EQ(lastLevel(), 5);

    const struct {
        const char* name;
        bool looseKick;
        bool excited;
    } still[] = {
        {"a loose kick with the crowd already excited", true, true},
        {"in play without a loose kick", false, false},
    };
    for (const auto& c : still) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = PlayState::InPlay;
        commentary.shotInFlight = c.looseKick;
        commentary.crowdExcited = c.excited;
        captured = {};
        runUntilLevel(120, 100);
        EXPECT_THAT(captured.crowdLevels, testing::Each(5));
        EXPECT_EQ(commentary.crowdExcited, c.excited);
    }
}

// A shoot-out kick off the frame that is not going in: crowd reaction 6 and the shot is commented; a decided kick
// (flag 0x20 or 4) is recorded as missed and nothing is said; otherwise 899 and 41 (post) or 895 (bar) are asked for,
// and the best of them is drawn, so over some seeds each is heard. Nothing at all once the shot was commented or while
// a player holds the ball.
TEST_F(ShootOut, AKickOffTheFrameIsMissedOrRemarked) {
    struct Case {
        const char* name;
        bool bar;
        Flags<ShootoutFlag> flags;
        bool commented;
        bool held;
        bool reacts;
        int32_t lastKick;
        std::set<int32_t> lines;  // heard over the seeds
    };
    const Case cases[] = {
        {"decided kick off the post", false, flagsOf({ShootoutFlag::Decided}), false, false, true, 3, {}},
        {"must-score kick off the bar", true, flagsOf({ShootoutFlag::MustScore}), false, false, true, 3, {}},
        {"open kick off the post", false, {}, false, false, true, 1, {kFrameLine, kPostRemark}},
        {"open kick off the bar", true, {}, false, false, true, 1, {kFrameLine, kBarLine}},
        {"a shot already commented", false, flagsOf({ShootoutFlag::Decided}), true, false, false, 1, {}},
        {"a player holds the ball", false, flagsOf({ShootoutFlag::Decided}), false, true, false, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int32_t> heard;
        for (uint32_t seed = 0; seed < 16; ++seed) {
            startShootOut({kFrameLine, kPostRemark, kBarLine});
            enginestate.playstate = PlayState::InPlay;
            enginestate.restartstate = PlayState::ShootOutKick;
            shootout.flags = c.flags;
            MatchPlayer& taker = player(0, 9);
            MatchPlayer& keeper = player(1, 0);
            TOUCHLOG_record(taker, TouchKind::Penalty);
            commentary.strike.striker = &taker;
            commentary.holder = &taker;
            commentary.shotCommented = c.commented;
            commentary.keeperHolds = false;
            commentary.scoreRemarkDue.reset();
            commentary.lastKick = ShootOutKickResult::Scored;
            ball.holder = c.held ? &keeper : nullptr;
            ball.lastholder = &taker;
            ball.path.step = 10;
            ball.path.marks.goal = kNoStep;  // not going in
            captured = {};
            srnd(seed * 2654435761u);
            if (c.bar) {
                COMMENT_hitwoodwork2();
            } else {
                COMMENT_hitwoodwork1();
            }
            EXPECT_EQ(heardReaction(kFrameReaction), c.reacts);
            EXPECT_EQ(commentary.shotCommented, c.reacts || c.commented);
            EXPECT_EQ(static_cast<int32_t>(commentary.lastKick), c.lastKick);
            EXPECT_LE(captured.phrases.size(), 1u) << "one line of those asked for";
            heard.insert(captured.phrases.begin(), captured.phrases.end());
        }
        EXPECT_EQ(heard, c.lines);
    }
}
