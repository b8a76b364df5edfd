// The presentation snapshot: the teams, players, stadium and pitch from which the scene builds its looks. It is taken
// from the running match, or loaded from a replay file in its place. Measures are whole pitch units. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "game/data/player_info.h"
#include "game/data/team_info.h"
#include "game/data/team_sheet.h"
#include "game/match/engine/match_team.h"
#include "lib/cmn/core/byte_writer.h"

struct SnapshotPlayer {
    bool goalkeeper = false;
    KddbPlayerInfo info;

    bool operator==(const SnapshotPlayer&) const = default;
};

struct SnapshotSide {
    int32_t sheetCount = 0;   // the players that the team sheet fields
    int32_t playerCount = 0;  // those on the pitch now; later entries keep what they last held
    KddbTeamInfo team;
    std::array<SnapshotPlayer, kPlayersPerTeam> players{};
    KddbTeamSheet sheet;

    bool operator==(const SnapshotSide&) const = default;
};

struct MatchSnapshot {
    std::array<SnapshotSide, kTeamCount> sides{};  // by team index
    int32_t stadium = 0;
    int32_t stadiumKind = 0;
    int32_t stadiumVariant = 0;
    int32_t pitchLength = 0;
    int32_t pitchWidth = 0;
    int32_t penaltyAreaDepth = 0;
    int32_t penaltyAreaWidth = 0;
    int32_t goalAreaDepth = 0;
    int32_t goalAreaWidth = 0;
    int32_t centreCircleRadius = 0;
    PlayState playState = PlayState::KickOff;
    PlayState restartState = PlayState::KickOff;
    uint32_t periodIndex = 0;
    int32_t playersPerSide = 0;
    bool loadedFromFile = false;
    std::array<int32_t, 6> displaySettings{};  // the match driver's

    bool operator==(const MatchSnapshot&) const = default;
};

inline MatchSnapshot matchsnapshot;

// May be called before the engine has started.
void MATCH_takesnapshot();
// Takes the snapshot and writes it.
void MATCH_storesnapshot(ByteWriter& out);
// Also selects the snapshot's stadium.
void MATCH_loadsnapshot(const MatchSnapshot& snapshot);

constexpr size_t MATCH_snapshotsize() {
    return 2744;
}

void writeMatchSnapshot(ByteWriter& out, const MatchSnapshot& snapshot);
// Nothing when a value that the scene would index, divide or name a file by is out of range.
std::optional<MatchSnapshot> readMatchSnapshot(ByteReader& in);
