// The commentary's sense of the match: where the ball is, who leads, who has played best, and the score remark that
// follows a goal.

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "game/match/engine/pitch.h"
#include "game/match/rules/shootout.h"
#include "tests/game/audio/commentary/listening.h"

namespace {

// Drives the commentary's rules through the shared match state and checks what they return or say.
// The fixture puts the match into open play before a test body runs. A test then writes globals
// such as the ball, the score, the clock or the players' points, and either calls a query at once
// or raises an event and steps the match on. Stepping means raising matchclock.ticks and then
// calling COMMENT_tick, after which the phrases gathered in heard are read. The state outlives a
// table row, so a looping test overwrites or resets what the row before it left.
class CommentaryCore : public CommentaryMatch {
protected:
    CommentaryCore() {
        matchsettings.commentaryVariants = {false, false};
        listenToOpenPlay();
    }
};

// Bands along the pitch at its quarter, half and three-quarter marks, wide beyond half of the half-width; a ball on a
// mark is in the inner band, a ball on the width mark is central.
TEST_F(CommentaryCore, BallZoneByBandAlongAndWidthAcross) {
    const int32_t across = pitch.halfwidth / 2;
    const int32_t quarter = pitch.halflength / 4;
    const int32_t half = pitch.halflength / 2;
    // Added from the two rounded marks rather than taken as three quarters of the half-length, so
    // integer division cannot put the mark a unit away from the sum that the rows expect.
    const int32_t threeQuarters = quarter + half;
    const struct {
        const char* name;
        int32_t x;
        int32_t z;
        // Even for a central ball and one higher for a wide one, falling by two with each band
        // towards a goal: 6, 4, 2, 0. The signs of x and z play no part, so -half - 1 gives 2 just
        // as a ball past the mark at the other end would.
        int32_t zone;
    } rows[] = {
        {"centre spot", 0, 0, 6},
        {"on the width mark", across, 0, 6},
        {"past the width mark", across + 1, 0, 7},
        {"left wide", -across - 1, 0, 7},
        {"on the quarter mark", 0, quarter, 6},
        {"past the quarter mark", 0, quarter + 1, 4},
        {"on the half mark", 0, -half, 4},
        {"past the half mark", 0, -half - 1, 2},
        {"on the three-quarter mark", 0, threeQuarters, 2},
        {"past the three-quarter mark", 0, threeQuarters + 1, 0},
        {"wide near a goal", -across - 1, -threeQuarters - 1, 1},
    };
    for (const auto& row : rows) {
        ball.position = {row.x, 0, row.z};
        EXPECT_EQ(ballZone(), row.zone) << row.name;
    }
}

TEST_F(CommentaryCore, GoalAreaIsBothEndsInside480AcrossAnd288Deep) {
    const int32_t goalLine = pitch.halflength;
    const struct {
        const char* name;
        Vec3 where;
        // All three limits are inclusive: 480 across, 288 in front of the line and the line itself
        // are inside, while one unit more is outside.
        bool inside;
    } rows[] = {
        {"front corner", {480, 0, goalLine - 288}, true},
        {"just wide", {481, 0, goalLine - 100}, false},
        {"just in front", {0, 0, goalLine - 289}, false},
        {"on the goal line", {0, 0, goalLine}, true},
        {"behind the goal line", {0, 0, goalLine + 1}, false},
        {"the other end", {-480, 0, -goalLine + 10}, true},
        {"the centre", {0, 0, 0}, false},
    };
    for (const auto& row : rows) EXPECT_EQ(COMMENT_ingoalarea(row.where), row.inside) << row.name;
}

TEST_F(CommentaryCore, LeaderByTheScoreOrTheShootOut) {
    const struct {
        const char* name;
        uint32_t home;
        uint32_t away;
        bool shootOut;
        int32_t homeKicks;
        int32_t awayKicks;
        int32_t leader;
    } rows[] = {
        {"home ahead", 2, 1, false, 0, 0, 0},           {"away ahead", 0, 1, false, 0, 0, 1},
        {"level", 1, 1, false, 0, 0, kNoTeam},          {"shoot-out away ahead", 1, 1, true, 3, 4, 1},
        {"shoot-out level", 1, 1, true, 2, 2, kNoTeam},
    };
    for (const auto& row : rows) {
        matchlog.score = {row.home, row.away};
        // The shoot-out rows keep the score at 1-1, so a leader there can only come from the
        // kicks: 3 against 4 gives team 1.
        matchclock.periodkind = row.shootOut ? PeriodKind::ShootOut : PeriodKind::FirstHalf;
        matchclock.periodindex = row.shootOut ? 4 : 0;
        shootout.goals = {row.homeKicks, row.awayKicks};
        EXPECT_EQ(COMMENT_leadingteam(), row.leader) << row.name;
    }
}

TEST_F(CommentaryCore, BestPlayerHasTheHighestPointsAndTheLaterWinsTies) {
    // Points add up over the match, so they are wiped between cases; otherwise the 5 points given
    // in one case would still compete in the next.
    const auto clear = [] {
        for (auto& side : commentary.stats)
            for (auto& points : side.players) points = {};
    };
    const auto give = [](int team, int number, int32_t attack, int32_t defence) {
        pointsOf(player(team, number)).attack = attack;
        pointsOf(player(team, number)).defence = defence;
    };
    // Compares the squad index as well as the team, because the result names a player by squad
    // index while the test picks him by number.
    const auto is = [](const std::optional<BestPlayer>& best, int team, int number) {
        return best.has_value() && best->team == team &&
               best->squadindex == player(team, number).attributes->squadindex;
    };

    clear();
    give(0, 3, 4, 1);
    EXPECT_TRUE(is(COMMENT_bestplayer(), 0, 3)) << "the sum of both counts";

    clear();
    give(0, 3, 5, 0);
    give(1, 2, 0, 5);
    EXPECT_TRUE(is(COMMENT_bestplayer(), 1, 2)) << "a tie goes to the later player";

    clear();
    give(0, 3, 6, 0);
    give(1, 2, 2, 3);
    EXPECT_TRUE(is(COMMENT_bestplayer(), 0, 3)) << "a higher sum is not overtaken by a lower one";

    clear();
    const MatchTeam& away = matchteams[1];
    // With all sums equal, the tie rule carries the choice on to the end of the search, which is
    // the last of the away side's players on the pitch.
    const int last = away.onPitch().back()->number;
    EXPECT_TRUE(is(COMMENT_bestplayer(), 1, last)) << "all at nought: the last player looked at";

    // Defence is still 0 from the last clear, so each sum is -1. Together with the case before,
    // this fixes the limit: a best player needs at least 0 points.
    for (int team = 0; team < 2; ++team)
        for (const MatchPlayer* each : matchteams[team].onPitch()) pointsOf(*each).attack = -1;
    EXPECT_FALSE(COMMENT_bestplayer().has_value()) << "everybody has done badly";
}

// After a goal the score is remarked on 8 to 10 ticks later; a pulled-back lower score has its own line.
TEST_F(CommentaryCore, ScoreRemarkAfterAGoal) {
    const struct {
        uint32_t home;
        uint32_t away;
        int32_t line;
    } rows[] = {{1, 0, 1031}, {1, 1, 1032}, {2, 0, 1033}, {2, 1, 1018}, {2, 2, 1035}, {0, 3, 1036}, {3, 2, 1020},
                {4, 0, 1040}, {4, 3, 1023}, {5, 0, 1045}, {5, 4, 1027}, {5, 5, 1050}, {6, 1, 1051}};
    for (const auto& [home, away, line] : rows) {
        listenToOpenPlay();
        ball.position = {0, 0, 0};
        matchlog.score = {home, away};
        COMMENT_aftergoal();
        std::vector<int32_t> remarks;
        // Twelve ticks cover the whole 8 to 10 tick window with two to spare, so a remark that
        // came twice in a row or a little late would show up.
        for (uint32_t tick = 1; tick <= 12; ++tick) {
            ++matchclock.ticks;
            COMMENT_tick();
            // Only the score remarks' range is kept, so other lines spoken in these ticks do not
            // disturb the check.
            for (const int32_t phrase : heard.phrases)
                if (phrase >= 1018 && phrase <= 1051) remarks.push_back(phrase);
            // Emptied after each tick because remarks already holds what was heard; without this
            // one phrase would be counted again on every later tick.
            heard.phrases.clear();
            if (tick < 8) {
                EXPECT_THAT(remarks, testing::IsEmpty()) << home << "-" << away << " too soon, " << tick;
            }
        }
        EXPECT_THAT(remarks, testing::ElementsAre(line)) << home << "-" << away;
    }
}

// The second goal of the same lower score takes the plain line.
TEST_F(CommentaryCore, PulledBackLineOnlyWhenTheLowerScoreMoved) {
    std::vector<int32_t> remarks;
    // Both goals are played without listening afresh between them, since the second line depends
    // on the lower score remembered from the first: 2-1 moves it to 1 and gives 1018, 3-1 leaves
    // it at 1 and gives 1037.
    for (const auto& [home, away] : {std::pair{2u, 1u}, std::pair{3u, 1u}}) {
        ball.position = {0, 0, 0};
        matchlog.score = {home, away};
        COMMENT_aftergoal();
        for (uint32_t tick = 1; tick <= 12; ++tick) {
            ++matchclock.ticks;
            COMMENT_tick();
        }
        // Moves the clock well past the first goal without running the commentary, so the two
        // remarks stand far apart in match time.
        matchclock.ticks += 1000;
    }
    for (const int32_t phrase : heard.phrases)
        if (phrase >= 1018 && phrase <= 1051) remarks.push_back(phrase);
    EXPECT_THAT(remarks, testing::ElementsAre(1018, 1037));
}

// Each period after the first is announced 45 ticks after its start, and once: the callback that says it is then done.
TEST_F(CommentaryCore, APeriodIsAnnouncedFortyFiveTicksInAndOnce) {
    // Serves only as a filter on what was heard; the order in which a row expects its line comes
    // from the period index, 1 to 4.
    const std::vector<int32_t> announcements = {476, 472, 474, 477};
    struct Row {
        const char* name;
        uint32_t period;
        std::vector<int32_t> line;
    };
    const Row rows[] = {
        {"the first half", 0, {}},   {"the second half", 1, {476}},
        {"extra time", 2, {472}},    {"extra time's second half", 3, {474}},
        {"the shoot-out", 4, {477}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        ball.holder = nullptr;
        matchclock.periodindex = row.period;
        COMMENT_startperiod();
        // Drops whatever was said while the row was being set up, so that only lines from the
        // ticks below are counted.
        heard = {};
        // Reads heard anew at each call, and heard is not emptied again within a row, so the
        // result is everything announced so far.
        const auto announced = [&] {
            std::vector<int32_t> said;
            std::ranges::copy_if(heard.phrases, std::back_inserter(said),
                                 [&](int32_t line) { return std::ranges::count(announcements, line) > 0; });
            return said;
        };
        // Stops at tick 44, one short of the announcement, to pin the delay from below; the single
        // step after the loop pins it from above.
        for (int32_t tick = 1; tick < 45; ++tick) {
            ++matchclock.ticks;
            COMMENT_tick();
        }
        EXPECT_TRUE(announced().empty()) << "44 ticks in";
        ++matchclock.ticks;
        COMMENT_tick();
        EXPECT_EQ(announced(), row.line) << "45 ticks in";
        // Because the lines accumulate, a second announcement in these 200 ticks would make the
        // list longer than the row's one line.
        for (int32_t tick = 0; tick < 200; ++tick) {
            ++matchclock.ticks;
            COMMENT_tick();
        }
        EXPECT_EQ(announced(), row.line) << "and no more";
        // Checked for the first half too, where nothing is announced, so no timer may be left
        // waiting there either.
        EXPECT_TRUE(commentary.timers.empty()) << "the callback is done";
    }
}

}  // namespace
