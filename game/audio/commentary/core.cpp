// The commentary's step, its timers, its log of touches and its naming of the man on the ball.

#include <algorithm>

#include "game/audio/commentary/commentary.h"
#include "game/audio/commentary/crowd_logic.h"
#include "game/audio/commentary/phrase_player.h"
#include "game/audio/commentary/state.h"
#include "game/match/engine/random.h"
#include "lib/cmn/core/random.h"

namespace {

constexpr size_t kMostTimers = 5;
constexpr int32_t kSecondsInHalf = 2700;

// named goes back to null with each new holder, while spoken stays, so that a man who gets the
// ball back is not named twice running.
struct Naming {
    const MatchPlayer* named = nullptr;   // the holder, once he has been
    const MatchPlayer* spoken = nullptr;  // whose name was the last to be heard
    NameForm form = NameForm::Calm;
};

Naming naming;

// True when it has finished.
bool runIfDue(AudioTimerNode& timer) {
    // The start is moved on before the callback runs, so a callback that returns false is called
    // again after another full delay.
    if (matchclock.ticks - timer.start < timer.delay) return false;
    timer.start = matchclock.ticks;
    return timer.callback();
}

// The slot is emptied after a callback that returns true, so such a callback cannot leave another
// in its place.
void COMMENT_delaytick() {
    remarkOnScoreAndTime();
    if (commentary.delayed.callback && runIfDue(commentary.delayed)) commentary.delayed = {};
}

// A callback may add another.
void runTimers() {
    // Going backwards, an erase only moves timers that have had their turn, and one added by a
    // callback lands at the end and waits for the next step.
    for (size_t index = commentary.timers.size(); index-- > 0;) {
        if (runIfDue(commentary.timers[index])) commentary.timers.erase(commentary.timers.begin() + index);
    }
}

// The last holder is kept while the ball is loose, so a man who picks up his own ball goes on with
// the same run. Only a different holder starts the run count again and may be named.
void followPossession() {
    constexpr int32_t kOffTheGround = 8;
    if (!ball.holder) {
        commentary.looseTicks = ball.position.y >= kOffTheGround ? 0 : commentary.looseTicks + matchclock.stepticks;
        commentary.trickPlayer = nullptr;
    } else if (ball.holder == commentary.holder) {
        COMMENT_onrun(*ball.holder);
    } else {
        commentary.holder = ball.holder;
        commentary.trickPlayer = nullptr;
        commentary.runTicks = 0;
        COMMENT_sayholder(*ball.holder);
    }
}

// Does not repeat. The first period has no line, and a period past the table says nothing.
bool announcePeriod() {
    constexpr std::array kLines = {Phrase::None, Phrase::SecondHalfComing, Phrase::ExtraTimeComing,
                                   Phrase::SecondExtraComing, Phrase::ShootOutComing};
    if (matchclock.periodindex < kLines.size()) PHRASE_play(kLines[matchclock.periodindex]);
    return true;
}

void COMMENT_periodreset() {
    TIMER_add(announcePeriod, 45);
    forgetHeldPhrases();
    commentary.lastTackleLine = 0;
    commentary.delayed = {};
    commentary.resultSaid = commentary.finalLines = false;
}

void forgetDeflections() {
    commentary.shotInFlight = commentary.keeperTouched = commentary.blocked = false;
}

}  // namespace

// Dropped when five are waiting. The room is reserved in full at the start because runIfDue holds
// a reference to a timer while its callback may be adding another.
void TIMER_add(TimedCallback callback, uint32_t delay) {
    commentary.timers.reserve(kMostTimers);
    if (commentary.timers.size() < kMostTimers) commentary.timers.push_back({callback, matchclock.ticks, delay});
}

// There is one slot: a new line replaces one that has not been said. It waits two steps, so 4
// ticks when a step is 2.
void COMMENT_setdelayed(TimedCallback callback) {
    commentary.delayed = {callback, matchclock.ticks, 2 * static_cast<uint32_t>(matchclock.stepticks)};
}

void TOUCHLOG_reset() {
    commentary.touches = {};
}

// The log has the latest touch in front and holds one entry for each spell of a player, not for
// each contact; the oldest falls off the end. A goalkeeper's touch leaves shotInFlight and
// keeperTouched as they are.
void TOUCHLOG_newtouch(const MatchPlayer& player) {
    commentary.woodwork = Woodwork::None;
    commentary.blocked = false;
    if (!player.isGoalkeeper()) {
        forgetDeflections();
        commentary.crowdExcited = false;
    }
    auto& touches = commentary.touches;
    if (touches.front().player == &player) return;
    std::shift_right(touches.begin(), touches.end(), 1);
    touches.front() = {&player};
}

void TOUCHLOG_record(const MatchPlayer& player, TouchKind kind) {
    // This refers to the front place and not to the touch in it, so after TOUCHLOG_newtouch it is
    // the new entry.
    Touch& latest = commentary.touches.front();
    commentary.woodwork = Woodwork::None;
    if (latest.player != &player) {
        TOUCHLOG_newtouch(player);
    } else if (kind == TouchKind::Possession) {
        forgetDeflections();
    }
    // An interception stays one for the rest of that player's spell, whatever he does next.
    if (latest.kind != TouchKind::Interception) latest.kind = kind;
}

// Touches are numbered from 1, the latest. Without a player anybody's touch will do, and a number
// outside the log gives false.
bool TOUCHLOG_was(size_t number, const MatchPlayer* player, std::initializer_list<TouchKind> kinds) {
    if (number < 1 || number > commentary.touches.size()) return false;
    const Touch& touch = commentary.touches[number - 1];
    return (!player || touch.player == player) && std::ranges::count(kinds, touch.kind) > 0;
}

// From 0 to 7, the same at both ends: even in the middle, odd towards the touchlines, and lower
// nearer a goal. On a pitch of half length 100 and half width 60, a ball at z -80 and x 40 is in
// band 0 and wide, so zone 1. The crowd picks its shout gaps by this number.
int32_t ballZone() {
    const int32_t along = std::abs(ball.position.z);
    const int32_t band = along > pitch.halflength * 3 / 4 ? 0
                         : along > pitch.halflength / 2   ? 1
                         : along > pitch.halflength / 4   ? 2
                                                          : 3;
    return 2 * band + (std::abs(ball.position.x) > pitch.halfwidth / 2);
}

// Scales the period to a half of 45 minutes: 100 seconds into a period of 300 is 900. A period
// without a length gives 0.
int32_t gameSeconds() {
    return matchclock.periodlength == 0
               ? 0
               : static_cast<int32_t>(matchclock.periodseconds * kSecondsInHalf / matchclock.periodlength);
}

bool isLateInMatch() {
    return !isTargetScoreMatch() && matchclock.periodindex == 1 && gameSeconds() > kSecondsInHalf / 2;
}

// The two halves of extra time, of whatever kind the schedule gives them.
bool inExtraTime() {
    return matchclock.periodindex == 2 || matchclock.periodindex == 3;
}

bool narrowlyHolds(const MatchTeam& team) {
    return goalDifference(team.index) == 0 || goalDifference(team.index) == 1;
}

bool COMMENT_ingoalarea(const Vec3& point) {
    return PITCH_ingoalarea(0, point) || PITCH_ingoalarea(1, point);
}

bool eitherSideIsShort() {
    return teamtoofewplayers(0) || teamtoofewplayers(1);
}

void COMMENT_sayholder(const MatchPlayer& player) {
    constexpr uint32_t kQuietAfterPhrase = 300;
    constexpr uint32_t kQuietAfterName = 180;
    const bool isNew = &player != naming.named;
    // A holder who has not been named counts as new at every call, as named is only set below.
    if (isNew) naming = {.spoken = naming.spoken};
    // A match to a target score has no game time, and would otherwise never name anybody.
    if (player.isGoalkeeper() || commentary.scoreRemarkDue || (gameSeconds() < 5 && !isTargetScoreMatch()) ||
        ticksSinceLastPhrase() < kQuietAfterPhrase)
        return;

    const bool inArea = PITCH_inpenaltyarea(player.pos());
    if (inArea && standsInOwnThird(player)) return;
    const NameForm form = inArea || (!isNew && standsInFinalThird(player)) ? NameForm::Excited : NameForm::Calm;
    // A new holder starts as Calm, so the man whose name was heard last is not named again calmly,
    // but can be once he is in a penalty area.
    if (form == naming.form && naming.spoken == &player) return;
    // Only a new holder in a penalty area may follow another name so closely.
    if ((form == NameForm::Calm || !isNew) && ticksSinceLastName() < kQuietAfterName) return;
    if (isNew && form == NameForm::Calm && rnd() % 100 >= 85) return;

    // Before the name, so that the crowd is already making way for it.
    CROWD_speechduck();
    if (!audiohooks.speech.sayName(player.info->nameId, form)) return;
    // Not reached when the name could not be said, so the same man can be tried again.
    naming = {&player, &player, form};
    noteNameSaid();
}

void COMMENT_startmatch() {
    commentary = {};
    naming = {};
    PHRASE_seedvariants();
    PHRASE_reset();
    CROWD_reset();
}

void COMMENT_matchreset() {
    // The number is not used, but drawing it moves the match's generator on; without it everything
    // drawn afterwards would differ.
    matchrandom();
    PHRASE_seedvariants();
}

void COMMENT_startperiod() {
    commentary.runTicks = commentary.looseTicks = 0;
    CROWD_startphase();
    COMMENT_periodreset();
}

// The holder is brought up to date before the crowd's step. Outside open play he is not followed,
// so nobody is named from here at a set piece.
void COMMENT_tick() {
    commentary.peakHeight = std::max(commentary.peakHeight, ball.position.y);
    if (inOpenPlay()) followPossession();
    COMMENT_delaytick();
    CROWD_tick();
    runTimers();
}

void COMMENT_settrickplayer(const MatchPlayer& player) {
    commentary.trickPlayer = &player;
}
