/*
 * Carries out kicks on the shared ball: each one works out a velocity, places the ball and
 * launches it. Most go through strike, which places the ball where it already is; table passes,
 * rolls and pushes place it themselves, because they ground it or set its target first, and then
 * call launchPlaced. Launching ends any hold, sets the ball's speed and, when there is a player,
 * records him through KICK_setkicker. Velocities that depend on the incoming ball must be worked
 * out before the launch, which overwrites its speed.
 */
#include "game/match/ball/kicks.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_path.h"
#include "game/match/ball/collision.h"
#include "game/match/ball/flight_tables.h"
#include "game/match/ball/trajectory.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/random.h"
#include "game/match/engine/vector_math.h"
#include "game/match/host.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

// Whole units a tick, by kick power.
constexpr std::array<int32_t, kSkillLevels> KICKSPEEDTABLE = {20, 21, 22, 23, 23, 23, 24, 24, 24, 25,
                                                              26, 27, 28, 29, 29, 30, 30, 30, 30, 30};

constexpr int32_t kLongestGroundPass = 480;
constexpr int32_t kPassArrivalSpeed = 9 << 16;
constexpr int32_t kFastestGroundPass = 50 << 16;
constexpr int32_t kFastestRoll = 30 << 16;
// A vector this short or shorter stops the ball instead of sending it anywhere.
constexpr int32_t kShortestKick = 15;

constexpr int32_t kPushHorizon = 5;
constexpr int32_t kPushedToGroundBelow = 8;
constexpr int32_t kSteepestPush = 6 << 16;

// The defaults describe a ball stopped dead by nobody, which is what KICK_stop passes. The
// velocity and spin are 16.16.
struct Kick {
    MatchPlayer* player = nullptr;
    StrikeKind kind = StrikeKind::Deflection;
    Vec3 velocity;
    int32_t spin = 0;
    KickValue value = KickValue::Played;
    int32_t horizon = kDefaultHorizon;
};

// The ball must just have been placed, so that the steps of its path count from now. Every kick, deflections and
// pushes too, gives the ball its new speed at once and lets go of it, so that nobody later in this tick reads the
// speed of a ball at rest.
void launchPlaced(const Kick& kick) {
    BALL_setheld(false);
    // Ground speed only; the vertical part stays in the velocity, and KICK_volleylimits has to add
    // it back.
    ball.speed = octagonallength(kick.velocity.x, kick.velocity.z);
    // Without a player, the kind and the value of the kick are not recorded.
    if (kick.player != nullptr) {
        KICK_setkicker(*kick.player, kick.kind);
        ball.kickvalue = kick.value;
    }
    BALL_launch(kick.velocity, kick.spin, kick.horizon);
}

void strike(const Kick& kick) {
    BALL_place16(ball.position16);
    launchPlaced(kick);
}

// Only a header by a known player depends on how the ball comes in. Other kicks get the default
// limits of 25 upwards and 30 along the ground.
KickLimits limitsFor(const MatchPlayer* player, StrikeKind kind) {
    return player != nullptr && kind == StrikeKind::Header ? KICK_volleylimits(*player) : KickLimits{};
}

// The vector counts from the ball, but the height is absolute and not added to the ball's own.
Vec3 targetAlong(const PlanarVector& vector, int32_t height) {
    return {ball.position16.x + (vector.dx << 16), height << 16, ball.position16.z + (vector.dz << 16)};
}

// The time comes first: how long a ball takes to roll this far and arrive at 9 units a tick. The
// launch speed is then aimed from that time.
Vec3 aimGroundPass(const PlanarVector& vector) {
    const int32_t ticks = TRAJ_rolltime(vector.length << 16, kPassArrivalSpeed);
    ball.arrivalstep = (ticks + kFixedOne / 2) >> 16;
    return KICK_aimroll(ball.position16, targetAlong(vector, 0), ticks >> 16, kFastestGroundPass).velocity;
}

Vec3 aimLoftedPass(const PlanarVector& vector) {
    // Takes the first row that covers the distance, so the rows must be in order of rising
    // maxDistance. The search stops one short of the end, so a pass longer than the table covers
    // gets the last row instead of reading past it.
    const auto& passes = flighttables.LOFTTABLE;
    const LoftedPass& pass = *std::find_if(passes.begin(), passes.end() - 1,
                                           [&](const LoftedPass& row) { return row.maxDistance >= vector.length; });
    ball.arrivalstep = pass.arrivalStep;
    ball.flags.set(BallFlag::TableKick);
    // The row fixes the climb and the arrival step; only the ground speed varies with the length.
    // A pass of 600 on a row with a reach of 30 leaves at 20 units a tick.
    Vec3 velocity = offsetatangle(fixdiv(vector.length << 16, pass.reach), vectorangle(vector.dx, vector.dz));
    velocity.y = pass.verticalSpeed;
    return velocity;
}

// Steeper the faster the ball was rising or falling; a low ball may as well go down as up.
int32_t drawReboundElevation() {
    const int32_t height = ball.position.y;
    const int32_t spread = height > kLowDropHeight ? kLowDropHeight : matchrandom() % kLowDropHeight;
    constexpr int32_t kVerticalSpeedPerStep = 512;  // 16.16: each 1/128 of a unit a tick steepens it by a step
    // A ball falling at 2 units a tick adds 256 steps to the spread. The cap keeps the elevation
    // under half a turn.
    const int32_t range = std::min(spread + std::abs(ball.velocity.y) / kVerticalSpeedPerStep, kHalfTurn - 1);
    // Drawn even when there is no range to draw from, so that the draws do not hang on the ball's flight.
    const int32_t drawn = matchrandom();
    // A low ball with no vertical speed can draw a spread of 0, and the remainder by 0 must not be
    // taken.
    const int32_t elevation = range == 0 ? 0 : drawn % range;
    return height < kLowDropHeight && (matchrandom() & 1) != 0 ? -elevation : elevation;
}

// Back the way it came, within a quarter turn.
int32_t drawReboundDirection() {
    // A ball with no ground speed has no way back, so any direction may be drawn.
    if (onGround(ball.velocity) == Vec3{}) return matchrandom() % kFullTurn;
    return vectorangle(-ball.velocity.x, -ball.velocity.z) + matchrandom() % kHalfTurn - kQuarterTurn;
}

}  // namespace

void KICK_setkicker(MatchPlayer& player, StrikeKind kind) {
    MatchTeam& team = *player.team;
    // The player who took the last restart is remembered only until somebody else kicks the ball.
    if (enginestate.lastRestartKicker != &player) enginestate.lastRestartKicker = nullptr;
    ball.teamkicker[team.index] = ball.kicker = &player;
    ball.kickkind = kind;
    // A kick ends what the opponents had planned around a caller or a runner. The kicker's own
    // side keeps its runner only if he is the kicker himself or the man the pass is meant for.
    team.opponents->caller = nullptr;
    team.opponents->runner = nullptr;
    if (team.runner != &player && team.runner != team.passTarget) team.runner = nullptr;
}

void KICK_tablepass(MatchPlayer* player, const PlanarVector& vector) {
    // Like every kick it is placed where it is, and a ball off the ground is then placed again on the grass below.
    if (ball.position16.y > 0) BALL_place16(ball.position16);
    // Must come before the aiming below, which measures from the ball's position and assumes a
    // launch from the grass.
    BALL_place16(onGround(ball.position16));
    const Vec3 velocity = vector.length <= kLongestGroundPass ? aimGroundPass(vector) : aimLoftedPass(vector);
    ball.target = toWhole(targetAlong(vector, 0));
    // The kind is GroundPass even when the pass was lofted or came from KICK_vector as a back
    // heel.
    launchPlaced({player, StrikeKind::GroundPass, velocity});
}

void KICK_velocity(MatchPlayer* player, Vec3 velocity, int32_t spin, KickValue value, StrikeKind kind) {
    strike({player, kind, velocity, spin, value});
}

// Places the ball first, then notes where and when it should arrive. The height of the target is
// dropped from the ball's target, as the ball stays on the ground.
void KICK_rollto(MatchPlayer* player, Vec3 target, int32_t ticks, StrikeKind kind) {
    BALL_place16(ball.position16);
    ball.target = onGround(target);
    ball.arrivalstep = ticks;
    launchPlaced({player, kind, KICK_aimroll(ball.position16, toFixed(target), ticks, kFastestRoll).velocity});
}

void KICK_flightsteps(MatchPlayer* player, Vec3 target, int32_t steps, int32_t spin, StrikeKind kind) {
    // Aiming before strike places the ball is harmless, because strike puts it back at the same
    // position.
    strike({player, kind, KICK_aimsteps(ball.position16, toFixed(target), spin, steps).velocity, spin});
}

void KICK_flightapex(MatchPlayer* player, Vec3 target, int32_t spin, int32_t apexHeight, bool rising, StrikeKind kind) {
    // The empty braces are the default KickLimits, so this kick does not depend on the player's
    // skill.
    const KickAim aim = KICK_aimapex(ball.position16, toFixed(target), spin, apexHeight << 16, rising, {});
    strike({player, kind, aim.velocity, spin});
}

// A speed above the limit is lowered before aiming, so that the number of steps is chosen for a
// speed the player can reach.
void KICK_flightspeed(MatchPlayer* player, Vec3 target, int32_t speed, int32_t spin, StrikeKind kind) {
    const KickLimits limits = limitsFor(player, kind);
    const KickAim aim =
        KICK_aimspeed(ball.position16, toFixed(target), spin, std::min(speed, limits.speed), limits.vertical);
    strike({player, kind, aim.velocity, spin});
}

void KICK_vector(MatchPlayer* player, const PlanarVector& vector, int32_t apexHeight, int32_t targetHeight,
                 int32_t spin, StrikeKind kind) {
    // Tested before the kind, so a very short ground pass also stops the ball. It still counts as
    // a kick: the player is recorded and the hold ends.
    if (vector.length <= kShortestKick) return strike({player, kind, {}, spin});
    // Passes along the ground take everything from the tables; the apex, the target height and the
    // spin are ignored.
    if (kind == StrikeKind::GroundPass || kind == StrikeKind::BackHeel) return KICK_tablepass(player, vector);

    KickLimits limits = limitsFor(player, kind);
    // The skill indexes the table directly, so it must stay below kSkillLevels. Level 0 gives 20
    // units a tick and level 19 gives 30; a header keeps its volley limit if that is lower.
    if (player != nullptr) limits.speed = std::min(limits.speed, KICKSPEEDTABLE[player->attributes->skill16] << 16);
    const Vec3 target = targetAlong(vector, targetHeight);
    // With an apex the ball comes down onto the target, since rising is false; without one the
    // limit itself is the speed asked for.
    const KickAim aim = apexHeight > 0 ? KICK_aimapex(ball.position16, target, spin, apexHeight << 16, false, limits)
                                       : KICK_aimspeed(ball.position16, target, spin, limits.speed, limits.vertical);
    strike({player, kind, aim.velocity, spin});
}

// A volley mostly returns the speed the ball brings. For skill13 of 12 and a ball coming level at
// 20, the speed is 3 + 5.5 + 13 = 21.5; a diving header would make it 26.5 and is held to 23.5.
// The rise would be 8 + 3 = 11 and is held to 10.
KickLimits KICK_volleylimits(const MatchPlayer& player) {
    constexpr int32_t kBaseSpeed = 0x58000;  // 5.5
    constexpr int32_t kSpeedKept = 0xA666;   // 0.65
    constexpr int32_t kDivingBonus = 5 << 16;
    constexpr int32_t kFastest = 0x178000;  // 23.5
    constexpr int32_t kBaseRise = 3 << 16;
    constexpr int32_t kSpeedTurnedUp = 0x6666;  // 0.4
    constexpr int32_t kSteepest = 10 << 16;

    const int32_t incoming = fixsqrtapprox(fixmul(ball.speed, ball.speed) + fixmul(ball.velocity.y, ball.velocity.y));
    int32_t speed = ((player.attributes->skill13 >> 2) << 16) + kBaseSpeed + fixmul(incoming, kSpeedKept);
    const MoveId move = player.anim.move();
    if (move == MoveId::DivingHeader || move == MoveId::GlancingDivingHeader) speed += kDivingBonus;
    return {.vertical = std::min(fixmul(incoming, kSpeedTurnedUp) + kBaseRise, kSteepest),
            .speed = std::min(speed, kFastest)};
}

void KICK_deflect(MatchPlayer* player, const Vec3& normal, int32_t factor, KickValue value) {
    strike({.player = player, .velocity = reflectedVelocity(ball.velocity, normal, factor), .value = value});
}

// Sends the ball back at random with about 0.4 of its ground speed, less the steeper it goes. The
// random draws follow one another in a fixed sequence of elevation, speed and direction, and
// reordering them would change the outcome of the same match.
void KICK_randomdeflect(MatchPlayer& player) {
    constexpr int32_t kSpeedKept = 26214;  // 0.4
    constexpr int32_t kCrownHeight = 106;

    int32_t upward = 0;
    int32_t level = 0;
    getsincos(drawReboundElevation(), upward, level);
    const int32_t speed = fixmul(fixmul(ball.speed, kSpeedKept), level) + matchrandom();
    Vec3 velocity = offsetatangle(speed, drawReboundDirection());
    const bool dropsOnHisHead = ball.velocity.y < 0 && ball.position.y >= player.pos().y + kCrownHeight;
    // A ball dropping onto the head bounces up at half its falling speed, so -6 becomes 3; the
    // drawn elevation then counts only towards the ground speed.
    velocity.y = dropsOnHisHead ? -(ball.velocity.y / 2) : fixmul(speed, upward);

    // Has to be read before the strike, which starts a new path for the ball.
    const bool wasGoingIn = BALL_markahead(ball.path.marks.goal);
    strike({.player = &player, .velocity = velocity, .value = KickValue::Rebound});
    if (wasGoingIn) COMMENT_onblock(player);
    // A rebound off a goalkeeper leaves the throw-in taker and the penalty kicker remembered.
    if (!player.isGoalkeeper()) {
        enginestate.throwInTaker = nullptr;
        enginestate.penaltyKicker = nullptr;
    }
}

// Below 8 units the ball is put on the grass and rolls flat. Higher up it keeps its own vertical
// speed, held to 6 units a tick either way.
void KICK_push(MatchPlayer* player, int32_t direction, int32_t speed) {
    const bool low = ball.position.y < kPushedToGroundBelow;
    Vec3 velocity = offsetatangle(speed, direction);
    if (!low) velocity.y = std::clamp(ball.velocity.y, -kSteepestPush, kSteepestPush);
    BALL_place16(low ? onGround(ball.position16) : ball.position16);
    launchPlaced({.player = player, .kind = StrikeKind::GroundPass, .velocity = velocity, .horizon = kPushHorizon});
}

void KICK_stop() {
    strike({});
}
