// Plays the match on until something has happened.
#pragma once

#include <array>

#include "game/match/ball/ball.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/rules_state.h"
#include "tests/support/match/match_fixture.h"

class RulesTest : public MatchTest {
protected:
    struct Stoppage {
        const char* name;
        void (*stopPlay)();
    };

    // Each stops play for a restart of the home team that its taker aims.
    static std::array<Stoppage, 5> homeSetPieces() {
        return {{
            {"throw-in",
             [] {
                 touch(player(1, 3)), putOut({2050, 0, 700});
             }},
            {"corner",
             [] {
                 touch(player(1, 3)), putOut({900, 0, 2840});
             }},
            {"goal kick",
             [] {
                 touch(player(1, 3)), putOut({900, 0, -2840});
             }},
            {"free kick",
             [] {
                 foul(player(1, 3), FoulKind::Plain, {300, 0, 1700});
             }},
            {"penalty",
             [] {
                 foul(player(1, 3), FoulKind::Plain, {300, 0, 2400});
             }},
        }};
    }

    // False when it has not happened within that many seconds, not counting those that the match skips.
    static bool playUntil(auto happened, int seconds = 90) {
        for (int ticks = 0; ticks < seconds * kTicksPerSecond && !happened(); ticks += 2) advance(2);
        return happened();
    }

    static bool playResumes(int seconds = 90) {
        return playUntil([] { return inOpenPlay() && rulesstate.phase == RestartPhase::None; }, seconds);
    }

    static bool hasStopped() { return matchclock.matchflags.has(MatchFlag::Stopped); }
    static bool isOver() { return matchclock.matchflags.has(MatchFlag::MatchOver); }

    // Through the real kick-off.
    void kickOff(uint32_t period = 0, uint32_t seed = 1) {
        startMatch(seed);
        if (period != 0) startmatchperiod(period);
        ASSERT_TRUE(playResumes());
    }

    static void touch(MatchPlayer& last) {
        BALL_takepossession(last, false);
        BALL_release(last);
        ball.kicker = ball.teamkicker[last.team->index] = &last;
        ball.kickvalue = KickValue::Played;
    }

    static void putOut(const Vec3& where, bool inGoal = false) {
        ball.position = ball.outposition = where;
        ball.flags.set(BallFlag::OutOfPlay);
        ball.flags.assign(BallFlag::InGoal, inGoal);
        RULES_tick();
        BALL_place(where);
    }

    static void score(int team) {
        touch(player(team, 9));
        putOut({0, 0, matchteams[team].forward() * (pitch.halflength + 20)}, true);
    }

    // A foul that the referee has seen.
    static void foul(MatchPlayer& offender, FoulKind kind, const Vec3& where) {
        RULES_reportfoul(kind, &offender, offender.team->opponents->players[5], where, false);
        foulrecord.kind = kind;
        RULES_event(RulesEvent::Foul, offender.team->opponents->index);
    }
};
