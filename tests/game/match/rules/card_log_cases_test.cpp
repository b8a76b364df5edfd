// A card shown for a foul goes into the match's card log with the offender's team and line-up position, whether it
// sent him off, and the minute of the clock, never later than the nominal end of the period.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/engine/event_log.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

constexpr int kOffender = 3;  // of the away team

struct CardLogCase {
    const char* name;
    FoulKind kind;
    bool bookedBefore;
    bool secondHalf;  // the first half counts at its nominal length
    bool sendsOff;
    bool inAddedTime = true;
};

constexpr CardLogCase kCardLogCases[] = {
    {"a booking in added time is logged at the end of the half", FoulKind::Booking, false, false, false},
    {"a booking in the second half's added time at the end of the match", FoulKind::Booking, false, true, false},
    {"a sending-off is logged as one", FoulKind::SendingOff, false, false, true},
    {"a second booking is logged as a sending-off", FoulKind::Booking, true, false, true},
    {"a booking before the end is logged at its time", FoulKind::Booking, false, false, false, false},
};

// Before the end of the half: the clock stands at 100 seconds when play stops, and runs on by a second or two of
// clock time (the 15 ticks to the whistle and the 60 to the card) before the card is logged.
constexpr uint32_t kBeforeTheEnd = 100;

class CardLog : public RulesTest {};

TEST_F(CardLog, RecordsTheOffenderAndTheTimeCappedAtTheNominalEnd) {
    for (const auto& c : kCardLogCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        MatchPlayer& offender = player(1, kOffender);
        offender.attributes->attrflags.assign(AttrFlag::Booked, c.bookedBefore);
        const uint32_t length = matchclock.periodlength;
        ASSERT_GT(length, 0u);
        // Well into added time: whatever the clock runs on during the stoppage stays beyond the nominal end.
        matchclock.periodseconds = c.inAddedTime ? length + 120 : kBeforeTheEnd;
        // The match's seconds are the finished periods at their nominal length plus the seconds of this one.
        matchclock.matchseconds = (c.secondHalf ? length : 0) + matchclock.periodseconds;
        matchclock.addedseconds = 300;
        const uint32_t cardsBefore = matchlog.cardCount;

        foul(offender, c.kind, Vec3(300, 0, 0));
        ASSERT_TRUE(playUntil([&] { return matchlog.cardCount > cardsBefore; }, 10));

        const CardLogEntry& entry = matchlog.cards[matchlog.cardCount - 1];
        EXPECT_EQ(entry.team, 1);
        EXPECT_EQ(entry.squadindex, offender.attributes->squadindex);
        EXPECT_EQ(entry.sendsOff, c.sendsOff);
        if (c.inAddedTime) {
            EXPECT_EQ(entry.time, static_cast<int16_t>(c.secondHalf ? 2 * length : length));
        } else {
            EXPECT_GE(entry.time, static_cast<int16_t>(kBeforeTheEnd));
            EXPECT_LE(entry.time, static_cast<int16_t>(kBeforeTheEnd + 2));
        }
        EXPECT_EQ(offender.attributes->attrflags.has(AttrFlag::SentOff), c.sendsOff);
    }
}

}  // namespace
