// Decisions that several actions share: who gets to the ball first, and which team-mate a pass in a direction goes
// to. Team 0 passes from the centre spot straight up the pitch (direction 0); everyone else is kept out of the search.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/match_team.h"
#include "game/match/player/decisions.h"
#include "tests/support/match/match_fixture.h"

namespace {

class RaceAndPass : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ball.holder = nullptr;
    }
    static void standAt(MatchPlayer& p, const Vec3& at) {
        p.mover.pos = at;
        const Vec3 d{ball.position.x - at.x, 0, ball.position.z - at.z};
        const int32_t ax = d.x < 0 ? -d.x : d.x, az = d.z < 0 ? -d.z : d.z;
        p.mover.toBall.length = ax + az - (ax < az ? ax : az) / 2;
    }
};

// True when the rival has the ball or gets there first.
TEST_F(RaceAndPass, RivalWinsTheRaceWhenNearerOrTheRunnerHesitates) {
    constexpr struct {
        const char* name;
        int holder;  // 0 nobody, 1 the runner, 2 the rival
        int32_t runner, rival, think;
        bool rivalWins;
    } kCases[] = {
        {"the rival has the ball", 2, 100, 900, 0, true},
        {"the runner has the ball", 1, 900, 100, 5, false},
        {"the runner is nearer", 0, 400, 500, 0, false},
        {"level, and the runner is ready", 0, 400, 400, 0, false},
        {"the rival a unit nearer", 0, 400, 399, 0, true},
        {"the runner nearer but still thinking", 0, 400, 500, 1, true},
    };
    auto& runner = player(0, 7);
    auto& rival = player(1, 7);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ball.position = {0, 0, 0};
        standAt(runner, {0, 0, -c.runner});
        standAt(rival, {0, 0, c.rival});
        runner.thinkdelay = c.think;
        ball.holder = c.holder == 1 ? &runner : c.holder == 2 ? &rival : nullptr;
        EXPECT_EQ(AI_winsrace(runner, &rival), c.rivalWins);
    }
    ball.holder = nullptr;
    runner.thinkdelay = 0;
    EXPECT_FALSE(AI_winsrace(runner, nullptr));
}

// A ground pass looks between 96 and 2400 away and within 199 of the direction, for the least of the angle off plus
// a sixteenth of the distance from the ideal 512; the keeper may take it at half as much again.
TEST_F(RaceAndPass, PassGoesToTheBestPlacedTeamMate) {
    struct Candidate {
        int number;  // 0 the keeper
        Vec3 at;
        bool down;
    };
    constexpr struct {
        const char* name;
        PassKind kind;
        Candidate first, second;
        int chosen;  // number, or -1 for nobody
    } kCases[] = {
        {"a unit too close", PassKind::Ground, {6, {0, 0, 95}, false}, {7, {0, 0, -3000}, false}, -1},
        {"at the shortest", PassKind::Ground, {6, {0, 0, 96}, false}, {7, {0, 0, -3000}, false}, 6},
        {"at the longest", PassKind::Ground, {6, {0, 0, 2400}, false}, {7, {0, 0, -3000}, false}, 6},
        {"a unit too far", PassKind::Ground, {6, {0, 0, 2401}, false}, {7, {0, 0, -3000}, false}, -1},
        {"square is too far off the direction",
         PassKind::Ground,
         {6, {500, 0, 0}, false},
         {7, {0, 0, -3000}, false},
         -1},
        {"the nearer the ideal length wins", PassKind::Ground, {6, {0, 0, 1000}, false}, {7, {0, 0, 512}, false}, 7},
        {"a player on the ground is passed over",
         PassKind::Ground,
         {6, {0, 0, 1000}, false},
         {7, {0, 0, 512}, true},
         6},
        // Keeper 600 away: 88 / 16 = 5, and half again 7; a team-mate 640 away costs 128 / 16 = 8.
        {"the keeper when he costs less", PassKind::Ground, {0, {0, 0, 600}, false}, {7, {0, 0, 640}, false}, 0},
        // A team-mate 620 away costs 108 / 16 = 6.
        {"the team-mate when he costs less", PassKind::Ground, {0, {0, 0, 600}, false}, {7, {0, 0, 620}, false}, 7},
        {"a header never goes to the keeper", PassKind::Headed, {0, {0, 0, 600}, false}, {7, {0, 0, 1500}, false}, 7},
        // A long keeper's kick: 1920 to 5600 within 114.
        {"a long kick a unit short", PassKind::KeeperKick, {6, {0, 0, 1919}, false}, {7, {0, 0, -3000}, false}, -1},
        {"a long kick at its shortest", PassKind::KeeperKick, {6, {0, 0, 1920}, false}, {7, {0, 0, -3000}, false}, 6},
    };
    auto& passer = player(0, 9);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto& team = *passer.team;
        for (int i = 0; i < team.playerCount; ++i) {
            auto& p = *team.players[i];
            p.playerflags.set(PlayerFlag::Reserved);
            p.playerflags.clear(PlayerFlag::Down);
        }
        passer.mover.pos = {0, 0, 0};
        passer.playerflags.clear(PlayerFlag::Reserved);
        for (const auto& cand : {c.first, c.second}) {
            auto& p = player(0, cand.number);
            p.mover.pos = cand.at;
            p.playerflags.clear(PlayerFlag::Reserved);
            if (cand.down) p.playerflags.set(PlayerFlag::Down);
        }
        const MatchPlayer* chosen = AI_passtarget({0, 0, 0}, passer, 0, team, c.kind, 0);
        EXPECT_EQ(chosen, c.chosen < 0 ? nullptr : &player(0, c.chosen));
    }
}

// He can be under a dropping ball when it comes down through chest height more than 5 ticks ahead and he is nearer
// that point than 12 a tick and 64 more: 6 ticks ahead, nearer than 136.
TEST_F(RaceAndPass, CanReachADroppingBallOnlyWithTimeToGetUnderIt) {
    constexpr struct {
        const char* name;
        int32_t ticks, distance;
        bool reaches;
    } kCases[] = {
        {"six ticks, a unit inside", 6, 135, true},
        {"six ticks, at the limit", 6, 136, false},
        {"five ticks", 5, 10, false},
        {"twenty ticks, a unit inside", 20, 303, true},
        {"twenty ticks, at the limit", 20, 304, false},
    };
    auto& p = player(0, 7);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_place({0, 0, 0});
        ball.lowdropstep = c.ticks;
        ball.lowdropposition = {0, 0, 1000};
        p.mover.pos = {0, 0, 1000 - c.distance};
        EXPECT_EQ(AI_canreachball(p), c.reaches);
    }
}

}  // namespace
