/*
 * Keeps the ball's state through placing, launching, carrying and the step-by-step tick. Placing
 * clears the flight and then launches with no velocity, so both routes start a fresh path in the
 * same ring of predicted steps. In a tick the ball moves by consuming that path: free flight
 * extends it well ahead, while a carried ball gets a short path towards the carrier's target. The
 * fine position16 feeds the path, and the whole-number position is derived from it on placing.
 */
#include "game/match/ball/ball.h"

#include <algorithm>
#include <array>

#include "game/match/ball/flight_tables.h"
#include "game/match/ball/trajectory.h"
#include "game/match/control/formations.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/rules/rules.h"

namespace {

struct Surface {
    int32_t restitution;
    int32_t bouncegrip;
    int32_t rollgrip;
};

constexpr Surface kNeutralSurface = {0x9EB8, 0xBAE1, 0xFAE1};
constexpr uint32_t kNeutralRollColumn = 1;

// Indexed by the value of Weather, so the rows must keep the order of that enum. The same index
// selects the roll column.
constexpr std::array<Surface, kWeatherCount> kSurfaceByWeather = {{
    {0x9999, 0xB851, 0xFAE1},
    {0xA666, 0xCCCC, 0xFAE1},
    {0x8000, 0xB333, 0xF5C2},
    {0x4000, 0xE666, 0xF333},
    {0x8CCC, 0xC000, 0xF851},
}};

// The prediction grows this many times faster than it is used up.
constexpr int32_t kPredictedStepsPerTick = 8;

// Also lets go of the ball: a ball held by nobody would still stop offsides and keep the roll from turning.
void forgetHolders() {
    ball.holder = nullptr;
    ball.lastholder = nullptr;
    ball.previousholder = nullptr;
    ball.flags.clear(BallFlag::Held);
}

// Places that hold a step or a height get kNoStep or -1 here, since 0 would be a real value. Held
// and Carried survive; whoever calls this decides about them.
void forgetFlight() {
    ball.spin = 0;
    ball.stepticks = -1;
    ball.landdistance = ball.landdx = ball.landdz = 0;
    ball.speed = 0;
    ball.kicker = nullptr;
    ball.apexheight = -1;
    ball.arrivalstep = ball.highdropstep = ball.lowdropstep = kNoStep;
    ball.nowstep = 0;
    ball.contacts = 0;
    ball.velocityhold = 0;
    ball.netstate = NetMode::Free;
    ball.netpart = NetPart::None;
    ball.flags.keepOnly(BallFlag::OutOfPlay, BallFlag::Held, BallFlag::Carried);
}

// Leaves the launch and front values alone, because BALL_launch has filled them in just before.
void emptyPath(BallPath& path) {
    path.emptyRing();
    path.step = 0;
    path.launchtime = matchclock.ticks;
    path.netmode = NetMode::Free;
    path.netkind = NetPart::None;
    path.marks = {};
    path.apexsteps.count = path.bouncesteps.count = path.highsteps.count = path.lowsteps.count = 0;
}

// BALL_carry has already moved position but not position16, which is still the start of the tick.
// The ball is put back and led to carrytarget along a guided path, so that what lies on the way
// takes effect as in free flight. Clearing Carried means the holder has to carry again for the
// next tick.
void followCarrier(int32_t ticks) {
    ball.position = ball.previousposition;
    BALL_launch({}, 0);
    BALL_guide(ticks);
    BALL_consume(ticks);
    ball.flags.clear(BallFlag::Carried);
}

}  // namespace

void BALL_reset() {
    ball.launchcount = 0;
    forgetHolders();
    ball.stepticks = -1;
    ball.radius = kBallRadius;
    // Comes last, and leaves the ball launched by the test flights; a BALL_place puts it at rest
    // again.
    BALL_setsurface(matchsettings.weather);
}

void BALL_setsurface(Weather weather) {
    const bool weatherCounts = matchsettings.surfacetype != 0;
    // A negative value turns into a huge unsigned one, so it too ends up on the last row.
    const uint32_t column = std::min(static_cast<uint32_t>(weather), kWeatherCount - 1);
    const Surface& surface = weatherCounts ? kSurfaceByWeather[column] : kNeutralSurface;
    ball.restitution = surface.restitution;
    ball.bouncegrip = surface.bouncegrip;
    ball.rollgrip = surface.rollgrip;
    TRAJ_setweather(weatherCounts ? column : kNeutralRollColumn);
    // The tables come from test flights, so the surface and the roll column have to be set first.
    KICK_buildtables();
}

void BALL_periodstart() {
    forgetHolders();
    if (!inShootOut()) {
        // Places the ball where it already is, which stops it and drops its old flight.
        BALL_place(ball.position);
    } else if (inTraining() || matchsettings.gametype == GameType::ShootOut) {
        RULES_placeball(PlayState::ShootOutKick);
        BALL_place(ball.restartspot);
        // Points at the live position, so the focus follows the ball without further updates.
        enginestate.focus = &ball.position;
    } else {
        BALL_place(pitch.centrespot);
    }
    ball.previousposition = ball.outposition = ball.position;
    ball.teamkicker = {};
    ball.rollphase = 0;
}

void BALL_place(Vec3 position, bool keepCarry) {
    BALL_place16(toFixed(position), keepCarry);
}

// The launch comes last because it takes its starting point from position16. The holder is not
// touched; with keepCarry the reservation and the Carried flag stay too.
void BALL_place16(Vec3 position16, bool keepCarry) {
    forgetFlight();
    ball.position16 = ball.tickstartposition = position16;
    ball.position = toWhole(position16);
    ball.placedposition = ball.target = ball.highdropposition = ball.lowdropposition = ball.position;
    ball.cell = FORM_ballcell(ball.position, false);
    ball.lastcell = ball.cell[0];
    if (!keepCarry) {
        ball.reservedby = nullptr;
        ball.flags.clear(BallFlag::Carried);
    }
    BALL_launch({}, 0);
}

// Throws away the earlier prediction, so position16 must be right beforehand. With zero velocity
// the path stays empty and nothing is predicted.
void BALL_launch(Vec3 velocity, int32_t spin, int32_t horizon) {
    BallPath& path = ball.path;
    ++ball.launchcount;
    path.launchposition = path.frontposition = ball.position16;
    ball.velocity = path.launchvelocity = path.frontvelocity = velocity;
    ball.spin = path.launchspin = path.frontspin = spin;
    emptyPath(path);
    path.atrest = velocity == Vec3{};
    if (!path.atrest) BALL_predict(horizon == kAskDefaultHorizon ? kDefaultHorizon : horizon);
}

void BALL_carry(const Vec3& position) {
    if (ball.holder == nullptr || ball.holder != enginestate.currentPlayer || ball.holder != ball.reservedby) return;
    // Remembers where the ball came from, for followCarrier to start from.
    ball.previousposition = ball.position;
    ball.position = ball.carrytarget = position;
    ball.flags.set(BallFlag::Carried);
}

void BALL_tick() {
    const int32_t ticks = matchclock.stepticks;
    ball.tickstartposition = ball.position16;
    if (ball.flags.has(BallFlag::Carried) && ball.netstate == NetMode::Free) {
        followCarrier(ticks);
    } else {
        // A step of 2 ticks asks for 16 more steps and uses 2, so the lead grows by 14 until the
        // ring is full.
        BALL_predict(kPredictedStepsPerTick * ticks);
        BALL_consume(ticks);
    }
    // While the hold runs, heldvelocity keeps its old value and heldposition still follows the
    // ball. A hold of 3 with steps of 2 goes to 1, then 0, and the velocity is taken over again in
    // the step after that.
    if (ball.velocityhold != 0) {
        ball.velocityhold = std::max(ball.velocityhold - ticks, 0);
    } else {
        ball.heldvelocity = ball.velocity;
    }
    ball.heldposition = ball.position;
}
