// Which move plays a strike, from the style of the kick and how far it turns from the way the striker faces.
#include <cstdlib>

#include "game/match/ai/team_frame.h"
#include "game/match/ballplay/approach.h"
#include "game/match/ballplay/strike.h"
#include "game/match/host.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

using enum MoveId;

constexpr int32_t kShortPass = 480;
constexpr int32_t kShortVolley = 720;
constexpr int32_t kLongestRoll = 288;

struct MovePair {
    MoveId right;
    MoveId left;
};
// Both arrays are indexed by the angle class, from straight to behind. TurnAny is their size and
// not an index, so a strike must have been through classifyTurn, or hold a lower class, before
// fromFamily looks it up.
struct MoveFamily {
    std::array<MovePair, TurnAny> standing;
    std::array<MovePair, TurnAny> moving;
};

constexpr MoveFamily kPasses = {{{{StandPassRight, StandPassLeft},
                                  {StandPassAngledRight, StandPassAngledLeft},
                                  {StandPassSquareRight, StandPassSquareLeft},
                                  {StandSwivelRight, StandSwivelLeft}}},
                                {{{RunPassRight, RunPassLeft},
                                  {RunPassAngledRight, RunPassAngledLeft},
                                  {RunPassSquareRight, RunPassSquareLeft},
                                  {RunSwivelRight, RunSwivelLeft}}}};
// There is no separate angled lob on the run: the straight one fills both places. For a turn
// behind him, passes, lobs and shots share the same swivels.
constexpr MoveFamily kLobs = {{{{StandLobRight, StandLobLeft},
                                {StandLobAngledRight, StandLobAngledLeft},
                                {StandLobSquareRight, StandLobSquareLeft},
                                {StandSwivelRight, StandSwivelLeft}}},
                              {{{RunLobRight, RunLobLeft},
                                {RunLobRight, RunLobLeft},
                                {RunLobSquareRight, RunLobSquareLeft},
                                {RunSwivelRight, RunSwivelLeft}}}};
constexpr MoveFamily kShots = {{{{StandShotRight, StandShotLeft},
                                 {StandShotAngledRight, StandShotAngledLeft},
                                 {StandShotSquareRight, StandShotSquareLeft},
                                 {StandSwivelRight, StandSwivelLeft}}},
                               {{{RunShotRight, RunShotLeft},
                                 {RunShotAngledRight, RunShotAngledLeft},
                                 {RunShotSquareRight, RunShotSquareLeft},
                                 {RunSwivelRight, RunSwivelLeft}}}};
constexpr MovePair kSlidingShots = {SlidingShotRight, SlidingShotLeft};
constexpr MovePair kSlips = {SlippingCrossRight, SlippingCrossLeft};

// The fewer bits, the likelier a slip.
constexpr std::array<uint32_t, kWeatherCount> kSlipMasks = {7, 7, 3, 3, 1};

MoveId sided(const PendingStrike& strike, const MovePair& pair) {
    return strike.flags.has(StrikeFlag::Mirrored) ? pair.left : pair.right;
}

MoveId fromFamily(const PendingStrike& strike, const MoveFamily& family, bool moving) {
    return sided(strike, (moving ? family.moving : family.standing)[strike.angleClass]);
}

bool isOnTheMove(const MatchPlayer& player) {
    return player.anim.gait >= Gait::Jog && player.anim.gait <= Gait::Sprint;
}

// A full turn is 1024 units, so the limits 85, 199 and 384 lie at about 30, 70 and 135 degrees. A
// turn of -210 is mirrored and square. A turn of exactly 0 also counts as mirrored, and so takes
// the left-hand move.
void classifyTurn(PendingStrike& strike, int32_t turn) {
    strike.flags.assign(StrikeFlag::Mirrored, turn <= 0);
    const int32_t size = std::abs(turn);
    strike.angleClass = size < 85 ? TurnStraight : size < 199 ? TurnAngled : size < 384 ? TurnSquare : TurnBehind;
}

bool isShortAndBehind(const PendingStrike& strike) {
    return strike.angleClass == TurnBehind && strike.vector.length < kShortPass;
}

// Outside open play the gait is ignored: a kick-off uses the standing moves and other restarts the
// moving ones, with no flick or back heel. In open play a square pass shorter than 480 is flicked
// by a player on the move, and one behind him becomes a back heel, which also changes the strike's
// kind for the kick and the commentary.
MoveId passMove(const MatchPlayer& player, PendingStrike& strike) {
    if (!inOpenPlay()) return fromFamily(strike, kPasses, enginestate.playstate != PlayState::KickOff);
    if (isOnTheMove(player) && strike.angleClass == TurnSquare && strike.vector.length < kShortPass) {
        return sided(strike, {FlickRight, FlickLeft});
    }
    if (!isShortAndBehind(strike)) return fromFamily(strike, kPasses, isOnTheMove(player));
    strike.strikeKind = StrikeKind::BackHeel;
    return BackHeel;
}

// At a restart a goalkeeper takes a goal kick whatever the turn, while others use the running lobs
// even from a standstill.
MoveId highBallMove(const MatchPlayer& player, const PendingStrike& strike) {
    if (!inOpenPlay() && player.isGoalkeeper()) return sided(strike, {GoalKickRight, GoalKickLeft});
    return fromFamily(strike, kLobs, !inOpenPlay() || isOnTheMove(player));
}

bool runsOnToBall(const MatchPlayer& player, const PendingStrike& strike) {
    return player.team->runner == &player && strike.angleClass <= TurnSquare;
}

// A runner slides in when a defender will be at the ball about as soon as he.
bool mustStretchForBall(const MatchPlayer& player) {
    constexpr int32_t kWithinStride = 128;
    constexpr int32_t kClearLead = 160;
    constexpr int32_t kNoRival = 16000;
    if (!inOpposingPenaltyArea(*player.team, ball.target)) return false;
    const MatchPlayer* const rival = player.team->opponents->keyPlayer;
    const int32_t distance = vectordistance(player.pos(), ball.target);
    // He slides only with more than 128 still to go. From 200 away he does so if the rival is less
    // than 360 from the ball's target. A missing rival counts as 16000 away, which in practice
    // rules the slide out.
    return distance > kWithinStride &&
           distance + kClearLead > (rival ? vectordistance(rival->pos(), ball.target) : kNoRival);
}

MoveId shotMove(const MatchPlayer& player, PendingStrike& strike) {
    COMMENT_setloosepass();
    if (runsOnToBall(player, strike) && mustStretchForBall(player)) return sided(strike, kSlidingShots);
    // Unlike in passMove, only the kind changes here. The move still comes from the shots, where a
    // turn behind him gives a swivel.
    if (inOpenPlay() && isShortAndBehind(strike)) strike.strikeKind = StrikeKind::BackHeel;
    return fromFamily(strike, kShots, !inOpenPlay() || isOnTheMove(player));
}

MoveId volleyMove(const MatchPlayer& player, PendingStrike& strike, int32_t direction) {
    if (strike.vector.length <= kShortVolley) {
        strike.strikeFacing = direction;
        return sided(strike, {ShortVolleyRight, ShortVolleyLeft});
    }
    // One straight long volley in four keeps the player's own facing, as STRIKE_prepare stored it.
    // The rest are played side-on below.
    if (strike.angleClass == TurnStraight && (matchrandom() & 3) == 3) return LongVolley;
    // He is turned about a quarter turn away from the kick, to the side that suits the foot, and
    // the class becomes square to match. STRIKE_anglewindow then still holds the wanted direction:
    // unmirrored, the facing is direction - 255, and the square window of 199 to 381 reaches from
    // 56 below the direction to 126 above it.
    strike.strikeFacing =
        foldangle(direction + (strike.flags.has(StrikeFlag::Mirrored) ? kQuarterTurn : 1 - kQuarterTurn));
    strike.angleClass = TurnSquare;
    // More than half of the vector's length must point up the pitch: with a length of 800, more
    // than 400.
    const bool atGoal =
        standsInFinalThird(player) && strike.vector.dz * player.team->forward() > strike.vector.length / 2;
    return sided(strike,
                 atGoal ? MovePair{ScissorVolleyRight, ScissorVolleyLeft} : MovePair{SideVolleyRight, SideVolleyLeft});
}

// He faces the ball, which is also where STRIKE_prepare measured a header's turn from. Without a
// jump the turn does not affect the move, though the angle class is kept for the window. Angled
// and square turns share the sideways headers.
MoveId headerMove(const MatchPlayer& player, PendingStrike& strike, bool jumps) {
    strike.strikeFacing = player.mover.ballAngle;
    if (!jumps) return StandingHeader;
    if (strike.angleClass == TurnStraight) return JumpingHeader;
    return strike.angleClass == TurnBehind ? BackHeader : sided(strike, {JumpingHeaderRight, JumpingHeaderLeft});
}

// Apart from the slide, the moves come from the lobs and not from the shots. Only a square turn or
// wider can end in a slip.
MoveId runnersShotMove(const MatchPlayer& player, const PendingStrike& strike) {
    if (runsOnToBall(player, strike) && (matchrandom() & 3) == 0) return sided(strike, kSlidingShots);
    MoveId move = fromFamily(strike, kLobs, isOnTheMove(player));
    if (strike.angleClass < TurnSquare) return move;
    if (isOnTheMove(player)) {
        const uint32_t weather = std::min(static_cast<uint32_t>(matchsettings.weather), kWeatherCount - 1);
        // A sprint halves the mask and so raises the odds: 7 becomes 3, from one in eight to one
        // in four, and 1 becomes 0, which makes the slip certain. The weather is held to the last
        // entry so that the lookup stays inside the table.
        const uint32_t mask = kSlipMasks[weather] >> (player.anim.gait == Gait::Sprint ? 1 : 0);
        if ((matchrandom() & mask) == 0) move = sided(strike, kSlips);
    }
    // A second draw, open to a standing player too, gives a slip one time in eight. It cannot undo
    // a slip drawn above.
    return (matchrandom() & 7) == 0 ? sided(strike, kSlips) : move;
}

// May change the strike's facing, angle class and kind to suit the move.
MoveId chooseMove(const MatchPlayer& player, PendingStrike& strike, const StrikeStyle& style, int32_t direction) {
    // For moves fixed by the motion and not by the turn, this replaces the class that classifyTurn
    // found. TurnStraight keeps a narrow window about the new facing, while TurnAny makes
    // STRIKE_anglewindow return the caller's fallback.
    const auto played = [&strike](MoveId move, StrikeTurn turn, int32_t facing) {
        strike.angleClass = turn;
        strike.strikeFacing = foldangle(facing);
        return move;
    };
    const int32_t length = strike.vector.length;
    switch (style.motion) {
        case StrikeMotion::Pass: return passMove(player, strike);
        case StrikeMotion::HighBall: return highBallMove(player, strike);
        case StrikeMotion::Shot:
            // From his own half a shot borrows the high ball's moves, but its kind stays Shot.
            if (style.kind == StrikeKind::Shot && standsInOwnHalf(player)) return highBallMove(player, strike);
            return shotMove(player, strike);
        case StrikeMotion::FlickUp: return played(FlickUp, TurnAny, direction);
        case StrikeMotion::Volley: return volleyMove(player, strike, direction);
        case StrikeMotion::Overhead:
            // He faces half a turn away from the kick, so the ball goes back over him. Three draws
            // in four give the plain overhead kick.
            return played((matchrandom() & 3) != 0 ? OverheadKick : BicycleKick, TurnStraight, direction + kHalfTurn);
        case StrikeMotion::Header: return headerMove(player, strike, style.jumps);
        case StrikeMotion::RunnersShot: return runnersShotMove(player, strike);
        case StrikeMotion::Punt:
            // The drop kick needs a length beyond half the pitch and a row that is available;
            // otherwise he punts.
            return played(length > pitch.halflength && ANIM_rowavailable(KeeperDropKick) ? KeeperDropKick : KeeperPunt,
                          TurnStraight, direction);
        case StrikeMotion::OverarmThrow: return played(KeeperOverarmThrow, TurnStraight, direction);
        case StrikeMotion::UnderarmThrow:
            return played(length < kLongestRoll ? KeeperRoll : KeeperSideArmThrow, TurnStraight, direction);
        case StrikeMotion::ThrowIn: return played(ThrowIn, TurnStraight, direction);
        case StrikeMotion::KnockAside: return played(KnockAside, TurnAny, player.mover.facing);
        case StrikeMotion::PushAhead: return played(PushAhead, TurnAny, player.mover.facing);
        case StrikeMotion::Hurdle: return played(KnockAndHurdle, TurnAny, direction);
        case StrikeMotion::FlickOverHead: return played(FlickOverHead, TurnAny, direction);
        case StrikeMotion::None: break;
    }
    return played(None, TurnStraight, direction);
}

// Runs after chooseMove because the contact angle is built on the final facing. The row is
// resolved first, so the ticks and distance belong to the move that will really play. Negative
// ticks mean no contact, and then distance and angle are zeroed.
void measureMove(PendingStrike& strike) {
    strike.move = ANIM_resolverow(strike.move);
    const MoveDisplacement contact = contactOf(strike.move);
    strike.contactTicks = contact.ticks;
    strike.contactDistance = contact.ticks < 0 ? 0 : contact.distance;
    strike.contactAngle = contact.ticks < 0 ? 0 : foldangle(contact.direction + strike.strikeFacing);
    strike.flags.assign(StrikeFlag::ContactBeforeEnd, contact.ticks < ANIM_rowendnear(strike.move));
}

}  // namespace

// The order matters. The length is worked out again from dx and dz because the choice of move
// compares it with its limits, and the vector is stored before STRIKE_setaim, which falls back on
// it when no point is given. Kind and facing are set before chooseMove, which may replace either.
void STRIKE_prepare(MatchPlayer& player, const PlanarVector& vector, const StrikeAiming& aiming,
                    const StrikeStyle& style) {
    PendingStrike& strike = player.pendingstrike;
    strike.reaimKick = kNoReaim;
    strike.vector = vector;
    strike.vector.length = vectorlength(vector.dx, vector.dz);
    STRIKE_setaim(player, aiming);
    strike.strikeKind = style.kind;
    strike.strikeFacing = player.mover.facing;

    const int32_t direction = vectorangle(vector.dx, vector.dz);
    if (style.motion != StrikeMotion::None) {
        // A header's turn is measured from the line to the ball, any other from the way he faces.
        const int32_t reference = style.motion == StrikeMotion::Header ? player.mover.ballAngle : player.mover.facing;
        classifyTurn(strike, foldangle(direction - reference));
    }
    strike.move = chooseMove(player, strike, style, direction);
    if (strike.move != None) return measureMove(strike);
    // With no move there will be no contact to wait for, so the strike is armed here and can be
    // executed straight away. The -1, together with the move None, is what lets it past meetsBall.
    strike.contactTicks = -1;
    strike.contactDistance = 0;
    strike.flags.set(StrikeFlag::Armed);
}

AngleWindow STRIKE_anglewindow(const PendingStrike& strike, AngleWindow fallback) {
    constexpr std::array<AngleWindow, TurnAny> kWindows = {{{-82, 82}, {85, 196}, {199, 381}, {381, -381}}};
    // Any other move takes the caller's window as it is: turned by his facing, a window of the whole turn would fold
    // to a single direction.
    if (strike.angleClass >= TurnAny) return fallback;
    const AngleWindow window = kWindows[strike.angleClass];
    // Mirrored, the window turns the other way from his facing, so its ends change places.
    const bool mirrored = strike.flags.has(StrikeFlag::Mirrored);
    // With a facing of 100, a square strike covers 299 to 481, and mirrored -281 to -99. The
    // window behind him, 381 to -381, is the same either way; its low end lies above its high end
    // because it crosses the half turn. Folding can do the same to other windows.
    const int32_t from = mirrored ? -window.high : window.low;
    const int32_t to = mirrored ? -window.low : window.high;
    return {foldangle(strike.strikeFacing + from), foldangle(strike.strikeFacing + to)};
}

// The order of the tests sets the priority: a player in the air heads or kicks overhead whatever
// was wanted, a flick comes before the ball's height, and the height before a shot or pass. The
// height tests do not apply to a goalkeeper on the ground. A zero vector has no direction and
// never counts as reversed. A header chosen here does not jump unless the caller sets that.
StrikeStyle STRIKE_choosestyle(int32_t facing, bool airborne, int32_t ballHeight, bool goalkeeper, StrikeKind wanted,
                               const PlanarVector& vector) {
    constexpr StrikeStyle kLofted = {StrikeKind::Lofted, StrikeMotion::HighBall};
    constexpr StrikeStyle kAlongTheGround = {StrikeKind::GroundPass, StrikeMotion::Pass};
    const bool reversed =
        (vector.dx != 0 || vector.dz != 0) && STRIKE_isturned(facing, vectorangle(vector.dx, vector.dz));
    const StrikeStyle aloft = reversed ? StrikeStyle{StrikeKind::Overhead, StrikeMotion::Overhead}
                                       : StrikeStyle{StrikeKind::Header, StrikeMotion::Header};

    if (airborne) return aloft;
    if (wanted == StrikeKind::Flick) return reversed ? kLofted : StrikeStyle{StrikeKind::Flick, StrikeMotion::FlickUp};
    if (!goalkeeper && ballHeight >= kPlayerHeight) return aloft;
    if (!goalkeeper && ballHeight >= kWaistHeight) return {StrikeKind::Volley, StrikeMotion::Volley};
    if (wanted != StrikeKind::Shot) return wanted == StrikeKind::Lofted ? kLofted : kAlongTheGround;
    if (!goalkeeper) return {StrikeKind::Shot, StrikeMotion::Shot};
    // A goalkeeper's shot is struck with the high ball's moves, and with the target behind him it
    // becomes a ground pass.
    return reversed ? kAlongTheGround : StrikeStyle{StrikeKind::Shot, StrikeMotion::HighBall};
}
