// The abilities and the condition of every squad member: derived from the database, adjusted by form and balancing,
// and worn down by play. Skills run from 3 to 19; speeds are 16.16 pitch units a tick.
#pragma once

#include <array>
#include <cstdint>

#include "game/match/engine/engine_state.h"
#include "game/match/engine/flags.h"

struct MatchPlayer;
struct MatchTeam;

constexpr int kMatchSquadSize = 22;
constexpr int kSkillLevels = 20;      // entries in a table indexed by a skill
constexpr int32_t kFatigueFloor = 4;  // tiring takes neither speed nor stamina below this

enum class AttrFlag : uint8_t {
    Injured = 0x01,
    Booked = 0x02,
    Unpunished = 0x04,
    RedCard = 0x08,
    Substituted = 0x10,
    SentOff = 0x20,
    Exhausted = 0x40,  // no sprinting until sprintload is back at 0
};

struct PlayerAttributes {
    int32_t squadindex = 0;
    int32_t paceaccum = 0;  // 16.16 fatigue not yet taken off speed
    int32_t staminaaccum = 0;
    int32_t exertion = 0;       // ticks spent sprinting
    int32_t sprintrequest = 0;  // ticks left of the current burst
    int32_t sprintload = 0;
    int32_t stamina = 0;
    int32_t offsidestat = 0;
    int32_t foulstat = 0;
    int32_t fouledstat = 0;
    int32_t goalstat = 0;
    int32_t owngoalstat = 0;
    int32_t skill1 = 0;   // readiness to pass
    int32_t skill2 = 0;   // composure
    int32_t skill3 = 0;   // agility
    int32_t skill4 = 0;   // creativity
    int32_t skill5 = 0;   // passing
    int32_t skill6 = 0;   // tackling
    int32_t skill7 = 0;   // readiness to go forward and shoot
    int32_t skill8 = 0;   // acceleration
    int32_t skill9 = 0;   // aggression
    int32_t skill10 = 0;  // awareness
    int32_t skill11 = 0;  // ball control
    int32_t skill12 = 0;  // fitness
    int32_t skill13 = 0;  // heading
    int32_t skill14 = 0;  // reactions
    int32_t build = 0;    // size class 0..3
    int32_t skill15 = 0;  // kick accuracy
    int32_t skill16 = 0;  // kick power
    int32_t skill17 = 0;  // starts the same for everyone
    int32_t speed = 0;
    int32_t form = 0;  // -3..3
    int32_t speedbase = 0;
    int32_t maxstamina = 0;
    int32_t tiredness = 0;
    int32_t speedloss = 0;
    Flags<AttrFlag> attrflags;
};

// Ticks of play with the ball, by the third of the pitch that it was in.
struct PossessionTimes {
    uint32_t attackingThird = 0;
    uint32_t middleThird = 0;
    uint32_t ownThird = 0;
};

enum class ResultFlag : uint8_t { Forfeited = 0x01 };

struct TeamAttributes {
    uint32_t shotsOnTarget = 0;
    uint32_t saves = 0;
    uint32_t shotswide = 0;
    uint32_t corners = 0;
    uint32_t cards = 0;
    uint32_t fouls = 0;
    uint32_t offsides = 0;
    PossessionTimes possession;
    Flags<ResultFlag> resultflags;
    int32_t bonus = 0;                                        // added to the outfield skills by balancing
    std::array<PlayerAttributes, kMatchSquadSize> players{};  // by squad entry
};

inline std::array<TeamAttributes, kTeamCount> teamattributes;  // by team index

// What is applied on top of the database's values.
struct AttributeAdjustments {
    bool form = false;
    bool leadBoost = false;
    bool spread = false;
};

void ATTR_build(int team, bool withflags);
void ATTR_derive(int team, const AttributeAdjustments& adjustments);
void ATTR_clamp(PlayerAttributes& record);
void ATTR_add(PlayerAttributes& record, int32_t amount);
void ATTR_addskills(PlayerAttributes& record, int32_t amount);
void ATTR_addoutfieldskills(int team, int32_t amount);
void ATTR_spread(PlayerAttributes& record);
// Of the sixteen skills that make a player good; the readiness to go forward is not one.
int32_t ATTR_skilltotal(const PlayerAttributes& record);
int32_t ATTR_teamrating(int team);
void ATTR_rollform(int team);

void ATTR_periodrefresh(int team);
void ATTR_staminatick(MatchTeam& team);
// True when speed or stamina dropped.
bool ATTR_staminaupdate(PlayerAttributes& record, bool hard);
// Spends one step of the sprint budget; true while the player may sprint.
bool ATTR_sprint(PlayerAttributes& record, int32_t effort);
// The sprintload at which a player is exhausted.
int32_t ATTR_sprintcap(const PlayerAttributes& record);
// Also slows the player down at once if he is on the pitch.
void ATTR_injure(PlayerAttributes& record);
int32_t ATTR_runspeed(const PlayerAttributes& record);
// The share of his stamina that the player has used up.
int32_t playerstaminapercent(const PlayerAttributes& record);

// Both take a team index and a squad entry. A player who leaves before the kick-off, in training or while
// substitutions are unlimited may come on again.
void markplayersubstituted(int team, int32_t entry);
bool playerisavailable(int team, int32_t entry);

void PLAYER_deriveshape(MatchPlayer& player);
void PLAYER_derivemovement(MatchPlayer& player);
