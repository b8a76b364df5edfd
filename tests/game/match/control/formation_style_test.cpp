#include "game/match/control/formation_state.h"
#include "game/match/control/formations.h"
#include "game/match/control/places.h"
#include "game/match/engine/event_log.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int32_t kFiveASide = 14;
constexpr uint32_t kPeriodSeconds = 2700;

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
        matchlog.score[1 - teamIndex] = now.theirs;
        matchclock.periodkind = now.period;
        matchclock.periodlength = kPeriodSeconds;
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
    TeamStyle style;
};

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
    for (const auto& c : kFromTheRecord) EXPECT_EQ(FORM_styleindex(c.byte), c.formation) << "byte " << c.byte;
}

TEST_F(FormationStyles, ComputerTeamsGiveUpTheLinesOfTheirFormationsOrder) {
    for (teamIndex = 0; teamIndex < kTeamCount; ++teamIndex) {
        for (const ReductionCase& c : kReductionCases) {
            SCOPED_TRACE(testing::Message() << c.name << ", team " << teamIndex);
            team().formation = c.formation;
            set(c.now, c.players);
            EXPECT_EQ(adjusted(), c.style);
        }
    }
    teamIndex = 0;
}

// In the last five minutes of the second half a leading team pulls a man back; in the last minute a trailing team
// pushes one forward. A line gives only when it has three, and takes only while it has fewer than five.
constexpr ReductionCase kLateCases[] = {
    {"behind in the last minute", 5, 11, {0, 1, PeriodKind::SecondHalf, 60}, {1, 0, 3, 4, 3}},
    {"behind a second earlier", 5, 11, {0, 1, PeriodKind::SecondHalf, 61}, {1, 0, 4, 4, 2}},
    {"ahead in the last five minutes", 5, 11, {1, 0, PeriodKind::SecondHalf, 299}, {1, 0, 5, 3, 2}},
    {"ahead a second earlier", 5, 11, {1, 0, PeriodKind::SecondHalf, 300}, {1, 0, 4, 4, 2}},
    {"level", 5, 11, {0, 0, PeriodKind::SecondHalf, 30}, {1, 0, 4, 4, 2}},
    {"the first half", 5, 11, {0, 1, PeriodKind::FirstHalf, 30}, {1, 0, 4, 4, 2}},
    {"a target-score game", 5, 11, {0, 1, PeriodKind::SecondHalf, 30, GameType::TargetScore}, {1, 0, 4, 4, 2}},
    {"five-a-side", kFiveASide, 11, {0, 1, PeriodKind::SecondHalf, 30}, {1, 0, 1, 1, 2}},
    {"a defence of two gives nobody", 11, 11, {0, 1, PeriodKind::SecondHalf, 30}, {1, 0, 2, 3, 5}},
    {"a full attack takes a midfielder", 12, 11, {0, 1, PeriodKind::SecondHalf, 30}, {1, 0, 2, 3, 5}},
    {"the midfield gives to the defence", 2, 11, {1, 0, PeriodKind::SecondHalf, 30}, {1, 1, 4, 4, 1}},
    // The sweeper counts with the defenders: a sweeper and four make a full defence, and the man stays in midfield.
    {"a sweeper and four defenders take nobody", 1, 11, {1, 0, PeriodKind::SecondHalf, 30}, {1, 1, 4, 3, 2}},
    {"a sweeper and three defenders take one", 3, 11, {1, 0, PeriodKind::SecondHalf, 30}, {1, 1, 4, 3, 2}},
};

TEST_F(FormationStyles, ChaseOrHoldAResultLateInTheMatch) {
    for (const ReductionCase& c : kLateCases) {
        SCOPED_TRACE(c.name);
        teamshapes = {};
        team().formation = c.formation;
        set(c.now, c.players);
        EXPECT_EQ(adjusted(), c.style);
    }
}

TEST_F(FormationStyles, MakeEachLateChangeOnce) {
    team().formation = 5;
    set({0, 1, PeriodKind::SecondHalf, 30}, 11);
    EXPECT_EQ(adjusted(), (TeamStyle{1, 0, 3, 4, 3}));
    EXPECT_EQ(adjusted(), (TeamStyle{1, 0, 4, 4, 2}));
    set({2, 1, PeriodKind::SecondHalf, 20}, 11);
    EXPECT_EQ(adjusted(), (TeamStyle{1, 0, 5, 3, 2}));
    EXPECT_EQ(adjusted(), (TeamStyle{1, 0, 4, 4, 2}));
}

// A human's own shape stands, unless he lets the computer manage: then each line is brought up to its least and the
// men come from the lines with most to spare, visited in a fixed order.
struct ManagedCase {
    const char* name;
    bool managed;
    int32_t players;
    ScoreAndClock now;
    TeamStyle before;
    TeamStyle after;
};

constexpr ManagedCase kManagedCases[] = {
    {"his own choice", false, 10, {}, {1, 1, 4, 1, 3}, {1, 1, 4, 1, 3}},
    {"a midfielder from the defence", true, 10, {}, {1, 1, 4, 1, 3}, {1, 1, 3, 2, 3}},
    {"behind, the sweeper before the midfield", true, 10, {0, 1}, {1, 1, 5, 2, 1}, {1, 0, 5, 3, 1}},
    {"the forwards after two lines with none to spare", true, 9, {}, {1, 0, 3, 0, 5}, {1, 0, 3, 2, 3}},
    {"seven play the small-side shape", true, 7, {}, {1, 1, 2, 2, 1}, {1, 0, 2, 2, 2}},
    // With too few men on the sheet to spare any, the lines are only filled: nobody is taken away (taking men who are
    // not there would never bring the lines up to their least, and the levelling would never end).
    {"behind, too few to spare", true, 10, {0, 1}, {1, 0, 2, 2, 0}, {1, 0, 3, 3, 1}},
    {"not behind, too few to spare", true, 9, {}, {1, 0, 1, 1, 1}, {1, 0, 3, 2, 2}},
};

TEST_F(FormationStyles, ManagedHumanTeamsKeepEveryLineManned) {
    for (const ManagedCase& c : kManagedCases) {
        SCOPED_TRACE(c.name);
        team().humancount = 1;
        team().setup().computercontrolled = c.managed;
        set(c.now, c.players);
        currentTactics(team()).style = c.before;
        EXPECT_EQ(adjusted(), c.after);
    }
}

}  // namespace
