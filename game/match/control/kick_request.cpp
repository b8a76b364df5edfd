/*
 * Turns a requested kind of kick into a strike with a point, a flight and a style. The kind picks
 * a row of one table, which names the target, the permitted lengths and the rule for the apex or
 * speed; finding the target may then swap the whole request for another kind, so later steps read
 * the request and not the original argument. The vector that results is clamped to the row's
 * lengths and handed to the strike code. Aiming again runs the same path under a shared flag, but
 * updates only the aim and leaves the prepared move alone.
 */
#include "game/match/control/kick_request.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ball/ball_state.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/ballplay/strike.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kTapLength = 48;
constexpr int32_t kIntoTheGround = -192;  // a target height that keeps a volleyed or headed pass down
constexpr int32_t kMostCrossSpin = 8000;
// Together with kMostCrossSpin this puts the cap at 320 units from the goal line, as 320 * 25 =
// 8000.
constexpr int32_t kCrossSpinPerUnit = 25;

struct Target {
    enum { Nothing, Goal, TeamMate, OwnFeet, ThrowReceiver } kind = Nothing;
    AimType aim = AimType::Shot;
    int32_t errorFactor = kFixedOne;
    PassKind pass = PassKind::Ground;
    PassLead lead = PassLead::ToFeet;
};

// `errorFactor` is a plain multiple here and is stored as 16.16, so 1.5 becomes 98304 before it
// reaches KREQ_aim.
constexpr Target goal(AimType aim, double errorFactor) {
    return {Target::Goal, aim, static_cast<int32_t>(errorFactor * kFixedOne)};
}

constexpr Target teamMate(PassKind pass, PassLead lead) {
    return {.kind = Target::TeamMate, .pass = pass, .lead = lead};
}

// Where the kick's parameter, an apex or a speed, comes from.
struct Apex {
    // FromAim leaves the parameter to KREQ_aim, so it suits only goal targets whose row gives no
    // apex. The two speed rules also change the kick routine and the target height, through
    // aimsBySpeed.
    enum { FromAim, ByLength, ByLengthAndHold, AboveContact, VolleySpeed, HeaderSpeed } rule = FromAim;
    int32_t base = 0;
    int32_t divisor = 0;  // of the length; 0 adds nothing
};

struct KickShape {
    Target target;
    StrikeStyle style;
    // KREQ_make clamps the kick's length to this range, both ends included, and keeps its
    // direction.
    int32_t shortest;
    int32_t longest;
    Apex apex;
};

constexpr StrikeStyle kHighBall = {StrikeKind::Lofted, StrikeMotion::HighBall};
constexpr StrikeStyle kGroundPass = {StrikeKind::GroundPass, StrikeMotion::Pass};
constexpr StrikeStyle kShot = {StrikeKind::Shot, StrikeMotion::Shot};
constexpr StrikeStyle kVolley = {StrikeKind::Volley, StrikeMotion::Volley};
constexpr StrikeStyle kHeader = {StrikeKind::Header, StrikeMotion::Header, true};
constexpr StrikeStyle kOverhead = {StrikeKind::Overhead, StrikeMotion::Overhead};
constexpr StrikeStyle kThrow = {StrikeKind::ThrowIn, StrikeMotion::ThrowIn};

// The divisor is scaled by the player's holdpower, so a smaller holdpower means a higher ball: for
// a length of 2200 the apex is 160 + 2200 / 22 = 260 at a holdpower of 1.0, but 160 + 2200 / 11 =
// 360 at 0.5.
constexpr Apex kChargedApex = {Apex::ByLengthAndHold, 160, 22};
constexpr Apex kLongBallApex = {Apex::ByLength, 160, 22};
constexpr Apex kGroundPassApex = {Apex::ByLength, 0, 32};
constexpr Apex kOverheadApex = {Apex::ByLength, 142, 32};
constexpr Apex kAboveContact = {Apex::AboveContact, 128, 8};

// A row without an apex takes the default rule, FromAim. A kind that is not listed still gets a
// usable row: no target, a high ball of 480 to 1600 and an apex of 96 plus a 44th of the length.
constexpr KickShape shapeOf(KickRequest kind) {
    using enum KickRequest;
    switch (kind) {
        case Chip: return {goal(AimType::Chip, 1), kHighBall, 480, 1600};
        case PassAhead: return {goal(AimType::AlongTheGround, 1.5), kGroundPass, 192, 1440};
        case FlickUp: return {{Target::OwnFeet}, kHighBall, kTapLength, kTapLength, {Apex::ByLength, 178, 3}};
        case Lob: return {teamMate(PassKind::Lofted, PassLead::Ahead), kHighBall, 480, 5760, kChargedApex};
        case Pass: return {teamMate(PassKind::Ground, PassLead::Ahead), kGroundPass, 192, 1440, kGroundPassApex};
        case Shot: return {goal(AimType::Shot, 1), kShot, 480, 2160};
        case ThroughLob: return {teamMate(PassKind::Lofted, PassLead::Through), kHighBall, 480, 5760, kChargedApex};
        case ThroughPass:
            return {teamMate(PassKind::Ground, PassLead::Through), kGroundPass, 192, 1440, kGroundPassApex};
        case VolleyPass: return {teamMate(PassKind::Ground, PassLead::ToFeet), kVolley, 160, 1920, {Apex::VolleySpeed}};
        case VolleyLob: return {teamMate(PassKind::Lofted, PassLead::Ahead), kVolley, 480, 5760, kAboveContact};
        case VolleyShot: return {goal(AimType::Shot, 2), kVolley, 320, 1920};
        case HeadedLob: return {teamMate(PassKind::Headed, PassLead::Ahead), kHeader, 480, 1440, kAboveContact};
        case HeadedPass: return {teamMate(PassKind::Headed, PassLead::ToFeet), kHeader, 80, 800, {Apex::HeaderSpeed}};
        case HeadedShot: return {goal(AimType::Downwards, 2), kHeader, 240, 1680};
        case OverheadLob: return {teamMate(PassKind::Lofted, PassLead::Ahead), kOverhead, 320, 1920, kOverheadApex};
        case OverheadPass: return {teamMate(PassKind::Ground, PassLead::Ahead), kOverhead, 320, 1920, kOverheadApex};
        case OverheadShot: return {goal(AimType::Downwards, 2.5), kOverhead, 320, 1920};
        case Clearance: return {goal(AimType::Clearance, 2), kShot, 480, 2160};
        case Cross:
        case ThroughCross: return {teamMate(PassKind::Cross, PassLead::IntoTheBox), kHighBall, 480, 5760, kChargedApex};
        // With no divisor the apex is 19 at every length, which replaces the parameter that
        // KREQ_aim worked out.
        case LowShot: return {goal(AimType::Shot, 1), kShot, 480, 2160, {Apex::ByLength, 19}};
        case AimedPass: return {goal(AimType::AlongTheGround, 0.5), kGroundPass, 192, 1440, kGroundPassApex};
        case AimedLob: return {goal(AimType::Chip, 0.5), kHighBall, 480, 5760, kLongBallApex};
        case LongBall: return {{}, kHighBall, 480, 5760, kLongBallApex};
        case ThrowToReceiver: return {{Target::ThrowReceiver}, kThrow, 192, 1600, {Apex::ByLength, 146, 24}};
        default: return {{}, kHighBall, 480, 1600, {Apex::ByLength, 96, 44}};
    }
}

struct Request {
    KickRequest kind;
    KickShape shape;
    GoalAim aim;
    MatchPlayer* receiver = nullptr;
};

void aimAtGoal(MatchPlayer& player, Request& request) {
    const Target& target = request.shape.target;
    // Only these two aims have a computer version. A computer player's clearance, chip or ground
    // ball is aimed in the same way as a human's.
    const bool steered = target.aim == AimType::Shot || target.aim == AimType::Downwards;
    request.aim =
        KREQ_aim(player, steered && !player.isHuman() ? AimType::ComputerShot : target.aim, target.errorFactor);
}

void aimAtTeamMate(MatchPlayer& player, Request& request) {
    const Target target = request.shape.target;
    const StrikeKind strike = request.shape.style.kind;
    const bool firstTime = strike == StrikeKind::Volley || strike == StrikeKind::Header;
    // A computer player must serve a waiting caller, as KREQ_passtarget refuses him any other
    // receiver. A human passes null and so chooses by direction.
    MatchPlayer* const preferred = player.isHuman() ? nullptr : player.team->caller;
    const PassTarget found =
        KREQ_passtarget(player, request.aim.vector, target.pass, target.lead, preferred, !firstTime);
    // The new kind brings its own limits and apex rule: a lob that becomes a chip may go 1600 at
    // most instead of 5760. The assignment also clears the receiver and the aim. First-time
    // volleys and headers never get here, since they do not allow the change.
    if (found.becomes) {
        request = {*found.becomes, shapeOf(*found.becomes)};
        return aimAtGoal(player, request);
    }
    request.receiver = found.receiver;
    request.aim.height = target.pass == PassKind::Lofted || target.pass == PassKind::Cross ? kLowDropHeight : 0;
}

bool aimsBySpeed(const KickShape& shape) {
    return shape.apex.rule == Apex::VolleySpeed || shape.apex.rule == Apex::HeaderSpeed;
}

void findTarget(MatchPlayer& player, Request& request) {
    switch (request.shape.target.kind) {
        case Target::Nothing: break;
        case Target::Goal: aimAtGoal(player, request); break;
        case Target::TeamMate: aimAtTeamMate(player, request); break;
        case Target::OwnFeet:
            // The vector already has the only length that the shape permits, so KREQ_make does not
            // clamp it. The zero parameter goes unread, because this kind takes its apex from the
            // length: 178 + 48 / 3 = 194.
            request.aim = {planarvector(kTapLength, player.mover.facing), 0, kPlayerHeight};
            request.receiver = &player;
            break;
        case Target::ThrowReceiver:
            request.aim.height = kLowDropHeight;
            request.receiver =
                KREQ_passtarget(player, request.aim.vector, PassKind::Ground, PassLead::ToFeet, setpieceaim.aimreceiver)
                    .receiver;
            break;
    }
    // This must follow the search, which sets a height of its own and may replace the shape that
    // is tested here.
    if (aimsBySpeed(request.shape)) request.aim.height = kIntoTheGround;
    // A thrower aims at the same height whatever the kind, even a kind that would keep the ball down.
    if (player.action == ACT_THROW_IN) request.aim.height = kLowDropHeight;
}

// A speed follows the length that was wanted, an apex the length that the kick can have.
int32_t kickParameter(const MatchPlayer& player, const Request& request, int32_t length, int32_t contactHeight) {
    const Apex& apex = request.shape.apex;
    const int32_t wanted = request.aim.vector.length;
    switch (apex.rule) {
        case Apex::FromAim: break;
        case Apex::ByLength: return apex.base + (apex.divisor == 0 ? 0 : length / apex.divisor);
        // The lower bound of 1 prevents a division by zero when the holdpower is so small that the
        // product rounds to nothing.
        case Apex::ByLengthAndHold: return apex.base + length / std::max(fixmul(apex.divisor, player.holdpower), 1);
        case Apex::AboveContact: return apex.base + length / apex.divisor + contactHeight;
        // A wanted length of 1920 gives a speed of 30; anything below 1088 gets the minimum of 16.
        // For headers the minimum of 15 holds up to 2047.
        case Apex::VolleySpeed: return std::max(16, wanted >> 6);
        case Apex::HeaderSpeed: return std::max(15, wanted >> 7);
    }
    return request.aim.kickParam;
}

int32_t spinOf(KickRequest kind) {
    if (kind != KickRequest::Cross && kind != KickRequest::ThroughCross) return 0;
    // The spin fades towards the goal line: a ball 200 units from it gives 5000, and one on the
    // line gives none.
    return std::min(kMostCrossSpin, (pitch.halflength - std::abs(ball.position.z)) * kCrossSpinPerUnit);
}

}  // namespace

void KREQ_make(MatchPlayer& player, KickRequest kind, int32_t height) {
    Request request = {kind, shapeOf(kind)};
    findTarget(player, request);
    const KickShape& shape = request.shape;
    PlanarVector vector = request.aim.vector;
    if (request.kind != KickRequest::FlickUp) {
        vector =
            planarvector(std::clamp(vector.length, shape.shortest, shape.longest), vectorangle(vector.dx, vector.dz));
    }
    // Written for every kick, so a shot, which has no receiver, wipes out the target of an earlier
    // pass.
    player.team->passTarget = request.receiver;

    const bool bySpeed = aimsBySpeed(shape);
    const Vec3& from = KREQ_origin(player);
    const StrikeAiming aiming = {.routine = bySpeed ? KickRoutine::FlightSpeed : KickRoutine::Vector,
                                 .aimMode = StrikeAim::Point,
                                 .point = Vec3{from.x + vector.dx, request.aim.height, from.z + vector.dz},
                                 .kickParam = kickParameter(player, request, vector.length, height),
                                 .spin = spinOf(request.kind)};
    // At contact the move is already under way, so only the aim is replaced; the vector and the
    // style go to the first preparation alone.
    if (reaimingkick) {
        STRIKE_setaim(player, aiming);
    } else {
        STRIKE_prepare(player, vector, aiming, shape.style);
    }
}

void KREQ_reaim(MatchPlayer& player, KickRequest kind, int32_t height) {
    reaimingkick = true;
    KREQ_make(player, kind, height);
    reaimingkick = false;
    // Forgotten only after KREQ_make, which needs the stored direction while the flag is set. The
    // next time, kickDirection has to read the controls again.
    player.pendingstrike.kickdirection = kNoKickDirection;
}
