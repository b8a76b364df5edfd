// Decisions that several actions and the human controls share.
#pragma once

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
