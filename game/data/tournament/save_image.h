// The tournament as it is saved. The image holds no tables: only the description, what the user chose and scored, and
// the database's lists and statistics, from which a replay rebuilds the rest. The one image outlives the tournament
// state, and carries it across every match. Main thread only.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "game/data/database/list_sections.h"
#include "game/data/options.h"
#include "game/data/tournament/records.h"

// What became of each of the user's fixtures, in the order they came up.
enum class FixtureCode : uint8_t { Waiting = 0, Simulated = 1, Stored = 2 };

// The parts of an image that are written in one go, after checking.
struct TournProgress {
    TournDescription description;
    int playLoopCount = 0;
    int shuffleCount = 0;
    std::vector<KddbListSection> lists;
};

class TournImage {
public:
    static constexpr size_t kSize = 155360;

    void clear();
    ByteSpan bytes() const { return bytes_; }
    // False when the bytes are not of an image's size.
    bool assign(ByteSpan bytes);

    // Notes the state's counters and the database's lists, with `statistics` as the statistics section.
    void storeProgress(const TMCUP& state, ByteSpan statistics);
    // Nothing when any of it is damaged.
    std::optional<TournProgress> progress() const;
    ByteReader statistics() const;
    int fixturesTaken() const;
    int codeIndex() const;

    void storeOptions(const OptionsRecord& options);
    OptionsRecord options() const;

    void storeShuffle(std::span<const TeamId> participants, const TournRandomState& random);
    std::vector<TeamId> shuffledParticipants() const;
    TournRandomState shuffledRandom() const;
    void storeLastRound(TournRound round);

    // Running out of room for either is reported.
    void setCode(int index, FixtureCode code);
    FixtureCode code(int index) const;
    void appendResult(uint8_t homeGoals, uint8_t awayGoals);
    std::pair<uint8_t, uint8_t> result(int index) const;

    void setUserFlag(int stage, int fixture, bool user);
    bool userFlag(int stage, int fixture) const;

    // Whose statistics the image holds, by place among the participants.
    void markRecorded(int participant);
    bool isRecorded(int participant) const;

private:
    ByteReader readerAt(size_t offset) const;
    void put(size_t offset, ByteSpan bytes);
    void putWord(size_t offset, int value);
    void storeSections(ByteSpan statistics);

    Bytes bytes_ = Bytes(kSize);
};

inline TournImage svtmp;

inline void TOURN_setcode(TournImage& image, int index, FixtureCode code) {
    image.setCode(index, code);
}
inline FixtureCode TOURN_getcode(const TournImage& image, int index) {
    return image.code(index);
}

// These work on `svtmp`.
void TOURN_pushcode(TMCUP& state, FixtureCode code);
// Appends the score of the match just played.
void TOURN_storeresult();
// Which fixtures of the current stage are the user's.
void TOURN_saveuserflags(const TMCUP& state);
void TOURN_restoreuserflags(TMCUP& state);
void TOURN_markrecorded(const TMCUP& state, TeamId team);
bool TOURN_teamrecorded(const TMCUP& state, TeamId team);
// Fills the team-id work list.
int TOURN_listrecorded(const TMCUP& state);
