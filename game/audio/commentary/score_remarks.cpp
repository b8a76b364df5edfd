// What is said about the clock and the score: at kick-off, after a goal, near the end, and as a period ends.

#include <algorithm>

#include "game/audio/commentary/commentary.h"
#include "game/audio/commentary/crowd_logic.h"
#include "game/audio/commentary/phrase_player.h"
#include "game/audio/commentary/state.h"
#include "game/match/rules/shootout.h"
#include "lib/cmn/core/random.h"

namespace {

using enum Phrase;

// Holds the score without regard to side, so that 1-3 and 3-1 share one line. The place is added
// to the first phrase of a block to find the phrase for that score.
struct Scores {
    int32_t higher = 0;
    int32_t lower = 0;

    template <typename Goals>
    explicit Scores(const Goals& goals)
        : higher(static_cast<int32_t>(std::ranges::max(goals))), lower(static_cast<int32_t>(std::ranges::min(goals))) {}
    int32_t place() const { return placeOfScore(higher, lower); }
};

Scores COMMENT_scores() {
    return Scores(matchlog.score);
}

bool lastGoalWasOwnGoal() {
    // The count is tested first, since with no goals the index would fall before the start of the
    // list.
    return matchlog.goalCount > 0 && matchlog.goals[matchlog.goalCount - 1].ownGoal;
}

const MatchPlayer* leadersFirstPlayer() {
    // The comparison gives 0 or 1 as an index, so a level score takes the first player of side 0.
    return matchteams[COMMENT_leadingteam() == 1].players[0];
}

bool ballIsInMidfield() {
    // Covers the middle half of the pitch's length, and only while play is open.
    return inOpenPlay() && std::abs(ball.position.z) <= pitch.halflength / 2;
}

void awardEndOfMatchPoints() {
    const uint32_t minutes = matchsettings.halflength;
    // The reward grows with the length of the half: 5 minutes give 4 points, 10 give 8, 15 give 15
    // and 45 give 30.
    const int32_t forCleanSheet = minutes <= 6 ? 4 : minutes <= 10 ? 8 : minutes <= 20 ? 15 : 30;
    for (const MatchTeam& team : matchteams) {
        // A goalless draw earns nothing for either keeper unless it went to a shoot-out.
        const bool keptCleanSheet = matchlog.score[1 - team.index] == 0 && (goalDifference(0) != 0 || inShootOut());
        for (const MatchPlayer* player : team.onPitch()) {
            if (keptCleanSheet && player->isGoalkeeper()) pointsOf(*player).defence += forCleanSheet;
            if (COMMENT_leadingteam() == team.index) pointsOf(*player).attack += 5;
        }
    }
}

// 0 when the winner went in, 1 when the last kick missed, else 2. The rules clear the can-win flag as soon as the
// shoot-out is decided, and they do not tell us of the goal that decides it, so their own mark of the last kick's
// goal tells whether it was the winner that went in.
int32_t endOfShootOut() {
    if (enginestate.flags.has(EngineFlag::ShootOutKickScored)) return 0;
    return commentary.lastKick == ShootOutKickResult::Missed ? 1 : 2;
}

void sayMatchEnd() {
    commentary.finalLines = true;
    if (eitherSideIsShort()) {
        // COMMENT_endperiod has just put the hold on; it is lifted here so that the outcome line
        // need not wait.
        holdPhrases(false);
        COMMENT_outcomeline();
    } else if (isTargetScoreMatch()) {
        const Scores scores = COMMENT_scores();
        if (scores.higher == static_cast<int32_t>(matchsettings.targetscore) && scores.higher != scores.lower)
            CROWD_react(CrowdReaction::FinalWhistle);
    } else if (inShootOut()) {
        PHRASE_play(ShootOutEnded + endOfShootOut(), leadersFirstPlayer());
        // COMMENT_outcomeline is called for its effect as well as its answer: when it is true, the
        // closing remark is left out.
        if (!COMMENT_outcomeline()) PHRASE_play(ShootOutEndedRemark + endOfShootOut(), leadersFirstPlayer());
    } else if (inExtraTime()) {
        // A deciding own goal gets neither of the two golden goal lines.
        if (!lastGoalWasOwnGoal()) PHRASE_play(GoldenGoal);
        if (!COMMENT_outcomeline() && !lastGoalWasOwnGoal()) PHRASE_play(GoldenGoalRemark);
    } else if (!COMMENT_outcomeline()) {
        COMMENT_finalscore();
    }
}

// Of the score alone: no player's name goes with it.
void sayHalfTime() {
    PHRASE_play(HalfTimeScore + COMMENT_scores().place());
    PHRASE_play(HalfTimeRemark + COMMENT_scores().place());
    TIMER_add(
        [] {
            startHalfTimeChant();
            return true;
        },
        240);
}

void remarkOnScore() {
    // Reads the due time without checking that there is one, so it may be called only while one is
    // set, as remarkOnScoreAndTime ensures. Until the ball is in a zone above 1 the remark stays
    // due.
    if (matchclock.ticks < *commentary.scoreRemarkDue || ballZone() <= 1) return;
    commentary.scoreRemarkDue.reset();
    const Scores scores = COMMENT_scores();
    // The stored score is brought up to date even if the remark is then dropped, so the next goal
    // is compared with the present score.
    const bool pulledBack = std::exchange(commentary.remarkedLowerScore, scores.lower) != scores.lower;
    if (gameSeconds() > 2400 ||
        (isTargetScoreMatch() && scores.higher + 1 == static_cast<int32_t>(matchsettings.targetscore)))
        return;
    const bool stillBehind = scores.higher <= 5 && scores.lower >= 1 && scores.higher > scores.lower;
    // From 3-1 to 3-2 the lower score changes and the side is still behind, so the place is that
    // of 1-1 in the block of pulled-back scores. An equaliser fails stillBehind and takes the
    // plain score line.
    PHRASE_play(pulledBack && stillBehind ? OnePulledBack + placeOfScore(scores.higher - 2, scores.lower - 1)
                                          : ScoreNow + scores.place());
}

void remarkOnTime() {
    if (isTargetScoreMatch() || matchsettings.halflength < 3 || !ballIsInMidfield()) return;
    const int32_t time = gameSeconds();
    PhraseOffers offers;
    // The windows run from 44:00 to 44:20 in the first period and from 40:00 to 40:30 in the
    // second.
    if (matchclock.periodindex == 0 && time >= 2640 && time <= 2660) {
        offers.PHRASE_request(NearlyHalfTime);
        if (COMMENT_scores().higher == 0) offers.PHRASE_request(StillGoalless);
    } else if (matchclock.periodindex == 1 && time >= 2400 && time <= 2430 && goalDifference(0) != 0 && rnd() % 8 < 6) {
        offers.PHRASE_request(FiveMinutesLeft);
    }
    offers.PHRASE_playbest();
}

bool announceSubstitution() {
    // COMMENT_noteshot sets the player before it adds the timer, so there is one to dereference.
    // Emptying the slot lets the next substitution be announced.
    const MatchPlayer& player = *std::exchange(commentary.substitute, nullptr);
    if (lastPhraseWas({Substitution, FirstSubstitution, KeeperSubstituted, SecondSubstitution, LastSubstitution}))
        return true;
    // Read when the timer runs out, so it includes changes made during the wait.
    const int32_t count = commentary.stats[player.team->index].substitutions;
    PhraseOffers offers(&player);
    if (player.isGoalkeeper()) {
        offers.PHRASE_request(KeeperSubstituted);
    } else if (count <= 2 || (count == 3 && matchsettings.sublimit == 3)) {
        offers.PHRASE_request(count == 1 ? FirstSubstitution : count == 2 ? SecondSubstitution : LastSubstitution);
    }
    offers.PHRASE_request(Substitution);
    offers.PHRASE_playbest();
    return true;
}

// A shoot-out cannot go on from 4-1 or 5-3.
Phrase shootOutScore(const Scores& scores) {
    if (scores.higher < 1 || scores.higher > 5) return None;
    if (scores.higher <= 3) return ShootOutScore + (scores.place() - 1);
    // At 4 the lower score runs from 2 and at 5 from 4, so 4-2 gives offset 9, 4-3 gives 10, 5-4
    // gives 12 and 5-5 gives 13.
    const int32_t leastLower = scores.higher == 4 ? 2 : 4;
    return scores.lower < leastLower ? None
                                     : ShootOutScore + ((scores.higher == 4 ? 9 : 12) + scores.lower - leastLower);
}

}  // namespace

int32_t COMMENT_leadingteam() {
    // In a shoot-out the lead is taken from the kicks scored, not from the match score.
    const int32_t lead = inShootOut() ? shootout.goals[0] - shootout.goals[1] : goalDifference(0);
    return lead > 0 ? 0 : lead < 0 ? 1 : kNoTeam;
}

void COMMENT_kickoff() {
    if (matchclock.periodseconds >= 2) return;
    if (matchclock.periodindex == 0) PHRASE_play(FirstKickOff);
    if (isTargetScoreMatch()) return;
    if (matchclock.periodindex == 1) PHRASE_play(SecondKickOff);
    noteNameSaid();
}

void COMMENT_endperiod() {
    if (matchsettings.singleMatchInContext) return;
    // The bit that tells the commentary that play has stopped for good is the simulation's match-over bit, so the
    // period's points come once, at the end of the match.
    if (matchclock.matchflags.has(MatchFlag::MatchOver)) awardEndOfMatchPoints();
    // Must come before any of the lines below, so that the first two are kept for PHRASE_playheld.
    holdPhrases(true);
    commentary.scoreRemarkDue.reset();

    const uint32_t period = matchclock.periodindex;
    const bool goesOn = enginestate.playstate == PlayState::PeriodOver;
    // These two end without regard to the period, so they are settled before the period is looked
    // at.
    if (isTargetScoreMatch() || inShootOut()) return sayMatchEnd();
    if (period == 0 && matchsettings.gametype == GameType::Demonstration) return;
    if (eitherSideIsShort()) return sayMatchEnd();
    if (period == 0) return sayHalfTime();
    // A friendly ends after its second period even if play could go on.
    if (!goesOn || (period == 1 && matchsettings.gametype == GameType::Friendly)) return sayMatchEnd();
    PHRASE_play(period == 1   ? UndecidedAfterNormalTime
                : period == 2 ? UndecidedAfterFirstExtra
                              : UndecidedAfterExtraTime);
}

void COMMENT_endperiodhook() {}

void COMMENT_finalscore() {
    // Calls from outside sayMatchEnd are possible, so the cases with no final score to tell are
    // turned away again here.
    if (eitherSideIsShort() || isTargetScoreMatch() || (inExtraTime() && lastGoalWasOwnGoal())) return;
    if (inExtraTime()) {
        PHRASE_play(GoldenGoal);
        return PHRASE_play(GoldenGoalRemark);
    }
    PHRASE_play(inShootOut() ? ShootOutEnded + endOfShootOut() : FinalScore + COMMENT_scores().place(),
                leadersFirstPlayer());
    PHRASE_play(inShootOut() ? ShootOutEndedRemark + endOfShootOut() : FinalRemark + COMMENT_scores().place(),
                leadersFirstPlayer());
}

void COMMENT_aftergoal() {
    if (inShootOut() || (matchclock.periodindex != 0 && !isTargetScoreMatch() && gameSeconds() > 2430)) return;
    // The remark falls due 8 to 10 ticks from now, and remarkOnScoreAndTime then waits for the
    // ball to reach a suitable zone.
    commentary.scoreRemarkDue = matchclock.ticks + 8 + rnd() % 3;
}

void remarkOnScoreAndTime() {
    // A score remark that is due holds back the remarks on time until it has been made or dropped.
    commentary.scoreRemarkDue ? remarkOnScore() : remarkOnTime();
}

void COMMENT_latedraw(uint32_t) {
    if (matchclock.periodindex == 1 && ballIsInMidfield() && goalDifference(0) == 0 && !commentary.scoreRemarkDue &&
        !lastPhraseWas({FiveMinutesLeft})) {
        PHRASE_play(LevelInAddedTime);
    }
}

void COMMENT_noteshot(const MatchPlayer& player) {
    // Counts a substitution for the player's side. While one announcement waits its 180 ticks, a
    // further change raises the count but queues nothing.
    ++commentary.stats[player.team->index].substitutions;
    if (commentary.substitute) return;
    commentary.substitute = &player;
    TIMER_add(announceSubstitution, 180);
}

void COMMENT_shootoutscore(const MatchPlayer& taker) {
    if (shootout.flags.has(ShootoutFlag::Decided)) return;
    const Scores scores(shootout.goals);
    PhraseOffers offers(&taker);
    // The score is offered once for each new number of completed pairs, not before both kicks of a
    // pair.
    if (std::exchange(commentary.remarkedKicks, shootout.pairs) != shootout.pairs)
        offers.PHRASE_request(shootOutScore(scores));
    if (scores.lower > 4 && shootout.pairs > 5) offers.PHRASE_request(SuddenDeath);
    if (shootout.pairs > 0 && shootout.goals[taker.team->index] == 0)
        offers.PHRASE_request(scores.higher == 0 ? NobodyHasScored : SideHasNotScored);
    if (shootout.flags.has(ShootoutFlag::CanWin)) offers.PHRASE_request(ThisOneToWin);
    if (shootout.flags.has(ShootoutFlag::MustScore)) offers.PHRASE_request(MustScore);
    // Offered in every undecided case, so a kick with nothing special about it still has its line.
    offers.PHRASE_request(PenaltyComing);
    offers.PHRASE_playbest();
}

void COMMENT_endreplay() {
    PHRASE_play(Replay);
}
