// Plays the match on until something has happened.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "game/match/ball/ball.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/random.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/rules_state.h"
#include "tests/support/match/match_fixture.h"

// What a draw of the match's generator must be: modulo `modulo`, from `value` up to `upTo`.
struct Draw {
    int32_t modulo;
    int32_t value;
    int32_t upTo = value;
};

class RulesTest : public MatchTest {
protected:
    struct Stoppage {
        const char* name;
        void (*stopPlay)();
    };

    // Each stops play for a restart of the home team that its taker aims.
    static std::array<Stoppage, 5> homeSetPieces() {
        return {{
            {"throw-in", [] { touch(player(1, 3)), putOut(Vec3(2050, 0, 700)); }},
            {"corner", [] { touch(player(1, 3)), putOut(Vec3(900, 0, 2840)); }},
            {"goal kick", [] { touch(player(1, 3)), putOut(Vec3(900, 0, -2840)); }},
            {"free kick", [] { foul(player(1, 3), FoulKind::Plain, Vec3(300, 0, 1700)); }},
            {"penalty", [] { foul(player(1, 3), FoulKind::Plain, Vec3(300, 0, 2400)); }},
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

    // A foul that the referee has judged to be of that kind: the offender tackles until he does.
    static void foul(MatchPlayer& offender, FoulKind kind, const Vec3& where) {
        for (int tackle = 0; tackle < 100; ++tackle) {
            RULES_reportfoul(kind, &offender, offender.team->opponents->players[5], where, false);
            if (foulrecord.kind == kind) break;
        }
        ASSERT_EQ(foulrecord.kind, kind);
        RULES_event(RulesEvent::Foul, offender.team->opponents->index);
    }

    // Moves the match's generator on to where its next draws are these.
    static void arrangeDraws(std::span<const Draw> draws) {
        constexpr uint32_t kSeed = 1;
        constexpr int kLongestSearch = 1 << 22;
        std::vector<uint16_t> stream;
        const auto fits = [&] {
            const size_t first = stream.size() - draws.size();
            for (size_t i = 0; i < draws.size(); ++i) {
                const int32_t residue = stream[first + i] % draws[i].modulo;
                if (residue < draws[i].value || residue > draws[i].upTo) return false;
            }
            return true;
        };
        seedmatchrandom(kSeed);
        while (stream.size() < draws.size() || !fits()) {
            ASSERT_LT(stream.size(), kLongestSearch) << "no such draws";
            stream.push_back(matchrandom());
        }
        seedmatchrandom(kSeed);
        for (size_t skipped = draws.size(); skipped < stream.size(); ++skipped) matchrandom();
    }
};
