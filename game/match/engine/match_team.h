// The two teams of a match, and how they are linked, built and started for a period. A team's `index` never changes;
// its `side` is the end that it defends and swaps at half time: side 0 defends -z and attacks +z.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/data/match_setup.h"
#include "game/data/team_sheet.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_player.h"

constexpr int kPlayersPerTeam = 11;
constexpr int kRunSlotCount = 11;
constexpr int kSupportPointCount = 4;

// Unscoped, because a mentality indexes tables and is compared for order.
enum Mentality : int32_t {
    MentalityAllOutAttack,
    MentalityAttacking,
    MentalityBalanced,
    MentalityDefensive,
    MentalityAllOutDefence,
};

enum class TacticMode : int32_t { None = 0, OffsideTrap = 1, FarSideRun = 2, WingRun = 3, DoubleTeam = 4 };

enum class TeamFlag : uint16_t {
    InPossession = 0x0002,
    KeeperRushing = 0x0004,
    OffsideMarks = 0x0080,
    LongBallBack = 0x0100,
    WingAttack = 0x0200,
    LeadBoost = 0x0400,
};

// Entries of the team sheet's takers, as the match uses them.
enum class TakerRole : int32_t { CornerOppositeSigns = 0, CornerSameSigns = 1, FreeKick = 2, Penalty = 3 };

struct MatchTeam {
    int32_t index = 0;
    int32_t side = 0;
    MatchTeam* opponents = nullptr;
    KddbTeamSheet teamsheet;
    std::array<MatchPlayer*, kPlayersPerTeam> players{};  // the first playerCount are on the pitch

    MatchPlayer* keyPlayer = nullptr;  // on the ball, or the one to go for it
    MatchPlayer* throughPlayer = nullptr;
    MatchPlayer* caller = nullptr;  // of a one-two
    MatchPlayer* lastDefender = nullptr;
    MatchPlayer* mostAdvanced = nullptr;
    MatchPlayer* nearestToPlay = nullptr;   // outfield player nearest to where the ball is going
    MatchPlayer* nearestNotBusy = nullptr;  // the same among all who are on their feet
    MatchPlayer* chaser = nullptr;
    MatchPlayer* goalSidePlayer = nullptr;
    MatchPlayer* runner = nullptr;  // called to run for a pass
    MatchPlayer* passTarget = nullptr;
    MatchPlayer* goalkeeper = nullptr;  // none while he plays the ball with his feet
    MatchPlayer* manMarker = nullptr;
    MatchPlayer* manMarked = nullptr;
    MatchPlayer* coverPlayer = nullptr;

    int32_t markingMode = 0;  // these three are levels 0..2
    int32_t effortlevel = 0;
    int32_t ailevel = 0;
    KickRequest calledkick = KickRequest::None;
    bool keepermark = false;  // the ball last came from a team-mate, so the goalkeeper may not handle it
    Mentality mentality = MentalityAllOutAttack;
    int32_t formation = 0;  // of the database, 0..14
    int32_t teamstyle = 0;  // of passing, 0..2
    int32_t defenceLine = 0;
    int32_t midfieldLine = 0;
    std::array<MatchPlayer*, kPlayersPerTeam> runOrder{};  // front to back
    std::array<Vec3, kRunSlotCount> runSlots{};
    // By the ball holder's place and the support role: a line-up position, or kNobody.
    std::array<std::array<uint8_t, kSupportPointCount>, kFormationPlaceCount> supportTable{};
    Vec3 supportAhead;
    Vec3 supportLeft;
    Vec3 supportRight;
    Vec3 supportBehind;
    int32_t calltimer = 0;
    KickRequest requestedkick = KickRequest::None;

    int32_t playerCount = 0;
    int32_t humancount = 0;
    int32_t takerRotation = 0;  // counts restarts, so that the team's human players take them in turn
    uint32_t markingpairs = 0;
    int32_t defendersLeft = 0;
    int32_t midfieldersLeft = 0;
    int32_t goalSideCount = 0;
    int32_t levelCount = 0;
    int32_t freeDefendersGoalSide = 0;
    int32_t injuries = 0;
    int32_t injuredonpitch = 0;
    bool openSpaceToggle = false;
    bool keeperReleased = false;  // the goalkeeper has begun his throw or kick, so aiming is over

    TacticMode tacticMode = TacticMode::None;
    int32_t tacticslot = 0;
    int32_t tacticbanner = 0;
    int32_t tacticTime = 0;
    int32_t trapLine = 0;
    int32_t trapCount = 0;
    MatchPlayer* farRunner = nullptr;
    int32_t wingSide = 0;
    MatchPlayer* wingRunner = nullptr;
    MatchPlayer* pressTarget = nullptr;
    MatchPlayer* pressRejoin = nullptr;
    int32_t pressCount = 0;
    bool tacticDone = false;

    Flags<TeamFlag> teamflags;

    std::span<MatchPlayer* const> onPitch() const { return {players.data(), static_cast<size_t>(playerCount)}; }
    // The sign of z in the direction of attack.
    int32_t forward() const { return side == 0 ? 1 : -1; }
    bool inPossession() const { return teamflags.has(TeamFlag::InPossession); }
    bool hasTurn() const { return enginestate.sideorder == index; }
    TeamSetup& setup() const { return matchsettings.sides[index]; }
    TeamAttributes& attributes() const { return teamattributes[index]; }
};

inline std::array<MatchTeam, kTeamCount> matchteams;
inline std::array<MatchPlayer, kTeamCount * kPlayersPerTeam> matchplayers;  // storage; go through the teams

void TEAM_link();
void TEAM_build(int index, int32_t onpitch);
void TEAM_relinkmotion(MatchTeam& team);
void TEAM_periodstart(MatchTeam& team, int32_t side);
// A value that is no Mentality is stored as the balanced one.
void TEAM_setmentality(MatchTeam& team, int32_t mentality);
void TEAM_setstyle(MatchTeam& team, int32_t style);
// Whether anyone is in the middle of a substitution.
bool TEAM_anyflagged(const MatchTeam& team);
bool TEAM_anypositioning(const MatchTeam& team);
void TEAM_setpositioning(MatchTeam& team, bool positioning);
// Makes the team slow to react, except those who are watching `opponent`.
void TEAM_resetthink(MatchTeam& team, int32_t baseTicks, bool onlyOutfield, const MatchPlayer* opponent);
void TEAM_clearsteering(MatchTeam& team);
void PLAYER_clearsteering(MatchPlayer& player);
