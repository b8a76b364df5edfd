// Goals: who gets the credit and the blame, and what kind of goal it was.

#include <algorithm>

#include "game/audio/commentary/crowd_logic.h"
#include "game/audio/commentary/phrase_player.h"
#include "game/audio/commentary/state.h"
#include "game/match/rules/rules.h"
#include "game/match/rules/shootout.h"
#include "lib/cmn/core/random.h"

namespace {

using enum Phrase;

// Measured against the larger of the sideways and lengthwise distances to the goal, not the
// straight line. Reaching it exactly counts as far.
constexpr int32_t kLongRange = 1680;

// Holds references, so it must not outlive the players passed to COMMENT_ongoal. The keeper is the
// beaten one, which is why a scorer on his team means an own goal.
struct ScoredGoal {
    const MatchPlayer& keeper;
    const MatchPlayer& scorer;
    int32_t range;

    bool isOwnGoal() const { return scorer.team == keeper.team; }
    // True for the third goal only, not for a fourth, and it needs goalstat to include this goal
    // already.
    bool isHatTrick() const { return !isOwnGoal() && scorer.attributes->goalstat == 3; }
    bool isFromFar() const { return range >= kLongRange || !standsInFinalThird(scorer); }
    bool isVital() const { return isLateInMatch() && narrowlyHolds(*scorer.team); }
    // Either the flag was set, or the ball is loose and the keeper was the last to hold it.
    bool keeperGotATouch() const { return commentary.keeperTouched || (!ball.holder && ball.lastholder == &keeper); }
    bool cameFrom(std::initializer_list<TouchKind> kinds) const { return TOUCHLOG_was(1, &scorer, kinds); }
};

// In whole units a tick.
bool ballIsAtLeast(int32_t speed) {
    // Speeds are fixed point with 16 fractional bits, so the argument is shifted up to match.
    return ball.speed >= speed << 16;
}

bool wasTappedIn() {
    return !ballIsAtLeast(8) && ball.peakHeight() < 48;
}

// The upper third of the goal and the outer half of either side. With a goal height of 100, a
// crossing at 67 counts (201 against 200) and one at 66 does not. The speed must exceed 12, not
// just reach it.
bool wentInTopCorner() {
    // Compared in whole thirds and halves, so a crossing a fraction short of the mark does not count.
    return ball.outposition.y * 3 >= pitch.goalheight * 2 && std::abs(ball.outposition.x) * 2 >= pitch.goalhalfwidth &&
           ball.speed > 12 << 16;
}

struct GoalPoints {
    int32_t credit;
    int32_t blame;
};

// The first match decides, so the order matters: a ball at speed 28 from long range earns 16 and
// costs the keeper 7, not the 9 of the long-range case. It reads the woodwork mark, so it must run
// before offerShot clears it.
GoalPoints pointsFor(const ScoredGoal& goal) {
    if (goal.cameFrom({TouchKind::HeadedOn, TouchKind::Header, TouchKind::SetPiece, TouchKind::Corner})) return {16, 7};
    if (commentary.woodwork != Woodwork::None || wentInTopCorner()) return {16, 5};
    if (wasTappedIn()) return {12, 9};
    if (ballIsAtLeast(27)) return {16, 7};
    if (goal.isFromFar()) return {16, 9};
    return goal.range >= 960 || ballIsAtLeast(20) ? GoalPoints{14, 7} : GoalPoints{12, 9};
}

void COMMENT_goalpoints(const ScoredGoal& goal) {
    int32_t& credit = pointsOf(goal.scorer).attack;
    // An own goal costs the scorer 30 and leaves the keeper's points alone.
    if (goal.isOwnGoal()) {
        credit -= 30;
        return;
    }
    const GoalPoints points = pointsFor(goal);
    // A vital goal in extra time earns the 10 once. A header that completes a hat-trick in extra
    // time gives 16 + 5 + 10 = 31.
    credit += points.credit + (goal.isHatTrick() ? 5 : 0) + (goal.isVital() || inExtraTime() ? 10 : 0);
    pointsOf(goal.keeper).defence -= points.blame;
}

// Struck hard and clean by the man who shot, in open play: from distance, or on the volley or overhead.
bool isGoalOfNote(const ScoredGoal& goal) {
    const StrikeRecord& shot = commentary.strike;
    const bool fromDistance = shot.kind == StrikeKind::Shot && !PITCH_inpenaltyarea(shot.from);
    const bool acrobatic = shot.kind == StrikeKind::Overhead || shot.kind == StrikeKind::Volley;
    const bool headedOrPenalty = goal.cameFrom(
        {TouchKind::Penalty, TouchKind::HeadedOut, TouchKind::HeadedOn, TouchKind::Header, TouchKind::HeadedClear});
    // The scorer must be the recorded striker, so a shot turned in by somebody else fails. The
    // keeper's touch is read here, before sayGoal may clear its flag.
    return &goal.scorer == shot.striker && standsInFinalThird(goal.scorer) && !goal.keeperGotATouch() &&
           !goal.isOwnGoal() && ballIsAtLeast(13) && !headedOrPenalty && (fromDistance || acrobatic);
}

// Penalties get these small fixed points in place of COMMENT_goalpoints.
void sayPenaltyGoal(const ScoredGoal& goal) {
    pointsOf(goal.keeper).defence -= 1;
    pointsOf(goal.scorer).attack += 5;
    // The kick that settles a shoot-out is only recorded here; no phrase is offered for it.
    if (inShootOut() && shootout.flags.has(ShootoutFlag::Decided)) {
        commentary.lastKick = ShootOutKickResult::Scored;
        return;
    }
    if (goal.keeperGotATouch()) return offerPhrase(KeeperGotATouch, None, &goal.scorer);

    PhraseOffers offers(&goal.scorer);
    offers.PHRASE_request(PenaltyScored, PenaltyScoredRemark);
    const int32_t pastKeeper = ball.outposition.x - goal.keeper.pos().x;
    // A side is named only if the ball went in clear of the middle and at least 32 to one side of
    // the keeper. A ball at 100 with the keeper at 80 gets the plain line alone.
    if (std::abs(ball.outposition.x) > 32 && std::abs(pastKeeper) >= 32) {
        // Multiplying by forward() makes the side relative to the way the keeper's team plays, so
        // it holds at both ends.
        offers.PHRASE_request(pastKeeper * goal.keeper.team->forward() > 0 ? PenaltyToOtherSide : PenaltyToOneSide,
                              PenaltyScoredRemark);
    }
    offers.PHRASE_playbest();
}

// True when his count of goals was said.
bool COMMENT_playerrecord(const MatchPlayer& scorer) {
    const int32_t goals = scorer.attributes->goalstat;
    const bool countIsNews = !isLateInMatch() && narrowlyHolds(*scorer.team->opponents);
    // A keeper by trade who scores has no tally worth telling, wherever he plays today.
    if (goals == 0 || prefersGoal(scorer)) return false;
    // The name is spoken before the count is judged. When this then returns false, the name has
    // still been heard and the caller's best phrase follows it.
    const bool named = audiohooks.speech.sayName(scorer.info->nameId, NameForm::Stitched);
    if (!named || !countIsNews) return false;
    // Needs six consecutive phrases from HasScoredOne on. Two goals pick the second, and six or
    // more share the last.
    PHRASE_play(HasScoredOne + (std::min(goals, 6) - 1));
    return true;
}

void COMMENT_scorername(const PhraseOffers& offers, const MatchPlayer& scorer, bool strong) {
    // The tests run in this order because the last one speaks: it is reached only for a strong
    // goal and 48 times in 100. Once the count is said, the offers are dropped for a short remark.
    if (!strong || rnd() % 100 >= 48 || !COMMENT_playerrecord(scorer)) return offers.PHRASE_playbest();
    PHRASE_play(scorer.attributes->goalstat == 2 ? SecondGoalRemark : GoalRemark);
}

// True when the goal has ended the match.
bool sayTargetScore(const MatchTeam& scorers) {
    const auto goalsShort = [](const MatchTeam& team) {
        return static_cast<int32_t>(matchsettings.targetscore - matchlog.score[team.index]);
    };
    // The score must already include this goal. With a target of 5, 4-4 says NextGoalWins and 4-3
    // says OneMoreNeeded; both return false, so the goal itself is still described.
    if (goalsShort(scorers) == 1) PHRASE_play(goalsShort(*scorers.opponents) == 1 ? NextGoalWins : OneMoreNeeded);
    if (goalsShort(scorers) > 0) return false;
    PHRASE_play(TargetReached);
    return commentary.finalLines = true;
}

struct GoalLine {
    Phrase phrase;
    Phrase remark;
};

GoalLine lineForOwnGoal(const ScoredGoal& goal) {
    const MatchPlayer* const striker = commentary.strike.striker;
    // The blame is wholly theirs if nothing was blocked and the strike was not an opponent's, or
    // if one of their own side is the recorded holder. Otherwise it counts as a deflection.
    const bool allTheirOwnWork =
        !commentary.blocked && (!striker || striker->team == goal.keeper.team ||
                                (commentary.holder && commentary.holder->team == goal.keeper.team));
    if (!allTheirOwnWork) return {DeflectedOwnGoal, DeflectedRemark};
    // Only an outfield player more than 32 in front of the goal line counts as off it.
    const bool offTheLine = !goal.scorer.isGoalkeeper() && pitch.halflength - std::abs(goal.scorer.pos().z) > 32;
    return offTheLine || goal.cameFrom({TouchKind::Run}) || ballIsAtLeast(15)
               ? GoalLine{BadOwnGoal, BlunderRemark}
               : GoalLine{OwnGoalOnLine, OwnGoalOnLineRemark};
}

// For the goals that have one thing to be said about them.
std::optional<GoalLine> obviousLine(const ScoredGoal& goal) {
    const uint32_t ticksOnBall = matchclock.ticks - ball.possessiontime;
    const bool keeperScored = &goal.scorer == &goal.keeper;
    // The cases run from most to least specific and the first wins. A keeper who scored himself
    // skips this one, so that he can reach the blunder or the own-goal lines.
    if (goal.keeperGotATouch() && !keeperScored) return GoalLine{KeeperGotATouch, KeeperGotATouchRemark};
    if (ball.holder == &goal.keeper || (keeperScored && commentary.strike.striker == &goal.keeper))
        return GoalLine{KeepersBlunder, BlunderRemark};
    if (goal.isOwnGoal()) return lineForOwnGoal(goal);
    if (goal.cameFrom({TouchKind::Corner})) return GoalLine{GoalFromCorner, GoalFromCornerRemark};
    if (goal.cameFrom({TouchKind::HeadedOut, TouchKind::HeadedOn, TouchKind::Header, TouchKind::HeadedClear}))
        return GoalLine{HeadedGoal, HeadedGoalRemark};
    if (goal.cameFrom({TouchKind::SetPiece})) return GoalLine{FreeKickGoal, FreeKickGoalRemark};
    // Either the ball has been held for 180 ticks or more, or the scorer ran it in with no shot in
    // flight.
    if ((ball.holder && ticksOnBall >= 180) || (goal.cameFrom({TouchKind::Run}) && !commentary.shotInFlight))
        return GoalLine{SoloGoal, SoloGoalRemark};
    if (goal.cameFrom({TouchKind::Interception}) && ticksOnBall <= 120)
        return GoalLine{GoalFromCross, GoalFromCrossRemark};
    return std::nullopt;
}

// True for a shot that deserves the scorer's name.
bool offerShot(PhraseOffers& offers, const ScoredGoal& goal) {
    if (wentInTopCorner()) offers.PHRASE_request(TopCorner, TopCornerRemark);
    // The mark is taken and cleared together, so it cannot be credited to a later goal.
    if (const Woodwork hit = std::exchange(commentary.woodwork, Woodwork::None); hit != Woodwork::None) {
        hit == Woodwork::Bar ? offers.PHRASE_request(InOffTheBar, InOffTheBarRemark)
                             : offers.PHRASE_request(InOffThePost, InOffThePostRemark);
        return true;
    }
    const MatchTeam& team = *goal.scorer.team;
    // Ten men against a full side, and the score is read with this goal in it.
    if (goalDifference(team.index) == 1 && team.playerCount == 10 && team.opponents->playerCount == kPlayersPerTeam)
        offers.PHRASE_request(TenMenLead, TenMenLeadRemark);
    if (goal.isVital()) offers.PHRASE_request(VitalGoal, VitalGoalRemark);
    // Long range wins when both hold. Returning false means that the scorer's name and count are
    // not tried.
    if (goal.isFromFar() || wasTappedIn()) {
        goal.isFromFar() ? offers.PHRASE_request(LongRangeGoal, LongRangeRemark)
                         : offers.PHRASE_request(TapIn, TapInRemark);
        return false;
    }

    const Vec3 fromKeeper = ball.outposition - goal.keeper.pos();
    // Neither of the last two holders may be the keeper, or he was not simply left stranded.
    const bool untouched = ball.lastholder != &goal.keeper && ball.previousholder != &goal.keeper;
    const bool wellStruck = goal.range >= 1200 || ballIsAtLeast(25);
    if (ballIsAtLeast(27)) offers.PHRASE_request(FierceGoal, FierceGoalRemark);
    if (ballIsAtLeast(15) && untouched && std::max(std::abs(fromKeeper.x), std::abs(fromKeeper.z)) >= 488)
        offers.PHRASE_request(KeeperStranded, KeeperStrandedRemark);
    // At speed 26 from a range of 1000 both this and the plain Goal are offered, and the shot is
    // strong. At 27 FierceGoal joins them.
    if (wellStruck) offers.PHRASE_request(WellStruckGoal, GoalRemark);
    offers.PHRASE_request(Goal, GoalRemark);
    return wellStruck;
}

void sayGoal(const ScoredGoal& goal) {
    PhraseOffers offers(&goal.scorer);
    bool strong = goal.isHatTrick();
    // A hat-trick outranks how the goal was scored, so nothing else is offered.
    if (strong) {
        offers.PHRASE_request(HatTrick, HatTrickRemark);
    } else if (const auto line = obviousLine(goal)) {
        offers.PHRASE_request(line->phrase, inExtraTime() ? None : line->remark);
        // The touch has been used up by this goal and must not colour the next.
        commentary.keeperTouched = false;
    } else {
        strong = offerShot(offers, goal);
    }
    COMMENT_scorername(offers, goal.scorer, strong);
}

}  // namespace

void COMMENT_ongoal(const MatchPlayer* beatenKeeper, const MatchPlayer* scorer) {
    // Cleared before the early returns, so the mark of an earlier goal never survives a call.
    commentary.goalOfNote = false;
    if (!beatenKeeper || !scorer || RULES_isrestartphase5()) return;
    // If the scorer is the recorded striker, the range runs from where he struck the ball,
    // otherwise from where he stands now.
    const Vec3 shot = (scorer == commentary.strike.striker ? commentary.strike.from : scorer->pos()) -
                      pitch.goalcentre[beatenKeeper->team->side];
    const ScoredGoal goal{*beatenKeeper, *scorer, std::max(std::abs(shot.x), std::abs(shot.z))};
    CROWD_reactgoal(scorer->team->index, goal.isOwnGoal());
    COMMENT_aftergoal();
    CROWD_celebrate(beatenKeeper->team->index);

    const bool penaltyWentInOffKeeper =
        scorer != beatenKeeper && TOUCHLOG_was(2, scorer, {TouchKind::Penalty}) && goal.keeperGotATouch();
    // Penalties leave here, so they never become a goal of note and say nothing about a target
    // score.
    if (atPenalty() || goal.cameFrom({TouchKind::Penalty}) || penaltyWentInOffKeeper) return sayPenaltyGoal(goal);
    // The points and the goal of note come before sayGoal, which clears the woodwork and keeper
    // marks they read.
    COMMENT_goalpoints(goal);
    commentary.goalOfNote = isGoalOfNote(goal);
    // Own goals skip the target lines and go on to be described as own goals.
    if (isTargetScoreMatch() && !goal.isOwnGoal() && sayTargetScore(*scorer->team)) return;
    if (inExtraTime()) commentary.finalLines = true;
    // In extra time only an own goal is described here; any other goal just marks the final lines.
    if (!inExtraTime() || goal.isOwnGoal()) sayGoal(goal);
}
