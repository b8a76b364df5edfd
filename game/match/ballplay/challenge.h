// The twelve moves with which a player challenges for the ball, and whether and with which of them he should. Chances
// are percentages and distances whole pitch units. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "game/match/engine/flags.h"
#include "game/match/engine/vec3.h"
#include "game/match/motion/move_id.h"

struct KeeperReach;
struct MatchPlayer;

// The first three are the kinds of challenge; the last lets the player choose between the first two.
enum class ChallengeMode : int32_t { Standing = 0, Lunging = 1, BodyCheck = 2, OwnChoice = 3 };
// From where the challenger comes at his opponent.
enum class ChallengeApproach : int32_t { Alongside = 0, Front = 1, Behind = 2, Side = 3 };
enum class ChallengeTrait : uint32_t {
    KnocksBallLoose = 0x1,  // else the challenger tries to keep it
    BodyHit = 0x2,
    BallFollowsLeg = 0x4,
};

struct ChallengeMove {
    ChallengeMode kind;
    ChallengeApproach approach;
    MoveId moveA;  // for a target on his left
    MoveId moveB;
    MoveId victimMoveWon;
    MoveId victimMoveTouched;
    int32_t chanceWon;
    int32_t chanceTouched;
    int32_t chanceMiss;
    int32_t chanceHard;
    std::array<int32_t, 6> verdict;  // unseen, bookable, serious, booking, sending off, plain
    Flags<ChallengeTrait> moveFlags;
};

// Measures the moves, so the animation layer must have been started.
void CHAL_setupmoves();
const ChallengeMove& CHAL_row(int32_t row);
// The row's move to one side, with the way from his feet to its contact.
const KeeperReach& CHAL_move(int32_t row, bool left);
int32_t CHAL_contactheight(int32_t row);

// Standing, too, for a player who is not challenging.
ChallengeMode CHAL_currentkind(const MatchPlayer& player);
bool CHAL_isstanding(const MatchPlayer& player);
bool CHAL_islunging(const MatchPlayer& player);
bool CHAL_isbodycheck(const MatchPlayer& player);

// Null when there is nobody to challenge.
MatchPlayer* CHAL_target(const MatchPlayer& player, ChallengeMode mode);
constexpr int32_t kNoChallenge = -1;
int32_t CHAL_choosemove(const MatchPlayer& player, const MatchPlayer* opponent, ChallengeMode mode);
// True when a challenge was started.
bool CHAL_try(MatchPlayer& player, ChallengeMode mode);
// Where a challenger believes that the ball will be; a trick deceives him.
Vec3 CHAL_ballahead(int32_t ticks);
