/*
 * Overfills the pop-up queue and then ends the match, to check that the end of the period throws
 * away what was waiting and queues the full-time honours instead. The fixture takes the kick-off
 * before it opens the queue, and sets both chances to 0 so that no pop-up that depends on luck
 * disturbs the counts.
 */
#include <gtest/gtest.h>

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

class PopupQueueTest : public RulesTest {
protected:
    PopupQueueTest() {
        kickOff();
        IGPOP_init(kMemLow, nullptr);
        IGPOP_setchances(0, 0);
    }
    ~PopupQueueTest() override { IGPOP_free(); }

    static void tapIn(int team, int number) {
        enginestate.scorer = &player(team, number);
        EVLOG_goal(team, number, false, false, 120);
        EVT_raise(MatchEvent::Goal);
    }
};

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
    // His 7 goals from before the match and the tap-in make 8, which passes the leading 7, so the
    // player himself is named.
    EXPECT_EQ(IGPOP_front()->matchCount, 8);
}

}  // namespace
