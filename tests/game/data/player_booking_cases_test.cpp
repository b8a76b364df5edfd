// A match booked into a player's statistics: goals, cards and injuries, the suspension that a red card or a second
// yellow one brings, and the match that a suspended or injured player sits out instead.
#include <memory>

#include "game/data/tournament/simulation.h"
#include "tests/game/data/football_data_test.h"

namespace {

// Pushes a table of single matches through TOURN_addplayerstats and compares the record read back
// from the database with the one each row expects. For every row the loop stores the starting
// record of one reserve player, books the deeds in a fresh TMCUP of the row's kind, then checks
// the returned flag and the stored counters. All rows share that player, so his record is deleted
// before each one. A second test gives a blocked player deeds that would otherwise count and
// expects his record to come back unchanged.
struct BookingCase {
    const char* name;
    TournKind kind;
    KddbPlayerStats before;  // goals, yellow cards, red cards, suspension and injury only
    PlayerMatchDeeds deeds;
    bool expectedBooked;
    KddbPlayerStats after;
};

// The arguments run goals, yellows, reds, suspension, injury, so stats(0, 1, 0, 0, 2) is one
// yellow card and an injury of two matches. Player and team keep their defaults here, and the
// tests fill them in.
KddbPlayerStats stats(int goals, int yellow, int red, int suspension = 0, int injury = 0) {
    KddbPlayerStats s;
    s.goals = static_cast<uint16_t>(goals);
    s.yellowCards = static_cast<uint8_t>(yellow);
    s.redCards = static_cast<uint8_t>(red);
    s.suspension = static_cast<uint8_t>(suspension);
    s.injury = static_cast<uint8_t>(injury);
    return s;
}

using enum TournKind;

// In cups a new yellow suspends when it makes the total even: 1 + 1 = 2 does, 2 + 1 = 3 does not,
// 3 + 1 = 4 does. The sitting-out rows still carry deeds, to show that these are dropped: two
// goals and a red card leave stats(1, 0, 1, 1) at one goal and one red, with the suspension down
// to 0.
const BookingCase kBookings[] = {
    {"goals add up", AlbriaLeague, stats(3, 0, 0), {.goals = 2}, true, stats(5, 0, 0)},
    {"an injury is booked as it is", AlbriaLeague, stats(0, 1, 0), {.injury = 2}, true, stats(0, 1, 0, 0, 2)},
    {"in a league a red card suspends", AlbriaLeague, stats(0, 0, 0), {.redCards = 1}, true, stats(0, 0, 1, 1)},
    {"in a league a second yellow does not", BrevantLeague, stats(0, 1, 0), {.yellowCards = 1}, true, stats(0, 2, 0)},
    {"in a custom league a second yellow does not",
     CustomLeague,
     stats(0, 1, 0),
     {.yellowCards = 1},
     true,
     stats(0, 2, 0)},
    {"in a cup a red card suspends", ChampionsCup, stats(0, 0, 0), {.redCards = 1}, true, stats(0, 0, 1, 1)},
    {"in a cup a first yellow does not", OpenCup, stats(0, 0, 0), {.yellowCards = 1}, true, stats(0, 1, 0)},
    {"in a cup a second yellow suspends", OpenCup, stats(0, 1, 0), {.yellowCards = 1}, true, stats(0, 2, 0, 1)},
    {"in a cup a third yellow does not", PairedCup, stats(0, 2, 0), {.yellowCards = 1}, true, stats(0, 3, 0)},
    {"in a cup a fourth yellow suspends", ChampionsCup, stats(0, 3, 0), {.yellowCards = 1}, true, stats(0, 4, 0, 1)},
    {"in a custom cup a second yellow suspends",
     CustomCup,
     stats(0, 1, 0),
     {.yellowCards = 1},
     true,
     stats(0, 2, 0, 1)},
    {"the super league is not a cup for yellows",
     SuperLeague,
     stats(0, 1, 0),
     {.yellowCards = 1},
     true,
     stats(0, 2, 0)},
    {"an odd count of yellows suspends only with a new yellow",
     OpenCup,
     stats(2, 1, 0),
     {.goals = 1},
     true,
     stats(3, 1, 0)},
    // Sitting a match out: nothing is booked, and what is left to miss goes down by one.
    {"a suspended player sits the match out",
     AlbriaLeague,
     stats(1, 0, 1, 1),
     {.goals = 2, .redCards = 1},
     false,
     stats(1, 0, 1)},
    {"an injured player sits the match out",
     OpenCup,
     stats(1, 1, 0, 0, 2),
     {.goals = 1, .yellowCards = 1},
     false,
     stats(1, 1, 0, 0, 1)},
    {"suspended and injured: both go down",
     AlbriaLeague,
     stats(0, 0, 2, 2, 1),
     {.injury = 3},
     false,
     stats(0, 0, 2, 1, 0)},
};

class PlayerBookingCases : public FootballData {
protected:
    void SetUp() override { TOURN_initstats(); }
};

TEST_F(PlayerBookingCases, AMatchBookedForASquadPlayer) {
    const PlayerId player = reserveOf(kKingsmere);
    for (const BookingCase& c : kBookings) {
        // Without this, cards or a suspension left by the previous row could leak into the next.
        KDDB_deleteplayerstats(player);
        KddbPlayerStats before = c.before;
        before.player = player;
        // The stored team differs from the one he plays for, so the team check below can tell that
        // the booking rewrote it. That check also holds for the sitting-out rows, because each of
        // them ends with some counter above zero.
        before.team = kHarrowgate;
        KDDB_putplayerstats(before, player);
        auto state = std::make_unique<TMCUP>();
        // The kind is held both on the state and in its description, and the two are kept equal so
        // that the rule applied cannot depend on which one is read.
        state->kind = c.kind;
        state->description.kind = c.kind;
        EXPECT_EQ(TOURN_addplayerstats(*state, player, kKingsmere, c.deeds), c.expectedBooked) << c.name;
        const KddbPlayerStats after = KDDB_getplayerstats(player);
        EXPECT_EQ(after.goals, c.after.goals) << c.name;
        EXPECT_EQ(after.yellowCards, c.after.yellowCards) << c.name;
        EXPECT_EQ(after.redCards, c.after.redCards) << c.name;
        EXPECT_EQ(after.suspension, c.after.suspension) << c.name;
        EXPECT_EQ(after.injury, c.after.injury) << c.name;
        EXPECT_EQ(after.team, kKingsmere) << c.name << ": the record takes the team he played for";
    }
}

TEST_F(PlayerBookingCases, ABlockedPlayersRecordStaysAsItIs) {
    const PlayerId player = reserveOf(kKingsmere);
    KddbPlayerStats before = stats(4, 1, 1);
    before.player = player;
    before.team = kKingsmere;
    before.blocked = true;
    before.suspension = kBlockedSuspension;
    KDDB_putplayerstats(before, player);
    // The comparison is made with the record as read back, not with the local one, so anything
    // that storing itself alters is not blamed on the booking.
    const KddbPlayerStats stored = KDDB_getplayerstats(player);
    auto state = std::make_unique<TMCUP>();
    state->kind = TournKind::OpenCup;
    // He already has one yellow card, so in this cup the new one would make two and bring a
    // suspension for an unblocked player.
    TOURN_addplayerstats(*state, player, kKingsmere, {.goals = 1, .yellowCards = 1, .injury = 2});
    EXPECT_EQ(KDDB_getplayerstats(player), stored);
}

}  // namespace
