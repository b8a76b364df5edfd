/*
 * Puts a team into a given formation, score and number of players, has FORM_adjuststyle work out
 * its style, and compares the counts left in each line. Inputs and result both pass through the
 * shared match state: set() writes the score, clock, game type and player count, the test writes
 * the formation itself, and adjusted() runs the adjustment and reads the style back from the
 * team's current tactics. The file's teamIndex decides which team all of these act on, so it must
 * name a real team before any of them is called.
 */
#include "game/match/control/formation_state.h"
#include "game/match/control/formations.h"
#include "game/match/control/places.h"
#include "game/match/engine/event_log.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Also the last index of the formation table below, which is why that table has kFiveASide + 1
// rows and the loop over it includes this value.
constexpr int32_t kFiveASide = 14;
constexpr uint32_t kPeriodSeconds = 2700;

// An empty {} means level at 0-0 with the whole first half of a friendly to play. The score comes
// first, so {0, 1} is enough to put the team a goal behind.
struct ScoreAndClock {
    uint32_t ours = 0;
    uint32_t theirs = 0;
    PeriodKind period = PeriodKind::FirstHalf;
    uint32_t secondsLeft = kPeriodSeconds;
    GameType game = GameType::Friendly;
};

// The team whose style is adjusted.
int teamIndex = 0;

class FormationStyles : public MatchTest {
protected:
    void SetUp() override { startMatch(); }

    static MatchTeam& team() { return matchteams[teamIndex]; }

    static void set(const ScoreAndClock& now, int32_t players) {
        matchlog.score[teamIndex] = now.ours;
        // Picks the opponent, which works only while teamIndex is 0 or 1.
        matchlog.score[1 - teamIndex] = now.theirs;
        matchclock.periodkind = now.period;
        matchclock.periodlength = kPeriodSeconds;
        // The clock counts time played, so the time left is turned round: 2700 left gives 0. The
        // subtraction is unsigned, so secondsLeft must not exceed the period length.
        matchclock.periodseconds = kPeriodSeconds - now.secondsLeft;
        matchsettings.gametype = now.game;
        team().playerCount = players;
    }

    static TeamStyle adjusted() {
        FORM_adjuststyle(team().index);
        return currentTactics(team()).style;
    }
};

// A computer's team starts from its formation and gives up the lines of the formation's order, which differs when it
// is behind; with fewer than eight it plays a fixed small-side shape.
struct ReductionCase {
    const char* name;
    int32_t formation;
    int32_t players;
    ScoreAndClock now;
    // Counts from the back: goalkeeper, sweeper, defenders, midfielders, forwards. They add up to
    // the players in the row, and counts left out are zero, so {1, 0, 2} is a side of three.
    TeamStyle style;
};

// Each row is the formation's full style less the men lost. Formation 1 starts as {1, 1, 4, 3, 2}:
// with ten it gives up a forward when level but a defender when behind, and with nine and behind
// the sweeper goes too.
constexpr ReductionCase kReductionCases[] = {
    {"eleven keep the formation", 0, 11, {}, {1, 1, 4, 4, 1}},
    {"the first man lost", 0, 10, {}, {1, 1, 4, 3, 1}},
    {"level is not behind", 1, 10, {1, 1}, {1, 1, 4, 3, 1}},
    {"behind loses a defender first", 1, 10, {0, 1}, {1, 1, 3, 3, 2}},
    {"behind, then the sweeper", 1, 9, {0, 1}, {1, 0, 3, 3, 2}},
    {"three lost when ahead", 0, 8, {2, 1}, {1, 1, 3, 3, 0}},
    {"three lost when behind", 0, 8, {0, 1}, {1, 0, 3, 3, 1}},
    {"a formation that loses a forward when behind", 13, 8, {0, 1}, {1, 0, 2, 2, 3}},
    {"a formation with a sweeper to give", 2, 9, {0, 2}, {1, 0, 3, 4, 1}},
    {"no sweeper to give", 5, 10, {0, 1}, {1, 0, 4, 3, 2}},
    {"seven play the small-side shape", 0, 7, {}, {1, 0, 2, 2, 2}},
    {"six", 0, 6, {}, {1, 0, 2, 2, 1}},
    {"five", 0, 5, {}, {1, 0, 1, 2, 1}},
    {"three", 0, 3, {}, {1, 0, 2}},
    {"two", 0, 2, {}, {1, 0, 1}},
    {"one", 0, 1, {}, {1}},
    {"none", 0, 0, {}, {}},
    {"five-a-side with five", kFiveASide, 5, {}, {1, 0, 1, 1, 2}},
    {"five-a-side with four", kFiveASide, 4, {}, {1, 0, 2, 1}},
};

TEST_F(FormationStyles, ComputerTeamsWithElevenPlayTheStyleOfTheirFormation) {
    constexpr std::array<TeamStyle, kFiveASide + 1> kByFormation = {{{1, 1, 4, 4, 1},
                                                                     {1, 1, 4, 3, 2},
                                                                     {1, 1, 3, 5, 1},
                                                                     {1, 1, 3, 4, 2},
                                                                     {1, 1, 3, 3, 3},
                                                                     {1, 0, 4, 4, 2},
                                                                     {1, 0, 4, 3, 3},
                                                                     {1, 0, 3, 5, 2},
                                                                     {1, 0, 3, 4, 3},
                                                                     {1, 0, 4, 5, 1},
                                                                     {1, 1, 2, 5, 2},
                                                                     {1, 0, 2, 3, 5},
                                                                     {1, 0, 3, 2, 5},
                                                                     {1, 0, 4, 2, 4},
                                                                     {1, 0, 1, 1, 2}}};
    // All formations are given eleven players, yet the five-a-side row still expects a style of
    // five.
    for (int32_t formation = 0; formation <= kFiveASide; ++formation) {
        SCOPED_TRACE(testing::Message() << "formation " << formation);
        team().formation = formation;
        set({}, kPlayersPerTeam);
        EXPECT_EQ(adjusted(), kByFormation[formation]);
    }
    // The team record's formation byte is the formation, and one outside the list plays 4-4-2.
    constexpr struct {
        int32_t byte;
        int32_t formation;
    } kFromTheRecord[] = {{-1, 5}, {0, 0}, {kFiveASide, kFiveASide}, {kFiveASide + 1, 5}};
    // Index 5 is the {1, 0, 4, 4, 2} row above. The cases sit on both edges of the list: 0 and 14
    // are kept, -1 and 15 fall back to 5.
    for (const auto& c : kFromTheRecord) EXPECT_EQ(FORM_styleindex(c.byte), c.formation) << "byte " << c.byte;
}

TEST_F(FormationStyles, ComputerTeamsGiveUpTheLinesOfTheirFormationsOrder) {
    // The loop counter is the shared teamIndex itself, so team(), set() and adjusted() follow it
    // from one side to the other.
    for (teamIndex = 0; teamIndex < kTeamCount; ++teamIndex) {
        for (const ReductionCase& c : kReductionCases) {
            SCOPED_TRACE(testing::Message() << c.name << ", team " << teamIndex);
            team().formation = c.formation;
            set(c.now, c.players);
            EXPECT_EQ(adjusted(), c.style);
        }
    }
    // The loop leaves teamIndex at kTeamCount, one past the last team, and it outlives this test,
    // so a later one would index outside the teams.
    teamIndex = 0;
}

}  // namespace
