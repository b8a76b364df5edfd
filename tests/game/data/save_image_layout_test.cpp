#include <gtest/gtest.h>

#include "game/data/saves/user_records.h"
#include "game/data/tournament/save_image.h"

namespace {

// Where a saved tournament keeps what it keeps; other saved games and the replays of them depend on these places.
constexpr size_t kFixtureCodesAt = 4332;
constexpr size_t kFixtureCodesEnd = 4829;
constexpr size_t kUserFlagsAt = 4956;
constexpr size_t kFixturesPerStage = 1985;

uint32_t wordAt(ByteSpan bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8;
}

uint32_t longAt(ByteSpan bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// Every byte of the image but those listed is still 0.
void expectOnlyTheseSet(const TournImage& image, std::initializer_list<std::pair<size_t, uint8_t>> set) {
    const ByteSpan bytes = image.bytes();
    ASSERT_EQ(bytes.size(), 155360u);
    for (size_t at = 0; at < bytes.size(); ++at) {
        uint8_t expected = 0;
        for (const auto& [where, value] : set) {
            if (where == at) expected = value;
        }
        if (bytes[at] != expected) {
            ADD_FAILURE() << "byte " << at << " is " << int{bytes[at]} << ", not " << int{expected};
            return;
        }
    }
}

// Past the last code lie the recorded teams' flags: there is no code there to read, whatever those bytes hold.
TEST(SavedTournamentImage, HasNoFixtureCodePastTheLast) {
    constexpr int kCodes = (kFixtureCodesEnd - kFixtureCodesAt) * 4;
    TournImage image;
    image.markRecorded(0);
    image.markRecorded(1);
    image.setCode(kCodes - 1, FixtureCode::Stored);
    EXPECT_EQ(image.code(kCodes - 1), FixtureCode::Stored);
    EXPECT_EQ(image.code(kCodes), FixtureCode::Waiting);
}

TEST(SavedTournamentImage, KeepsTheOptionsRecordAtItsPlace) {
    OptionsRecord options;
    options.difficulty = 2;
    options.halfLength = 1;
    options.language = 1;
    options.spare[7] = 0x5A;
    TournImage image;
    image.storeOptions(options);
    const auto stored = optionsAsBytes(options);
    const ByteSpan bytes = image.bytes();
    for (size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(bytes[520 + i], stored[i]) << "options byte " << i;
    EXPECT_EQ(bytes[519], 0);
    EXPECT_EQ(bytes[577], 0);
    const OptionsRecord back = image.options();
    EXPECT_EQ(back.difficulty, 2);
    EXPECT_EQ(back.halfLength, 1);
    EXPECT_EQ(back.language, 1);
}

// Participants as words from byte 24, the generator's six values as longs from byte 104, the round's character at 128.
TEST(SavedTournamentImage, KeepsTheLastShuffleAndTheLastRound) {
    TournImage image;
    const TeamId participants[] = {215, 144, 701};
    image.storeShuffle(participants, TournRandomState{1, 2, 0x3039, 4, 5, 0xFFFF});
    image.storeLastRound(TournRound::SemiFinal);
    const ByteSpan bytes = image.bytes();
    EXPECT_EQ(wordAt(bytes, 24), 215u);
    EXPECT_EQ(wordAt(bytes, 26), 144u);
    EXPECT_EQ(wordAt(bytes, 28), 701u);
    EXPECT_EQ(wordAt(bytes, 30), 0u);
    const uint32_t random[] = {1, 2, 0x3039, 4, 5, 0xFFFF};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(longAt(bytes, 104 + 4 * k), random[k]) << "value " << k;
    EXPECT_EQ(wordAt(bytes, 128), uint32_t{'7'});
    EXPECT_EQ((TournRandomState{1, 2, 0x3039, 4, 5, 0xFFFF}), image.shuffledRandom());
    const std::vector<TeamId> back = image.shuffledParticipants();
    ASSERT_GE(back.size(), 3u);
    EXPECT_EQ(back[0], 215);
    EXPECT_EQ(back[2], 701);
}

// Every one of a stage's places is stored: the flags of its fixtures, and none past the last fixture, whatever the
// places held before (here a longer stage had a user fixture just past the end, and its memory still says so).
TEST(SavedTournamentImage, StoresTheUserFlagsOfTheCurrentStageAlone) {
    TMCUP state;
    state.competition.currentStage = 2;
    std::vector<TournFixture>& fixtures = state.competition.stage.fixtures;
    fixtures.resize(4);
    fixtures[1].user = fixtures[3].user = true;
    svtmp = TournImage();
    svtmp.setUserFlag(2, 3, true);
    svtmp.setUserFlag(2, kMaxStageFixtures - 1, true);
    fixtures.pop_back();
    TOURN_saveuserflags(state);
    expectOnlyTheseSet(svtmp, {{kUserFlagsAt + 2 * kFixturesPerStage + 1, 1}});
    svtmp = TournImage();
}

// The counters that a replay stops at are read from their places in a given image.
TEST(SavedTournamentImage, TakesOnlyAWholeImage) {
    Bytes bytes(TournImage::kSize - 1);
    TournImage image;
    EXPECT_FALSE(image.assign(bytes));
    bytes.resize(TournImage::kSize + 1);
    EXPECT_FALSE(image.assign(bytes));
    bytes.resize(TournImage::kSize);
    bytes[156] = 0x34;  // fixtures taken
    bytes[157] = 0x01;
    bytes[360] = 9;  // code index
    EXPECT_TRUE(image.assign(bytes));
    EXPECT_EQ(image.fixturesTaken(), 0x134);
    EXPECT_EQ(image.codeIndex(), 9);
}

}  // namespace
