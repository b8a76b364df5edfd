// Runs at goal, and the shots that do not go in: blocked, saved, off the frame or off target.

#include <array>
#include <cstdlib>
#include <utility>

#include "game/audio/commentary/crowd_logic.h"
#include "game/audio/commentary/phrase_player.h"
#include "game/audio/commentary/state.h"
#include "game/data/ids.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/searches.h"
#include "game/match/rules/shootout.h"
#include "lib/cmn/core/random.h"

namespace {

using enum Phrase;

// The ball's speed carries 16 fraction bits, so this stands for 27 whole units. The run test below
// uses the same scale.
constexpr int32_t kFierce = 27 << 16;
constexpr int32_t kFirmlyHit = 8 << 16;
// offerParry measures this to the goal line, sayWideShot to the middle of the goal.
constexpr int32_t kLongRange = 1680;
constexpr int32_t kFarthestWideShot = 2400;  // from the goal; a shot from farther out is not remarked on
constexpr int32_t kCloseInRange = 400;       // from the goal line

// How far past a post a miss may go and still be narrow, and then merely wide; farther is far wide.
struct WideMarks {
    // Both limits are inclusive and count from the post, not from the centre of the goal.
    int32_t narrow;
    int32_t fair;
};
constexpr WideMarks kCloseInMarks = {48, 96};
constexpr WideMarks kInTheAreaMarks = {64, 160};
constexpr WideMarks kOutsideTheAreaMarks = {80, 192};
constexpr WideMarks kAwkwardMarks = {80, 240};

// The same record that COMMENT_onstrike fills. Retiring its striker here also ends the waiting
// clearance watches and keeps COMMENT_onreceive from judging a pass.
StrikeRecord& strike = commentary.strike;

// The player is kept as the previous striker so that checkShootOutMiss can still find the taker
// after a save, a block or the woodwork.
void retireStriker() {
    strike.previousStriker = std::exchange(strike.striker, nullptr);
}

bool kickDecidesShootOut() {
    // While this holds, the functions for a saved or missed kick only note how it ended, and
    // endOfShootOut chooses the words from that note.
    return inShootOut() && shootout.flags.has(ShootoutFlag::Decided, ShootoutFlag::MustScore);
}

bool keeperTouchedLast() {
    return ball.lastholder && ball.lastholder->isGoalkeeper();
}

int32_t rangeOf(const MatchPlayer& striker) {
    // Measured straight up the pitch, so a shot from the corner of the pitch has almost no range.
    return std::abs(opposingGoalLine(*striker.team) - strike.from.z);
}

// From the middle of the goal line, so that a shot from out wide counts as longer than one from straight in front.
int32_t distanceFromGoal(const MatchPlayer& striker) {
    return vectordistance(strike.from, Vec3{0, 0, opposingGoalLine(*striker.team)});
}

// Saves.

enum class Hold { Easy, Firm, Fine };

// A keeper may also report a save as one that only pushes the ball away, as a parry with no loose kick before it is.
constexpr auto kPushWithoutLooseKick = static_cast<SaveType>(static_cast<int32_t>(SaveType::CatchWithoutLooseKick) + 1);

// COMMENT_onkeepersave builds one of these for each save that it goes on to judge, and the points,
// the phrases and the crowd are all decided from it. It refers to the two players without owning
// them.
struct Save {
    const MatchPlayer& keeper;
    const MatchPlayer& striker;
    SaveType type;
    Hold hold;
    bool wasShot;                // and not from a corner
    bool reportedPlain = false;  // the keeper said that it only gathered or only pushed the ball away

    bool isCatch() const { return type == SaveType::Catch || type == SaveType::Gather; }
    // Without a shot, a catch that is not a fine one only gathers the ball, and a parry only pushes it away.
    bool onlyGathers() const { return type == SaveType::Catch && (reportedPlain || (!wasShot && hold != Hold::Fine)); }
    bool onlyPushesAway() const { return type == SaveType::Parry && (reportedPlain || !wasShot); }
    bool isParry() const {
        return type == SaveType::TipOver || type == SaveType::Parry || type == SaveType::DivingCatch;
    }
    // A fine hold counts as a stopped shot even when the ball came in from the wing, unless the
    // keeper reported it as plain.
    bool ofCross() const { return (reportedPlain || hold != Hold::Fine) && isCrossIntoBox(striker, keeper, 2); }
    uint32_t count() const { return keeper.team->attributes().saves; }
    bool sheetIsClean() const { return matchlog.score[1 - keeper.team->index] == 0; }
    bool isFirst() const {
        // Both the commentary's own count and the team's must stand at one, no goal may have been
        // let in, and at least eight minutes must have been played.
        return commentary.stats[keeper.team->index].saves == 1 && count() == 1 && sheetIsClean() &&
               gameSeconds() >= 480;
    }
    bool isOneOfMany() const { return matchclock.periodindex > 0 && count() > 3 && sheetIsClean(); }
};

SoundEffect soundOf(SaveType type) {
    switch (type) {
        case SaveType::Catch:
        case SaveType::Gather:
        case SaveType::CatchWithoutLooseKick: return SoundEffect::Catch;
        case SaveType::Block: return SoundEffect::BallTaken;
        case SaveType::RushDive:
        case SaveType::Claim:
        case SaveType::WithoutHands: return SoundEffect::FirstTouch;
        default: return SoundEffect::Parry;
    }
}

CrowdReaction cheerFor(const MatchPlayer& keeper) {
    return keeper.team->index == 1 ? CrowdReaction::AwaySave : CrowdReaction::HomeSave;
}

struct SavePoints {
    int32_t keeper;
    int32_t striker;
};

// The points a saved shot earns, by kind of save (a row for each up to a rushing dive), for a shot held easily,
// firmly or finely and for a cross. A clean catch is the keeper's best; a block or a cross asks less of him.
constexpr std::array<std::array<SavePoints, 4>, 7> kSavePoints = {{
    {{{4, 3}, {4, 3}, {4, 3}, {3, 2}}},  // tipped over
    {{{4, 3}, {4, 3}, {4, 3}, {3, 2}}},  // parried
    {{{5, 0}, {6, 2}, {7, 3}, {6, 2}}},  // caught
    {{{4, 3}, {4, 3}, {4, 3}, {3, 2}}},  // a diving catch
    {{{4, 3}, {4, 3}, {4, 3}, {3, 2}}},  // gathered
    {{{3, 2}, {3, 2}, {3, 2}, {3, 2}}},  // blocked
    {{{3, 0}, {3, 0}, {3, 0}, {3, 0}}},  // a rushing dive
}};
// The three values of Hold index columns 0 to 2, so crosses take the one after them.
constexpr size_t kCrossColumn = 3;
constexpr int32_t kTellingSaveBonus = 7;

void awardSavePoints(const Save& save) {
    // This test guards the table: its rows follow the order of SaveType and end at the rushing
    // dive, so a later type has no row.
    if (save.type > SaveType::RushDive || save.onlyGathers() || save.onlyPushesAway()) return;
    const size_t column = save.ofCross() ? kCrossColumn : static_cast<size_t>(save.hold);
    SavePoints points = kSavePoints[static_cast<size_t>(save.type)][column];
    // A save counts for more late in a close match, or in extra time; a block or a rushing dive does not.
    if (save.type <= SaveType::Gather && ((isLateInMatch() && narrowlyHolds(*save.keeper.team)) || inExtraTime()))
        points.keeper += kTellingSaveBonus;
    // A fine catch of a shot earns 7 and 3 by the table. Late in a match that his side narrowly
    // holds, the keeper gets 14 and the striker still 3.
    pointsOf(save.keeper).defence += points.keeper;
    pointsOf(save.striker).attack += points.striker;
}

void sayPenaltySave(const MatchPlayer& keeper, bool easy) {
    if (kickDecidesShootOut()) {
        // The kick is only noted here, since the line about it belongs to the end of the
        // shoot-out.
        commentary.lastKick = ShootOutKickResult::Saved;
        return;
    }
    // Until the next strike this silences hitWoodwork and COMMENT_shotmisscheck, so that a saved
    // penalty is not told of again as a miss.
    commentary.keeperHolds = true;
    CROWD_react(easy ? CrowdReaction::RoutineSave : cheerFor(keeper));
    offerPhrase(easy ? EasyPenaltySave : PenaltySave, None, &keeper);
}

bool afterSetPiece() {
    return TOUCHLOG_was(2, nullptr, {TouchKind::SetPiece});
}

void offerPraise(PhraseOffers& offers, const Save& save, Phrase phrase, Phrase remark) {
    // After a set piece the plain good save loses its follow-up; other phrases keep theirs.
    offers.PHRASE_request(phrase, phrase == GoodSave && afterSetPiece() ? None : remark);
    // The clean sheet is put before the power of the shot, so a keeper with many saves does not
    // get the line about a fierce shot from here.
    if (save.isOneOfMany()) {
        offers.PHRASE_request(phrase, CleanSheetRemark);
    } else if (ball.speed >= kFierce) {
        offers.PHRASE_request(FierceShot, None, strike.striker);
    }
}

// Each of these three is true for a real save.
bool offerCatch(PhraseOffers& offers, const Save& save) {
    // A ball that was merely gathered is settled first, so it cannot reach the lines for real
    // saves.
    if (save.onlyGathers()) {
        save.ofCross() ? offers.PHRASE_request(CrossTaken, CrossTakenRemark) : offers.PHRASE_request(Gathered);
        return false;
    }
    if (save.isFirst()) offers.PHRASE_request(FirstSave);
    if (save.ofCross()) {
        offers.PHRASE_request(CrossTaken, CrossTakenRemark);
    } else if (save.hold == Hold::Easy) {
        offers.PHRASE_request(EasyCatch);
    } else if (save.hold == Hold::Fine) {
        offerPraise(offers, save, FineSave, KeeperRemark);
    } else {
        // A shot from outside the final third, held without a fine save, is made light of instead
        // of praised.
        standsInFinalThird(save.striker) ? offerPraise(offers, save, GoodSave, GoodSaveRemark)
                                         : offers.PHRASE_request(NoTroubleRemark);
    }
    // An easy catch is routine and gives false, but a save of the Gather type counts as real even
    // when easy.
    return save.type == SaveType::Gather || save.hold != Hold::Easy;
}

bool offerParry(PhraseOffers& offers, const Save& save) {
    if (save.onlyPushesAway()) {
        offers.PHRASE_request(PushedAway);
        return false;
    }
    // A shot from far out adds a line that plays the save down, but the praise below is offered
    // beside it.
    if (rangeOf(save.striker) >= kLongRange || !standsInFinalThird(save.striker))
        offers.PHRASE_request(NoTroubleRemark);
    CROWD_react(CrowdReaction::Gasp);
    offers.PHRASE_request(FineSave, FineSaveRemark);
    offerPraise(offers, save, Parried, KeeperRemark);
    return true;
}

bool offerOtherSave(PhraseOffers& offers, const Save& save) {
    const bool holds = ball.holder == &save.keeper;
    if (save.type == SaveType::Block) {
        CROWD_react(CrowdReaction::Gasp);
        if (ball.speed >= kFierce) offers.PHRASE_request(FierceShot, None, strike.striker);
        // A ball that runs loose off the keeper is remembered, so that COMMENT_shotmiss does not
        // blame the striker for it and a later claim counts as a second attempt.
        if (!ball.holder && ball.lastholder == &save.keeper) commentary.keeperTouched = true;
        // A block is praised as a save when the keeper ends up with the ball, and told of as a
        // block when nobody has it.
        if (holds) offers.PHRASE_request(GoodSave, afterSetPiece() ? None : GoodSaveRemark);
        if (!ball.holder) offers.PHRASE_request(Blocked);
    } else if (save.type == SaveType::RushDive) {
        // Diving at a forward's feet is a real save whether or not the ball stays in his hands.
        if (holds) {
            offers.PHRASE_request(DivesAtFeet, DivesAtFeetRemark);
            if (save.isOneOfMany()) offers.PHRASE_request(DivesAtFeet, CleanSheetRemark);
            if (save.isFirst()) offers.PHRASE_request(FirstSave);
        }
        return true;
    } else if (save.type == SaveType::Claim && holds) {
        // No motion of the keeper's is told apart as a special catch, so only an earlier touch, a block or the frame
        // make a claim a second attempt.
        const bool rebounded = commentary.keeperTouched || commentary.blocked ||
                               commentary.woodwork != Woodwork::None || ball.lastholder == &save.keeper;
        offers.PHRASE_request(rebounded ? SecondAttempt : Claimed);
    }
    // Blocks, claims and the other types end here and get only the crowd's routine reaction.
    return false;
}

// True when his count of saves was said.
bool COMMENT_keepername(const Save& save) {
    const auto count = static_cast<int32_t>(save.count());
    // A count of one is news only if the commentary has counted one save too; higher counts pass
    // this part. A goal let in rules out the tally in either case.
    const bool countIsNews =
        (commentary.stats[save.keeper.team->index].saves == 1 || count != 1) && save.sheetIsClean();
    // An outfield player standing in goal is not named with a keeper's tally.
    if (count == 0 || save.keeper.info->nameId == kNoPlayerId || !prefersGoal(save.keeper)) return false;
    const bool named = audiohooks.speech.sayName(save.keeper.info->nameId, NameForm::Stitched);
    // The name has already been spoken by now, so false does not mean silence: the caller may go
    // on to play one of its own offers.
    if (!named || !countIsNews) return false;
    // Three saves give the third phrase of the first block and twelve the third phrase of the
    // second. From sixteen on one phrase serves for every count, so the offsets stay within their
    // blocks.
    PHRASE_play(count < 10   ? HasMadeOneSave + (count - 1)
                : count < 16 ? HasMadeTenSaves + (count - 10)
                             : HasMadeManySaves);
    return true;
}

void saySave(Save save) {
    PhraseOffers offers(&save.keeper);
    // The points were awarded before this call, by the original hold. Lowering it in this copy
    // makes the offers below treat the save as a firm one, beside the line about the long shot.
    if (!standsInFinalThird(save.striker) && save.hold == Hold::Fine) {
        offers.PHRASE_request(LongShotHeld, LongShotHeldRemark);
        save.hold = Hold::Firm;
    }
    const bool real = save.isCatch()   ? offerCatch(offers, save)
                      : save.isParry() ? offerParry(offers, save)
                                       : offerOtherSave(offers, save);
    // COMMENT_keepername speaks, so it stands last and is reached only when everything else allows
    // it. The flag's old value keeps the tally from being said for two saves running, and the draw
    // lets it through 30 times in 100.
    commentary.keeperNamedLast = !commentary.keeperNamedLast && real && standsInFinalThird(save.striker) &&
                                 rnd() % 100 < 30 && COMMENT_keepername(save);
    // When the tally has been said the collected offers are dropped, since they would tell of the
    // same save again.
    commentary.keeperNamedLast ? PHRASE_play(KeeperRemark) : offers.PHRASE_playbest();
    CROWD_react(real ? cheerFor(save.keeper) : CrowdReaction::RoutineSave);
}

// The frame, and misses.

void sayShootOutWoodwork(Woodwork part) {
    if (ballIsGoingIn()) return;
    CROWD_react(CrowdReaction::Gasp);
    // Set before the deciding kick is dealt with, so that COMMENT_shotmisscheck does not go on to
    // count the same kick as a miss.
    commentary.shotCommented = true;
    if (kickDecidesShootOut()) {
        commentary.lastKick = ShootOutKickResult::Missed;
        return;
    }
    // The taker was named as he stepped up, and the line is his whether or not the kick is still his strike.
    PhraseOffers offers(commentary.holder);
    offers.PHRASE_request(HitsTheFrame);
    offers.PHRASE_request(part == Woodwork::Post ? PostRemark : HitsTheBar);
    offers.PHRASE_playbest();
}

void sayWoodwork(Woodwork part) {
    // If the strike has been retired, the last kicker stands in for him, but only while the ball
    // still moves faster than 8 units. A slow rebound is nobody's shot.
    const MatchPlayer* const striker = strike.striker            ? strike.striker
                                       : ball.speed > kFirmlyHit ? ball.kicker
                                                                 : nullptr;
    if (ballIsGoingIn()) {
        // Only a ball that goes in off the frame is noted. The note keeps COMMENT_shotmisscheck
        // quiet and is one sign of a rebound for a keeper's claim.
        commentary.woodwork = part;
        return;
    }
    if (!striker) return;
    commentary.shotCommented = true;
    CROWD_react(CrowdReaction::Gasp);
    pointsOf(*striker).attack += 2;
    PhraseOffers offers(striker);
    offers.PHRASE_request(HitsTheFrame);
    // A penalty against the frame offers the general line alone.
    if (!TOUCHLOG_was(1, striker, {TouchKind::Penalty}))
        offers.PHRASE_request(part == Woodwork::Post ? PostRemark : HitsTheBar);
    offers.PHRASE_playbest();
}

void hitWoodwork(Woodwork part) {
    // A score remark still due means that a goal has just been scored, so the frame is passed
    // over. The shotCommented test keeps a ball that strikes the frame twice from being told of
    // twice.
    if (!inOpenPlay() || commentary.shotCommented || commentary.keeperHolds || commentary.scoreRemarkDue || ball.holder)
        return;
    inShootOut() ? sayShootOutWoodwork(part) : sayWoodwork(part);
    retireStriker();
}

void gaspIfNearGoal(const MatchPlayer* attacker) {
    // Meant for a ball that goes out near the goal with no shot to judge: it must leave within the
    // width of the penalty area, off a player in the opposing half.
    if (attacker && inOpenPlay() && !isWiderThanArea(ball.outposition) && !standsInOwnHalf(*attacker))
        CROWD_react(CrowdReaction::Gasp);
}

void sayMissedPenalty(const MatchPlayer& taker) {
    // A ball that left between the posts can only have missed by going over.
    offerPhrase(std::abs(ball.outposition.x) <= pitch.goalhalfwidth ? PenaltyOver : PenaltyWide, PenaltyMissedRemark,
                &taker);
}

enum class Miss { Narrow, Wide, FarWide, FromClose, Over };

Miss classOfMiss(const MatchPlayer& striker) {
    const int32_t wide = std::abs(ball.outposition.x) - pitch.goalhalfwidth;
    const int32_t across = std::abs(strike.from.x);
    const int32_t range = rangeOf(striker);
    // Zero or less means that the ball crossed the line between the posts, so it went over,
    // however near the shot was.
    if (wide <= 0) return Miss::Over;
    // Comes before the marks are chosen: from straight in front and nearer than the penalty spot,
    // a miss past the post is a bad one by any distance.
    if (range < pitch.penaltyspotdistance && across < pitch.goalhalfwidth) return Miss::FromClose;

    // The marks widen as the shot's difficulty grows: close in, in the box, outside it, and from afar or a tight angle.
    const bool awkward = !standsInFinalThird(striker) || range <= pitch.goalareadepth;
    // The first test that fits decides. From inside the area, beyond the close-in case, 60 past
    // the post is narrow, 100 is wide and 161 is far wide.
    const WideMarks& marks = range <= kCloseInRange && across < pitch.goalareahalfwidth ? kCloseInMarks
                             : inOpposingPenaltyArea(*striker.team, strike.from)        ? kInTheAreaMarks
                             : awkward                                                  ? kAwkwardMarks
                                                                                        : kOutsideTheAreaMarks;
    const auto [narrow, fair] = marks;
    return wide <= narrow ? Miss::Narrow : wide <= fair ? Miss::Wide : Miss::FarWide;
}

void sayWideShot(const MatchPlayer& striker) {
    // Both tables are indexed by Miss and must keep its order. Over has no entry and is handled in
    // its own branch.
    constexpr Phrase kLines[] = {JustWide, Wide, FarWide, MissedFromClose};
    constexpr int32_t kPoints[] = {1, -1, -3, -3};
    if (distanceFromGoal(striker) > kFarthestWideShot) return;
    Miss miss = classOfMiss(striker);
    // The crowd reacts to how near the post the ball went, before its height makes the miss worse.
    if (miss != Miss::FarWide) CROWD_react(CrowdReaction::Gasp);
    const bool high = ball.outposition.y > pitch.goalheight + 32;
    // A ball more than 32 above the bar is moved one step down, so a narrow miss becomes a wide
    // one. The comparison relies on the order of Miss to leave FromClose and Over as they are.
    if (high && miss <= Miss::Wide) miss = miss == Miss::Narrow ? Miss::Wide : Miss::FarWide;

    // A header that a keeper touched last would also count, but a keeper's touch has already silenced the miss.
    const bool headed = TOUCHLOG_was(1, &striker, {TouchKind::HeadedOn, TouchKind::Header, TouchKind::HeadedClear});
    PhraseOffers offers(&striker);
    if (miss == Miss::Over) {
        offers.PHRASE_request(headed ? HeaderOver : high ? FarOver : JustOver);
        // The sum is 1 for a kick that was just over, and 0 for a header or a high ball.
        pointsOf(striker).attack += !headed && !high;
    } else {
        offers.PHRASE_request(headed ? HeaderWide : kLines[static_cast<size_t>(miss)]);
        pointsOf(striker).attack += kPoints[static_cast<size_t>(miss)];
    }

    const MatchTeam& team = *striker.team;
    const MatchPlayer* const lastDefender = team.opponents->lastDefender;
    // In the area and level with the last defender or beyond him, the striker had only the goal
    // before him, so the reproach is offered.
    if (inOpposingPenaltyArea(team, striker.pos()) && lastDefender &&
        depthFor(team, striker.pos() - lastDefender->pos()) >= 0) {
        offers.PHRASE_request(ShouldHaveScoredRemark);
    }
    // After a corner a long shot is not put down to trying from far out.
    if (distanceFromGoal(striker) >= kLongRange && !TOUCHLOG_was(2, nullptr, {TouchKind::Corner}))
        offers.PHRASE_request(TriedFromFar);
    if (miss == Miss::Narrow && matchclock.periodindex > 0 && narrowlyHolds(*team.opponents))
        offers.PHRASE_request(NearlyTheGoalTheyNeed);
    if (miss == Miss::Narrow && strike.kind == StrikeKind::Overhead && !standsInFinalThird(striker))
        offers.PHRASE_request(SpectacularTry);
    offers.PHRASE_playbest();
}

void COMMENT_shotmiss(const MatchPlayer& striker) {
    // The argument refers to the player and not to the record, so it stays valid. The strike is
    // retired even when nothing is said below.
    retireStriker();
    commentary.shotInFlight = false;
    const bool penalty = TOUCHLOG_was(1, &striker, {TouchKind::Penalty});
    // A ball that a keeper or a blocker has touched is not the striker's miss. A penalty is let
    // through whatever third its taker stands in.
    if (!inOpenPlay() || commentary.keeperTouched || commentary.blocked || striker.isGoalkeeper() ||
        (!penalty && standsInOwnThird(striker)))
        return;
    // The ball must have gone out within half the distance from the centre to the touchline, and
    // not after lying loose for more than 150 ticks.
    if (std::abs(ball.outposition.x) > pitch.halfwidth / 2 || commentary.looseTicks > 150 || keeperTouchedLast())
        return;
    // A penalty has its own lines and costs 15 points, so it must not reach the ordinary
    // judgement.
    if (!penalty) return sayWideShot(striker);
    gaspIfNearGoal(&striker);
    pointsOf(striker).attack -= 15;
    sayMissedPenalty(striker);
}

void checkShootOutMiss() {
    // A save or a block may already have retired the strike, in which case the taker is found as
    // the previous striker.
    const MatchPlayer* const taker = strike.striker ? strike.striker : strike.previousStriker;
    const bool beyondTheLine = std::abs(ball.position.z) > pitch.halflength + kBallRadius;
    const bool wentIn = std::abs(ball.outposition.x) < pitch.goalhalfwidth && ball.outposition.y < pitch.goalheight;
    // Returning here leaves the kick unmarked, so a later check can still tell of it once the ball
    // is wholly past the line.
    if (!taker || !beyondTheLine || isShotOnTarget() || wentIn) return;
    // Only now is the kick told of: marked so while it is still on its way, the miss checks would not look at it again.
    commentary.shotCommented = true;
    pointsOf(*taker).attack -= 15;
    if (kickDecidesShootOut()) {
        commentary.lastKick = ShootOutKickResult::Missed;
    } else if (inOpenPlay() && !keeperTouchedLast() && !ballIsGoingIn()) {
        CROWD_react(CrowdReaction::Gasp);
        sayMissedPenalty(*taker);
    }
}

// Runs.

bool runsAtGoal(const MatchPlayer& holder) {
    const PlanarVector& velocity = holder.mover.velocity;
    // The speed must be at least 2.5 units, with more of it towards goal than across, and the ball
    // within 80 of the runner. Inside the penalty area a run is no longer remarked on.
    return !holder.isGoalkeeper() && !standsInOwnHalf(holder) && !PITCH_inpenaltyarea(holder.pos()) &&
           velocity.length >= 0x28000 && velocity.dz * holder.team->forward() > std::abs(velocity.dx) &&
           holder.mover.toBall.length <= 80;
}

constexpr int32_t kDefenderInPlay = 336;  // of the ball
constexpr int32_t kPastTheDefender = 48;  // towards goal

// Each defender counts once.
bool hasJustBeatenHisMan(const MatchPlayer& holder) {
    // The defender ahead was remembered by an earlier call. He is beaten once the holder is more
    // than 48 past him while he is still within 336 of the ball.
    const MatchPlayer* const marker = commentary.defenderAhead;
    if (marker && marker != commentary.beatenDefender && marker->team != holder.team &&
        marker->mover.toBall.length <= kDefenderInPlay &&
        depthFor(*holder.team, holder.pos() - marker->pos()) > kPastTheDefender) {
        commentary.beatenDefender = marker;
        return true;
    }
    const MatchPlayer* const next = SIDE_goalside(*holder.team->opponents, kGoalkeeperPlace);
    // The marker is kept while he may still be passed; replacing him each time would lose him at
    // the moment he falls behind. Once beaten or too far from the ball, he gives way to the next.
    const bool stillPassing =
        marker && marker != commentary.beatenDefender && marker->mover.toBall.length <= kDefenderInPlay;
    if (!stillPassing) commentary.defenderAhead = next;
    return false;
}

}  // namespace

void COMMENT_onkeepersave(const MatchPlayer& keeper, SaveType type, int32_t holdClass) {
    // Counted before any of the returns, so this tally also includes balls that turn out not to be
    // saves of a shot.
    ++commentary.stats[keeper.team->index].saves;
    SFX_playat(ball.position, soundOf(type));
    CROWD_saveexcite();
    // If the keeper himself held the ball last, the shot is put down to the other side's latest
    // kicker.
    const MatchPlayer* const striker =
        ball.lastholder && ball.lastholder != &keeper ? ball.lastholder : ball.teamkicker[1 - keeper.team->index];
    if (keeper.team->inPossession() || !striker || striker->team == keeper.team) return;
    // A ball that is still on its way in has not been saved. At most the keeper's touch is noted.
    if (isShotOnTarget() || (ball.holder != &keeper && ballIsGoingIn())) {
        commentary.keeperTouched |= ball.lastholder == &keeper;
        return;
    }
    if (TOUCHLOG_was(2, nullptr,
                     {TouchKind::KickedClear, TouchKind::KickedOut, TouchKind::HeadedOut, TouchKind::HeadedClear}) ||
        TOUCHLOG_was(2, striker, {TouchKind::GoalKick, TouchKind::KeeperDistribution})) {
        return;
    }

    // The flag is taken first in the chain, so it is cleared whatever the other tests say.
    // Otherwise it would go on marking later balls as shots.
    const bool shot = std::exchange(commentary.shotInFlight, false) || strike.kind == StrikeKind::Shot ||
                      TOUCHLOG_was(2, striker, {TouchKind::HeadedOn, TouchKind::Header});
    const bool reportedPlain = type == SaveType::CatchWithoutLooseKick || type == kPushWithoutLooseKick;
    // The two plain reports become an ordinary catch or parry, and reportedPlain keeps the
    // difference for the phrases and the points.
    const SaveType saved = type == SaveType::CatchWithoutLooseKick ? SaveType::Catch
                           : type == kPushWithoutLooseKick         ? SaveType::Parry
                                                                   : type;
    const Save save{keeper,
                    *striker,
                    saved,
                    static_cast<Hold>(holdClass),
                    shot && !TOUCHLOG_was(2, nullptr, {TouchKind::Corner}),
                    reportedPlain};
    if (atPenalty() || TOUCHLOG_was(2, striker, {TouchKind::Penalty})) {
        // A penalty save has a fixed reward and returns at once, so the table's points are not
        // added to it.
        pointsOf(keeper).defence += 10;
        return sayPenaltySave(keeper, save.hold == Hold::Easy);
    }
    // The points come before saySave, which works on a copy and may lower the hold there.
    if (shot) awardSavePoints(save);
    saySave(save);
}

void COMMENT_onblock(const MatchPlayer& player) {
    SFX_playat(ball.position, SoundEffect::Bounce);
    // Draws one of seven consecutive grunts, so the sound ids must stay together.
    SFX_playat(ball.position, static_cast<SoundEffect>(static_cast<uint32_t>(SoundEffect::FirstGrunt) + rnd() % 7));
    if (ball.holder || !strike.striker) return;
    // Chooses which flag this touch will set, so a keeper's block is kept apart from an outfield
    // player's.
    bool& gotATouch = player.isGoalkeeper() ? commentary.keeperTouched : commentary.blocked;
    // A deflection that is still going in leaves both the strike and the wall as they are, and
    // only the touch is noted.
    if (ballIsGoingIn()) {
        gotATouch = true;
        return;
    }
    // The wall is taken down by the first block that does not go in, whichever side the player is
    // on, and its old state is kept for the test below.
    const bool wallStood = std::exchange(commentary.wallStands, false);
    if (strike.striker->team != player.team) {
        if (wallStood && pointsOf(player).inWall && TOUCHLOG_was(1, strike.striker, {TouchKind::SetPiece}))
            PHRASE_play(HitsTheWall, &player);
        if (standsInOwnThird(player) || player.isGoalkeeper()) {
            // In a shoot-out a keeper's block is a save of the penalty and may only be noted if it
            // settles the matter.
            inShootOut() && player.isGoalkeeper() ? sayPenaltySave(player, false) : PHRASE_play(Blocked, &player);
            CROWD_react(CrowdReaction::Gasp);
            gotATouch = true;
        }
    }
    retireStriker();
}

void COMMENT_hitwoodwork1() {
    hitWoodwork(Woodwork::Post);
}

void COMMENT_hitwoodwork2() {
    hitWoodwork(Woodwork::Bar);
}

void COMMENT_shotmisscheck() {
    // Each of these means that the strike has already had its line or its outcome.
    if (commentary.shotCommented || commentary.keeperHolds || commentary.woodwork != Woodwork::None) return;
    // A shoot-out kick is not marked as told here, because checkShootOutMiss may have to look at
    // it several times before the ball is past the line.
    if (inShootOut()) return checkShootOutMiss();
    if (ball.holder) return gaspIfNearGoal(ball.holder);

    // The ball must move faster than 8 units and be in the half that its kicker is playing
    // towards.
    const bool firmlyWide =
        ball.kicker && !ballIsGoingIn() && ball.speed > kFirmlyHit && depthFor(*ball.kicker->team, ball.position) > 0;
    if (!firmlyWide && !commentary.shotInFlight) return gaspIfNearGoal(strike.striker);
    // A firm ball with no strike on record is put down to its last kicker, who then has no earlier
    // striker to share it with.
    if (!strike.striker && firmlyWide) {
        strike.striker = ball.kicker;
        strike.previousStriker = nullptr;
    }
    // Clearances and corners that run out of play are not misses.
    if (!strike.striker || TOUCHLOG_was(1, nullptr,
                                        {TouchKind::KickedClear, TouchKind::Corner, TouchKind::KickedOut,
                                         TouchKind::HeadedOut, TouchKind::HeadedClear}))
        return;
    commentary.shotCommented = true;
    COMMENT_shotmiss(*strike.striker);
}

void COMMENT_onrun(const MatchPlayer& holder) {
    if (commentary.shotInFlight || !runsAtGoal(holder)) return;
    // The ticks of the step are added, so the limits below measure time and not the number of
    // calls.
    commentary.runTicks += matchclock.stepticks;
    const bool inFinalThird = standsInFinalThird(holder);
    PhraseOffers offers(&holder);
    if (inFinalThird && hasJustBeatenHisMan(holder)) {
        CROWD_react(CrowdReaction::Run);
        pointsOf(holder).attack += 3;
        // The points for beating a man are given anywhere in the final third, but the words stop
        // within 160 of the penalty area's line.
        if (depthFor(*holder.team, holder.pos()) < pitch.penaltyline - 160) {
            if (commentary.trickPlayer == &holder) offers.PHRASE_request(Trick);
            offers.PHRASE_request(GoesPast);
        }
    }
    // A run is worth telling of after 150 ticks in the final third and after 240 elsewhere.
    if (commentary.runTicks >= (inFinalThird ? 150 : 240)) {
        COMMENT_sayholder(holder);
        TOUCHLOG_record(holder, TouchKind::Run);
        // The same runner is rewarded once, until another has made a run of his own. His name and
        // the log entry above are not held back in this way.
        if (std::exchange(commentary.lastRunner, &holder) != &holder) {
            pointsOf(holder).attack += 2;
            offers.PHRASE_request(GoodRun);
            if (inFinalThird) CROWD_react(CrowdReaction::Run);
        }
    }
    offers.PHRASE_playbest();
}
