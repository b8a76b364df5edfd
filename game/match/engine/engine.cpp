/*
 * Starts, stops and resets the engine, enters play states and ties control slots to players.
 * initmatchengine brings the settings into range and empties the shared records before it loads
 * the formations and then the motions; a fault leaves EngineFlag::Halted set. resetmatch clears
 * that flag and builds both teams from the settings in range. A slot and its player point at each
 * other, and whenever such a pair is made or broken here, the team's computercontrolled setting is
 * derived again.
 */
#include "game/match/engine/engine.h"

#include <algorithm>
#include <utility>

#include "game/match/ai/pair_cache.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/control/control_slot.h"
#include "game/match/control/formations.h"
#include "game/match/control/gestures.h"
#include "game/match/control/kick_request.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/events.h"
#include "game/match/engine/module_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/host.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/move_table.h"
#include "game/match/player/keeper.h"
#include "game/match/player/offside.h"
#include "game/match/rules/rules.h"
#include "game/match/rules/scenario.h"

namespace {

constexpr auto kLastGameType = static_cast<GameType>(17);
constexpr uint32_t kHighestSpareLevel = 2;
constexpr int32_t kResetMark = 142;
constexpr int32_t kFirstControlContext = 0;

void clampSettings(MatchSettings& settings) {
    settings.gametype = std::min(settings.gametype, kLastGameType);
    settings.weather = std::min(settings.weather, Weather::Snow);
    settings.surfacetype = std::min(settings.surfacetype, 1u);
    settings.clockstopsdead = std::min(settings.clockstopsdead, 1u);
    for (TeamSetup& team : settings.sides) {
        team.spareLevel = std::min(team.spareLevel, kHighestSpareLevel);
        // Bounded before squadsize, which takes it as its lower limit: a squad smaller than the
        // number on the pitch is raised to that number. std::clamp is undefined when its lower
        // limit exceeds the upper one.
        team.onpitch = std::min<uint32_t>(team.onpitch, kPlayersPerTeam);
        team.squadsize = std::clamp<uint32_t>(team.squadsize, team.onpitch, kMatchSquadSize);
    }
}

void clearRecords() {
    MatchStateGuard::clearAll(ClearedAt::EngineStart);
    pitch = {};
    TEAM_link();
    teamattributes = {};
    matchlog = {};
    ball = {};
    setpieceaim = {};
    // The whole record is replaced, and focus is null by default, so it is pointed at the ball
    // again here.
    enginestate = {.focus = &ball.position};
    matchclock = {};
    drillphase = {};
}

void measurePitch() {
    PITCH_setgeometry(matchsettings.pitchtype);
    FORM_setpitch();
    KREQ_goaltargets();
}

EngineFault engineFaultOf(MoveFault fault) {
    switch (fault) {
        case MoveFault::None: return EngineFault::None;
        case MoveFault::NoStates: return EngineFault::NoRoom;
        case MoveFault::Table: return EngineFault::MoveTable;
        case MoveFault::Archive: break;
    }
    // Reached for Archive, and for a value outside the enumerators, so that every path returns a
    // fault.
    return EngineFault::Motions;
}

// Every clock starts again, not only those that a period start resets, so that a restarted match cannot differ from
// the first run.
void resetClock() {
    // Saved first, because the assignment below replaces the flags with the rest of the record.
    // With Stopped and Retained set (0xA0), only 0x80 is carried over.
    Flags<MatchFlag> flags = matchclock.matchflags;
    flags.keepOnly(MatchFlag::Retained);
    matchclock = {.matchflags = flags};
}

// Undoes takeControl from both ends. The slot is emptied before the computer flag is derived, so
// it no longer counts as a human for the team. A free slot is left as it is.
void releaseControl(ControlSlot& slot) {
    MatchPlayer* const player = std::exchange(slot.player, nullptr);
    if (player == nullptr) return;
    player->controlSlot = nullptr;
    --player->team->humancount;
    // The team that loses the control may be left with nobody human, and must then manage itself.
    ENG_setcomputerflag(player->team->index);
}

// Expects a slot already released: overwriting a player here would leave him pointing at the slot
// and his team's humancount one too high. When no player is found the slot stays free, and the
// flag is derived all the same.
void takeControl(ControlSlot& slot, MatchTeam& team) {
    slot.player = SIDE_nearestplayer(ball.position, team, kNobody, true);
    if (slot.player != nullptr) {
        slot.player->controlSlot = &slot;
        ++team.humancount;
    }
    ENG_setcomputerflag(team.index);
}

}  // namespace

EngineLoad initmatchengine(std::span<const uint8_t> formations, std::span<const uint8_t> motions,
                           std::span<const uint8_t> movetable, uint32_t memoryclass) {
    clampSettings(matchsettings);
    clearRecords();
    measurePitch();
    SCN_init();
    CTRL_initslots();
    EVT_init();
    for (TeamSetup& team : matchsettings.sides) team.computercontrolled = true;

    EngineLoad start;
    // The motions are loaded only once the formations are in, so the result names the first file
    // that failed.
    if (!FORM_load(formations, &start.member)) {
        start.fault = EngineFault::Formations;
    } else if (MoveLoad moves = ANIM_init(motions, movetable, memoryclass, AI_onkick); !moves) {
        start = {.fault = engineFaultOf(moves.fault), .member = std::move(moves.member)};
    }
    // The move setups below are skipped after a fault, and the engine stays halted.
    if (!start) {
        enginestate.flags.set(EngineFlag::Halted);
        return start;
    }
    KEEPER_initmoves();
    CHAL_setupmoves();
    return start;
}

// resetmatch clears Halted but does not call ANIM_init, so another match after this needs
// initmatchengine first.
void exitmatchengine() {
    enginestate.flags.set(EngineFlag::Halted);
    ANIM_exit();
}

void resetmatch(uint32_t seed) {
    // Seeded before the rest of the reset, so that whatever it draws from the match's random
    // numbers follows from the seed.
    seedmatchrandom(seed);
    if (matchsettings.gametype == GameType::ShootOut) {
        enginestate.focus = &pitch.penaltyspot[0];
        EVT_raise(MatchEvent::ShootOutReset);
    } else {
        enginestate.focus = &ball.position;
    }
    enginestate.flags.clear(EngineFlag::Halted, EngineFlag::TrickSucceeded);
    enginestate.trickCount = 0;
    resetClock();
    MatchStateGuard::clearAll(ClearedAt::MatchReset);
    MO_resetstates();
    matchlog = {};
    teamattributes = {};

    for (int team = 0; team < kTeamCount; ++team)
        TEAM_build(team, static_cast<int32_t>(matchsettings.sides[team].onpitch));
    // Follows the building of both teams, since the flag is found through each slot's player and
    // his team.
    for (int team = 0; team < kTeamCount; ++team) ENG_setcomputerflag(team);
    RULES_init();
    BALL_reset();
    for (int team = 0; team < kTeamCount; ++team) ATTR_rollform(team);
    clearpaircache();

    updateteambalance(matchsettings.balancemode != 0);
    enginestate.resetmark = kResetMark;
    COMMENT_matchreset();
}

// Must follow initmatchengine, which empties the pitch record and these points with it.
void setstadiumpoints(const Vec3& refereeEntrance, const Vec3& tunnel0, const Vec3& tunnel1, const Vec3& spare) {
    pitch.stadiumpoints = {refereeEntrance, tunnel0, tunnel1, spare};
    pitch.stadiumpointsunset = false;
}

void setmatchhooks(MatchHook first, MatchHook second) {
    if (first != nullptr) matchhooks.first = first;
    if (second != nullptr) matchhooks.second = second;
}

void ENG_setplaystate(PlayState state, int32_t team) {
    enginestate.previousplaystate = std::exchange(enginestate.playstate, state);
    // Any value but 1 becomes 0, so kNoTeam (2) can never index past the two teams.
    enginestate.playstateteam = team == 1 ? 1 : 0;
    enginestate.playstateend = matchteams[enginestate.playstateteam].side;
    if (state == PlayState::InPlay) {
        setpieceaim.aimactive = nullptr;
        for (MatchTeam& each : matchteams) TEAM_setpositioning(each, false);
    } else if (state == PlayState::ThrowIn) {
        enginestate.lastplayer = nullptr;
    }
    // The state, team and end are written above because TEAM_setupplaystate is handed only the
    // team. A side without players is passed over.
    for (MatchTeam& each : matchteams) {
        if (each.playerCount > 0) TEAM_setupplaystate(each);
    }
    if (inTraining()) PHASE_startmoves();
}

void ENG_bindcontrolslot(int32_t slot, int32_t team, int32_t /*unused*/, int32_t deviceKind) {
    if (slot < 0 || slot >= kControlSlotCount) return;
    ControlSlot& control = controlslots[slot];
    control.options.set(SlotOption::AimShots, SlotOption::SkillContexts, SlotOption::ShotCommands, SlotOption::OneTwos);
    // Cleared before the slot changes hands: ENG_setcomputerflag ignores a NotHuman slot, and the
    // team would otherwise still count as run by the computer.
    control.options.clear(SlotOption::AutoHeaders, SlotOption::NotHuman);
    control.controlSet = deviceKind;
    // Released before it is taken, so a slot moving from team 0 to team 1 lowers the first
    // humancount, then raises the second. With kNoTeam it just stays free.
    releaseControl(control);
    if (team == 0 || team == 1) takeControl(control, matchteams[team]);

    // The target was chosen for one carrier's stick, so both are forgotten together.
    enginestate.stickOwner = enginestate.sticktarget = nullptr;
    enginestate.flags.set(EngineFlag::ControlsChanged);
    PCMD_bindslot(control.gestures, kFirstControlContext, deviceKind);
}

void ENG_setcomputerflag(int32_t team) {
    // One human slot holding a player of the team is enough to make this false. If slot 0 holds a
    // player of team 0 and a NotHuman slot one of team 1, only side 1 is computer-controlled.
    matchsettings.sides[team].computercontrolled = std::ranges::none_of(controlslots, [team](const ControlSlot& slot) {
        return slot.player != nullptr && slot.player->team->index == team && !slot.options.has(SlotOption::NotHuman);
    });
}
