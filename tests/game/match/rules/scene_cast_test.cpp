// Which scene a stoppage asks for, which team plays which part of it, and who takes over a penalty.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/scenario_run.h"
#include "game/match/rules/takers.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

class SceneCast : public RulesTest {
protected:
    void SetUp() override {
        startOpenPlay(1);
        ASSERT_EQ(matchteams[0].side, 0);  // home attacks positive z
        matchclock.periodindex = 0;
        matchclock.periodkind = PeriodKind::FirstHalf;
        enginestate.flags.clear(EngineFlag::ShootOutKickScored, EngineFlag::ShootOutKickFavouredTeam1);
        matchsettings.gametype = GameType::Friendly;
        scenariorun.closingCeremony = false;
        matchsettings.rulebits |= kRuleCeremonies;  // without them only cards, goals and ceremonies have scenes
    }
};

TEST_F(SceneCast, AsksForTheSceneThatTheStoppageNeeds) {
    const struct {
        const char* name;
        PlayState request;
        void (*arrange)();
        ScriptId scene;
    } cases[] = {
        {"a missed shoot-out kick", PlayState::ShootOutKick, [] {}, ScriptId::KickMissed},
        {"a scored shoot-out kick", PlayState::ShootOutKick,
         [] { enginestate.flags.set(EngineFlag::ShootOutKickScored); }, ScriptId::KickScored},
        {"a foul without a card", PlayState::Foul, [] { foulrecord.card = Card::None; }, ScriptId::Foul},
        {"a booking", PlayState::Foul, [] { foulrecord.card = Card::Yellow; }, ScriptId::Booking},
        {"a sending-off", PlayState::Foul, [] { foulrecord.card = Card::Red; }, ScriptId::SendingOff},
        {"the first kick-off", PlayState::KickOffCeremony, [] {}, ScriptId::WalkOut},
        {"before a shoot-out that is the whole match", PlayState::KickOffCeremony,
         [] { matchclock.periodkind = PeriodKind::ShootOut; }, ScriptId::BeforeShootOut},
        {"the second half's kick-off", PlayState::KickOffCeremony,
         [] {
             matchclock.periodindex = 1;
             matchclock.periodkind = PeriodKind::SecondHalf;
         },
         ScriptId::SecondWalkOut},
        {"a goal", PlayState::Goal, [] {}, ScriptId::Goal},
        {"half time", PlayState::PeriodOver, [] {}, ScriptId::WalkOff},
        {"the end of a golden-goal first period", PlayState::PeriodOver,
         [] { matchclock.periodkind = PeriodKind::GoldenGoal; }, ScriptId::ExtraTimeBreak},
        {"a draw", PlayState::Drawn, [] {}, ScriptId::WalkOff},
        {"a human side wins", PlayState::Won,
         [] {
             matchsettings.sides[1].computercontrolled = false;
             enginestate.resultSide = 1;
         },
         ScriptId::HumanWins},
        {"a computer side wins by a rule", PlayState::WonByRule,
         [] {
             matchsettings.sides[1].computercontrolled = false;
             enginestate.resultSide = 0;
         },
         ScriptId::ComputerWins},
        {"the shoot-out is won with a goal", PlayState::Won,
         [] {
             matchclock.periodkind = PeriodKind::ShootOut;
             enginestate.flags.set(EngineFlag::ShootOutKickScored);
         },
         ScriptId::DecidingKickScored},
        {"the shoot-out is won with a miss", PlayState::Won, [] { matchclock.periodkind = PeriodKind::ShootOut; },
         ScriptId::DecidingKickMissed},
        {"a near miss", PlayState::NearMiss, [] {}, ScriptId::NearMiss},
        {"open play has no scene", PlayState::InPlay, [] {}, ScriptId::None},
        {"nor a throw-in", PlayState::ThrowIn, [] {}, ScriptId::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        matchsettings.sides[0].computercontrolled = matchsettings.sides[1].computercontrolled = true;
        c.arrange();
        EXPECT_EQ(sceneForRequest(c.request), c.scene);
    }
}

TEST_F(SceneCast, WithoutCeremoniesOnlyCardsAndGoalsHaveScenes) {
    matchsettings.rulebits &= static_cast<uint16_t>(~kRuleCeremonies);
    foulrecord.card = Card::Yellow;
    EXPECT_EQ(sceneForRequest(PlayState::Foul), ScriptId::Booking);
    EXPECT_EQ(sceneForRequest(PlayState::Goal), ScriptId::Goal);
    EXPECT_EQ(sceneForRequest(PlayState::KickOffCeremony), ScriptId::None);
    EXPECT_EQ(sceneForRequest(PlayState::PeriodOver), ScriptId::None);
    EXPECT_EQ(sceneForRequest(PlayState::NearMiss), ScriptId::None);
    EXPECT_NE(sceneForRequest(PlayState::Presentation), ScriptId::None) << "the closing ceremony still plays";
}

TEST_F(SceneCast, ASideOfFewerThanSixHasNoScenes) {
    for (const int32_t count : {6, 5}) {
        SCOPED_TRACE(count);
        SetUp();
        matchteams[1].playerCount = count;
        EXPECT_EQ(sceneForRequest(PlayState::Goal), count == 6 ? ScriptId::Goal : ScriptId::None);
        EXPECT_EQ(sceneForRequest(PlayState::Foul), count == 6 ? ScriptId::Foul : ScriptId::None);
    }
}

TEST_F(SceneCast, CastsEachTeamByItsPartInTheStoppage) {
    const struct {
        const char* name;
        SideCondition condition;
        void (*arrange)();
        int32_t team;
    } cases[] = {
        {"home is home", SideCondition::Home, [] { enginestate.playstateteam = 1; }, 0},
        {"offenders: the restarters' opponents", SideCondition::Offenders, [] { enginestate.playstateteam = 1; }, 0},
        {"offenders again", SideCondition::OffendersAgain, [] { enginestate.playstateteam = 0; }, 1},
        {"restarters", SideCondition::Restarters, [] { enginestate.playstateteam = 1; }, 1},
        {"restarters again", SideCondition::RestartersAgain, [] { enginestate.playstateteam = 0; }, 0},
        {"scorers attack the end of the ball", SideCondition::Scorers, [] { BALL_place(Vec3(0, 0, 2800)); }, 0},
        {"and at the other end the away side", SideCondition::Scorers, [] { BALL_place(Vec3(0, 0, -2800)); }, 1},
        {"conceders are the others", SideCondition::Conceders, [] { BALL_place(Vec3(0, 0, 2800)); }, 1},
        {"in a shoot-out the scorers are the better side", SideCondition::Scorers,
         [] {
             matchclock.periodkind = PeriodKind::ShootOut;
             BALL_place({0, 0, 2800});
             enginestate.flags.set(EngineFlag::ShootOutKickFavouredTeam1);
         },
         1},
        {"winners: the result side", SideCondition::Winners, [] { enginestate.resultSide = 1; }, 1},
        {"losers: the other", SideCondition::Losers, [] { enginestate.resultSide = 1; }, 0},
        {"losers when home won", SideCondition::Losers, [] { enginestate.resultSide = 0; }, 1},
        {"in a shoot-out the winners are the better side", SideCondition::Winners,
         [] {
             matchclock.periodkind = PeriodKind::ShootOut;
             enginestate.resultSide = 1;
         },
         0},
        {"and the losers the other", SideCondition::Losers,
         [] {
             matchclock.periodkind = PeriodKind::ShootOut;
             enginestate.resultSide = 1;
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.arrange();
        EXPECT_EQ(SCN_side(c.condition), c.team);
    }
}

}  // namespace
