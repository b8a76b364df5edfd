/*
 * Plays training drills on a loaded match with one human on team 0, from setup to filed outcome.
 * PHASE_init sets the teams and kind, PHASE_kickoff starts play, PHASE_attemptend credits a result
 * and PHASE_next then files it in the history. The base spot has a path of its own:
 * PHASE_resetbase chooses it, PHASE_placebase makes it legal and PHASE_outspot copies it to the
 * drill's ball. These calls share global state such as drillphase, enginestate and matchclock, so
 * the tests write their inputs just before the call that reads them.
 */
#include "game/match/engine/drills.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/pitch.h"
#include "tests/support/match/match_fixture.h"

class Drills : public MatchTest {
protected:
    void SetUp() override {
        matchsettings.gametype = GameType::Training;
        loadMatch();
        // Puts the human of slot 0 on team 0, which leaves team 1 as the computer's side, the one
        // whose best lead is kept.
        ENG_bindcontrolslot(0, 0, 0, 1);
    }

    // Ends one attempt in the order the engine needs: result and seconds first, because
    // PHASE_attemptend reads them, then PHASE_next, which files what was credited.
    static void endAttempt(DrillResult result, uint32_t seconds) {
        drillphase.result = result;
        matchclock.periodseconds = seconds;
        PHASE_attemptend();
        PHASE_next();
    }
};

// Setting up a drill binds every control again: a human left on a player whom the smaller side leaves off the pitch
// moves to the man of his team nearest the ball who still plays.
TEST_F(Drills, FieldReducedTeamsAndMoveEachHumanToTheNearestManWhoPlays) {
    constexpr struct {
        const char* name;
        int nearest;
    } kRows[] = {{"the ball by the first man", 0}, {"the ball by the second man", 1}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        // Loads the match again, because the row before has cut the teams down and moved the
        // human.
        SetUp();
        MatchPlayer& leftOut = player(0, 9);
        // Slot and player point at each other, so both ends are moved by hand; otherwise the old
        // player would still claim the slot.
        controlslots[0].player->controlSlot = nullptr;
        controlslots[0].player = &leftOut;
        leftOut.controlSlot = &controlslots[0];
        player(0, 0).mover.pos = {-1000, 0, 0};
        player(0, 1).mover.pos = {1000, 0, 0};
        // The ball lies 50 units from the chosen man and about 2000 from the other. It must be
        // placed before PHASE_init, which measures from it when it binds the slot again.
        BALL_place(player(0, row.nearest).pos() + Vec3{0, 0, 50});
        PHASE_init(DrillType::Penalty, {.outfield = 2, .keeper = false}, {.outfield = 0, .keeper = true});
        EXPECT_EQ(leftOut.controlSlot, nullptr);
        EXPECT_EQ(controlslots[0].player, &player(0, row.nearest));
        EXPECT_EQ(matchteams[0].humancount, 1);
    }
    matchclock.matchseconds = matchclock.periodseconds = 50;
    PHASE_kickoff();
    EXPECT_EQ(matchclock.matchseconds + matchclock.periodseconds, 0u);
    EXPECT_EQ(matchteams[0].playerCount, 2);
    EXPECT_EQ(matchteams[0].goalkeeper, nullptr);
    EXPECT_TRUE(player(1, 0).isGoalkeeper());
    EXPECT_EQ(drillphase.ball, pitch.penaltyspot[1]);
    // The taker is sent to a point 144 units short of the spot in z, not to the ball itself.
    EXPECT_EQ(PHASE_penaltytaker()->mover.target, (pitch.penaltyspot[1] - Vec3{0, 0, 144}));

    PHASE_init(DrillType::OpenPlay, {.outfield = 3}, {.outfield = 0, .keeper = false});
    PHASE_kickoff();
    // Twenty ticks of play against a team of nobody, with neither outfield players nor a keeper:
    // the steps must cope with an empty side.
    for (int call = 0; call < 10; ++call) advance(2);
    EXPECT_TRUE(matchteams[1].onPitch().empty());
}

TEST_F(Drills, ScoreTheirOutcomesAndRememberTheLastTwenty) {
    PHASE_init(DrillType::Corner, {.outfield = 4}, {.outfield = 4});
    for (uint32_t attempt = 0; attempt < 21; ++attempt) {
        // At 60 seconds times its index, an attempt's minutes equal its index. Three cleared
        // corners go to team 1 and eighteen scored ones to team 0.
        endAttempt(attempt < 3 ? DrillResult::Cleared : DrillResult::Scored, 60 * attempt);
    }
    // An attempt without a result counts as a failure but is not filed: the history still runs
    // from 1 to 20 minutes, where a new entry of 0 minutes would have pushed out the 1.
    endAttempt(DrillResult::None, 0);
    EXPECT_EQ(matchlog.score, (std::array{18u, 3u}));
    EXPECT_EQ(drillphase.failures, 1u);
    // The computer led 3 - 0 after the three clearances, and the eighteen goals that followed do
    // not lower its best.
    EXPECT_EQ(drillphase.maxlead, 3);
    EXPECT_EQ(drillphase.history.front().lastminutes, 1);
    EXPECT_EQ(drillphase.history.front().lastscorer, 1);
    EXPECT_EQ(drillphase.history.back().lastminutes, 20);
}

// Where the human aims decides the free kick's base, made legal by the same rule as any base, and it is kept as the
// drill's ball.
TEST_F(Drills, LetTheHumanPutAFreeKickAnywhereLegal) {
    PHASE_init(DrillType::FreeKick, {.outfield = 4}, {.outfield = 4});
    AIM_setcontrol(&controlslots[0]);
    const int32_t line = pitch.penaltyline;
    for (const auto& [wanted, given] : {std::pair{Vec3{300, 0, 900}, Vec3{300, 0, 900}},
                                        {{300, 0, -50}, {300, 0, 0}},
                                        {{300, 0, line + 20}, {300, 0, line}},
                                        {{-300, 0, line + 200}, {-1056, 0, line + 200}},
                                        {{0, 0, line + 200}, {1056, 0, line + 200}},
                                        {{3000, 0, 3000}, {pitch.halfwidth - 16, 0, pitch.halflength - 16}}}) {
        SCOPED_TRACE(testing::Message() << wanted.x << " " << wanted.z);
        // The base is cleared so that the spot checked below can only come from the aim point.
        enginestate.periodstartball = {};
        setpieceaim.aimpoint = wanted;
        PHASE_placebase(0);
        EXPECT_EQ(enginestate.periodstartball, given);
        PHASE_outspot();
        EXPECT_EQ(drillphase.ball, given);
    }
}

// The teams start a drill from the tunnel; at the first penalty the keeper comes on from halfway to his goal, so that
// the taker need not wait long for him.
TEST_F(Drills, TheFirstPenaltyWaitsOnlyBrieflyForTheKeeper) {
    PHASE_init(DrillType::Penalty, {.outfield = 1, .keeper = false}, {.outfield = 0, .keeper = true});
    PHASE_kickoff();
    const MatchPlayer& keeper = player(1, 0);
    advance(2);
    ASSERT_EQ(keeper.action, ACT_KEEPER_PENALTY);
    // One step after the kick-off he is still at his starting place. The absolute value makes the
    // check hold for either end.
    EXPECT_EQ(std::abs(keeper.pos().z), pitch.halflength / 2);
    int ticks = 0;
    // Runs in steps of two ticks until he has stopped positioning himself. The cap of 30 seconds
    // ends the loop if he never arrives, and the check after it then fails.
    for (; keeper.playerflags.has(PlayerFlag::Positioning) && ticks < 30 * kTicksPerSecond; ticks += 2) advance(2);
    EXPECT_LT(ticks, 5 * kTicksPerSecond);
}

TEST_F(Drills, GiveEveryOutfieldPlayerOfADrillTeamAPlace) {
    PHASE_init(DrillType::OpenPlay, {.outfield = 4}, {.outfield = 4});
    EXPECT_EQ(matchclock.periodlength, 3000u);
    for (const int team : {0, 1}) {
        MatchTeam& side = matchteams[team];
        for (int32_t outfield = 0; outfield < kPlayersPerTeam; ++outfield) {
            // Even numbers get a keeper and odd ones do not, so the style must give 1 place for 0
            // outfield players, 3 for 3 and 5 for 4.
            PHASE_setupteam(side, {.outfield = outfield, .keeper = outfield % 2 == 0});
            const TeamStyle& style = side.teamsheet.sets[side.teamsheet.currentSet].style;
            EXPECT_EQ(style.players(), side.playerCount) << team << " " << outfield;
            EXPECT_EQ(style.goalkeeper, outfield % 2 == 0 ? 1 : 0);
        }
    }
}

TEST_F(Drills, StartFromTheirBaseSpot) {
    struct Case {
        DrillType type;
        bool first;
        Vec3 before, after;
    };
    const int32_t wide = pitch.halfwidth;
    const Vec3 drillBall{300, 0, 900};
    // The later penalty row shows that it follows the touch line rule as corners and open play do,
    // with x = 0 going to -x. Only the free kick returns to the drill ball.
    const Case kCases[] = {
        {DrillType::Corner, true, {-5, 0, 5}, {wide, 0, pitch.halflength}},
        {DrillType::FreeKick, true, {-5, 0, 5}, {}},
        {DrillType::FreeKick, false, {-5, 0, 5}, drillBall},
        {DrillType::Corner, false, {-5, 0, 7}, {-wide, 0, 7}},
        {DrillType::OpenPlay, false, {5, 0, 7}, {wide, 0, 7}},
        {DrillType::Penalty, false, {0, 0, 7}, {-wide, 0, 7}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << c.first);
        PHASE_init(c.type, {.outfield = 4}, {.outfield = 4});
        // Written after PHASE_init, which raises firstsetup itself and would undo a value set
        // earlier.
        drillphase.firstsetup = c.first;
        drillphase.ball = drillBall;
        enginestate.periodstartball = c.before;
        PHASE_resetbase();
        EXPECT_EQ(enginestate.periodstartball, c.after);
    }
}
