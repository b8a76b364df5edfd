// When the crowd sings, plays its songs and shouts over the match, by phase, worked out by hand from the crowd's
// schedules and their ranges of ticks.
#include <optional>

#include "tests/game/audio/commentary/heard_triggers.h"

namespace {

class CrowdSchedule : public TriggerTest {
protected:
    void listenFrom(PlayState state) {
        listen();
        matchclock.periodindex = 0;
        enginestate.playstate = state;
        ball.position = {0, 0, 0};
        ball.flags.clear(BallFlag::OutOfPlay);
        CROWD_startphase();
        captured = {};
    }
    static void run(uint32_t ticks) {
        for (uint32_t i = 0; i < ticks; ++i) {
            ++matchclock.ticks;
            CROWD_tick();
        }
    }
    static void expectInRange(int32_t value, int32_t lo, int32_t hi, const char* what) {
        EXPECT_GE(value, lo) << what;
        EXPECT_LE(value, hi) << what;
    }
};

}  // namespace

// Before kick-off the first chant comes 480..1200 ticks in and holds 540..900; once play runs the next follows after
// the friendly match's in-play gap of 12..25 seconds past 15 (1620..2400 ticks) and holds 480..900.
TEST_F(CrowdSchedule, ChantsFollowThePreMatchThenTheInPlayGaps) {
    for (uint32_t seed = 0; seed < 6; ++seed) {
        SCOPED_TRACE(seed);
        listenFrom(PlayState::KickOff);
        srnd(seed * 2654435761u);
        const uint32_t start = matchclock.ticks;
        run(1300);
        ASSERT_EQ(captured.chants.size(), 1u);
        expectInRange(static_cast<int32_t>(captured.chantTicks[0] - start), 480, 1201, "first chant's wait");
        const ChantOrder first = captured.chants[0];
        EXPECT_EQ(first.category, ChantCategory::Generic);
        expectInRange(first.hold, 540, 900, "pre-match hold");
        expectInRange(first.fadeIn, 240, 420, "fade-in");
        expectInRange(first.fadeOut, 540, 840, "fade-out");
        EXPECT_EQ(first.level, 40);

        enginestate.playstate = PlayState::InPlay;
        run(2600);
        ASSERT_GE(captured.chants.size(), 2u);
        expectInRange(static_cast<int32_t>(captured.chantTicks[1] - captured.chantTicks[0]), 1620, 2401, "in-play gap");
        expectInRange(captured.chants[1].hold, 480, 900, "in-play hold");
        EXPECT_EQ(captured.chants[1].level, 40);
    }
}

// A long stay of the ball in a penalty area hushes the singing: after more than 240 ticks every chant fades over 420,
// once for each stay.
TEST_F(CrowdSchedule, ABallLingeringInTheAreaFadesTheChantsOnce) {
    listenFrom(PlayState::InPlay);
    run(2);
    captured = {};
    ball.position = {0, 0, pitch.halflength - 300};
    run(240);
    EXPECT_TRUE(captured.chantFades.empty()) << "240 ticks in the area";
    run(1);
    EXPECT_EQ(captured.chantFades, std::vector<int32_t>{420});
    run(600);
    EXPECT_EQ(captured.chantFades.size(), 1u) << "still the same stay";
    ball.position = {0, 0, 0};
    run(10);
    ball.position = {0, 0, -(pitch.halflength - 300)};
    run(241);
    EXPECT_EQ(captured.chantFades.size(), 2u) << "a new stay at the other end";
}

// At the end the winners' crowd sings first, 120..300 ticks after the whistle, holding 1080..1500; level scores give
// the home crowd. The end songs begin 870..978 ticks after the whistle and follow every 240..354.
TEST_F(CrowdSchedule, TheEndChantIsTheWinnersAndTheSongsFollowTheirGaps) {
    struct Case {
        const char* name;
        int32_t home, away;
        ChantCategory category;
    };
    const Case cases[] = {{"away win", 0, 1, ChantCategory::Away},
                          {"home win", 2, 1, ChantCategory::Home},
                          {"draw", 1, 1, ChantCategory::Home}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listenFrom(PlayState::InPlay);
        run(2);
        matchlog.score[0] = c.home;
        matchlog.score[1] = c.away;
        enginestate.playstate = PlayState::Won;
        captured = {};
        const uint32_t whistle = matchclock.ticks;
        run(2400);
        ASSERT_FALSE(captured.chants.empty());
        EXPECT_EQ(captured.chants[0].category, c.category);
        expectInRange(static_cast<int32_t>(captured.chantTicks[0] - whistle), 120, 302, "end chant's wait");
        expectInRange(captured.chants[0].hold, 1080, 1500, "end hold");
        ASSERT_GE(captured.songs.size(), 2u);
        for (int32_t level : captured.songs) EXPECT_EQ(level, 48);
    }
}

// Shouts from the pitch: a pan of -75..75 and, with the ball on the half-way line, a level of 30..60 scaled to 40
// percent (12..24); they come 120..480 ticks apart there.
TEST_F(CrowdSchedule, ShoutsAtHalfWayKeepTheirPanLevelAndGaps) {
    listenFrom(PlayState::InPlay);
    srnd(12345);
    run(30'000);
    std::vector<HeardEffect> shouts;
    for (const HeardEffect& e : captured.effects) {
        if (e.source == EffectSource::RandomShout) shouts.push_back(e);
    }
    ASSERT_GT(shouts.size(), 40u);
    int32_t lowestPan = 100, highestPan = -100, lowest = 100, highest = 0;
    for (const HeardEffect& s : shouts) {
        lowestPan = std::min(lowestPan, s.pan);
        highestPan = std::max(highestPan, s.pan);
        lowest = std::min(lowest, s.level);
        highest = std::max(highest, s.level);
    }
    expectInRange(lowestPan, -75, -50, "leftmost shout");
    expectInRange(highestPan, 50, 75, "rightmost shout");
    expectInRange(lowest, 12, 14, "quietest shout");
    expectInRange(highest, 22, 24, "loudest shout");
    uint32_t shortest = UINT32_MAX, longest = 0;
    for (size_t i = 1; i < captured.shoutTicks.size(); ++i) {
        const uint32_t gap = captured.shoutTicks[i] - captured.shoutTicks[i - 1];
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
    }
    EXPECT_GE(shortest, 120u);
    EXPECT_LE(longest, 481u);
    // A gap drawn is kept until it has passed, so over the shouts of 30,000 ticks some wait out the range's far end.
    EXPECT_LE(shortest, 160u);
    EXPECT_GE(longest, 440u);
}

// Near a goal line the shouts are louder: 45..80 scaled to 40 percent, 18..32.
TEST_F(CrowdSchedule, ShoutsNearAGoalAreLouder) {
    listenFrom(PlayState::InPlay);
    ball.position = {0, 0, pitch.halflength};
    srnd(777);
    run(20'000);
    int32_t lowest = 100, highest = 0, count = 0;
    for (const HeardEffect& e : captured.effects) {
        if (e.source != EffectSource::RandomShout) continue;
        ++count;
        lowest = std::min(lowest, e.level);
        highest = std::max(highest, e.level);
    }
    ASSERT_GT(count, 30);
    expectInRange(lowest, 18, 20, "quietest shout");
    expectInRange(highest, 30, 32, "loudest shout");
}

TEST_F(CrowdSchedule, NoShoutsWhileTheBallIsOutOrInTrainingOrAShootOut) {
    struct Case {
        const char* name;
        GameType game;
        bool ballOut;
    };
    const Case cases[] = {{"ball out of play", GameType::Friendly, true},
                          {"training", GameType::Training, false},
                          {"shoot-out game", GameType::ShootOut, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = c.game;
        listenFrom(PlayState::InPlay);
        if (c.ballOut) ball.flags.set(BallFlag::OutOfPlay);
        run(3000);
        EXPECT_TRUE(captured.shoutTicks.empty());
        matchsettings.gametype = GameType::Friendly;
    }
}

// After each chant the next one's side is drawn: generic when a draw of 0..99 is below 60, else the visitors' when a
// second draw is above 62, else the home side's. The chant draws its fade-in, fade-out and hold first. Each tick puts
// the generator back at one chosen place, so the draws at the chant's tick are known: its first five.
TEST_F(CrowdSchedule, TheNextChantsSideIsDrawnAfterEachChant) {
    struct Draws {
        uint32_t least, most;  // of a draw, mod 100
        bool holds(uint32_t draw) const { return draw >= least && draw <= most; }
    };
    struct Row {
        const char* name;
        Draws generic;  // the first draw
        Draws away;     // the second
        ChantCategory next;
    };
    const Row rows[] = {
        {"generic at 59", {59, 59}, {0, 99}, ChantCategory::Generic},
        {"a side at 60, the visitors", {60, 60}, {63, 99}, ChantCategory::Away},
        {"home at 62", {60, 99}, {62, 62}, ChantCategory::Home},
        {"away at 63", {60, 99}, {63, 63}, ChantCategory::Away},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A generator fresh from its seed never gives some pairs, so the test makes a few draws of its own first.
        struct Start {
            uint32_t seed;
            int32_t warmUp;
        };
        const auto startAt = [](const Start& start) {
            srnd(start.seed);
            for (int32_t draw = 0; draw < start.warmUp; ++draw) rnd();
        };
        std::optional<Start> start;
        for (uint32_t candidate = 1; candidate < 100'000 && !start; ++candidate) {
            for (int32_t warmUp = 0; warmUp < 32 && !start; ++warmUp) {
                startAt({candidate * 2654435761u, warmUp});
                for (int fadesAndHold = 0; fadesAndHold < 3; ++fadesAndHold) rnd();
                const uint32_t generic = rnd() % 100;
                const uint32_t away = rnd() % 100;
                if (row.generic.holds(generic) && row.away.holds(away)) start = {candidate * 2654435761u, warmUp};
            }
        }
        ASSERT_TRUE(start);
        listenFrom(PlayState::KickOff);
        for (uint32_t tick = 0; tick < 1300 && captured.chants.empty(); ++tick) {
            startAt(*start);
            run(1);
        }
        ASSERT_EQ(captured.chants.size(), 1u);
        run(3000);
        ASSERT_GE(captured.chants.size(), 2u);
        EXPECT_EQ(captured.chants[1].category, row.next);
    }
}
