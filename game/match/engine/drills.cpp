/*
 * Runs practice drills in which team 0 attacks and team 1 defends, for corners, free kicks,
 * penalties and open play. PHASE_init builds the sides and clears the score, PHASE_kickoff sets up
 * the ball and the clocks, PHASE_attemptend books the result, and PHASE_next updates the history
 * and positions the players where they stand. These steps share drillphase, while the match score
 * doubles as the count of decided attempts. The spot of a set piece lives in the engine's starting
 * ball position, which must be kept in step with the aiming marker.
 */
#include "game/match/engine/drills.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ball/ball.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/control/formations.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/searches.h"
#include "game/match/player/actions.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/rules.h"

namespace {

// The counts in row n of the table below must add up to n, since the row is picked by the number
// of outfield players. Attackers get no defenders until there are six of them.
struct DrillShape {
    uint8_t defenders;
    uint8_t midfielders;
    uint8_t forwards;
};

// By team and number of outfield players.
constexpr std::array<std::array<DrillShape, kPlayersPerTeam>, kTeamCount> kDrillShapes = {{
    {{{0, 0, 0},
      {0, 0, 1},
      {0, 2, 0},
      {0, 1, 2},
      {0, 2, 2},
      {0, 3, 2},
      {2, 2, 2},
      {2, 2, 3},
      {2, 3, 3},
      {3, 3, 3},
      {3, 3, 4}}},
    {{{0, 0, 0},
      {0, 1, 0},
      {0, 2, 0},
      {1, 2, 0},
      {2, 2, 0},
      {2, 2, 1},
      {3, 2, 1},
      {3, 3, 1},
      {4, 3, 1},
      {4, 3, 2},
      {5, 3, 2}}},
}};

constexpr int32_t kAttackers = 0;
constexpr int32_t kDefenders = 1;
constexpr int32_t kPenaltyAttempt = 1024;
constexpr int32_t kPenaltyTakerStandOff = 144;
constexpr int32_t kInsideLines = 16;
constexpr int32_t kAreaEdge = 32;

// Returns a reference, so assigning to the result moves the engine's own starting spot.
Vec3& baseSpot() {
    return enginestate.periodstartball;
}

PlayState drillPlayState() {
    switch (drillphase.drilltype) {
        case DrillType::Corner: return PlayState::Corner;
        case DrillType::FreeKick: return PlayState::FreeKick;
        case DrillType::Penalty: return PlayState::Penalty;
        case DrillType::OpenPlay: break;
    }
    // Open play begins like a kick-off. PHASE_startmoves compares the engine's state with this
    // same answer.
    return PlayState::KickOff;
}

Vec3 startingSpot() {
    if (drillphase.drilltype == DrillType::OpenPlay) return pitch.centrespot;
    if (drillphase.drilltype == DrillType::Penalty) return pitch.penaltyspot[1];
    return {0, 0, pitch.quarterlength};
}

// Some controls may be on players who have just left the pitch.
void rebindControls() {
    for (int32_t number = 0; number < kControlSlotCount; ++number) {
        const ControlSlot& slot = controlslots[number];
        if (slot.player != nullptr) ENG_bindcontrolslot(number, slot.player->team->index, 0, slot.controlSet);
    }
}

// Gives kNoTeam when humans play on both sides, which turns off the lead tracking in PHASE_score.
// With no human among the attackers the answer is kDefenders, whether or not that side has one.
int32_t humanSide() {
    if (matchteams[kAttackers].humancount == 0) return kDefenders;
    return matchteams[kDefenders].humancount > 0 ? kNoTeam : kAttackers;
}

void bookPenalty() {
    // A penalty has only two outcomes: whatever is not a goal counts for the defenders, so
    // failures is not used here.
    const int32_t winner = drillphase.result == DrillResult::Scored ? kAttackers : kDefenders;
    drillphase.lastoutcome.lastminutes = 0;
    // Packs two counts into one number: five penalties of which the human side won three give 5 *
    // 1024 + 3 = 5123. The counts stay separable while there are fewer than 1024 wins.
    drillphase.elapsed += kPenaltyAttempt + (drillphase.humanside == winner ? 1 : 0);
    PHASE_score(winner);
}

void bookTimedAttempt() {
    const auto seconds = static_cast<int32_t>(matchclock.periodseconds);
    drillphase.lastoutcome.lastminutes = seconds / 60;
    drillphase.elapsed += seconds;
    // The defenders win open play by scoring themselves, but a corner or free kick by clearing it.
    // Any other result is a failure: it leaves the score alone, so PHASE_next adds nothing to the
    // history.
    const bool openPlay = drillphase.drilltype == DrillType::OpenPlay;
    if (drillphase.result == DrillResult::Scored) {
        PHASE_score(kAttackers);
    } else if (drillphase.result == (openPlay ? DrillResult::Conceded : DrillResult::Cleared)) {
        PHASE_score(kDefenders);
    } else {
        ++drillphase.failures;
    }
}

// Expects historycount to hold the total from before this attempt, which makes it the index of the
// next free place: the third outcome goes to index 2. Once the history is full, the oldest entry
// drops out at the front.
void recordOutcome() {
    auto& history = drillphase.history;
    if (drillphase.outcomes > kDrillHistoryLength) {
        std::shift_left(history.begin(), history.end(), 1);
        history.back() = drillphase.lastoutcome;
    } else {
        history[std::min(drillphase.historycount, kDrillHistoryLength - 1)] = drillphase.lastoutcome;
    }
}

// An x of exactly 0 goes to the negative side.
int32_t touchLineNear(int32_t x) {
    return x > 0 ? pitch.halfwidth : -pitch.halfwidth;
}

// In the attacking half, and outside the penalty area.
Vec3 legalFreeKickSpot(Vec3 spot) {
    spot.z = std::clamp(spot.z, 0, pitch.halflength - kInsideLines);
    const bool beforeGoal = std::abs(spot.x) < pitch.penaltyhalfwidth;
    // A spot well inside the area moves sideways to its edge, while one within 32 units of the
    // front line moves back onto that line. So 20 units too deep changes only z, and 100 too deep
    // changes only x.
    if (beforeGoal && spot.z > pitch.penaltyline + kAreaEdge) {
        spot.x = spot.x < 0 ? -pitch.penaltyhalfwidth : pitch.penaltyhalfwidth;
    } else if (beforeGoal && spot.z > pitch.penaltyline) {
        spot.z = pitch.penaltyline;
    }
    spot.x = std::clamp(spot.x, kInsideLines - pitch.halfwidth, pitch.halfwidth - kInsideLines);
    return spot;
}

}  // namespace

void PHASE_init(DrillType type, const DrillTeam& attackers, const DrillTeam& defenders) {
    // Assigns the whole struct, so the history, failures and elapsed total of an earlier drill go
    // back to their defaults.
    drillphase = {.drilltype = type, .kickoffpending = true, .firstsetup = true};
    matchlog.score = {};
    setperiodschedule(0, ScheduleKind::Drill);
    startmatchperiod(0);
    PHASE_setupteam(matchteams[kAttackers], attackers);
    PHASE_setupteam(matchteams[kDefenders], defenders);
    for (const MatchTeam& team : matchteams) SHEET_checkroles(team.index);
    rebindControls();
    ENG_setplaystate(PlayState::Whistle, kAttackers);
    drillphase.humanside = humanSide();
}

void PHASE_setupteam(MatchTeam& team, const DrillTeam& size) {
    // Keeps the count within the rows of kDrillShapes. Four outfield attackers and a keeper make a
    // playerCount of 5 in a 0-2-2 shape.
    const int32_t outfield = std::clamp(size.outfield, 0, kPlayersPerTeam - 1);
    team.playerCount = outfield + (size.keeper ? 1 : 0);
    if (!size.keeper) team.goalkeeper = nullptr;
    const DrillShape& shape = kDrillShapes[team.index][outfield];
    FORM_applystyle(team.index, {.goalkeeper = size.keeper,
                                 .defenders = shape.defenders,
                                 .midfielders = shape.midfielders,
                                 .forwards = shape.forwards});
    SHEET_resolveplayers(team.index);
    SHEET_autolineup(team.index);
}

void PHASE_kickoff() {
    AIM_reset();
    baseSpot() = drillphase.ball = startingSpot();
    if (MatchPlayer* const taker = PHASE_penaltytaker();
        taker != nullptr && drillphase.drilltype == DrillType::Penalty) {
        // Attackers play towards positive z, so a smaller z puts the taker behind the ball, facing
        // it.
        const Vec3 standOff = drillphase.ball - Vec3{0, 0, kPenaltyTakerStandOff};
        LOCO_placefacing(taker->mover, &standOff, &drillphase.ball);
    }
    BALL_place(drillphase.ball);
    // Deferred: this only sets the play state and marks the placing as pending. The players set
    // off when PHASE_startmoves runs.
    PHASE_placeteam(matchteams[kDefenders], true);
    PHASE_placeteam(matchteams[kAttackers], true);
    // Timed attempts are measured by periodseconds, so each one must start from 0.
    matchclock.matchseconds = matchclock.periodseconds = 0;
    drillphase.kickoffpending = false;
    RULES_event(RulesEvent::KickOff, kAttackers);
}

void PHASE_attemptend() {
    drillphase.lastoutcome.lastresult = drillphase.result;
    drillphase.drilltype == DrillType::Penalty ? bookPenalty() : bookTimedAttempt();
}

void PHASE_next() {
    // From here on PHASE_resetbase builds on the spot last used instead of the default one.
    drillphase.firstsetup = false;
    for (MatchTeam& team : matchteams) PHASE_placeteam(team, false);
    // Each decided attempt adds exactly one goal to one side, so the sum counts them; an unchanged
    // sum means that there is nothing to record.
    drillphase.outcomes = static_cast<int32_t>(matchlog.score[0] + matchlog.score[1]);
    if (drillphase.outcomes != drillphase.historycount) recordOutcome();
    drillphase.historycount = drillphase.outcomes;
}

void PHASE_score(int32_t team) {
    drillphase.lastoutcome.lastscorer = team;
    ++matchlog.score[team];
    if (drillphase.humanside == kNoTeam) return;
    // The largest deficit of the human side so far: at 1-3 against it the difference is -2, and
    // maxlead becomes at least 2. The score must be raised first for the new goal to count.
    drillphase.maxlead = std::max(drillphase.maxlead, -goalDifference(drillphase.humanside));
}

void PHASE_placeteam(MatchTeam& team, bool deferred) {
    if (drillphase.drilltype == DrillType::FreeKick) {
        // Players from the last wall would otherwise still be marked as standing in one.
        for (MatchPlayer* player : team.onPitch()) player->playerflags.clear(PlayerFlag::InWall);
    }
    enginestate.playstate = drillPlayState();
    if (deferred) {
        drillphase.placepending = true;
        return;
    }
    for (MatchPlayer* player : team.onPitch()) {
        PLAYER_place(*player, player->pos());
        PLAYER_setaction(*player, ACT_POSITION);
    }
}

void PHASE_startmoves() {
    // Waits for the engine to be in the drill's own state, then acts once, because the pending
    // mark is cleared.
    if (!drillphase.placepending || enginestate.playstate != drillPlayState()) return;
    drillphase.placepending = false;
    for (const MatchTeam& team : matchteams) {
        // Setting the target again abandons any waypoint.
        for (MatchPlayer* player : team.onPitch()) LOCO_settarget(player->mover, Vec3(player->mover.target));
    }
}

MatchPlayer* PHASE_penaltytaker() {
    const MatchTeam& team = matchteams[kAttackers];
    if (team.playerCount == 0) return nullptr;
    MatchPlayer* const named = SIDE_findplayer(team, team.teamsheet.takers[static_cast<size_t>(TakerRole::Penalty)]);
    // The named taker may not be among the few players in the drill, so the last one on the pitch
    // steps in. The check for an empty team above is what makes back() valid.
    return named != nullptr ? named : team.onPitch().back();
}

void PHASE_outspot() {
    if (drillphase.drilltype == DrillType::Corner) {
        baseSpot().z = pitch.halflength;
    } else if (drillphase.drilltype == DrillType::FreeKick) {
        // A free kick is placed where the last foul was.
        foulrecord.position = ball.restartspot = baseSpot();
    } else {
        return;
    }
    // One unit further along z, which for a corner lies just beyond the goal line.
    ball.outposition = baseSpot() + Vec3{0, 0, 1};
    drillphase.ball = baseSpot();
}

// The first setup uses a default spot. After that a free kick starts from where the ball was last
// placed, and a corner stays on its side. Each path ends by moving the marker to the spot.
void PHASE_resetbase() {
    Vec3& base = baseSpot();
    if (drillphase.firstsetup) {
        base =
            drillphase.drilltype == DrillType::Corner ? Vec3{pitch.halfwidth, 0, pitch.halflength} : pitch.centrespot;
    } else if (drillphase.drilltype == DrillType::FreeKick) {
        base = drillphase.ball;
    } else {
        base.x = touchLineNear(base.x);
    }
    setpieceaim.aimpoint = base;
}

void PHASE_placebase(uint32_t directionBits) {
    // A human chooses the spot by moving the aiming marker.
    Vec3& base = baseSpot();
    if (drillphase.drilltype == DrillType::Corner) {
        // Only the sign matters here, as touchLineNear turns it into the full half width. With
        // neither direction pressed, the corner stays on its present side.
        if (directionBits & (kControlUp | kControlDown)) base.x = (directionBits & kControlUp) ? -1 : 1;
        base = {touchLineNear(base.x), 0, pitch.halflength};
    } else {
        base = legalFreeKickSpot(setpieceaim.aimcontrol != nullptr ? setpieceaim.aimpoint : base);
    }
    // Writes the corrected spot back, so the marker cannot drift away from where the kick may be
    // taken.
    setpieceaim.aimpoint = base;
}
