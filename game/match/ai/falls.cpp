/*
 * Runs a player through a fall, from losing the ball to playing on. ACT_FALL starts the fall and
 * waits for the foul's severity, which picks one of four follow-up actions. These move on through
 * actionstep as animations end or steptimer runs out, and finish in playOn, which lowers the Down
 * flag that ACT_FALL raised. A stumble stands apart: it raises no flag and needs no verdict.
 */
#include "game/match/ai/falls.h"

#include <algorithm>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/strike.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/events.h"
#include "game/match/engine/random.h"
#include "game/match/host.h"
#include "game/match/motion/move_table.h"
#include "game/match/player/actions.h"
#include "game/match/rules/foul.h"

namespace {

constexpr int32_t kHurtTicks = 2 * kTicksPerSecond;
constexpr int32_t kInjuredTicks = 5 * kTicksPerSecond;
constexpr int32_t kProtestsFrom = 320;

constexpr std::array kFaceDownFalls = {MoveId::FallHeadlong, MoveId::FallTwistingLeft, MoveId::FallTwistingRight,
                                       MoveId::FallToKnees,  MoveId::FallFlying,       MoveId::FallRolling};

// hitTheGround serves both step sequences, which is why HurtFalling must equal Falling.
enum FallStep { Starting, Falling, Lying, Rising, Protesting, Finishing };
// A hurt player does not lie injured first: he looks to the referee straight after his time on the ground.
enum HurtStep { HurtFalling = Falling, HurtLookingUp, HurtProtesting, HurtGettingUp };

MoveId fallMove(const MatchPlayer& player) {
    return static_cast<MoveId>(player.actionarg1);
}

void playOnTheSpot(MatchPlayer& player, MoveId move) {
    ANIM_playmove(player.anim, move, {}, player.mover.facing);
}

void loseBall(MatchPlayer& player) {
    STRIKE_cancel(player.pendingstrike);
    BALL_release(player);
}

void startFall(MatchPlayer& player) {
    loseBall(player);
    PLAYER_droproles(player);
    ANIM_playmove(player.anim, fallMove(player), {}, player.actionarg2);
}

void stayWhereHeIs(MatchPlayer& player) {
    PLAYER_moveto(player, player.pos());
}

void turnToReferee(MatchPlayer& player) {
    player.playerflags.clear(PlayerFlag::LookEnabled);
    LOCO_facepoint(player.mover, RULES_refereeposition());
}

bool appealsToReferee(const MatchPlayer& player) {
    return foulrecord.victim == &player && ruleIsOn(kRuleFiguresLoaded);
}

// False while he is still turning to do it.
bool protest(MatchPlayer& player) {
    // True means there is nothing left to wait for: he has no appeal to make, the ball is within
    // 320, or the gesture has been started. A gesture whose row is not available is left out, and
    // he still moves on.
    if (!appealsToReferee(player) || player.mover.toBall.length <= kProtestsFrom) return true;
    if (!LOCO_facingsettled(player.mover)) return false;
    const MoveId gesture = (matchrandom() & 1) != 0 ? MoveId::ProtestPointing : MoveId::ProtestArmsWide;
    if (ANIM_rowavailable(gesture)) playOnTheSpot(player, gesture);
    return true;
}

void playOn(MatchPlayer& player) {
    player.playerflags.clear(PlayerFlag::Down);
    PLAYER_endaction(player);
}

void playOnOrFaceReferee(MatchPlayer& player) {
    if (enginestate.playstate == PlayState::Foul) {
        stayWhereHeIs(player);
        turnToReferee(player);
    }
    playOn(player);
}

void hitTheGround(MatchPlayer& player) {
    // Steps on within the same call, so the sound plays once and the caller goes straight on to
    // what follows the fall.
    if (player.actionstep != Starting) return;
    SFX_tacklefull(player.pos());
    PLAYER_setstep(player, Falling);
}

void callForSubstitute(const MatchPlayer& player) {
    const MatchTeam& team = *player.team;
    // A team with human players gets no automatic substitute, unless its setup is marked
    // computercontrolled.
    if (team.humancount != 0 && !team.setup().computercontrolled) return;
    const int32_t substitute = SHEET_choosesub(team.index, player.number, SubstituteKind::LikeForLike);
    if (substitute == kNobody) return;
    SHEET_changeplayers(team.index, player.attributes->squadindex, substitute);
    SHEET_applychanges(team.index);
}

void lieInjured(MatchPlayer& player) {
    // The event is dispatched first, so this happens even while the fall is still playing. He lies
    // down only once the dispatch returns false and the fall's move has given way to another.
    if (EVT_dispatch(MatchEvent::Injury) || player.anim.move() == fallMove(player)) return;
    SFX_tacklefull(player.pos());
    const bool faceDown = std::ranges::count(kFaceDownFalls, fallMove(player)) != 0;
    playOnTheSpot(player, faceDown ? MoveId::HurtFaceDown : MoveId::HurtOnBack);
    PLAYER_setstep(player, Lying);
}

}  // namespace

bool getUpIfLying(MatchPlayer& player) {
    constexpr std::array kLyingMoves = {MoveId::HurtFaceDown, MoveId::HurtOnBack, MoveId::HurtOnSide};
    if (std::ranges::count(kLyingMoves, player.anim.move()) == 0) return false;
    playOnTheSpot(player, MoveId::GetUpSlowly);
    return true;
}

void ACT_FALL_handler(MatchPlayer& player) {
    // By severity; one grade past severe still injures him. Any other value is no action at all, so he goes on
    // falling until the referee's verdict is one of these.
    constexpr std::array kSequels = {ACT_GET_UP, ACT_FALL_RECOVER, ACT_HURT, ACT_INJURED, ACT_INJURED};
    if (player.pos().y != 0) stayWhereHeIs(player);
    player.playerflags.set(PlayerFlag::Down);
    startFall(player);
    // A negative severity becomes a huge number here, so the one comparison below turns away both
    // ends. 2 gives ACT_HURT, 3 and 4 ACT_INJURED, 5 nothing.
    const auto severity = static_cast<size_t>(foulrecord.severity);
    if (severity >= kSequels.size()) return;
    // ACT_GET_UP plays the fall again from both arguments and ACT_INJURED compares against the
    // move, so they must be handed on.
    PLAYER_setaction(player, kSequels[severity], {.first = player.actionarg1, .second = player.actionarg2});
}

void ACT_GET_UP_handler(MatchPlayer& player) {
    if (player.actionstep == Starting) {
        startFall(player);
        PLAYER_setstep(player, Falling);
    } else if (player.anim.gait != Gait::Forced) {
        stayWhereHeIs(player);
        playOn(player);
    }
}

void ACT_FALL_RECOVER_handler(MatchPlayer& player) {
    hitTheGround(player);
    if (player.anim.moveEnded()) playOnOrFaceReferee(player);
}

void ACT_HURT_handler(MatchPlayer& player) {
    hitTheGround(player);
    switch (player.actionstep) {
        case HurtFalling:
            // Both conditions must hold: a fall that outlasts the two seconds is still played to
            // its end.
            if (!player.anim.moveEnded()) break;
            stayWhereHeIs(player);
            if (player.steptimer >= kHurtTicks) PLAYER_setstep(player, HurtLookingUp);
            break;
        case HurtLookingUp:
            // The turn begins one step early, as protest gives no gesture until the facing has
            // settled.
            if (appealsToReferee(player)) turnToReferee(player);
            PLAYER_setstep(player, HurtProtesting);
            break;
        case HurtProtesting:
            if (!inTraining() && !protest(player)) break;
            PLAYER_setstep(player, HurtGettingUp);
            [[fallthrough]];
        default:
            if (player.anim.moveEnded()) playOn(player);
    }
}

void ACT_INJURED_handler(MatchPlayer& player) {
    switch (player.actionstep) {
        case Starting:
            EVT_raise(MatchEvent::Injury);
            callForSubstitute(player);
            PLAYER_setstep(player, Falling);
            [[fallthrough]];
        case Falling: lieInjured(player); break;
        case Lying:
            // The lying moves do not end by themselves, so time alone ends this step.
            if (player.steptimer <= kInjuredTicks) break;
            playOnTheSpot(player, MoveId::GetUpSlowly);
            PLAYER_setstep(player, Rising);
            break;
        case Rising:
            // Repeated on each call while he gets up, so that he follows the referee's position.
            if (appealsToReferee(player)) turnToReferee(player);
            if (player.anim.gait == Gait::Forced) break;
            PLAYER_setstep(player, Protesting);
            [[fallthrough]];
        case Protesting:
            if (!protest(player)) break;
            PLAYER_setstep(player, Finishing);
            [[fallthrough]];
        default:
            if (player.anim.moveEnded()) playOnOrFaceReferee(player);
    }
}

void ACT_STUMBLE_handler(MatchPlayer& player) {
    if (player.actionstep != Starting) {
        if (player.anim.moveEnded()) PLAYER_endaction(player);
        return;
    }
    const PlayerMover& mover = player.mover;
    loseBall(player);
    // On the move he goes down the way he travels; at creeping speed or less, the way he faces.
    ANIM_playmove(player.anim, MoveId::KnockAndHurdle, {},
                  mover.speed() <= kMoverCreepSpeed ? mover.facing : mover.heading);
    // Both teams lose their pass target, or a receiver would still be marked for a ball that is
    // now loose.
    player.team->passTarget = player.team->opponents->passTarget = nullptr;
    PLAYER_setstep(player, Falling);
}
