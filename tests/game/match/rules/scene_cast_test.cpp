// Which scene a stoppage asks for, when it gets none, which team plays which part of it, and when players wait for it.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/scenario.h"
#include "game/match/rules/scenario_run.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

// Gives each casting case the same neutral start: open play in a first half, no shoot-out flags
// and no closing ceremony. A case then changes only what its condition depends on.
class SceneCast : public RulesTest {
protected:
    void SetUp() override {
        startOpenPlay(1);
        // The scorer rows rely on this: a ball at positive z lies at the end that the home team
        // attacks.
        ASSERT_EQ(matchteams[0].side, 0);  // home attacks positive z
        matchclock.periodindex = 0;
        matchclock.periodkind = PeriodKind::FirstHalf;
        // Rows further down set one of these flags or count on its being clear, so they must not
        // survive from an earlier case.
        enginestate.flags.clear(EngineFlag::ShootOutKickScored, EngineFlag::ShootOutKickFavouredTeam1);
        matchsettings.gametype = GameType::Friendly;
        scenariorun.closingCeremony = false;
        matchsettings.rulebits |= kRuleCeremonies;  // without them only cards, goals and ceremonies have scenes
    }
};

TEST_F(SceneCast, CastsEachTeamByItsPartInTheStoppage) {
    // The restarting team is playstateteam and the offenders are its opponents, so the same
    // condition names a different team as soon as that value changes. Scorers and conceders follow
    // the end at which the ball lies, winners and losers the result side.
    const struct {
        const char* name;
        SideCondition condition;
        void (*arrange)();
        // The team that SCN_side must name, or -1 for a condition that names none.
        int32_t team;
    } cases[] = {
        {"home is home", SideCondition::Home, [] { enginestate.playstateteam = 1; }, 0},
        {"offenders: the restarters' opponents", SideCondition::Offenders, [] { enginestate.playstateteam = 1; }, 0},
        {"offenders when home restarts", SideCondition::Offenders, [] { enginestate.playstateteam = 0; }, 1},
        {"offenders again", SideCondition::OffendersAgain, [] { enginestate.playstateteam = 0; }, 1},
        {"restarters", SideCondition::Restarters, [] { enginestate.playstateteam = 1; }, 1},
        {"restarters again", SideCondition::RestartersAgain, [] { enginestate.playstateteam = 0; }, 0},
        {"scorers attack the end of the ball", SideCondition::Scorers, [] { BALL_place(Vec3(0, 0, 2800)); }, 0},
        {"and at the other end the away side", SideCondition::Scorers, [] { BALL_place(Vec3(0, 0, -2800)); }, 1},
        {"conceders are the others", SideCondition::Conceders, [] { BALL_place(Vec3(0, 0, 2800)); }, 1},
        {"in a shoot-out the scorers are the better side", SideCondition::Scorers,
         [] {
             // In a shoot-out both teams kick at one goal, so the ball's place cannot tell who
             // scored. Here it would point to the home team, yet the flag that favours team 1
             // decides.
             matchclock.periodkind = PeriodKind::ShootOut;
             BALL_place({0, 0, 2800});
             enginestate.flags.set(EngineFlag::ShootOutKickFavouredTeam1);
         },
         1},
        {"winners: the result side", SideCondition::Winners, [] { enginestate.resultSide = 1; }, 1},
        {"losers: the other", SideCondition::Losers, [] { enginestate.resultSide = 1; }, 0},
        {"losers when home won", SideCondition::Losers, [] { enginestate.resultSide = 0; }, 1},
        {"winners when home won", SideCondition::Winners, [] { enginestate.resultSide = 0; }, 0},
        {"an unknown code names no team", static_cast<SideCondition>(12), [] {}, -1},
        {"in a shoot-out the winners are the better side", SideCondition::Winners,
         [] {
             matchclock.periodkind = PeriodKind::ShootOut;
             // Set against the expected answer on purpose: the favoured-team flag is clear, which
             // means team 0, and in a shoot-out it outweighs the result side.
             enginestate.resultSide = 1;
         },
         0},
        {"and the losers the other", SideCondition::Losers,
         [] {
             // The counterpart of the row above: with team 0 favoured the losers are team 1,
             // although the result side says 1 as well.
             matchclock.periodkind = PeriodKind::ShootOut;
             enginestate.resultSide = 1;
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Called again for each row, because rows leave the ball, the flags and the kind of period
        // changed. Without it the first shoot-out row would turn all later ones into shoot-outs.
        SetUp();
        c.arrange();
        EXPECT_EQ(SCN_side(c.condition), c.team);
    }
}

// Needs no common start beyond MatchTest: these tests begin open play themselves and set what a
// scene depends on.
class SceneForEachRestart : public MatchTest {};

TEST_F(SceneForEachRestart, EachRestartAsksForItsScene) {
    // A request alone does not settle the scene. The kind and index of the period, the ceremonies
    // rule, the card and who controls the winners can each change it, and neighbouring rows often
    // differ in just one of these.
    struct Row {
        const char* name;
        PlayState request;
        // Switches kRuleCeremonies. Goals, fouls and the closing presentation appear with it off
        // too, while walk-outs, near misses and half time need it.
        bool ceremonies;
        uint32_t periodIndex;
        PeriodKind kind;
        // Runs after the loop's defaults, so it can replace them for its row. It is a plain
        // function pointer, so the lambdas in the table cannot capture anything.
        void (*also)();
        ScriptId scene;
        // Whether a scene is running after the request: true in the rows that name a scene and
        // false for ScriptId::None.
        bool active;
    };
    auto nothing = [] {};
    // The end of a match shows how the fields combine. Won in a second half plays the computer's
    // or the human team's scene, depending on who controls the result side. The same request in a
    // shoot-out ignores that and asks whether the deciding kick went in.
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
        {"no half-time scene without ceremonies", PlayState::PeriodOver, false, 0, PeriodKind::FirstHalf, nothing,
         ScriptId::None, false},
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
        {"the computer beats a human team by the rules", PlayState::WonByRule, true, 1, PeriodKind::SecondHalf,
         [] { enginestate.resultSide = 0, matchsettings.sides[1].computercontrolled = false; }, ScriptId::ComputerWins,
         true},
        {"the shoot-out is won with a goal", PlayState::Won, true, 0, PeriodKind::ShootOut,
         [] { enginestate.flags.set(EngineFlag::ShootOutKickScored); }, ScriptId::DecidingKickScored, true},
        {"the shoot-out is won with a miss", PlayState::Won, true, 0, PeriodKind::ShootOut,
         [] { enginestate.flags.clear(EngineFlag::ShootOutKickScored); }, ScriptId::DecidingKickMissed, true},
        {"a scored shoot-out kick", PlayState::ShootOutKick, true, 4, PeriodKind::ShootOut,
         [] { enginestate.flags.set(EngineFlag::ShootOutKickScored); }, ScriptId::KickScored, true},
        {"a missed shoot-out kick", PlayState::ShootOutKick, true, 4, PeriodKind::ShootOut,
         [] { enginestate.flags.clear(EngineFlag::ShootOutKickScored); }, ScriptId::KickMissed, true},
        {"the ceremony of a computer's match shows the losers", PlayState::Presentation, false, 1,
         PeriodKind::SecondHalf, nothing, ScriptId::LosersCeremony, true},
        {"open play has no scene", PlayState::InPlay, true, 0, PeriodKind::FirstHalf, nothing, ScriptId::None, false},
        {"a throw-in has no scene", PlayState::ThrowIn, true, 0, PeriodKind::FirstHalf, nothing, ScriptId::None, false},
    };
    // The match is started once for all rows, so the loop has to undo by itself what a row leaves
    // behind.
    startOpenPlay();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Ends the scene of the row before, so that a row expecting none does not find that one
        // still active.
        SCN_abort();
        if (row.ceremonies) {
            matchsettings.rulebits |= kRuleCeremonies;
        } else {
            // Cleared explicitly, since the bit would otherwise stay set from an earlier row.
            matchsettings.rulebits &= ~kRuleCeremonies;
        }
        matchclock.periodindex = row.periodIndex;
        matchclock.periodkind = row.kind;
        // By default both sides are the computer's and the home team has won. The human rows hand
        // side 1 to a player: with result side 1 the human scene follows, with result side 0 the
        // computer's.
        for (TeamSetup& side : matchsettings.sides) side.computercontrolled = true;
        enginestate.resultSide = 0;
        // Must come after the defaults above and before SCN_start, which reads the state. Cards
        // and the scored-kick flag have no default here, so the rows that depend on them set them.
        row.also();
        EXPECT_EQ(SCN_start(row.request), row.scene);
        EXPECT_EQ(SCN_isactive(), row.active);
        // Only the presentation is checked for this: besides playing its scene, it must mark the
        // ceremony as the closing one.
        if (row.request == PlayState::Presentation) {
            EXPECT_TRUE(SCN_isclosingceremony());
        }
    }
}

// Six players on each side are enough for a scene and five on either are not. Both orders are
// tried, as it must not matter which team is short.
TEST_F(SceneForEachRestart, NoSceneWhenEitherSideIsDownToFive) {
    struct Row {
        const char* name;
        int32_t ours, theirs;
        PlayState request;
        ScriptId scene;
    };
    const Row rows[] = {
        {"six against six", 6, 6, PlayState::Goal, ScriptId::Goal},
        {"five against eleven", 5, 11, PlayState::Goal, ScriptId::None},
        {"eleven against five", 11, 5, PlayState::Goal, ScriptId::None},
        {"a foul between six and six", 6, 6, PlayState::Foul, ScriptId::Foul},
        {"a foul against five", 11, 5, PlayState::Foul, ScriptId::None},
    };
    startOpenPlay();
    // With ceremonies allowed, a missing scene can only come from the number of players.
    matchsettings.rulebits |= kRuleCeremonies;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SCN_abort();
        // Only the counts change, no player leaves the pitch, which is enough for the decision
        // under test.
        matchteams[0].playerCount = row.ours;
        matchteams[1].playerCount = row.theirs;
        // Keeps the foul rows on the plain foul scene; a card left from earlier would ask for a
        // booking or a sending-off.
        foulrecord.card = Card::None;
        EXPECT_EQ(SCN_start(row.request), row.scene);
        EXPECT_EQ(SCN_isactive(), row.scene != ScriptId::None);
    }
    // Gives the teams their full count back, since the last row leaves one of them with five.
    matchteams[0].playerCount = matchteams[1].playerCount = kPlayersPerTeam;
}

// Follows one player through the states of a scene. NotYet tells him to wait for his part, NoRole
// that he has none and can carry on, so a scene that is over must never answer NotYet.
TEST_F(SceneForEachRestart, KeepsPlayersWaitingOnlyWhileItStarts) {
    startOpenPlay();
    matchsettings.rulebits |= kRuleCeremonies;
    MatchPlayer& actor = player(0, 4);
    // Clears the way first, so that the answer below is that of a match without a scene.
    SCN_abort();
    EXPECT_EQ(SCN_bindactor(actor), SceneCasting::NoRole) << "no scene";

    // Starting a scene does not make it ready at once. No tick is played before the checks, so
    // they see it while it is still starting.
    ASSERT_EQ(SCN_start(PlayState::Goal), ScriptId::Goal);
    EXPECT_FALSE(SCN_isready()) << "starting";
    EXPECT_EQ(SCN_bindactor(actor), SceneCasting::NotYet);

    // An aborted scene counts as ready: ready means that there is nothing left to wait for, not
    // that a scene is on show.
    SCN_abort();
    EXPECT_TRUE(SCN_isready()) << "ending";
    EXPECT_EQ(SCN_bindactor(actor), SceneCasting::NoRole);

    SCN_start(PlayState::InPlay);  // no scene at all: ends at once
    EXPECT_TRUE(SCN_isready());
    EXPECT_EQ(SCN_bindactor(actor), SceneCasting::NoRole);
    // Ending is not yet idle: the finished bit is bit 0 of the idle state, reached on the next tick.
    EXPECT_FALSE(SCN_isfinished());
    // A single tick takes it from ending to idle, and only then does it count as finished. Code
    // that waits for the finish therefore has to keep ticking the scene, even when none was found
    // for the request.
    SCN_tick(1);
    EXPECT_TRUE(SCN_isfinished());
}

}  // namespace
