// What a ball that leaves the pitch gives, where each restart puts the ball and where the referee stands, read from
// the rules as the referee applies them. On the default pitch: half width 2040, half length 2832, ball radius 5.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/match/engine/attributes.h"
#include "game/match/engine/events.h"
#include "game/match/rules/referee.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

// Compares axis by axis with EXPECT, so a wrong point reports each axis that differs and the
// remaining rows still run. A failure is reported from inside this helper, so callers in a loop
// need a SCOPED_TRACE to show which row it came from.
void expectPoint(const Vec3& got, const Vec3& want) {
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.z, want.z);
}

class BallOutCases : public RulesTest {
protected:
    // The restart-spot and referee tests rely on this start, since they never call startOpenPlay
    // themselves; the others call it again for each row.
    void SetUp() override { startOpenPlay(); }

    // A near miss counts whether it still waits in the queue or is already the current phase, so
    // the answer does not depend on how far the phases have moved on after the ball went out.
    static bool nearMissQueued() {
        return std::ranges::find(rulesstate.queue, RestartPhase::NearMiss) != rulesstate.queue.end() ||
               rulesstate.phase == RestartPhase::NearMiss;
    }
};

// In the first half team 0 defends -z and team 1 defends +z.
TEST_F(BallOutCases, GivesTheRestartThatTheLineAndTheLastTouchCallFor) {
    // toucherAt is where the last toucher stands and out is where the ball leaves. The near-miss
    // flag follows from toucherAt: several rows share the exit point (900, 0, 2840) and differ
    // only in his place, so z 1679 gives false and 1680 gives true. His place must also be in the
    // half where the ball went out.
    constexpr struct {
        const char* name;
        int team, number;
        Vec3 toucherAt;
        Vec3 out;
        PlayState restart;
        int restartTeam;
        bool nearMiss;
    } kCases[] = {
        // 2040 + 5 = 2045: the ball is wholly over the touch line.
        {"over the right touch line by the ball's radius",
         1,
         3,
         {1500, 0, 700},
         {2045, 0, 700},
         PlayState::ThrowIn,
         0,
         false},
        {"over the left touch line", 0, 3, {-1500, 0, -700}, {-2045, 0, -700}, PlayState::ThrowIn, 1, false},
        // 2044 is short of the touch line's reach, so the ball left over the goal line.
        {"a unit short of the touch line near a corner crossed the goal line",
         1,
         3,
         {1500, 0, 2000},
         {2044, 0, 2840},
         PlayState::Corner,
         0,
         false},
        {"a defender last touched it over his own goal line",
         1,
         3,
         {1500, 0, 2000},
         {900, 0, 2840},
         PlayState::Corner,
         0,
         false},
        {"team 0 over its own goal line", 0, 3, {-1500, 0, -2000}, {-900, 0, -2840}, PlayState::Corner, 1, false},
        {"an attacker last touched it over the goal line",
         0,
         9,
         {1500, 0, 1000},
         {900, 0, 2840},
         PlayState::GoalKick,
         1,
         false},
        {"team 1's attacker over the far goal line",
         1,
         9,
         {-1500, 0, -1000},
         {-900, 0, -2840},
         PlayState::GoalKick,
         0,
         false},
        // The near-miss band: 2832 - 864 - 288 = 1680 <= |z| <= 2832 - 864 + 240 = 2208, |x| <= 960 + 288 = 1248.
        {"an attacker at the edge of the area near-misses",
         0,
         9,
         {0, 0, 2000},
         {900, 0, 2840},
         PlayState::GoalKick,
         1,
         true},
        {"at the band's outer edge", 0, 9, {1248, 0, 1680}, {900, 0, 2840}, PlayState::GoalKick, 1, true},
        {"at the band's inner edge", 0, 9, {-1248, 0, 2208}, {900, 0, 2840}, PlayState::GoalKick, 1, true},
        {"a unit short of the band", 0, 9, {0, 0, 1679}, {900, 0, 2840}, PlayState::GoalKick, 1, false},
        {"a unit inside the band's inner edge", 0, 9, {0, 0, 2209}, {900, 0, 2840}, PlayState::GoalKick, 1, false},
        {"a unit wide of the band", 0, 9, {1249, 0, 2000}, {900, 0, 2840}, PlayState::GoalKick, 1, false},
        {"in the band but in the other half", 1, 9, {0, 0, 2000}, {-900, 0, -2840}, PlayState::GoalKick, 0, false},
        {"team 1's attacker near-misses", 1, 9, {300, 0, -1800}, {-900, 0, -2840}, PlayState::GoalKick, 0, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        // Read after the restart of play and compared as a difference, so the check does not
        // depend on what the count starts from.
        const uint32_t cornersBefore = matchteams[c.restartTeam].attributes().corners;
        MatchPlayer& toucher = player(c.team, c.number);
        touch(toucher);
        // Set after the touch, so the row's place is the one in force when the ball goes out.
        toucher.mover.pos = c.toucherAt;
        putOut(c.out);
        // A near miss still expects GoalKick here: it is an extra phase before the kick, not a
        // restart of its own.
        EXPECT_EQ(enginestate.restartstate, c.restart);
        EXPECT_EQ(enginestate.playstateteam, c.restartTeam);
        EXPECT_EQ(nearMissQueued(), c.nearMiss);
        // The side that restarts gains exactly one corner when the restart is a corner and none
        // for a throw-in or goal kick. The unsigned literals keep the sum in the counter's own
        // signedness.
        EXPECT_EQ(matchteams[c.restartTeam].attributes().corners,
                  cornersBefore + (c.restart == PlayState::Corner ? 1u : 0u));
    }
}

// Every ball here goes into the goal that team 0 attacks, so team 0 is credited and team 1 kicks off.
TEST_F(BallOutCases, CreditsTheGoalToTheRightPlayer) {
    // The values index the who array in the loop below, so the two must keep the same order.
    // Nobody is 0 and picks the null pointer.
    enum Who { Nobody, Striker, Defender, Keeper, LastAttackerKick };
    // Lies outside the team indices 0 and 1, and is tested before humanTeam is used as an index.
    constexpr int kNoHuman = -1;
    // In these rows the holder decides before the kicker, except when the keeper holds a Rebound.
    // So Striker, Played, Keeper gives the keeper an own goal, while Striker, Rebound, Keeper
    // leaves the goal with the striker. With no holder, the keeper's Rebound passes the goal to
    // the attackers' last kicker, and his Played kick counts against him.
    constexpr struct {
        const char* name;
        Who kicker;
        KickValue kickvalue;
        Who holder;
        Who scorer;
        Who ownGoal;
        int humanTeam = kNoHuman;
        bool opponentsMarkSet = true;  // the credited side's own mark is always set
    } kCases[] = {
        {"the attacker's own shot", Striker, KickValue::Played, Nobody, Striker, Nobody},
        {"a defender's clearance into his own goal", Defender, KickValue::Played, Nobody, Defender, Defender},
        {"a keeper's parry keeps the goal with the attacker who shot", Keeper, KickValue::Rebound, Nobody,
         LastAttackerKick, Nobody},
        {"a keeper's own kick into his goal is an own goal", Keeper, KickValue::Played, Nobody, Keeper, Keeper},
        {"a defender carrying it in scores an own goal", Striker, KickValue::Played, Defender, Defender, Defender},
        {"a keeper holding it in after a parry does not", Striker, KickValue::Rebound, Keeper, Striker, Nobody},
        {"a keeper holding it in after a played ball does", Striker, KickValue::Played, Keeper, Keeper, Keeper},
        {"a human's goal clears the other side's mark", Striker, KickValue::Played, Nobody, Striker, Nobody, 0, false},
        {"a goal against a human's side leaves both marks", Striker, KickValue::Played, Nobody, Striker, Nobody, 1,
         true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        // Listed in the order of the enum: nobody, team 0's number 9, then team 1's number 3 and
        // number 0, then team 0's number 10.
        MatchPlayer* const who[] = {nullptr, &player(0, 9), &player(1, 3), &player(1, 0), &player(0, 10)};
        ball.kicker = who[c.kicker];
        // Team 0's last kicker is number 10, not the striker at number 9, so the parry row can
        // tell a goal taken from teamkicker from one taken from kicker. Team 1 has no last kick.
        ball.teamkicker = {who[LastAttackerKick], nullptr};
        ball.kickvalue = c.kickvalue;
        ball.holder = who[c.holder];
        // Both holder fields get the same player, so a row means the same whether the current or
        // the last holder is consulted.
        ball.lastholder = who[c.holder];
        // Makes one side human at most. With team 0 human its goal must clear mark 1; with team 1
        // human, the side that concedes, both marks must stay set.
        if (c.humanTeam != kNoHuman) matchteams[c.humanTeam].setup().computercontrolled = false;
        const uint32_t goals[] = {matchlog.score[0], matchlog.score[1]};
        // In the middle of the goal and 13 beyond 2832 + 5 = 2837, so the ball is wholly over the
        // line.
        putOut({0, 0, 2850}, true);
        EXPECT_EQ(enginestate.scorer, who[c.scorer]);
        EXPECT_EQ(enginestate.ownGoalPlayer, who[c.ownGoal]);
        EXPECT_EQ(matchlog.score[0], goals[0] + 1u);
        // An own goal must not add to the score of the side whose player put it in; team 1's total
        // stays put in every row.
        EXPECT_EQ(matchlog.score[1], goals[1]);
        EXPECT_EQ(enginestate.restartstate, PlayState::KickOff);
        EXPECT_EQ(enginestate.playstateteam, 1);
        // Index 0 is the side credited with the goal and index 1 its opponents. Only the row with
        // a human team 0 expects the second mark to be cleared.
        EXPECT_TRUE(enginestate.goalMarks[0]);
        EXPECT_EQ(enginestate.goalMarks[1], c.opponentsMarkSet);
    }
}

// Kept outside the test because the handler is a plain function and has no object to count in.
// Each row must set it back to 0.
int shotsWideRaised = 0;
void countWide(MatchEvent) {
    ++shotsWideRaised;
}

TEST_F(BallOutCases, CountsAShotWideOnlyNearTheGoalAndOnlyForTheAttackers) {
    // The ball leaves at z 2840 in each row and only x varies. The limit is inclusive: 1056 counts
    // on either side and 1057 does not. The defenders' row uses x 0, well within the limit, so
    // only the team can rule it out; the last row uses x 300, so only the predicted goal can.
    constexpr struct {
        const char* name;
        int team;
        int outX;
        bool counted;
        bool goalStillPredicted = false;
    } kCases[] = {
        {"at the width of the area", 0, 1056, true},
        {"on the other side", 0, -1056, true},
        {"a unit wider", 0, 1057, false},
        {"the defenders' own clearance", 1, 0, false},
        {"not while the path still shows it going in", 0, 300, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        touch(player(c.team, 9));
        // At z 1000 he is short of the near-miss band, which starts at 1680, so these rows test
        // the wide shot apart from the near miss.
        player(c.team, 9).mover.pos = {0, 0, 1000};
        const uint32_t before = teamattributes[c.team].shotswide;
        // The other side's count is watched too, so a shot credited to the wrong team fails the
        // row.
        const uint32_t otherBefore = teamattributes[1 - c.team].shotswide;
        shotsWideRaised = 0;
        // Registered again for each row after play restarts. The second row expects exactly one
        // call, so it would fail if an earlier registration fired as well.
        ASSERT_TRUE(EVT_register(MatchEvent::ShotWide, countWide));
        // Marks the goal on the ball's path at its current step, so the prediction of a goal has
        // not yet been passed when the ball goes out. This has to be in place before putOut.
        if (c.goalStillPredicted) ball.path.marks.goal = ball.nowstep;
        putOut({c.outX, 0, 2840});
        EXPECT_EQ(teamattributes[c.team].shotswide, before + (c.counted ? 1 : 0));
        EXPECT_EQ(teamattributes[1 - c.team].shotswide, otherBefore);
        // The event and the counter must agree: one call for a counted shot, none otherwise.
        EXPECT_EQ(shotsWideRaised, c.counted ? 1 : 0);
    }
}

// Pitch: spots at |z| = 2832 - 576 = 2256; corner spot (2040 - 16, 2832 - 28) = (2024, 2804); goal-kick spot
// (480 - 16, 2832 - 288 + 32) = (464, 2576); the ball never more than 64 beyond a line: 2104 and 2896.
TEST_F(BallOutCases, PutsTheBallOnTheRestartSpot) {
    // Free kicks start from foulAt and the other kinds that depend on a place start from out. A
    // throw-in adds 32 outwards and then caps at 2104: 2045 gives 2077, but 2090 + 32 = 2122 gives
    // 2104. Corners and goal kicks take only the signs of x and z from the ball. Penalty and
    // ShootOutKick use opposite ends for the same restartEnd: 0 gives z 2256 for the first and
    // -2256 for the second.
    constexpr struct {
        const char* name;
        PlayState kind;
        Vec3 out;
        Vec3 foulAt;
        int restartEnd;
        Vec3 spot;
    } kCases[] = {
        {"a kick-off from the centre spot", PlayState::KickOff, {500, 30, 700}, {}, 0, {0, 0, 0}},
        {"a throw-in 32 beyond the right touch line", PlayState::ThrowIn, {2045, 30, 700}, {}, 0, {2077, 0, 700}},
        {"a throw-in 32 beyond the left touch line", PlayState::ThrowIn, {-2045, 0, -700}, {}, 0, {-2077, 0, -700}},
        {"a throw-in from x 0 goes left", PlayState::ThrowIn, {0, 0, 100}, {}, 0, {-32, 0, 100}},
        {"a throw-in from x 1 goes right", PlayState::ThrowIn, {1, 0, 100}, {}, 0, {33, 0, 100}},
        {"a throw-in never more than 64 outside", PlayState::ThrowIn, {2090, 0, 700}, {}, 0, {2104, 0, 700}},
        {"a throw-in from far out on the left", PlayState::ThrowIn, {-2300, 0, 700}, {}, 0, {-2104, 0, 700}},
        {"a corner at the near corner", PlayState::Corner, {900, 0, 2840}, {}, 0, {2024, 0, 2804}},
        {"a corner at the opposite corner", PlayState::Corner, {-900, 0, -2840}, {}, 0, {-2024, 0, -2804}},
        {"a goal kick on the ball's side", PlayState::GoalKick, {-900, 0, -2840}, {}, 0, {-464, 0, -2576}},
        {"a goal kick on the right", PlayState::GoalKick, {10, 0, 2900}, {}, 0, {464, 0, 2576}},
        {"a goal kick on the right at the near end", PlayState::GoalKick, {900, 0, -2840}, {}, 0, {464, 0, -2576}},
        {"a goal kick after a near miss", PlayState::NearMiss, {900, 0, 2840}, {}, 0, {464, 0, 2576}},
        {"a near miss's goal kick on the left", PlayState::NearMiss, {-50, 0, 2850}, {}, 0, {-464, 0, 2576}},
        {"a penalty for team 0 at the end it attacks", PlayState::Penalty, {}, {}, 0, {0, 0, 2256}},
        {"a penalty for team 1 at the end it attacks", PlayState::Penalty, {}, {}, 1, {0, 0, -2256}},
        {"a shoot-out kick on the restart end's own spot", PlayState::ShootOutKick, {}, {}, 0, {0, 0, -2256}},
        {"a shoot-out kick on the other spot", PlayState::ShootOutKick, {}, {}, 1, {0, 0, 2256}},
        {"a free kick where the foul was", PlayState::FreeKick, {}, {300, 0, 1700}, 0, {300, 0, 1700}},
        // 2832 - 80 = 2752 first, then in front of goal 2832 - 288 = 2544.
        {"a free kick in front of goal is never inside the goal area's depth",
         PlayState::FreeKick,
         {},
         {0, 0, 2822},
         0,
         {0, 0, 2544}},
        {"at x 479 it is in front of goal", PlayState::FreeKick, {}, {-479, 0, -2822}, 0, {-479, 0, -2544}},
        {"at x 480 it is not", PlayState::FreeKick, {}, {480, 0, 2822}, 0, {480, 0, 2752}},
        {"a free kick 80 inside the touch line", PlayState::FreeKick, {}, {2040, 0, 100}, 0, {1960, 0, 100}},
        {"a unit beyond the free kick's line", PlayState::FreeKick, {}, {-1961, 0, -100}, 0, {-1960, 0, -100}},
        {"on the free kick's goal-line limit it stays", PlayState::FreeKick, {}, {1000, 0, 2752}, 0, {1000, 0, 2752}},
        {"another kind on the point it went out", PlayState::OtherSetPiece, {100, 40, 2900}, {}, 0, {100, 0, 2896}},
        {"a free kick in a corner comes 80 inside both lines",
         PlayState::FreeKick,
         {},
         {2040, 0, -2832},
         0,
         {1960, 0, -2752}},
        {"never more than 64 off the pitch either way", PlayState::InPlay, {3000, 0, -3000}, {}, 0, {2104, 0, -2896}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Both points are written for every row, the unused one as zeros, so nothing carries over
        // from the row before and a kind that read the wrong point would miss its spot.
        ball.outposition = c.out;
        foulrecord.position = c.foulAt;
        // In the first half a team's index is its end; both say who restarts.
        // Reading: the restart side is the restart team's end, read when the ball is placed (a penalty is placed
        // before its play state is set, so a stored end could still be the previous one's).
        enginestate.playstateend = c.restartEnd;
        enginestate.playstateteam = c.restartEnd;
        const Vec3 ballWas = ball.position;
        RULES_placeball(c.kind);
        // The spot is on the ground even where the ball went out at a height, as in the rows with
        // y 30 or 40.
        expectPoint(ball.restartspot, c.spot);
        expectPoint(ball.position, ballWas);  // choosing the spot does not move the ball
    }
}

// Three quarters of the way from the half-way line, on the diagonal: z - z/4, x = -z'/2, both shifts arithmetic.
TEST_F(BallOutCases, StandsTheRefereeOnTheDiagonalAndOutOfTheWay) {
    // The x of play serves only the distance check, not the diagonal: play at (2072, 700) still
    // gives x -263. Arithmetic shifts round down, so the two halves do not mirror exactly: z 1001
    // gives (-376, 751) but z -1001 gives (375, -750). The distance is the larger axis plus half
    // the smaller, and 288 itself is far enough.
    constexpr struct {
        const char* name;
        Vec3 play;
        Vec3 stands;
    } kCases[] = {
        {"ahead of the centre", {0, 0, 1000}, {-375, 0, 750}},
        {"behind the centre", {0, 0, -1000}, {375, 0, -750}},
        // 1001 >> 2 = 250; -751 >> 1 = -376.
        {"odd ahead rounds down", {0, 0, 1001}, {-376, 0, 751}},
        // -1001 >> 2 = -251, so z = -750.
        {"odd behind rounds down", {0, 0, -1001}, {375, 0, -750}},
        {"at the distance he keeps", {288, 0, 0}, {0, 0, 0}},
        // 287 from the point: pushed 288 away on each axis, a level z counting as positive.
        {"a unit nearer", {287, 0, 0}, {-288, 0, 288}},
        {"on the centre spot", {0, 0, 0}, {288, 0, 288}},
        {"height does not count", {0, 300, 1000}, {-375, 0, 750}},
        // -3 >> 2 = -1, so z = -2; -(-2) >> 1 = 1.
        {"both shifts are arithmetic", {500, 0, -3}, {1, 0, -2}},
        // 700 - 175 = 525; -525 >> 1 = -263.
        {"a half unit rounds down", {2072, 0, 700}, {-263, 0, 525}},
        // (-75, 150) is 75 + 50 / 2 = 100 from the ball: pushed 288 away from it on each axis.
        {"too close steps away from the ball", {0, 0, 200}, {-363, 0, -138}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        expectPoint(RULES_refereeoffset(c.play), c.stands);
    }
}

// Run speed 4.0, 16.16.
TEST_F(BallOutCases, SendsTheRefereeToHisPlaceForEachRestart) {
    constexpr int32_t kRun = 4 << 16;
    constexpr Vec3 kEntrance = {2400, 0, -600};
    // The entrance matches no other target in the table, so the rows that expect it cannot pass on
    // a place meant for another restart.
    setstadiumpoints(kEntrance, {-2400, 0, 0}, {-2400, 0, 100}, {0, 0, 3200});
    // A free kick compares |x| with the distance to the goal line. If the line is nearer, he moves
    // 288 in x and 576 in z, otherwise 576 in x and 288 in z, both towards the middle: (1000,
    // 2700) gives (712, 2124). At a penalty he stands 480 nearer the half-way line, 2256 - 480 =
    // 1776, and 384 to the side, with x opposite in sign to z. Throw-ins and corners use the
    // diagonal of RULES_refereeoffset.
    constexpr struct {
        const char* name;
        PlayState kind;
        Vec3 spot;
        Vec3 target;
        int32_t speed;
    } kCases[] = {
        {"a throw-in", PlayState::ThrowIn, {0, 0, 1000}, {-375, 0, 750}, 10 << 16},
        {"a corner", PlayState::Corner, {0, 0, -1000}, {375, 0, -750}, 10 << 16},
        {"a goal kick", PlayState::GoalKick, {464, 0, 2576}, {160, 0, 0}, 10 << 16},
        {"a penalty at the positive end", PlayState::Penalty, {0, 0, 2256}, {-384, 0, 1776}, kRun},
        {"a penalty at the negative end", PlayState::Penalty, {0, 0, -2256}, {384, 0, -1776}, kRun},
        {"a shoot-out kick", PlayState::ShootOutKick, {0, 0, -2256}, {384, 0, -1776}, kRun},
        // 2832 - 2700 = 132 < 1000: x by 288, z by 576.
        {"a free kick near the goal line", PlayState::FreeKick, {1000, 0, 2700}, {712, 0, 2124}, 10 << 16},
        // 2832 - 1000 = 1832 >= 1000: x by 576, z by 288.
        {"a free kick in midfield", PlayState::FreeKick, {-1000, 0, -1000}, {-424, 0, -712}, 10 << 16},
        // 2832 - 1000 = 1832 >= 200: x by 576, which takes it past the middle, and z by 288.
        {"a free kick near the middle is moved past it",
         PlayState::FreeKick,
         {-200, 0, -1000},
         {376, 0, -712},
         10 << 16},
        // 2832 - 1832 = 1000, not below 1000.
        {"a free kick level with the edge", PlayState::FreeKick, {1000, 0, 1832}, {424, 0, 1544}, 10 << 16},
        {"a kick-off", PlayState::KickOff, {0, 0, 0}, {384, 0, 0}, kRun},
        {"a goal", PlayState::Goal, {0, 0, 0}, {384, 0, 0}, 6 << 16},
        {"another set piece as a throw-in", PlayState::OtherSetPiece, {0, 0, -1000}, {375, 0, -750}, 10 << 16},
        {"a near miss as a goal kick", PlayState::NearMiss, {464, 0, -2576}, {160, 0, 0}, 10 << 16},
        // 2832 - 2000 = 832 < 833: x by 288, z by 576.
        {"a free kick a unit wider than its distance from the line",
         PlayState::FreeKick,
         {833, 0, 2000},
         {545, 0, 1424},
         10 << 16},
        {"the kick-off ceremony: to the entrance", PlayState::KickOffCeremony, {}, kEntrance, 3 << 16},
        {"a period over", PlayState::PeriodOver, {}, kEntrance, 3 << 16},
        {"a draw", PlayState::Drawn, {}, kEntrance, 3 << 16},
        {"a win", PlayState::Won, {}, kEntrance, 3 << 16},
        {"a win by rule", PlayState::WonByRule, {}, kEntrance, 3 << 16},
        {"between shoot-out kicks", PlayState::BetweenKicks, {}, {384, 0, 0}, 6 << 16},
        {"a restart with no place of its own leaves his target", PlayState::Assembly, {}, {7, 0, 7}, kRun},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The spot is given directly instead of through RULES_placeball, so it need not be one the
        // restart would really use; the corner row has x 0.
        ball.restartspot = c.spot;
        // The odd point (7, 0, 7) shows whether the target was written. The Assembly row expects
        // it untouched, yet still expects a run speed, so the speed is set even when no place is
        // chosen.
        refereefigure.mover.target = {7, 0, 7};
        // No row expects speed 0, so a speed that was never written fails.
        refereefigure.mover.targetSpeed = 0;
        RULES_refereespot(c.kind);
        expectPoint(refereefigure.mover.target, c.target);
        EXPECT_EQ(refereefigure.mover.targetSpeed, c.speed);
    }
}

}  // namespace
