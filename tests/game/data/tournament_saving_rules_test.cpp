// The tournament's save image: where each of its records lies, and what a saved tournament is when it is built again
// and replayed to the saved point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "game/data/database/groups.h"
#include "game/data/options.h"
#include "game/data/tournament/progress.h"
#include "game/data/tournament/save_image.h"
#include "tests/game/data/football_data_test.h"
#include "tests/support/recorded_reports.h"

namespace {

uint8_t byteAt(const TournImage& image, size_t offset) {
    return image.bytes()[offset];
}

uint16_t wordAt(const TournImage& image, size_t offset) {
    return static_cast<uint16_t>(image.bytes()[offset] | image.bytes()[offset + 1] << 8);
}

// Every byte that differs from an empty image, as (offset, value).
std::vector<std::pair<size_t, uint8_t>> changes(const TournImage& image) {
    std::vector<std::pair<size_t, uint8_t>> out;
    for (size_t i = 0; i < TournImage::kSize; ++i) {
        if (image.bytes()[i] != 0) out.emplace_back(i, image.bytes()[i]);
    }
    return out;
}

using Changes = std::vector<std::pair<size_t, uint8_t>>;

}  // namespace

TEST(SaveImage, HasItsFixedSize) {
    EXPECT_EQ(TournImage::kSize, 155360u);
}

// Codes are two bits each, four to a byte from byte 4332, code k of a byte in bits 2k and 2k + 1.
TEST(SaveImage, FixtureCodesTakeTwoBitsEach) {
    struct Row {
        const char* name;
        std::vector<std::pair<int, FixtureCode>> codes;
        Changes expected;
    } rows[] = {
        {"the first code in the lowest bits", {{0, FixtureCode::Stored}}, {{4332, 0x02}}},
        {"the second beside it", {{0, FixtureCode::Stored}, {1, FixtureCode::Simulated}}, {{4332, 0x06}}},
        {"the fourth in the top bits", {{3, FixtureCode::Stored}}, {{4332, 0x80}}},
        {"the fifth in the next byte", {{4, FixtureCode::Simulated}}, {{4333, 0x01}}},
        {"a code is replaced, its neighbours kept",
         {{0, FixtureCode::Stored}, {1, FixtureCode::Stored}, {0, FixtureCode::Simulated}, {1, FixtureCode::Waiting}},
         {{4332, 0x01}}},
        {"the last code in byte 4828", {{1987, FixtureCode::Stored}}, {{4828, 0x80}}},
        {"the second alone", {{1, FixtureCode::Stored}}, {{4332, 0x08}}},
        {"the fifth stored", {{4, FixtureCode::Stored}}, {{4333, 0x02}}},
        // Each code stored, its neighbour set, the code replaced and then cleared: the neighbour keeps its code.
        {"the first replaced beside the second",
         {{0, FixtureCode::Stored},
          {1, FixtureCode::Simulated},
          {0, FixtureCode::Simulated},
          {0, FixtureCode::Waiting}},
         {{4332, 0x04}}},
        {"the second replaced beside the first",
         {{1, FixtureCode::Stored},
          {0, FixtureCode::Simulated},
          {1, FixtureCode::Simulated},
          {1, FixtureCode::Waiting}},
         {{4332, 0x01}}},
        {"the fourth replaced beside the third",
         {{3, FixtureCode::Stored},
          {2, FixtureCode::Simulated},
          {3, FixtureCode::Simulated},
          {3, FixtureCode::Waiting}},
         {{4332, 0x10}}},
        {"the fifth replaced beside the fourth, a byte before",
         {{4, FixtureCode::Stored},
          {3, FixtureCode::Simulated},
          {4, FixtureCode::Simulated},
          {4, FixtureCode::Waiting}},
         {{4332, 0x40}}},
        {"the last replaced beside the one before",
         {{1987, FixtureCode::Stored},
          {1986, FixtureCode::Simulated},
          {1987, FixtureCode::Simulated},
          {1987, FixtureCode::Waiting}},
         {{4828, 0x10}}},
    };
    for (const Row& row : rows) {
        TournImage image;
        // Every code set so far reads back as it was last set, after each step.
        std::map<int, FixtureCode> last;
        for (const auto& [index, code] : row.codes) {
            TOURN_setcode(image, index, code);
            last[index] = code;
            for (const auto& [set, expected] : last) {
                EXPECT_EQ(TOURN_getcode(image, set), expected) << row.name << ", code " << set << " after " << index;
            }
        }
        EXPECT_EQ(changes(image), row.expected) << row.name;
    }
}

// Past the last code lies the recorded-teams set; a code there is refused with a report.
TEST(SaveImage, ACodePastTheRoomIsRefused) {
    TournImage image;
    RecordedReports reports;
    TOURN_setcode(image, 1988, FixtureCode::Stored);
    EXPECT_EQ(changes(image), Changes{});
    EXPECT_FALSE(reports.empty());
}

// Stored results: two bytes each from byte 362, home goals then away goals, their number at byte 358.
TEST(SaveImage, ResultsAreStoredInOrder) {
    // A score of 12 needs a goal byte's fourth bit.
    for (const uint8_t awayGoals : {uint8_t{7}, uint8_t{12}}) {
        TournImage image;
        image.appendResult(3, 1);
        image.appendResult(0, awayGoals);
        EXPECT_EQ(changes(image), (Changes{{358, 2}, {362, 3}, {363, 1}, {365, awayGoals}}));
        EXPECT_EQ(image.result(0), std::make_pair(uint8_t{3}, uint8_t{1}));
        EXPECT_EQ(image.result(1), std::make_pair(uint8_t{0}, awayGoals));
    }
}

// 79 results fit before the options. A longer season's results go on in the spare bytes after the options rather
// than be lost or written over them: an image of 79 or fewer is laid out as ever. Past those the next is refused,
// reported and not counted, and the fixture codes behind them stay as they were. In the game that report ends the
// program: there is nowhere left to keep the result, and the last saved file stays whole.
TEST(SaveImage, SeventyNineResultsFitBeforeTheOptions) {
    TournImage image;
    for (int i = 0; i < 79; ++i) image.appendResult(static_cast<uint8_t>(i), static_cast<uint8_t>(i + 100));
    EXPECT_EQ(byteAt(image, 516), 77);
    EXPECT_EQ(byteAt(image, 517), 177);
    EXPECT_EQ(byteAt(image, 518), 78) << "the 79th result ends just before the options";
    EXPECT_EQ(byteAt(image, 519), 178);
    EXPECT_EQ(wordAt(image, 358), 79);
    image.appendResult(79, 179);
    image.appendResult(80, 180);
    for (size_t at = 520; at < 520 + kOptionsRecordSize; ++at) {
        EXPECT_EQ(byteAt(image, at), 0) << at << ": the options record is not overwritten";
    }
    EXPECT_EQ(byteAt(image, 577), 79) << "the 80th result goes on after the options";
    EXPECT_EQ(byteAt(image, 578), 179);
    EXPECT_EQ(byteAt(image, 579), 80);
    EXPECT_EQ(byteAt(image, 580), 180);
    EXPECT_EQ(wordAt(image, 358), 81);
    EXPECT_EQ(image.result(79), std::make_pair(uint8_t{79}, uint8_t{179}));
    EXPECT_EQ(image.result(80), std::make_pair(uint8_t{80}, uint8_t{180}));

    TOURN_setcode(image, 0, FixtureCode::Stored);
    for (int i = 81; i < 79 + (4332 - 577) / 2; ++i) image.appendResult(7, 6);  // up to the 1956th
    EXPECT_EQ(wordAt(image, 358), 1956);
    EXPECT_EQ(byteAt(image, 4329), 7) << "the last result ends just before the codes";
    EXPECT_EQ(byteAt(image, 4330), 6);
    RecordedReports reports;
    image.appendResult(1, 1);
    EXPECT_EQ(wordAt(image, 358), 1956) << "no room: refused, not counted";
    EXPECT_FALSE(reports.empty());
    EXPECT_EQ(byteAt(image, 4331), 0);
    EXPECT_EQ(byteAt(image, 4332), 0x02) << "the codes are not overwritten";
}

// User flags: a byte a fixture at 4956 + stage x 1985 + fixture (the first competition).
TEST(SaveImage, UserFlagsByStageAndFixture) {
    struct Row {
        const char* name;
        int stage;
        int fixture;
        size_t offset;
    } rows[] = {
        {"the first fixture of the first stage", 0, 0, 4956},
        {"the last fixture of the first stage", 0, 1984, 6940},
        {"the first of the second stage", 1, 0, 6941},
        {"the last of the fourth stage", 3, 1984, 12895},
    };
    for (const Row& row : rows) {
        TournImage image;
        image.setUserFlag(row.stage, row.fixture, true);
        EXPECT_EQ(changes(image), (Changes{{row.offset, 1}})) << row.name;
        EXPECT_TRUE(image.userFlag(row.stage, row.fixture)) << row.name;
        image.setUserFlag(row.stage, row.fixture, false);
        EXPECT_FALSE(image.userFlag(row.stage, row.fixture)) << row.name;
        EXPECT_EQ(changes(image), Changes{}) << row.name;
    }
}

// Recorded teams: bit (i mod 8) of byte 4829 + i / 8.
TEST(SaveImage, RecordedParticipantsAreBitsOfASet) {
    struct Row {
        int participant;
        Changes expected;
    } rows[] = {
        {0, {{4829, 0x01}}}, {7, {{4829, 0x80}}}, {8, {{4830, 0x01}}}, {9, {{4830, 0x02}}}, {255, {{4860, 0x80}}}};
    for (const Row& row : rows) {
        TournImage image;
        image.markRecorded(row.participant);
        EXPECT_EQ(changes(image), row.expected) << row.participant;
        EXPECT_TRUE(image.isRecorded(row.participant)) << row.participant;
        EXPECT_FALSE(image.isRecorded(row.participant ^ 1)) << row.participant;
    }
}

namespace {

class SavedTournament : public FootballData {
protected:
    void create(TournKind kind, TeamId user, uint16_t seed = 1) {
        ASSERT_TRUE(TOURN_create(cup(), describeTournament(kind, {user}, seed)));
    }

    // The earliest unplayed fixture of a person, by its place in the stage.
    static std::optional<size_t> userFixture() {
        const std::vector<TournFixture>& fixtures = cup().competition.stage.fixtures;
        for (size_t i = 0; i < fixtures.size(); ++i) {
            if (fixtures[i].user && !fixtures[i].played) return i;
        }
        return std::nullopt;
    }

    static TournImage saved() {
        TournImage image;
        EXPECT_TRUE(image.assign(TOURN_save(cup(), OPTIONS_current()).bytes()));
        return image;
    }
};

}  // namespace

TEST_F(SavedTournament, SavingWritesTheCountersAndTheKind) {
    create(TournKind::AlbriaLeague, kKingsmere);
    const TournImage& image = TOURN_save(cup(), OPTIONS_current());
    EXPECT_EQ(image.bytes().size(), 155360u);
    EXPECT_EQ(byteAt(image, 166), static_cast<uint8_t>(TournKind::AlbriaLeague));
    EXPECT_EQ(wordAt(image, 130), cup().competition.currentStage);
    EXPECT_EQ(wordAt(image, 356), cup().playLoopCount);
    EXPECT_EQ(wordAt(image, 0) | wordAt(image, 2), 0) << "spare";
    EXPECT_EQ(wordAt(image, 12) | wordAt(image, 14), 0) << "the statistics section is at offset 0";
}

TEST_F(SavedTournament, SavedRightAfterCreationItComesBackTheSame) {
    create(TournKind::AlbriaLeague, kKingsmere, 1);
    const std::vector<TournFixture> fixtures = cup().competition.stage.fixtures;
    const TournImage image = saved();
    create(TournKind::AlbriaLeague, kKingsmere, 2);
    ASSERT_NE(cup().competition.stage.fixtures, fixtures) << "another seed draws another calendar";
    ASSERT_TRUE(TOURN_load(cup(), image));
    EXPECT_EQ(cup().competition.stage.fixtures, fixtures);
}

TEST_F(SavedTournament, AfterPlayingAndSimulatingTheTableComesBackTheSame) {
    create(TournKind::AlbriaLeague, kKingsmere);
    TOURN_play(cup());
    const std::optional<size_t> first = userFixture();
    ASSERT_TRUE(first.has_value());
    playMatch(2, 1);
    const TournFixture& played = cup().competition.stage.fixtures[*first];
    EXPECT_TRUE(played.played);
    EXPECT_EQ(played.homeGoals, 2);
    EXPECT_EQ(played.awayGoals, 1);
    TOURN_play(cup());
    playMatch(0, 3);
    TOURN_play(cup());
    TOURN_finishuserfixture(cup());
    TOURN_play(cup());
    const std::vector<TournFixture> fixtures = cup().competition.stage.fixtures;
    const std::vector<TournTableRow> rows = cup().competition.stage.groups[0].rows;
    const TournImage image = saved();
    EXPECT_EQ(image.result(0), std::make_pair(uint8_t{2}, uint8_t{1}));
    EXPECT_EQ(image.result(1), std::make_pair(uint8_t{0}, uint8_t{3}));
    create(TournKind::AlbriaLeague, kKingsmere, 2);
    ASSERT_TRUE(TOURN_load(cup(), image));
    EXPECT_EQ(cup().competition.stage.fixtures, fixtures);
    ASSERT_EQ(cup().competition.stage.groups[0].rows.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(cup().competition.stage.groups[0].rows[i].team, rows[i].team) << i;
        EXPECT_EQ(cup().competition.stage.groups[0].rows[i].played, rows[i].played) << i;
        EXPECT_EQ(cup().competition.stage.groups[0].rows[i].won, rows[i].won) << i;
    }
}

TEST_F(SavedTournament, AnAbandonedMatchIsOfferedAgain) {
    create(TournKind::AlbriaLeague, kKingsmere);
    TOURN_play(cup());
    const std::optional<size_t> first = userFixture();
    ASSERT_TRUE(first.has_value());
    const TournFixture before = cup().competition.stage.fixtures[*first];
    playMatch(4, 0, MatchEnding::Abandoned);
    EXPECT_FALSE(cup().competition.stage.fixtures[*first].played);
    TOURN_play(cup());
    EXPECT_EQ(userFixture(), first);
    playMatch(1, 1);
    EXPECT_TRUE(cup().competition.stage.fixtures[*first].played);
    EXPECT_EQ(cup().competition.stage.fixtures[*first].home, before.home);
    EXPECT_EQ(cup().competition.stage.fixtures[*first].homeGoals, 1);
}

namespace {

// Plays on, the computer taking the user's fixtures too, until the first stage has ended (the state waits to show
// the next draw). False when it never does.
bool playFirstStage(TMCUP& state) {
    for (int step = 0; step < 5000; ++step) {
        if (state.waiting || state.finished || state.competition.currentStage > 0) return state.waiting;
        TOURN_play(state);
        if (!state.waiting && !state.finished) TOURN_finishuserfixture(state);
    }
    return false;
}

std::vector<TeamId> sortedTeams(const TournGroup& group) {
    std::vector<TeamId> teams = group.teams;
    std::ranges::sort(teams);
    return teams;
}

}  // namespace

// The super league's semi-finals: the winner of each group meets the runner-up of the other.
TEST_F(SavedTournament, SuperLeagueSemiFinalsCrossTheGroups) {
    const std::vector<TeamId> teams = KDDB_groupteams(197);
    ASSERT_FALSE(teams.empty());
    // The draw of the semi-finals is made only while a user team is still in: try users until one qualifies.
    bool reached = false;
    for (size_t i = 0; i < teams.size() && !reached; ++i) {
        create(TournKind::SuperLeague, teams[i]);
        reached = playFirstStage(cup());
    }
    ASSERT_TRUE(reached);
    const TournStage& groups = cup().competition.stage;
    ASSERT_GE(groups.groupCount, 2);
    const TeamId winner0 = groups.groups[0].rows[0].team;
    const TeamId second0 = groups.groups[0].rows[1].team;
    const TeamId winner1 = groups.groups[1].rows[0].team;
    const TeamId second1 = groups.groups[1].rows[1].team;
    cup().waiting = false;
    TOURN_play(cup());
    const TournStage& knockOut = cup().competition.stage;
    ASSERT_GE(knockOut.groupCount, 2);
    std::vector<std::vector<TeamId>> ties = {sortedTeams(knockOut.groups[0]), sortedTeams(knockOut.groups[1])};
    std::ranges::sort(ties);
    std::vector<std::vector<TeamId>> expected = {{std::min(winner0, second1), std::max(winner0, second1)},
                                                 {std::min(winner1, second0), std::max(winner1, second0)}};
    std::ranges::sort(expected);
    EXPECT_EQ(ties, expected);
}

// The champions' cup after its qualifying ties: 16 winners and 8 seeded teams in 6 groups of 4, groups 0 and 1
// with two seeded teams each.
TEST_F(SavedTournament, ChampionsCupGroupsTakeTheSeededTeams) {
    create(TournKind::ChampionsCup, kValdoro);
    ASSERT_TRUE(playFirstStage(cup()));
    cup().waiting = false;
    TOURN_play(cup());
    const TournStage& stage = cup().competition.stage;
    ASSERT_EQ(stage.groupCount, 6);
    const std::vector<TeamId> seeded = KDDB_groupteams(229);
    ASSERT_EQ(seeded.size(), 8u);
    for (int g = 0; g < 6; ++g) {
        const TournGroup& group = stage.groups[g];
        EXPECT_EQ(group.teams.size(), 4u) << g;
        const auto count = std::ranges::count_if(
            group.teams, [&](TeamId team) { return std::ranges::find(seeded, team) != seeded.end(); });
        EXPECT_EQ(count, g < 2 ? 2 : 1) << "seeded teams in group " << g;
    }
}

// The open cup: once the 16 first-round ties are played, the 8 second-round ties take their winners, paired in a
// drawn order rather than tie by tie.
TEST_F(SavedTournament, OpenCupSecondRoundPairsTheWinnersInADrawnOrder) {
    bool reached = false;
    for (uint16_t seed = 1; seed <= 10 && !reached; ++seed) {
        create(TournKind::OpenCup, kKingsmere, seed);
        for (int step = 0; step < 2000 && cup().competition.stage.groupCount < 24; ++step) {
            if (cup().finished) break;
            cup().waiting = false;
            TOURN_play(cup());
            if (!cup().waiting && !cup().finished) TOURN_finishuserfixture(cup());
        }
        reached = cup().competition.stage.groupCount >= 24;
    }
    ASSERT_TRUE(reached);
    const TournStage& stage = cup().competition.stage;
    std::vector<TeamId> winners;
    for (int tie = 0; tie < 16; ++tie) winners.push_back(stage.groups[tie].rows[0].team);
    std::vector<std::vector<TeamId>> secondRound;
    std::vector<TeamId> secondTeams;
    for (int tie = 16; tie < 24; ++tie) {
        secondRound.push_back(sortedTeams(stage.groups[tie]));
        secondTeams.insert(secondTeams.end(), stage.groups[tie].teams.begin(), stage.groups[tie].teams.end());
    }
    std::vector<TeamId> sortedWinners = winners;
    std::ranges::sort(sortedWinners);
    std::ranges::sort(secondTeams);
    EXPECT_EQ(secondTeams, sortedWinners);
    std::vector<std::vector<TeamId>> tieByTie;
    for (int k = 0; k < 8; ++k) {
        tieByTie.push_back(
            {std::min(winners[2 * k], winners[2 * k + 1]), std::max(winners[2 * k], winners[2 * k + 1])});
    }
    EXPECT_NE(secondRound, tieByTie);
}

// Recorded teams by their place among the participants; saving an active competition records every participant.
TEST_F(SavedTournament, RecordedTeamsByTheirPlaceAmongTheParticipants) {
    create(TournKind::AlbriaLeague, kKingsmere);
    const std::vector<TeamId> participants = cup().participants;
    ASSERT_GE(participants.size(), 4u);
    svtmp.clear();
    TOURN_markrecorded(cup(), participants[3]);
    EXPECT_TRUE(svtmp.isRecorded(3));
    EXPECT_EQ(byteAt(svtmp, 4829), 0x08);
    EXPECT_TRUE(TOURN_teamrecorded(cup(), participants[3]));
    EXPECT_FALSE(TOURN_teamrecorded(cup(), participants[2]));
    EXPECT_EQ(TOURN_listrecorded(cup()), 1);
    const TournImage& image = TOURN_save(cup(), OPTIONS_current());
    for (size_t i = 0; i < participants.size(); ++i) EXPECT_TRUE(image.isRecorded(static_cast<int>(i))) << i;
    EXPECT_FALSE(image.isRecorded(static_cast<int>(participants.size()))) << "no more than the participants";
    EXPECT_EQ(TOURN_listrecorded(cup()), static_cast<int>(participants.size()));
}
