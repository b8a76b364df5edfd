#include "game/match/engine/events.h"

#include <string>

#include "game/match/engine/event_log.h"
#include "game/match/engine/random.h"
#include "game/match/rules/foul.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr MatchEvent kEvent = MatchEvent::Goal;
std::string calls;

template <char Name>
void note(MatchEvent) {
    calls += Name;
}

void noteOnce(MatchEvent event) {
    calls += '1';
    EVT_unregister(event, noteOnce);
}

template <char Name, uint32_t Duration>
bool busyFor(MatchEvent, uint32_t age) {
    calls += Name;
    return age < Duration;
}

}  // namespace

TEST(EventBus, KeepsItsHandlersInOrderAndRefusesASixth) {
    EVT_init();
    for (const MatchEventHandler handler : {note<'a'>, noteOnce, note<'b'>, note<'c'>, note<'b'>}) {
        EXPECT_TRUE(EVT_register(kEvent, handler));
    }
    EXPECT_FALSE(EVT_register(kEvent, note<'x'>));
    EXPECT_FALSE(EVT_register(MatchEvent::Offside, nullptr));
    EXPECT_FALSE(EVT_register(static_cast<MatchEvent>(kMatchEventCount), note<'x'>));
    EXPECT_TRUE(EVT_unregister(kEvent, note<'a'>));
    EXPECT_FALSE(EVT_unregister(kEvent, note<'a'>));

    calls.clear();
    EVT_raise(kEvent);
    EVT_raise(kEvent);
    EXPECT_EQ(calls, "1bcbbcb");
}

TEST(EventBus, WaitsForTheSlowestTimedHandlerWithoutRecallingTheOthers) {
    EVT_init();
    EVT_registertimed(kEvent, busyFor<'s', 2>);
    EVT_registertimed(kEvent, busyFor<'q', 0>);
    calls.clear();
    EXPECT_FALSE(EVT_dispatch(kEvent));
    for (int cycle = 0; cycle < 2; ++cycle) {
        EVT_raise(kEvent);
        while (EVT_dispatch(kEvent)) ++matchclock.eventclock;
    }
    EXPECT_EQ(calls, "sqsssqss");
}

TEST(Generators, ShareADesignButNotAState) {
    seedmatchrandom(0);
    EXPECT_EQ(matchrandom(), 'K' + 'i' + 'c' + 'k' + ' ' + 'i');
    // Worked by hand from the words and the counter; the 70000th draw comes after the counter has carried.
    EXPECT_EQ(matchrandom(), 1801);
    EXPECT_EQ(matchrandom(), 4746);
    for (int draw = 3; draw < 69999; ++draw) matchrandom();
    EXPECT_EQ(matchrandom(), 44210);
    // The words are still 32 bits wide, so each sum carries 512 into the next.
    seedmatchrandom(1);
    EXPECT_EQ(matchrandom(), 'K' + 'i' + 'c' + 'k' + ' ' + 'i' + 5 * 512);

    seedmatchrandom(77);
    seedgamerandom(77 + 128);
    for (int draw = 0; draw < 70000; ++draw) {
        const uint16_t value = matchrandom();
        ASSERT_EQ(gamerandom(), value);
        ASSERT_EQ(MATCH_randstate(), value);
    }
}

using EventLog = MatchTest;

TEST_F(EventLog, CreditsGoalsToTheRightTeamAndDropsTheOldest) {
    startMatch();
    EVLOG_goal(0, 3, true, false, 0);
    EXPECT_EQ(matchlog.score, (std::array{0u, 1u}));
    EXPECT_EQ(player(0, 3).attributes->owngoalstat, 1);

    for (int32_t time = 1; time < 80; ++time) EVLOG_goal(0, 10, false, false, time);
    matchclock.periodkind = PeriodKind::ShootOut;
    EVLOG_goal(0, 10, false, true, 80);
    EXPECT_EQ(matchlog.score[0], 79u);
    EXPECT_EQ(player(0, 10).attributes->goalstat, 79);
    EXPECT_EQ(matchlog.goalCount, 80u);
    EXPECT_EQ(matchlog.goals.front().time, 1);
    EXPECT_TRUE(matchlog.goals.back().shootOut);

    EVLOG_forfeit(0);
    EXPECT_EQ(matchlog.score, (std::array{0u, 2u}));
    EXPECT_EQ(matchlog.goalCount + player(0, 10).attributes->goalstat, 0u);
}

TEST_F(EventLog, SendsOffForASecondBookingAndTimesPossessionByThirds) {
    startOpenPlay();
    const auto& flags = teamattributes[1].players[4].attrflags;
    EVLOG_book(1, 4, Card::Yellow);
    EXPECT_FALSE(flags.has(AttrFlag::SentOff));
    EVLOG_book(1, 4, Card::Yellow);
    EXPECT_TRUE(flags.has(AttrFlag::SentOff) && !flags.has(AttrFlag::Booked));

    foulrecord = {.offender = &player(1, 4), .victim = &player(0, 6)};
    EVLOG_foul();
    EVLOG_offside();
    foulrecord.victim = nullptr;
    EVLOG_foul();
    foulrecord = {};
    EVLOG_foul();
    EVLOG_offside();
    const PlayerAttributes& offender = *player(1, 4).attributes;
    EXPECT_EQ((std::array{offender.foulstat, offender.offsidestat, player(0, 6).attributes->fouledstat}),
              (std::array{1, 1, 1}));
    EXPECT_EQ((std::array{teamattributes[1].fouls, teamattributes[1].offsides, teamattributes[0].fouls}),
              (std::array{1u, 1u, 0u}));

    EVLOG_possession(1, 1, -945);
    EVLOG_possession(2, 1, 944);
    EVLOG_possession(4, 1, 945);
    const PossessionTimes& times = teamattributes[1].possession;
    EXPECT_EQ((std::array{times.attackingThird, times.middleThird, times.ownThird}), (std::array{1u, 2u, 4u}));
}
