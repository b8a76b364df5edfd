/*
 * Decides how loud the crowd is and when it chants, sings, shouts and reacts, and passes that on
 * through audiohooks. CROWD_tick runs once in each step of the commentary: it settles the phase,
 * lets that phase choose a target level and its songs or chants, and then moves the level towards
 * the target. The commentary's calls, such as CROWD_react and CROWD_reactgoal, change the same
 * state between steps. CROWD_reset clears it for a match, and CROWD_startphase must follow at each
 * period, as it sets the chant gap and enters the phase.
 */
#include "game/audio/commentary/crowd_logic.h"

#include <algorithm>

#include "game/audio/commentary/phrase_player.h"
#include "game/audio/commentary/state.h"
#include "game/audio/commentary/tuning.h"
#include "game/match/engine/events.h"
#include "lib/cmn/core/random.h"

namespace {

enum class CrowdPhase { BeforeKickOff, InPlay, ShootOut, End };
// The order matters: chantIsDue takes everything from Waiting on as planned, and chantInPlay takes
// everything up to AfterChant as still to be planned.
enum class ChantPlan { First, AfterChant, AfterGoal, Waiting, WaitingAfterGoal };

// Levels run from 1 to 100 and are kept with 16 bits of fraction, so that a slow change still moves them.
constexpr int32_t kLevelFraction = 16;
constexpr int32_t kLoudest = 100;
// Before the kick-off; above it a shot can excite the crowd.
constexpr int32_t kMurmur = 20;
// A reaction puts the next song off by three, four or five seconds, in match ticks.
constexpr uint32_t kShortestSongDelay = 180;
constexpr uint32_t kSongDelayStep = 60;
constexpr uint32_t kSongDelaySteps = 3;

// Rounds down: 20.9 is still 20.
constexpr int32_t wholeLevel(int32_t exact) {
    return exact >> kLevelFraction;
}
constexpr int32_t exactLevel(int32_t whole) {
    return whole << kLevelFraction;
}

struct CrowdLogic {
    CrowdPhase phase = CrowdPhase::BeforeKickOff;
    int32_t level = exactLevel(kMurmur);  // these three are exact
    int32_t target = exactLevel(kMurmur);
    int32_t change = 0;  // in each step
    // The level and its target agree as whole numbers. followPlay asks for nothing new until then,
    // so a change that has begun is carried through.
    bool settled = true;
    // No real level, so the first one is sent.
    int32_t levelSent = -1;
    // Set by a save and used up when a goalkeeper holds the ball.
    bool keeperWaitArmed = false;
    std::optional<uint32_t> calmsDownAt;

    ChantPlan chantPlan = ChantPlan::First;
    // Counts only while the plan is one of the two waiting ones.
    uint32_t nextChant = 0;
    ChantCategory category = ChantCategory::Generic;
    int32_t ticksInArea = 0;
    std::optional<uint32_t> nextSong;
    uint32_t songGap = 0;  // the last one drawn, which a chant or a goal starts again
    bool introductionSkipped = false;

    uint32_t lastShout = 0;
    // Empty until the next one is drawn.
    std::optional<int32_t> shoutGap;
    int32_t shoutZone = 0;
    std::array<RepeatGuard, kCrowdReactionCount> reactions;
};

CrowdLogic crowd;

bool isDue(uint32_t time) {
    return matchclock.ticks >= time;
}

// The level.

void sendLevel() {
    const int32_t level = wholeLevel(crowd.level);
    // Most steps move only the fraction, and those are not sent.
    if (std::exchange(crowd.levelSent, level) != level) audiohooks.crowd.setLevel(level);
}

// Takes effect and is sent at once, and ends any slow change. A change left over moves nothing,
// because stepLevel stops at the target, where the level already is.
void jumpTo(int32_t level) {
    crowd.level = crowd.target = exactLevel(level);
    crowd.settled = true;
    crowd.levelSent = level;
    audiohooks.crowd.setLevel(level);
}

// Asking again for the present target leaves the running change alone, so this can be called in
// every step without starting it afresh. The ticks must not be 0.
void CROWD_setlevel(int32_t level, int32_t ticks) {
    const int32_t target = exactLevel(std::clamp(level, 1, kLoudest));
    if (std::exchange(crowd.target, target) == target) return;
    crowd.settled = false;
    // From 20 to 60 in 120 ticks with steps of 2 is 40 * 65536 * 2 / 120 = 43690 in each step,
    // about two thirds of a level. In whole levels it would be 0.
    crowd.change = (target - crowd.level) * std::max(matchclock.stepticks, 1) / ticks;
}

// It holds its breath at a shot, and roars at a penalty.
int32_t levelAtShot() {
    // At a level of 70 a shot drops it to 21.
    return TOUCHLOG_was(1, nullptr, {TouchKind::Penalty}) ? kLoudest : wholeLevel(crowd.level) * 30 / 100;
}

// Runs after the phase has set its target, so a new target moves the level in the same step. The
// first shot or corner at a level above the murmur jumps instead; crowdExcited then keeps it from
// doing so again until an outfield player's new touch clears it.
void stepLevel() {
    const bool shotIsOn = isShotOnTarget() || ballIsGoingIn() || TOUCHLOG_was(1, nullptr, {TouchKind::Corner});
    if ((ball.holder || ball.lastholder) && crowd.level > exactLevel(kMurmur) && !commentary.crowdExcited &&
        inOpenPlay() && shotIsOn) {
        commentary.crowdExcited = true;
        return jumpTo(levelAtShot());
    }
    crowd.level = crowd.change > 0 ? std::min(crowd.level + crowd.change, crowd.target)
                                   : std::max(crowd.level + crowd.change, crowd.target);
    // On the way down this is reached up to one level above the exact target, and the level rests
    // there.
    crowd.settled = wholeLevel(crowd.level) == wholeLevel(crowd.target);
    if (crowd.settled) crowd.change = 0;
    sendLevel();
}

// Blends along the pitch first, once through the middle and once at the touchline, and then across
// between the two. Say the levels are 40 at the centre, 80 at the goal, 30 at the half-way flag
// and 60 at the corner: half way to the goal line gives 60 and 45, and a third of the way to the
// touchline gives 55. With an outfield player holding the ball in his own half that becomes 46.
int32_t levelForBallPosition() {
    const AudioTuning& tuning = audiotuning;
    const auto between = [](int32_t from, int32_t to, int32_t place, int32_t end) {
        return from + (to - from) * std::min(std::abs(place), end) / end;
    };
    const int32_t level =
        between(between(tuning.levelAtCentre, tuning.levelAtGoal, ball.position.z, pitch.halflength),
                between(tuning.levelAtHalfWayFlag, tuning.levelAtCorner, ball.position.z, pitch.halflength),
                ball.position.x, pitch.halfwidth);
    return ball.holder && !ball.holder->isGoalkeeper() && standsInOwnHalf(*ball.holder) ? level * 85 / 100 : level;
}

// True while it is dealing with a keeper who has held a shot.
bool calmDownAfterSave(int32_t base) {
    // The wait of 12 ticks starts only once a goalkeeper really holds the ball; a save that he
    // pushes away leaves this armed.
    if (crowd.keeperWaitArmed && ball.holder && ball.holder->isGoalkeeper() && ball.isHeld()) {
        crowd.keeperWaitArmed = false;
        crowd.calmsDownAt = matchclock.ticks + 12;
    }
    if (!crowd.calmsDownAt) return false;
    if (isDue(*crowd.calmsDownAt)) {
        crowd.calmsDownAt.reset();
        CROWD_setlevel(base * 60 / 100, 120);
    }
    // Also in the step that sets the calmer level, so that followPlay does not replace it at once.
    return true;
}

void followPlay() {
    using enum PlayState;
    const int32_t base = levelForBallPosition();
    // While a change is running the save is not looked at either, but CROWD_saveexcite jumps,
    // which counts as settled.
    if (!crowd.settled || calmDownAfterSave(base)) return;
    switch (enginestate.playstate) {
        case KickOff: return CROWD_setlevel(kMurmur, 960);
        case ThrowIn:
        case Corner:
        case GoalKick:
        case FreeKick:
        case Foul:
        case Offence: return CROWD_setlevel(base * 60 / 100, 180);
        case Penalty: return CROWD_setlevel(5, 240);
        case InPlay:
            // Once it has caught its breath at a shot it holds it while the shot is on, rather than rising again.
            if (base > kMurmur && isShotOnTarget()) {
                // Shares its flag with stepLevel, so one shot gives one hush, whichever comes
                // first.
                if (!std::exchange(commentary.crowdExcited, true)) CROWD_setlevel(levelAtShot(), 15);
            } else if (!ball.holder || !ball.holder->isGoalkeeper()) {
                // Not while a goalkeeper has the ball: the level then stays where it was.
                CROWD_setlevel(base, 30);
            }
            return;
        case Goal: return CROWD_setlevel(kLoudest, 15);
        case PeriodOver:
        case Drawn:
        case Won:
        case WonByRule:
        case Assembly: return CROWD_setlevel(kLoudest, 6);
        default: return;
    }
}

// Unlike followPlay it does not wait for the last change to settle, so a goal can take over from
// the hush at once.
void followShootOut() {
    const PlayState state = enginestate.playstate;
    if (state == PlayState::ShootOutKick) CROWD_setlevel(5, 240);
    if (state == PlayState::InPlay && commentary.shotInFlight && !std::exchange(commentary.crowdExcited, true))
        CROWD_setlevel(kLoudest, 45);
    if (state == PlayState::Goal)
        CROWD_setlevel(enginestate.scorer && enginestate.scorer->team->index == 1 ? 90 : 100, 15);
}

// Chants and songs.

void CROWD_chant(const TickRange& hold) {
    const AudioTuning& tuning = audiotuning;
    audiohooks.chants.start(
        {crowd.category, tuning.chantFadeIn.draw(), tuning.chantFadeOut.draw(), hold.draw(), tuning.chantLevel});
    // Only in play, where the songs keep a gap between them; at the other times they are timed by the phase.
    if (crowd.phase == CrowdPhase::InPlay) crowd.nextSong = matchclock.ticks + crowd.songGap;
    crowd.chantPlan = ChantPlan::AfterChant;
    // The second draw is a new one, made only in the 40 of 100 cases that are not generic. Of
    // those 37 in 100 go to the away side, so overall it is 60 generic, about 15 away and 25 home.
    crowd.category = rnd() % 100 < 60   ? ChantCategory::Generic
                     : rnd() % 100 > 62 ? ChantCategory::Away
                                        : ChantCategory::Home;
}

void planChant(const TickRange& gap, ChantPlan plan = ChantPlan::Waiting) {
    crowd.nextChant = matchclock.ticks + gap.draw();
    crowd.chantPlan = plan;
}

// A plan of First, AfterChant or AfterGoal has no time of its own yet, so nextChant would be an
// old one.
bool chantIsDue() {
    return crowd.chantPlan >= ChantPlan::Waiting && isDue(crowd.nextChant);
}

// The first two cases only set a time and leave the singing to a later step.
void chantBeforeKickOff() {
    if (crowd.chantPlan == ChantPlan::First) return planChant(audiotuning.preMatchChantGap);
    if (crowd.chantPlan == ChantPlan::AfterChant) return planChant(audiotuning.chantGap);
    if (chantIsDue() && !crowd.introductionSkipped) CROWD_chant(audiotuning.preMatchChantHold);
}

// It stops singing to watch a spell of pressure.
void chantInPlay() {
    constexpr int32_t kPressureTicks = 240;
    const bool inArea = PITCH_inpenaltyarea(ball.position) && enginestate.playstate != PlayState::GoalKick;
    const int32_t before = std::exchange(crowd.ticksInArea, inArea ? crowd.ticksInArea + matchclock.stepticks : 0);
    // Only in the step that passes the limit: with steps of 2 that is from 240 to 242. The count
    // starts again when the ball leaves the area.
    if (before <= kPressureTicks && crowd.ticksInArea > kPressureTicks) audiohooks.chants.fadeAll(420);

    if (crowd.chantPlan <= ChantPlan::AfterChant) return planChant(audiotuning.chantGap);
    if (crowd.chantPlan == ChantPlan::AfterGoal)
        return planChant(audiotuning.goalChantGap, ChantPlan::WaitingAfterGoal);
    // A chant that falls due with the ball in a penalty area waits until it is out, unless it is
    // the one for a goal.
    if (chantIsDue() && (!inArea || crowd.chantPlan == ChantPlan::WaitingAfterGoal)) CROWD_chant(audiotuning.chantHold);
}

// Plans one chant for the leading side and sings it. CROWD_chant then leaves the plan at
// AfterChant, which neither test here takes up, so it is not repeated.
void chantAtEnd() {
    if (chantIsDue()) CROWD_chant(audiotuning.endChantHold);
    if (crowd.chantPlan != ChantPlan::First) return;
    crowd.category = COMMENT_leadingteam() == 1 ? ChantCategory::Away : ChantCategory::Home;
    planChant(audiotuning.endChantGap);
}

// Without a gap it sings only once.
void singWhenDue(const TickRange* gap) {
    if (!crowd.nextSong || !isDue(*crowd.nextSong)) return;
    audiohooks.crowd.song(audiotuning.songLevel);
    crowd.nextSong.reset();
    if (!gap) return;
    // Kept as well as used, since CROWD_chant counts the same gap again from the start of a chant.
    crowd.songGap = gap->draw();
    crowd.nextSong = matchclock.ticks + crowd.songGap;
}

void shoutNowAndThen() {
    const AudioTuning& tuning = audiotuning;
    const bool bareShootOut = matchsettings.gametype == GameType::ShootOut;
    if (!inOpenPlay() || inShootOut() || inTraining() || bareShootOut || ball.flags.has(BallFlag::OutOfPlay)) return;
    const int32_t zone = ballZone();
    // A change of zone draws a new gap but still counts from the last shout. After a shout at
    // 1000, moving at 1300 into a zone that draws 200 makes the next one due at once.
    if (std::exchange(crowd.shoutZone, zone) != zone || !crowd.shoutGap)
        crowd.shoutGap = tuning.shoutGaps[crowd.shoutZone].draw();
    if (!isDue(crowd.lastShout + *crowd.shoutGap)) return;
    crowd.lastShout = matchclock.ticks;
    crowd.shoutGap.reset();

    // The shout's loudness is drawn between two limits, and each moves from its value at the
    // centre towards its far one with the distance along the pitch. The added half length rounds
    // the division. With 20 at the centre, 60 far out, a length of 100 and a half length of 50, a
    // ball on the goal line gives 20 + 2050 / 100 = 40.
    const auto limit = [&](size_t which) {
        const int32_t atCentre = tuning.shoutLevelsAtCentre[which];
        return atCentre +
               ((tuning.shoutLevelsFarOut[which] - atCentre) * std::abs(ball.position.z) + pitch.halflength) /
                   pitch.length;
    };
    const int32_t pan = TickRange{-tuning.shoutPanSpread, tuning.shoutPanSpread}.draw();
    audiohooks.effect(EffectSource::RandomShout, 0, pan,
                      TickRange{limit(0), limit(1)}.draw() * tuning.shoutScale / 100);
}

// Phases.

void hearOfIntroduction(MatchEvent event) {
    // The handler stays registered when play begins, and must then leave the songs alone.
    if (crowd.phase != CrowdPhase::BeforeKickOff) return;
    // A skipped introduction drops the song and also stops the chants before the kick-off; a
    // presentation reset allows both again.
    crowd.introductionSkipped = event == MatchEvent::UserSkipBegins;
    crowd.nextSong = crowd.introductionSkipped
                         ? std::nullopt
                         : std::optional(matchclock.ticks + 300 - audiotuning.preMatchSongLead.draw());
}

// Drops the song that was timed for the last phase. Entering play keeps the chant plan and the
// category, so a goal chant planned before is not lost; the other phases start their plan anew.
void enter(CrowdPhase phase) {
    crowd.phase = phase;
    crowd.nextSong.reset();
    if (phase == CrowdPhase::InPlay) {
        crowd.songGap = audiotuning.songGap.draw();
        crowd.nextSong = matchclock.ticks + crowd.songGap;
        return;
    }
    // AfterChant here means no opening chant; the shoot-out's step does not start chants at all.
    crowd.chantPlan = phase == CrowdPhase::ShootOut ? ChantPlan::AfterChant : ChantPlan::First;
    crowd.category = ChantCategory::Generic;
    if (phase == CrowdPhase::End) {
        crowd.nextSong = matchclock.ticks + audiotuning.firstEndSong.draw();
        CROWD_setlevel(kLoudest, 6);
    } else if (phase == CrowdPhase::BeforeKickOff) {
        for (const MatchEvent event : {MatchEvent::PresentationReset, MatchEvent::UserSkipBegins}) {
            // This phase is entered again with every match, so the check keeps the handler from
            // being added twice.
            if (!EVT_isregistered(event, hearOfIntroduction)) EVT_register(event, hearOfIntroduction);
        }
    }
}

// In seconds: the more there is at stake, the more it sings.
TickRange chantGapOfOccasion() {
    // Friendly or other kinds of match get the widest range. In a league it is enough that either
    // side could come first or second by winning. The final is tested before the range of late
    // rounds, which goes by the order of StageType.
    const MatchSettings& match = matchsettings;
    if (match.gametype != GameType::Season && match.gametype != GameType::SuperLeague) return {12, 25};
    const bool league = match.gametype == GameType::Season && (match.competitionType == CompetitionType::CustomLeague ||
                                                               match.competitionType == CompetitionType::League);
    if (league)
        return ((match.sides[0].stakes | match.sides[1].stakes) & (kStakeFirstOnWin | kStakeSecondOnWin)) != 0
                   ? TickRange{10, 18}
                   : TickRange{12, 20};
    if (match.stage == StageType::Final) return {10, 15};
    return match.stage >= StageType::QuarterFinal ? TickRange{12, 18} : TickRange{12, 20};
}

// A tuned level of 90 under a master of 80 gives 72, and a share of 75 in cue then makes it 54.
int32_t levelOf(CrowdReaction reaction) {
    return audiotuning.reactionLevels[static_cast<size_t>(reaction)] * audiotuning.reactionMaster / 100;
}

void cue(CrowdReaction reaction, int32_t share) {
    audiohooks.crowd.react(reaction, levelOf(reaction) * share / 100);
}

}  // namespace

void CROWD_reset() {
    crowd = {};
    resetEffectGuards();
}

// Needed at the start of each period, after CROWD_reset when the match is new.
void CROWD_startphase() {
    const TickRange seconds = chantGapOfOccasion();
    // Overwrites the tuning's own gap. With 60 ticks to the second, 10 to 15 seconds become 1500
    // to 1800 ticks, the 900 being 15 seconds more.
    audiotuning.chantGap = {seconds.least * kTicksPerSecond + 900, seconds.most * kTicksPerSecond + 900};
    crowd.shoutGap.reset();
    crowd.calmsDownAt.reset();
    crowd.keeperWaitArmed = false;
    enter(inShootOut()                  ? CrowdPhase::ShootOut
          : matchclock.periodindex == 0 ? CrowdPhase::BeforeKickOff
                                        : CrowdPhase::InPlay);
}

void CROWD_tick() {
    const PlayState state = enginestate.playstate;
    if (crowd.phase == CrowdPhase::BeforeKickOff) {
        // The phase changes before the switch below, so the new one already acts in this step. End
        // is not left from here, only by the next CROWD_startphase or CROWD_reset.
        if (inOpenPlay()) enter(CrowdPhase::InPlay);
    } else if (crowd.phase != CrowdPhase::End && (state == PlayState::Won || state == PlayState::WonByRule)) {
        enter(CrowdPhase::End);
    }

    switch (crowd.phase) {
        case CrowdPhase::BeforeKickOff:
            if (state == PlayState::KickOff || state == PlayState::KickOffCeremony)
                CROWD_setlevel(state == PlayState::KickOff ? kMurmur : 60, 180);
            chantBeforeKickOff();
            singWhenDue(nullptr);
            break;
        case CrowdPhase::InPlay:
            followPlay();
            chantInPlay();
            singWhenDue(&audiotuning.songGap);
            break;
        case CrowdPhase::ShootOut: followShootOut(); break;
        case CrowdPhase::End:
            chantAtEnd();
            singWhenDue(&audiotuning.endSongGap);
            break;
    }
    stepLevel();
    shoutNowAndThen();
}

void CROWD_react(CrowdReaction reaction) {
    const auto index = static_cast<size_t>(reaction);
    // A reaction that comes again too soon is dropped whole, and does not delay the song either.
    if (!crowd.reactions[index].allows(audiotuning.reactionRepeats[index])) return;
    // A reaction only ever delays the next song, and only in play: outside play the next song is the one that the
    // phase times (before kick-off, at the end), and brought forward it would also cut short the quiet after a goal.
    const uint32_t songDelay = kShortestSongDelay + rnd() % kSongDelaySteps * kSongDelayStep;
    // With the next song at 5000, a reaction at 4900 that draws 240 moves it to 5140; a song
    // already set for 6000 stays there.
    if (crowd.phase == CrowdPhase::InPlay)
        crowd.nextSong = std::max(crowd.nextSong.value_or(0), matchclock.ticks + songDelay);
    cue(reaction, reaction == CrowdReaction::Boos ? 75 : 100);
}

// The level jumps first, and the reactions come on top. Jeers or boos join the goal's own sound
// when the away side scores or the goal is an own goal, and each passes its own repeat guard.
void CROWD_reactgoal(int32_t scoringTeam, bool ownGoal) {
    jumpTo(ownGoal ? 80 : scoringTeam == 1 ? 90 : 100);
    CROWD_react(CrowdReaction::Goal);
    if (ownGoal || scoringTeam == 1) CROWD_react(ownGoal ? CrowdReaction::Boos : CrowdReaction::Jeers);
}

// The next chant belongs to the side that scored, and is planned with the goal's gap in the next
// step in play. The song is set anew and not merely delayed, so an earlier time is lost.
void CROWD_celebrate(int32_t concedingTeam) {
    crowd.chantPlan = ChantPlan::AfterGoal;
    crowd.category = concedingTeam == 0 ? ChantCategory::Away : ChantCategory::Home;
    crowd.nextSong = matchclock.ticks + 2700 + crowd.songGap;
}

void CROWD_saveexcite() {
    jumpTo(80);
    // The noise stays up until the keeper has the ball in hand; calmDownAfterSave then lets it
    // sink.
    crowd.keeperWaitArmed = true;
}

void startHalfTimeChant() {
    crowd.category = ChantCategory::Generic;
    CROWD_chant(audiotuning.chantHold);
}

void CROWD_speechduck() {
    // The louder the crowd, the higher the value: 40 up to level 25, 52 at level 70 and 60 at
    // level 100.
    SpeechDuck duck{kDuckFadeIn, (std::clamp(wholeLevel(crowd.level), 25, kLoudest) - 25) * 20 / 75 + 40, 0,
                    kDuckFadeOut};
    if (PITCH_inpenaltyarea(ball.position)) duck.crowdDuck = 40;
    // The later tests win: a shot replaces the value for the penalty area, and a score remark or
    // held lines replace the whole duck with its fade times.
    if (commentary.shotCommented) duck.crowdDuck = 30;
    if (commentary.scoreRemarkDue || commentary.finalLines) {
        duck = kDuckUnderCheering;
    } else if (phrasesAreHeld()) {
        duck = kDuckForHeldLines;
    }
    audiohooks.speech.duck(duck);
}

// clang-format off
void AUDCUE_crowd1() { cue(CrowdReaction::Applause, 85); }
// These cues go round CROWD_react, so they neither pass a repeat guard nor put off the next song.
void AUDCUE_crowd2() { cue(CrowdReaction::AwaySave, 65); }
void AUDCUE_crowd3() { cue(CrowdReaction::AwaySave, 85); }
void AUDCUE_crowd4() { cue(CrowdReaction::Boos, 90); }
void AUDCUE_crowd5() { cue(CrowdReaction::Jeers, 100); }
void AUDCUE_crowd17() { cue(CrowdReaction::Applause, 85); }
void AUDCUE_crowd18() { cue(CrowdReaction::Goal, 85); }
void AUDCUE_crowd19() { cue(CrowdReaction::Gasp, 85); }
void AUDCUE_crowd20() { cue(CrowdReaction::Tackle, 85); }
void AUDCUE_crowdmidi21() { audiohooks.crowd.song(audiotuning.songLevel * 85 / 100); }
// clang-format on

void AUDCUE_chant22() {
    const AudioTuning& tuning = audiotuning;
    // Sent straight to the hook, so the crowd's own plan, category and next song stay as they
    // were. It takes the shortest fades and the longest hold and draws nothing.
    audiohooks.chants.start({static_cast<ChantCategory>(COMMENT_leadingteam()), tuning.chantFadeIn.least,
                             tuning.chantFadeOut.least, tuning.chantHold.most, tuning.chantLevel * 85 / 100});
}
