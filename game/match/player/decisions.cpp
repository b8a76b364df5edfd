/*
 * Settles who should receive a pass, whom a human should take over, who is first to the ball, and
 * where to go to meet it or support a team-mate. Receivers are compared by a cost built from angle
 * and length, and the choice of whom to control rests on distances and the state of play.
 * AI_handovercontrol takes one route while a set piece or a holding goalkeeper is being aimed and
 * another otherwise, and can then move the control itself. A null player or an empty optional
 * means that no answer was found, so callers must test for it.
 */
#include "game/match/player/decisions.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ball/ball_state.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/control_slot.h"
#include "game/match/control/formations.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kStillInRace = -127;
constexpr int32_t kLevelWithKeyPlayerWithin = 816;
constexpr int32_t kSupportOffset = 432;
constexpr int32_t kOffGoalLine = 144;

struct PassWindow {
    int32_t ideal;
    int32_t shortest;
    int32_t longest;
    int32_t widestAngle;
    int32_t lengthShift;  // the larger, the less a wrong length costs
};

// The PassKind values 0 to 4 index these rows directly, so the two orders must agree. GivenLength
// is 6 and has no row; AI_passtarget gives it the lofted one.
constexpr std::array<PassWindow, 5> kPassWindows = {{
    {512, 96, 2400, 199, 4},
    {2560, 480, 4800, 171, 4},
    {3200, 1920, 5600, 114, 4},
    {512, 480, 2400, 171, 3},
    {2080, 480, 3840, 256, 4},
}};

// The stick moves a human's cross about in front of the goal.
Vec3 crossAimPoint(const MatchPlayer& passer) {
    const StickDirection& stick = passer.controlSlot->stick;
    // The depth depends on the half where the passer stands, not on his team's direction. The
    // stick is read from his control slot, so the caller first checks that he is human.
    const int32_t depth = pitch.halflength - 720;
    return {stick.x * 640, 0, (passer.pos().z >= 0 ? depth : -depth) + stick.z * 400};
}

std::optional<int32_t> receiverCost(const MatchPlayer& mate, const Vec3& from, int32_t direction,
                                    const PassWindow& window) {
    const PlanarVector pass = vectorbearing(from, mate.pos());
    if (pass.length < window.shortest || pass.length > window.longest) return std::nullopt;
    const int32_t offset = anglebetween(direction, pass.angle);
    const TacticMode mode = mate.team->tacticMode;
    // A team-mate on one of these runs costs 0, and halving his offset doubles the angle allowed:
    // 399 instead of 199 in the first window. The length limits above still bind him.
    if (mate.playerflags.has(PlayerFlag::InTactic) && (mode == TacticMode::FarSideRun || mode == TacticMode::WingRun) &&
        offset / 2 <= window.widestAngle) {
        return 0;
    }
    if (offset > window.widestAngle) return std::nullopt;
    // The shift brings length to the scale of angles. In the first window a pass 50 off the
    // direction and 1024 long costs 50 + (512 >> 4) = 82, or 123 to a goalkeeper.
    const int32_t cost = offset + (std::abs(pass.length - window.ideal) >> window.lengthShift);
    return mate.isGoalkeeper() ? cost + cost / 2 : cost;
}

bool takerIsAiming() {
    const MatchPlayer* const taker = setpieceaim.aimtaker;
    const PlayState state = enginestate.playstate;
    return taker &&
           (state == PlayState::ThrowIn || state == PlayState::Corner || state == PlayState::GoalKick ||
            state == PlayState::FreeKick || state == PlayState::OtherSetPiece || taker->action == ACT_KEEPER_HOLD);
}

MatchPlayer* nextReceiver(const MatchPlayer& player) {
    const MatchTeam& team = *player.team;
    for (int32_t i = 0; i < team.playerCount; ++i) {
        MatchPlayer* const mate = team.players[(player.number + i) % team.playerCount];
        if (!mate->isGoalkeeper() && !mate->isHuman() && mate != setpieceaim.aimtaker) return mate;
    }
    return nullptr;
}

// The nearest to the ball when the team may get it; otherwise the best placed to defend.
MatchPlayer* bestToControl(const MatchPlayer& player) {
    const MatchTeam& team = *player.team;
    const MatchPlayer* const rival = team.opponents->chaser;
    // Without a chaser of his own side there is no distance to measure either, and the race is counted as won.
    const int32_t lead = rival && team.chaser ? rival->mover.toBall.length - team.chaser->mover.toBall.length : 1;
    const bool several = team.humancount > 1;
    // With one human at most, he is given a defender when the rival chaser is nearer and the ball
    // is held by the other side or out of reach. For a loose ball with the rival 300 units away,
    // an own chaser at 400 gives a lead of -100 and still contests it; at 450 the lead is -150 and
    // he defends.
    if (!(!ball.holder && lead >= kStillInRace) && !team.inPossession() && lead < 0 && !several) {
        return SIDE_bestfacingor(ball.target, team, kNobody);
    }
    const Vec3& point = team.passTarget ? team.passTarget->pos() : ball.target;
    if (!inOpenPlay() || (ball.holder && ball.holder->action == ACT_GOAL_KICK) || several) {
        return SIDE_nearestcontrollable(point, team, kNobody);
    }
    return SIDE_nearestplayer(point, team, player.position, true);
}

}  // namespace

MatchPlayer* AI_passtarget(const Vec3& from, const MatchPlayer& passer, int32_t direction, const MatchTeam& team,
                           PassKind kind, int32_t length) {
    PassWindow window = kPassWindows[static_cast<int32_t>(kind == PassKind::GivenLength ? PassKind::Lofted : kind)];
    // Only the ideal length changes, so the lofted limits and angle still apply: a length of 1000
    // favours passes of 4000 units.
    if (kind == PassKind::GivenLength) window.ideal = 4 * length;
    if (kind == PassKind::Cross && passer.isHuman()) {
        const PlanarVector aim = vectorbearing(passer.pos(), crossAimPoint(passer));
        direction = aim.angle;
        window.ideal = aim.length;
    }
    MatchPlayer* best = nullptr;
    int32_t least = INT32_MAX;
    for (MatchPlayer* mate : team.onPitch()) {
        if (!mate->isAvailable() || mate->position == passer.position ||
            (mate->isGoalkeeper() && kind != PassKind::Ground)) {
            continue;
        }
        // The strict comparison keeps the earlier player in the list when costs are equal, as with
        // two tactical runners at 0.
        if (const auto cost = receiverCost(*mate, from, direction, window); cost && *cost < least) {
            least = *cost;
            best = mate;
        }
    }
    return best;
}

Handover AI_handovercontrol(MatchPlayer& player, bool doswitch) {
    if (ball.holder == &player) return {HandoverResult::CarriesBall};
    MatchPlayer* const chosen = takerIsAiming() ? nextReceiver(player) : bestToControl(player);
    if (chosen == &player) return {HandoverResult::Himself, chosen};
    if (chosen && doswitch) {
        // References to the old player must move along with the control, or the aim and the
        // reception would stay with a man whom the human has left.
        if (setpieceaim.aimreceiver == &player) setpieceaim.aimreceiver = chosen;
        if (enginestate.controlledReceiver == &player) enginestate.controlledReceiver = chosen;
        switchcontrol(&player, chosen);
        player.team->runner = nullptr;
    }
    // This result is also returned when nobody was found, so chosen may be null. Without doswitch
    // nothing has been changed.
    return {HandoverResult::TeamMate, chosen};
}

bool AI_winsrace(const MatchPlayer& player, const MatchPlayer* rival) {
    if (ball.holder == &player) return false;
    // A player with thinkdelay left loses the race even without a rival. Equal distances count in
    // his favour.
    return player.thinkdelay != 0 ||
           (rival && (ball.holder == rival || rival->mover.toBall.length < player.mover.toBall.length));
}

Interception AI_interceptstep(const Vec3& runner, int32_t speed, const Vec3& start, int32_t velocityX,
                              int32_t velocityZ, int32_t limitX, int32_t limitZ) {
    constexpr int32_t kLastTick = kTickReciprocals.size() - 1;
    const Vec3 velocity = toWhole({velocityX, 0, velocityZ});
    const auto pointAt = [&](int32_t ticks) {
        return Vec3{start.x + velocity.x * ticks, 0, start.z + velocity.z * ticks};
    };
    const int32_t pace = speed >> 16;
    const PlanarVector apart = vectorbearing(runner, start);

    // The time that he needs to get across to its line spares the first tries.
    int32_t tick = 1;
    if (const int32_t bearing = anglebetween(apart.angle, 0); bearing > 14 && bearing < kQuarterTurn) {
        // A speed below one whole unit a tick has become 0 here and must leave before the
        // divisions below.
        if (pace == 0) return {std::nullopt, pointAt(kLastTick)};
        const Vec3 parts = offsetatangle(apart.length, bearing);
        const int32_t headStart = parts.z * pace - parts.x * octagonallength(velocity.x, velocity.z);
        if (headStart == 0) return {parts.x / pace + 1, pointAt(parts.x / pace)};
        // With parts.x at 120 and a pace of 6, the search starts at tick 20.
        if (headStart < 0) tick = std::max(parts.x / pace, 1);
    }
    for (int32_t neededBefore = 10000; tick <= kLastTick; ++tick) {
        const Vec3 point = pointAt(tick);
        if (std::abs(point.x) > limitX || std::abs(point.z) > limitZ) return {std::nullopt, point};
        // This is the speed that closes the gap in exactly this many ticks: the gap divided by
        // them, plus the object's own movement. A gap of 300 in 30 ticks, with the object moving
        // away at 5, needs 15. The reciprocal table replaces the division, and its size bounds the
        // search.
        const int32_t needed = octagonallength(fixmul(apart.dx, kTickReciprocals[tick]) + velocity.x,
                                               fixmul(apart.dz, kTickReciprocals[tick]) + velocity.z);
        if (needed <= pace && needed >= neededBefore) return {tick, point};
        neededBefore = needed;
    }
    return {std::nullopt, pointAt(tick - 1)};
}

bool AI_canreachball(const MatchPlayer& player) {
    const int32_t ticks = ball.lowdropstep - ball.nowstep;
    // He is allowed 12 units a tick and 64 more: with 10 ticks left the drop must be less than 184
    // units away. With 5 ticks or fewer the answer is no, however near he is.
    return ticks > 5 && vectordistance(player.pos(), ball.lowdropposition) < 12 * ticks + 64;
}

Vec3 AI_supportpoint(MatchPlayer& player) {
    const MatchTeam& team = *player.team;
    Vec3 point;
    FORM_cachedtarget(player.formcell, player, point, kBallsCell, TargetPlace::Home);
    if (team.keyPlayer && vectordistance(player.pos(), team.keyPlayer->pos()) <= kLevelWithKeyPlayerWithin) {
        point.z = team.keyPlayer->pos().z;
    }
    // A player whose line is below his home line is sent 432 units forward, any other 432 back,
    // with forward() giving the team's direction. The clamp follows so that this shift cannot
    // bring the point nearer than 144 units to a goal line.
    point.z += (player.line < player.homeLine ? kSupportOffset : -kSupportOffset) * team.forward();
    point.z = std::clamp(point.z, kOffGoalLine - pitch.halflength, pitch.halflength - kOffGoalLine);
    return point;
}
