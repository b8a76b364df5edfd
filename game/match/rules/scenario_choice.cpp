// Which scene a moment of the match calls for, which team and player it is about, and how it is mirrored.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/searches.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/result.h"
#include "game/match/rules/rules_state.h"
#include "game/match/rules/scenario.h"
#include "game/match/rules/scenario_run.h"

namespace {

using enum ScriptId;

// Counted per team in isServed, so one side reduced to 5 players leaves the match without any
// scene, goals included.
constexpr int32_t kFewestForScene = 6;
constexpr int32_t kFoulSceneMargin = 576;  // keeps the scene's cast on the pitch
// The role given to the player a scene is about; SCN_role trades it with whoever has this number.
constexpr int32_t kLeadingRole = 1;

// So that a shoot-out straight after the second half has the scene that the break before it would have had.
uint32_t lastOpenedPeriod = 0;
// Without the reset, a period number left from an earlier match could pass the `before == 1` test
// in openingScene.
const MatchStateGuard lastOpenedPeriodGuard{lastOpenedPeriod, ClearedAt::MatchReset};

// Clears the low four bits by way of the group number, so that a numbered member or variant
// compares equal to the plain id its group is named by.
ScriptId groupOf(ScriptId id) {
    return static_cast<ScriptId>(scriptGroupOf(id) << 4);
}

// The test for kNoTeam has to come first, because the value goes on to index the two sides.
bool isHumanTeam(int32_t team) {
    return team != kNoTeam && !matchsettings.sides[team].computercontrolled;
}

bool decidedByKicks() {
    return inShootOut() || matchsettings.gametype == GameType::ShootOut ||
           enginestate.playstate == PlayState::ShootOutKick;
}

bool kickWasScored() {
    return enginestate.flags.has(EngineFlag::ShootOutKickScored);
}

// Without the flag the answer is team 0, so it means something only once a kick has been judged.
int32_t teamFavouredByKick() {
    return enginestate.flags.has(EngineFlag::ShootOutKickFavouredTeam1) ? 1 : 0;
}

bool isFoulScene(ScriptId id) {
    return groupOf(id) == Foul || groupOf(id) == Booking || groupOf(id) == SendingOff;
}

// Fouls, goals and presentations have their scenes whatever the ceremonies rule says; the other
// requests need it switched on. The head count applies to all of them.
bool isServed(PlayState request) {
    const bool always = request == PlayState::Foul || request == PlayState::Goal || request == PlayState::Presentation;
    return (always || ruleIsOn(kRuleCeremonies)) &&
           std::ranges::all_of(matchteams, [](const MatchTeam& team) { return team.playerCount >= kFewestForScene; });
}

ScriptId openingScene() {
    const uint32_t period = matchclock.periodindex;
    // Recorded ahead of the returns below, so that a period which opens without a scene still
    // counts as the last one opened.
    const uint32_t before = std::exchange(lastOpenedPeriod, period);
    if (period == 0) return inShootOut() ? BeforeShootOut : WalkOut;
    if (period == 1) return matchclock.periodkind <= PeriodKind::SecondHalf ? SecondWalkOut : None;
    // Going from period 1 straight to the shoot-out gives `before` as 1 and the scene plays. Had
    // an extra period been opened in between, `before` would be that period's index and the answer
    // None, since intervalScene has offered BeforeShootOut at that break.
    return period == kShootOutPeriod && inShootOut() && before == 1 ? BeforeShootOut : None;
}

ScriptId intervalScene() {
    const uint32_t period = matchclock.periodindex;
    if (period == 0 && matchclock.periodkind == PeriodKind::FirstHalf) return WalkOff;
    // The bound on `period + 1` keeps ENG_period within the periods there are; after the last one
    // no kicks can follow.
    const bool kicksFollow =
        period == 0 ? inShootOut() : period + 1 < kPeriodCount && ENG_period(period + 1).kind == PeriodKind::ShootOut;
    return kicksFollow ? BeforeShootOut : ExtraTimeBreak;
}

ScriptId victoryScene() {
    if (decidedByKicks()) return kickWasScored() ? DecidingKickScored : DecidingKickMissed;
    // A result without a winner counts as ComputerWins here, since isHumanTeam refuses kNoTeam.
    return isHumanTeam(enginestate.resultSide) ? HumanWins : ComputerWins;
}

// Also settles whose ceremony it is.
bool SCN_winnerceremony() {
    scenariorun.ceremonySide = 0;
    // In this mode the setting alone decides and the ceremony stays with side 0, as set just
    // above.
    if (rulesstate.mode == RulesMode::Presentation) return matchsettings.celebrationPlace == CelebrationPlace::Winner;
    const int32_t byRule = matchsettings.stage == StageType::Final ? RULES_matchwinner() : kNoTeam;
    // The winner by rule goes first, because in a final it can differ from the side that won this
    // match. The first of the two that is a human team owns the ceremony.
    for (const int32_t winner : {byRule, enginestate.resultSide}) {
        if (!isHumanTeam(winner)) continue;
        scenariorun.ceremonySide = winner;
        return true;
    }
    // No human team won, so the ceremony goes to a human loser: with only team 1 human this gives
    // side 1, and false makes it a losers' ceremony.
    scenariorun.ceremonySide = isHumanTeam(0) ? 0 : 1;
    return false;
}

// A losers' ceremony is the losers' own, so the winners are then the other team.
int32_t winningTeam() {
    // Kicks outrank both the ceremony and the plain result, so this test must stay first.
    if (decidedByKicks()) return teamFavouredByKick();
    if (!scenariorun.closingCeremony) return enginestate.resultSide == 1 ? 1 : 0;
    const int32_t side = scenariorun.ceremonySide;
    // With ceremonySide 1, a winners' ceremony gives team 1 and a losers' ceremony gives team 0.
    return groupOf(scenariorun.request) == WinnersCeremony ? side : 1 - side;
}

// A draw gives 0 here and in winningTeam too, so the two answers are different teams only when
// there is a result.
int32_t losingTeam() {
    const bool drawn = !decidedByKicks() && !scenariorun.closingCeremony && enginestate.resultSide == kNoTeam;
    return drawn ? 0 : 1 - winningTeam();
}

int32_t scoringTeam() {
    // In open play the team is read from the end where the ball lies, so an own goal counts for
    // the side attacking that end. The ball must therefore still be there when this is asked.
    return inShootOut() ? teamFavouredByKick() : SIDE_attackerat(ball.position.z);
}

int32_t teamFirstInLine() {
    const ScriptId id = scenariorun.request;
    const GameType type = matchsettings.gametype;
    // The team that is ahead goes first; level scores give team 0.
    if (id == WalkOff || id == SecondWalkOut) return goalDifference(1) > 0 ? 1 : 0;
    if (matchclock.periodindex == 0 &&
        (type == GameType::Friendly || type == GameType::Demonstration || type == GameType::TargetScore)) {
        return enginestate.playstateteam;
    }
    return inShootOut() || id == BeforeShootOut ? 1 - enginestate.playstateteam : 0;
}

// Only a tunnel behind the negative end turns the scene lengthwise; one along the side mirrors it
// across at most. A tunnel at x 5000, z -300 gives factors -1 and 1, one at x -300, z -7000 gives
// 1 and -1.
SceneFrame frameAtTunnel() {
    const Vec3& tunnel = pitch.stadiumpoints[kRefereeEntrance];
    const bool behindEnd = std::abs(tunnel.z) >= std::abs(tunnel.x);
    return {tunnel.x > 0 ? -1 : 1, behindEnd && tunnel.z < 0 ? -1 : 1};
}

SceneFrame frameAtFoul() {
    const Vec3& foul = foulrecord.position;
    const int32_t widest = pitch.halfwidth - kFoulSceneMargin;
    const int32_t longest = pitch.halflength - kFoulSceneMargin;
    // The place is pulled inside the margin: with a half width of 4000, a foul at x 3900 is staged
    // at 3424. A foul without a recorded offender keeps its direction along the pitch.
    return {foul.x < 0 ? -1 : 1,
            foulrecord.offender ? foulrecord.offender->team->forward() : 1,
            {std::clamp(foul.x, -widest, widest), 0, std::clamp(foul.z, -longest, longest)}};
}

// Goes from the team's own last kicker to the more general records and skips those that are empty
// or belong to the other team. Null when none fits.
const MatchPlayer* lastOnBallOf(int32_t team) {
    for (const MatchPlayer* player : {ball.teamkicker[team], ball.holder, ball.lastholder, ball.kicker}) {
        if (player && player->team->index == team) return player;
    }
    return nullptr;
}

}  // namespace

// Asking has side effects, so call it once for a request. openingScene notes the period, and a
// second call for the same shoot-out would find that note and answer None.
ScriptId sceneForRequest(PlayState request) {
    if (!isServed(request)) return None;
    switch (request) {
        case PlayState::ShootOutKick: return kickWasScored() ? KickScored : KickMissed;
        case PlayState::Foul:
            if (foulrecord.card == Card::None) return Foul;
            return foulrecord.card == Card::Yellow ? Booking : SendingOff;
        case PlayState::KickOffCeremony: return openingScene();
        case PlayState::Goal: return Goal;
        case PlayState::PeriodOver: return intervalScene();
        case PlayState::Drawn: return WalkOff;
        case PlayState::Won:
        case PlayState::WonByRule: return victoryScene();
        case PlayState::NearMiss: return NearMiss;
        case PlayState::Presentation:
            // From here on winningTeam and losingTeam go by ceremonySide, which the next call
            // settles, and no longer by the result alone.
            scenariorun.closingCeremony = true;
            return SCN_winnerceremony() ? WinnersCeremony : LosersCeremony;
        default: return None;
    }
}

bool SCN_closingceremony() {
    const MatchSettings& settings = matchsettings;
    const bool cup =
        settings.competitionType == CompetitionType::CustomCup || settings.competitionType == CompetitionType::Cup;
    const bool hasTrophy = settings.gametype == GameType::SuperLeague || (settings.gametype == GameType::Season && cup);
    if (!hasTrophy || settings.tieRule == TieRule::DrawStands) return false;
    const bool humanWon = isHumanTeam(enginestate.resultSide);
    // In a final either kind of human win is enough, even against another human team. The later
    // rounds below ask for a human win over a computer team.
    if (settings.stage == StageType::Final && (humanWon || isHumanTeam(RULES_matchwinner()))) return true;
    return settings.stage > StageType::RoundOf16 && humanWon && isHumanTeam(0) != isHumanTeam(1);
}

int32_t SCN_side(SideCondition condition) {
    switch (condition) {
        case SideCondition::Winners: return winningTeam();
        case SideCondition::Losers: return losingTeam();
        case SideCondition::Scorers: return scoringTeam();
        case SideCondition::Conceders: return 1 - scoringTeam();
        case SideCondition::FirstInLine: return teamFirstInLine();
        case SideCondition::SecondInLine: return 1 - teamFirstInLine();
        case SideCondition::Offenders:
        // The play state's team is the one that restarts, so the offenders are the other one.
        case SideCondition::OffendersAgain: return 1 - enginestate.playstateteam;
        case SideCondition::Restarters:
        case SideCondition::RestartersAgain: return enginestate.playstateteam;
        case SideCondition::Home: return 0;
        default: return -1;
    }
}

// `leadingTeam` is used only by the default case, where it must be 0 or 1. Goals and kicks are
// mirrored lengthwise by the end where the ball lies.
SceneFrame frameForScene(ScriptId id, int32_t leadingTeam) {
    if (isFoulScene(id)) return frameAtFoul();
    switch (groupOf(id)) {
        case WalkOut:
        case WalkOff:
        case SecondWalkOut: return frameAtTunnel();
        case Goal:
        case KickScored:
        case KickMissed: return {.zFactor = ball.position.z < 0 ? -1 : 1};
        default: return {.zFactor = -matchteams[leadingTeam].forward()};
    }
}

const MatchPlayer* focusActorOf(ScriptId id) {
    if (isFoulScene(id)) return foulrecord.offender;
    switch (groupOf(id)) {
        case Goal:
        case KickScored:
        // An own goal has no focus, so the celebrating players keep the roles of their own
        // numbers.
        case DecidingKickScored: return enginestate.ownGoalPlayer ? nullptr : enginestate.scorer;
        case KickMissed:
        case DecidingKickMissed: return lastOnBallOf(teamFavouredByKick());
        case BeforeShootOut: return enginestate.penaltyTaker;
        case NearMiss: return ball.kicker ? ball.kicker : ball.holder ? ball.holder : ball.lastholder;
        default: return nullptr;
    }
}

// Swaps two numbers, so that no role is given twice within a team: with number 7 as the lead, 7
// plays role 1, number 1 plays role 7 and the others keep their own.
size_t SCN_role(const MatchPlayer& player) {
    const auto isTeamMate = [&](const MatchPlayer* other) {
        return other && other->team == player.team && other->number < player.team->playerCount;
    };
    const MatchPlayer* lead = scenariorun.focusActor;
    // A foul scene has a lead in each team: the offender for his own side and the victim for the
    // other.
    if (!isTeamMate(lead) && isFoulScene(scenariorun.request)) lead = foulrecord.victim;
    if (!isTeamMate(lead)) return player.number;
    if (&player == lead) return kLeadingRole;
    return player.number == kLeadingRole ? lead->number : player.number;
}
