// A side that comes to the first kick-off with six players or fewer loses the match 0-2 by forfeit; the side with
// fewer players forfeits, and on equal numbers the match's generator chooses.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/match/control/sheet.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/events.h"
#include "game/match/rules/result.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

int abandonedRaised = 0;
void countAbandoned(MatchEvent) {
    ++abandonedRaised;
}

constexpr int kNobodyForfeits = -1;

struct ForfeitCase {
    const char* name;
    int homePlayers;
    int awayPlayers;
    int forfeits;  // the side, or kNobodyForfeits
    // The match's next draw is odd (1), even (0), or not arranged (-1).
    int nextDrawOdd = -1;
    GameType gametype = GameType::Friendly;
    uint32_t secondsPlayed = 0;
    uint32_t clockTicksPlayed = 0;
    bool alreadyOver = false;
};

constexpr ForfeitCase kForfeitCases[] = {
    {"full sides play on", 11, 11, kNobodyForfeits},
    {"seven at home are enough", 7, 11, kNobodyForfeits},
    {"seven away are enough", 11, 7, kNobodyForfeits},
    {"six at home forfeit", 6, 11, 0},
    {"six away forfeit", 11, 6, 1},
    {"both short: the home side with fewer forfeits", 5, 6, 0},
    {"both short: the away side with fewer forfeits", 6, 5, 1},
    {"six against seven: only the short side forfeits", 7, 6, 1},
    {"equal short sides, an odd draw: the home side forfeits", 6, 6, 0, 1},
    {"equal short sides, an even draw: the away side forfeits", 6, 6, 1, 0},
    {"never in training", 6, 11, kNobodyForfeits, -1, GameType::Training},
    {"not once a second has been played", 6, 11, kNobodyForfeits, -1, GameType::Friendly, 1, 0},
    {"not once a clock tick has been played", 6, 11, kNobodyForfeits, -1, GameType::Friendly, 0, 1},
    {"not when the match is already over", 6, 11, kNobodyForfeits, -1, GameType::Friendly, 0, 0, true},
};

class ForfeitAtKickOff : public RulesTest {
protected:
    // Sends players off from the back of the line-up until `count` are left on the pitch.
    static void leaveOnPitch(int team, int count) {
        while (matchteams[team].playerCount > count) {
            MatchPlayer& last = player(team, matchteams[team].playerCount - 1);
            last.attributes->attrflags.set(AttrFlag::SentOff);
            SHEET_removeplayer(team, last.number);
        }
    }
};

TEST_F(ForfeitAtKickOff, LosesTheMatchNilTwoForTheSideWithTooFewPlayers) {
    for (const auto& c : kForfeitCases) {
        SCOPED_TRACE(c.name);
        matchsettings = plainMatchSettings();
        matchsettings.gametype = c.gametype;
        startMatch();
        leaveOnPitch(0, c.homePlayers);
        leaveOnPitch(1, c.awayPlayers);
        ASSERT_EQ(matchteams[0].playerCount, c.homePlayers);
        ASSERT_EQ(matchteams[1].playerCount, c.awayPlayers);
        matchclock.matchseconds = c.secondsPlayed;
        matchclock.clockfraction = c.clockTicksPlayed;
        matchclock.matchflags.assign(MatchFlag::MatchOver, c.alreadyOver);
        // A score already on the board does not change what a forfeit gives.
        matchlog.score = {3, 1};
        abandonedRaised = 0;
        ASSERT_TRUE(EVT_register(MatchEvent::Abandoned, countAbandoned));
        if (c.nextDrawOdd >= 0) {
            const Draw parity[] = {{2, c.nextDrawOdd}};
            arrangeDraws(parity);
        }

        const bool ended = RULES_checktoofew();

        EXPECT_EQ(ended, c.forfeits != kNobodyForfeits);
        if (c.forfeits == kNobodyForfeits) {
            EXPECT_EQ(matchlog.score, (std::array<uint32_t, kTeamCount>{3, 1}));
            EXPECT_EQ(abandonedRaised, 0);
            EXPECT_FALSE(teamattributes[0].resultflags.has(ResultFlag::Forfeited));
            EXPECT_FALSE(teamattributes[1].resultflags.has(ResultFlag::Forfeited));
        } else {
            const int winner = 1 - c.forfeits;
            EXPECT_EQ(matchlog.score[c.forfeits], 0u);
            EXPECT_EQ(matchlog.score[winner], 2u);
            EXPECT_EQ(abandonedRaised, 1);
            EXPECT_TRUE(teamattributes[c.forfeits].resultflags.has(ResultFlag::Forfeited));
            EXPECT_FALSE(teamattributes[winner].resultflags.has(ResultFlag::Forfeited));
            // The final result: the winner by the forfeit's score, with the three blasts of a match won.
            EXPECT_EQ(enginestate.whistleKind, WhistleKind::ThreeBlasts);
            EXPECT_EQ(enginestate.endState, PlayState::Won);
            EXPECT_EQ(enginestate.resultSide, winner);
            EXPECT_TRUE(isOver());
        }
        EVT_unregister(MatchEvent::Abandoned, countAbandoned);
    }
}

// The forfeit clears what the goals had earned: the log and every player's goal counts.
TEST_F(ForfeitAtKickOff, EmptiesTheGoalLogAndTheScorersCounts) {
    startMatch();
    leaveOnPitch(1, 6);
    matchlog.score = {1, 1};
    matchlog.goalCount = 2;
    teamattributes[0].players[8].goalstat = 1;
    teamattributes[1].players[9].owngoalstat = 1;

    ASSERT_TRUE(RULES_checktoofew());

    EXPECT_EQ(matchlog.score, (std::array<uint32_t, kTeamCount>{2, 0}));
    EXPECT_EQ(matchlog.goalCount, 0u);
    EXPECT_EQ(teamattributes[0].players[8].goalstat, 0);
    EXPECT_EQ(teamattributes[1].players[9].owngoalstat, 0);
}

}  // namespace
