// What tiredness, sprinting and injury do to a player, and the limits of movement that follow from his attributes.

#include <algorithm>

#include "game/match/control/sheet.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/motion/player_anim.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

using SkillTable = std::array<int32_t, kSkillLevels>;

// Level up to skill 4, then a straight line to the top.
constexpr SkillTable speedCurve(int32_t top, int32_t lowestShare) {
    constexpr int32_t kKnee = 4;
    const int32_t bottom = fixmul(top, lowestShare);
    SkillTable curve{};
    for (int32_t skill = 0; skill < kSkillLevels; ++skill) {
        // Multiplies before dividing to keep the fraction. For a top of 7.5 and a bottom of 6.75,
        // skill 9 gives 6.75 + 0.75 * 5 / 15 = 7; skills 0 to 4 give the bottom and 19 the top.
        curve[skill] = bottom + (top - bottom) * std::max(skill - kKnee, 0) / (kSkillLevels - 1 - kKnee);
    }
    return curve;
}

// Constant tables: a match reset finds the three speed curves as it would have rebuilt them.
constexpr SkillTable kRunSpeed = speedCurve(0x78000, 0xE666);         // 6.75 to 7.5
constexpr SkillTable kKeeperAreaSpeed = speedCurve(0x80000, 0xC000);  // 6 to 8
constexpr SkillTable kBurst = speedCurve(0x26666, 0xCCCC);            // 1.92 to 2.4
constexpr SkillTable kAcceleration = {0x2CCC, 0x2CCC, 0x2CCC, 0x2CCC, 0x2CCC, 0x2CCC, 0x2CCC, 0x3333, 0x3333, 0x3999,
                                      0x4000, 0x4666, 0x4CCC, 0x5333, 0x5999, 0x6000, 0x6666, 0x6CCC, 0x7333, 0x7999};
// In 16.16, from about 0.9 for the smallest build to 1.1 for the largest.
constexpr std::array<int32_t, 4> kScaleByBuild = {0xE666, 0xF777, 0x10888, 0x11999};

constexpr int32_t kLimpingSpeed = 3 << 16;
constexpr int32_t kInjuredPace = 3;
constexpr int32_t kInjuredBasePace = 6;

constexpr int32_t kStaminaCostOfHalf = 2 << 16;
constexpr int32_t kStaminaCostOfSprinting = 1 << 16;
constexpr int32_t kUpdatesPerHalf = 9;
constexpr int32_t kHardEffort = 0x18000;
constexpr int32_t kEasyEffort = 0x13334;
// Fatigue is charged equally to both counters, but a point of pace costs 1.0 and a point of
// stamina 1.5, so pace goes first.
constexpr int32_t kFatigueForPace = kFixedOne;
constexpr int32_t kFatigueForStamina = 0x18000;

// Such a keeper does not tire and runs on his own speed curve. The test uses his position at the
// moment of the call, so a speed derived from it does not follow him out of the area until
// movement is derived again.
bool keepsGoalInArea(const MatchPlayer& player) {
    return player.isGoalkeeper() && PITCH_inarea(player.team->side, player.pos()) && !player.team->keepermark;
}

int32_t spendExertion(PlayerAttributes& record, bool hard) {
    int32_t cost = kStaminaCostOfHalf;
    // An eighth of the period, in ticks. Each update pays off at most one such block of sprinting
    // and leaves the rest in exertion for later updates.
    const auto costlyExertion = static_cast<int32_t>(matchclock.periodlength / 8 * kTicksPerSecond);
    if (record.exertion > costlyExertion) {
        record.exertion -= costlyExertion;
        cost += kStaminaCostOfSprinting;
    }
    int32_t effort = hard ? kHardEffort : kEasyEffort;
    // After the first period the same play tires a quarter more: 1.2 becomes 1.5, and 1.5 becomes
    // 1.875.
    if (matchclock.periodindex > 0) effort += effort / 4;
    return fixmul(cost / kUpdatesPerHalf, effort);
}

// Takes at most one point per update and keeps the remainder in paceaccum. Counting the loss in
// speedloss lets ATTR_derive take it off again after rebuilding speed from the database.
bool losePace(PlayerAttributes& record) {
    if (record.paceaccum <= kFatigueForPace || record.speed <= kFatigueFloor) return false;
    record.paceaccum -= kFatigueForPace;
    --record.speed;
    ++record.speedloss;
    return true;
}

bool loseStamina(PlayerAttributes& record) {
    if (record.staminaaccum <= kFatigueForStamina) return false;
    record.tiredness = std::min(record.tiredness + 1, record.maxstamina);
    if (record.stamina <= kFatigueFloor) return false;
    record.staminaaccum -= kFatigueForStamina;
    --record.stamina;
    return true;
}

// Rest works off two units a tick. Exhaustion ends only at 0, not as soon as the load is below the
// cap, so a load of 360 needs 180 ticks of rest before the next sprint.
void recoverFromSprint(PlayerAttributes& record) {
    record.sprintload = std::max(record.sprintload - 2 * matchclock.stepticks, 0);
    if (record.sprintload == 0) record.attrflags.clear(AttrFlag::Exhausted);
}

// A tired or unfit player runs hunched.
int32_t runningBend(const PlayerAttributes& record) {
    constexpr int32_t kUprightStamina = 16;
    constexpr int32_t kMostWeariness = 14;
    const int32_t weariness = std::clamp(kUprightStamina - record.maxstamina + record.tiredness, 0, kMostWeariness);
    // One and a half degrees a point: a maxstamina of 12 with a tiredness of 3 gives 16 - 12 + 3 =
    // 7 points, or 10 degrees after rounding down. The 180 below rounds the conversion to the
    // nearest angle unit.
    const int32_t degrees = weariness + weariness / 2;
    return (degrees * kFullTurn + 180) / 360 + kUprightBend;
}

}  // namespace

void ATTR_staminatick(MatchTeam& team) {
    if (!inOpenPlay()) return;
    for (MatchPlayer* player : team.onPitch()) {
        if (keepsGoalInArea(*player)) continue;
        // Top speed and posture are copied into the mover and the animation, so a drop in the
        // record has no effect until they are derived again.
        if (ATTR_staminaupdate(*player->attributes, team.effortlevel != 0)) PLAYER_derivemovement(*player);
    }
}

bool ATTR_staminaupdate(PlayerAttributes& record, bool hard) {
    if (!matchsettings.fatigue) {
        record.exertion = 0;
        return false;
    }
    const int32_t cost = spendExertion(record, hard);
    record.paceaccum += cost;
    record.staminaaccum += cost;
    // Both are called before the results are joined; calling them inside the || would skip the
    // stamina loss whenever pace dropped.
    const bool slower = losePace(record);
    const bool weaker = loseStamina(record);
    return slower || weaker;
}

// A stamina of 10 allows a load of 10 * 8 + 296 = 376. The cap falls as stamina does, but never
// below six seconds' worth of ticks.
int32_t ATTR_sprintcap(const PlayerAttributes& record) {
    constexpr int32_t kSprintTicksPerStamina = 8;
    constexpr int32_t kSprintTicksOfAnyone = 296;
    constexpr int32_t kShortestSprintBudget = 6 * kTicksPerSecond;
    return std::max(record.stamina * kSprintTicksPerStamina + kSprintTicksOfAnyone, kShortestSprintBudget);
}

bool ATTR_sprint(PlayerAttributes& record, int32_t effort) {
    const int32_t ticks = matchclock.stepticks;
    // The load is worked off only here, once the request has run out. While a request lasts, even
    // an exhausted player does not recover.
    if (record.sprintrequest == 0) {
        if (record.sprintload != 0 && matchsettings.fatigue) recoverFromSprint(record);
        return false;
    }
    record.sprintrequest = std::max(record.sprintrequest - ticks, 0);
    if (!matchsettings.fatigue) {
        record.sprintload = 0;
        record.attrflags.clear(AttrFlag::Exhausted);
        return true;
    }

    record.exertion += ticks;
    const int32_t cap = ATTR_sprintcap(record);
    // Judged before this step is added, so the step that reaches the cap is still granted and the
    // next one is refused.
    const bool fresh = !record.attrflags.has(AttrFlag::Exhausted) && record.sprintload < cap;
    // Effort makes the same time cost more: over 4 ticks, an effort of 0 adds 4 and an effort of 2
    // adds 8.
    record.sprintload += ticks + effort * ticks / 2;
    if (fresh) return true;
    record.sprintload = std::min(record.sprintload, cap);
    record.attrflags.set(AttrFlag::Exhausted);
    return false;
}

void ATTR_injure(PlayerAttributes& record) {
    record.speed = kInjuredPace;
    record.speedbase = kInjuredBasePace;
    // Set before movement is derived, because ATTR_runspeed chooses the limping speed by this flag
    // and not by the lowered pace.
    record.attrflags.set(AttrFlag::Injured);
    // The record has no link to a player on the pitch, so he is found by address. For a squad
    // member who is not playing, nothing matches and only the record changes.
    for (MatchPlayer& player : matchplayers) {
        if (player.attributes == &record) PLAYER_derivemovement(player);
    }
}

int32_t ATTR_runspeed(const PlayerAttributes& record) {
    return record.attrflags.has(AttrFlag::Injured) ? kLimpingSpeed : kRunSpeed[record.speed];
}

int32_t playerstaminapercent(const PlayerAttributes& record) {
    return record.maxstamina == 0 ? 0 : record.tiredness * 100 / record.maxstamina;
}

void PLAYER_deriveshape(MatchPlayer& player) {
    PlayerAttributes& record = *player.attributes;
    // The cast to an unsigned type makes a negative build huge, so this one limit turns values on
    // either side of the range into the last entry.
    const size_t build = std::min<size_t>(record.build, kScaleByBuild.size() - 1);
    player.motionscale = player.isGoalkeeper() ? kFixedOne : kScaleByBuild[build];
    record.sprintrequest = 0;
    record.sprintload = 0;
    PLAYER_derivemovement(player);
}

// The B values are for running and the A values for sprinting, which adds the burst on top. The
// speed and skills must already be clamped, since they index the tables directly. It also resets
// the target speed to the running top speed.
void PLAYER_derivemovement(MatchPlayer& player) {
    constexpr int32_t kPerfectBallControl = 26;
    const PlayerAttributes& record = *player.attributes;
    PlayerMover& mover = player.mover;
    const int32_t burst = kBurst[record.skill8];

    mover.topSpeedB = mover.targetSpeed =
        keepsGoalInArea(player) ? kKeeperAreaSpeed[record.speed] : ATTR_runspeed(record);
    mover.topSpeedA = mover.topSpeedB + burst;
    mover.accelerationB = mover.deceleration = kAcceleration[record.skill8];
    mover.speedUpTimeB = mover.slowDownTime = fixdiv(kFixedOne, mover.accelerationB);
    mover.accelerationA = burst / 2;
    mover.speedUpTimeA = fixdiv(kFixedOne, mover.accelerationA);
    mover.agility = record.skill3 / 4;
    // Better ball control costs less speed: skill 19 gives 7/32 and skill 3 gives 23/32.
    mover.topSpeedReduction = (kPerfectBallControl - record.skill11) * (kFixedOne / 32);
    player.anim.baseBend = static_cast<int16_t>(runningBend(record));
}

void markplayersubstituted(int team, int32_t entry) {
    // The side's own count decides, not the setting: the pause options may change the setting mid-match.
    const bool unlimited = sheetstates[team].remaining == static_cast<int32_t>(kUnlimitedSubstitutions);
    if (inTraining() || matchclock.matchseconds == 0 || unlimited) return;
    teamattributes[team].players[entry].attrflags.set(AttrFlag::Substituted);
}

// SentOff also marks a suspension read from the database, so a suspended player is treated like
// one dismissed during play.
bool playerisavailable(int team, int32_t entry) {
    return !teamattributes[team].players[entry].attrflags.has(AttrFlag::Substituted, AttrFlag::SentOff);
}
