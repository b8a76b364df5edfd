// Which scripted scene a restart asks for, and when it gets none. The scene is named even when no script for it has
// been loaded.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/scenario.h"
#include "game/match/rules/scenario_run.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Sets up one restart, foul or script event at a time in a running match and checks what the scene
// code makes of it: the scene asked for, how it is turned and placed, which team fills a group,
// and where actors and the ball end up. Most tests walk a table of rows over one match. The
// settings, clock, foul record and scene state are shared globals, so a loop writes the values its
// rows depend on before it calls the code. Where scenes are started, SCN_abort comes first, so no
// row inherits the scene of the row before.
class SceneForEachRestart : public MatchTest {};

// The ceremonies rule holds back the kick-off and near-miss scenes, while goals, fouls and the
// closing presentation get theirs without it. Who won is told by two values together: with
// resultSide 1 and side 1 under human control the scene is HumanWins, but with resultSide 0 the
// same human side has lost and it is ComputerWins.
TEST_F(SceneForEachRestart, EachRestartAsksForItsScene) {
    struct Row {
        const char* name;
        PlayState request;
        bool ceremonies;
        uint32_t periodIndex;
        PeriodKind kind;
        // Runs after the common defaults are written and just before the request, so a row can
        // override the card, the winner or who controls a side. It is a plain function pointer, so
        // the lambdas given here must capture nothing.
        void (*also)();
        ScriptId scene;
        // Goes with the scene: the rows that expect None also expect no active scene, and the
        // others expect one.
        bool active;
    };
    auto nothing = [] {};
    const Row rows[] = {
        {"the first kick-off walks the teams out", PlayState::KickOffCeremony, true, 0, PeriodKind::FirstHalf, nothing,
         ScriptId::WalkOut, true},
        {"a first kick-off of a shoot-out", PlayState::KickOffCeremony, true, 0, PeriodKind::ShootOut, nothing,
         ScriptId::BeforeShootOut, true},
        {"the second half's kick-off", PlayState::KickOffCeremony, true, 1, PeriodKind::SecondHalf, nothing,
         ScriptId::SecondWalkOut, true},
        {"a second period of golden goal plays no scene", PlayState::KickOffCeremony, true, 1, PeriodKind::GoldenGoal,
         nothing, ScriptId::None, false},
        {"no kick-off scene without ceremonies", PlayState::KickOffCeremony, false, 0, PeriodKind::FirstHalf, nothing,
         ScriptId::None, false},
        {"a goal", PlayState::Goal, true, 0, PeriodKind::FirstHalf, nothing, ScriptId::Goal, true},
        {"a goal without ceremonies", PlayState::Goal, false, 0, PeriodKind::FirstHalf, nothing, ScriptId::Goal, true},
        {"a near miss", PlayState::NearMiss, true, 0, PeriodKind::FirstHalf, nothing, ScriptId::NearMiss, true},
        {"no near miss without ceremonies", PlayState::NearMiss, false, 0, PeriodKind::FirstHalf, nothing,
         ScriptId::None, false},
        {"a foul without a card", PlayState::Foul, false, 0, PeriodKind::FirstHalf,
         [] { foulrecord.card = Card::None; }, ScriptId::Foul, true},
        {"a booking", PlayState::Foul, false, 0, PeriodKind::FirstHalf, [] { foulrecord.card = Card::Yellow; },
         ScriptId::Booking, true},
        {"a sending-off", PlayState::Foul, true, 0, PeriodKind::FirstHalf, [] { foulrecord.card = Card::Red; },
         ScriptId::SendingOff, true},
        {"half time after the first half", PlayState::PeriodOver, true, 0, PeriodKind::FirstHalf, nothing,
         ScriptId::WalkOff, true},
        {"the end of a first period that is a shoot-out", PlayState::PeriodOver, true, 0, PeriodKind::ShootOut, nothing,
         ScriptId::BeforeShootOut, true},
        {"the end of a first period of another kind", PlayState::PeriodOver, true, 0, PeriodKind::GoldenGoal, nothing,
         ScriptId::ExtraTimeBreak, true},
        {"a draw", PlayState::Drawn, true, 1, PeriodKind::SecondHalf, nothing, ScriptId::WalkOff, true},
        {"the computer wins", PlayState::Won, true, 1, PeriodKind::SecondHalf, nothing, ScriptId::ComputerWins, true},
        {"a human team wins", PlayState::Won, true, 1, PeriodKind::SecondHalf,
         [] { enginestate.resultSide = 1, matchsettings.sides[1].computercontrolled = false; }, ScriptId::HumanWins,
         true},
        {"the computer beats a human team", PlayState::Won, true, 1, PeriodKind::SecondHalf,
         [] { enginestate.resultSide = 0, matchsettings.sides[1].computercontrolled = false; }, ScriptId::ComputerWins,
         true},
        {"the computer wins by the rules", PlayState::WonByRule, true, 1, PeriodKind::SecondHalf, nothing,
         ScriptId::ComputerWins, true},
        {"a scored shoot-out kick", PlayState::ShootOutKick, true, 4, PeriodKind::ShootOut,
         [] { enginestate.flags.set(EngineFlag::ShootOutKickScored); }, ScriptId::KickScored, true},
        {"a missed shoot-out kick", PlayState::ShootOutKick, true, 4, PeriodKind::ShootOut,
         [] { enginestate.flags.clear(EngineFlag::ShootOutKickScored); }, ScriptId::KickMissed, true},
        {"the ceremony of a computer's match shows the losers", PlayState::Presentation, false, 1,
         PeriodKind::SecondHalf, nothing, ScriptId::LosersCeremony, true},
        {"open play has no scene", PlayState::InPlay, true, 0, PeriodKind::FirstHalf, nothing, ScriptId::None, false},
        {"a throw-in has no scene", PlayState::ThrowIn, true, 0, PeriodKind::FirstHalf, nothing, ScriptId::None, false},
    };
    startOpenPlay();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Ends the scene that the row before started, so each request is judged from the same
        // state.
        SCN_abort();
        // The bit is set or cleared in every row, because rulebits keeps its value from one row to
        // the next. The other rule bits stay as they are.
        if (row.ceremonies) {
            matchsettings.rulebits |= kRuleCeremonies;
        } else {
            matchsettings.rulebits &= ~kRuleCeremonies;
        }
        // Index and kind are set apart because both count: index 0 with FirstHalf gives WalkOut at
        // a kick-off, while index 0 with ShootOut gives BeforeShootOut.
        matchclock.periodindex = row.periodIndex;
        matchclock.periodkind = row.kind;
        // Both sides go back to computer control and the result to side 0, which undoes what an
        // earlier row's extra step changed. This has to come before also(), or the row's own
        // override would be lost.
        for (TeamSetup& side : matchsettings.sides) side.computercontrolled = true;
        enginestate.resultSide = 0;
        row.also();
        EXPECT_EQ(SCN_start(row.request), row.scene);
        EXPECT_EQ(SCN_isactive(), row.active);
        // The presentation is also marked as the closing ceremony, which the scene's id alone does
        // not show.
        if (row.request == PlayState::Presentation) {
            EXPECT_TRUE(SCN_isclosingceremony());
        }
    }
}

// The limit is tried from both sides: six players each still get the goal scene, and five on one
// team are enough to stop it, whichever team that is and however many the other has.
TEST_F(SceneForEachRestart, NoSceneWhenEitherSideIsDownToFive) {
    struct Row {
        const char* name;
        int32_t ours, theirs;
        ScriptId scene;
    };
    const Row rows[] = {
        {"six against six", 6, 6, ScriptId::Goal},
        {"five against eleven", 5, 11, ScriptId::None},
        {"eleven against five", 11, 5, ScriptId::None},
    };
    startOpenPlay();
    matchsettings.rulebits |= kRuleCeremonies;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SCN_abort();
        // Only the counts are changed. The players themselves stay in the team, so one match
        // serves all rows.
        matchteams[0].playerCount = row.ours;
        matchteams[1].playerCount = row.theirs;
        EXPECT_EQ(SCN_start(PlayState::Goal), row.scene);
        EXPECT_EQ(SCN_isactive(), row.scene != ScriptId::None);
    }
    // Gives both teams their full count again, so nothing that runs after the loop sees the short
    // sides.
    matchteams[0].playerCount = matchteams[1].playerCount = kPlayersPerTeam;
}

// A factor of -1 mirrors the script along that axis. A goal goes by the sign of the ball's z, with
// 0 counted as the plus end; a near miss ignores the ball and goes by the end the leading team
// defends; a foul takes its x factor from the foul's x and its z factor from the offender's side.
// The point {-1465, 0, 2257} lies one unit beyond each limit and so comes back as {-1464, 0,
// 2256}.
TEST_F(SceneForEachRestart, IsTurnedToWhereItHappens) {
    struct Row {
        const char* name;
        ScriptId scene;
        int32_t ballZ;
        int32_t leadingSide;  // the side that the team playing the first group defends
        Vec3 foulAt;
        int32_t offenderSide;
        int32_t xFactor, zFactor;
        Vec3 origin;
    };
    // A foul scene starts where the foul was, kept 576 inside the touch lines (x within +-1464) and the goal lines
    // (z within +-2256).
    const Row rows[] = {
        {"a goal at the +z end as written", ScriptId::Goal, 2500, 0, {}, 0, 1, 1, {}},
        {"a goal with the ball on the half-way line as written", ScriptId::Goal, 0, 1, {}, 0, 1, 1, {}},
        {"a goal at the -z end turned along the pitch", ScriptId::Goal, -1, 0, {}, 0, 1, -1, {}},
        {"a near miss for the side defending -z turned along the pitch", ScriptId::NearMiss, 2000, 0, {}, 0, 1, -1, {}},
        {"a near miss for the side defending +z as written", ScriptId::NearMiss, -2000, 1, {}, 0, 1, 1, {}},
        {"a foul at positive x by the side defending -z", ScriptId::Foul, 0, 0, {700, 0, 900}, 0, 1, 1, {700, 0, 900}},
        {"a foul at negative x turned across", ScriptId::Booking, 0, 0, {-700, 0, 900}, 0, -1, 1, {-700, 0, 900}},
        {"a foul by the side defending +z turned along",
         ScriptId::SendingOff,
         0,
         0,
         {700, 0, -900},
         1,
         1,
         -1,
         {700, 0, -900}},
        {"a foul near a corner starts 576 inside both lines",
         ScriptId::Foul,
         0,
         0,
         {2000, 0, -2800},
         1,
         1,
         -1,
         {1464, 0, -2256}},
        {"a foul near the other corner", ScriptId::Foul, 0, 0, {-1465, 0, 2257}, 0, -1, 1, {-1464, 0, 2256}},
    };
    startOpenPlay();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The ball is kept 300 off the long axis, so a goal or near-miss frame that took its
        // origin or x factor from the ball's x could be told from the right one, whose origin
        // stays at zero.
        ball.position = Vec3(300, 0, row.ballZ);
        foulrecord.position = row.foulAt;
        // The team is looked up by the end it defends, so the rows hold whichever team has side 0.
        // The leading team below is found in the same way.
        MatchTeam& offenders = matchteams[0].side == row.offenderSide ? matchteams[0] : matchteams[1];
        foulrecord.offender = offenders.players[4];
        const int32_t leading = matchteams[0].side == row.leadingSide ? 0 : 1;
        const SceneFrame frame = frameForScene(row.scene, leading);
        EXPECT_EQ(frame.xFactor, row.xFactor);
        EXPECT_EQ(frame.zFactor, row.zFactor);
        EXPECT_EQ(frame.origin, row.origin);
    }
}

// Offenders and restarters come from playstateteam, winners and losers from resultSide, scorers
// and conceders from the ball's z. The rows mostly give the sources different values, so reading
// the wrong one shows: the home team is still 0 with both set to 1.
TEST_F(SceneForEachRestart, CastsEachGroupFromTheRightTeam) {
    struct Row {
        const char* name;
        SideCondition condition;
        int32_t restartTeam, winner;
        int32_t ballZ;
        int32_t team;  // -1 for none; "the team attacking +z" is written 2
    };
    const Row rows[] = {
        {"the home team", SideCondition::Home, 1, 1, 0, 0},
        {"the offenders are the other team than the restarting one", SideCondition::Offenders, 0, 0, 0, 1},
        {"likewise when team 1 restarts", SideCondition::Offenders, 1, 0, 0, 0},
        {"the second offenders' code", SideCondition::OffendersAgain, 0, 0, 0, 1},
        {"the restarting team", SideCondition::Restarters, 1, 0, 0, 1},
        {"the second restarters' code", SideCondition::RestartersAgain, 0, 1, 0, 0},
        {"the winners", SideCondition::Winners, 0, 1, 0, 1},
        {"the winners when team 0 won", SideCondition::Winners, 0, 0, 0, 0},
        {"the losers", SideCondition::Losers, 0, 1, 0, 0},
        {"the losers when team 0 won", SideCondition::Losers, 0, 0, 0, 1},
        {"the scorers attack the end where the ball is", SideCondition::Scorers, 0, 0, 2000, 2},
        {"the conceders are the others", SideCondition::Conceders, 0, 0, 2000, 3},
        {"the scorers at the other end", SideCondition::Scorers, 0, 0, -2000, 3},
        {"an unknown code names no team", static_cast<SideCondition>(12), 0, 0, 0, -1},
    };
    startOpenPlay();
    // Side 0 defends the -z end, so the team on that side attacks +z.
    const int32_t attackingPlus = matchteams[0].side == 0 ? 0 : 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows are about casting outside the closing ceremony, so its mark is cleared before
        // each one.
        scenariorun.closingCeremony = false;
        enginestate.playstateteam = row.restartTeam;
        enginestate.resultSide = row.winner;
        ball.position = Vec3(0, 0, row.ballZ);
        // Turns the codes 2 and 3 into a team number and passes 0, 1 and -1 through. If team 1 has
        // side 0, attackingPlus is 1: with the ball at z 2000 the scorers are team 1 and the
        // conceders 1 - 1 = 0.
        const int32_t expected = row.team == 2 ? attackingPlus : row.team == 3 ? 1 - attackingPlus : row.team;
        EXPECT_EQ(SCN_side(row.condition), expected);
    }
}

// A point is mirrored first and moved by the origin afterwards: with factors -1, -1 and origin
// {100, 0, 200}, x is 300 * -1 + 100 = -200 and z is 400 * -1 + 200 = -200. Walking needs both a
// GoTo opcode and a mode other than 0; Place puts the player there whatever the mode.
TEST_F(SceneForEachRestart, PutsPlayersAndTheBallAtTheScriptsPointsTurnedToThePitch) {
    struct Row {
        const char* name;
        ScriptOpcode opcode;
        int16_t mode;  // not 0: walk there
        bool ball;
        int32_t xFactor, zFactor;
        Vec3 origin;
        bool walks;
        Vec3 at;  // a script point (300, 0, 400) times the factors plus the origin
    };
    const Row rows[] = {
        {"placed as written", ScriptOpcode::Place, 0, false, 1, 1, {}, false, {300, 0, 400}},
        {"placed turned both ways from an origin",
         ScriptOpcode::Place,
         0,
         false,
         -1,
         -1,
         {100, 0, 200},
         false,
         {-200, 0, -200}},
        {"placed even with the walk flag", ScriptOpcode::Place, 1, false, 1, -1, {}, false, {300, 0, -400}},
        {"sent without the walk flag is placed", ScriptOpcode::GoTo, 0, false, -1, 1, {}, false, {-300, 0, 400}},
        {"sent with the walk flag walks", ScriptOpcode::GoTo, 1, false, 1, -1, {50, 0, 0}, true, {350, 0, -400}},
        {"the second code walks too", ScriptOpcode::GoToAgain, 3, false, -1, -1, {}, true, {-300, 0, -400}},
        {"the ball is put at rest there", ScriptOpcode::GoTo, 0, true, -1, 1, {0, 0, 100}, false, {-300, 0, 500}},
    };
    startOpenPlay();
    MatchPlayer& actor = player(0, 4);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // No row's point lies here, so a player who was moved can be told from one who was not.
        const Vec3 start(-1000, 0, -1000);
        LOCO_place(actor.mover, start);
        // The target is reset along with the position, so a walk ordered by an earlier row cannot
        // pass for this row's.
        actor.mover.target = start;
        // The frame is written straight into the run, so the rows test the placing alone, without
        // frameForScene.
        scenariorun.frame = {.xFactor = row.xFactor, .zFactor = row.zFactor, .origin = row.origin};
        ScriptEvent event{.words = {300, 0, 400}, .frame = 0, .mode = row.mode, .opcode = row.opcode};
        if (row.ball) {
            // Ball events go through a function of their own and involve no actor, so the row ends
            // here. Only x and z are compared, not the height.
            runBallEvent(event);
            EXPECT_EQ(ball.position.x, row.at.x);
            EXPECT_EQ(ball.position.z, row.at.z);
            continue;
        }
        runActorEvent(event, actor.mover, &actor);
        // Walking only sets the target: the player is still at the start right after the event,
        // and later movement has to take him there. Placing changes his position at once.
        if (row.walks) {
            EXPECT_EQ(actor.mover.target, row.at);
            EXPECT_EQ(actor.pos(), start) << "he walks there";
        } else {
            EXPECT_EQ(actor.pos(), row.at);
        }
    }
}

// A player who asks for his role gets NotYet only while a scene is starting. In the other states
// tried here he gets NoRole and need not wait.
TEST_F(SceneForEachRestart, KeepsPlayersWaitingOnlyWhileItStarts) {
    startOpenPlay();
    matchsettings.rulebits |= kRuleCeremonies;
    MatchPlayer& actor = player(0, 4);
    SCN_abort();
    EXPECT_EQ(SCN_bindactor(actor), SceneCasting::NoRole) << "no scene";

    // No tick follows, so the scene is held in its starting state for the two checks below.
    ASSERT_EQ(SCN_start(PlayState::Goal), ScriptId::Goal);
    EXPECT_FALSE(SCN_isready()) << "starting";
    EXPECT_EQ(SCN_bindactor(actor), SceneCasting::NotYet);

    // Aborting is enough by itself: without a tick in between, the scene code is ready and the
    // player is let go.
    SCN_abort();
    EXPECT_TRUE(SCN_isready()) << "ending";
    EXPECT_EQ(SCN_bindactor(actor), SceneCasting::NoRole);

    SCN_start(PlayState::InPlay);  // no scene at all: ends at once
    EXPECT_TRUE(SCN_isready());
    EXPECT_EQ(SCN_bindactor(actor), SceneCasting::NoRole);
    // Ending is not yet idle: the finished bit is bit 0 of the idle state, reached on the next tick.
    EXPECT_FALSE(SCN_isfinished());
    SCN_tick(1);
    EXPECT_TRUE(SCN_isfinished());
}

}  // namespace
