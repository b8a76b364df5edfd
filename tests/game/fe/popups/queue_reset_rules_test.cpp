// What the reset at a period start forgets of the pop-up queue: its requests, the largest lead, when statistics may
// next come, the statistics passed over, and the corner alternation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fe/popups/popup_queue.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/events.h"
#include "tests/game/fe/popups/commentary_stand_in.h"
#include "tests/support/match/match_fixture.h"

namespace {

using enum PopupSlot;

constexpr int kHome = 0;
constexpr int kAway = 1;
constexpr int kStriker = 9;  // line-up position and squad entry alike in the plain teams
constexpr int kIntervalSeconds = 20;
constexpr uint32_t kInterval = 20 * 60;   // match ticks
constexpr uint32_t kShortInterval = 480;  // match ticks, the default

class QueueReset : public MatchTest {
protected:
    void SetUp() override {
        matchsettings = plainMatchSettings();
        matchsettings.gametype = GameType::Friendly;
        for (int team = 0; team < 2; ++team) {
            for (int entry = 0; entry < 16; ++entry) {
                KddbPlayerInfo& info = matchsettings.sides[team].players[entry];
                info.initial = static_cast<char>('A' + entry);
                info.name.assign(std::string(team == kHome ? "Home" : "Away") + std::to_string(entry));
            }
        }
        startMatch();
        IGPOP_init(kMemLow, nullptr);
        IGPOP_setchances(100, 100);
        IGPOP_setstatisticsinterval(kIntervalSeconds);
        enginestate.playstate = PlayState::FreeKick;
        enginestate.restartstate = PlayState::FreeKick;
        matchclock.periodseconds = 10;  // well before half of the half
    }
    void TearDown() override {
        IGPOP_free();
        chosenBestPlayer.reset();
    }
    static std::vector<PopupSlot> drain() {
        std::vector<PopupSlot> slots;
        for (; IGPOP_front(); IGPOP_pop()) slots.push_back(IGPOP_front()->slot);
        return slots;
    }
    static void at(uint32_t ticks) { matchclock.ticks = ticks; }
    static void goal(int team, int seconds) {
        MatchPlayer& scorer = player(team, kStriker);
        enginestate.scorer = &scorer;
        enginestate.ownGoalPlayer = nullptr;
        enginestate.scorcher = false;
        matchclock.periodseconds = static_cast<uint32_t>(seconds);
        matchclock.ticks = static_cast<uint32_t>(seconds * kTicksPerSecond);
        const int32_t before = scorer.attributes->goalstat;
        EVLOG_goal(team, kStriker, false, false, seconds);
        if (scorer.attributes->goalstat == before) ++scorer.attributes->goalstat;
        EVT_raise(MatchEvent::Goal);
    }
};

// The queue is emptied: nothing left to show after the reset, and new requests start at the front.
TEST_F(QueueReset, EmptiesTheQueue) {
    for (int i = 0; i < 3; ++i) EVT_raise(MatchEvent::ShootOutMiss);
    ASSERT_EQ(IGPOP_count(), 3);
    IGPOP_reset();
    EXPECT_EQ(IGPOP_count(), 0);
    EXPECT_EQ(IGPOP_front(), nullptr);
    EVT_raise(MatchEvent::ShootOutMiss);
    EXPECT_EQ(IGPOP_count(), 1);
}

// After statistics were shown they wait the interval; a reset lets them come at once.
TEST_F(QueueReset, StatisticsMayComeAgainAtOnceAfterAReset) {
    struct Case {
        const char* name;
        bool reset;
        uint32_t later;  // match ticks after the first showing
        bool shown;
    };
    const Case kCases[] = {
        {"a tick before the interval, no reset", false, kInterval - 1, false},
        {"at the interval, no reset", false, kInterval, true},
        {"a tick later, after a reset", true, 1, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        IGPOP_reset();
        at(1000);
        EVT_raise(MatchEvent::Woodwork);
        ASSERT_EQ(drain(), std::vector<PopupSlot>{Shots});
        if (c.reset) IGPOP_reset();
        at(1000 + c.later);
        EVT_raise(MatchEvent::KeeperSave);
        EXPECT_EQ(drain(), c.shown ? std::vector<PopupSlot>{Shots} : std::vector<PopupSlot>{});
    }
}

// Statistics passed over by chance wait for a restart; a reset forgets them, so a restart before half of the half
// shows the score.
TEST_F(QueueReset, ForgetsTheStatisticsPassedOver) {
    int shotsWithout = 0;
    int shotsAfterReset = 0;
    for (int trial = 0; trial < 12; ++trial) {
        for (const bool reset : {false, true}) {
            IGPOP_reset();
            at(5000 + 2000 * static_cast<uint32_t>(trial));
            IGPOP_setchances(0, 0);
            EVT_raise(MatchEvent::Woodwork);  // passed over: waits the short interval for a restart
            ASSERT_EQ(IGPOP_count(), 0);
            if (reset) IGPOP_reset();
            IGPOP_setchances(100, 100);
            at(matchclock.ticks + kShortInterval / 2);
            EVT_raise(MatchEvent::RestartPresented);
            const std::vector<PopupSlot> shown = drain();
            ASSERT_EQ(shown.size(), 1u);
            if (reset) {
                EXPECT_EQ(shown[0], Score) << "nothing pending after the reset";
                shotsAfterReset += shown[0] == Shots ? 1 : 0;
            } else {
                EXPECT_TRUE(shown[0] == Shots || shown[0] == Score);
                shotsWithout += shown[0] == Shots ? 1 : 0;
            }
        }
    }
    EXPECT_GT(shotsWithout, 0) << "pending statistics are shown at most restarts";
    EXPECT_EQ(shotsAfterReset, 0);
}

// Corners alternate between showing the corner count and nothing; a reset starts the alternation again.
TEST_F(QueueReset, StartsTheCornerAlternationAgain) {
    enginestate.restartstate = PlayState::Corner;
    at(3000);
    const auto corner = [] {
        EVT_raise(MatchEvent::RestartPresented);
        return drain();
    };
    EXPECT_EQ(corner(), std::vector<PopupSlot>{Corners});
    EXPECT_EQ(corner(), std::vector<PopupSlot>{});
    EXPECT_EQ(corner(), std::vector<PopupSlot>{Corners});
    IGPOP_reset();
    EXPECT_EQ(corner(), std::vector<PopupSlot>{Corners}) << "the alternation starts afresh";
    EXPECT_EQ(corner(), std::vector<PopupSlot>{});
}

// An equaliser after a lead of two is an equaliser; when the lead was seen before a reset only, the level goal is an
// ordinary one (the lead seen since the reset is one, early in the half).
TEST_F(QueueReset, ForgetsTheLargestLead) {
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset after 2-0" : "no reset");
        TearDown();  // each row a fresh match
        SetUp();
        goal(kHome, 20);
        goal(kHome, 30);
        drain();
        if (reset) IGPOP_reset();
        goal(kAway, 40);
        drain();
        goal(kAway, 50);
        EXPECT_EQ(drain(), std::vector<PopupSlot>{reset ? Goal : Equaliser});
    }
}

}  // namespace
