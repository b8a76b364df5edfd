// The computer's own fixtures: the score from two draws and the teams' strengths, the scorers, bookings and injuries
// drawn after it, and how a booking or an injury keeps a player out of the next matches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/database/team_sheets.h"
#include "game/data/tournament/simulation.h"
#include "game/data/tournament/team_strength.h"
#include "tests/game/data/football_data_test.h"

namespace {

// ---------------------------------------------------------------------------------------------------------------
// The strength of a club.

struct StrengthCase {
    // The name also becomes part of the test's name, so it may hold letters, digits and
    // underscores but no spaces.
    std::string name;
    TeamId team;
    int strength;
};

class TeamStrength : public testing::TestWithParam<StrengthCase> {};

// A club has the strength of the list that it stands in, from 20 down to 13, and a team in none of
// them has 10.
TEST_P(TeamStrength, IsThatOfItsListOrTheUsualTen) {
    EXPECT_EQ(TOURN_teamstrength(GetParam().team), GetParam().strength);
}

// The first and last clubs of the lists catch a search that starts late or stops early. Club 145
// lies next to the listed 144 and still gets 10, so the lists name single clubs and not ranges.
// The empty slot has to give 10 as well, without being looked up as a real team.
INSTANTIATE_TEST_SUITE_P(
    Clubs, TeamStrength,
    testing::Values(StrengthCase{"first_of_the_strongest", 144, 20}, StrengthCase{"last_of_the_strongest", 71, 20},
                    StrengthCase{"first_of_nineteen", 203, 19}, StrengthCase{"last_of_nineteen", 47, 19},
                    StrengthCase{"first_of_eighteen", 537, 18}, StrengthCase{"last_of_eighteen", 38, 18},
                    StrengthCase{"first_of_seventeen", 204, 17}, StrengthCase{"last_of_seventeen", 56, 17},
                    StrengthCase{"first_of_sixteen", 118, 16}, StrengthCase{"one_of_sixteen", 1000, 16},
                    StrengthCase{"last_of_sixteen", 39, 16}, StrengthCase{"first_of_fifteen", 662, 15},
                    StrengthCase{"last_of_fifteen", 752, 15}, StrengthCase{"first_of_fourteen", 655, 14},
                    StrengthCase{"listed_twice_among_fourteen", 573, 14}, StrengthCase{"last_of_fourteen", 33, 14},
                    StrengthCase{"first_of_thirteen", 650, 13}, StrengthCase{"last_of_thirteen", 966, 13},
                    StrengthCase{"club_not_listed_is_ten", 1, 10},
                    StrengthCase{"club_beside_a_listed_one_is_ten", 145, 10},
                    StrengthCase{"club_beyond_every_list_is_ten", 2000, 10},
                    StrengthCase{"empty_slot_is_ten", kNoTeamId, 10}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------------------------
// The score from the outcome draw (taken modulo 100) and the goals draw.

struct ScoreCase {
    // Both draws are 16-bit numbers, so they run from 0 to 65535.
    std::string name;
    SimulatedFixture fixture;
    uint16_t outcomeDraw;
    uint16_t goalsDraw;
    SimulatedScore score;
};

class ScoreFromDraws : public testing::TestWithParam<ScoreCase> {};

// The score depends on the fixture and the two draws alone. The outcome draw says who wins, if
// anyone, and the goals draw says by how much, so each can be tested with the other held still.
TEST_P(ScoreFromDraws, FollowsTheThresholdsAndTheGoalsTable) {
    const ScoreCase& c = GetParam();
    const SimulatedScore score = scoreFromDraws(c.fixture, c.outcomeDraw, c.goalsDraw);
    EXPECT_EQ(score.home, c.score.home);
    EXPECT_EQ(score.away, c.score.away);
}

// Strengths: home first. 15 v 16 is close (away stronger), 20 v 10 and 10 v 20 are far apart.
constexpr SimulatedFixture kClose{15, 16, false, false};
// The same gap with the sides changed over, to show that the win follows the strength and not the
// ground.
constexpr SimulatedFixture kCloseHomeStronger{16, 15, false, false};
// With equal strengths the away side counts as the stronger: an outcome of 70 gives it the win,
// and one of 60 gives the home side the win of the weaker.
constexpr SimulatedFixture kLevel{15, 15, false, false};
// Two apart is the widest gap that still counts as close. An outcome of 45 is below 50 and so a
// draw, where sides far apart would already have a winner.
constexpr SimulatedFixture kTwoApart{18, 16, false, false};
// An outcome of 20 separates the two rules here: close sides draw, while far ones would give the
// stronger side the win.
constexpr SimulatedFixture kTwoApartHomeStronger{17, 15, false, false};
// Three apart is the first gap that counts as far, so the same 45 that drew for two apart is now a
// win for the stronger side.
constexpr SimulatedFixture kThreeApart{19, 16, false, false};
constexpr SimulatedFixture kFarHomeStronger{20, 10, false, false};
constexpr SimulatedFixture kFarAwayStronger{10, 20, false, false};
// The third value marks a user's team. It sets the strengths' gap aside and uses limits of 40 and
// 60.
constexpr SimulatedFixture kUserClose{15, 16, true, false};
// An outcome of 45 gives the weaker side the win here, as it lies between 40 and 60. By the rule
// for sides far apart it would be past 35 and go to the stronger.
constexpr SimulatedFixture kUserFar{20, 10, true, false};
// The fourth value marks the last leg of a group. An outcome that would be a draw is then turned
// into a win: below 10 for the weaker side, from 10 on for the stronger.
constexpr SimulatedFixture kLastLegFar{20, 10, false, true};
// Both marks together: 39 is a draw by the user's limit of 40, and the last leg then gives it to
// the stronger side.
constexpr SimulatedFixture kLastLegUser{15, 16, true, true};
constexpr SimulatedFixture kLastLegClose{15, 16, false, true};

// A goals draw of 30000 gives 1 for the winner and 0 for the loser or each side of a draw.
constexpr uint16_t kOneNil = 30000;

// Each pair of limits works alike. Below the lower one the match is drawn, exactly on it the
// stronger side wins, between the two the weaker wins, and from the upper one on the stronger wins
// again. For close sides the weaker therefore wins from 51 to 69, for sides far apart from 21 to
// 34, and with a user's team from 41 to 59. The remainder is taken before this: 1019 becomes 19
// and draws, 65521 becomes 21 and goes to the weaker, 65535 becomes 35 and goes to the stronger.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ScoreFromDraws,
    testing::Values(
        // Close strengths: 50 and 70.
        ScoreCase{"close_sides_below_fifty_draw", kClose, 49, kOneNil, {0, 0}},
        ScoreCase{"close_sides_at_fifty_stronger_wins", kClose, 50, kOneNil, {0, 1}},
        ScoreCase{"close_sides_just_above_fifty_weaker_wins", kClose, 51, kOneNil, {1, 0}},
        ScoreCase{"close_sides_just_below_seventy_weaker_wins", kClose, 69, kOneNil, {1, 0}},
        ScoreCase{"close_sides_at_seventy_stronger_wins", kClose, 70, kOneNil, {0, 1}},
        ScoreCase{"close_sides_home_stronger_wins_at_home", kCloseHomeStronger, 70, kOneNil, {1, 0}},
        ScoreCase{"level_sides_count_the_away_side_stronger", kLevel, 70, kOneNil, {0, 1}},
        ScoreCase{"level_sides_weaker_is_the_home_side", kLevel, 60, kOneNil, {1, 0}},
        ScoreCase{"two_apart_is_still_close_and_draws_at_45", kTwoApart, 45, kOneNil, {0, 0}},
        ScoreCase{"two_apart_is_still_close_and_draws_at_20", kTwoApartHomeStronger, 20, kOneNil, {0, 0}},
        ScoreCase{"three_apart_is_far_and_stronger_wins_at_45", kThreeApart, 45, kOneNil, {1, 0}},
        ScoreCase{"three_apart_draws_below_twenty", kThreeApart, 19, kOneNil, {0, 0}},
        ScoreCase{"three_apart_stronger_wins_at_twenty", kThreeApart, 20, kOneNil, {1, 0}},
        ScoreCase{"three_apart_weaker_wins_just_below_thirty_five", kThreeApart, 34, kOneNil, {0, 1}},
        ScoreCase{"three_apart_stronger_wins_at_thirty_five", kThreeApart, 35, kOneNil, {1, 0}},
        // Far apart: 20 and 35.
        ScoreCase{"far_apart_below_twenty_draw", kFarHomeStronger, 19, kOneNil, {0, 0}},
        ScoreCase{"far_apart_at_twenty_stronger_wins", kFarHomeStronger, 20, kOneNil, {1, 0}},
        ScoreCase{"far_apart_just_above_twenty_weaker_wins", kFarHomeStronger, 21, kOneNil, {0, 1}},
        ScoreCase{"far_apart_just_below_thirty_five_weaker_wins", kFarHomeStronger, 34, kOneNil, {0, 1}},
        ScoreCase{"far_apart_at_thirty_five_stronger_wins", kFarHomeStronger, 35, kOneNil, {1, 0}},
        ScoreCase{"far_apart_away_stronger_wins_away", kFarAwayStronger, 99, kOneNil, {0, 1}},
        // A user's team: 40 and 60 whatever the strengths.
        ScoreCase{"user_side_below_forty_draw", kUserClose, 39, kOneNil, {0, 0}},
        ScoreCase{"user_side_at_forty_stronger_wins", kUserClose, 40, kOneNil, {0, 1}},
        ScoreCase{"user_side_just_above_forty_weaker_wins", kUserClose, 41, kOneNil, {1, 0}},
        ScoreCase{"user_side_just_below_sixty_weaker_wins", kUserClose, 59, kOneNil, {1, 0}},
        ScoreCase{"user_side_at_sixty_stronger_wins", kUserClose, 60, kOneNil, {0, 1}},
        ScoreCase{"user_side_far_apart_still_forty_and_sixty", kUserFar, 45, kOneNil, {0, 1}},
        ScoreCase{"user_side_far_apart_draws_below_forty", kUserFar, 30, kOneNil, {0, 0}},
        // The draw is taken modulo 100.
        ScoreCase{"outcome_draw_is_taken_modulo_a_hundred_draw", kFarHomeStronger, 1019, kOneNil, {0, 0}},
        ScoreCase{"outcome_draw_is_taken_modulo_a_hundred_weaker", kFarHomeStronger, 65521, kOneNil, {0, 1}},
        ScoreCase{"outcome_draw_is_taken_modulo_a_hundred_stronger", kFarHomeStronger, 65535, kOneNil, {1, 0}},
        ScoreCase{"outcome_draw_is_taken_modulo_a_hundred_close_draw", kClose, 149, kOneNil, {0, 0}},
        // The last leg of a group needs a winner.
        ScoreCase{"last_leg_draw_goes_to_the_weaker_below_ten", kLastLegFar, 9, kOneNil, {0, 1}},
        ScoreCase{"last_leg_draw_goes_to_the_stronger_at_ten", kLastLegFar, 10, kOneNil, {1, 0}},
        ScoreCase{"last_leg_draw_goes_to_the_weaker_at_zero", kLastLegFar, 0, kOneNil, {0, 1}},
        ScoreCase{"last_leg_user_draw_goes_to_the_stronger", kLastLegUser, 39, kOneNil, {0, 1}},
        ScoreCase{"last_leg_close_draw_at_49_goes_to_the_stronger", kLastLegClose, 49, kOneNil, {0, 1}},
        ScoreCase{"last_leg_win_for_the_weaker_stays", kLastLegFar, 21, kOneNil, {0, 1}},
        ScoreCase{"last_leg_win_for_the_stronger_stays", kLastLegFar, 35, kOneNil, {1, 0}}),
    [](const auto& info) { return info.param.name; });

// The goals table, for a win of the home side (far apart, outcome 35) and for a draw (outcome 0).
constexpr uint16_t kHomeWins = 35;
// 0 is below the lower limit of every pair, so it is a draw whatever the strengths, except in a
// last leg.
constexpr uint16_t kDraw = 0;

// The size of the goals draw sets the margin: three goals below 1024, two below 4096 and one from
// there on. Whether it is odd or even sets the loser's goals, so 1000 gives 3-0 and 1023 gives
// 4-1. From 40961 an odd draw gives 3-2, and above 61440 an odd one gives 4-3 and an even one 2-1.
// In a draw both sides take the loser's number: 50001 is 3-2 as a win and 2-2 as a draw. The cases
// stand on both sides of these borders.
INSTANTIATE_TEST_SUITE_P(
    Goals, ScoreFromDraws,
    testing::Values(ScoreCase{"goals_draw_zero_wins_three_nil", kFarHomeStronger, kHomeWins, 0, {3, 0}},
                    ScoreCase{"goals_draw_1000_wins_three_nil", kFarHomeStronger, kHomeWins, 1000, {3, 0}},
                    ScoreCase{"goals_draw_1000_draws_nil_nil", kFarHomeStronger, kDraw, 1000, {0, 0}},
                    ScoreCase{"goals_draw_1023_odd_wins_four_one", kFarHomeStronger, kHomeWins, 1023, {4, 1}},
                    ScoreCase{"goals_draw_1023_odd_draws_one_one", kFarHomeStronger, kDraw, 1023, {1, 1}},
                    ScoreCase{"goals_draw_1024_wins_two_nil", kFarHomeStronger, kHomeWins, 1024, {2, 0}},
                    ScoreCase{"goals_draw_1024_draws_nil_nil", kFarHomeStronger, kDraw, 1024, {0, 0}},
                    ScoreCase{"goals_draw_4095_odd_wins_three_one", kFarHomeStronger, kHomeWins, 4095, {3, 1}},
                    ScoreCase{"goals_draw_4095_odd_draws_one_one", kFarHomeStronger, kDraw, 4095, {1, 1}},
                    ScoreCase{"goals_draw_4096_wins_one_nil", kFarHomeStronger, kHomeWins, 4096, {1, 0}},
                    ScoreCase{"goals_draw_4096_draws_nil_nil", kFarHomeStronger, kDraw, 4096, {0, 0}},
                    ScoreCase{"goals_draw_30000_wins_one_nil", kFarHomeStronger, kHomeWins, 30000, {1, 0}},
                    ScoreCase{"goals_draw_30000_draws_nil_nil", kFarHomeStronger, kDraw, 30000, {0, 0}},
                    ScoreCase{"goals_draw_40959_odd_wins_two_one", kFarHomeStronger, kHomeWins, 40959, {2, 1}},
                    ScoreCase{"goals_draw_40959_odd_draws_one_one", kFarHomeStronger, kDraw, 40959, {1, 1}},
                    ScoreCase{"goals_draw_40960_wins_one_nil", kFarHomeStronger, kHomeWins, 40960, {1, 0}},
                    ScoreCase{"goals_draw_40960_draws_nil_nil", kFarHomeStronger, kDraw, 40960, {0, 0}},
                    ScoreCase{"goals_draw_40961_odd_wins_three_two", kFarHomeStronger, kHomeWins, 40961, {3, 2}},
                    ScoreCase{"goals_draw_40961_odd_draws_two_two", kFarHomeStronger, kDraw, 40961, {2, 2}},
                    ScoreCase{"goals_draw_40962_even_wins_one_nil", kFarHomeStronger, kHomeWins, 40962, {1, 0}},
                    ScoreCase{"goals_draw_50001_odd_wins_three_two", kFarHomeStronger, kHomeWins, 50001, {3, 2}},
                    ScoreCase{"goals_draw_50001_odd_draws_two_two", kFarHomeStronger, kDraw, 50001, {2, 2}},
                    ScoreCase{"goals_draw_61439_odd_wins_three_two", kFarHomeStronger, kHomeWins, 61439, {3, 2}},
                    ScoreCase{"goals_draw_61440_wins_one_nil", kFarHomeStronger, kHomeWins, 61440, {1, 0}},
                    ScoreCase{"goals_draw_61440_draws_nil_nil", kFarHomeStronger, kDraw, 61440, {0, 0}},
                    ScoreCase{"goals_draw_61441_odd_wins_four_three", kFarHomeStronger, kHomeWins, 61441, {4, 3}},
                    ScoreCase{"goals_draw_61441_odd_draws_three_three", kFarHomeStronger, kDraw, 61441, {3, 3}},
                    ScoreCase{"goals_draw_62000_wins_two_one", kFarHomeStronger, kHomeWins, 62000, {2, 1}},
                    ScoreCase{"goals_draw_62000_draws_one_one", kFarHomeStronger, kDraw, 62000, {1, 1}},
                    ScoreCase{"goals_draw_65535_wins_four_three", kFarHomeStronger, kHomeWins, 65535, {4, 3}},
                    ScoreCase{"goals_draw_1000_away_win_three_nil", kFarAwayStronger, kHomeWins, 1000, {0, 3}}),
    [](const auto& info) { return info.param.name; });

// Both draws at once: the outcome, then the goals that the outcome's winner or draw takes from the table.
INSTANTIATE_TEST_SUITE_P(
    OutcomeAndGoals, ScoreFromDraws,
    testing::Values(ScoreCase{"close_draw_two_all", kCloseHomeStronger, 49, 50001, {2, 2}},
                    ScoreCase{"close_home_stronger_wins_three_nil_at_fifty", kCloseHomeStronger, 50, 1000, {3, 0}},
                    ScoreCase{"close_away_weaker_wins_one_nil_below_seventy", kCloseHomeStronger, 69, 30000, {0, 1}},
                    ScoreCase{"level_away_side_wins_two_one_at_seventy", kLevel, 70, 62000, {1, 2}},
                    ScoreCase{"far_away_weaker_wins_three_two_below_thirty_five", kFarHomeStronger, 34, 50001, {2, 3}},
                    ScoreCase{"user_side_outcome_taken_modulo_a_hundred", kUserFar, 139, 2, {0, 0}},
                    ScoreCase{"user_side_far_apart_stronger_wins_at_forty", kUserFar, 40, 30000, {1, 0}},
                    ScoreCase{"user_side_far_apart_weaker_wins_below_sixty", kUserFar, 59, 30000, {0, 1}},
                    ScoreCase{"user_side_far_apart_stronger_wins_at_sixty", kUserFar, 60, 30000, {1, 0}},
                    ScoreCase{"last_leg_draw_to_the_weaker_below_ten_one_nil", kLastLegFar, 9, 5000, {0, 1}},
                    ScoreCase{"last_leg_draw_to_the_stronger_at_ten_one_nil", kLastLegFar, 10, 5000, {1, 0}}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------------------------
// Booking one match for a player.

struct BookingCase {
    // One match for one player: his record before it, what he did in it, and the record that must
    // come out.
    std::string name;
    TournKind kind;
    KddbPlayerStats before;  // the player and team are filled in by the test
    PlayerMatchDeeds deeds;
    // Whether he took part. It is false for a player who was suspended or injured, and his deeds
    // are then ignored.
    bool played;
    KddbPlayerStats after;  // goals, cards, suspension and injury
};

// FootballData is already a test fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second testing::Test.
class BookedMatch : public FootballData, public testing::WithParamInterface<BookingCase> {};

// Goals come last and may be left out, although they are the first field to be set. The player and
// the team are left for the test to fill in.
KddbPlayerStats statsWith(uint8_t yellow, uint8_t red, uint8_t suspension, uint8_t injury, uint16_t goals = 0) {
    KddbPlayerStats stats;
    stats.goals = goals;
    stats.yellowCards = yellow;
    stats.redCards = red;
    stats.suspension = suspension;
    stats.injury = injury;
    return stats;
}

TEST_P(BookedMatch, UpdatesThePlayersRecord) {
    const BookingCase& c = GetParam();
    KDDB_createstats();
    const PlayerId player = reserveOf(kKingsmere);
    KddbPlayerStats before = c.before;
    before.player = player;
    // The record starts with one club and the match is booked for another, so that the change of
    // team can be seen.
    before.team = kKingsmere;
    ASSERT_TRUE(KDDB_putplayerstats(before, player));

    TMCUP state;
    state.kind = c.kind;
    // The result tells whether the player took part. The record is read again afterwards, because
    // the booking changes the stored one and not the copy held here.
    EXPECT_EQ(TOURN_addplayerstats(state, player, kHarrowgate, c.deeds), c.played);

    const KddbPlayerStats after = KDDB_getplayerstats(player);
    EXPECT_EQ(after.team, kHarrowgate) << "the record's team becomes the given team";
    EXPECT_EQ(after.goals, c.after.goals);
    EXPECT_EQ(after.yellowCards, c.after.yellowCards);
    EXPECT_EQ(after.redCards, c.after.redCards);
    EXPECT_EQ(after.suspension, c.after.suspension);
    EXPECT_EQ(after.injury, c.after.injury);
}

// One kind of each sort is enough for most cases, since what matters is whether yellow cards are
// counted towards a suspension, as in cups, or not, as in leagues.
constexpr TournKind kCup = TournKind::ChampionsCup;
constexpr TournKind kLeague = TournKind::AlbriaLeague;

// A red card suspends for one match in a league and in a cup. In a cup a new yellow card also does
// so when it makes the total even: from 1 to 2 and from 3 to 4, but not from 2 to 3. A player who
// sits out gains nothing from his deeds, and both of his counts go down by one: a suspension of 2
// with an injury of 1 becomes 1 and 0.
INSTANTIATE_TEST_SUITE_P(
    Bookings, BookedMatch,
    // statsWith(yellow, red, suspension, injury, goals); deeds {goals, yellow, red, injury}.
    testing::Values(
        BookingCase{"available_player_adds_his_goals",
                    kLeague,
                    statsWith(0, 0, 0, 0, 3),
                    {2, 0, 0, 0},
                    true,
                    statsWith(0, 0, 0, 0, 5)},
        BookingCase{"available_player_takes_the_injury",
                    kLeague,
                    statsWith(0, 0, 0, 0, 1),
                    {0, 0, 0, 2},
                    true,
                    statsWith(0, 0, 0, 2, 1)},
        BookingCase{"league_red_card_suspends",
                    kLeague,
                    statsWith(0, 0, 0, 0, 1),
                    {0, 0, 1, 0},
                    true,
                    statsWith(0, 1, 1, 0, 1)},
        BookingCase{"league_second_yellow_does_not_suspend",
                    kLeague,
                    statsWith(1, 0, 0, 0),
                    {0, 1, 0, 0},
                    true,
                    statsWith(2, 0, 0, 0)},
        BookingCase{"super_league_second_yellow_does_not_suspend",
                    TournKind::SuperLeague,
                    statsWith(1, 0, 0, 0),
                    {0, 1, 0, 0},
                    true,
                    statsWith(2, 0, 0, 0)},
        BookingCase{"custom_league_second_yellow_does_not_suspend",
                    TournKind::CustomLeague,
                    statsWith(1, 0, 0, 0),
                    {0, 1, 0, 0},
                    true,
                    statsWith(2, 0, 0, 0)},
        BookingCase{
            "cup_red_card_suspends", kCup, statsWith(0, 0, 0, 0, 1), {0, 0, 1, 0}, true, statsWith(0, 1, 1, 0, 1)},
        BookingCase{"cup_first_yellow_does_not_suspend",
                    kCup,
                    statsWith(0, 0, 0, 0, 1),
                    {0, 1, 0, 0},
                    true,
                    statsWith(1, 0, 0, 0, 1)},
        BookingCase{
            "cup_second_yellow_suspends", kCup, statsWith(1, 0, 0, 0, 1), {0, 1, 0, 0}, true, statsWith(2, 0, 1, 0, 1)},
        BookingCase{"cup_third_yellow_does_not_suspend",
                    kCup,
                    statsWith(2, 0, 0, 0, 1),
                    {0, 1, 0, 0},
                    true,
                    statsWith(3, 0, 0, 0, 1)},
        BookingCase{
            "cup_fourth_yellow_suspends", kCup, statsWith(3, 0, 0, 0, 1), {0, 1, 0, 0}, true, statsWith(4, 0, 1, 0, 1)},
        BookingCase{"cup_odd_yellows_without_a_new_one_do_not_suspend",
                    kCup,
                    statsWith(1, 0, 0, 0, 1),
                    {1, 0, 0, 0},
                    true,
                    statsWith(1, 0, 0, 0, 2)},
        BookingCase{"paired_cup_second_yellow_suspends",
                    TournKind::PairedCup,
                    statsWith(1, 0, 0, 0, 1),
                    {0, 1, 0, 0},
                    true,
                    statsWith(2, 0, 1, 0, 1)},
        BookingCase{"open_cup_second_yellow_suspends",
                    TournKind::OpenCup,
                    statsWith(1, 0, 0, 0, 1),
                    {0, 1, 0, 0},
                    true,
                    statsWith(2, 0, 1, 0, 1)},
        BookingCase{"custom_cup_second_yellow_suspends",
                    TournKind::CustomCup,
                    statsWith(1, 0, 0, 0, 1),
                    {0, 1, 0, 0},
                    true,
                    statsWith(2, 0, 1, 0, 1)},
        BookingCase{"suspended_player_sits_out_and_serves_one",
                    kCup,
                    statsWith(1, 1, 1, 0),
                    {2, 1, 1, 2},
                    false,
                    statsWith(1, 1, 0, 0)},
        BookingCase{"injured_player_sits_out_and_heals_one",
                    kLeague,
                    statsWith(0, 0, 0, 3, 4),
                    {1, 0, 0, 1},
                    false,
                    statsWith(0, 0, 0, 2, 4)},
        BookingCase{"suspended_and_injured_both_count_down",
                    kLeague,
                    statsWith(0, 1, 2, 1, 4),
                    {1, 1, 1, 1},
                    false,
                    statsWith(0, 1, 1, 0, 4)}),
    [](const auto& info) { return info.param.name; });

// The deeds hold goals, both cards and an injury, each of which would change an ordinary record,
// and the suspension would otherwise count down. A blocked record must take none of it.
TEST_F(FootballData, BlockedPlayerRecordStaysUnchanged) {
    KDDB_createstats();
    const PlayerId player = reserveOf(kKingsmere);
    KddbPlayerStats before = statsWith(1, 1, kBlockedSuspension, 0, 2);
    before.player = player;
    before.team = kKingsmere;
    before.blocked = true;
    ASSERT_TRUE(KDDB_putplayerstats(before, player));
    // The record is compared with what was read back after storing, so whatever the store itself
    // does to it plays no part in the result.
    const KddbPlayerStats stored = KDDB_getplayerstats(player);

    TMCUP state;
    state.kind = kCup;
    TOURN_addplayerstats(state, player, kKingsmere, {3, 1, 1, 2});

    EXPECT_EQ(KDDB_getplayerstats(player), stored);
}

// ---------------------------------------------------------------------------------------------------------------
// The draws after a simulated fixture: for each side, home first, one for the booking, one a goal, one for an
// injury and 25 for the squad places, the first of which is kept as the stored random word.

class SimulatedStats : public FootballData {
protected:
    // Makes a league without a user's club and takes a match with Kingsmere at home. The goals are
    // then fixed at 2-1, because each goal costs one draw and the positions of all later draws
    // depend on their number.
    void SetUp() override {
        KDDB_createstats();
        ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::AlbriaLeague, {})));
        TournFixture* found = nullptr;
        // The loop's name hides the member of the same name. The member is filled in after the
        // loop, as a copy, so the goals set there do not reach the league's own fixture.
        for (TournFixture& fixture : cup().competition.stage.fixtures) {
            if (fixture.home == kKingsmere) {
                found = &fixture;
                break;
            }
        }
        ASSERT_NE(found, nullptr);
        fixture = *found;
        fixture.homeGoals = 2;
        fixture.awayGoals = 1;
    }

    // Tells which numbers the generator will give next without moving it. The state is copied into
    // a scratch tournament and the draws are made there, so the simulation that follows sees the
    // same numbers.
    std::vector<uint16_t> upcomingDraws(int count) {
        TMCUP copy;
        copy.random = cup().random;
        std::vector<uint16_t> draws;
        for (int i = 0; i < count; ++i) draws.push_back(TOURN_random(copy));
        return draws;
    }

    // The players who can be drawn as scorers, booked or injured: those in places 7 to 16 of the
    // first set of the sheet, without the empty places. Their order matters, because a draw picks
    // one by its remainder after division by their number.
    static std::vector<PlayerId> candidatesOf(TeamId team) {
        const KddbTeamSheet sheet = KDDB_getteamsheet(team).value();
        std::vector<PlayerId> candidates;
        for (int place = 7; place < 17; ++place) {
            if (sheet.sets[0].slots[place].player != kNoPlayerId)
                candidates.push_back(sheet.sets[0].slots[place].player);
        }
        return candidates;
    }

    // The player's position in the squad tells which of the side's 25 squad values is his. For a
    // player who is not in the squad the result is the squad's size, which is no valid place.
    static int squadPlaceOf(TeamId team, PlayerId player) {
        const KddbTeamInfo info = KDDB_getteaminfo(team).value();
        const auto players = info.players();
        return static_cast<int>(std::ranges::find(players, player) - players.begin());
    }

    // Home: 1 + 2 + 1 + 25; away: 1 + 1 + 1 + 25.
    static constexpr int kDrawsOfTheFixture = 29 + 28;
    TournFixture fixture;
};

TEST_F(SimulatedStats, ScorersBookingAndStoredWordComeFromTheDraws) {
    // The draws and the candidates are taken before the simulation, while the generator still
    // stands where the simulation will begin.
    const std::vector<uint16_t> draws = upcomingDraws(kDrawsOfTheFixture);
    const std::vector<PlayerId> home = candidatesOf(fixture.home);
    const std::vector<PlayerId> away = candidatesOf(fixture.away);
    ASSERT_FALSE(home.empty());
    ASSERT_FALSE(away.empty());
    cup().replaying = false;
    TOURN_simulatestats(cup(), fixture);

    // Home: booking draws[0], goals draws[1] and draws[2], injury draws[3], squad values draws[4..28].
    const PlayerId firstScorer = home[draws[1] % home.size()];
    const PlayerId secondScorer = home[draws[2] % home.size()];
    // Both goals can fall to the same player. His count is then 2, and both checks look at the
    // same record.
    EXPECT_EQ(KDDB_getplayerstats(firstScorer).goals, firstScorer == secondScorer ? 2 : 1);
    EXPECT_EQ(KDDB_getplayerstats(secondScorer).goals, firstScorer == secondScorer ? 2 : 1);
    // Away: booking draws[29], goal draws[30], injury draws[31], squad values draws[32..56].
    const PlayerId awayScorer = away[draws[30] % away.size()];
    EXPECT_EQ(KDDB_getplayerstats(awayScorer).goals, 1);

    const PlayerId homeBooked = home[draws[0] % home.size()];
    // The draw for the booking chooses the player, and the value of his own squad place chooses
    // the card. For a player in place 5 of the home squad that is draws[9]. Below 3276, about one
    // value in twenty, the card is red, otherwise yellow.
    const uint16_t homeValue = draws[4 + squadPlaceOf(fixture.home, homeBooked)];
    const KddbPlayerStats homeCard = KDDB_getplayerstats(homeBooked);
    EXPECT_EQ(homeCard.yellowCards, homeValue >= 3276 ? 1 : 0);
    EXPECT_EQ(homeCard.redCards, homeValue >= 3276 ? 0 : 1);

    const PlayerId awayBooked = away[draws[29] % away.size()];
    // The away side's draws start at 29, one later than they would after a home side with a single
    // goal. Three draws for the booking, the goal and the injury put its squad values at 32.
    const uint16_t awayValue = draws[32 + squadPlaceOf(fixture.away, awayBooked)];
    const KddbPlayerStats awayCard = KDDB_getplayerstats(awayBooked);
    EXPECT_EQ(awayCard.yellowCards, awayValue >= 3276 ? 1 : 0);
    EXPECT_EQ(awayCard.redCards, awayValue >= 3276 ? 0 : 1);

    // Each side stores its first squad value in the same place, so the home side's draws[4] has
    // been replaced by the time the simulation ends.
    EXPECT_EQ(cup().storedRandom, draws[32]) << "the first squad value of the away side is drawn last";
}

TEST_F(SimulatedStats, InjuryDrawBelow3276InjuresACandidate) {
    // Move the generator on until the home side's injury draw (the fourth) is below 3276.
    std::vector<uint16_t> draws = upcomingDraws(kDrawsOfTheFixture);
    // Each try moves the generator on by one number, so the old draws[4] becomes the new draws[3].
    // About one number in twenty is small enough, which makes 2000 tries ample, and the check
    // after the loop stops the test if none was found.
    for (int tries = 0; draws[3] >= 3276 && tries < 2000; ++tries) {
        TOURN_random(cup());
        draws = upcomingDraws(kDrawsOfTheFixture);
    }
    ASSERT_LT(draws[3], 3276);
    const std::vector<PlayerId> home = candidatesOf(fixture.home);
    ASSERT_FALSE(home.empty());
    cup().replaying = false;
    TOURN_simulatestats(cup(), fixture);

    const PlayerId injured = home[draws[3] % home.size()];
    // The draw that decides on the injury also picks the player and the length. A remainder of 0
    // after division by three counts as 1, so the injury lasts 1 or 2 matches: 3273 gives 1, 3274
    // gives 1 and 3275 gives 2.
    const int length = draws[3] % 3 == 0 ? 1 : draws[3] % 3;
    EXPECT_EQ(KDDB_getplayerstats(injured).injury, length);
}

TEST_F(SimulatedStats, InjuryDrawOf3276OrMoreInjuresNobody) {
    std::vector<uint16_t> draws = upcomingDraws(kDrawsOfTheFixture);
    // Both sides' injury draws have to be large at the same time. The away side's is the 32nd,
    // after the 29 of the home side and its own booking and goal.
    for (int tries = 0; (draws[3] < 3276 || draws[31] < 3276) && tries < 2000; ++tries) {
        TOURN_random(cup());
        draws = upcomingDraws(kDrawsOfTheFixture);
    }
    ASSERT_GE(draws[3], 3276);
    ASSERT_GE(draws[31], 3276);
    cup().replaying = false;
    TOURN_simulatestats(cup(), fixture);
    for (TeamId team : {fixture.home, fixture.away}) {
        const KddbTeamInfo info = KDDB_getteaminfo(team).value();
        // The whole squads are searched and not just the candidates, so that an injury given to a
        // player in another place would be found too.
        for (PlayerId player : info.players()) {
            EXPECT_EQ(KDDB_getplayerstats(player).injury, 0) << "player " << player;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Awarding a user's fixture when a side cannot field seven.

struct ForfeitCase {
    // How many players each side has left, and the result that this must lead to. The goals are
    // looked at only when the match is awarded.
    std::string name;
    int homePlayers;  // who may play, and so the named places of the 17
    int awayPlayers;
    bool awarded;
    uint8_t homeGoals;
    uint8_t awayGoals;
};

// Sets up squads that are short of players by suspending some, and so reaches the award through
// the same records that a season would leave.
class Forfeit : public FootballData, public testing::WithParamInterface<ForfeitCase> {
protected:
    // Leaves the team only `count` players who may play: the rest of the squad is suspended.
    static void keepPlayable(TeamId team, int count) {
        const KddbTeamInfo info = KDDB_getteaminfo(team).value();
        // The first players of the squad stay free and those from place count on are suspended. A
        // count of 0 leaves nobody, as in the case of eleven against none.
        for (size_t place = count; place < info.players().size(); ++place) {
            KddbPlayerStats stats;
            stats.player = info.players()[place];
            stats.team = team;
            // One match is enough to keep a player out of this fixture.
            stats.suspension = 1;
            KDDB_putplayerstats(stats, stats.player);
        }
    }
};

TEST_P(Forfeit, AwardsTheFixtureToTheSideThatCanFieldSeven) {
    const ForfeitCase& c = GetParam();
    KDDB_createstats();
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::AlbriaLeague, {kKingsmere})));
    TournFixture* found = nullptr;
    for (TournFixture& fixture : cup().competition.stage.fixtures) {
        if (fixture.home == kKingsmere) {
            found = &fixture;
            break;
        }
    }
    ASSERT_NE(found, nullptr);
    // A reference to the league's own fixture, so the award is written where the season would read
    // it.
    TournFixture& fixture = *found;
    keepPlayable(fixture.home, c.homePlayers);
    keepPlayable(fixture.away, c.awayPlayers);
    // Makes sure that the suspensions had the effect that the case needs. Without this a wrong
    // count would look like a wrong award.
    ASSERT_EQ(TOURN_squadcount(fixture.home), c.homePlayers) << "places of the 17 that hold a player";
    ASSERT_EQ(TOURN_squadcount(fixture.away), c.awayPlayers);

    // The generator's state is kept so that the end can show it unmoved, whether or not the match
    // was awarded. A draw used up here would shift the results of all later fixtures.
    const TournRandomState before = cup().random;
    EXPECT_EQ(TOURN_forfeit(cup(), fixture), c.awarded);
    // Without an award the goals are not looked at, since the match is still to be played.
    if (c.awarded) {
        EXPECT_EQ(fixture.homeGoals, c.homeGoals);
        EXPECT_EQ(fixture.awayGoals, c.awayGoals);
    }
    EXPECT_EQ(cup().random, before) << "an award draws nothing";
}

// Seven players are enough and six are not. A side that has seven wins 2-0 against one that has
// not, at home or away, and when both are short the match ends 0-0.
INSTANTIATE_TEST_SUITE_P(Sides, Forfeit,
                         testing::Values(ForfeitCase{"both_seven_no_award", 7, 7, false, 0, 0},
                                         ForfeitCase{"both_eleven_no_award", 11, 11, false, 0, 0},
                                         ForfeitCase{"both_six_nil_nil", 6, 6, true, 0, 0},
                                         ForfeitCase{"home_seven_away_six_two_nil", 7, 6, true, 2, 0},
                                         ForfeitCase{"home_six_away_seven_nil_two", 6, 7, true, 0, 2},
                                         ForfeitCase{"home_eleven_away_none_two_nil", 11, 0, true, 2, 0}),
                         [](const auto& info) { return info.param.name; });

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// The play loop.

int hookCalls = 0;
// The count is kept outside the function because a plain function has no state of its own to hold
// it.
void countHook() {
    ++hookCalls;
}

class PlayLoop : public FootballData {
protected:
    void SetUp() override {
        KDDB_createstats();
        ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::AlbriaLeague, {kKingsmere})));
        // The count outlives a single test, so it starts from 0 again for each.
        hookCalls = 0;
    }
};

TEST_F(PlayLoop, SimulatingCallsTheHookThenDrawsTwoAndTheStatistics) {
    TOURN_sethook(cup(), countHook);
    ASSERT_TRUE(TOURN_findnextfixture(cup()));
    // The earliest fixture is the current one; it is the computer's when the user's club is not in it.
    TournStage& stage = cup().competition.stage;
    // dateOrder holds positions in the list of fixtures, so its first entry leads to the match
    // with the earliest date.
    TournFixture* computerFixture = &stage.fixtures[stage.dateOrder.front()];
    ASSERT_FALSE(computerFixture->user);
    ASSERT_NE(computerFixture, nullptr);
    TMCUP copy;
    // The copy is taken just before the simulation and then moved on by hand. The two generators
    // can agree at the end only if they started from the same state.
    copy.random = cup().random;
    TOURN_simulate(cup(), *computerFixture);
    EXPECT_EQ(hookCalls, 1);
    // Two for the score; then per side 1 + its goals + 1 + 25.
    const int draws = 2 + 27 + computerFixture->homeGoals + 27 + computerFixture->awayGoals;
    // The goals are read after the simulation, since each of them cost one more draw. A match that
    // ends 1-0 takes 2 + 27 + 1 + 27 + 0 = 57 draws.
    for (int i = 0; i < draws; ++i) TOURN_random(copy);
    // Equal states mean that the simulation used exactly this many numbers. One more or one fewer
    // would change all the results that follow from the same start.
    EXPECT_EQ(cup().random, copy.random) << draws << " draws";
}
