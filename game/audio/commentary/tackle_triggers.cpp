// Tackles, fouls and cards. The simulation fills in a record as a tackle unfolds, and it is judged at the end.

#include "game/audio/commentary/phrase_player.h"
#include "game/audio/commentary/state.h"
#include "game/match/rules/foul.h"
#include "lib/cmn/core/random.h"

namespace {

using enum Phrase;

constexpr uint32_t kGapBetweenTackleLines = 420;
constexpr int32_t kTooManySentOff = 5;

// An alias for the shared record, so the hooks below write straight into what sayFoul reads once
// its timer fires.
TackleRecord& tackle = commentary.tackle;

bool wasHard() {
    return tackle.result > TackleResult::Touched;
}

// Restarts the gap and closes the record whether or not anything was offered. A caller that wants
// silence to leave the gap alone must check for an empty offer list first, as sayFairTackle does.
void sayAndClose(const PhraseOffers& offers) {
    offers.PHRASE_playbest();
    commentary.lastTackleLine = matchclock.ticks;
    tackle.open = false;
}

// The second booking is tested before the plain one: its penalty is Booking too, and would
// otherwise cost 8 instead of 25.
int32_t costToTackler() {
    if (tackle.penalty == TacklePenalty::Foul) return foulrecord.penalty ? 25 : 4;
    return tackle.secondBooking                          ? 25
           : tackle.penalty == TacklePenalty::SendingOff ? 50
           : tackle.penalty == TacklePenalty::Booking    ? 8
                                                         : 0;
}

// The first match wins, so a tackle on a goalkeeper is booed even when it was fair. A punished one
// draws jeers on rolls 4 to 9, six in ten, and boos otherwise. For a hard but unpunished one the
// side decides: team 1 is booed, team 0 is not.
void letCrowdJudge() {
    using enum CrowdReaction;
    if (tackle.target->isGoalkeeper()) return CROWD_react(Boos);
    if (tackle.penalty != TacklePenalty::None) return CROWD_react(rnd() % 10 > 3 ? Jeers : Boos);
    if (wasHard()) return CROWD_react(tackle.tackler->team->index == 1 ? Boos : Tackle);
    const bool wonCleanly = tackle.ballState == TackledBall::Won && tackle.result == TackleResult::Touched;
    if (wonCleanly || (tackle.bodyHit && tackle.ballState != TackledBall::Untouched)) CROWD_react(Tackle);
}

// Called by the timer, and returns true so that it is not called again. The record is still this
// foul's by then, because COMMENT_tacklecard opened it and COMMENT_tacklebegin leaves an open
// record alone.
bool sayFoul() {
    PhraseOffers offers(tackle.tackler);
    const bool penalty = foulrecord.penalty;
    // With a pitch length of 6000 the foul must lie beyond 1128 on z, at either end; the target's
    // final third settles which end counts.
    if (!penalty && standsInFinalThird(*tackle.target) && std::abs(foulrecord.position.z) > pitch.length / 6 + 128) {
        offers.PHRASE_request(DangerousFoul, DangerousPlace);
    }
    if (wasHard() && tackle.fromBehind) offers.PHRASE_request(penalty ? PenaltyFromBehind : FoulFromBehind);
    offers.PHRASE_request(penalty ? PenaltyGiven : Foul);
    sayAndClose(offers);
    return true;
}

void offerWhenBallWasPlayed(PhraseOffers& offers, bool inDefence) {
    const bool won = tackle.ballState == TackledBall::Won;
    if (wasHard()) {
        offers.PHRASE_request(won ? HardTackleWins : HardTackleRemark);
        offers.PHRASE_request(HardTackle);
    } else if (tackle.result == TackleResult::Missed && inDefence) {
        offers.PHRASE_request(GoodDefending);
        offers.PHRASE_request(GoodDefendingRemark, None, commentary.strike.striker);
    } else if (tackle.result == TackleResult::Touched && won && inDefence) {
        offers.PHRASE_request(FineTackle);
    } else if (tackle.result == TackleResult::Touched && won && rnd() % 10 > 2) {
        // Outside the tackler's own third a clean win is mentioned only on rolls 3 to 9, seven in
        // ten. Inside it, the branch above makes its offer every time.
        offers.PHRASE_request(CleanTackle);
        offers.PHRASE_request(CleanTackleRemark);
    }
}

void sayFairTackle() {
    const MatchPlayer& target = *tackle.target;
    // During a shot the tackle earns neither points nor a line, so this comes before both.
    if (commentary.shotInFlight || commentary.strike.kind == StrikeKind::Shot) return;
    if (tackle.ballState == TackledBall::Won) {
        pointsOf(target).defence += 1;
        if (standsInOwnThird(target)) pointsOf(target).attack -= 1;
    }
    PhraseOffers offers(tackle.tackler);
    // Tested ahead of the gap, so a new injury is spoken of even straight after another tackle
    // line. A target who was already injured falls through to the ordinary lines.
    if (tackle.result == TackleResult::Severe && !tackle.targetWasInjured) {
        offers.PHRASE_request(Hurt, HurtRemark, &target);
        return sayAndClose(offers);
    }
    if (matchclock.ticks - commentary.lastTackleLine < kGapBetweenTackleLines) return;

    const bool inDefence = standsInOwnThird(*tackle.tackler);
    if (tackle.ballState != TackledBall::Untouched) {
        offerWhenBallWasPlayed(offers, inDefence);
    } else if (wasHard()) {
        offers.PHRASE_request(TookTheManRemark);
        offers.PHRASE_request(TookTheMan);
    } else if (ball.holder == &target) {
        if (tackle.bodyHit) offers.PHRASE_request(RidesChallenge, None, &target);
        if (inDefence) offers.PHRASE_request(DefenderBeatenRemark);
    }
    // The threshold is drawn anew for each hard tackle, from 10 to 14. With 12 on the count, draws
    // 0 to 2 pass, three in five; from 14 on it is certain.
    if (wasHard() && matchclock.periodindex > 0 && commentary.hardTackles >= 10 + static_cast<int32_t>(rnd() % 5))
        offers.PHRASE_request(RoughMatchRemark);
    // Closed here as well, since sayAndClose is skipped when there is nothing to offer.
    tackle.open = false;
    if (!offers.empty()) sayAndClose(offers);
}

void offerSendingOff(PhraseOffers& offers) {
    if (tackle.tackler->team->playerCount == kPlayersPerTeam) offers.PHRASE_request(DownToTen);
    if (narrowlyHolds(matchteams[0]) && (isLateInMatch() || inExtraTime()))
        offers.PHRASE_request(SentOff, SentOffRemark);
    if (tackle.decision >= TackleDecision::Fair)
        offers.PHRASE_request(tackle.decision == TackleDecision::Harsh ? ViolentFoul : BadFoul);
    offers.PHRASE_request(SentOff);
}

}  // namespace

void COMMENT_tacklebegin(const MatchPlayer& tackler, const MatchPlayer* target) {
    // Fields not named here return to their defaults, so no result, decision or penalty carries
    // over from the tackle before.
    if (!tackle.open && target)
        tackle = {.tackler = &tackler, .target = target, .targetWasInjured = target->isInjured()};
}

void COMMENT_tackleresult(TackleResult result) {
    tackle.result = result;
    commentary.hardTackles += wasHard();
}

// clang-format off
void COMMENT_tacklenoteA() { tackle.fromBehind = true; }
void COMMENT_tacklenoteB() { tackle.bodyHit = true; }
void COMMENT_tackleballstate(TackledBall state) { tackle.ballState = state; }
// clang-format on

void COMMENT_tackledecision(TackleDecision decision) {
    // The first decision other than None sticks until the record is replaced.
    if (tackle.decision == TackleDecision::None) tackle.decision = decision;
}

void COMMENT_tacklecard(TacklePenalty penalty) {
    tackle.penalty = penalty;
    if (penalty == TacklePenalty::None || !tackle.tackler) return;
    tackle.open = true;
    // Has to be worked out before this booking sets the Booked flag on him; afterwards a first
    // booking would pass for a second.
    tackle.secondBooking =
        penalty == TacklePenalty::Booking && tackle.tackler->attributes->attrflags.has(AttrFlag::Booked);
    if (tackle.secondBooking || penalty == TacklePenalty::SendingOff)
        ++commentary.stats[tackle.tackler->team->index].sentOff;
}

// Judges the finished tackle. Points and crowd come at once, but the words go one of three ways: a
// foul waits for the timer, a card stays pending for COMMENT_card, and a fair tackle is spoken of
// immediately. A goalkeeper's own tackle, or an unpunished one while a goalkeeper holds the ball,
// is passed over.
void COMMENT_tackle() {
    commentary.cardPending = false;
    const bool punished = tackle.penalty != TacklePenalty::None;
    if (!tackle.tackler || tackle.tackler->isGoalkeeper() || (!punished && ball.holder && ball.holder->isGoalkeeper()))
        return;
    const bool dived = tackle.tackler == tackle.target;
    // Only the player, the penalty and the open mark survive a dive. The new record is built in
    // full before it overwrites the one it reads from.
    if (dived)
        tackle = {.tackler = tackle.tackler,
                  .target = tackle.target,
                  .result = TackleResult::Won,
                  .penalty = tackle.penalty,
                  .open = tackle.open};

    pointsOf(*tackle.tackler).defence -= costToTackler();
    letCrowdJudge();
    if (tackle.penalty == TacklePenalty::Foul) return TIMER_add(sayFoul, 180);
    commentary.cardPending = punished;
    if (!punished && !dived) sayFairTackle();
}

// Clearing the pending mark first keeps a later COMMENT_cardpending from saying the same card
// twice.
void COMMENT_card() {
    commentary.cardPending = false;
    if (!tackle.tackler) return;
    PhraseOffers offers(tackle.tackler);
    const bool goesOff = tackle.secondBooking || tackle.penalty == TacklePenalty::SendingOff;
    // COMMENT_tacklecard has already counted this player, so the fifth sending-off in one team
    // matches here. It must precede the other branches, which would take the same card.
    if (goesOff && commentary.stats[tackle.tackler->team->index].sentOff == kTooManySentOff) {
        holdPhrases(false);
        commentary.finalLines = true;
        PHRASE_play(Abandoned, tackle.tackler);
    } else if (tackle.secondBooking) {
        offers.PHRASE_request(SecondBooking);
    } else if (goesOff) {
        offerSendingOff(offers);
    } else if (tackle.penalty == TacklePenalty::Booking) {
        offers.PHRASE_request(Booked, tackle.decision >= TackleDecision::Fair ? BookedRemark : None);
    }
    sayAndClose(offers);
}

void COMMENT_cardpending() {
    if (commentary.cardPending) COMMENT_card();
}
