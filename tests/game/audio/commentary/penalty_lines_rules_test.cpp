// Penalties as the commentary hears them: the goal from the spot, the penalty save and the kick of a shoot-out that
// misses. A penalty gives its own points and lines; a decided kick of a shoot-out is only booked, never spoken.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/match/ai/team_frame.h"
#include "game/match/rules/shootout.h"
#include "tests/game/audio/commentary/heard_triggers.h"

namespace {

constexpr int32_t kPenaltyGoalLine = 983;
constexpr int32_t kKeeperTouchedGoalLine = 497;
constexpr int32_t kPenaltySaveLine = 980;
constexpr int32_t kPenaltyCaughtLine = 979;
constexpr int32_t kPenaltyWideLine = 976;
constexpr int32_t kPenaltyScorerPoints = 5;
constexpr int32_t kPenaltyKeeperPoints = -1;
constexpr int32_t kPenaltySavePoints = 10;

int lastKickValue() {
    return static_cast<int>(commentary.lastKick);
}

class PenaltyLines : public TriggerTest {
protected:
    // The home keeper faces an away striker who has just struck the ball.
    void setUpKick(PlayState restart, bool shootOut, Flags<ShootoutFlag> flags, TouchKind strikerTouch) {
        listen({kPenaltyGoalLine, kKeeperTouchedGoalLine, kPenaltySaveLine, kPenaltyCaughtLine, kPenaltyWideLine});
        // The restart kind counts 9 as in play, so it is the state of play as well as the restart worked towards.
        enginestate.restartstate = restart;
        enginestate.playstate = restart;
        if (shootOut) {
            matchclock.periodkind = PeriodKind::ShootOut;
        }
        shootout.flags = flags;
        matchteams[0].teamflags.clear(TeamFlag::InPossession);
        matchteams[1].teamflags.clear(TeamFlag::InPossession);
        commentary.strike.striker = &striker();
        commentary.strike.kind = StrikeKind::Lofted;  // no loose kick
        commentary.keeperTouched = false;
        TOUCHLOG_reset();
        TOUCHLOG_newtouch(striker());
        TOUCHLOG_record(striker(), strikerTouch);
        ball.flags = {};
        // Set a marker value so that a booked kick shows.
        commentary.lastKick = static_cast<ShootOutKickResult>(3);
    }

    static MatchPlayer& keeper() { return player(0, 0); }
    static MatchPlayer& striker() { return player(1, 9); }
};

Flags<ShootoutFlag> flagsOf(std::initializer_list<ShootoutFlag> list) {
    Flags<ShootoutFlag> f;
    for (ShootoutFlag each : list) {
        f.set(each);
    }
    return f;
}

// A goal is a penalty goal in a shoot-out, at a penalty restart (kinds 4 and 6), or when the scorer's touch is a
// penalty; each alone is enough. Anything else earns the ordinary goal points.
TEST_F(PenaltyLines, AGoalFromTheSpotGivesThePenaltyPointsAndLine) {
    const struct {
        const char* name;
        PlayState restart;
        bool shootOut;
        TouchKind touch;
        bool penaltyGoal;
    } cases[] = {
        {"a penalty restart alone", PlayState::Penalty, false, TouchKind::Possession, true},
        {"a shoot-out kick restart alone", PlayState::ShootOutKick, false, TouchKind::Possession, true},
        {"the scorer's penalty touch alone", PlayState::InPlay, false, TouchKind::Penalty, true},
        {"in a shoot-out alone", PlayState::InPlay, true, TouchKind::Possession, true},
        {"a free kick is no penalty", PlayState::FreeKick, false, TouchKind::Possession, false},
        {"a goal from open play", PlayState::InPlay, false, TouchKind::Possession, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpKick(c.restart, c.shootOut, {}, c.touch);
        ball.holder = nullptr;
        ball.lastholder = &striker();
        COMMENT_ongoal(&keeper(), &striker());
        if (c.penaltyGoal) {
            EXPECT_EQ(pointsOf(keeper()).defence, kPenaltyKeeperPoints);
            EXPECT_EQ(pointsOf(striker()).attack, kPenaltyScorerPoints);
            EXPECT_TRUE(heardLine(kPenaltyGoalLine));
        } else {
            // The ordinary goal points: the keeper loses 5, 7 or 9 and the scorer gains 12 to 16 or more.
            EXPECT_NE(pointsOf(keeper()).defence, kPenaltyKeeperPoints);
            EXPECT_GE(pointsOf(striker()).attack, 12);
            EXPECT_FALSE(heardLine(kPenaltyGoalLine));
        }
    }
}

// A scorer who took the penalty before the ball came back to him scores a penalty goal when the keeper touched it.
TEST_F(PenaltyLines, APenaltyReboundThatTheKeeperTouchedIsAPenaltyGoal) {
    const struct {
        const char* name;
        bool keeperTouchedFlag;
        bool keeperLastWithNobodyOnTheBall;
        bool penaltyGoal;
    } cases[] = {
        {"the keeper-touched flag", true, false, true},
        {"nobody on the ball and the keeper last", false, true, true},
        {"the scorer last, the keeper untouched", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpKick(PlayState::InPlay, false, {}, TouchKind::Penalty);
        TOUCHLOG_newtouch(keeper());  // the striker's penalty is now his previous touch
        commentary.keeperTouched = c.keeperTouchedFlag;
        ball.holder = nullptr;
        ball.lastholder = c.keeperLastWithNobodyOnTheBall ? &keeper() : &striker();
        COMMENT_ongoal(&keeper(), &striker());
        if (c.penaltyGoal) {
            EXPECT_EQ(pointsOf(keeper()).defence, kPenaltyKeeperPoints);
            EXPECT_EQ(pointsOf(striker()).attack, kPenaltyScorerPoints);
            // The keeper touched it, so the touched line and not the plain penalty line.
            EXPECT_TRUE(heardLine(kKeeperTouchedGoalLine));
            EXPECT_FALSE(heardLine(kPenaltyGoalLine));
        } else {
            EXPECT_NE(pointsOf(keeper()).defence, kPenaltyKeeperPoints);
            EXPECT_FALSE(heardLine(kPenaltyGoalLine));
        }
    }
}

// A shoot-out goal that decides the kick is booked as scored (1) and says nothing; otherwise the line is spoken.
TEST_F(PenaltyLines, ADecidedShootOutGoalIsBookedAndNotSpoken) {
    const struct {
        const char* name;
        Flags<ShootoutFlag> flags;
        bool booked;
    } cases[] = {
        {"decided", flagsOf({ShootoutFlag::Decided}), true},
        {"the scorer's side must score, not decided", flagsOf({ShootoutFlag::MustScore}), false},
        {"nothing decided", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpKick(PlayState::ShootOutKick, true, c.flags, TouchKind::Penalty);
        ball.holder = nullptr;
        ball.lastholder = &striker();
        COMMENT_ongoal(&keeper(), &striker());
        EXPECT_EQ(pointsOf(keeper()).defence, kPenaltyKeeperPoints);
        EXPECT_EQ(pointsOf(striker()).attack, kPenaltyScorerPoints);
        EXPECT_EQ(lastKickValue(), c.booked ? 1 : 3);
        EXPECT_EQ(heardLine(kPenaltyGoalLine), !c.booked);
    }
}

// The save of a penalty: in a shoot-out, at a restart of kind 4 or 6, or after the striker's penalty touch. The keeper
// earns 10; a decided kick (flag 0x20 or 4) is booked as saved (2), else the catch or the save line is said.
TEST_F(PenaltyLines, APenaltySaveEarnsTheKeeperTenAndItsLine) {
    const struct {
        const char* name;
        PlayState restart;
        bool shootOut;
        TouchKind touch;
        Flags<ShootoutFlag> flags;
        int32_t holdKind;
        bool penaltySave;
        bool booked;
    } cases[] = {
        {"a penalty restart, held", PlayState::Penalty, false, TouchKind::Possession, {}, 1, true, false},
        {"a shoot-out kick restart, held", PlayState::ShootOutKick, false, TouchKind::Possession, {}, 1, true, false},
        {"the striker's penalty touch, held", PlayState::InPlay, false, TouchKind::Penalty, {}, 2, true, false},
        {"in a shoot-out, caught", PlayState::InPlay, true, TouchKind::Possession, {}, 0, true, false},
        {"in a shoot-out, decided", PlayState::ShootOutKick, true, TouchKind::Penalty, flagsOf({ShootoutFlag::Decided}),
         1, true, true},
        {"in a shoot-out, must score", PlayState::ShootOutKick, true, TouchKind::Penalty,
         flagsOf({ShootoutFlag::MustScore}), 1, true, true},
        {"in a shoot-out, can still win", PlayState::ShootOutKick, true, TouchKind::Penalty,
         flagsOf({ShootoutFlag::CanWin}), 1, true, false},
        {"a save in open play", PlayState::InPlay, false, TouchKind::Possession, {}, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpKick(c.restart, c.shootOut, c.flags, c.touch);
        // Which touch of the striker counts is left open; his kick is read as the one before the keeper's save.
        TOUCHLOG_newtouch(keeper());
        ball.holder = &keeper();
        ball.lastholder = &striker();
        COMMENT_onkeepersave(keeper(), SaveType::Catch, c.holdKind);
        if (!c.penaltySave) {
            EXPECT_NE(pointsOf(keeper()).defence, kPenaltySavePoints);
            EXPECT_FALSE(heardLine(kPenaltySaveLine));
            EXPECT_FALSE(heardLine(kPenaltyCaughtLine));
            continue;
        }
        EXPECT_EQ(pointsOf(keeper()).defence, kPenaltySavePoints);
        if (c.booked) {
            EXPECT_EQ(lastKickValue(), 2);
            EXPECT_TRUE(captured.phrases.empty());
            continue;
        }
        EXPECT_EQ(lastKickValue(), 3);
        EXPECT_TRUE(commentary.keeperHolds);
        if (c.holdKind == 0) {
            EXPECT_TRUE(heardLine(kPenaltyCaughtLine));
            EXPECT_TRUE(heardReaction(CrowdReaction::RoutineSave));
        } else {
            EXPECT_TRUE(heardLine(kPenaltySaveLine));
            // Reaction 14 for a keeper of side 1, 5 for side 0.
            EXPECT_TRUE(heardReaction(keeper().team->side == 1 ? CrowdReaction::AwaySave : CrowdReaction::HomeSave));
        }
    }
}

// Every keeper action plays its effect at the ball and lifts the crowd to 80, whatever follows.
TEST_F(PenaltyLines, EachSaveTypePlaysItsEffectRow) {
    const struct {
        int32_t type;
        int32_t row;
    } cases[] = {{0, 27}, {1, 27}, {2, 3}, {3, 27}, {4, 3}, {5, 4}, {6, 33}, {7, 33}, {8, 3}, {9, 27}, {10, 33}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        setUpKick(PlayState::InPlay, false, {}, TouchKind::Possession);
        ball.holder = &keeper();
        ball.lastholder = &striker();
        COMMENT_onkeepersave(keeper(), static_cast<SaveType>(c.type), 1);
        ASSERT_FALSE(captured.effects.empty());
        EXPECT_EQ(captured.effects.front().source, EffectSource::Row);
        EXPECT_EQ(captured.effects.front().row, c.row);
        EXPECT_TRUE(std::ranges::count(captured.crowdLevels, 80) > 0);
        EXPECT_EQ(commentary.stats[keeper().team->index].saves, 1);
    }
}

// A shoot-out kick that misses: while the ball is short of the goal line nothing happens, not even the mark, for the
// miss checks of the later ticks must still see it (read so: a mark set at once would silence the shoot-out's frame
// and miss lines and never book the miss that the end of the shoot-out is told by). Past the line and wide, a decided
// kick (flag 0x20 or 4) is marked, booked as missed (3) and costs the taker 15, with nothing said; any other is said.
TEST_F(PenaltyLines, AShootOutMissWaitsForTheGoalLineThenIsBookedOrSaid) {
    const struct {
        const char* name;
        Flags<ShootoutFlag> flags;
        bool booked;
    } cases[] = {
        {"decided", flagsOf({ShootoutFlag::Decided}), true},
        {"the taker must score", flagsOf({ShootoutFlag::MustScore}), true},
        {"the taker can win it", flagsOf({ShootoutFlag::CanWin}), false},
        {"nothing at stake", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpKick(PlayState::InPlay, true, c.flags, TouchKind::Penalty);
        ball.holder = nullptr;
        ball.lastholder = &striker();
        commentary.lastKick = static_cast<ShootOutKickResult>(1);
        const int32_t end = opposingGoalLine(*striker().team) > 0 ? 1 : -1;
        const int32_t wide = pitch.goalhalfwidth + 50;

        ball.outposition = {};
        ball.position = {0, 10, end * (pitch.halflength - 200)};
        COMMENT_shotmisscheck();
        EXPECT_FALSE(commentary.shotCommented) << "short of the line";
        EXPECT_EQ(lastKickValue(), 1);
        EXPECT_EQ(pointsOf(striker()).attack, 0);
        EXPECT_TRUE(captured.phrases.empty());

        ball.outposition = {wide, 20, end * pitch.halflength};
        ball.position = {wide, 10, end * (pitch.halflength + kBallRadius + 1)};
        COMMENT_shotmisscheck();
        EXPECT_TRUE(commentary.shotCommented);
        EXPECT_EQ(pointsOf(striker()).attack, -15);
        EXPECT_EQ(lastKickValue(), c.booked ? 3 : 1);
        EXPECT_EQ(heardLine(kPenaltyWideLine), !c.booked);
    }
}

}  // namespace
