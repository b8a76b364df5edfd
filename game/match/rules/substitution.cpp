// Carries out the substitutions that wait for a stoppage. One figure plays both men: it walks off as the one and comes
// back as the other.
#include <utility>

#include "game/match/control/sheet.h"
#include "game/match/engine/pitch.h"
#include "game/match/host.h"
#include "game/match/rules/rule_actions.h"
#include "game/match/rules/taker_steps.h"

namespace {

// The steps run in this order and fall through to the next, so one call can carry the action
// through several of them. A step that returns early is entered again on the next call.
enum SubstitutionStep { Announcing, SettingOff, WalkingOff, Changing, ComingOn };

// Added to the negative half width, this gives a point 160 units inside the touch line on the
// negative x side.
constexpr int32_t kInsideTouchLine = 160;

void turnAndWalkTo(MatchPlayer& player, const Vec3& point) {
    LOCO_facepoint(player.mover, point);
    PLAYER_moveto(player, point);
}

// The action's arguments keep the point to which the substitute goes.
void walkOff(MatchPlayer& player) {
    // This has to be read now, because exchange() clears Locked before the substitute sets off. A
    // locked player's substitute goes to the touch line, while an unlocked player's goes to where
    // the man was standing when he left.
    const bool locked = player.playerflags.has(PlayerFlag::Locked);
    player.actionarg1 = locked ? kInsideTouchLine - pitch.halfwidth : player.pos().x;
    player.actionarg2 = player.pos().z;
    player.playerflags.clear(PlayerFlag::LookEnabled);
    turnAndWalkTo(player, PITCH_tunnelpoint(player.team->side));
}

// SHEET_dowaiting carries out the change on the team sheet, and from then on the same figure
// stands for the substitute. Down and Locked belonged to the man who left and must not pass to the
// one who comes on.
void exchange(MatchPlayer& player) {
    SHEET_dowaiting(player.team->index);
    EVT_raise(MatchEvent::PlayerLeft);
    PLAYER_clearsteering(player);
    player.playerflags.clear(PlayerFlag::Down, PlayerFlag::Locked);
}

// The figure is put exactly on the tunnel point, since he may still be up to kTakerArrived short
// of it, or further when the event ended before his walk did. The way back uses the point that
// walkOff() stored.
void exchangeAtTunnel(MatchPlayer& player) {
    LOCO_placefacing(player.mover, &PITCH_tunnelpoint(player.team->side), nullptr);
    exchange(player);
    ANIM_playmove(player.anim, MoveId::Jog, {}, player.mover.heading);
    turnAndWalkTo(player, {player.actionarg1, 0, player.actionarg2});
}

void complete(MatchPlayer& player) {
    player.playerflags.clear(PlayerFlag::Substituting);
    enginestate.flags.clear(EngineFlag::SubstitutionRunning);
    // A further substitution may be waiting for either team, so the end is announced only when
    // both counts are down to zero.
    if (sheetstates[0].waiting + sheetstates[1].waiting == 0) EVT_raise(MatchEvent::SubstitutionsComplete);
    PLAYER_setaction(player, ACT_STAND, {.runNow = true});
}

void substitute(MatchPlayer& player, bool walks) {
    switch (player.actionstep) {
        case Announcing:
            EVT_raise(MatchEvent::PlayerLeaving);
            advanceAction(player);
            [[fallthrough]];
        case SettingOff:
            if (EVT_dispatch(MatchEvent::PlayerLeaving)) return;
            player.playerflags.set(PlayerFlag::Substituting);
            if (walks) walkOff(player);
            advanceAction(player);
            [[fallthrough]];
        case WalkingOff:
            // A walking player is held until he is within reach of the tunnel or the dispatch of
            // SubstitutionsBegin reports nothing more to wait for, whichever comes first. One who
            // doesn't walk waits for the dispatch alone.
            if ((!walks || player.mover.toTarget.length > kTakerArrived) &&
                EVT_dispatch(MatchEvent::SubstitutionsBegin)) {
                return;
            }
            walks ? exchangeAtTunnel(player) : exchange(player);
            advanceAction(player);
            [[fallthrough]];
        case Changing:
            if (EVT_dispatch(MatchEvent::PlayerLeft)) return;
            EVT_raise(MatchEvent::SubstituteEnters);
            advanceAction(player);
            [[fallthrough]];
        case ComingOn:
            if (!EVT_dispatch(MatchEvent::SubstituteEnters)) complete(player);
            return;
    }
}

}  // namespace

// Starts at most one substitution at a time. The result is true while one is running or has just
// been started, and false when no player waits.
bool RULES_startsub() {
    if (enginestate.flags.has(EngineFlag::SubstitutionRunning)) return true;
    MatchPlayer* const player = SHEET_findwaiting();
    // The flag is stored before the early return on purpose. With two men waiting, the first call
    // raises SubstitutionsBegin and the second finds the flag already set; the call that finds
    // nobody resets it for the next stoppage.
    const bool wasAnnounced = std::exchange(rulesstate.substitutionsAnnounced, player != nullptr);
    if (!player) return false;
    if (!wasAnnounced) EVT_raise(MatchEvent::SubstitutionsBegin);
    // complete() clears this flag, so it must be set before the action is started.
    enginestate.flags.set(EngineFlag::SubstitutionRunning);
    enginestate.substitutedPlayer = player;
    COMMENT_noteshot(*player);
    PLAYER_setaction(*player, ACT_SUBSTITUTION, {.runNow = true});
    return true;
}

void ACT_SUBSTITUTION_handler(MatchPlayer& player) {
    PLAYER_request(player, kLocoFaceHeading);
    substitute(player, true);
}

// The quick form makes the exchange where the man stands, so the stored point and the tunnel play
// no part in it.
void ACT_SUBSTITUTION_QUICK_handler(MatchPlayer& player) {
    substitute(player, false);
}
