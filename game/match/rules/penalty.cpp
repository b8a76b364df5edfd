// The penalty, in a match or a shoot-out: the taker goes through his ritual, walks back and shoots.
#include <span>

#include "game/match/ai/move_sequence.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/kick_request.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/host.h"
#include "game/match/motion/move_table.h"
#include "game/match/rules/referee.h"
#include "game/match/rules/rule_actions.h"
#include "game/match/rules/shootout.h"
#include "game/match/rules/taker_steps.h"
#include "game/match/rules/takers.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

// The order matters beyond the switch: steps up to WalkingBack can be skipped, and
// RESTART_swaprunup jumps back to TakingMark.
enum PenaltyStep {
    ChoosingStyle,
    SettingOff,
    Announcing,
    Walking,
    Turning,
    InRitual,
    WalkingBack,
    TakingMark,
    Aiming,
    Shooting,
};

// The values index kStyles, so both must keep the same order. The draw in PENALTY_choosestyle
// masks with 3 and therefore counts on four styles.
enum PenaltyStyle { Plain, HandsOnHips, HandsOnKnees, SpottingBall, kPenaltyStyleCount };

using Ritual = std::array<MoveSequenceEntry, 3>;

// The middle move runs for the given number of ticks between a start and an end move, and the last
// entry carries the flag that closes the sequence.
constexpr Ritual ritual(MoveId start, MoveId middle, uint16_t ticks, MoveId end) {
    return {
        {{.move = start}, {.move = middle, .count = ticks, .timed = true}, {.move = end, .flag = SequenceFlag::Last}}};
}

constexpr std::array kNoRitual = {MoveSequenceEntry{.move = MoveId::Stand, .flag = SequenceFlag::Last}};
constexpr Ritual kHandsOnHips = ritual(MoveId::HandsOnHipsStart, MoveId::HandsOnHipsLoop, 60, MoveId::HandsOnHipsEnd);
constexpr Ritual kHandsOnKnees =
    ritual(MoveId::HandsOnKneesStart, MoveId::HandsOnKneesLoop, 60, MoveId::HandsOnKneesEnd);
constexpr Ritual kSpottingBall = ritual(MoveId::SpotBallStart, MoveId::SpotBallLoop, 20, MoveId::SpotBallEnd);

struct StyleMoves {
    // The move whose row must be available for the style to be chosen.
    MoveId needed;
    std::span<const MoveSequenceEntry> sequence;
};

constexpr std::array<StyleMoves, kPenaltyStyleCount> kStyles = {{
    {MoveId::Stand, kNoRitual},
    {MoveId::HandsOnHipsLoop, kHandsOnHips},
    {MoveId::HandsOnKneesLoop, kHandsOnKnees},
    {MoveId::SpotBallLoop, kSpottingBall},
}};

constexpr int32_t kRunUp = 192;
constexpr int32_t kShootOutWalkUp = 800;
constexpr int32_t kNearRunUpPoint = 24;
constexpr int32_t kWalkBackSpeed = 0x14000;  // 1.25
constexpr int32_t kShortestWalkBack = 2 * kTicksPerSecond;
constexpr int32_t kComputersComposure = 3 * kTicksPerSecond;
constexpr int32_t kClearOfPlayersTicks = 90;

void PENALTY_choosestyle() {
    // A reference to the engine's own field, so the loop below changes the chosen style directly.
    // If 2 is drawn and its row is missing, 3 is tried, then 0, then 1. After four failures the
    // style is back at the one drawn.
    int32_t& style = enginestate.kickStyle = matchrandom() & 3;
    enginestate.secondStyle = 0;
    for (int tries = 0; tries < kPenaltyStyleCount && !ANIM_rowavailable(kStyles[style].needed); ++tries) {
        style = (style + 1) % kPenaltyStyleCount;
    }
}

Vec3 behindSpot(int32_t distance, int32_t aside = 0) {
    return {ball.restartspot.x + aside, 0, towardsCentre(ball.restartspot.z, distance)};
}

// To spot the ball he must stop exactly where the animation's reach meets it, so that distance
// comes from the move. The other styles stop at the run-up distance.
int32_t ritualDistance() {
    if (enginestate.kickStyle != SpottingBall) return kRunUp;
    return ANIM_rowdisplacement(MoveId::SpotBallStart, MoveTime::Start, MoveTime::Contact, MovePoint::Root,
                                MovePoint::Ball)
        .distance;
}

bool inShootOutKick() {
    return enginestate.restartstate == PlayState::ShootOutKick;
}

void setOff(MatchPlayer& taker) {
    BALL_takepossession(taker, false);
    setPositioning(taker, true);
    enginestate.focus = &taker.pos();
    // In a shoot-out he is put on the walk's starting point instead of coming from wherever he
    // stands.
    if (inShootOutKick()) LOCO_place(taker.mover, behindSpot(kShootOutWalkUp));
    PLAYER_moveto(taker, behindSpot(ritualDistance()));
    STRIKE_reset(taker);
    COMMENT_onpenaltykick(taker);
}

void walkToRunUp(MatchPlayer& taker, int32_t aside) {
    const Vec3 point = behindSpot(kRunUp, aside);
    // The heading is taken from the run-up point, not from where he is now, so it is already right
    // when he gets there.
    holdFacing(taker, vectordirection(point, ball.restartspot));
    PLAYER_moveto(taker, point);
}

// Runs on each call of the step, so the slow speed is renewed until he is near the point. Even
// then he waits for the players to be released and for two seconds to pass in this step.
bool hasWalkedBack(MatchPlayer& taker) {
    taker.mover.targetSpeed = kWalkBackSpeed;
    if (taker.mover.toTarget.length > kNearRunUpPoint) return false;
    setPositioning(taker, false);
    forbidSkip();
    // A skip still running at this level is cancelled first, and the step goes on with the next
    // call at the earliest.
    if (enginestate.flags.has(EngineFlag::SkipLevel2)) {
        ENG_cancelskip(SkipLevel::Level2);
        return false;
    }
    return !playersAreHeld() && taker.steptimer >= kShortestWalkBack;
}

// Waits for the opposing keeper, if there is one, to reach his place. Aiming opens only when the
// taker has arrived as well, and the old decision is wiped so that it cannot decide this kick.
bool hasTakenMark(MatchPlayer& taker) {
    const MatchPlayer* const keeper = SIDE_goalkeeper(*taker.team->opponents);
    if (keeper && keeper->playerflags.has(PlayerFlag::Positioning)) return false;
    enginestate.mayAim = taker.mover.toTarget.length <= kMoverArrivalDistance;
    if (!enginestate.mayAim) return false;
    enginestate.kickDecision = KickDecision::None;
    taker.playerflags.set(PlayerFlag::LookEnabled);
    return true;
}

// Shoot-outs and training pick the human by a number that they keep themselves. Elsewhere the
// fouled human comes first, and the next one is given control only if the taker is not human
// already.
void giveToHuman(MatchPlayer& taker) {
    if (taker.team->humancount == 0) return;
    if (inShootOutKick()) return CTRL_assignnth(shootout.pairs, taker);
    if (inTraining()) return CTRL_assignnth(drillphase.outcomes, taker);
    if (!giveToFouledHuman(taker) && !taker.isHuman()) giveToNextHuman(taker);
}

bool hasAimed(MatchPlayer& taker) {
    giveToHuman(taker);
    ENG_cancelskip(SkipLevel::Both);
    // A human who lets the deadline pass has his aim closed here and gets a decision of its own,
    // which shoot then turns into an aim type.
    if (enginestate.mayAim && humanIsOverdue()) {
        enginestate.mayAim = false;
        enginestate.kickDecision = KickDecision::PenaltyOverdue;
    }
    // For a human an open mayAim means that he is still deciding. The computer waits until more
    // than three seconds have passed.
    if (taker.isHuman() ? enginestate.mayAim : taker.steptimer <= kComputersComposure) return false;
    enginestate.mayAim = false;
    return true;
}

void shoot(MatchPlayer& taker) {
    // The cast requires the values of KickDecision and AimType to match.
    const AimType type = taker.isHuman() ? static_cast<AimType>(enginestate.kickDecision) : AimType::ComputerPenalty;
    const GoalAim aim = KREQ_aim(taker, type, kFixedOne);
    STRIKE_queuevector(taker, aim.vector, std::nullopt, aim.kickParam, aim.height, 0, kShotRestart);
    // awardGoal compares penaltyKicker with the scorer to tell a penalty goal.
    enginestate.penaltyTaker = enginestate.penaltyKicker = &taker;
    ENG_lockdeflections(kClearOfPlayersTicks);
    startKick(taker);
}

}  // namespace

void ACT_PENALTY_KICK_handler(MatchPlayer& taker) {
    if (restartCalledOff(inShootOutKick() ? PlayState::ShootOutKick : PlayState::Penalty)) {
        return PLAYER_endaction(taker);
    }
    if (taker.actionstep == ChoosingStyle) allowSkip();
    // Later steps belong to the aim, so skips are no longer taken up there.
    if (taker.actionstep <= WalkingBack) skipIfWanted();
    switch (taker.actionstep) {
        case ChoosingStyle:
            PENALTY_choosestyle();
            enginestate.mayAim = false;
            return advanceAction(taker);
        case SettingOff:
            if (inShootOutKick() && !hasPaused(taker)) return;
            setOff(taker);
            return advanceAction(taker);
        case Announcing:
            enginestate.focus = &taker.pos();
            EVT_raise(MatchEvent::TakerInPosition);
            return advanceAction(taker);
        case Walking:
            if (taker.mover.toTarget.length > kMoverArrivalDistance) return;
            enginestate.secondStyle = 1;
            holdFacing(taker, vectordirection(taker.pos(), ball.restartspot));
            advanceAction(taker);
            [[fallthrough]];
        case Turning:
            if (!LOCO_facingsettled(taker.mover)) return;
            MOVESEQ_start(taker, taker.mover.facing, kStyles[enginestate.kickStyle].sequence);
            return advanceAction(taker);
        case InRitual:
            // Plain has no ritual worth waiting for, so he walks back at once.
            if (enginestate.kickStyle != Plain && MOVESEQ_state(taker) == SequenceState::Playing) return;
            // He ends 96 units to one side of the spot, drawn at random.
            walkToRunUp(taker, (matchrandom() & 1) ? -kRunUp / 2 : kRunUp / 2);
            EVT_raise(MatchEvent::PenaltyRunUp);
            advanceAction(taker);
            [[fallthrough]];
        case WalkingBack:
            if (!hasWalkedBack(taker)) return;
            // Must run once, on leaving the walk, because hasAimed measures the human's time from
            // here. The steps fall through, so a taker who is ready loses no calls between them.
            startHumanDeadline();
            advanceAction(taker);
            [[fallthrough]];
        case TakingMark:
            if (!hasTakenMark(taker)) return;
            advanceAction(taker);
            [[fallthrough]];
        case Aiming:
            if (hasAimed(taker)) advanceAction(taker);
            return;
        case Shooting: return shoot(taker);
    }
}

void RESTART_swaprunup(MatchPlayer& taker) {
    // The step it sets is the penalty kick's own: a player in any other action would be thrown into a wrong step.
    if (taker.action != ACT_PENALTY_KICK && taker.action != ACT_PENALTY_KICK_2) return;
    walkToRunUp(taker, taker.pos().x > 0 ? -kRunUp / 2 : kRunUp / 2);
    // Going back to this step closes the aim again until he has arrived on the other side.
    PLAYER_setstep(taker, TakingMark);
}

MatchPlayer* SUB_nextoutfield(const MatchPlayer& player) {
    const MatchTeam& team = *player.team;
    // Starts with the player after him and wraps round. With 11 players and number 10 the first
    // try is index 0; if that is the goalkeeper, index 1 is returned. The first player is the
    // answer when nobody else qualifies.
    for (int32_t ahead = 1; ahead < team.playerCount; ++ahead) {
        MatchPlayer* const next = team.players[(player.number + ahead) % team.playerCount];
        if (!next->isGoalkeeper()) return next;
    }
    return team.players.front();
}
