/*
 * Measures the clips of the goalkeeper's moves once, in KEEPER_initmoves, and keeps the results
 * for the planning code. A table row names the clips of a save to either side; from them come the
 * reach to the ball, the velocity of the hands and, last, the goal zones covered, which depend on
 * the measured reach. The pitch's goal size and the move table must therefore be ready before it
 * runs. Readers get the moves as a constant through keeperMoves(). The per-team KeeperBrain lives
 * here too, but is handed out for writing and is emptied by the same call.
 */
#include "game/match/player/keeper_moves.h"

#include <algorithm>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/module_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/motion/move_table.h"
#include "game/match/player/keeper.h"

namespace {

using enum MoveId;

// The four places are left and right with the ball, then left and right without it. None means
// that he needs no getting up.
constexpr KeeperFollowUps kEndsStanding = {None, None, None, None};
// Lying on his front he gets up alike after either side, so the left and right entries are the
// same.
constexpr KeeperFollowUps kEndsOnFront = {GetUpHoldingFromFront, GetUpHoldingFromFront, GetUpFromFront, GetUpFromFront};
constexpr KeeperFollowUps kEndsOnSide = {GetUpHoldingFromLeft, GetUpHoldingFromRight, GetUpFromLeft, GetUpFromRight};

// Turned into the two flags nohands and slowball of SaveMove. As one enum, a row cannot ask for
// both.
enum class SaveUse { Hands, SlowBall, NoHands };

// Naming the same clip for left and right marks a central move, which KEEPER_movezones recognises
// by comparing the two.
struct SaveRow {
    MoveId left;
    MoveId right;
    KeeperFollowUps followup;
    SaveKind kind;
    int32_t holdclass;
    SaveUse use = SaveUse::Hands;
};

// In the order of the save actions; of two equally good moves the earlier is played.
constexpr SaveRow kSaveRows[] = {
    {FarCatchChestLeft, FarCatchChestRight, kEndsOnFront, SaveKind::Catch, 2},
    {ParryHighLeft, ParryHighRight, kEndsStanding, SaveKind::Parry, 2},
    {BackwardTipLeft, BackwardTipRight, kEndsStanding, SaveKind::Parry, 2},
    {LongParryHighLeft, LongParryHighRight, kEndsOnFront, SaveKind::Parry, 2},
    {FarCatchLowLeft, FarCatchLowRight, kEndsOnSide, SaveKind::Catch, 2},
    {FarCatchHighLeft, FarCatchHighRight, kEndsOnFront, SaveKind::Catch, 2},
    {ReflexBlockLowLeft, ReflexBlockLowRight, kEndsStanding, SaveKind::Parry, 1},
    {NearCatchHighLeft, NearCatchHighRight, kEndsOnSide, SaveKind::Gather, 2},
    {ReflexBlockHighLeft, ReflexBlockHighRight, kEndsStanding, SaveKind::Block, 1},
    {NearCatchLowLeft, NearCatchLowRight, kEndsOnSide, SaveKind::Catch, 1},
    {TipOver, TipOver, kEndsStanding, SaveKind::Parry, 1},
    {GatherHigh, GatherHigh, kEndsStanding, SaveKind::Catch, 1, SaveUse::SlowBall},
    {GatherHead, GatherHead, kEndsStanding, SaveKind::Catch, 0, SaveUse::SlowBall},
    {GatherChest, GatherChest, kEndsStanding, SaveKind::Catch, 0, SaveUse::SlowBall},
    {GatherWaist, GatherWaist, kEndsStanding, SaveKind::Catch, 0, SaveUse::SlowBall},
    {GatherLow, GatherLow, kEndsStanding, SaveKind::Catch, 0, SaveUse::SlowBall},
    {ParryWaistLeft, ParryWaistRight, kEndsStanding, SaveKind::Parry, 2},
    {ParryChestLeft, ParryChestRight, kEndsStanding, SaveKind::Parry, 2},
    {LongParryLowLeft, LongParryLowRight, kEndsStanding, SaveKind::Parry, 2},
    {LongParryWaistLeft, LongParryWaistRight, kEndsStanding, SaveKind::Parry, 2},
    {NearCatchWaistLeft, NearCatchWaistRight, kEndsOnSide, SaveKind::Catch, 1},
    {FullStretchLowLeft, FullStretchLowRight, kEndsOnFront, SaveKind::Parry, 2},
    {FullStretchHighLeft, FullStretchHighRight, kEndsOnFront, SaveKind::Parry, 2},
    {LongParryChestLeft, LongParryChestRight, kEndsOnSide, SaveKind::Parry, 2},
    {NearCatchChestLeft, NearCatchChestRight, kEndsOnSide, SaveKind::Catch, 1},
    {ReflexBlockWaistLeft, ReflexBlockWaistRight, kEndsStanding, SaveKind::Parry, 1},
    {ReflexBlockChestLeft, ReflexBlockChestRight, kEndsStanding, SaveKind::Parry, 1},
    {FullStretchWaistLeft, FullStretchWaistRight, kEndsOnFront, SaveKind::Parry, 2},
    {ParryLowLeft, ParryLowRight, kEndsStanding, SaveKind::Parry, 1},
    {FarCatchWaistLeft, FarCatchWaistRight, kEndsOnSide, SaveKind::Catch, 2},
    {LongCatchLowLeft, LongCatchLowRight, kEndsOnFront, SaveKind::Catch, 2},
    {ChestCushion, ChestCushion, kEndsStanding, SaveKind::Cushion, 1, SaveUse::NoHands},
    {ThighCushion, ThighCushion, kEndsStanding, SaveKind::Cushion, 1, SaveUse::NoHands},
    {FootBlockLeft, FootBlockRight, kEndsStanding, SaveKind::LegBlock, 1, SaveUse::NoHands},
    {LegBlockLeft, LegBlockRight, kEndsStanding, SaveKind::LegBlock, 1, SaveUse::NoHands},
    {JumpingHeader, JumpingHeader, kEndsStanding, SaveKind::Parry, 1, SaveUse::NoHands},
};
// Row i gets the action id ACT_KEEPER_SAVE + i, so a missing or extra row would leave ids without
// a move. Only the number is checked: a row in the wrong place still compiles and gives an action
// another move's clips.
static_assert(std::size(kSaveRows) == std::tuple_size_v<decltype(KeeperMoves::saves)>);

KeeperMoves moves;
// Indexed by team, not by player, so whoever keeps goal for a team carries on with the same brain.
std::array<KeeperBrain, kTeamCount> brains;
const MatchStateGuard brainsGuard{brains};

KeeperReach measureWithHands(MoveId motion) {
    KeeperReach reach = measureKeeperReach(motion);
    // Uses the motion stored in the reach, which has already been resolved, and not the one passed
    // in.
    reach.handvel = ANIM_contactvelocity(reach.motion, ContactSide::Before);
    return reach;
}

// Works on a copy, so the shared tables above keep their unresolved ids. None stays as it is
// because there is no clip behind it.
KeeperFollowUps resolved(KeeperFollowUps followup) {
    for (MoveId& move : followup) {
        if (move != None) move = ANIM_resolverow(move);
    }
    return followup;
}

void KEEPER_prepsavemoves() {
    for (size_t i = 0; i < moves.saves.size(); ++i) {
        const SaveRow& row = kSaveRows[i];
        SaveMove& move = moves.saves[i];
        // The parry limits are not named here and so keep their defaults of 5 and 10.
        move = {.id = static_cast<ActionId>(ACT_KEEPER_SAVE + i),
                .left = measureWithHands(row.left),
                .right = measureWithHands(row.right),
                .followup = resolved(row.followup),
                .kind = row.kind,
                .holdclass = row.holdclass,
                .nohands = row.use == SaveUse::NoHands,
                .slowball = row.use == SaveUse::SlowBall};
        // Both sides get the right clip's vertical hand speed, so a parry to the left does not
        // rise differently from one to the right.
        move.left.handvel.y = move.right.handvel.y;
        // Has to follow the measuring, because the zones are worked out from the left reach.
        move.zone5 = KEEPER_movezones(move, 3, 5);
        move.zone3 = KEEPER_movezones(move, 3, 3);
    }
}

void KEEPER_prepcatchmoves() {
    // catchOf finds an entry by its id less ACT_KEEPER_CATCH, so the entries must stand in the
    // order of those ids.
    moves.catches = {{
        {.id = ACT_KEEPER_CATCH, .reach = measureWithHands(GatherHigh)},
        {.id = ACT_KEEPER_CATCH_CONTESTED, .reach = measureWithHands(JumpingCatch), .checkrival = true},
        {.id = ACT_KEEPER_PARRY,
         .reach = measureWithHands(Punch),
         .limits = {10, 20},
         .lowcatch = true,
         .goalcheck = true},
    }};
}

void KEEPER_preptipmove() {
    // The left clip alone is measured and stands for the tip as a whole.
    moves.tip = {.reach = measureWithHands(BackwardTipLeft)};
}

void KEEPER_preprushmove() {
    // Measured without the hands, so handvel stays zero in both reaches.
    moves.rush = {measureKeeperReach(DiveAtFeetLeft), measureKeeperReach(DiveAtFeetRight), resolved(kEndsOnSide)};
}

}  // namespace

// Take a goal 720 wide and 240 high in 3 rows of 5. A contact height with radius of 100 falls in
// row 1, the middle one; a reach of 250 leaves 110 to the post, less than a column of 144, so
// column 0. The result is zones 10 and 6, the outer ends of that row. A central move gets column 2
// and zone 8 twice.
std::array<int32_t, 2> KEEPER_movezones(const SaveMove& move, int32_t rows, int32_t columns) {
    const int32_t rowHeight = pitch.goalheight / rows;
    const int32_t columnWidth = pitch.goalwidth / columns;
    // The division for rowHeight rounds down, so heights near the bar could give a row above the
    // top one. With a goal of 250 and 3 rows, 249 / 83 would be 3 and the row -1; the cap of 248
    // gives row 0.
    const int32_t height =
        std::min({move.left.contactheight + kBallRadius, pitch.goalheight - 1, rows * rowHeight - 1});
    const int32_t travel = std::min(move.left.contactdist, columns * columnWidth - 1);
    const int32_t row = rows - height / rowHeight - 1;
    // A move that reaches wider than the goal still covers the outermost column.
    const int32_t column =
        move.left.motion == move.right.motion ? columns / 2 : std::max((pitch.goalhalfwidth - travel) / columnWidth, 0);
    // The two columns mirror each other: the first is counted from the right end of the row, the
    // second from the left.
    return {row * columns + columns - column, row * columns + column + 1};
}

KeeperReach measureKeeperReach(MoveId motion) {
    // Resolved first, so that the measurements and the motion kept in the result belong to the
    // same clip.
    motion = ANIM_resolverow(motion);
    const MoveDisplacement reach =
        ANIM_rowdisplacement(motion, MoveTime::Start, MoveTime::Action, MovePoint::Root, MovePoint::Ball);
    // The hand velocity is left at zero; measureWithHands fills it in for the moves that need it.
    return {motion, reach.ticks, reach.distance, reach.direction, ANIM_rowballheight(motion, MoveTime::Action), {}};
}

// Holds only default entries until KEEPER_initmoves has run.
const KeeperMoves& keeperMoves() {
    return moves;
}

// The brain can be changed through the returned reference although the keeper is constant, since
// it is kept outside him. The reference stays valid after KEEPER_initmoves, but the contents are
// then reset.
KeeperBrain& KEEPER_brain(const MatchPlayer& keeper) {
    return brains[keeper.team->index];
}

void KEEPER_initmoves() {
    brains = {};
    KEEPER_prepsavemoves();
    KEEPER_prepcatchmoves();
    KEEPER_preptipmove();
    KEEPER_preprushmove();
}
