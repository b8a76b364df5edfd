/*
 * Keeps the saved tournament as one block of kSize bytes with fixed offsets, and gives typed
 * access to it. Codes, results, user flags and recorded marks go into the block as they arise,
 * while storeProgress adds the counters, the description and the database sections. For loading,
 * assign takes in the bytes and progress checks and unpacks them without touching the tournament
 * state or the database. The TOURN_ functions at the end tie the shared svtmp to the state, and
 * the state's codeIndex says where the next fixture code goes.
 */
#include "game/data/tournament/save_image.h"

#include "game/data/database/bit_fields.h"
#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"
#include "game/data/saves/user_records.h"
#include "game/match/engine/event_log.h"
#include "lib/cmn/core/abort_message.h"

namespace {

// Offsets in the image.
constexpr size_t kShuffledTeamsAt = 24;
// Forty participants of two bytes each, from 24, end exactly here.
constexpr size_t kShuffledRandomAt = 104;
constexpr size_t kLastRoundAt = 128;
constexpr size_t kCurrentStageAt = 130;
constexpr size_t kFixturesTakenAt = 156;
constexpr size_t kKindAt = 166;
constexpr size_t kShuffleCountAt = 168;
// The word after the shuffle count stays 0: the state keeps no second shuffle value.
constexpr size_t kDescriptionAt = 172;
constexpr size_t kPlayLoopCountAt = 356;
constexpr size_t kResultCountAt = 358;
constexpr size_t kCodeIndexAt = 360;
constexpr size_t kFirstResultsAt = 362;
// The options have the 57 bytes up to kLaterResultsAt, and the results continue behind them.
constexpr size_t kOptionsAt = 520;
constexpr size_t kLaterResultsAt = 577;
constexpr size_t kCodesAt = 4332;
constexpr size_t kRecordedTeamsAt = 4829;
// One byte for each fixture, kMaxStageFixtures to a stage. The 7940 bytes up to kSectionsAt hold
// four stages, numbered 0 to 3.
constexpr size_t kUserFlagsAt = 4956;
constexpr size_t kSectionsAt = 12896;  // the statistics, then the lists

// The results go round the options.
constexpr int kFirstResults = (kOptionsAt - kFirstResultsAt) / 2;
// 79 results fit before the options and 1877 behind them, 1956 in all.
constexpr int kMostResults = kFirstResults + (kCodesAt - kLaterResultsAt) / 2;
constexpr int kCodesPerByte = 4;
constexpr int kMostCodes = (kRecordedTeamsAt - kCodesAt) * kCodesPerByte;
constexpr size_t kSectionAlignment = 4;

struct StoredList {
    KddbListId list;
    size_t offsetAt;  // of its section, from kSectionsAt
    size_t countAt;
};

// In the order of their sections.
constexpr StoredList kStoredLists[] = {
    {KddbListId::TeamSheets, 4, 162},
    {KddbListId::Transfers, 8, 164},
    {KddbListId::CustomPlayers, 20, 158},
    {KddbListId::CustomTeams, 16, 160},
};

// Two bytes a result. Result 78 is at 518 and ends where the options begin; result 79 is at 577.
size_t resultOffset(int index) {
    return index < kFirstResults ? kFirstResultsAt + 2 * index : kLaterResultsAt + 2 * (index - kFirstResults);
}

// Two bits are enough for the three values of FixtureCode. Code 5, for instance, starts ten bits
// after kCodesAt.
BitField codeField(int index) {
    return {kCodesAt, 2 * index, 2};
}

BitField recordedField(int participant) {
    return {kRecordedTeamsAt, participant, 1};
}

// There is no range check, so the caller must keep to stages 0 to 3. Fixture 1984 of stage 3 is at
// 12895, the last byte before the statistics.
size_t userFlagOffset(int stage, int fixture) {
    return kUserFlagsAt + stage * kMaxStageFixtures + fixture;
}

// Every section is followed by one to four zeros.
void endSection(ByteWriter& out) {
    // A size of 10 gets two zeros and a size of 12 gets four, so the next section starts on a
    // multiple of four either way.
    out.zeros(kSectionAlignment - out.size() % kSectionAlignment);
}

}  // namespace

void TournImage::clear() {
    std::ranges::fill(bytes_, 0);
}

// Bytes of another size leave the present image as it was.
bool TournImage::assign(ByteSpan bytes) {
    if (bytes.size() == kSize) put(0, bytes);
    return bytes.size() == kSize;
}

// The codes themselves are already in the image, but their count is kept in the state and gets
// here only through this call. The count of results is different: appendResult keeps it in the
// image.
void TournImage::storeProgress(const TMCUP& state, ByteSpan statistics) {
    putWord(kShuffleCountAt, state.shuffleCount);
    putWord(kPlayLoopCountAt, state.playLoopCount);
    putWord(kCodeIndexAt, state.codeIndex);
    putWord(kFixturesTakenAt, state.fixturesTaken);
    putWord(kCurrentStageAt, state.competition.currentStage);
    bytes_[kKindAt] = static_cast<uint8_t>(state.kind);
    ByteWriter description;
    writeDescription(state.description, description);
    // The description has 184 bytes; a longer one would run into the play loop count.
    put(kDescriptionAt, description.written());
    storeSections(statistics);
}

void TournImage::storeSections(ByteSpan statistics) {
    ByteWriter sections;
    sections.bytes(statistics);
    for (const StoredList& stored : kStoredLists) {
        // This must come before the offset is taken, so that the offset names the start of the new
        // section. After statistics of 10 bytes, the first list is at 12. If that list is empty,
        // the second is at 16.
        endSection(sections);
        const int count = KDDB_list(stored.list).count;
        putWord(stored.countAt, count);
        writeBits(bytes_, {static_cast<int>(stored.offsetAt), 0, 32}, static_cast<uint32_t>(sections.size()));
        // An empty list still gets an offset but no bytes, and progress goes by its count of 0 and
        // skips it.
        if (count > 0) sections.bytes(KDDB_dumplist(stored.list));
    }
    if (sections.size() > kSize - kSectionsAt) return abortmessage("TOURN_save - TOO MANY CHANGES TO SAVE\n");
    // Brings the block to the full length of the room, so that nothing of a longer earlier save
    // remains behind the new sections.
    sections.seek(kSize - kSectionsAt);
    put(kSectionsAt, sections.written());
}

// The lists are only collected here. The caller gets all of them or nothing, so a damaged image
// cannot leave the database half loaded.
std::optional<TournProgress> TournImage::progress() const {
    ByteReader descriptionReader = readerAt(kDescriptionAt);
    ByteReader statisticsReader = statistics();
    const std::optional<TournDescription> description = readDescription(descriptionReader);
    if (!description || !KDDB_skipstats(statisticsReader)) return std::nullopt;
    // A count equal to the limit is valid and means that the room is full.
    if (readerAt(kResultCountAt).u16() > kMostResults || codeIndex() > kMostCodes) return std::nullopt;

    TournProgress progress{*description, readerAt(kPlayLoopCountAt).u16(), readerAt(kShuffleCountAt).u16(), {}};
    // The sections are written end to end, so one that begins inside the one before is damaged.
    size_t sectionsEnd = statisticsReader.position();
    for (const StoredList& stored : kStoredLists) {
        if (readerAt(stored.countAt).u16() == 0) continue;
        const size_t start = kSectionsAt + readerAt(stored.offsetAt).u32();
        // Positions here count from the start of the image, which is why kSectionsAt was added to
        // the stored offset. The first list is measured against the end of the statistics, each
        // later one against the last list that was not empty.
        if (start < sectionsEnd) return std::nullopt;
        ByteReader in = readerAt(start);
        std::optional<KddbListSection> section = KDDB_readlistsection(stored.list, in);
        if (!section) return std::nullopt;
        sectionsEnd = in.position();
        progress.lists.push_back(std::move(*section));
    }
    return progress;
}

ByteReader TournImage::statistics() const {
    return readerAt(kSectionsAt);
}

int TournImage::fixturesTaken() const {
    return readerAt(kFixturesTakenAt).u16();
}

int TournImage::codeIndex() const {
    return readerAt(kCodeIndexAt).u16();
}

void TournImage::storeOptions(const OptionsRecord& options) {
    put(kOptionsAt, optionsAsBytes(options));
}

OptionsRecord TournImage::options() const {
    ByteReader in = readerAt(kOptionsAt);
    return readOptions(in);
}

void TournImage::storeShuffle(std::span<const TeamId> participants, const TournRandomState& random) {
    ByteWriter out;
    for (const TeamId team : participants) out.u16(team);
    // The generator's words have a fixed place, whatever the number of participants.
    out.seek(kShuffledRandomAt - kShuffledTeamsAt);
    // Each 16-bit word is stored in four bytes, and shuffledRandom must read it back at the same
    // width.
    for (const uint16_t word : random) out.u32(word);
    put(kShuffledTeamsAt, out.written());
}

// Gives kMaxParticipants ids however many were stored; the caller has to know how many of them
// count.
std::vector<TeamId> TournImage::shuffledParticipants() const {
    ByteReader in = readerAt(kShuffledTeamsAt);
    std::vector<TeamId> teams(kMaxParticipants);
    for (TeamId& team : teams) team = in.u16();
    return teams;
}

TournRandomState TournImage::shuffledRandom() const {
    ByteReader in = readerAt(kShuffledRandomAt);
    TournRandomState random;
    for (uint16_t& word : random) word = static_cast<uint16_t>(in.u32());
    return random;
}

void TournImage::storeLastRound(TournRound round) {
    putWord(kLastRoundAt, static_cast<int>(round));
}

void TournImage::setCode(int index, FixtureCode code) {
    if (index >= kMostCodes) return abortmessage("TOURN_setcode - NO ROOM FOR ANOTHER FIXTURE\n");
    writeBits(bytes_, codeField(index), static_cast<uint32_t>(code));
}

// An index beyond the room reads as a fixture not yet dealt with.
FixtureCode TournImage::code(int index) const {
    return index < kMostCodes ? static_cast<FixtureCode>(readBits(bytes_, codeField(index))) : FixtureCode::Waiting;
}

// The place comes from the count in the image, so results can only be added in order, and clear
// starts them again from the first.
void TournImage::appendResult(uint8_t homeGoals, uint8_t awayGoals) {
    const int count = readerAt(kResultCountAt).u16();
    if (count >= kMostResults) return abortmessage("TOURN_storeresult - NO ROOM FOR ANOTHER RESULT\n");
    put(resultOffset(count), std::array{homeGoals, awayGoals});
    putWord(kResultCountAt, count + 1);
}

// Beyond the room the score is 0-0. The index is not compared with the number of results stored.
std::pair<uint8_t, uint8_t> TournImage::result(int index) const {
    if (index >= kMostResults) return {};
    return {bytes_[resultOffset(index)], bytes_[resultOffset(index) + 1]};
}

void TournImage::setUserFlag(int stage, int fixture, bool user) {
    bytes_[userFlagOffset(stage, fixture)] = user;
}

bool TournImage::userFlag(int stage, int fixture) const {
    return bytes_[userFlagOffset(stage, fixture)] & 1;
}

void TournImage::markRecorded(int participant) {
    writeBits(bytes_, recordedField(participant), 1);
}

bool TournImage::isRecorded(int participant) const {
    return readBits(bytes_, recordedField(participant)) != 0;
}

ByteReader TournImage::readerAt(size_t offset) const {
    return ByteReader(bytes_).at(offset);
}

void TournImage::put(size_t offset, ByteSpan bytes) {
    std::ranges::copy(bytes, std::span(bytes_).subspan(offset).begin());
}

// A counter that has outgrown its word stays at the top, rather than start again from nothing.
void TournImage::putWord(size_t offset, int value) {
    FieldWriter{bytes_}({static_cast<int>(offset), 0, 16}, value);
}

// Writes at codeIndex and then moves it on, so codes must be pushed in the order in which the
// fixtures come up.
void TOURN_pushcode(TMCUP& state, FixtureCode code) {
    TOURN_setcode(svtmp, state.codeIndex++, code);
}

void TOURN_storeresult() {
    const auto goals = [](int side) {
        // A score is kept in one byte, so more than 255 goals are stored as 255.
        return static_cast<uint8_t>(std::min<uint32_t>(matchlog.score[side], UINT8_MAX));
    };
    svtmp.appendResult(goals(0), goals(1));
}

// Writes all kMaxStageFixtures flags of the stage, with false past the last fixture, so that no
// flag of earlier use is left. A flag's place is the fixture's index in the stage's vector, not
// its number in date order.
void TOURN_saveuserflags(const TMCUP& state) {
    const std::vector<TournFixture>& fixtures = state.competition.stage.fixtures;
    for (int index = 0; index < kMaxStageFixtures; ++index) {
        svtmp.setUserFlag(state.competition.currentStage, index, index < std::ssize(fixtures) && fixtures[index].user);
    }
}

// The stage's fixtures must already exist, in the same order as when the flags were saved.
void TOURN_restoreuserflags(TMCUP& state) {
    std::vector<TournFixture>& fixtures = state.competition.stage.fixtures;
    for (int index = 0; index < std::ssize(fixtures); ++index) {
        fixtures[index].user = svtmp.userFlag(state.competition.currentStage, index);
    }
}

// The mark belongs to a place among the participants, so their order must not change between
// marking and asking. A team that is not among them is ignored.
void TOURN_markrecorded(const TMCUP& state, TeamId team) {
    if (const std::optional<int> participant = KDDB_findid(team, state.participants)) svtmp.markRecorded(*participant);
}

bool TOURN_teamrecorded(const TMCUP& state, TeamId team) {
    const std::optional<int> participant = KDDB_findid(team, state.participants);
    return participant && svtmp.isRecorded(*participant);
}

int TOURN_listrecorded(const TMCUP& state) {
    std::vector<TeamId> teams = state.participants;
    std::erase_if(teams, [&](TeamId team) { return !TOURN_teamrecorded(state, team); });
    return KDDB_listassign(KDDB_list(KddbListId::TeamIds), teams);
}
