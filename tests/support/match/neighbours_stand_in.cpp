// The least that lets the engine and the ball run without the rules, the players' actions and the team AI. The
// definitions are weak and give way to the real ones; delete this file when they all exist.

#include "game/match/ai/free_space.h"
#include "game/match/ai/pair_cache.h"
#include "game/match/ai/tactics.h"
#include "game/match/ai/team_ai.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/formations.h"
#include "game/match/engine/match_team.h"
#include "game/match/player/actions.h"
#include "game/match/player/offside.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/rule_actions.h"
#include "game/match/rules/rules.h"
#include "game/match/rules/scenario.h"

// clang-format off
[[gnu::weak]] void RULES_init() {}
[[gnu::weak]] void RULES_startperiod(PeriodKind) { for (MatchPlayer& each : matchplayers) each.formcell = FORM_target(PlayState::KickOff, each, each.movetarget, kBallsCell, 0, true); }
[[gnu::weak]] void RULES_tick() {}
[[gnu::weak]] bool RULES_isrestartphase5() { return false; }
[[gnu::weak]] void RULES_event(RulesEvent, int32_t) {}
[[gnu::weak]] void RULES_placeball(PlayState) {}
[[gnu::weak]] void SCN_init() {}
[[gnu::weak]] bool SCN_isplaying() { return false; }
[[gnu::weak]] void SCN_tick(int32_t) {}
[[gnu::weak]] void SCN_timestep(int32_t) {}



[[gnu::weak]] void ACT_KICKOFF_handler(MatchPlayer&) {}
[[gnu::weak]] void ACT_KICKOFF_PARTNER_handler(MatchPlayer&) {}
[[gnu::weak]] void ACT_THROW_IN_handler(MatchPlayer&) {}
[[gnu::weak]] void ACT_SET_PIECE_handler(MatchPlayer&) {}
[[gnu::weak]] void ACT_PENALTY_KICK_handler(MatchPlayer&) {}
[[gnu::weak]] void ACT_GOAL_KICK_handler(MatchPlayer&) {}
[[gnu::weak]] void ACT_WALL_handler(MatchPlayer&) {}
[[gnu::weak]] void ACT_SUBSTITUTION_handler(MatchPlayer&) {}
[[gnu::weak]] void ACT_SUBSTITUTION_QUICK_handler(MatchPlayer&) {}
[[gnu::weak]] void ACT_SCRIPTED_handler(MatchPlayer&) {}
[[gnu::weak]] void ACT_SCRIPTED_WALK_handler(MatchPlayer&) {}
[[gnu::weak]] const Vec3& RULES_refereeposition() { return ball.position; }
[[gnu::weak]] void RULES_reportfoul(FoulKind, MatchPlayer*, MatchPlayer*, const Vec3&, bool) {}
// clang-format on
