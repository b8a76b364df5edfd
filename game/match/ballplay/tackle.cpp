/*
 * Settles what comes of a challenge that reaches an opponent, where the ball runs loose after one,
 * and how a dive is played out. A challenge is judged by percentage draws against the row of the
 * challenger's action variant, and the result drives the knock to both players, the foul report
 * and the opponent's fall. A dive goes through its own steps and may earn a foul through the same
 * RULES calls. Both act only on what is in open play when fouls are concerned.
 */
#include "game/match/ballplay/tackle.h"

#include <algorithm>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/approach.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/strike.h"
#include "game/match/host.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/rules.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kContactRange = 80;
constexpr int32_t kTripsBelow = 58;  // a higher contact pushes him over instead
constexpr uint8_t kHardKnock = 5;
constexpr uint8_t kLightKnock = 4;

int32_t drawPercent() {
    return matchrandom() % 100;
}

int32_t TACKLE_reactiondelay(const MatchPlayer& player) {
    // Each level of skill14 short of kSkillLevels adds 3 to a base of 10, so four levels short
    // gives 22.
    return 3 * (kSkillLevels - player.attributes->skill14) + 10;
}

FoulKind drawVerdict(const ChallengeMove& row) {
    using enum FoulKind;
    constexpr std::array kVerdicts = {Unseen, Bookable, Serious, Booking, SendingOff};
    // The row's shares are taken off the draw in turn. With shares of 10 and 5, a draw of 12
    // leaves 2 after Unseen and -3 after Bookable, so it is Bookable. What the shares leave of the
    // hundred is Plain.
    int32_t draw = drawPercent();
    for (size_t verdict = 0; verdict < kVerdicts.size(); ++verdict) {
        draw -= row.verdict[verdict];
        if (draw < 0) return kVerdicts[verdict];
    }
    return Plain;
}

FoulKind judgeContact(const MatchPlayer& challenger, const ChallengeMove& row, bool onHoldingKeeper) {
    FoulKind kind = drawVerdict(row);
    if (onHoldingKeeper) {
        kind = FoulKind::SendingOff;
        COMMENT_tackleresult(TackleResult::Missed);
    }
    if (row.approach == ChallengeApproach::Behind) COMMENT_tacklenoteA();
    const bool grave = kind == FoulKind::Serious || kind == FoulKind::SendingOff || kind == FoulKind::Booking;
    // A goalkeeper who challenges is spared the grave verdicts, even the one forced by a holding
    // keeper; Unseen and Bookable stand.
    return challenger.isGoalkeeper() && grave ? FoulKind::Plain : kind;
}

// A dive is likelier to fool the referee when the opponent is close, and much less so in a penalty area.
bool diveConvinces(const MatchPlayer& diver, const MatchPlayer& opponent) {
    constexpr int32_t kPlausibleWithin = 144;
    constexpr int32_t kTouching = 48;
    const int32_t distance = vectorwithlength(opponent.pos(), diver.pos()).length;
    if (distance >= kPlausibleWithin) return false;
    // Within 48 this always passes; at 96 about half the draws do. An opponent who is himself
    // challenging skips the test. The max avoids a division by zero when both stand on one spot.
    if (opponent.action != ACT_CHALLENGE && matchrandom() % std::max(distance, 1) >= kTouching) return false;
    return (matchrandom() & (PITCH_inpenaltyarea(diver.pos()) ? 7 : 1)) == 0;
}

void appealForFoul(MatchPlayer& diver) {
    MatchPlayer* const opponent = diver.team->opponents->chaser;
    if (!inOpenPlay() || !opponent) return;
    // With this rule on, the dive need not convince, but it still needs open play and an opposing
    // chaser.
    const bool alwaysGiven = ruleIsOn(kRuleFoulVariant);
    if (!alwaysGiven && !diveConvinces(diver, *opponent)) return;
    const FoulKind kind = (matchrandom() & 15) == 0 ? FoulKind::Serious : FoulKind::Plain;
    RULES_reportfoul(kind, opponent, &diver, diver.pos(), false);
    RULES_event(RulesEvent::Foul, diver.team->index);
    if (!alwaysGiven) COMMENT_tackle();
}

void goToGround(MatchPlayer& diver) {
    constexpr std::array kPlayfulDives = {MoveId::Trip, MoveId::TheatricalDive, MoveId::DivingHeader};
    STRIKE_cancel(diver.pendingstrike);
    BALL_release(diver);
    COMMENT_tacklebegin(diver, &diver);
    if (ruleIsOn(kRuleChallengeVariant)) {
        ANIM_playmove(diver.anim, kPlayfulDives[matchrandom() % kPlayfulDives.size()], {}, diver.mover.heading);
    } else {
        appealForFoul(diver);
        ANIM_playmove(diver.anim, MoveId::TheatricalDive, {}, diver.mover.heading);
        SFX_tacklefull(diver.pos());
    }
    diver.team->passTarget = diver.team->opponents->passTarget = nullptr;
}

}  // namespace

// A keeper who has gone from holding into his kick still counts as holding while he has the ball.
bool TACKLE_keeperholds(const MatchPlayer& player) {
    return player.team->goalkeeper == &player && ball.holder == &player &&
           (ball.isHeld() || (player.action == ACT_KICK && player.prevaction == ACT_KEEPER_HOLD));
}

// A low contact trips him along his own heading; from 58 up he is pushed away from the challenger.
// On the same spot there is no such direction, so the heading serves again.
int32_t TACKLE_falldirection(const MatchPlayer& challenger, const MatchPlayer& opponent, int32_t height) {
    if (height < kTripsBelow || onGround(challenger.pos()) == onGround(opponent.pos())) return opponent.mover.heading;
    return vectordirection(challenger.pos(), opponent.pos());
}

void TACKLE_contact(MatchPlayer& challenger, MatchPlayer& opponent, Vec3 point) {
    if (!inOpenPlay()) return;
    // Set before the range and the outcome are tested, so even a challenge that misses delays him.
    opponent.thinkdelay = TACKLE_reactiondelay(opponent);
    const bool onHoldingKeeper = TACKLE_keeperholds(opponent);
    if (!onHoldingKeeper && vectordistance(opponent.pos(), point) > kContactRange) return;

    const ChallengeMove& row = CHAL_row(challenger.actionvariant);
    const int32_t outcome = drawPercent();
    // With chances of 30 to miss and 50 to touch, draws 0 to 29 miss, 30 to 79 touch and 80 to 99
    // win. A holding keeper cannot be missed: a low draw counts as touched.
    if (outcome < row.chanceMiss && !onHoldingKeeper) return COMMENT_tackleresult(TackleResult::Missed);
    const bool won = outcome >= row.chanceMiss + row.chanceTouched;
    COMMENT_tackleresult(won ? TackleResult::Won : TackleResult::Touched);
    const MoveId fall = won ? row.victimMoveWon : row.victimMoveTouched;
    if (fall == MoveId::None) return;

    const bool hard = !opponent.isGoalkeeper() && drawPercent() < (won ? row.chanceHard : 0);
    const int32_t facing = TACKLE_falldirection(challenger, opponent, CHAL_contactheight(challenger.actionvariant));
    const uint8_t knock = hard ? kHardKnock : kLightKnock;
    PLAYER_turnhook(opponent, vectordirection(challenger.pos(), opponent.pos()), knock);
    PLAYER_turnhook(challenger, vectordirection(opponent.pos(), challenger.pos()), knock);

    RULES_reportfoul(judgeContact(challenger, row, onHoldingKeeper), &challenger, &opponent, opponent.pos(), hard);
    PLAYER_setaction(opponent, hard ? ACT_FALL : ACT_GET_UP, {.first = static_cast<int32_t>(fall), .second = facing});
    // The event follows only if, after the report, the foul record names this opponent as the
    // victim.
    if (foulrecord.offender && foulrecord.victim == &opponent) {
        RULES_event(RulesEvent::Foul, foulrecord.offender->team->opponents->index);
    }
    SFX_tackle(challenger.pos());
}

Vec3 TACKLE_loosepoint(const MatchPlayer& challenger, const Vec3& moveEnd) {
    // At least 1, so that the remainder is defined and the best tackler gets no stray. A shortfall
    // of 4 gives 0, 8, 16 or 24.
    const int32_t clumsiness = std::max(kSkillLevels - challenger.attributes->skill11, 1);
    const int32_t stray = 8 * (matchrandom() % clumsiness);
    const Vec3 from = onGround(ball.position);
    if (CHAL_row(challenger.actionvariant).moveFlags.has(ChallengeTrait::BallFollowsLeg)) {
        // The leg's velocity is relative to the move, so the challenger's facing is added to get a
        // direction on the pitch.
        const Vec3 swing = ANIM_contactvelocity(challenger.anim.move(), ContactSide::Before);
        return pointatangle(from, 112 + stray, foldangle(vectorangle(swing.x, swing.z) + challenger.anim.facing));
    }
    const PlanarVector slide = vectorbearing(challenger.pos(), moveEnd);
    return pointatangle(from, slide.length + 48 + stray, slide.angle);
}

// Moves on at most one step a call: the fall starts on the first, he lies until the move has
// ended, and the action ends on the call after that.
void ACT_DIVE_handler(MatchPlayer& player) {
    enum DiveStep : int32_t { Dive, Lie, Rise };
    if (player.actionstep == Dive) {
        PLAYER_setstep(player, Lie);
        goToGround(player);
    } else if (player.actionstep == Rise) {
        PLAYER_moveto(player, player.pos());
        PLAYER_endaction(player);
    } else if (player.anim.moveEnded()) {
        PLAYER_setstep(player, Rise);
    }
}
