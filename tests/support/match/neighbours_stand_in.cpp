// The least that lets the engine and the ball run without the rules, the players' actions and the team AI. The
// definitions are weak and give way to the real ones; delete this file when they all exist.

#include "game/match/ai/free_space.h"
#include "game/match/ai/pair_cache.h"
#include "game/match/ai/tactics.h"
#include "game/match/ai/team_ai.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/strike.h"
#include "game/match/engine/match_team.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "game/match/player/offside.h"
#include "game/match/rules/rules.h"
#include "game/match/rules/scenario.h"

// clang-format off
[[gnu::weak]] void RULES_init() {}
[[gnu::weak]] void RULES_startperiod(PeriodKind) {}
[[gnu::weak]] void RULES_tick() {}
[[gnu::weak]] void RULES_event(RulesEvent, int32_t) {}
[[gnu::weak]] void RULES_placeball(PlayState) {}
[[gnu::weak]] void SCN_init() {}
[[gnu::weak]] bool SCN_isplaying() { return false; }
[[gnu::weak]] void SCN_tick(int32_t) {}
[[gnu::weak]] void SCN_timestep(int32_t) {}

[[gnu::weak]] void PLAYER_setaction(MatchPlayer& player, ActionId action, const ActionOptions&) { player.action = action; }
[[gnu::weak]] void PLAYER_chooseaction(MatchPlayer&) {}
[[gnu::weak]] void PLAYER_moveto(MatchPlayer& player, const Vec3& point) { LOCO_settarget(player.mover, point); }
[[gnu::weak]] void PLAYER_tick(MatchPlayer& player) { LOCO_update(player.mover, matchclock.stepticks); }
[[gnu::weak]] void PLAYER_keepdistance(MatchPlayer&) {}
[[gnu::weak]] void KEEPER_tick(MatchPlayer& keeper) { LOCO_update(keeper.mover, matchclock.stepticks); }
[[gnu::weak]] void KEEPER_initmoves() {}
[[gnu::weak]] void KEEPER_takecharge(MatchPlayer&) {}
[[gnu::weak]] void KEEPER_incidentalsave(MatchPlayer&) {}
[[gnu::weak]] void OFFSIDE_checkreceive(MatchPlayer&) {}
[[gnu::weak]] void AI_onkick() {}

[[gnu::weak]] bool TEAMAI_possession(MatchTeam&) { return false; }
[[gnu::weak]] void TEAMAI_clearmarks(MatchTeam&) {}
[[gnu::weak]] void TEAMAI_attackshape(MatchTeam&) {}
[[gnu::weak]] void TEAMAI_manmarking(MatchTeam&) {}
[[gnu::weak]] void TEAMAI_cover(MatchTeam&) {}
[[gnu::weak]] void TEAMAI_countgoalside(MatchTeam&) {}
[[gnu::weak]] void TEAMAI_lines(MatchTeam&) {}
[[gnu::weak]] void TACTIC_step(MatchTeam&) {}
[[gnu::weak]] Vec3 SPACE_freepoint(const MatchPlayer& player, const MatchPlayer*, const MatchPlayer*, int32_t) { return player.pos(); }
[[gnu::weak]] int32_t playerdistance(const MatchPlayer& first, const MatchPlayer& second) { return vectordistance(first.pos(), second.pos()); }
[[gnu::weak]] void clearpaircache() {}

[[gnu::weak]] void STRIKE_reset(MatchPlayer& player) { player.pendingstrike = {.striker = &player}; }
[[gnu::weak]] void STRIKE_cancel(PendingStrike&) {}
[[gnu::weak]] void CHAL_setupmoves() {}
[[gnu::weak]] bool CHAL_isstanding(const MatchPlayer&) { return false; }
[[gnu::weak]] bool CHAL_islunging(const MatchPlayer&) { return false; }
[[gnu::weak]] bool CHAL_isbodycheck(const MatchPlayer&) { return false; }
// clang-format on
