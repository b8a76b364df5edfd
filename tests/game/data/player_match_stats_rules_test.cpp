// What one match adds to a player's record in a competition: his goals, his cards, the suspension that they bring in
// a league or a cup, his injury, and the matches that a suspended or injured player sits out.
#include "game/data/tournament/simulation.h"
#include "tests/game/data/football_data_test.h"

namespace {

// Books one match per row through TOURN_addplayerstats on the fixture's own cup state and checks
// the player's record afterwards. A row pairs the cards, suspension and injury he starts with and
// the deeds of the match with the returned flag and the counters expected. One player and one cup
// state serve all the rows, so each pass must overwrite both the record and the competition kind
// before booking. The last test does the same for a player blocked for good, whose suspension must
// not move.
struct Before {
    uint8_t yellowCards = 0, redCards = 0, suspension = 0, injury = 0;
};

// Whatever a row leaves out is expected to be zero, so {} for the suspended player means that his
// one match is served and the goal he was given was not counted. Goals appear here but not in the
// starting state, because every row begins without any.
struct After {
    uint16_t goals = 0;
    uint8_t yellowCards = 0, redCards = 0, suspension = 0, injury = 0;
};

}  // namespace

// League and cup rows come in pairs on purpose: one yellow on top of one gives two in both, but
// only the cup adds a suspension. When a match is sat out, suspension and injury each drop by one,
// so 2 and 1 become 1 and 0, and the red card in the deeds is ignored.
TEST_F(FootballData, AMatchBooksCardsAndSuspensionsByTheCompetitionsRules) {
    struct Case {
        const char* name;
        TournKind kind;
        Before before;
        PlayerMatchDeeds deeds;
        bool booked;
        After after;
    } cases[] = {
        {"goals are counted", TournKind::CustomLeague, {}, {.goals = 2}, true, {.goals = 2}},
        {"a red card in a league suspends",
         TournKind::AlbriaLeague,
         {},
         {.redCards = 1},
         true,
         {.redCards = 1, .suspension = 1}},
        {"yellow cards in a league never suspend",
         TournKind::AlbriaLeague,
         {.yellowCards = 1},
         {.yellowCards = 1},
         true,
         {.yellowCards = 2}},
        {"the custom league counts only reds",
         TournKind::CustomLeague,
         {.yellowCards = 1},
         {.yellowCards = 1},
         true,
         {.yellowCards = 2}},
        {"a first yellow in a cup does not suspend",
         TournKind::CustomCup,
         {},
         {.yellowCards = 1},
         true,
         {.yellowCards = 1}},
        {"a second yellow in a cup suspends",
         TournKind::ChampionsCup,
         {.yellowCards = 1},
         {.yellowCards = 1},
         true,
         {.yellowCards = 2, .suspension = 1}},
        {"a third yellow in a cup does not",
         TournKind::OpenCup,
         {.yellowCards = 2},
         {.yellowCards = 1},
         true,
         {.yellowCards = 3}},
        {"a fourth yellow in a cup suspends",
         TournKind::PairedCup,
         {.yellowCards = 3},
         {.yellowCards = 1},
         true,
         {.yellowCards = 4, .suspension = 1}},
        {"a red card in a cup suspends",
         TournKind::CustomCup,
         {},
         {.redCards = 1},
         true,
         {.redCards = 1, .suspension = 1}},
        {"an injury is booked", TournKind::CustomLeague, {}, {.injury = 2}, true, {.injury = 2}},
        {"a suspended player sits the match out", TournKind::CustomLeague, {.suspension = 1}, {.goals = 1}, false, {}},
        {"an injured player heals by a match",
         TournKind::CustomLeague,
         {.injury = 2},
         {.goals = 1},
         false,
         {.injury = 1}},
        {"suspension and injury both count down",
         TournKind::ChampionsCup,
         {.suspension = 2, .injury = 1},
         {.redCards = 1},
         false,
         {.suspension = 1}},
    };
    const PlayerId player = reserveOf(kKingsmere);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Kingsmere is the team he plays for below, so starting him at Harrowgate makes the change
        // of team visible.
        KddbPlayerStats stats{.player = player,
                              .team = kHarrowgate,
                              .yellowCards = c.before.yellowCards,
                              .redCards = c.before.redCards,
                              .suspension = c.before.suspension,
                              .injury = c.before.injury};
        // Nothing is deleted between rows, so this put has to replace what the last row left. The
        // first row ends with two goals, for instance, and the second expects none.
        KDDB_putplayerstats(stats, player);  // a record of nothing but noughts is no record
        cup().kind = c.kind;
        EXPECT_EQ(TOURN_addplayerstats(cup(), player, kKingsmere, c.deeds), c.booked);
        const auto after = KDDB_getplayerstats(player);
        if (c.booked) {
            EXPECT_EQ(after.team, kKingsmere);  // a record that runs down to noughts is gone
        }
        EXPECT_EQ(after.goals, c.after.goals);
        EXPECT_EQ(after.yellowCards, c.after.yellowCards);
        EXPECT_EQ(after.redCards, c.after.redCards);
        EXPECT_EQ(after.suspension, c.after.suspension);
        EXPECT_EQ(after.injury, c.after.injury);
    }
}

TEST_F(FootballData, APlayerBlockedForGoodStaysBlocked) {
    const PlayerId player = reserveOf(kKingsmere);
    KddbPlayerStats stats{.player = player, .team = kKingsmere, .blocked = true, .suspension = kBlockedSuspension};
    ASSERT_TRUE(KDDB_putplayerstats(stats, player));
    cup().kind = TournKind::CustomLeague;
    // For an unblocked player the red card would bring a suspension, and a plain suspension would
    // go down by one for the match. Here the suspension must do neither, and the goal and the
    // injury must not be booked.
    TOURN_addplayerstats(cup(), player, kKingsmere, {.goals = 1, .redCards = 1, .injury = 1});
    const auto after = KDDB_getplayerstats(player);
    EXPECT_TRUE(after.blocked);
    EXPECT_EQ(after.suspension, kBlockedSuspension);
    EXPECT_EQ(after.goals, 0);
    EXPECT_EQ(after.injury, 0);
}
