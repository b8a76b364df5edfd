// What the simulation asks of the program around it: the controls, sound effects, crowd and commentary. The game
// defines these in its controls and audio; a tool links its own. All are called inside the simulation step, on the main
// thread. Only the controls may change the simulation, apart from the one draw that COMMENT_matchreset makes.
#pragma once

#include <cstdint>

#include "game/match/engine/kick_kinds.h"
#include "game/match/engine/vec3.h"

struct ControlSlot;
struct MatchPlayer;

// Controls.

void CTRL_initslots();
// Reads every slot that drives a player and sends his command.
void CTRL_updateslots();
// Clears the buttons held and newly pressed and the stick of a slot that has just changed player, so that the new
// player is not driven by what was meant for the old one. Nothing for none.
void CTRL_clearinput(ControlSlot* slot);
void CTRL_rebindslots();
// Gives the player the nth control of his team, counting round and round.
void CTRL_assignnth(int32_t n, MatchPlayer& player);
void CTRL_turnhook(ControlSlot& slot, uint8_t strength, int32_t angle);

struct StickVector {
    int32_t x = 0;  // sideways
    int32_t y = 0;  // forward
};
StickVector CTRL_stickvector(const ControlSlot& slot, int32_t scale);

// Sound effects and crowd.

// Rows of the effect table.
enum class SoundEffect : int32_t {
    HighBounce = 0,
    Bounce = 1,
    LowBounce = 2,
    BallInHands = LowBounce,
    Catch = 3,
    BallTaken = 4,
    FirstSlide = 5,  // of four
    FirstGrunt = 9,  // of eight
    HardestKick = 17,
    HardKick = 18,
    Kick = 19,
    FaintKick = 20,
    FirmPass = 23,  // and two softer ones
    Woodwork = 26,
    Parry = 27,
    FirstBodyHit = 28,  // of five
    FirstTouch = 33,
    Whistle = 34,
    ShortWhistle = 35,
    ShotEcho = 36,
    HeavyFall = 37,
    BoundaryRebound = 42,
    Throw = 43,
    OtherKick = 44,
};

enum class CrowdReaction : int32_t {
    Applause = 0,
    Header = Applause,
    Tackle = 1,
    Goal = 2,
    LongPass = 3,
    Boos = 4,
    HomeSave = 5,
    Gasp = 6,
    Clearance = 7,
    Run = 8,
    Shot = 9,
    FinalWhistle = 10,
    Jeers = 12,
    Celebration = 13,
    AwaySave = 14,
    RoutineSave = 15,
};

void SFX_play(SoundEffect effect);
void SFX_playsoon(SoundEffect effect);
void SFX_playat(const Vec3& position, SoundEffect effect);
void SFX_ballbounce();
void SFX_ballstrike(const MatchPlayer& player);
void SFX_tackle(const Vec3& point);
void SFX_tacklefull(const Vec3& point);
void SFX_bodyhit(const Vec3& point);
void CROWD_react(CrowdReaction reaction);

// Commentary.

// Must draw exactly one value from matchrandom.
void COMMENT_matchreset();
void COMMENT_startperiod();
void COMMENT_tick();
void COMMENT_endperiod();
void COMMENT_endperiodhook();
void COMMENT_kickoff();
void COMMENT_latedraw(uint32_t periodSeconds);
// A substitution of this player starts.
void COMMENT_noteshot(const MatchPlayer& player);
void COMMENT_onrestartsetup(const MatchPlayer& taker);
// An offside is given against him.
void COMMENT_onrestarttaker(const MatchPlayer& player);
void COMMENT_onpenaltykick(const MatchPlayer& taker);
void COMMENT_onfreekick(const MatchPlayer& taker);
void COMMENT_notesetpiece(const MatchPlayer& taker);
void COMMENT_notecorner(const MatchPlayer& taker);
void COMMENT_takerdelay(const MatchPlayer& taker);
void COMMENT_markwall(const MatchPlayer* player);
void COMMENT_cardpending();
void COMMENT_ongoal(const MatchPlayer* beatenKeeper, const MatchPlayer* scorer);
void COMMENT_setloosepass();
void COMMENT_shotmisscheck();
void COMMENT_hitwoodwork1();  // a post
void COMMENT_hitwoodwork2();  // the crossbar
void COMMENT_onblock(const MatchPlayer& player);
void COMMENT_onstrike(const MatchPlayer& striker, StrikeKind kind);
void COMMENT_onreceive(const MatchPlayer& player);
void COMMENT_oninterception(const MatchPlayer& player);
void COMMENT_settrickplayer(const MatchPlayer& player);

enum class SaveType : int32_t {
    TipOver = 0,
    Parry = 1,
    Catch = 2,
    DivingCatch = 3,
    Gather = 4,
    Block = 5,
    RushDive = 6,
    Claim = 7,
    // No keeper passes it: a catch (not a fine one) with no loose kick before it, which sounds as any catch.
    CatchWithoutLooseKick = 8,
    WithoutHands = 10,
};
void COMMENT_onkeepersave(const MatchPlayer& keeper, SaveType type, int32_t holdClass);

enum class TackleResult : int32_t { Missed = 0, Touched = 1, Won = 2, Severe = 3 };
enum class TackledBall : int32_t { Untouched = 0, KnockedLoose = 1, Won = 2 };
enum class TackleDecision : int32_t { None = 0, Lenient = 1, Fair = 2, Harsh = 3 };
enum class TacklePenalty : int32_t { None = 0, Foul = 1, Booking = 2, SendingOff = 3 };

void COMMENT_tacklebegin(const MatchPlayer& tackler, const MatchPlayer* target);
void COMMENT_tackleresult(TackleResult result);
void COMMENT_tacklenoteA();  // from behind
void COMMENT_tacklenoteB();  // opened with a body hit
void COMMENT_tackleballstate(TackledBall state);
void COMMENT_tackledecision(TackleDecision decision);
void COMMENT_tacklecard(TacklePenalty penalty);
void COMMENT_tackle();

enum class TouchKind : int32_t {
    Possession = 0,
    HeadedClear = 1,
    HeadedOut = 2,
    Header = 3,
    HeadedOn = 4,
    Corner = 5,
    SetPiece = 6,
    Penalty = 7,
    Offside = 8,
    ThrowIn = 9,
    Run = 10,
    KickedClear = 11,
    KickedOut = 12,
    GoalKick = 13,
    KeeperDistribution = 14,
    Interception = 15,  // of a cross too; no later kind replaces it
};

void TOUCHLOG_reset();
void TOUCHLOG_newtouch(const MatchPlayer& player);
void TOUCHLOG_record(const MatchPlayer& player, TouchKind kind);
void PHRASE_playheld();

// The audio cues of the scenario scripts, named by their numbers there.

void AUDCUE_crowd1();
void AUDCUE_crowd2();
void AUDCUE_crowd3();
void AUDCUE_crowd4();
void AUDCUE_crowd5();
void AUDCUE_sfx9();
void AUDCUE_sfx10();
void AUDCUE_sfx11();
void AUDCUE_sfx12();
void AUDCUE_sfx13();
void AUDCUE_shout14();
void AUDCUE_shout15();
void AUDCUE_shout16();
void AUDCUE_crowd17();
void AUDCUE_crowd18();
void AUDCUE_crowd19();
void AUDCUE_crowd20();
void AUDCUE_crowdmidi21();
void AUDCUE_chant22();
void COMMENT_cue23();
void COMMENT_cue24();
void COMMENT_cue25();
void COMMENT_cue26();
void COMMENT_cue27();
void COMMENT_cue28();
void COMMENT_cue29();
void COMMENT_card();
