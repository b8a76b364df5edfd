// The formation data as it is stored: for each of the 17 places, where to stand in every situation. All of it is for a
// team that attacks +y. The data builder writes it with these definitions, and the match reads it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/team_sheet.h"
#include "lib/cmn/core/byte_writer.h"

// The pitch is 11 by 21 cells, with one more on every side.
constexpr int32_t kGridColumns = 13;
constexpr int32_t kGridRows = 23;
constexpr int32_t kGridCells = kGridColumns * kGridRows;
constexpr int32_t kMentalityCount = 5;
constexpr int32_t kTeamLineCount = 5;
constexpr int32_t kFullBlend = 128;

// In formation units, of which a pitch is about 96 by 170, or for penalties in those of a 2860 by 5380 pitch.
template <typename Unit>
struct FormationPoint {
    Unit x = 0;
    Unit y = 0;
};

// One point for the team with the ball or the restart, and one for the other.
template <typename Unit>
struct PointPair {
    FormationPoint<Unit> withBall;
    FormationPoint<Unit> withoutBall;
};

template <typename Element>
using ByPlace = std::array<Element, kFormationPlaceCount>;
using CellPoints = std::array<PointPair<int8_t>, kGridCells>;

struct FormationTables {
    ByPlace<PointPair<int8_t>> kickOff;
    ByPlace<CellPoints> openPlay;  // by the ball's cell as the team itself sees it
    ByPlace<CellPoints> setPiece;  // by the restart's cell as the restart team sees it
    ByPlace<PointPair<int16_t>> penalty;
    std::array<std::array<int32_t, kTeamLineCount>, kMentalityCount> attackBlend{};
    std::array<int32_t, kMentalityCount> defenceBlend{};
};

// False when a table is missing or too short; `damaged`, when given, then gets the name of the first such member,
// unless the bytes are no archive at all.
bool readFormationTables(ByteSpan archive, FormationTables& tables, std::string* damaged = nullptr);

// The archive's members, by name.
std::vector<std::pair<std::string, Bytes>> writeFormationTables(const FormationTables& tables);
