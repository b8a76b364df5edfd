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

}  // namespace
