// The moves with which a goalkeeper meets the ball, and what is measured from their clips at engine start. The goal
// mouth is divided into zones that are numbered from 1 at the top left, row by row.
#pragma once

#include <array>
#include <span>

#include "game/match/engine/action_id.h"
#include "game/match/engine/vec3.h"
#include "game/match/motion/move_id.h"

// From the root as a motion starts to the ball as the hands meet it.
struct KeeperReach {
    MoveId motion = MoveId::None;
    int32_t contacttime = 0;  // -1 when the clip never meets the ball
    int32_t contactdist = 0;
    int32_t contactangle = 0;  // from the body's facing
    int32_t contactheight = 0;
    Vec3 handvel;  // whole units a tick, from the body's facing
};

KeeperReach measureKeeperReach(MoveId motion);

// The speeds, in whole units a tick, between which a parried ball flies off.
struct ParryLimits {
    int32_t parrymin = 5;
    int32_t parrymax = 10;
};

// Getting up after the move to the left and to the right, first with the ball and then without.
using KeeperFollowUps = std::array<MoveId, 4>;

enum class SaveKind : uint8_t {
    Gather = 0,
    DivingCatch = 1,
    Catch = 2,
    Block = 3,
    Parry = 4,
    Cushion = 5,
    LegBlock = 6
};

struct SaveMove {
    ActionId id = ACT_KEEPER_SAVE;
    KeeperReach left;
    KeeperReach right;  // the same motion for a central move
    KeeperFollowUps followup{};
    SaveKind kind = SaveKind::Catch;
    std::array<int32_t, 2> zone5{};  // of three rows by five, for either side
    std::array<int32_t, 2> zone3{};
    ParryLimits limits;
    int32_t holdclass = 0;  // for the commentary
    bool nohands = false;
    bool slowball = false;

    bool isDive() const { return kind == SaveKind::DivingCatch || kind == SaveKind::Block || kind == SaveKind::Parry; }
};

struct CatchMove {
    ActionId id = ACT_KEEPER_CATCH;
    KeeperReach reach;
    ParryLimits limits;
    bool checkrival = false;    // only when no opponent can get near
    bool lowcatch = false;      // punched rather than held
    bool goalcheck = false;     // started on the line from the goal through the ball
    int32_t catchmindist = 16;  // in front of the goal line
    int32_t catchmaxdist = 1600;
    int32_t holdclass = 1;
};

struct TipMove {
    KeeperReach reach;
    ParryLimits limits;
};

struct RushMove {
    KeeperReach left;
    KeeperReach right;
    KeeperFollowUps followup{};
};

struct KeeperMoves {
    std::array<SaveMove, ACT_KEEPER_SAVE_LAST - ACT_KEEPER_SAVE + 1> saves;
    std::array<CatchMove, 3> catches;
    TipMove tip;
    RushMove rush;

    const SaveMove& saveOf(ActionId id) const { return saves[id - ACT_KEEPER_SAVE]; }
    const CatchMove& catchOf(ActionId id) const { return catches[id - ACT_KEEPER_CATCH]; }
};

const KeeperMoves& keeperMoves();

// The zones that a move covers, played to either side, in a grid of that many rows and columns: from its contact
// height, and from how far it reaches to the side unless both sides play the same central motion.
std::array<int32_t, 2> KEEPER_movezones(const SaveMove& move, int32_t rows, int32_t columns);

enum class ZoneColumn { Right = 0, Left = 1, Centre = 2 };

constexpr int32_t kCentreZone = 5;

constexpr ZoneColumn KEEPER_zonecolumn(int32_t zone) {
    return static_cast<ZoneColumn>(zone % 3);
}
