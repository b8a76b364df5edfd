// What the commentary has noticed of the match so far, and the football terms in which its triggers think.
#pragma once

#include <array>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball_path.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/match_team.h"
#include "game/match/host.h"

struct CommentStats {
    struct Player {
        int32_t attack = 0;  // points, whose sum ranks him
        int32_t defence = 0;
        bool inWall = false;
    };
    std::array<Player, kMatchSquadSize> players{};
    int32_t substitutions = 0;
    int32_t saves = 0;
    int32_t sentOff = 0;
};

enum class ShootOutKickResult { Scored = 1, Saved = 2, Missed = 3 };  // a kick off the frame is missed too
enum class Woodwork { None, Post, Bar };

struct StrikeRecord {
    const MatchPlayer* striker = nullptr;
    const MatchPlayer* previousStriker = nullptr;
    Vec3 from;
    Vec3 aim;
    int32_t range = 0;
    StrikeKind kind = StrikeKind::Deflection;
};

struct TackleRecord {
    const MatchPlayer* tackler = nullptr;
    const MatchPlayer* target = nullptr;
    TackleResult result = TackleResult::Missed;
    TackledBall ballState = TackledBall::Untouched;
    TackleDecision decision = TackleDecision::None;
    TacklePenalty penalty = TacklePenalty::None;
    bool fromBehind = false;
    bool bodyHit = false;
    bool targetWasInjured = false;
    bool secondBooking = false;
    bool open = false;  // the next tackle does not replace it
};

// Returns true when it is done, and otherwise is called again after the same delay.
using TimedCallback = bool (*)();

struct AudioTimerNode {
    TimedCallback callback = nullptr;
    uint32_t start = 0;
    uint32_t delay = 0;
};

struct Touch {
    const MatchPlayer* player = nullptr;
    TouchKind kind = TouchKind::Possession;
};

struct CommentaryState {
    std::array<CommentStats, kTeamCount> stats;
    std::array<Touch, 5> touches;  // the latest first
    std::vector<AudioTimerNode> timers;
    AudioTimerNode delayed;

    const MatchPlayer* holder = nullptr;
    const MatchPlayer* trickPlayer = nullptr;
    const MatchPlayer* beatenDefender = nullptr;
    const MatchPlayer* defenderAhead = nullptr;
    const MatchPlayer* lastRunner = nullptr;
    const MatchPlayer* substitute = nullptr;
    int32_t runTicks = 0;
    int32_t looseTicks = 0;
    int32_t peakHeight = 0;  // since the last bounce
    uint32_t struckAt = 0;

    StrikeRecord strike;
    bool shotCommented = false;
    bool keeperHolds = false;
    bool shotInFlight = false;
    bool keeperTouched = false;
    bool blocked = false;
    bool wallStands = false;
    Woodwork woodwork = Woodwork::None;  // that a ball has hit on its way in
    bool keeperNamedLast = false;
    bool crowdExcited = false;
    bool goalOfNote = false;  // the last goal, for the match's report

    TackleRecord tackle;
    bool cardPending = false;
    int32_t hardTackles = 0;
    uint32_t lastTackleLine = 0;

    std::optional<uint32_t> scoreRemarkDue;
    int32_t remarkedLowerScore = 0;
    int32_t remarkedKicks = 0;
    ShootOutKickResult lastKick = ShootOutKickResult::Saved;
    bool finalLines = false;
    bool resultSaid = false;
};

inline CommentaryState commentary;

// A sixth is dropped.
void TIMER_add(TimedCallback callback, uint32_t delay);
// Replaces the one before. It is asked in every second step.
void COMMENT_setdelayed(TimedCallback callback);

// The latest touch is number 1. Without a player, anybody's counts.
bool TOUCHLOG_was(size_t number, const MatchPlayer* player, std::initializer_list<TouchKind> kinds);

inline CommentStats::Player& pointsOf(const MatchPlayer& player) {
    return commentary.stats[player.team->index].players[player.attributes->squadindex];
}

// 0 and 1 near a goal to 6 and 7 at the half-way line; the odd ones are wide.
int32_t ballZone();
// In the 2700 seconds of a half; 0 when the period has no end.
int32_t gameSeconds();
// The second half of the second half.
bool isLateInMatch();
bool inExtraTime();
// Level, or one goal ahead.
bool narrowlyHolds(const MatchTeam& team);
// Where the database puts him for his side's kind of team, club or national: a keeper by trade is at place 0,
// whatever place the match has given him.
inline bool prefersGoal(const MatchPlayer& player) {
    const KddbPlayerInfo& info = *player.info;
    return (player.team->setup().national ? info.nationalPosition : info.clubPosition) == kGoalkeeperPlace;
}
// A team's index, or kNoTeam.
int32_t COMMENT_leadingteam();
bool COMMENT_ingoalarea(const Vec3& point);
bool eitherSideIsShort();

inline bool isTargetScoreMatch() {
    return matchsettings.gametype == GameType::TargetScore;
}

inline bool ballIsGoingIn() {
    return BALL_markahead(ball.path.marks.goal);
}

// A penalty, in the match or in its shoot-out, is being taken.
inline bool atPenalty() {
    return inShootOut() || enginestate.playstate == PlayState::Penalty ||
           enginestate.playstate == PlayState::ShootOutKick;
}

inline bool isShotOnTarget() {
    return ball.flags.has(BallFlag::KickerGoal);
}

inline bool isMostlyAlongPitch(const Vec3& vector) {
    return std::abs(vector.z) > std::abs(vector.x);
}

// The touch is the passer's: number 1 or 2.
bool isCrossIntoBox(const MatchPlayer& passer, const MatchPlayer& receiver, size_t touch);

void COMMENT_sayholder(const MatchPlayer& player);
void COMMENT_onrun(const MatchPlayer& holder);
void COMMENT_aftergoal();
void COMMENT_shootoutscore(const MatchPlayer& taker);
void COMMENT_finalscore();
// True when it had something to say.
bool COMMENT_outcomeline();
void remarkOnScoreAndTime();
void resetEffectGuards();
