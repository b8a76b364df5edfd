#include <gmock/gmock.h>

#include "game/audio/commentary/commentary.h"
#include "game/fe/popups/popup_queue.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/events.h"
#include "tests/game/match/rules/rules_fixture.h"

std::optional<BestPlayer> COMMENT_bestplayer() {
    return BestPlayer{.team = 1, .squadindex = 4};
}

namespace {

using enum PopupSlot;
using testing::ElementsAre;
using testing::IsEmpty;

class PopupQueueTest : public RulesTest {
protected:
    PopupQueueTest() {
        kickOff();
        IGPOP_init(kMemLow, nullptr);
        IGPOP_setchances(0, 0);
    }
    ~PopupQueueTest() override { IGPOP_free(); }

    static std::vector<PopupSlot> taken() {
        std::vector<PopupSlot> slots;
        for (; IGPOP_front(); IGPOP_pop()) slots.push_back(IGPOP_front()->slot);
        return slots;
    }

    static void tapIn(int team, int number) {
        enginestate.scorer = &player(team, number);
        EVLOG_goal(team, number, false, false, 120);
        EVT_raise(MatchEvent::Goal);
    }
};

TEST_F(PopupQueueTest, TellsTheKindsOfGoalApart) {
    matchsettings.sides[0].players[9].initial = 'A';
    matchsettings.sides[0].players[9].name.assign("Striker");
    for (int team : {0, 0, 1, 1, 0}) tapIn(team, 9);
    EXPECT_EQ(IGPOP_front()->text.view(), "A Striker");
    EXPECT_EQ(IGPOP_front()->time, 1350);
    EXPECT_THAT(taken(), ElementsAre(Goal, Goal, Goal, Equaliser, HatTrick));

    matchsettings.gametype = GameType::Season;
    matchsettings.sides[1].stats[8].goals = 9;
    tapIn(1, 8);
    matchclock.periodkind = PeriodKind::ShootOut;
    tapIn(1, 8);
    EXPECT_THAT(taken(), ElementsAre(MilestoneGoal, Penalties));
}

TEST_F(PopupQueueTest, KeepsABookingForTheRestart) {
    foul(player(1, 3), FoulKind::SendingOff, {});
    ASSERT_TRUE(playUntil([] { return matchlog.cardCount == 1; }));
    EXPECT_THAT(taken(), IsEmpty());
    ASSERT_TRUE(playResumes());
    ASSERT_EQ(IGPOP_count(), 1);
    EXPECT_EQ(IGPOP_front()->side, 1);
    EXPECT_THAT(taken(), ElementsAre(RedCard));
}

TEST_F(PopupQueueTest, ShowsCornersOnlyByChanceAndEveryOtherTime) {
    enginestate.restartstate = PlayState::Corner;
    EVT_raise(MatchEvent::RestartPresented);
    EXPECT_THAT(taken(), IsEmpty());
    IGPOP_setchances(100, 100);
    for (int corner = 0; corner < 3; ++corner) EVT_raise(MatchEvent::RestartPresented);
    EXPECT_THAT(taken(), ElementsAre(Corners, Corners));
}

TEST_F(PopupQueueTest, FullTimeReplacesAnOverfullQueueWithTheHonours) {
    for (int miss = 0; miss < 2 * kMostPopupRequests; ++miss) EVT_raise(MatchEvent::ShootOutMiss);
    tapIn(1, 9);
    EXPECT_EQ(IGPOP_count(), kMostPopupRequests);

    matchsettings.gametype = GameType::SuperLeague;
    matchsettings.stage = StageType::Final;
    matchsettings.leadingScorer.goals = 7;
    matchsettings.sides[1].stats[9].goals = 7;
    matchclock.matchflags.set(MatchFlag::MatchOver);
    EVT_raise(MatchEvent::PeriodEnds);
    ASSERT_EQ(IGPOP_count(), 4);
    EXPECT_EQ(IGPOP_second()->slot, CleanSheet);
    EXPECT_EQ(IGPOP_second()->side, 1);
    IGPOP_drop(3);
    EXPECT_EQ(IGPOP_front()->slot, TopScorer);
    EXPECT_EQ(IGPOP_front()->matchCount, 8);
}

// A season's league names its top scorer after its last match, a cup of the season only after its final.
TEST_F(PopupQueueTest, NamesTheTopScorerWhenTheCompetitionEnds) {
    const struct {
        const char* name;
        CompetitionType competition;
        bool lastLeagueMatch;
        StageType stage;
        bool named;
    } cases[] = {
        {"the league's last match", CompetitionType::League, true, StageType::League, true},
        {"an own league's last match", CompetitionType::CustomLeague, true, StageType::League, true},
        {"a league match before the last", CompetitionType::League, false, StageType::Final, false},
        {"a cup's final", CompetitionType::Cup, false, StageType::Final, true},
        {"a cup match before the final", CompetitionType::Cup, true, StageType::League, false},
    };
    matchsettings.gametype = GameType::Season;
    matchsettings.leadingScorer.goals = 3;
    matchclock.matchflags.set(MatchFlag::MatchOver);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        matchsettings.competitionType = c.competition;
        matchsettings.sides[1].lastLeagueMatch = c.lastLeagueMatch;
        matchsettings.stage = c.stage;
        EVT_raise(MatchEvent::PeriodEnds);
        EXPECT_EQ(IGPOP_isqueued(TopScorer), c.named);
    }
}

// The two shares always make 100: what rounding down loses goes to the home side, unless it is no less than the
// home share, when the away side takes the rest.
TEST_F(PopupQueueTest, SharesPossessionSoThatItMakesAHundred) {
    const struct {
        std::array<uint32_t, 3> home, away;
        std::array<int32_t, 2> shares;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0}},     {{1, 0, 0}, {0, 1, 1}, {34, 66}}, {{0, 2, 0}, {0, 0, 1}, {67, 33}},
        {{1, 0, 0}, {0, 0, 199}, {0, 100}}, {{0, 0, 3}, {0, 3, 0}, {50, 50}}, {{7, 0, 0}, {0, 0, 0}, {100, 0}},
    };
    for (const auto& c : cases) {
        teamattributes[0].possession = {c.home[0], c.home[1], c.home[2]};
        teamattributes[1].possession = {c.away[0], c.away[1], c.away[2]};
        EXPECT_EQ(IGPOP_possession(), c.shares) << c.home[0] + c.home[1] + c.home[2];
    }
}

}  // namespace
