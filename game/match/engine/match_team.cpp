/*
 * Wires up the two teams and their player records, fills them for a match and resets them for each
 * period. Linking comes first, since building relies on the player pointers that it sets, and the
 * period start then works on the built team. Building replaces nearly the whole team record,
 * whereas a period start clears only what belongs to the play just ended. The rest are small
 * operations on the players on the pitch, shared by other parts of the engine.
 */
#include "game/match/engine/match_team.h"

#include <algorithm>

#include "game/match/control/formations.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/management.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/team_update.h"
#include "game/match/player/actions.h"

namespace {

constexpr int32_t kTeamStyleCount = 3;

// The position is taken by value, because TEAM_relinkmotion passes the one inside the mover that
// is being initialised.
void linkMotion(MatchPlayer& player, Vec3 position) {
    LOCO_init(player.mover, player.anim, position);
    ANIM_reset(player.anim, AnimReset::Full);
}

// Of an earlier match only the human controls are kept.
void buildPlayer(MatchPlayer& player, MatchTeam& team, int32_t number) {
    // The new record is complete before it is assigned, so the old control slot can still be read
    // here. Fields not named fall back to their defaults.
    player = {.number = number,
              .team = &team,
              .info = &team.setup().players[number],
              .attributes = &team.attributes().players[number],
              .controlSlot = player.controlSlot};
    // TEAM_build leaves the side at 0, so both teams start from that side's point until
    // TEAM_periodstart sets the real one.
    linkMotion(player, PITCH_tunnelpoint(team.side));
    PLAYER_place(player, PITCH_tunnelpoint(team.side));
    PLAYER_setaction(player, ACT_POSITION);
}

void forgetPlay(MatchTeam& team) {
    team.throughPlayer = team.caller = team.lastDefender = team.mostAdvanced = nullptr;
    team.runner = team.passTarget = team.coverPlayer = nullptr;
    // These start at the first line-up position instead of null.
    team.keyPlayer = team.nearestNotBusy = team.chaser = team.goalSidePlayer = team.players[0];
    team.tacticbanner = 0;
    team.tacticMode = TacticMode::None;
    team.calledkick = KickRequest::None;
    team.keepermark = false;
    team.defendersLeft = team.midfieldersLeft = 0;
    team.markingpairs = 0;
    // Possession, a rushing goalkeeper and the lead boost are among the flags that end here.
    team.teamflags.keepOnly(TeamFlag::OffsideMarks, TeamFlag::LongBallBack, TeamFlag::WingAttack);
    team.defenceLine = team.midfieldLine = pitch.halflength;
    team.takerRotation = 0;
    team.keeperReleased = false;
}

bool walksOutOfTunnel() {
    const PeriodKind kind = matchclock.periodkind;
    const bool isHalf = kind == PeriodKind::FirstHalf || kind == PeriodKind::SecondHalf;
    // The first period counts whatever its kind, the second only if it is a half.
    return matchclock.periodindex == 0 || (matchclock.periodindex == 1 && isHalf);
}

void placeForPeriod(MatchPlayer& player) {
    if (matchsettings.gametype == GameType::ShootOut) {
        PLAYER_place(player, PlayState::ShootOutKick);
    } else if (walksOutOfTunnel()) {
        PLAYER_place(player, PITCH_tunnelpoint(player.team->side));
    } else {
        PLAYER_place(player, PlayState::KickOff);
    }
}

bool anyoneHas(const MatchTeam& team, PlayerFlag flag) {
    return std::ranges::any_of(team.onPitch(), [flag](MatchPlayer* player) { return player->playerflags.has(flag); });
}

}  // namespace

void TEAM_link() {
    // Wipes the human controls as well, which TEAM_build would have kept.
    matchplayers = {};
    matchteams = {};
    for (int index = 0; index < kTeamCount; ++index) {
        MatchTeam& team = matchteams[index];
        team.index = index;
        team.opponents = &matchteams[1 - index];
        for (int number = 0; number < kPlayersPerTeam; ++number) {
            // Both teams share one array, eleven records each: number 3 of team 1 is record 14.
            team.players[number] = &matchplayers[index * kPlayersPerTeam + number];
            team.players[number]->number = number;
            team.players[number]->team = &team;
        }
    }
}

void TEAM_build(int index, int32_t onpitch) {
    MatchTeam& team = matchteams[index];
    team = {.index = index,
            .opponents = &matchteams[1 - index],
            .teamsheet = matchsettings.sides[index].sheet,
            .players = team.players,
            .playerCount = onpitch,
            .humancount = team.humancount};
    // All eleven records are built, even when fewer men are on the pitch.
    for (int32_t number = 0; number < kPlayersPerTeam; ++number) buildPlayer(*team.players[number], team, number);

    team.formation = FORM_styleindex(team.setup().team.formation);
    team.teamsheet.currentSet = 0;
    TEAM_setmentality(team, team.teamsheet.sets[0].formation);
    // The players already point into this table, so filling it now reaches them.
    ATTR_build(index, true);
    SHEET_init(index);
}

void TEAM_relinkmotion(MatchTeam& team) {
    for (MatchPlayer* player : team.players) linkMotion(*player, player->pos());
}

void TEAM_periodstart(MatchTeam& team, int32_t side) {
    // Set before anything else, because the choice of mentality asks in which part of the pitch,
    // seen from this side, the ball is.
    team.side = side;
    forgetPlay(team);
    TEAM_clearsteering(team);
    TEAM_choosementality(team);
    TEAM_buildrunslots(team);
    // In training the players are left where they are.
    if (inTraining()) return;
    for (MatchPlayer* player : team.onPitch()) placeForPeriod(*player);
}

void TEAM_setmentality(MatchTeam& team, int32_t mentality) {
    // An unchanged mentality skips the rebuilding of the links. An unknown value never matches, so
    // it rebuilds them even if the team is balanced already.
    if (mentality == team.mentality) return;
    const bool known = mentality >= MentalityAllOutAttack && mentality <= MentalityAllOutDefence;
    team.mentality = known ? static_cast<Mentality>(mentality) : MentalityBalanced;
    SHEET_buildlinks(team.index);
}

void TEAM_setstyle(MatchTeam& team, int32_t style) {
    team.teamstyle = style >= 0 && style < kTeamStyleCount ? style : 0;
}

bool TEAM_anyflagged(const MatchTeam& team) {
    return anyoneHas(team, PlayerFlag::Substituting);
}

bool TEAM_anypositioning(const MatchTeam& team) {
    return anyoneHas(team, PlayerFlag::Positioning);
}

void TEAM_setpositioning(MatchTeam& team, bool positioning) {
    for (MatchPlayer* player : team.onPitch()) player->playerflags.assign(PlayerFlag::Positioning, positioning);
}

void TEAM_resetthink(MatchTeam& team, int32_t baseTicks, bool onlyOutfield, const MatchPlayer* opponent) {
    for (MatchPlayer* player : team.onPitch()) {
        const bool watching = opponent != nullptr && (player->markTarget == opponent || player->zoneTarget == opponent);
        // Those passed over keep the delay they have, so a watcher can react at once if his has
        // run out.
        if (watching || (onlyOutfield && player->isGoalkeeper())) continue;
        // Half of what a player lacks in skill is added: with a base of 10, a man 6 below
        // `kSkillLevels` waits 13 ticks.
        player->thinkdelay = baseTicks + ((kSkillLevels - player->attributes->skill14) >> 1);
    }
}

void TEAM_clearsteering(MatchTeam& team) {
    for (MatchPlayer* player : team.onPitch()) PLAYER_clearsteering(*player);
}

// Removes only the mover's callback; `steeraroundplayer` keeps its value.
void PLAYER_clearsteering(MatchPlayer& player) {
    player.mover.callback = nullptr;
}
