/*
 * Checks that a match leaves nothing behind for the next, that loading brings settings into range,
 * and that a failed start leaves the clock still. The fixture has already started a match before
 * each body, so each one sets up again an engine in use.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/random.h"
#include "tests/support/match/match_fixture.h"

class EngineTime : public MatchTest {
protected:
    void SetUp() override { startMatch(); }
};

TEST_F(EngineTime, PlaysTheSameMatchAfterAnotherInTheSameProcess) {
    const auto play = [this](uint32_t seed) {
        startMatch(seed);
        ENG_setplaystate(PlayState::KickOff, 0);
        std::vector<int32_t> trace;
        for (int call = 0; call < 600; ++call) {
            advance(2);
            trace.insert(trace.end(),
                         {static_cast<int32_t>(MATCH_randstate()), ball.position16.x, player(1, 7).pos().x});
        }
        // Comes after the last sample, so it can affect only the match played next.
        ENG_scheduletime(5);
        return trace;
    };
    const auto first = play(9);
    // Seed 10 runs between the two matches of seed 9, and its different trace shows that the
    // samples depend on the seed.
    EXPECT_NE(play(10), first);
    EXPECT_EQ(play(9), first);
}

TEST_F(EngineTime, ClampsSettingsOutOfRange) {
    matchsettings.gametype = static_cast<GameType>(30);
    matchsettings.weather = static_cast<Weather>(9);
    matchsettings.surfacetype = 2;
    matchsettings.clockstopsdead = 2;
    // Team 0 falls to the upper limits; team 1's squad of 5 rises to 7, its number on the pitch.
    for (const auto& [team, squad, onPitch, level] : {std::tuple{0, 30u, 14u, 3u}, {1, 5u, 7u, 2u}}) {
        matchsettings.sides[team].squadsize = squad;
        matchsettings.sides[team].onpitch = onPitch;
        matchsettings.sides[team].spareLevel = level;
    }
    loadMatch();
    EXPECT_EQ(matchsettings.gametype, static_cast<GameType>(17));
    EXPECT_EQ(matchsettings.weather, Weather::Snow);
    EXPECT_EQ((std::array{matchsettings.surfacetype, matchsettings.clockstopsdead}), (std::array{1u, 1u}));
    const auto& sides = matchsettings.sides;
    EXPECT_EQ((std::array{sides[0].squadsize, sides[0].onpitch, sides[0].spareLevel}), (std::array{22u, 11u, 2u}));
    EXPECT_EQ((std::array{sides[1].squadsize, sides[1].onpitch, sides[1].spareLevel}), (std::array{7u, 7u, 2u}));
}

TEST_F(EngineTime, RefusesToRunOnDamagedFiles) {
    EXPECT_FALSE(initmatchengine({}, {}, {}, kMemLow));
    advance(2);
    EXPECT_EQ(matchclock.ticks, 0u);
}
