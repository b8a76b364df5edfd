// The position functions, which turn the formation data into points on the pitch.
#include <algorithm>
#include <cstdlib>

#include "game/match/ball/ball_state.h"
#include "game/match/control/formation_state.h"
#include "game/match/control/places.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

constexpr int32_t kReferenceWidth = 2860;
constexpr int32_t kReferenceLength = 5380;
constexpr int32_t kReferenceUnitsPerFormationUnit = 32;
constexpr int32_t kPitchColumns = kGridColumns - 2;
constexpr int32_t kPitchRows = kGridRows - 2;
constexpr int32_t kCellMargin = 80;
constexpr int32_t kGoalKickCell = 162;
constexpr int32_t kFacingGoalKickCell = 137;
constexpr int32_t kKickOffGap = 16;
constexpr int32_t kPenaltyRetreat = 96;

using Point = FormationPoint<int32_t>;
using Situation = FormationPoint<int8_t> PointPair<int8_t>::*;

// One direction of the pitch; the factors are 16.16.
struct Axis {
    int32_t size = 0;
    int32_t cells = 0;
    // Takes stored formation units to pitch units: exactly 32.0 on a pitch of the reference size.
    // referenceScale does the same for the penalty table, whose points are in reference units.
    int32_t formationScale = 0;
    int32_t referenceScale = 0;
    int32_t cellsPerUnit = 0;

    // A formation spreads over only three quarters of what a pitch has beyond the reference size.
    static Axis of(int32_t size, int32_t reference, int32_t cells) {
        // A width of 3260 counts as 3160, while a pitch smaller than the reference is used whole.
        const int32_t used = size > reference ? size - (size - reference) / 4 : size;
        return {size, cells, fixdiv(kReferenceUnitsPerFormationUnit * used, reference), fixdiv(used, reference),
                fixdiv(cells, size)};
    }

    int32_t cellAt(int32_t coordinate) const {
        // Adding half the cells moves the origin from the centre to the low edge, the shift rounds
        // down, and the 1 skips the border cell. On a width of 2860, x = 0 gives 5 + 1 = 6, the
        // middle column. Points off the pitch end up in border cell 0 or cells + 1.
        const int64_t cell = ((int64_t{coordinate} * cellsPerUnit + cells * kFixedOne / 2) >> 16) + 1;
        return static_cast<int32_t>(std::clamp<int64_t>(cell, 0, cells + 1));
    }

    bool nearCell(int32_t coordinate, int32_t cell) const {
        // With a width of 2860 a column is 260 wide, so column 6 starts at -130 and is kept for x
        // between -210 and 210. FORM_setpitch must have run first, because `cells` is 0 until then
        // and divides here.
        const int32_t start = (cell - 1) * (size / cells) - size / 2;
        return coordinate > start - kCellMargin && coordinate < start + size / cells + kCellMargin;
    }
};

struct Grid {
    Axis across;
    Axis along;
    // The cell that FORM_ballcell gave last, shared by all its callers.
    int32_t lastColumn = 0;
    int32_t lastRow = 0;
} grid;
const MatchStateGuard gridGuard{grid};

// How far, in 16.16, a player moves towards the middle to close the gaps of a line that is not five strong.
struct Squeeze {
    TeamLine line;
    int32_t players;
    bool wing;  // else next to the middle
    // A share of the way to the middle: 0x8000 is half of it, and a negative value moves the
    // player outwards.
    int32_t withBall;
    int32_t withoutBall;
};

constexpr Squeeze kSqueezes[] = {
    {LineDefence, 2, false, 0xA666, 0xA666},  {LineDefence, 3, false, -0x4CCC, 0},
    {LineDefence, 4, true, 0x3333, 0x8000},   {LineDefence, 4, false, 0xC000, 0xC000},
    {LineMidfield, 2, false, 0xCCC, 0xCCC},   {LineMidfield, 3, false, -0x1999, -0x1999},
    {LineMidfield, 4, true, 0, 0x2E14},       {LineMidfield, 4, false, 0x4CCC, 0x4CCC},
    {LineAttack, 3, false, -0x8000, -0x8000},
};
constexpr int32_t kKickOffSpreadOfThree = 0xB333;

// By line: the least gap left between two players, which narrows towards the goals.
constexpr std::array<int32_t, kTeamLineCount> kPullGaps = {0, 0, 16, 16, 11};
// What the gap changes by over kPullSlopeRun units from the half-way line: a gap of 16 with slope
// -8 is down to 8 at y = 72 or -72.
constexpr std::array<int32_t, kTeamLineCount> kPullSlopes = {0, 0, -8, -7, -3};
constexpr int32_t kPullSlopeRun = 72;

int32_t playersHoldingLine(MatchTeam& team, TeamLine line) {
    const TeamStyle& style = currentTactics(team).style;
    // A sweeper stands apart from the line and does not count towards its strength.
    if (line == LineDefence) return team.defendersLeft - style.sweeper;
    return line == LineMidfield ? team.midfieldersLeft : style.forwards;
}

int32_t squeezeOf(const MatchPlayer& player) {
    if (player.line < LineDefence) return 0;
    const int32_t players = playersHoldingLine(*player.team, player.line);
    const int32_t lane = player.position - kFirstDefencePlace - (player.line - LineDefence) * kPlacesPerLine;
    const int32_t fromMiddle = std::abs(lane - kPlacesPerLine / 2);
    int32_t squeeze = 0;
    for (const Squeeze& row : kSqueezes) {
        // No two rows share line, strength and lane, so at most one matches. The middle lane
        // matches none, nor does a line of five, and their squeeze stays 0.
        if (row.line != player.line || row.players != players || fromMiddle != (row.wing ? 2 : 1)) continue;
        squeeze = player.team->inPossession() ? row.withBall : row.withoutBall;
    }
    // Comes on top of the table: a defence of three in possession gets -0x4CCC - 0xB333 = -0xFFFF,
    // which puts each man almost twice as far from the middle.
    if (players == 3 && enginestate.playstate == PlayState::KickOff) squeeze -= kKickOffSpreadOfThree;
    return squeeze;
}

// Gives the sideways step that takes a player towards his mirror place, or away from it when the
// squeeze is negative. Players already within the least gap are not moved either way.
int32_t pull(Point own, int32_t mirrorX, int32_t squeeze, TeamLine line) {
    const int32_t apart = std::abs(mirrorX - own.x);
    const int32_t gap = kPullGaps[line] + std::abs(own.y) * kPullSlopes[line] / kPullSlopeRun;
    if (squeeze == 0 || apart <= gap) return 0;
    // The shift by 17 halves the distance and removes the 16.16 fraction. From x = -20 with the
    // mirror at 20, a gap of 16 and a squeeze of 0x8000, the steps are 12 and 10; the smaller wins
    // and x becomes -10. The first limit keeps two players who both step inwards from closing past
    // the gap.
    const int32_t step = std::min((apart - gap) >> 1, (apart * squeeze) >> 17);
    return mirrorX < own.x ? -step : step;
}

// `stored` gives a place's point of the table in use.
template <typename Lookup>
Point shapedPoint(const MatchPlayer& player, Lookup stored) {
    const auto staggered = [&](int32_t place) {
        const Point offset = teamshapes[player.team->index].lineOffsets[place];
        return Point{offset.x + stored(place).x, offset.y + stored(place).y};
    };
    Point point = staggered(player.position);
    // The mirror place gets its own line offset too, so the distance is measured between the
    // points where both would stand. Only x is pulled.
    point.x += pull(point, staggered(mirrorPlace(player.position)).x, squeezeOf(player), player.line);
    return point;
}

Vec3 scaled(Point point) {
    // Formation y runs along the pitch, which is z here; the height is 0.
    return {fixmul(point.x, grid.across.formationScale), 0, fixmul(point.y, grid.along.formationScale)};
}

Vec3 turnedToEnd(const Vec3& point, const MatchPlayer& player) {
    // Negating both x and z is a half turn, not a reflection, so a left-sided place stays on its
    // team's left.
    return player.team->side == 0 ? point : -point;
}

Vec3 onPitch(const Vec3& point) {
    return {std::clamp(point.x, -pitch.halfwidth, pitch.halfwidth), 0,
            std::clamp(point.z, -pitch.halflength, pitch.halflength)};
}

int32_t partWay(int32_t from, int32_t to, int32_t blend) {
    // A blend of 0 gives `from` and 128 gives `to`: from 100 to 300 with 32 is 100 + 200 * 32 /
    // 128 = 150.
    return from + fixmul((to - from) * (kFixedOne / kFullBlend), blend);
}

// The manager's own adjustment of a place.
Point sheetOffset(const MatchPlayer& player) {
    const FormationSlot& slot = currentTactics(*player.team).slots[player.position];
    // The shift rounds down, so 3 becomes 1 but -3 becomes -2.
    return {slot.x >> 1, slot.y >> 1};
}

bool takesRestart(const MatchPlayer& player) {
    return player.team->index == enginestate.playstateteam;
}

Situation restartSituation(const MatchPlayer& player) {
    // Goes by who has the restart, not by possession, which FORM_openplay uses.
    return takesRestart(player) ? &PointPair<int8_t>::withBall : &PointPair<int8_t>::withoutBall;
}

void goalKickTarget(MatchPlayer& player, Vec3& target, int32_t, int32_t blend) {
    // The cell passed in is ignored: both teams take open-play shapes for fixed cells, wherever
    // the ball lies.
    FORM_openplay(player, target, takesRestart(player) ? kGoalKickCell : kFacingGoalKickCell, blend);
}

void penaltyTarget(MatchPlayer& player, Vec3& target, int32_t, int32_t) {
    const PointPair<int16_t>& pair = formationtables.penalty[player.position];
    const int32_t spotZ = ball.restartspot.z;
    // A positive product means that the spot is at the end this team attacks, so it takes the
    // kicking side's points.
    const FormationPoint<int16_t> stored = spotZ * player.team->forward() > 0 ? pair.withBall : pair.withoutBall;
    Vec3 point = turnedToEnd(
        {fixmul(stored.x, grid.across.referenceScale), 0, fixmul(stored.y, grid.along.referenceScale)}, player);
    // Shifts everybody away from the goal in question. It follows the turn because the direction
    // depends on the end of the pitch, not on the team.
    point.z += spotZ > 0 ? -kPenaltyRetreat : kPenaltyRetreat;
    target = onPitch(point);
}

void setPieceTarget(MatchPlayer& player, Vec3& target, int32_t, int32_t) {
    // A player in the wall keeps the target he already has.
    if (player.action == ACT_WALL) return;
    const int32_t cell = ball.restartcell[enginestate.playstateend];
    // Both teams look up the same cell, the one the restart team sees; only the half of the pair
    // differs.
    const FormationPoint<int8_t> stored = formationtables.setPiece[player.position][cell].*restartSituation(player);
    const Point offset = teamshapes[player.team->index].lineOffsets[player.position];
    target = onPitch(turnedToEnd(scaled({2 * offset.x + stored.x, 2 * offset.y + stored.y}), player));
}

void stayTarget(MatchPlayer& player, Vec3& target, int32_t, int32_t) {
    target = onGround(player.pos());
}

void assemblyTarget(MatchPlayer& player, Vec3& target, int32_t, int32_t) {
    target = onGround(PITCH_tunnelpoint(player.team->side));
}

// Each team waits in an arc on its side of the centre spot, and the idle goalkeeper by the touch line.
void shootOutTarget(MatchPlayer& player, Vec3& target, int32_t, int32_t) {
    constexpr int32_t kArcRadius = 480;
    constexpr int32_t kArcStep = 32;
    constexpr int32_t kArcShift = 240;
    constexpr int32_t kScatterMask = 63;
    constexpr int32_t kKeeperBeyondTouch = 48;
    constexpr int32_t kKeeperFromGoalLine = 1200;
    if (player.isGoalkeeper()) {
        const int32_t z = pitch.halflength - kKeeperFromGoalLine;
        // Not passed through onPitch, which would pull him back to the touch line.
        target = {pitch.halfwidth + kKeeperBeyondTouch, 0, ball.restartspot.z < 0 ? -z : z};
        return;
    }
    target = pointbehind({}, kArcRadius, player.number * kArcStep);
    // Adds 240 to 303, drawn anew on each call, so a target that is asked for twice moves.
    target.z += kArcShift + (matchrandom() & kScatterMask);
    target.x -= kArcShift + (matchrandom() & kScatterMask);
    if (player.team->index == 1) target.x = -target.x;
}

}  // namespace

bool FORM_load(std::span<const uint8_t> archive, std::string* damaged) {
    teamshapes = {};
    // Cell 0, 0 is a border corner, so a cell from before the load is not kept.
    grid.lastColumn = grid.lastRow = 0;
    return readFormationTables(archive, formationtables, damaged);
}

// Has to run once the pitch has its size and before targets are computed: while the scales are 0,
// every scaled formation point is the centre spot.
void FORM_setpitch() {
    grid.across = Axis::of(pitch.width, kReferenceWidth, kPitchColumns);
    grid.along = Axis::of(pitch.length, kReferenceLength, kPitchRows);
}

std::array<int32_t, 2> FORM_ballcell(const Vec3& point, bool keep) {
    // Leaving the margin on one axis renews both coordinates.
    if (!keep || !grid.across.nearCell(point.x, grid.lastColumn) || !grid.along.nearCell(point.z, grid.lastRow)) {
        grid.lastColumn = grid.across.cellAt(point.x);
        grid.lastRow = grid.along.cellAt(point.z);
    }
    const int32_t cell = grid.lastColumn + kGridColumns * grid.lastRow;
    // The other end sees the grid turned by half: column 2, row 3 is cell 41, and 298 - 41 = 257
    // is column 10, row 19.
    return {cell, kGridCells - 1 - cell};
}

void FORM_openplay(MatchPlayer& player, Vec3& target, int32_t cell, int32_t blend) {
    const auto pointFor = [&](Situation situation) {
        // The lookup takes a place because shapedPoint also asks for the mirror place. `cell`
        // indexes the table directly, so kBallsCell has to be replaced by a real cell before the
        // call.
        return scaled(
            shapedPoint(player, [&](int32_t place) { return formationtables.openPlay[place][cell].*situation; }));
    };
    Vec3 point = pointFor(&PointPair<int8_t>::withoutBall);
    if (player.team->inPossession()) {
        const Vec3 attacking = pointFor(&PointPair<int8_t>::withBall);
        point = {partWay(attacking.x, point.x, blend), 0, partWay(attacking.z, point.z, blend)};
    }
    const Point offset = sheetOffset(player);
    // The manager's offset is added after scaling, in pitch units, but before the turn, so it
    // follows the team's own direction.
    target = onPitch(turnedToEnd(point + Vec3{offset.x, 0, offset.y}, player));
}

void FORM_kickoff(MatchPlayer& player, Vec3& target, int32_t, int32_t) {
    const Situation situation = restartSituation(player);
    const Point point = shapedPoint(player, [&](int32_t place) { return formationtables.kickOff[place].*situation; });
    const Point offset = sheetOffset(player);
    Vec3 spot = scaled({point.x + offset.x, point.y + offset.y});
    // Done before the turn, while every team still attacks +z, so one limit keeps both teams in
    // their own halves.
    spot.z = std::min(spot.z, -kKickOffGap);
    target = onPitch(turnedToEnd(spot, player));
}

void FORM_defendblend(Vec3& result, const MatchTeam& team, const Vec3& formationPoint, const Vec3& opponent) {
    if (team.inPossession()) {
        // In possession the whole point is copied, height included; otherwise only x and z are
        // written.
        result = formationPoint;
        return;
    }
    const int32_t blend = formationtables.defenceBlend[team.mentality];
    result.x = partWay(formationPoint.x, opponent.x, blend);
    result.z = partWay(formationPoint.z, opponent.z, blend);
}

PositionFunction positionFunctionFor(PlayState state) {
    switch (state) {
        case PlayState::KickOff:
        case PlayState::KickOffCeremony:
        case PlayState::Goal: return FORM_kickoff;
        case PlayState::ThrowIn:
        case PlayState::Corner:
        case PlayState::FreeKick:
        case PlayState::OtherSetPiece: return setPieceTarget;
        case PlayState::GoalKick:
        case PlayState::NearMiss: return goalKickTarget;
        case PlayState::Penalty: return penaltyTarget;
        case PlayState::ShootOutKick:
        case PlayState::BetweenKicks: return shootOutTarget;
        case PlayState::Whistle:
        case PlayState::Foul:
        case PlayState::Offence: return stayTarget;
        case PlayState::InPlay: return FORM_openplay;
        // Every state not listed sends the players to the tunnel point of their side.
        default: return assemblyTarget;
    }
}
