// The saved form of a tournament: every field at its place, so that a saved game written by one build is read by the
// next, and a damaged one is refused without touching the tournament in play.
#include "game/data/saves/user_records.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/progress.h"
#include "game/data/tournament/stages.h"
#include "game/data/tournament/standings.h"
#include "tests/game/data/football_data_test.h"

namespace {

// Reads two bytes, low byte first: F0 FF gives 0xFFF0. The shift binds tighter than the |, so the
// high byte is moved up before the two are joined.
int wordAt(const TournImage& image, size_t offset) {
    return image.bytes()[offset] | image.bytes()[offset + 1] << 8;
}

// The low word comes first: F0 FF 0F 00 gives 0x000FFFF0. Both halves are widened to 32 unsigned
// bits before the shift, because a high word of 0x8000 or more would not fit in an int once
// shifted by 16.
uint32_t longAt(const TournImage& image, size_t offset) {
    return static_cast<uint32_t>(wordAt(image, offset)) | static_cast<uint32_t>(wordAt(image, offset + 2)) << 16;
}

// The section offsets stored in the image count from here, not from the image's start, so a stored
// offset of 16 means byte 12912.
constexpr size_t kSectionsAt = 12896;

// Where each changed-record list keeps its section offset and its count, in the order of the sections.
constexpr struct {
    KddbListId list;
    // A 32-bit offset is read here and a 16-bit count at countAt. The order of the rows matters,
    // because the test carries the end of one section into the check of the next.
    size_t offsetAt;
    size_t countAt;
} kListFields[] = {
    {KddbListId::TeamSheets, 4, 162},
    {KddbListId::Transfers, 8, 164},
    {KddbListId::CustomPlayers, 20, 158},
    {KddbListId::CustomTeams, 16, 160},
};

}  // namespace

class TournamentImage : public FootballData {
protected:
    // A league after two of the user's matches, the second abandoned, with one transfer.
    void playAFewMatches() {
        TOURN_create(cup(), describeTournament(TournKind::AlbriaLeague, {kKingsmere}));
        // Puts one entry in the transfers list, so that at least one list has a section with bytes
        // to compare and a count other than zero.
        KDDB_transferplayer(reserveOf(kKingsmere), kKingsmere, kHarrowgate);
        TOURN_playtonext(cup());
        playMatch(3, 1);
        TOURN_playtonext(cup());
        playMatch(0, 2);
        TOURN_playtonext(cup());
    }
};

TEST_F(TournamentImage, KeepsEachFieldAtItsPlace) {
    playAFewMatches();
    OPTIONS_current().difficulty = 2;
    const TMCUP& state = cup();
    const TournImage& image = TOURN_save(state, OPTIONS_current());

    EXPECT_EQ(longAt(image, 0), 0u);
    EXPECT_EQ(longAt(image, 12), 0u);  // the statistics come first
    EXPECT_EQ(wordAt(image, 130), state.competition.currentStage);
    EXPECT_EQ(wordAt(image, 156), state.fixturesTaken);
    EXPECT_EQ(image.bytes()[166], static_cast<uint8_t>(state.kind));
    EXPECT_EQ(wordAt(image, 168), state.shuffleCount);
    EXPECT_EQ(wordAt(image, 356), state.playLoopCount);
    EXPECT_EQ(wordAt(image, 358), 2);
    EXPECT_EQ(wordAt(image, 360), state.codeIndex);
    // One byte for each side's goals, home first, two bytes a match. Room for 79 matches from byte
    // 362 ends at 362 + 2 * 79 = 520, where the options record begins.
    EXPECT_THAT(image.bytes().subspan(362, 4), testing::ElementsAre(3, 1, 0, 2));

    ByteWriter description;
    writeDescription(state.description, description);
    EXPECT_THAT(image.bytes().subspan(172, 184), testing::ElementsAreArray(description.written()));
    EXPECT_THAT(image.bytes().subspan(520, kOptionsRecordSize),
                testing::ElementsAreArray(optionsAsBytes(OPTIONS_current())));

    // Two codes of the user's played fixtures, two bits each from the lowest.
    EXPECT_EQ(image.bytes()[4332] & 0x0F, 0x0A);

    // One bit for each participant, from the lowest bit of byte 4829 up: participant 10 is bit 2
    // of byte 4830. The codes before them take 497 bytes from 4332 and so end exactly at 4829.
    for (int participant = 0; participant < std::ssize(state.participants); ++participant) {
        EXPECT_TRUE(image.bytes()[4829 + participant / 8] >> (participant % 8) & 1) << participant;
    }
    const std::vector<TournFixture>& fixtures = state.competition.stage.fixtures;
    for (int fixture = 0; fixture < std::ssize(fixtures); ++fixture) {
        // One byte for each fixture, in blocks of kMaxStageFixtures, one block per stage. A
        // stage's block has the same size however few fixtures it holds, so the place of a later
        // stage does not depend on the earlier ones.
        const size_t at = 4956 + state.competition.currentStage * kMaxStageFixtures + fixture;
        EXPECT_EQ(image.bytes()[at], fixtures[fixture].user) << fixture;
    }

    // Each section begins where the one before ends, rounded down to four bytes and four more.
    ByteReader statistics = image.statistics();
    // The statistics have no stored length here. Skipping them leaves the reader just past their
    // last byte, and that position gives the start of the lists.
    ASSERT_TRUE(KDDB_skipstats(statistics));
    // Rounds up, so 10 becomes 13 / 4 * 4 = 12 and 12 stays 12.
    size_t end = (statistics.position() - kSectionsAt + 3) / 4 * 4;  // the statistics are rounded up to four
    EXPECT_GT(end, 0u);
    for (const auto& field : kListFields) {
        SCOPED_TRACE(static_cast<int>(field.list));
        const uint32_t offset = longAt(image, field.offsetAt);
        // At least one byte is left between sections: an end of 12, 13 or 15 gives 16. An empty
        // list moves the place on as well, since its end equals its own offset: 16 is followed by
        // 20.
        EXPECT_EQ(offset, end / 4 * 4 + 4);
        EXPECT_EQ(wordAt(image, field.countAt), KDDB_list(field.list).count);
        // An empty list is expected to have no bytes at all, and KDDB_dumplist is not called for
        // it.
        const Bytes section = KDDB_list(field.list).count > 0 ? KDDB_dumplist(field.list) : Bytes{};
        EXPECT_THAT(image.bytes().subspan(kSectionsAt + offset, section.size()), testing::ElementsAreArray(section));
        end = offset + section.size();
    }
    EXPECT_EQ(wordAt(image, 164), 1);  // the transfer
}

TEST_F(TournamentImage, KeepsTheCurrentStageInTheWordAt130) {
    TMCUP& state = cup();
    ASSERT_TRUE(TOURN_create(state, describeTournament(TournKind::AlbriaLeague, {kKingsmere})));
    for (int place = 0; place < TOURN_fixturecount(state); ++place) TOURN_setfixtureflag(state, place, false);
    TOURN_simulaterest(state);
    // The current stage is left one past the last stage when the season is over, so a league with
    // the single stage 0 ends at 1.
    ASSERT_EQ(state.competition.currentStage, 1) << "the season's one stage is over";
    const TournImage& image = TOURN_save(state, OPTIONS_current());
    EXPECT_EQ(image.bytes()[130], 1);
    EXPECT_EQ(image.bytes()[131], 0);
}

TEST_F(TournamentImage, ADamagedFieldIsRefusedAndChangesNothing) {
    playAFewMatches();
    TOURN_save(cup(), OPTIONS_current());
    // A copy, because TOURN_save fills svtmp itself. It serves both as the source of each damaged
    // image and as the proof that a refused load left svtmp alone.
    const TournImage good = svtmp;
    const std::vector<TournFixture> fixtures = cup().competition.stage.fixtures;

    // Each entry overwrites a few bytes, low byte first. The first offset becomes 0x000FFFF0 =
    // 1048560, the second becomes 4. The result count becomes 65535 where 1956 fit, and the code
    // index 0x1FFF = 8191 where 1988 fit.
    const struct {
        const char* name;
        size_t at;
        std::vector<uint8_t> bytes;
    } kDamage[] = {
        {"a list section past the end", 8, {0xF0, 0xFF, 0x0F, 0x00}},
        {"a list section inside the statistics", 8, {0x04, 0, 0, 0}},
        {"more results than there is room for", 358, {0xFF, 0xFF}},
        {"a code index past the codes", 360, {0xFF, 0x1F}},
        {"a competition of no kind", 172, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"statistics that run into the lists", kSectionsAt, {0xFF, 0x01}},
    };
    for (const auto& damage : kDamage) {
        SCOPED_TRACE(damage.name);
        Bytes bytes(good.bytes().begin(), good.bytes().end());
        std::ranges::copy(damage.bytes, bytes.begin() + damage.at);
        TournImage damaged;
        // The image takes the bytes because their number is right. What they say is judged later,
        // by TOURN_load.
        ASSERT_TRUE(damaged.assign(bytes));
        EXPECT_FALSE(TOURN_load(cup(), damaged));
        EXPECT_TRUE(std::ranges::equal(svtmp.bytes(), good.bytes()));
        EXPECT_EQ(cup().competition.stage.fixtures, fixtures);
    }
    TournImage shortImage;
    EXPECT_FALSE(shortImage.assign(good.bytes().first(TournImage::kSize - 1)));
    // The undamaged image still loads into the same tournament, so the refusals above came from
    // the changed bytes and not from the state the tests were in.
    EXPECT_TRUE(TOURN_load(cup(), good));
    EXPECT_EQ(cup().competition.stage.fixtures, fixtures);
}

// Results fill 79 words before the options and 1877 in the spare bytes after them; codes fill 497 bytes, four a byte.
TEST_F(TournamentImage, ACountMayFillItsRoomButNotPassIt) {
    playAFewMatches();
    TOURN_save(cup(), OPTIONS_current());
    const TournImage good = svtmp;
    const struct {
        const char* name;
        size_t at;
        uint16_t count;
        bool loads;
    } kCases[] = {
        {"every result's room used", 358, 1956, true},
        {"a result more", 358, 1957, false},
        {"every code's room used", 360, 1988, true},
        {"a code more", 360, 1989, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Bytes bytes(good.bytes().begin(), good.bytes().end());
        // The count goes in low byte first: 1957 is 0x07A5, stored as A5 07. Nothing else in the
        // image changes, so the limit alone decides whether progress() has a value.
        bytes[c.at] = c.count & 0xFF;
        bytes[c.at + 1] = c.count >> 8;
        TournImage image;
        ASSERT_TRUE(image.assign(bytes));
        EXPECT_EQ(image.progress().has_value(), c.loads);
    }
}

// A round is drawn only once its last tie is played: its winners, in tie order, after ten random swaps.
TEST_F(FootballData, TheNextRoundPairsTheWinnersAfterTenSwapsOnceEveryTieIsPlayed) {
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::OpenCup, {KDDB_groupteams(kOpenCupGroup)[3]})));
    TournStage& stage = cup().competition.stage;
    const RoundTies first = TOURN_roundties(stage.bracket, 0);
    ASSERT_EQ(stage.groupCount, first.count);
    // Plays a tie by writing its scores directly: 2-0, then 1-0 if there is a second leg. The
    // table rows must be updated as well, since the ranking that finds the winner works on the
    // group.
    const auto finishTie = [&](int tie) {
        TournGroup& group = stage.groups[tie];
        for (int leg = 0; leg < group.fixtureCount; ++leg) {
            TournFixture& fixture = stage.fixtures[group.firstFixture + leg];
            fixture.homeGoals = 2 - leg;
            fixture.awayGoals = 0;
            fixture.played = true;
            TOURN_updaterows(group, fixture);
        }
        group.fixturesPlayed = group.fixtureCount;
        stage.currentGroup = tie;
    };
    for (int tie = 0; tie + 1 < first.count; ++tie) finishTie(tie);
    // With one tie still open, the call must add no group.
    TOURN_advanceknockout(cup());
    EXPECT_EQ(stage.groupCount, first.count);

    finishTie(first.count - 1);
    // The copy is taken before the real draw, so both start from the same random state. Ranking
    // and swapping on the copy then draw the same numbers as TOURN_advanceknockout does on the
    // original.
    TMCUP expected = cup();
    std::vector<TeamId> winners;
    for (TournGroup& tie : std::span(expected.competition.stage.groups).first(first.count)) {
        TOURN_rankgroup(expected, tie);
        winners.push_back(TOURN_teamatposition(tie, 0));
    }
    swapAtRandom(expected, winners, 10);
    TOURN_advanceknockout(cup());
    // The new ties are added behind the old ones, which stay in place: 16 ties become 24 groups.
    ASSERT_EQ(stage.groupCount, first.count + first.count / 2);
    for (int tie = 0; tie < first.count / 2; ++tie) {
        const std::vector<TeamId>& teams = stage.groups[first.count + tie].teams;
        // Compared as sets, so which of the two is named first does not matter. New tie 1 takes
        // winners 2 and 3 of the swapped list.
        EXPECT_EQ(std::set(teams.begin(), teams.end()), std::set({winners[2 * tie], winners[2 * tie + 1]})) << tie;
    }
    EXPECT_EQ(svtmp.bytes()[128], static_cast<uint8_t>(stage.groups[stage.groupCount - 1].round));
    EXPECT_NE(svtmp.bytes()[128], 0);
}

// A user whose team is not among a stage's qualifiers has nothing left to play: the tournament ends with that stage.
TEST_F(FootballData, ATournamentEndsWithTheStageThatPutsTheUserOut) {
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::ChampionsCup, {kValdoro})));
    TOURN_playtonext(cup());
    // The limit of 20 keeps a tournament that fails to end from looping for good.
    for (int match = 0; match < 20 && !TOURN_isfinished(cup()) && !cup().waiting; ++match) {
        const bool userAtHome = TOURN_currentfixture(cup()).home == kValdoro;
        // The user loses each match by one goal: 0-1 at home, 1-0 away, since the arguments are
        // home goals and away goals.
        playMatch(!userAtHome, userAtHome);
    }
    EXPECT_TRUE(TOURN_isfinished(cup()));
    // The loop also stops when the tournament waits, so both checks are needed to tell that it
    // really ended.
    EXPECT_FALSE(cup().waiting);
    EXPECT_EQ(TOURN_currentstage(cup()), 2);
}
