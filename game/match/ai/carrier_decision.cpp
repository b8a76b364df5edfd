// The ball carrier weighs shooting, passing and running on. Each stage either gives a choice or leaves it to the next.
#include <algorithm>

#include "game/match/ai/ball_decisions.h"
#include "game/match/ai/dribble_course.h"
#include "game/match/ai/pair_cache.h"
#include "game/match/ai/shot_options.h"
#include "game/match/ai/team_ai.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball_path.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/actions.h"

namespace {

constexpr int32_t kStride = 24;
constexpr int32_t kShortStride = 6;
constexpr int32_t kKickLeadTicks = 20;
constexpr uint32_t kWaitForCallerTicks = 30;
constexpr uint32_t kCallLapsesTicks = 180;
constexpr int32_t kDribbleMargin = 288;
constexpr int32_t kPressedWithin = 576;
// Stands in for the distance when the opponents have no goalkeeper. It lies above both limits
// below, so the carrier then sees the keeper as far away.
constexpr int32_t kNoKeeper = 2400;
constexpr int32_t kKeeperOutWithin = 336;
constexpr int32_t kRushingKeeperOutWithin = 480;
constexpr int32_t kShotThresholdMargin = 44;  // over the plain threshold, and 8 more for each level of skill
constexpr int32_t kCrossDepthStep = 16;
constexpr int32_t kChaserOnTopOfIt = 336;  // from the ball; a chaser straight ahead already at 432
constexpr int32_t kChaserAheadOnTopOfIt = 432;
constexpr int32_t kSprintClearBy = 192;  // beyond the safe distance
constexpr int32_t kFacesOwnGoalWithin = 114;
constexpr int32_t kChaserInChallengeWithin = 288;
constexpr int32_t kCrowdedAreaEdge = 144;  // outside the penalty area's front and sides
constexpr int32_t kChaserInFrontBy = 128;
constexpr int32_t kTurnsBackWithin = 85;
constexpr int32_t kCaughtFromBehindWithin = 114;
constexpr uint32_t kLongRunTicks = 90;
constexpr uint32_t kPatienceGraceTicks = 30;
constexpr int32_t kShootFromNear = 384;
constexpr int32_t kSettlesBelow = 58;  // a ball lower than this can be taken on instead of cleared
constexpr int32_t kHighClearance = 2880;
constexpr int32_t kCrossFromByTheLine = 144;  // short of the goal line, deepened by a random number of steps
constexpr int32_t kCallerWellPlaced = 50;     // the chance, in percent, of a pass to the one-two caller
constexpr int32_t kOutrunsChaserFrom = 240;   // from the ball, on the way down the wing
constexpr int32_t kKnockAhead = 384;
constexpr int32_t kKnockApex = 64;

// Decisions to keep the ball, by ball control.
constexpr std::array<int32_t, kSkillLevels> kPatience = {1, 1, 2,  3,  3,  4,  4,  5,  6,  7,
                                                         8, 9, 11, 13, 15, 18, 19, 20, 21, 22};

// By the eighth of the circle, from straight ahead, in which the chaser is: the distances from the ball at which he is
// no threat yet, and at which he is on top of it.
constexpr std::array kSafeDistance = {384, 336, 288, 288, 192, 288, 288, 336};
constexpr std::array kTacklingDistance = {288, 288, 240, 240, 192, 240, 240, 288};

// For Dribble, vector holds the length and direction of the next step; for Kick, the way from the
// player to the target. Shoot carries no vector, because the aim is read from the shot in View. So
// Shoot may be chosen only when that shot is set: AI_carrierdecision dereferences it without a
// test.
struct Choice {
    enum { Shoot, Kick, Dribble } what;
    PlanarVector vector;
    int32_t apex = 0;
    StrikeStyle style;
    MatchPlayer* receiver = nullptr;
};

using MaybeChoice = std::optional<Choice>;
constexpr Choice kShoot = {Choice::Shoot};

// What the carrier sees, worked out once for a decision.
struct View {
    MatchPlayer& player;
    MatchTeam& team;
    PassThresholds thresholds;
    Chaser chaser;
    bool keeperClose = false;
    bool keeperFar = false;
    PlanarVector toGoal;
    int32_t inTheWay = 0;
    bool finalThird = false;
    std::optional<ShotOption> shot;  // a shot that is on, only looked for in the final third
    bool holdUp = false;
    // Filled on first need and kept for the rest of the decision, so a decision that never weighs
    // a pass skips the work.
    std::optional<PassRatings> passes;
    // This and sector are set by keepBall; the stages in takeGoodChance run before that and must
    // not read them.
    int32_t patience = 0;
    int32_t sector = 0;

    bool inBox() const { return inOpposingPenaltyArea(team, player.pos()); }
    int32_t depth() const { return std::abs(player.pos().z); }
    int32_t width() const { return std::abs(player.pos().x); }
    // Needs a chaser. When there is none, keepBall returns before the stages that call this.
    int32_t chaserToBall() const { return chaser.player->mover.toBall.length; }
    int32_t offOwnGoal() const { return anglebetween(player.mover.heading, attackDirection(*team.opponents)); }
    bool shotIsGood() const {
        // With a plain threshold of 145 and level 2 the shot needs 145 + 44 + 16 = 205.
        return shot && shot->score >= plainShotThreshold(team) + kShotThresholdMargin + 8 * team.markingMode;
    }

    const PassRatings& rated() { return passes ? *passes : *(passes = ratePassesFromHere(player)); }
    int32_t best(PassWay way) { return rated().byKind[way].any; }
    int32_t score(int32_t receiver) { return rated().options[receiver].score; }
    int32_t chosenPass() { return PASS_choose(player, passes, thresholds.good); }
};

// The mask works only for powers of two: oneIn(8) keeps three bits and is true for one value in
// eight. oneIn(1) masks with 0 and is always true, which passAfterLongRun relies on from level 2
// up.
bool oneIn(int32_t powerOfTwo) {
    return (matchrandom() & (powerOfTwo - 1)) == 0;
}

View lookAround(MatchPlayer& player) {
    MatchTeam& team = *player.team;
    const MatchTeam& opponents = *team.opponents;
    const int32_t keeperDistance = opponents.goalkeeper ? playerdistance(player, *opponents.goalkeeper) : kNoKeeper;
    const int32_t keeperLimit =
        opponents.teamflags.has(TeamFlag::KeeperRushing) ? kRushingKeeperOutWithin : kKeeperOutWithin;
    const bool keeperClose = keeperDistance < keeperLimit;
    const bool keeperFar = keeperDistance > keeperLimit;
    View view = {.player = player,
                 .team = team,
                 .thresholds = passThresholds(team),
                 .chaser = chaserOf(player),
                 .keeperClose = keeperClose,
                 .keeperFar = keeperFar};
    view.toGoal = vectorbearing(player.pos(), {0, 0, opposingGoalLine(team)});
    view.inTheWay = AI_countahead(player, view.toGoal.angle);
    view.finalThird = standsInFinalThird(player);
    if (view.finalThird) {
        const ShotRatings shots = SHOT_options(player);
        // A best score of 0 means that every aim is blocked or out of range.
        if (shots.options[shots.best].score > 0) view.shot = shots.options[shots.best];
    }
    return view;
}

// The ways in which a decision can end.

Choice dribble(int32_t length, int32_t direction) {
    return {Choice::Dribble, planarvector(length, direction)};
}

Choice takeOnChaser(View& view) {
    return dribble(kStride, AI_dribbledirection(view.player, view.chaser, view.holdUp));
}

Choice passTo(View& view, int32_t receiver) {
    const PassOption& option = view.rated().options[receiver];
    return {Choice::Kick,
            vectorbearing(view.player.pos(), option.point),
            option.blockmark,
            {option.blockmark != 0 ? StrikeKind::Lofted : StrikeKind::GroundPass},
            view.team.players[receiver]};
}

Choice clearBall(const View& view) {
    Choice choice = {Choice::Kick,
                     planarvector(kHighClearance, attackDirection(view.team)),
                     kClearanceApex,
                     {StrikeKind::Lofted, StrikeMotion::Header}};
    // At head height the ball goes straight upfield over 2880. Below it the kick covers half the
    // pitch's width, and clearanceDirection bends the line round a close chaser.
    if (ball.position.y < kPlayerHeight) {
        choice.vector = planarvector(pitch.halfwidth, clearanceDirection(view.team, view.chaser));
        choice.style.motion = StrikeMotion::Pass;
    }
    const Vec3 landing = view.player.pos() + Vec3{choice.vector.dx, 0, choice.vector.dz};
    choice.receiver = SIDE_nearest(landing, view.team, view.player.position);
    return choice;
}

// A poor pass is sometimes thought better of.
Choice tryPass(View& view, int32_t receiver) {
    const int32_t score = view.score(receiver);
    if (computerCallerWaits(view.team) && view.rated().options[view.team.caller->number].success > kCallerWellPlaced) {
        receiver = view.team.caller->number;
    }
    // Without a chaser the pass is always played. With one, a score of 0 or less never is, a
    // positive score short of the least threshold is dropped one time in 16, and a higher score
    // goes through.
    if (!view.chaser.player || (score > 0 && (score >= view.thresholds.least || !oneIn(16))))
        return passTo(view, receiver);
    const bool canKeepIt = !standsInOwnThird(view.player) && ball.position.y < kSettlesBelow;
    // Either test is enough for the dribble: a goalSideCount under 2, or a low ball outside his
    // own third. Otherwise he clears. So this method can return a pass, a dribble or a clearance,
    // and its callers must not count on a kick.
    return view.team.opponents->goalSideCount < 2 || canKeepIt ? takeOnChaser(view) : clearBall(view);
}

// Position 0 is also what the ratings name when nobody was found, so some choices do not loft the ball to him.
bool isDoubtful(View& view, int32_t receiver) {
    return receiver == 0 && view.rated().options[0].blockmark != 0;
}

enum class Doubtful { Allowed, Refused };

// The order of the receivers is the order of preference, and the first with a fair score ends the
// search.
MaybeChoice tryFairPass(View& view, std::initializer_list<int32_t> receivers, Doubtful doubtful = Doubtful::Allowed) {
    for (const int32_t receiver : receivers) {
        if (doubtful == Doubtful::Refused && isDoubtful(view, receiver)) continue;
        if (view.score(receiver) >= view.thresholds.fair) return tryPass(view, receiver);
    }
    return std::nullopt;
}

// Chances that come before anything else.

MaybeChoice crossFromWing(View& view) {
    const int32_t crossFrom = pitch.halflength - kCrossFromByTheLine -
                              kCrossDepthStep * (matchrandom() % (pitch.penaltyareadepth / kCrossDepthStep));
    if (!view.finalThird || view.width() <= (pitch.penaltyhalfwidth + pitch.halfwidth) / 2 || view.inTheWay == 0)
        return {};
    view.team.teamflags.set(TeamFlag::WingAttack);
    const int32_t receiver = view.best(PassForward);
    const PassOption& option = view.rated().options[receiver];
    if (option.score <= 0 || view.depth() <= crossFrom || !PITCH_inpenaltyarea(option.point)) return {};

    Choice cross = passTo(view, receiver);
    // A pass rated no better than fair is lofted whatever its blockmark: a length of 800 gives 50
    // over kHighDropHeight. A better one stays on the ground when its apex is 0, or is raised to
    // at least kLeastCrossApex.
    if (option.score <= view.thresholds.fair) {
        cross.apex = (cross.vector.length >> 4) + kHighDropHeight;
    } else if (cross.apex != 0) {
        cross.apex = std::max(cross.apex, kLeastCrossApex);
    }
    if (cross.apex != 0) cross.style = {StrikeKind::Lofted, StrikeMotion::RunnersShot};
    return cross;
}

// Once he is through, throughPlayer and the flag stay changed even if no choice is returned. He
// runs at goal while the keeper is far, then shoots; without a shot that is on, the decision
// passes to the next chance.
MaybeChoice breakAway(View& view) {
    if (PlanarVector toGoal; !TEAMAI_breakaway(view.player, toGoal)) return {};
    view.team.throughPlayer = &view.player;
    view.team.teamflags.clear(TeamFlag::WingAttack);
    const bool shootsEarly = view.inBox() && oneIn(8) && view.shotIsGood();
    if (!shootsEarly && view.keeperFar) {
        if (!view.finalThird && view.team.markingMode > 0) PLAYER_startsprint(view.player);
        return dribble(view.inBox() ? kShortStride : kStride, view.toGoal.angle);
    }
    if (!view.shot) return {};
    // Near the goal both draws must fail before he holds back, one time in 512 (32 times 16).
    // Farther out only the second counts, one time in 16.
    const bool pointBlank = view.toGoal.length < pitch.penaltyhalfdepth && !oneIn(32);
    const bool otherwise = !oneIn(16);
    return pointBlank || otherwise ? MaybeChoice(kShoot) : std::nullopt;
}

bool waitsForCaller(const MatchTeam& team) {
    return computerCallerWaits(team) && enginestate.possessionticks < kWaitForCallerTicks;
}

MaybeChoice takeGoodChance(View& view) {
    // A human's call blocks every chance below, so the decision falls to keepBall, which then
    // chooses runFreely however near the chaser is.
    if (humanCallerWaits(view.team)) return {};
    if (const MaybeChoice cross = crossFromWing(view)) return cross;
    if (const MaybeChoice run = breakAway(view)) return run;
    if (view.shot && view.keeperClose) return kShoot;
    if (waitsForCaller(view.team)) return {};
    if (view.shotIsGood()) return kShoot;
    const PassRatings& passes = view.rated();
    if (const auto receiver = passReaching(passes, passes.byKind[PassForward], view.thresholds.good)) {
        return tryPass(view, *receiver);
    }
    if (ball.position.y < kPlayerHeight) return {};
    return tryPass(view, view.chosenPass());
}

// Keeping the ball.

int32_t patienceOf(const View& view) {
    // With skill11 at 10 the table gives 8: 8 decisions at level 2, 16 at the others. The opposing
    // half adds 0 to 15 at random, the final third 0 to 31, and team style 1 leaves an eighth of
    // the sum, so 16 becomes 2.
    int32_t patience = kPatience[view.player.attributes->skill11] * (view.team.markingMode == 2 ? 1 : 2);
    if (!standsInOwnHalf(view.player)) patience += matchrandom() & (view.finalThird ? 31 : 15);
    return view.team.teamstyle == 1 ? patience >> 3 : patience;
}

int32_t safeDistance(const View& view) {
    const PlayerMover& mover = view.player.mover;
    // Straight ahead the base is 384. Level 0 takes off a quarter, leaving 288, and a ball in his
    // own area adds half the base, which makes 480.
    const int32_t base = kSafeDistance[view.sector];
    int32_t safe = base;
    if (view.team.markingMode == 0) safe -= base / 4;
    if (ballInOwnArea(view.player)) safe += base / 2;
    safe += view.player.attributes->skill8;
    // Applies only while the ball is getting away from him: a speed difference of 65536 adds 64,
    // and a ball slower than he is takes some off.
    if (mover.toBall.length > mover.previousBallDistance) safe += (ball.speed - mover.speed()) * 64 >> 16;
    return safe;
}

Choice runFreely(View& view, int32_t safe) {
    PLAYER_moveto(view.player, ball.position);
    // AI_carrierdecision adds one for each dribble, so taking one off here keeps a free run from
    // using up patience.
    --dribblestate.decisions;
    const int32_t room = view.chaserToBall();
    if (room < (view.sector == 0 ? kChaserAheadOnTopOfIt : kChaserOnTopOfIt)) return takeOnChaser(view);
    if (room >= safe + kSprintClearBy && !view.holdUp) PLAYER_startsprint(view.player);
    const bool chaserAhead = view.sector <= 1 || view.sector == 7;
    // Space lengthens the stride only with the chaser in front: room of 1536 or less gives 24,
    // 2304 gives 36, and 3072 or more gives 48.
    return dribble(chaserAhead ? std::clamp(room >> 6, kStride, 2 * kStride) : kStride,
                   view.finalThird ? view.toGoal.angle : attackDirection(view.team));
}

MaybeChoice layOffWithBackToGoal(View& view) {
    const int32_t level = view.team.markingMode;
    const bool chaserBehind = view.sector >= 3 && view.sector <= 5;
    // Level 0 never lays off, level 1 gets past this test three times in four and higher levels
    // are not held back by it. Sectors 3 to 5 are the three eighths behind him.
    if (view.offOwnGoal() >= kFacesOwnGoalWithin || !chaserBehind || level == 0 || (level == 1 && oneIn(4))) return {};
    const bool backFirst = view.holdUp && !standsInOwnThird(view.player);
    const int32_t square = view.best(PassSquare);
    const int32_t back = view.best(PassBack);
    if (const MaybeChoice pass = tryFairPass(view, {backFirst ? back : square, backFirst ? square : back})) return pass;
    return tryPass(view, view.chosenPass());
}

Choice answerChallenge(View& view) {
    const int32_t besideGoal = view.width() - pitch.goalhalfwidth;
    // Refuses angles that are too tight: 100 from the goal line he may be up to 200 wide of the
    // post.
    if (view.shot && view.inBox() && 2 * (pitch.halflength - view.depth()) >= besideGoal) return kShoot;
    if (view.shot && view.team.lastDefender && view.score(view.best(PassSquare)) > view.thresholds.least) {
        return tryPass(view, view.best(PassSquare));
    }
    if (ballInOwnArea(view.player) || computerCallerWaits(view.team) || standsInOwnThird(view.player)) {
        return tryPass(view, view.chosenPass());
    }
    if ((view.team.markingMode == 0 && !oneIn(2)) || view.chaserToBall() >= kChaserInChallengeWithin) {
        return takeOnChaser(view);
    }
    const bool forwardIsOn = view.score(view.best(PassForward)) >= view.thresholds.least;
    return tryPass(view, view.best(forwardIsOn ? PassForward : PassSquare));
}

MaybeChoice escapeCrowdedArea(View& view) {
    if (view.shot && view.inBox() && view.inTheWay > 1) return kShoot;
    if (!view.finalThird || view.inTheWay <= 2 || view.depth() <= pitch.penaltyline - kCrowdedAreaEdge ||
        view.width() >= pitch.penaltyhalfwidth + kCrowdedAreaEdge) {
        return {};
    }
    // One time in 3 at level 0, in 5 at level 1 and in 7 at level 2, he shoots on a score that
    // does not beat even the plain threshold.
    const bool hopeful = matchrandom() % (2 * view.team.markingMode + 3) == 0;
    if (view.shot && (view.shot->score > plainShotThreshold(view.team) || hopeful)) return kShoot;
    if (const MaybeChoice pass =
            tryFairPass(view, {view.best(PassForward), view.best(PassSquare)}, Doubtful::Refused)) {
        return pass;
    }
    const int32_t chaserAhead = depthFor(view.team, view.chaser.player->pos() - view.player.pos());
    const bool chaserInFront = view.chaser.distance < kChaserInChallengeWithin && chaserAhead > kChaserInFrontBy;
    return view.shot && chaserInFront ? MaybeChoice(kShoot) : std::nullopt;
}

// Needs at least two men in the way and a lane from AI_winglaneclear. With 240 or more between
// chaser and ball he runs on; closer in, a fair forward pass comes first, the safe one before the
// other, and taking on the chaser last.
MaybeChoice goDownTheWing(View& view) {
    if (view.inBox() || view.inTheWay < 2) return {};
    const std::optional<int32_t> lane = AI_winglaneclear(view.player);
    if (!lane) return {};
    view.team.teamflags.set(TeamFlag::WingAttack);
    view.team.throughPlayer = nullptr;
    if (view.chaserToBall() >= kOutrunsChaserFrom) {
        if (!view.finalThird) PLAYER_startsprint(view.player);
        return dribble(kStride, *lane);
    }
    const BestPasses forward = view.rated().byKind[PassForward];
    if (const MaybeChoice pass = tryFairPass(view, {forward.safe, forward.any})) return pass;
    return takeOnChaser(view);
}

bool mustNotLoseIt(const View& view) {
    // A ball in his own area counts whatever the distance. Elsewhere the last man, or anyone in
    // his own third, is in danger only with the chaser closer than 576 to the ball.
    const bool lastMan = standsInOwnThird(view.player) || &view.player == view.team.lastDefender;
    return ballInOwnArea(view.player) || (lastMan && view.chaserToBall() < kPressedWithin);
}

MaybeChoice passAfterLongRun(View& view) {
    if (enginestate.possessionticks <= static_cast<uint32_t>(view.patience) + kPatienceGraceTicks) return {};
    if (view.offOwnGoal() < kTurnsBackWithin) return tryPass(view, view.chosenPass());
    const PlayerMover& chasing = view.chaser.player->mover;
    // The chaser must be nearly straight behind and not falling back from the ball. Then level 0
    // notices one time in 64, level 1 one in 4 and level 2 always; the floor of 0 keeps the shift
    // from going negative.
    const bool caughtFromBehind =
        anglebetween(view.chaser.direction, view.player.mover.heading + kHalfTurn) < kCaughtFromBehindWithin &&
        chasing.toBall.length <= chasing.previousBallDistance && oneIn(1 << std::max(6 - 4 * view.team.markingMode, 0));
    if (enginestate.possessionticks <= kLongRunTicks && !caughtFromBehind) return {};
    if (const MaybeChoice pass = tryFairPass(view, {view.best(PassForward)}, Doubtful::Refused)) return pass;
    const int32_t square = view.best(PassSquare);
    if (isDoubtful(view, square)) return {};
    // Caught from behind, he tries the square pass whatever its score; after a mere long run it
    // has to be fair.
    return caughtFromBehind ? tryPass(view, square) : tryFairPass(view, {square});
}

Choice persistOrGiveUp(View& view) {
    const bool rattled = view.chaserToBall() <= kTacklingDistance[view.sector] && oneIn(16);
    // Patience is used up by the dribbles counted in dribblestate.decisions. Being rattled, one
    // time in 16 within tackling distance, skips that count.
    if (!rattled && view.patience > dribblestate.decisions) return takeOnChaser(view);
    const int32_t shootFrom = kShootFromNear + 16 * (matchrandom() & 15);
    if (view.inBox()) return view.shot && (oneIn(32) || view.depth() > shootFrom) ? kShoot : takeOnChaser(view);
    const BestPasses square = view.rated().byKind[PassSquare];
    if (const MaybeChoice pass = tryFairPass(view, {square.safe, square.any})) return *pass;
    // Reached with patience left only when rattled, and then he keeps the ball; a back pass needs
    // decisions above patience and a good score.
    if (view.patience >= dribblestate.decisions || view.score(view.best(PassBack)) < view.thresholds.good) {
        return takeOnChaser(view);
    }
    return tryPass(view, view.best(PassBack));
}

Choice playUnderPressure(View& view) {
    // Must come before the stages below, because tryPass can hand the ball to a caller who is
    // still set.
    if (computerCallerWaits(view.team) && view.chaserToBall() <= kPressedWithin) view.team.caller = nullptr;
    if (const MaybeChoice layOff = layOffWithBackToGoal(view)) return *layOff;
    const MatchPlayer& chaser = *view.chaser.player;
    if (chaser.action == ACT_CHALLENGE && (CHAL_isstanding(chaser) || CHAL_islunging(chaser)))
        return answerChallenge(view);
    if (const MaybeChoice escape = escapeCrowdedArea(view)) return *escape;
    if (const MaybeChoice run = goDownTheWing(view)) return *run;
    if (mustNotLoseIt(view)) return tryPass(view, view.chosenPass());
    if (const MaybeChoice pass = passAfterLongRun(view)) return *pass;
    return persistOrGiveUp(view);
}

Choice keepBall(View& view) {
    view.patience = patienceOf(view);
    // Adding a sixteenth of a turn centres sector 0 on his heading, and the mask wraps negative
    // differences, which needs kFullTurn to be a power of two. A chaser a quarter turn round comes
    // to 2.5 eighths, sector 2; one straight behind to 4.5, sector 4.
    view.sector =
        ((view.chaser.direction - view.player.mover.heading + kFullTurn / 16) & (kFullTurn - 1)) / (kFullTurn / 8);
    if (waitsForCaller(view.team)) {
        const int32_t toCaller = foldangle(playerangle(view.player, *view.team.caller));
        return std::abs(toCaller) <= kFullTurn / 8 ? dribble(0, 0) : dribble(kStride, toCaller);
    }
    // Between 30 and 180 ticks the call no longer makes him wait but can still draw a pass in
    // tryPass.
    if (computerCallerWaits(view.team) && enginestate.possessionticks > kCallLapsesTicks) view.team.caller = nullptr;
    if (!view.chaser.player) return dribble(kStride, attackDirection(view.team));
    const int32_t safe = safeDistance(view);
    return view.chaserToBall() >= safe || humanCallerWaits(view.team) ? runFreely(view, safe) : playUnderPressure(view);
}

// A dribble that is running out of pitch turns along the line, or ends in a shot or a pass after all.
Choice withinPitch(View& view, const PlanarVector& wanted) {
    const Vec3& at = view.player.pos();
    const PlanarVector step = AI_dribblestep(view.player, wanted.length, wanted.angle);
    // Tests both ends, so a step towards his own goal line is caught too; in his own half it
    // stands as it is unless a good shot is on.
    if (std::abs(at.z + step.dz) > pitch.halflength - kDribbleMargin) {
        if (view.shotIsGood()) return kShoot;
        const bool looksUp = !humanCallerWaits(view.team) && !oneIn(4);
        if (standsInOwnHalf(view.player)) return {Choice::Dribble, step};
        if (looksUp && view.score(view.chosenPass()) > view.thresholds.least) return passTo(view, view.chosenPass());
        // Along the line towards the goal; the side of the pitch decides that, not the end.
        if (step.dz * at.z > 0) return dribble(step.length, at.x > 0 ? -kQuarterTurn : kQuarterTurn);
    } else if (std::abs(at.x + step.dx) > pitch.halfwidth - kDribbleMargin && step.dx * at.x > 0) {
        return dribble(step.length, attackDirection(view.team));
    }
    return {Choice::Dribble, step};
}

Choice choose(View& view) {
    if (&view.player == view.team.runner && view.shot) return kShoot;
    // Set before takeGoodChance, since tryPass can end in takeOnChaser, which reads it.
    view.holdUp = shouldHoldUp(view.player);
    const MaybeChoice chance = takeGoodChance(view);
    const Choice choice = chance ? *chance : keepBall(view);
    return choice.what == Choice::Dribble && view.player.trickword == kNoTrick ? withinPitch(view, choice.vector)
                                                                               : choice;
}

// Carrying the choice out.

StrikeStyle styleForBall(const MatchPlayer& player, const StrikeStyle& wanted, const PlanarVector& vector) {
    Vec3 ballThen;
    // The height that decides the style is the one predicted 20 ticks from now, not the present
    // one. Of the wanted motion only RunnersShot is carried over.
    BALL_positionahead(kKickLeadTicks, PathReach::Predicted, ballThen);
    StrikeStyle style = STRIKE_choosestyle(player.mover.facing, player.pos().y > 0, ballThen.y, player.isGoalkeeper(),
                                           wanted.kind, vector);
    if (wanted.motion == StrikeMotion::RunnersShot) style.motion = wanted.motion;
    return style;
}

void commitShot(MatchPlayer& player, const ShotOption& shot) {
    const PlanarVector vector = vectorbearing(player.pos(), shot.point);
    StrikeStyle style = styleForBall(player, {StrikeKind::Shot, StrikeMotion::Shot}, vector);
    if (shot.keeperbeat == 0) style = {StrikeKind::GroundPass, StrikeMotion::Pass};
    style.jumps = true;
    // Lofts at least 16 over the target: a keeperbeat of 40 with an aim 50 high gives 66. Values
    // of 0 and below pass through unchanged.
    const int32_t apex = shot.keeperbeat > 0 ? std::max(shot.keeperbeat, shot.point.y + 16) : shot.keeperbeat;
    STRIKE_queuevector(player, vector, shot.point, apex, shot.point.y, 0, style);
    PLAYER_setaction(player, ACT_KICK);
}

void AI_commitkick(MatchPlayer& player, const Choice& kick) {
    player.team->passTarget = kick.receiver;
    StrikeStyle style = styleForBall(player, kick.style, kick.vector);
    style.jumps = player.pos().y > 0;
    STRIKE_queuevector(player, kick.vector, std::nullopt, std::clamp(kick.apex, 0, kHighestApex), kAnyTargetHeight, 0,
                       style);
    PLAYER_setaction(player, ACT_KICK);
    askForReturnIfRunning(player, kick.style.kind, kick.vector.length);
}

void commitTrick(MatchPlayer& player) {
    // KnockAndHurdle is carried out as a kick, 384 ahead along his heading, so it needs a pending
    // strike; every other trick goes by ACT_TRICK.
    if (player.trickword != static_cast<int32_t>(MoveId::KnockAndHurdle)) return PLAYER_setaction(player, ACT_TRICK);
    STRIKE_queuevector(player, planarvector(kKnockAhead, player.mover.heading), std::nullopt, kKnockApex,
                       kAnyTargetHeight, 0, {StrikeKind::Flick, StrikeMotion::Hurdle});
    if (ball.holder == &player) ball.reservedby = &player;
    PLAYER_setaction(player, ACT_KICK);
}

}  // namespace

bool AI_carrierdecision(MatchPlayer& player) {
    // Cleared before anything is weighed: the tests after choose() must see only a trick picked in
    // this decision, and breakAway may name a new throughPlayer.
    player.trickword = kNoTrick;
    player.team->passTarget = player.team->throughPlayer = nullptr;
    View view = lookAround(player);
    // Must precede choose(): otherwise he could wait for, or pass to, himself as the caller.
    endOwnCall(player);

    const Choice choice = choose(view);
    if (choice.what == Choice::Shoot) commitShot(player, *view.shot);
    if (choice.what == Choice::Kick) AI_commitkick(player, choice);
    if (choice.what != Choice::Dribble) return true;

    ++dribblestate.decisions;
    if (player.trickword != kNoTrick) {
        commitTrick(player);
        return true;
    }
    dribblestate.direction = choice.vector;
    return false;
}
