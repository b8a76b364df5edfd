// Restarts, clearances, passes and interceptions.

#include <algorithm>

#include "game/audio/commentary/phrase_player.h"
#include "game/audio/commentary/state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/rules/foul.h"
#include "lib/cmn/core/random.h"

namespace {

using enum Phrase;

// This refers to the shared commentary state, so the watchers below, the pass judgements and
// COMMENT_onstrike all work on one record. COMMENT_onstrike fills it and COMMENT_onreceive empties
// its striker, which is how a delayed watcher learns that somebody has the ball.
StrikeRecord& strike = commentary.strike;

bool isClearance(size_t touch, const MatchPlayer* player) {
    return TOUCHLOG_was(touch, player,
                        {TouchKind::KickedClear, TouchKind::KickedOut, TouchKind::HeadedOut, TouchKind::HeadedClear});
}

// Speaks from the second period on, when the side holding the ball is ahead. At a level score
// COMMENT_leadingteam gives kNoTeam, which matches neither side.
void remarkOnTimeWasting(Phrase phrase) {
    if (matchclock.periodindex >= 1 && ball.holder && COMMENT_leadingteam() == ball.holder->team->index)
        PHRASE_play(phrase, ball.holder);
}

// Clearances. Each waits to see what becomes of the ball.

// A ball already over the touchline has gone out, however short its flight: waiting for the prediction would miss it.
bool ballHasGoneOut() {
    return std::abs(ball.position.x) > pitch.halfwidth ||
           (ball.landdistance >= 240 && BALL_markahead(ball.path.marks.leftPitch));
}

bool nothingCameOfIt() {
    return ball.holder || !strike.striker || !inOpenPlay();
}

// Compares the ball's present distance from the striker with the range that watchStrike drew for
// this strike.
bool ballHasGoneFar() {
    return strike.striker->mover.toBall.length > strike.range;
}

// Tests a square around the spot that was aimed at, not where the ball comes down. A rival 71 away
// on both axes spoils the space; one 72 away on either axis does not.
bool landsInSpace() {
    return std::ranges::none_of(strike.striker->team->opponents->onPitch(), [](const MatchPlayer* rival) {
        return std::abs(rival->pos().x - strike.aim.x) < 72 && std::abs(rival->pos().z - strike.aim.z) < 72;
    });
}

// The result is true in every case, so a watcher can put this after its conditions with && and end
// its watch in the same expression.
bool praiseClearance(Phrase phrase, TouchKind kind) {
    const MatchPlayer& defender = *strike.striker;
    pointsOf(defender).defence += 2;
    CROWD_react(CrowdReaction::Clearance);
    PhraseOffers offers(&defender);
    offers.PHRASE_request(phrase);
    const bool stoppedARun = standsInOwnThird(defender) && matchclock.ticks - ball.possessiontime < 90 &&
                             TOUCHLOG_was(2, nullptr, {TouchKind::Run});
    // This is a second offer beside the plain one, so PHRASE_playbest may still choose the
    // clearance itself. A defensive header does not get it.
    if (phrase != HeadedClear && stoppedARun && !lastPhraseWas({FineTackle, GoodDefending}))
        offers.PHRASE_request(GoodDefending);
    offers.PHRASE_playbest();
    // Logged after the offers, because the test for a stopped run reads the touch log as it stood
    // before this clearance.
    TOUCHLOG_record(defender, kind);
    return true;
}

// Leaves out the open-play test of nothingCameOfIt, so that a stoppage alone does not end the
// watch before the ball is seen to be out.
bool watchHeaderIntoTouch() {
    return ball.holder || !strike.striker || (ballHasGoneOut() && praiseClearance(HeadedClear, TouchKind::HeadedOut));
}

bool watchKickIntoTouch() {
    // A goalkeeper's kick into touch ends the watch without praise or points.
    if (ball.holder || !strike.striker || strike.striker->isGoalkeeper()) return true;
    return ballHasGoneOut() && praiseClearance(ClearedIntoTouch, TouchKind::KickedOut);
}

bool watchHeadedClearance() {
    // Until the ball has gone far the answer is false and the watch goes on. After that it ends
    // either way: in silence when a rival is near the landing spot, with praise otherwise.
    return nothingCameOfIt() ||
           (ballHasGoneFar() && (!landsInSpace() || praiseClearance(HeadedClear, TouchKind::HeadedClear)));
}

bool watchFlickOn() {
    // A flick is settled at the first look, with no wait for distance. The point is given wherever
    // it lands in space, but the phrase is kept for a striker outside the final third.
    if (nothingCameOfIt() || !landsInSpace()) return true;
    pointsOf(*strike.striker).attack += 1;
    if (!standsInFinalThird(*strike.striker)) PHRASE_play(FlickedOn, strike.striker);
    return true;
}

bool watchHighClearance() {
    // The height is checked before the distance, so a low ball ends the watch at once instead of
    // being followed upfield.
    if (nothingCameOfIt() || ball.peakHeight() <= 161) return true;
    if (!ballHasGoneFar()) return false;
    if (!strike.striker->isGoalkeeper())
        return !landsInSpace() || praiseClearance(ClearedUpfield, TouchKind::KickedClear);
    // After his own goal kick or distribution a keeper has not cleared anything, so neither the
    // crowd nor the commentator reacts.
    if (TOUCHLOG_was(1, strike.striker, {TouchKind::GoalKick, TouchKind::KeeperDistribution})) return true;
    CROWD_react(CrowdReaction::Clearance);
    PHRASE_play(KeeperClears, strike.striker);
    return true;
}

bool remarkOnGoalKick() {
    // Runs from a timer, by which time a reception may have emptied strike.striker. The keeper is
    // therefore found through the last holder, who must still be a goalkeeper.
    const MatchPlayer* const keeper = ball.lastholder;
    if (!keeper || !keeper->isGoalkeeper()) return true;
    const PlanarVector& kick = keeper->pendingstrike.vector;
    // Multiplying by forward() makes upfield positive for either side, so a kick that goes
    // sideways or back is passed over.
    if (kick.length <= 960 || kick.dz * keeper->team->forward() <= 0) return true;
    PhraseOffers offers(keeper);
    if (std::abs(kick.dz) > pitch.halflength + 96) offers.PHRASE_request(HugeGoalKick);
    // When the goal kick has just been announced and this one is not huge, nothing is offered.
    if (!lastPhraseWas({GoalKick})) offers.PHRASE_request(LongGoalKick);
    offers.PHRASE_playbest();
    return true;
}

void watchStrike(const MatchPlayer& striker, bool header) {
    const PlanarVector& vector = striker.pendingstrike.vector;
    const Vec3 offset = {vector.dx, 0, vector.dz};
    strike.aim = onGround(striker.pos()) + offset;
    // The range is half the strike's length, or 48 less on every other draw on average, so the
    // remark does not come at a fixed moment. A strike of 1000 is told of once the ball is more
    // than 500 or 452 away.
    strike.range = vector.length / 2 - (rnd() & 1 ? 0 : 48);
    if (standsInOwnThird(striker)) {
        // Out of his own third, a strike aimed over the touchline by more than the ball's radius
        // is watched for going out. Otherwise it must be aimed at least to within 32 of the
        // halfway line to count as a clearance.
        if (std::abs(strike.aim.x) > pitch.halfwidth + kBallRadius && std::abs(strike.aim.z) < pitch.penaltyline) {
            COMMENT_setdelayed(header ? watchHeaderIntoTouch : watchKickIntoTouch);
        } else if (depthFor(*striker.team, strike.aim) >= -32) {
            COMMENT_setdelayed(header ? watchHeadedClearance : watchHighClearance);
        }
    } else if (header && strike.previousStriker && strike.previousStriker->team == striker.team &&
               isMostlyAlongPitch(offset) && depthFor(*striker.team, offset) > 240 &&
               !PITCH_inpenaltyarea(striker.pos())) {
        COMMENT_setdelayed(watchFlickOn);
    }
    if (header) TOUCHLOG_record(striker, TouchKind::HeadedOn);
}

// Passes.

void applaud(const MatchPlayer& passer, int32_t points = 1, CrowdReaction reaction = CrowdReaction::Applause) {
    pointsOf(passer).attack += points;
    CROWD_react(reaction);
}

// Gives no points itself; what the cross earns is left to the caller.
void praiseCross(const MatchPlayer& passer) {
    offerPhrase(Cross, None, &passer);
    CROWD_react(CrowdReaction::Applause);
}

// False when it does not count as a touch of the receiver's.
bool judgePass(const MatchPlayer& passer, const MatchPlayer& receiver) {
    const Vec3 pass = receiver.pos() - strike.from;
    const int32_t length = octagonallength(pass.x, pass.z);
    // A pass of 128 or less still counts as the receiver's touch but earns nothing.
    if (length <= 128) return true;
    // This is the one case that yields false, and COMMENT_onreceive then returns without opening a
    // new touch.
    if (&passer != ball.lastholder) return false;
    if (commentary.looseTicks > 60 || commentary.shotInFlight) return true;

    const bool backHeel = strike.kind == StrikeKind::BackHeel;
    if (TOUCHLOG_was(1, &passer, {TouchKind::SetPiece})) applaud(passer);
    if (TOUCHLOG_was(1, &passer, {TouchKind::Corner}) || backHeel) {
        if (backHeel) offerPhrase(BackHeel, None, &passer);
        applaud(passer);
    } else if (isCrossIntoBox(passer, receiver, 1)) {
        // A cross that finds a man in the goal area earns points but no phrase.
        COMMENT_ingoalarea(receiver.pos()) ? static_cast<void>(pointsOf(passer).attack += 3) : praiseCross(passer);
        TOUCHLOG_record(receiver, TouchKind::Interception);
    } else if (!PITCH_inpenaltyarea(receiver.pos())) {
        // Past these tests a pass of 1500 upfield earns 2 points and LongPass, one of 1000 earns 1
        // point and ForwardPass, and one of 300 earns 1 point with no phrase.
        const bool forward =
            length > 320 && !standsInOwnThird(receiver) && isMostlyAlongPitch(pass) && depthFor(*passer.team, pass) > 0;
        const bool isLong = forward && length >= 1440;
        isLong ? applaud(passer, 2, CrowdReaction::LongPass) : applaud(passer);
        if (forward) offerPhrase(isLong ? LongPass : ForwardPass, None, &passer);
    }
    return true;
}

// A team-mate of the passer was waiting behind him, in a dangerous place.
bool cutOutAChance(const MatchPlayer& passer, const MatchPlayer& interceptor) {
    const MatchTeam& team = *passer.team;
    return std::ranges::any_of(team.onPitch(), [&](const MatchPlayer* mate) {
        const PlanarVector toMate = vectorbearing(strike.from, mate->pos());
        // Depth is measured from the interceptor, but distance and angle from where the pass was
        // struck. The mate must be at least 96 farther upfield than the interceptor and close to
        // the line on which the ball was cut out.
        return depthFor(team, mate->pos() - interceptor.pos()) >= 96 && standsInFinalThird(*mate) &&
               toMate.length >= 96 && toMate.length <= 2400 &&
               anglebetween(toMate.angle, vectordirection(strike.from, interceptor.pos())) <= 113;
    });
}

void judgeLostPass(const MatchPlayer& passer, const MatchPlayer& receiver) {
    if (vectordistance(strike.from, receiver.pos()) <= 176 || commentary.looseTicks > 60) return;
    // The ball must last have been held by an outfield player of the side that lost it.
    if (!ball.lastholder || ball.lastholder->isGoalkeeper() || ball.lastholder->team == receiver.team) return;
    const bool outsideAreas = !PITCH_inpenaltyarea(receiver.pos());
    PhraseOffers offers(&receiver);
    if (TOUCHLOG_was(1, &passer, {TouchKind::Corner})) {
        pointsOf(passer).attack -= 1;
        if (outsideAreas) offers.PHRASE_request(CornerCleared);
    } else if (!commentary.wallStands) {
        pointsOf(receiver).defence += 2;
        pointsOf(passer).attack -= 1;
        const bool vital = cutOutAChance(passer, receiver);
        // A vital interception is told of even inside a penalty area; an ordinary one only
        // outside.
        if (vital || outsideAreas) offers.PHRASE_request(vital ? VitalInterception : Interception);
        if (outsideAreas && standsInOwnThird(passer) && vectordistance(passer.pos(), receiver.pos()) > 1440 &&
            isMostlyAlongPitch(receiver.pos() - strike.from)) {
            // This offer names the passer, while the others here concern the receiver.
            offers.PHRASE_request(LongBallWasted, None, &passer);
        }
    }
    if (standsInOwnThird(receiver)) CROWD_react(CrowdReaction::Applause);
    offers.PHRASE_playbest();
}

}  // namespace

bool isCrossIntoBox(const MatchPlayer& passer, const MatchPlayer& receiver, size_t touch) {
    // The caller says in which log entry to look for the passer's own play: judgePass gives 1,
    // COMMENT_oninterception and Save::ofCross give 2.
    return &passer == ball.lastholder && standsInFinalThird(passer) && isWiderThanArea(strike.from) &&
           TOUCHLOG_was(touch, &passer, {TouchKind::Possession, TouchKind::Run, TouchKind::HeadedOn}) &&
           inOpposingPenaltyArea(*passer.team, receiver.pos()) && std::abs(receiver.pos().x) < pitch.goalareahalfwidth;
}

void COMMENT_onpenaltykick(const MatchPlayer& taker) {
    if (inShootOut()) {
        COMMENT_shootoutscore(taker);
    } else if (foulrecord.penalty) {
        PHRASE_play(PenaltyComing, &taker);
    }
    // COMMENT_shotmiss, sayWoodwork and COMMENT_onkeepersave later look for this entry to tell a
    // penalty from a shot in play.
    TOUCHLOG_record(taker, TouchKind::Penalty);
}

void COMMENT_onfreekick(const MatchPlayer& taker) {
    const MatchPlayer* const fouled = foulrecord.victim;
    // A sixth of the pitch's length from the centre is the edge of the final third, so the ball
    // must lie more than 128 beyond it.
    if (foulrecord.kind == FoulKind::Offside || (fouled && TOUCHLOG_was(1, fouled, {TouchKind::Offside})) ||
        !standsInFinalThird(taker) || std::abs(ball.position.z) <= pitch.length / 6 + 128)
        return;
    PhraseOffers offers(&taker);
    offers.PHRASE_request(FreeKickInRange);
    if (narrowlyHolds(*taker.team) && (isLateInMatch() || inExtraTime())) offers.PHRASE_request(LateFreeKick);
    offers.PHRASE_playbest();
}

void COMMENT_notesetpiece(const MatchPlayer& taker) {
    // This entry keeps COMMENT_onstrike from watching a kicked restart as a clearance, and lets
    // COMMENT_onblock speak of the wall.
    TOUCHLOG_record(taker, TouchKind::SetPiece);
}

void COMMENT_notecorner(const MatchPlayer& taker) {
    TOUCHLOG_record(taker, TouchKind::Corner);
}

void COMMENT_onrestarttaker(const MatchPlayer& player) {
    PhraseOffers offers(&player);
    if (const MatchPlayer* last = player.team->opponents->lastDefender) {
        // Measured along the pitch alone: 64 or less from the last defender is narrow, on
        // whichever side of him the player stands.
        const bool narrow = std::abs(player.pos().z - last->pos().z) <= 64;
        offers.PHRASE_request(narrow ? NarrowOffside : Offside, narrow ? NarrowOffsideRemark : OffsideRemark);
    }
    // Offered in every case, so there is something to say even when the opponents have no last
    // defender.
    offers.PHRASE_request(Offside);
    offers.PHRASE_playbest();
    TOUCHLOG_record(player, TouchKind::Offside);
}

void COMMENT_onrestartsetup(const MatchPlayer& taker) {
    if (enginestate.playstate == PlayState::Corner) {
        if (TOUCHLOG_was(1, nullptr, {TouchKind::KickedOut})) CROWD_react(CrowdReaction::Clearance);
        PHRASE_play(Corner, &taker);
    } else if (enginestate.playstate == PlayState::ThrowIn && !isClearance(2, nullptr)) {
        PhraseOffers offers(&taker);
        if (depthFor(*taker.team, ball.restartspot) >= pitch.penaltyline - 80) offers.PHRASE_request(DeepThrowIn);
        offers.PHRASE_request(ThrowIn);
        offers.PHRASE_playbest();
    }
}

void COMMENT_takerdelay(const MatchPlayer& taker) {
    // The goal kick is announced only if no miss or woodwork has been remarked on since the last
    // strike.
    if (!commentary.shotCommented) PHRASE_play(GoalKick, &taker);
}

void COMMENT_cue24() {
    // Says nothing right after a line that has already told of the near miss.
    if (!lastPhraseWas({JustOver, JustWide})) PHRASE_play(SoClose);
}

void COMMENT_cue25() {
    if (!lastPhraseWas({MissedFromClose, FarOver, FarWide})) PHRASE_play(PoorMiss);
}

// clang-format off
void COMMENT_cue26() { remarkOnTimeWasting(SlowFreeKick); }
void COMMENT_cue27() { remarkOnTimeWasting(SlowThrowIn); }
void COMMENT_cue28() { remarkOnTimeWasting(SlowGoalKick); }
void COMMENT_cue29() { remarkOnTimeWasting(SlowCorner); }
// clang-format on

void COMMENT_setloosepass() {
    // Until COMMENT_shotmiss or COMMENT_onkeepersave clears it, this keeps judgePass from
    // rewarding a pass and COMMENT_onrun from remarking on a run.
    commentary.shotInFlight = true;
}

void COMMENT_markwall(const MatchPlayer* player) {
    // The first call for a new wall clears the marks of the last one; later calls only add
    // players. The wall counts as standing until COMMENT_onblock takes it down.
    if (!std::exchange(commentary.wallStands, true)) {
        for (CommentStats& side : commentary.stats) {
            for (CommentStats::Player& each : side.players) each.inWall = false;
        }
    }
    if (player) pointsOf(*player).inWall = true;
}

void COMMENT_onstrike(const MatchPlayer& striker, StrikeKind kind) {
    // The new record is built before it is assigned, so previousStriker still reads the old
    // striker. The aim and range are left for watchStrike.
    strike = {.striker = &striker, .previousStriker = strike.striker, .from = striker.pos(), .kind = kind};
    commentary.shotCommented = commentary.keeperHolds = false;
    // Drops a watcher still waiting on the previous strike, which would otherwise judge this one
    // by mistake.
    commentary.delayed = {};
    const bool header = kind == StrikeKind::Header;
    if (!header && TOUCHLOG_was(1, &striker, {TouchKind::GoalKick})) return TIMER_add(remarkOnGoalKick, 60);
    if (header || !TOUCHLOG_was(1, &striker, {TouchKind::SetPiece})) watchStrike(striker, header);
}

void COMMENT_onreceive(const MatchPlayer& receiver) {
    // Taking the striker out of the record means that one strike is judged for one reception at
    // most.
    const MatchPlayer* const passer = std::exchange(strike.striker, nullptr);
    if (!passer || !inOpenPlay() || isClearance(1, passer) ||
        TOUCHLOG_was(1, passer, {TouchKind::HeadedOn, TouchKind::Header, TouchKind::GoalKick}))
        return;
    // A player who regains his own ball gets a possession entry, with no pass to judge.
    if (passer == &receiver) return TOUCHLOG_record(receiver, TouchKind::Possession);

    const bool teamMates = passer->team == receiver.team;
    if (passer->isGoalkeeper()) {
        if (teamMates && !standsInOwnHalf(receiver)) CROWD_react(CrowdReaction::Applause);
    } else if (!receiver.isGoalkeeper() && !TOUCHLOG_was(1, passer, {TouchKind::ThrowIn})) {
        if (!teamMates) judgeLostPass(*passer, receiver);
        if (teamMates && !judgePass(*passer, receiver)) return;
    }
    TOUCHLOG_newtouch(receiver);
}

void COMMENT_oninterception(const MatchPlayer& player) {
    // The striker is read but not cleared, so COMMENT_onreceive can still judge the same pass.
    const MatchPlayer* const passer = strike.striker;
    if (!passer || passer == &player || !inOpenPlay() || standsInOwnThird(player) || ball.landdistance < 160 ||
        TOUCHLOG_was(2, passer, {TouchKind::ThrowIn})) {
        return;
    }
    if (passer->team == player.team && isCrossIntoBox(*passer, player, 2)) {
        if (!COMMENT_ingoalarea(player.pos())) praiseCross(*passer);
        pointsOf(*passer).attack += 3;
        TOUCHLOG_record(player, TouchKind::Interception);
    } else if (!PITCH_inpenaltyarea(player.pos())) {
        offerPhrase(WonInTheAir, None, &player);
    }
}
