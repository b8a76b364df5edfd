// The reset at a period start also forgets that the match was abandoned and that a booking waits for the next
// restart: neither shows up after it.
#include <gtest/gtest.h>

#include <vector>

#include "game/fe/popups/popup_queue.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/events.h"
#include "game/match/rules/foul.h"
#include "tests/game/fe/popups/commentary_stand_in.h"
#include "tests/support/match/match_fixture.h"

namespace {

using enum PopupSlot;

constexpr int kHome = 0;
constexpr int kStriker = 9;

class QueueFlagsReset : public MatchTest {
protected:
    void SetUp() override {
        matchsettings = plainMatchSettings();
        matchsettings.gametype = GameType::Friendly;
        startMatch();
        IGPOP_init(kMemLow, nullptr);
        // No pop-up by chance: a restart then queues only what was waiting for it.
        IGPOP_setchances(0, 0);
        enginestate.playstate = PlayState::FreeKick;
        enginestate.restartstate = PlayState::FreeKick;
        matchclock.periodseconds = 10;
    }
    void TearDown() override {
        IGPOP_free();
        foulrecord = {};
        chosenBestPlayer.reset();
    }
    static std::vector<PopupSlot> drain() {
        std::vector<PopupSlot> slots;
        for (; IGPOP_front(); IGPOP_pop()) slots.push_back(IGPOP_front()->slot);
        return slots;
    }
    static void book() {
        foulrecord.card = Card::Yellow;
        foulrecord.offender = &player(kHome, kStriker);
        EVT_raise(MatchEvent::CardShown);
    }
};

struct FlagRow {
    const char* name;
    bool resetBetween;
    std::vector<PopupSlot> shown;
};

TEST_F(QueueFlagsReset, TheAbandonedMarkIsForgotten) {
    const FlagRow rows[] = {
        {"abandoned, then the period ends: the abandoned notice", false, {Abandoned}},
        {"abandoned, reset, then the period ends: the score flash", true, {Score}},
    };
    for (const FlagRow& row : rows) {
        SCOPED_TRACE(row.name);
        IGPOP_reset();
        EVT_raise(MatchEvent::Abandoned);
        if (row.resetBetween) IGPOP_reset();
        EVT_raise(MatchEvent::PeriodEnds);
        EXPECT_EQ(drain(), row.shown);
    }
}

TEST_F(QueueFlagsReset, TheWaitingBookingIsForgotten) {
    const FlagRow rows[] = {
        {"booked, then the restart: the yellow card", false, {YellowCard}},
        {"booked, reset, then the restart: nothing", true, {}},
    };
    for (const FlagRow& row : rows) {
        SCOPED_TRACE(row.name);
        IGPOP_reset();
        book();
        EXPECT_EQ(IGPOP_count(), 0);  // kept apart until the restart
        if (row.resetBetween) IGPOP_reset();
        EVT_raise(MatchEvent::RestartPresented);
        EXPECT_EQ(drain(), row.shown);
        // A later restart brings back nothing either way.
        EVT_raise(MatchEvent::RestartPresented);
        EXPECT_EQ(IGPOP_count(), 0);
    }
}

}  // namespace
