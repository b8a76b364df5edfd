// The surroundings of a match that nobody watches, hears or controls. Every definition is weak, so that a tool or a
// test can define just the calls that it wants to observe.

#include "game/match/control/control_slot.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/random.h"
#include "game/match/host.h"

// Emptying the slots wipes their numbers as well, so the loop must come second to give each slot
// its own index again.
[[gnu::weak]] void CTRL_initslots() {
    controlslots = {};
    for (int number = 0; number < kControlSlotCount; ++number) controlslots[number].number = number;
}

// Does nothing for a null slot. Otherwise it lets go of the buttons and centres the stick but
// keeps the slot's number and player, so whoever has the slot still has it.
[[gnu::weak]] void CTRL_clearinput(ControlSlot* slot) {
    if (!slot) return;
    slot->held = slot->pressed = 0;
    slot->stick = {};
}

// Reads the stick as centred whatever the slot holds, so no steering reaches a player through this
// call.
[[gnu::weak]] StickVector CTRL_stickvector(const ControlSlot&, int32_t) {
    return {};
}

// The commentary's draw keeps a seed's match the same with and without sound.
[[gnu::weak]] void COMMENT_matchreset() {
    // The number drawn is dropped; what counts is that the match's random sequence moves on by
    // one. Without this call each later draw would get the number before its own, and the seed
    // would play another match.
    matchrandom();
}

// The linker takes an ordinary definition in place of a weak one without complaint, but only if
// the parameter types are the same. With another type it is a separate function, and calls made
// with the old type still end here.
[[gnu::weak]] void CTRL_updateslots() {}
[[gnu::weak]] void CTRL_rebindslots() {}
// Leaves the slots and the player as they are, so no pad changes hands.
[[gnu::weak]] void CTRL_assignnth(int32_t, MatchPlayer&) {}
[[gnu::weak]] void CTRL_turnhook(ControlSlot&, uint8_t, int32_t) {}
[[gnu::weak]] void SFX_play(SoundEffect) {}
[[gnu::weak]] void SFX_playsoon(SoundEffect) {}
[[gnu::weak]] void SFX_playat(const Vec3&, SoundEffect) {}
[[gnu::weak]] void SFX_ballbounce() {}
[[gnu::weak]] void SFX_ballstrike(const MatchPlayer&) {}
[[gnu::weak]] void SFX_tackle(const Vec3&) {}
[[gnu::weak]] void SFX_tacklefull(const Vec3&) {}
[[gnu::weak]] void SFX_bodyhit(const Vec3&) {}
[[gnu::weak]] void CROWD_react(CrowdReaction) {}
// None of the empty definitions draws from matchrandom. One that replaces them and does draw
// shifts the draws after it and so changes the match.
[[gnu::weak]] void COMMENT_startperiod() {}
[[gnu::weak]] void COMMENT_tick() {}
[[gnu::weak]] void COMMENT_endperiod() {}
[[gnu::weak]] void COMMENT_endperiodhook() {}
[[gnu::weak]] void COMMENT_kickoff() {}
[[gnu::weak]] void COMMENT_latedraw(uint32_t) {}
[[gnu::weak]] void COMMENT_noteshot(const MatchPlayer&) {}
[[gnu::weak]] void COMMENT_onrestartsetup(const MatchPlayer&) {}
[[gnu::weak]] void COMMENT_onrestarttaker(const MatchPlayer&) {}
[[gnu::weak]] void COMMENT_onpenaltykick(const MatchPlayer&) {}
[[gnu::weak]] void COMMENT_onfreekick(const MatchPlayer&) {}
[[gnu::weak]] void COMMENT_notesetpiece(const MatchPlayer&) {}
[[gnu::weak]] void COMMENT_notecorner(const MatchPlayer&) {}
[[gnu::weak]] void COMMENT_takerdelay(const MatchPlayer&) {}
// The pointer goes unread here, as in COMMENT_ongoal and COMMENT_tacklebegin, so null does no
// harm. A replacement that reads it has to check for itself.
[[gnu::weak]] void COMMENT_markwall(const MatchPlayer*) {}
[[gnu::weak]] void COMMENT_cardpending() {}
[[gnu::weak]] void COMMENT_ongoal(const MatchPlayer*, const MatchPlayer*) {}
[[gnu::weak]] void COMMENT_setloosepass() {}
[[gnu::weak]] void COMMENT_shotmisscheck() {}
[[gnu::weak]] void COMMENT_hitwoodwork1() {}
[[gnu::weak]] void COMMENT_hitwoodwork2() {}
[[gnu::weak]] void COMMENT_onblock(const MatchPlayer&) {}
[[gnu::weak]] void COMMENT_onstrike(const MatchPlayer&, StrikeKind) {}
[[gnu::weak]] void COMMENT_onreceive(const MatchPlayer&) {}
[[gnu::weak]] void COMMENT_oninterception(const MatchPlayer&) {}
[[gnu::weak]] void COMMENT_settrickplayer(const MatchPlayer&) {}
[[gnu::weak]] void COMMENT_onkeepersave(const MatchPlayer&, SaveType, int32_t) {}
[[gnu::weak]] void COMMENT_tacklebegin(const MatchPlayer&, const MatchPlayer*) {}
[[gnu::weak]] void COMMENT_tackleresult(TackleResult) {}
[[gnu::weak]] void COMMENT_tacklenoteA() {}
[[gnu::weak]] void COMMENT_tacklenoteB() {}
[[gnu::weak]] void COMMENT_tackleballstate(TackledBall) {}
[[gnu::weak]] void COMMENT_tackledecision(TackleDecision) {}
[[gnu::weak]] void COMMENT_tacklecard(TacklePenalty) {}
[[gnu::weak]] void COMMENT_tackle() {}
// No touch is kept, so a tool that wants the touches has to define these three calls itself.
[[gnu::weak]] void TOUCHLOG_reset() {}
[[gnu::weak]] void TOUCHLOG_newtouch(const MatchPlayer&) {}
[[gnu::weak]] void TOUCHLOG_record(const MatchPlayer&, TouchKind) {}
[[gnu::weak]] void PHRASE_playheld() {}
[[gnu::weak]] void AUDCUE_crowd1() {}
[[gnu::weak]] void AUDCUE_crowd2() {}
[[gnu::weak]] void AUDCUE_crowd3() {}
[[gnu::weak]] void AUDCUE_crowd4() {}
[[gnu::weak]] void AUDCUE_crowd5() {}
[[gnu::weak]] void AUDCUE_sfx9() {}
[[gnu::weak]] void AUDCUE_sfx10() {}
[[gnu::weak]] void AUDCUE_sfx11() {}
[[gnu::weak]] void AUDCUE_sfx12() {}
[[gnu::weak]] void AUDCUE_sfx13() {}
[[gnu::weak]] void AUDCUE_shout14() {}
[[gnu::weak]] void AUDCUE_shout15() {}
[[gnu::weak]] void AUDCUE_shout16() {}
[[gnu::weak]] void AUDCUE_crowd17() {}
[[gnu::weak]] void AUDCUE_crowd18() {}
[[gnu::weak]] void AUDCUE_crowd19() {}
[[gnu::weak]] void AUDCUE_crowd20() {}
[[gnu::weak]] void AUDCUE_crowdmidi21() {}
[[gnu::weak]] void AUDCUE_chant22() {}
[[gnu::weak]] void COMMENT_cue23() {}
[[gnu::weak]] void COMMENT_cue24() {}
[[gnu::weak]] void COMMENT_cue25() {}
[[gnu::weak]] void COMMENT_cue26() {}
[[gnu::weak]] void COMMENT_cue27() {}
[[gnu::weak]] void COMMENT_cue28() {}
[[gnu::weak]] void COMMENT_cue29() {}
[[gnu::weak]] void COMMENT_card() {}
