// One of the 22 figures on the pitch. A substitute takes over the record of the man he replaces; what belongs to the
// person is reached through `info` and `attributes`.
#pragma once

#include <cstdint>

#include "game/data/player_info.h"
#include "game/data/team_sheet.h"
#include "game/match/ballplay/pending_strike.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/flags.h"
#include "game/match/engine/vec3.h"
#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"

struct ControlSlot;
struct MatchPlayer;
struct MatchTeam;
struct MoveSequenceEntry;

// No squad entry, line-up position, formation place or taker.
constexpr int32_t kNobody = 255;

// Unscoped, because lines and roles index tables and are compared for order.
enum TeamLine : int32_t { LineKeeper, LineSweeper, LineDefence, LineMidfield, LineAttack };

enum TeamRole : int32_t {
    RoleSupportAhead = 0,
    RoleSupportLeft = 1,
    RoleSupportRight = 2,
    RoleSupportBehind = 3,
    RoleHoldPosition = 4,
    RoleStayBack = 5,
    RoleAttackingRun = 6,
};

enum class PlayerFlag : uint32_t {
    Down = 1u << 0,
    Reserved = 1u << 1,  // searches pass him over for the moment
    InWall = 1u << 2,
    Spare = 1u << 3,  // no rule of play sets it; placement clears it with the others
    LookEnabled = 1u << 4,
    SpeedEnabled = 1u << 5,
    Locked = 1u << 6,       // takes no action but a substitution
    Positioning = 1u << 7,  // the restart waits for him
    Substituting = 1u << 8,
    Interruptible = 1u << 9,
    ActionMark = 1u << 10,  // lasts until the next change of action
    OutOfPosition = 1u << 11,
    Covering = 1u << 13,
    CoverSwap = 1u << 14,
    SkillButton = 1u << 17,
    Jogging = 1u << 18,
    FreeRetarget = 1u << 19,
    StickMove = 1u << 20,
    InTactic = 1u << 21,
    KeptTarget = 1u << 22,
};

enum class CallKind : int32_t { None = 0, KeepersBall = 1, RivalOnBall = 2 };

// A message left for a player by a team-mate or a rival.
struct PendingCall {
    CallKind kind = CallKind::None;
    int32_t priority = 0;  // 0..7
    int32_t argument = 0;
};

using ActionHandler = void (*)(MatchPlayer& player);

// Writes where the team's shape puts a player when the ball is in a cell of the formation grid.
using PositionFunction = void (*)(MatchPlayer& player, Vec3& target, int32_t cell, int32_t blend);

constexpr int32_t kNoTrick = -1;

struct MatchPlayer {
    int32_t number = 0;  // line-up position: his index in the team's players
    // Formation places, 0..16.
    int32_t storedSlot = 0;  // the one that the current tactic set names him in
    int32_t homePosition = 0;
    int32_t position = 0;  // differs from home while he covers for a team-mate
    int32_t slot = 0;      // for zonal marking
    TeamRole teamRole = RoleSupportAhead;
    TeamLine homeLine = LineKeeper;
    TeamLine line = LineKeeper;
    MatchTeam* team = nullptr;
    const KddbPlayerInfo* info = nullptr;
    PlayerAttributes* attributes = nullptr;

    ActionHandler actionhandler = nullptr;
    PositionFunction formcell = nullptr;  // of his last placement
    ControlSlot* controlSlot = nullptr;   // none for a computer player
    Vec3 stickOffset;

    ActionId prevaction = ACT_STAND;
    ActionId action = ACT_STAND;
    int32_t actionvariant = 0;
    int32_t actionstep = 0;
    int32_t steptimer = 0;
    int32_t actionarg1 = 0;
    int32_t actionarg2 = 0;
    int32_t thinkdelay = 0;

    PlayerAnim anim;
    int32_t motionscale = 0;  // 16.16 size of his figure
    PlayerMover mover;
    PendingStrike pendingstrike;

    Vec3 movetarget;  // the free space that he offers himself in
    const Vec3* runSlot = nullptr;
    bool pendingcall = false;
    PendingCall pendingcallvalue;
    Flags<PlayerFlag> playerflags;
    int32_t offsidemark = 0;
    MatchPlayer* steeraroundplayer = nullptr;
    MatchPlayer* markTarget = nullptr;
    MatchPlayer* markedBy = nullptr;
    MatchPlayer* zoneTarget = nullptr;
    int32_t markTimer = 0;

    int32_t trickword = 0;  // the MoveId of a trick, or the KickRequest for a ball in the air
    int32_t trickDirection = 0;
    int32_t holdpower = 0x10000;  // 16.16; smaller the longer the button was held
    int32_t lastDribbleDirection = 0;
    int32_t lastTurnClass = 0;
    int32_t pressline = 0;

    const MoveSequenceEntry* moveseq = nullptr;
    uint16_t moveseqcount = 0;  // ticks, advanced by the team update
    uint16_t moveseqplays = 0;
    uint16_t moveseqindex = 0;
    uint16_t moveseqlength = 0;
    bool moveseqplaying = false;
    bool moveseqlast = false;

    // Where he stands, in whole units.
    const Vec3& pos() const { return mover.pos; }
    bool isGoalkeeper() const { return homePosition == kGoalkeeperPlace; }
    bool isHuman() const { return controlSlot != nullptr; }
    bool isInjured() const { return attributes->attrflags.has(AttrFlag::Injured); }
    // Whether the searches for a player consider him.
    bool isAvailable() const { return !playerflags.has(PlayerFlag::Down, PlayerFlag::Reserved); }
};
