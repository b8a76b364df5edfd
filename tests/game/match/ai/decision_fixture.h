// Open play in which everybody stands still, seen from the team that attacks towards +z, for cases of the computer
// players' decisions. A case puts the players it needs where it wants them and tells them where the ball is, as
// their own step would have.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/match/ai/pair_cache.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

class DecisionTest : public BallPlayTest {
protected:
    void startStill() {
        startStillPlay();
        attackers_ = matchteams[0].side == 0 ? &matchteams[0] : &matchteams[1];
        for (MatchTeam& each : matchteams) each.humancount = 0;
        enginestate.playstate = PlayState::InPlay;
    }

    // The team that defends the goal at -z.
    MatchTeam& team() { return *attackers_; }
    MatchTeam& rivals() { return *attackers_->opponents; }

    static MatchPlayer& outfieldOf(MatchTeam& side, int which) {
        int seen = 0;
        for (MatchPlayer* each : side.onPitch()) {
            if (!each->isGoalkeeper() && seen++ == which) return *each;
        }
        ADD_FAILURE() << "too few players";
        return *side.players[1];
    }

    static MatchPlayer& keeperOf(MatchTeam& side) {
        for (MatchPlayer* each : side.onPitch()) {
            if (each->isGoalkeeper()) return *each;
        }
        ADD_FAILURE() << "no goalkeeper";
        return *side.players[0];
    }

    // Standing there and facing that way, with nowhere else to go and his free space where he stands.
    static void put(MatchPlayer& who, int32_t x, int32_t z, int32_t facing = 0) {
        standAt(who, {x, 0, z}, facing);
        who.mover.target = who.pos();
        who.movetarget = who.pos();
        who.mover.flags &= ~kMoverWaypointActive;
        who.mover.heading = facing;
    }

    static void seesTheBall(MatchPlayer& who) {
        vectordistance(who.pos(), ball.position, who.mover.toBall);
        who.mover.toBall.angle = vectordirection(who.pos(), ball.position);
        who.mover.ballAngle = who.mover.toBall.angle;
        who.mover.previousBallDistance = who.mover.toBall.length;
    }

    static void everybodySeesTheBall() {
        for (MatchPlayer& each : matchplayers) seesTheBall(each);
        clearpaircache();
    }

    // Leaves the generator where its next value passes the test; `after` holds the values from there on.
    struct Draws {
        std::vector<uint32_t> after;
    };
    static Draws drawsWhere(const std::function<bool(uint32_t)>& pass) {
        for (uint32_t seed = 0; seed < 128; ++seed) {
            for (int32_t skipped = 0; skipped < 64; ++skipped) {
                seedmatchrandom(seed);
                for (int32_t each = 0; each < skipped; ++each) matchrandom();
                Draws draws;
                for (int each = 0; each < 4; ++each) draws.after.push_back(matchrandom());
                if (!pass(draws.after[0])) continue;
                seedmatchrandom(seed);
                for (int32_t each = 0; each < skipped; ++each) matchrandom();
                return draws;
            }
        }
        ADD_FAILURE() << "no seed gives such a draw";
        return {};
    }

    // The values that the generator gives from that seed on, and the generator seeded with it again.
    static std::vector<uint32_t> drawsFrom(uint32_t seed, int count) {
        seedmatchrandom(seed);
        std::vector<uint32_t> draws;
        for (int each = 0; each < count; ++each) draws.push_back(matchrandom());
        seedmatchrandom(seed);
        return draws;
    }

private:
    MatchTeam* attackers_ = nullptr;
};
