/*
 * Records an offence, decides how bad it was and whether the referee saw it, and later picks the
 * card. RULES_reportfoul() fills the shared foulrecord, and RULES_judgefoul() reads it afterwards,
 * so the report must come first. In between, the kind may be lowered to Plain or Unseen, or set
 * outright for a charge on a goalkeeper. Chance enters at several points through matchrandom(),
 * weighted by the strictness setting.
 */
#include "game/match/rules/foul.h"

#include <algorithm>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/host.h"
#include "game/match/player/body.h"
#include "game/match/rules/rules.h"

namespace {

// Draws of 0 to 39 are light, 40 to 69 medium and 70 to 99 severe.
constexpr int32_t kLightBelow = 40;  // of a draw out of 100
constexpr int32_t kMediumBelow = 70;
// A see rate is the range of the draw that must fall below the strictness, so the lower rate makes
// a foul easier to see: a strictness of 20 notices 20 in 100 ordinary fouls but 40 in 100 severe
// ones.
constexpr int32_t kOrdinarySeeRate = 100;
constexpr int32_t kSevereSeeRate = 50;

// The share, out of 2048, of seen fouls that lose their chance of a card. Short matches would otherwise have few.
constexpr int32_t kLeniencyAtFullLength = 1600;
constexpr int32_t kLeniencyPerMinute = 31;
constexpr int32_t kFullHalfMinutes = 45;

int32_t strictness() {
    return static_cast<int32_t>(matchsettings.refereestrictness);
}

bool holdsBallInHands(const MatchPlayer* player) {
    return player && player->isGoalkeeper() && ball.holder == player && ball.isHeld();
}

// Also called without a victim, which clears the injured player of an earlier foul. One who is
// injured already is recorded but not counted again.
void injure(MatchPlayer* victim) {
    foulrecord.injured = victim;
    if (!victim || victim->isInjured()) return;
    PLAYER_setlimping(*victim);
    ++victim->team->injuries;
    ++victim->team->injuredonpitch;
}

// In training, or with injuries switched off, the result is Light whatever the draw: 85 would
// otherwise be severe and injure the victim.
FoulSeverity weighContact(MatchPlayer* victim) {
    const int32_t draw = matchrandom() % 100;
    COMMENT_tackleresult(TackleResult::Won);
    const bool harmless = draw < kLightBelow || inTraining() || !ruleIsOn(kRuleInjuries);
    if (harmless || draw < kMediumBelow) {
        COMMENT_tackleresult(TackleResult::Won);
        return harmless ? FoulSeverity::Light : FoulSeverity::Medium;
    }
    COMMENT_tackleresult(TackleResult::Severe);
    injure(victim);
    return FoulSeverity::Severe;
}

// Needs the kind, offender and victim in the record already. With no position and nobody involved,
// the former position stays. It is a penalty only inside the area at the offender's own end,
// tested after clamping to the pitch.
void locate(std::optional<Vec3> position) {
    FoulRecord& foul = foulrecord;
    const MatchPlayer* const involved = foul.victim ? foul.victim : foul.offender;
    foul.position = onGround(position.value_or(involved ? involved->pos() : foul.position));
    PITCH_clamp(foul.position);
    foul.penalty = foul.kind != FoulKind::Unseen && foul.offender && PITCH_inpenaltyarea(foul.position) &&
                   PITCH_inownhalf(foul.offender->team->side, foul.position.z);
}

bool isChargeOnKeeper() {
    const MatchPlayer* const offender = foulrecord.offender;
    const MatchPlayer* const victim = foulrecord.victim;
    return victim && victim->isGoalkeeper() && victim->team->goalkeeper == victim && offender &&
           !offender->isGoalkeeper();
}

// False when it is left to the referee's eye like any other foul.
bool punishChargeOnKeeper() {
    // Set here because a true result skips showToReferee(), and drawCard() would otherwise use the
    // rate of an earlier foul.
    foulrecord.seeRate = kOrdinarySeeRate;
    if (!holdsBallInHands(foulrecord.victim)) {
        // Three of the four values lead to a booking, the fourth to a sending-off.
        foulrecord.kind = (matchrandom() & 3) != 0 ? FoulKind::Booking : FoulKind::SendingOff;
        COMMENT_tackledecision(TackleDecision::Fair);
        return true;
    }
    if (inOpenPlay() && !inTraining() && strictness() == 0) {
        foulrecord.kind = FoulKind::Plain;
        return false;
    }
    foulrecord.kind = FoulKind::SendingOff;
    COMMENT_tackledecision(TackleDecision::Harsh);
    return true;
}

bool refereeNotices() {
    return matchrandom() % foulrecord.seeRate < strictness();
}

// With halves of 45 minutes 1600 of 2048 draws are lenient, about 78%; with halves of 5 minutes it
// is 1600 - 31 * 40 = 360, about 18%. Longer halves count as 45.
bool refereeIsLenient() {
    const auto minutes = static_cast<int32_t>(std::min<uint32_t>(matchsettings.halflength, kFullHalfMinutes));
    return (matchrandom() & 0x7FF) < kLeniencyAtFullLength - kLeniencyPerMinute * (kFullHalfMinutes - minutes);
}

// Can only soften the kind: an unnoticed foul becomes Unseen, and a noticed one may drop to Plain,
// which earns no card.
void showToReferee() {
    const bool severe = foulrecord.victim && foulrecord.severity == FoulSeverity::Severe;
    if (severe) COMMENT_tackledecision(TackleDecision::Harsh);
    foulrecord.seeRate = severe ? kSevereSeeRate : kOrdinarySeeRate;
    if (!refereeNotices()) {
        foulrecord.kind = FoulKind::Unseen;
        COMMENT_tackledecision(TackleDecision::Lenient);
    } else if (foulrecord.kind != FoulKind::Plain && refereeIsLenient()) {
        foulrecord.kind = FoulKind::Plain;
        COMMENT_tackledecision(TackleDecision::Fair);
    }
}

// A foul on a goalkeeper with the ball in his hands is given even if it went unseen or the
// strictness is 0, so that test comes first. The check for an offender also protects decideCard(),
// which uses him without asking.
bool foulIsGiven() {
    if (!inOpenPlay() || inTraining() || !foulrecord.offender) return false;
    if (holdsBallInHands(foulrecord.victim)) return true;
    return foulrecord.victim && strictness() != 0 && foulrecord.kind != FoulKind::Unseen;
}

Card drawCard() {
    // A second draw at the foul's own rate, which picks the harder card for Bookable and Serious.
    // Zero is tested first because refereeNotices() divides by the rate.
    const bool strict = foulrecord.seeRate == 0 || refereeNotices();
    switch (foulrecord.kind) {
        case FoulKind::Bookable:
            COMMENT_tackledecision(TackleDecision::Lenient);
            return strict ? Card::Yellow : Card::None;
        case FoulKind::Serious: COMMENT_tackledecision(TackleDecision::Fair); return strict ? Card::Red : Card::Yellow;
        case FoulKind::SendingOff: COMMENT_tackledecision(TackleDecision::Harsh); return Card::Red;
        case FoulKind::Booking: return Card::Yellow;
        default: return Card::None;
    }
}

Card decideCard() {
    const FoulKind kind = foulrecord.kind;
    if (kind == FoulKind::Offside || !ruleIsOn(kRuleCards) || foulrecord.offender->isGoalkeeper() ||
        strictness() == 0) {
        if (kind != FoulKind::Offside && kind != FoulKind::Plain) COMMENT_tackledecision(TackleDecision::Fair);
        return Card::None;
    }
    const Card card = kind == FoulKind::Plain ? Card::None : drawCard();
    EVLOG_foul();
    return card;
}

TacklePenalty penaltyFor(Card card) {
    if (card == Card::None) return TacklePenalty::Foul;
    return card == Card::Yellow ? TacklePenalty::Booking : TacklePenalty::SendingOff;
}

}  // namespace

void RULES_reportfoul(FoulKind kind, MatchPlayer* offender, MatchPlayer* victim, std::optional<Vec3> position,
                      bool contact) {
    const PlayState state = enginestate.playstate;
    // While an earlier offence is being dealt with, a new one must not overwrite its record.
    if (state == PlayState::Foul || state == PlayState::Offence || RULES_isrestartphase5()) return;
    foulrecord.kind = kind;
    foulrecord.offender = offender;
    foulrecord.victim = victim;
    foulrecord.offenderSlot = offender ? offender->controlSlot : nullptr;
    foulrecord.victimSlot = victim ? victim->controlSlot : nullptr;
    foulrecord.severity = contact ? weighContact(victim) : FoulSeverity::NoContact;
    locate(position);

    // Neither kind goes before the referee's eye: Unseen stays as it is, and decideCard() gives no
    // card for Offside.
    if (kind == FoulKind::Unseen || kind == FoulKind::Offside) return;
    if (isChargeOnKeeper() && punishChargeOnKeeper()) return;
    showToReferee();
}

bool RULES_judgefoul() {
    // Cleared first, so that a foul that is not given does not keep the card of the one before.
    foulrecord.card = Card::None;
    if (!foulIsGiven()) {
        if (strictness() == 0 && foulrecord.kind != FoulKind::Unseen) COMMENT_tackledecision(TackleDecision::Lenient);
        COMMENT_tacklecard(TacklePenalty::None);
        return false;
    }
    foulrecord.card = decideCard();
    COMMENT_tacklecard(penaltyFor(foulrecord.card));
    return true;
}
