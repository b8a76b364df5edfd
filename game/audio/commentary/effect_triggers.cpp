// Chooses the sound of a kick, a bounce or a collision, and places it as the camera would hear it.

#include <algorithm>

#include "game/audio/commentary/commentary.h"
#include "game/audio/commentary/hooks.h"
#include "game/audio/commentary/state.h"
#include "game/audio/commentary/tuning.h"
#include "game/match/engine/engine_state.h"
#include "game/present/camera/camera.h"
#include "lib/cmn/core/random.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

using enum SoundEffect;

// Distances are clamped here before the level is worked out, so the share stops falling at
// farthestLevel however far off the sound is.
constexpr int32_t kQuietestFrom = 2496;
constexpr int32_t kWidestPan = 60;

// One guard per effect row. SFX_playat alone asks them, so SFX_play and the AUDCUE functions are
// never held back for repeating.
std::array<RepeatGuard, kEffectRowCount> guards;
// The timer's lambda captures nothing and reads the effect from here when it fires, so a second
// SFX_playsoon before then replaces the first one's effect.
SoundEffect delayedEffect = Whistle;

int32_t rowOf(SoundEffect effect) {
    return static_cast<int32_t>(effect);
}

// Relies on the count enumerators from first on being consecutive, and count must not be 0.
SoundEffect oneOf(SoundEffect first, uint32_t count) {
    return static_cast<SoundEffect>(rowOf(first) + static_cast<int32_t>(rnd() % count));
}

// Each division truncates in turn: a share of 50, a row level of 80 and a master of 90 give 40,
// then 36.
void play(SoundEffect effect, int32_t pan, int32_t share) {
    audiohooks.effect(EffectSource::Row, rowOf(effect), pan,
                      share * audiotuning.effectLevels[rowOf(effect)] / 100 * audiotuning.effectsMaster / 100);
}

// A sound behind the camera is placed like its mirror image in front.
int32_t panOf(const Vec3& offset, int32_t heading) {
    // A full turn is 65536. The cast wraps the angle and the subtraction centres it, so 0 is
    // straight ahead and the result lies in -32767..32768.
    int32_t bearing = static_cast<uint16_t>(fixatan2(offset.z, offset.x) - heading - 16385) - 32767;
    if (std::abs(bearing) > 16384) bearing = (bearing > 0 ? 32768 : -32768) - bearing;
    // The pan reaches its limit an eighth of a turn off centre: a bearing of 4096 gives 90 - 60 =
    // 30, and 8192 or more gives 60.
    return std::clamp((bearing + 8192) * 2 * kWidestPan / 16384 - kWidestPan, -kWidestPan, kWidestPan);
}

// A height at the top of the effect's band gives 100 percent and one at the bottom gives 70. In a
// band of 100 to 200, a peak of 150 gives 85 and a peak of 50 gives 55.
int32_t shareForHeight(SoundEffect effect) {
    // Below the low mark the share goes on falling, so the rounding is to the nearest either side of 0.
    const auto between = [](int32_t low, int32_t high) {
        // Two equal marks would otherwise divide by 0.
        const int32_t span = std::max(high - low, 1);
        const int32_t rise = (std::min(ball.peakHeight(), high) - low) * 30;
        return 70 + (rise >= 0 ? rise + span / 2 : rise - span / 2) / span;
    };
    const auto& bounces = audiotuning.bounceHeights;
    const auto& kicks = audiotuning.kickHeights;
    switch (effect) {
        case HighBounce: return between(bounces[0], 320);
        case Bounce: return between(bounces[1], bounces[0]);
        case LowBounce: return between(bounces[2], bounces[1]);
        case HardestKick: return between(kicks[0], 160);
        case HardKick: return between(kicks[1], kicks[0]);
        default: return 100;
    }
}

void gruntByChance(const Vec3& point, int32_t chance) {
    if (static_cast<int32_t>(rnd() % 100) < chance) SFX_playat(point, oneOf(FirstGrunt, 7));
}

// The sounds from `first` on go with the marks; `otherwise` is for a value that exceeds none.
SoundEffect byMarks(int32_t value, const std::array<int32_t, 3>& marks, SoundEffect first, SoundEffect otherwise) {
    // The first mark exceeded wins, so the marks must run from high to low. With 300, 200 and 100,
    // a value of 200 passes only the last and yields first + 2.
    const auto passed = std::ranges::find_if(marks, [value](int32_t mark) { return value > mark; });
    return passed == marks.end() ? otherwise : static_cast<SoundEffect>(rowOf(first) + (passed - marks.begin()));
}

// The simulation throws only with the throw-in's kind, but the kind after it is a throw too.
constexpr auto kOtherThrow = static_cast<StrikeKind>(static_cast<int>(StrikeKind::ThrowIn) + 1);

// The keeper's throwing moves are tested before the kind of strike, so they sound as throws
// whatever kind is recorded.
SoundEffect soundOfStrike(const MatchPlayer& player) {
    const PendingStrike& strike = player.pendingstrike;
    const int32_t power = strike.vector.length;
    const MoveId move = player.anim.move();
    if (move == MoveId::KeeperOverarmThrow || move == MoveId::KeeperSideArmThrow || move == MoveId::KeeperRoll)
        return Throw;
    if (strike.strikeKind == StrikeKind::Header) return Kick;
    if (strike.strikeKind == StrikeKind::ThrowIn || strike.strikeKind == kOtherThrow) return Throw;
    if (strike.strikeKind == StrikeKind::GroundPass || power < audiotuning.passPowers[1])
        return byMarks(power, audiotuning.passPowers, FirmPass, HardestKick);
    // SFX_ballstrike recognises this result and adds the echo to it, so the two must change
    // together.
    if (PITCH_inpenaltyarea(player.pos()) && isShotOnTarget() && power > 576) return HighBounce;
    return byMarks(power, audiotuning.kickPowers, HardestKick, FaintKick);
}

// Plays in the centre with no guard, and takes a fixed 85 percent where play() applies
// effectsMaster. A row level of 80 at a share of 65 gives 52, then 44.
void cue(SoundEffect effect, int32_t share) {
    audiohooks.effect(EffectSource::Row, rowOf(effect), 0,
                      audiotuning.effectLevels[rowOf(effect)] * share / 100 * 85 / 100);
}

}  // namespace

void resetEffectGuards() {
    guards = {};
}

int32_t SFX_rowvolume(SoundEffect effect) {
    constexpr int32_t kLiftOutsideFouls = 15;
    const int32_t volume = audiotuning.effectLevels[rowOf(effect)] * audiotuning.effectsMaster / 100;
    // The lift is added after the scaling, so it is not a proportion: a level of 80 under a master
    // of 50 gives 40 during a foul and 55 otherwise.
    return enginestate.playstate == PlayState::Foul ? volume : volume + kLiftOutsideFouls;
}

void SFX_play(SoundEffect effect) {
    play(effect, 0, 100);
}

void SFX_playsoon(SoundEffect effect) {
    delayedEffect = effect;
    TIMER_add(
        [] {
            SFX_play(delayedEffect);
            return true;
        },
        30);
}

void SFX_playat(const Vec3& position, SoundEffect effect) {
    const AudioTuning& tuning = audiotuning;
    // The camera is tested first, so a call without one never reaches the guard.
    if (!MATCH_camera || !guards[rowOf(effect)].allows(tuning.effectRepeats[rowOf(effect)])) return;
    const CameraView view = CAM_getview(*MATCH_camera);
    const Vec3 offset = position - view.eye;
    // Only the distance along the ground counts; height is left out.
    const int32_t away = std::min(vectorlength(offset.x, offset.z), kQuietestFrom);
    // Falls in a straight line with distance: with levels of 100 and 40, a sound 1248 away gets
    // 100 - 30 = 70.
    const int32_t share = tuning.nearestLevel - away * (tuning.nearestLevel - tuning.farthestLevel) / kQuietestFrom;
    play(effect, panOf(offset, view.heading), share * shareForHeight(effect) / 100);
}

void SFX_tackle(const Vec3& point) {
    SFX_playat(point, oneOf(FirstSlide, 3));
    gruntByChance(point, audiotuning.tackleGruntChance);
}

// The slide, the grunt and the fall each pass their own row's guard, so one may be dropped while
// the others are heard.
void SFX_tacklefull(const Vec3& point) {
    SFX_tackle(point);
    SFX_playat(point, HeavyFall);
}

void SFX_bodyhit(const Vec3& point) {
    SFX_playat(point, oneOf(FirstBodyHit, 5));
}

void SFX_ballbounce() {
    // Taking the peak also clears it, even when it is too low to be heard, so the next bounce is
    // judged only by the height reached since.
    const int32_t peak = std::exchange(commentary.peakHeight, 0);
    if (peak > 4) SFX_playat(ball.position, byMarks(peak, audiotuning.bounceHeights, HighBounce, LowBounce));
}

void SFX_ballstrike(const MatchPlayer& player) {
    const SoundEffect sound = soundOfStrike(player);
    if (sound == HighBounce)
        TIMER_add(
            [] {
                // The position is read when the timer fires, so the echo comes from where the ball
                // has got to by then.
                SFX_playat(ball.position, ShotEcho);
                return true;
            },
            20);
    // The coin is tossed only for Kick. The variable keeps Kick even when OtherKick is played, so
    // the grunt below is still possible.
    SFX_playat(ball.position, sound == Kick && (rnd() & 1) ? OtherKick : sound);
    // Depends on the kind of strike and the place, not on which sound was chosen above.
    if (player.pendingstrike.strikeKind == StrikeKind::Shot && standsInFinalThird(player))
        CROWD_react(CrowdReaction::Shot);
    if (sound != Kick) return;
    gruntByChance(player.pos(), TOUCHLOG_was(1, &player, {TouchKind::GoalKick}) ? audiotuning.goalKickGruntChance
                                                                                : audiotuning.kickGruntChance);
}

// clang-format off
void AUDCUE_sfx9() { cue(oneOf(FirstSlide, 4), 65); }
void AUDCUE_sfx10() { cue(oneOf(FirstGrunt, 8), 90); }
void AUDCUE_sfx11() { cue(oneOf(FirstGrunt, 8), 75); }
void AUDCUE_sfx12() { cue(oneOf(FirstGrunt, 8), 60); }
void AUDCUE_sfx13() { cue(oneOf(FirstBodyHit, 5), 65); }
// Shouts have no row level or share: the level given here goes to the hook as it stands.
void AUDCUE_shout14() { audiohooks.effect(EffectSource::RandomShout, 0, 0, 51); }
void AUDCUE_shout15() { audiohooks.effect(EffectSource::RandomShout, 0, 0, 38); }
void AUDCUE_shout16() { audiohooks.effect(EffectSource::RandomShout, 0, 0, 34); }
// clang-format on
