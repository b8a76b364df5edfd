// The state of a tournament. It holds one competition, which is played in stages; the current stage is a set of
// groups, each a league table or one knock-out tie, and each owning a run of the stage's fixtures. Screens may read
// everything here. Nothing in it is stored: a saved tournament is rebuilt and replayed. Main thread only.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "game/data/tournament/description.h"
#include "game/data/tournament/templates.h"

constexpr int kMaxTournGroups = 32;
constexpr int kMaxStageFixtures = 1985;
constexpr int kMaxParticipants = 40;

struct TournFixture {
    TeamId home = kNoTeamId;
    TeamId away = kNoTeamId;
    uint16_t number = 0;  // within its group
    uint8_t group = 0;
    uint8_t homeGoals = 0;
    uint8_t awayGoals = 0;
    bool user = false;  // a person plays it
    bool played = false;
    TournDate date{};
    uint8_t hour = 0;
    uint8_t minute = 0;
    TimeOfDay light = TimeOfDay::Day;

    bool operator==(const TournFixture&) const = default;
};

struct TournTableRow {
    TeamId team = kNoTeamId;
    int headToHead = 0;  // means something only while the table is being ranked
    int played = 0;
    int won = 0;
    int wonAway = 0;
    int lost = 0;
    int drawn = 0;
    int points = 0;
    int goalsFor = 0;
    int goalsAgainst = 0;
    int homeGoals = 0;
    int awayGoals = 0;

    bool operator==(const TournTableRow&) const = default;
};

enum class TournFormat : uint8_t {
    None = 0,
    Groups = 1,
    KnockOut = 2,
    QualifyingTies = 3,
    League = 4,
    // The rest are single matches without fixtures.
    Friendly = 5,
    Demonstration = 6,
    Celebration = 7,
    Training = 8,
    ShootOut = 9,
};

enum class TournRound : uint8_t {
    None = 0,
    RoundOf32 = '4',
    RoundOf16 = '5',
    QuarterFinal = '6',
    SemiFinal = '7',
    Final = '9',
};

// By the number of first-round ties.
enum class TournBracket : uint8_t { None = 0, One = ':', Two = ';', Four = '<', Eight = '=', Sixteen = '>' };

constexpr int firstRoundTies(TournBracket bracket) {
    if (bracket == TournBracket::None) return 0;
    return 1 << (static_cast<int>(bracket) - static_cast<int>(TournBracket::One));
}

// In each, the row with more goes higher.
enum class TieBreak : uint8_t {
    GoalsFor = 22,
    HomeGoals = 23,
    AwayGoals = 24,
    AwayGoalsDoubled = 25,
    NoEffect = 26,
    GoalDifference = 27,
    Wins = 28,
    AwayWins = 29,
    HeadToHead = 30,
    UserOrder = 31,  // the earlier among the user's teams; no later rule is tried
};

// How a group's last match ends when it is level.
enum class TournDecider : uint8_t { None = 0, SingleLeg = 33, Aggregate = 34, PlayOn = 35, Friendly = 36 };

// Who goes from a group to the next stage. Without a destination group he is a wildcard.
struct QualifierRule {
    int row = 0;
    std::optional<int> destination;
};

struct TournGroup {
    int size = 0;
    int meetings = 0;  // of each pair
    int winPoints = 0;
    int drawPoints = 0;
    int lossPoints = 0;
    TournTemplate calendar = TournTemplate::League;
    GroupId databaseGroup = kNoGroupId;  // where its teams come from, if anywhere
    bool drawsFromTeamPool = false;
    bool takesCarriedTeam = false;
    TournRound round = TournRound::None;
    TournDecider decider = TournDecider::None;
    std::vector<TieBreak> tieBreaks;
    std::vector<QualifierRule> qualifiers;
    std::vector<int> secondQualifierRows;  // a team that can still reach one of these is not yet out
    std::optional<int> passRow;            // its team is carried over

    bool active = false;  // a knock-out tie whose teams are known
    std::vector<TeamId> teams;
    std::vector<TournTableRow> rows;  // ranked after every result
    int firstFixture = 0;
    int fixtureCount = 0;
    int fixturesPlayed = 0;

    bool complete() const { return fixturesPlayed >= fixtureCount; }
    bool onLastFixture() const { return fixturesPlayed == fixtureCount - 1; }
    int matchesPerTeam() const { return (size - 1) * meetings; }
    TeamId slot(int index) const { return index < std::ssize(teams) ? teams[index] : kNoTeamId; }
};

struct TournStage {
    TournFormat format = TournFormat::None;
    TournBracket bracket = TournBracket::None;
    bool usesTemplates = false;  // otherwise fixtures come from the round robin
    int groupCount = 0;          // of a knock-out, the ties drawn so far
    std::array<TournGroup, kMaxTournGroups> groups;
    std::vector<TournFixture> fixtures;
    std::vector<int> dateOrder;  // the fixtures, earliest first
    int currentGroup = 0;
    int currentFixture = 0;

    std::span<TournGroup> drawnGroups() { return std::span(groups).first(groupCount); }
    std::span<const TournGroup> drawnGroups() const { return std::span(groups).first(groupCount); }
    std::span<const TournFixture> fixturesOf(const TournGroup& group) const {
        return std::span(fixtures).subspan(group.firstFixture, group.fixtureCount);
    }
    bool hasFixtures() const { return format != TournFormat::None && format < TournFormat::Friendly; }
};

struct TournPoolEntry {
    TeamId team = kNoTeamId;
    int row = 0;
    std::optional<int> destination;
    bool placed = false;
};

struct TournUserTeam {
    TeamId team = kNoTeamId;
    bool out = false;  // can no longer reach a qualifying place
};

struct TournCompetition {
    int stageCount = 0;
    int currentStage = 0;  // equals the count once the competition is over
    TournStage stage;
    std::vector<TournUserTeam> userTeams;
    std::vector<TournPoolEntry> pool;  // those who have qualified for the next stage
    int fixturesPlayed = 0;            // in all stages
    bool finished = false;

    std::vector<int32_t> program;
    size_t programCursor = 0;

    // Options of the program language that no present competition uses.
    TeamId carriedTeam = kNoTeamId;
    bool pauseAfterFixture = false;
    bool stopWhenUsersAreOut = false;
    bool endUnlessUserInTeamPool = false;
    bool endIfUsersAreOut = false;
};

struct TournGridCell {
    uint8_t homeGoals = 0;
    uint8_t awayGoals = 0;
    bool played = false;

    bool operator==(const TournGridCell&) const = default;
};

// [home][away], by each team's place in the order of ids. A pair's first result is in the first grid of two.
using TournResultsGrid = std::array<std::array<TournGridCell, kMaxParticipants>, kMaxParticipants>;

// Called now and then during long work, to keep the front end alive.
using TournHook = void (*)();

struct TMCUP {
    TournKind kind = TournKind::Friendly;
    TournDescription description;
    TournCompetition competition;
    std::vector<TeamId> participants;
    std::vector<TeamId> stageTeams;  // those that were put into the first stage
    std::vector<TeamId> teamPool;    // stays empty in every present competition
    std::array<std::vector<TeamId>, 2> pots;
    std::array<TournResultsGrid, 4> grids{};  // the second two are for the super league's second group
    int totalGoals = 0;

    bool waiting = false;  // a stage has ended; the screens clear this when the user has seen it
    bool finished = false;
    bool stagePending = false;
    int playLoopCount = 0;
    int shuffleCount = 0;

    TournRandomState random{};
    uint16_t storedRandom = 0;  // a recent draw, for choices that must not disturb the generator
    TournCalendar calendar;
    TournHook hook = nullptr;

    std::optional<int> takenFixture;  // the one that the play loop last reached in this stage
    int fixturesTaken = 0;

    bool replaying = false;
    bool resultRecorded = false;  // the match in hand is not to be booked
    int codeIndex = 0;
    int resultCursor = 0;

    TeamId celebratingTeam = kNoTeamId;
    int celebratingSide = 0;  // 0 for the winner, 1 for the runner-up
};
