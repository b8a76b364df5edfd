// Decisions that several actions and the human controls share.
#pragma once

#include <optional>

#include "game/match/engine/match_team.h"

// Selects the distances and angles within which a receiver is looked for.
enum class PassKind : int32_t { Ground = 0, Lofted = 1, KeeperKick = 2, Headed = 3, Cross = 4, GivenLength = 6 };

// The best receiver in a direction, or null. `length` serves PassKind::GivenLength.
MatchPlayer* AI_passtarget(const Vec3& from, const MatchPlayer& passer, int32_t direction, const MatchTeam& team,
                           PassKind kind, int32_t length);

enum class HandoverResult : int32_t { CarriesBall = 0, TeamMate = 1, Himself = 2 };

struct Handover {
    HandoverResult result = HandoverResult::CarriesBall;
    MatchPlayer* chosen = nullptr;
};

// Chooses whom a human should control instead of this player and, with `doswitch`, moves the control there.
Handover AI_handovercontrol(MatchPlayer& player, bool doswitch);

// Despite the name, true when the rival has the ball or will be there first. An absent rival never is.
bool AI_winsrace(const MatchPlayer& player, const MatchPlayer* rival);

struct Interception {
    std::optional<int32_t> ticks;  // nothing when he cannot meet it within the limits
    Vec3 point;                    // the last point tried
};

// When a runner can first meet something that moves in a straight line. The speed and the velocity are 16.16.
Interception AI_interceptstep(const Vec3& runner, int32_t speed, const Vec3& start, int32_t velocityX,
                              int32_t velocityZ, int32_t limitX, int32_t limitZ);

// Whether he can be under the ball when it next drops to chest height.
bool AI_canreachball(const MatchPlayer& player);

// Where a player who is covering for a team-mate offers himself.
Vec3 AI_supportpoint(MatchPlayer& player);
