/*
 * Makes the computer's decisions for a team, all of them from the score, the clock, the ball and
 * the match settings. Levels of marking, effort and intelligence are derived from the difficulty
 * and from who is human. The mentality is chosen from a snapshot of the situation, by separate
 * rules for a team that is behind, level or ahead. Substitutions start from a periodic tick, which
 * draws a team, picks a man to take off by weighted chance and passes the change to the team
 * sheet.
 */
#include "game/match/engine/management.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "game/match/ball/ball_state.h"
#include "game/match/control/formations.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"

namespace {

// Levels of difficulty, marking, effort and intelligence.
constexpr int32_t kLow = 0;
constexpr int32_t kNormal = 1;
constexpr int32_t kHigh = 2;

// In these unnamed game types the computer saves its strength, and in all but the outer two it plays a level better.
constexpr uint32_t kFirstRelaxedGameType = 13;
constexpr uint32_t kLastRelaxedGameType = 17;

constexpr uint32_t kLateSeconds = 1200;
constexpr int32_t kHopelessDeficit = -3;

constexpr uint32_t kSecondsBetweenSubChecks = 20;
constexpr int32_t kWidestScoreToChangeFor = 2;
constexpr int32_t kTiredStamina = 4;

struct AiLevels {
    int32_t marking = kNormal;
    int32_t effort = kNormal;
    int32_t intelligence = kNormal;
};

bool hasHumans(const MatchTeam& team) {
    return team.humancount > 0;
}

// A team with human players still counts as managed by the computer when its setup says so.
bool managesItself(const MatchTeam& team) {
    return !hasHumans(team) || team.setup().computercontrolled;
}

// Difficulty 1 in game type 15 gives marking 1, effort 0 and intelligence 2; in type 13 the
// intelligence stays at 1. Outside these types the effort is normal whatever the difficulty.
AiLevels computerLevels(int32_t difficulty) {
    AiLevels levels{.marking = difficulty, .intelligence = difficulty};
    const auto type = static_cast<uint32_t>(matchsettings.gametype);
    if (type >= kFirstRelaxedGameType && type <= kLastRelaxedGameType) levels.effort = kLow;
    if (type > kFirstRelaxedGameType && type < kLastRelaxedGameType)
        levels.intelligence = std::min(difficulty + 1, kHigh);
    return levels;
}

// Against the computer, an easier game also means cleverer team-mates.
AiLevels humanLevels(int32_t difficulty, bool againstHumans) {
    if (difficulty == kNormal) return {};
    // Against the computer, difficulty 0 gives effort 0 and intelligence 2, and difficulty 2 gives
    // effort 2 and intelligence 0. Marking is low in both cases.
    return {.marking = kLow, .effort = difficulty, .intelligence = againstHumans ? difficulty : kHigh - difficulty};
}

// How the match stands for one team.
struct Situation {
    int32_t lead;
    bool secondHalf;
    bool late;
    // False for a loose ball too, so the rules treat that like possession.
    bool opponentsHaveBall;
    bool inOwnHalf;
    bool inOwnThird;
    bool inAttackingThird;
    bool breaking;
};

// The zones are judged by the ball's target, not by where its holder stands. In a period of 2700
// seconds, `late` holds from second 1501 to second 2700.
Situation situationOf(const MatchTeam& team) {
    const bool secondHalf = matchclock.periodkind == PeriodKind::SecondHalf;
    return {
        .lead = goalDifference(team.index),
        .secondHalf = secondHalf,
        // Unsigned, so added time is not late.
        .late = secondHalf && matchclock.periodlength - matchclock.periodseconds < kLateSeconds,
        .opponentsHaveBall = ball.holder != nullptr && ball.holder->team != &team,
        .inOwnHalf = PITCH_inownhalf(team.side, ball.target.z),
        .inOwnThird = PITCH_inownthird(team.side, ball.target.z),
        .inAttackingThird = PITCH_inattackingthird(team.side, ball.target.z),
        .breaking = team.teamflags.has(TeamFlag::WingAttack) || team.throughPlayer != nullptr,
    };
}

// The order of the tests matters: late in the second half even a hopeless deficit means all-out
// attack. Before that, a team three or more down shuts up shop while the ball is in its own half.
Mentality whenBehind(const Situation& now) {
    if (now.late) return MentalityAllOutAttack;
    if (now.lead <= kHopelessDeficit) {
        if (now.inOwnHalf) return MentalityAllOutDefence;
        return now.secondHalf ? MentalityAttacking : MentalityBalanced;
    }
    if (now.inOwnHalf) return MentalityDefensive;
    return now.secondHalf && now.inAttackingThird ? MentalityAttacking : MentalityBalanced;
}

Mentality whenLevel(const Situation& now) {
    if (now.opponentsHaveBall) return now.inOwnThird ? MentalityDefensive : MentalityBalanced;
    // In its own third the team stays balanced unless a wing attack or a through player is already
    // under way.
    return !now.inOwnThird || now.breaking ? MentalityAttacking : MentalityBalanced;
}

Mentality whenAhead(const Situation& now) {
    // A single goal is guarded harder than a larger lead: late in the match it brings all-out
    // defence, where two goals bring only a defensive mentality.
    if (now.lead == 1) return now.late ? MentalityAllOutDefence : MentalityBalanced;
    if (now.late) return MentalityDefensive;
    return now.secondHalf || now.inOwnHalf ? MentalityBalanced : MentalityAttacking;
}

// Whom a team is prepared to take off, besides making room for another kind of player.
struct SubstitutionPolicy {
    bool booked = false;
    bool tired = false;
};

// Decides whether the team may make a change of its own choice in this period; no value means that
// it may not. Injuries are taken out of the count, so with 3 allowed, 1 left and 1 injury, `used`
// is 1.
std::optional<SubstitutionPolicy> policyForPeriod(const MatchTeam& team) {
    const int32_t used = sheetstates[team.index].allowed - SHEET_subsleft(team.index) - team.injuries;
    const bool oneWasForScore = sheetstates[team.index].changedForScore;
    switch (matchclock.periodindex) {
        case 0:
            if (used == 0) return SubstitutionPolicy{.booked = true};
            break;
        case 1:
            // A change made for the score does not use up the quota, so one more may follow it.
            if (used == 0 || (used == 1 && oneWasForScore)) return SubstitutionPolicy{.booked = true, .tired = true};
            break;
        case 2:
        case 3:
            if (used <= 1 || (used == 2 && oneWasForScore)) return SubstitutionPolicy{.tired = true};
            break;
        default: break;
    }
    return std::nullopt;
}

SubstituteKind kindForScore(const MatchTeam& team) {
    const uint32_t period = matchclock.periodindex;
    // Multiplied out to stay in integers: with a length of 2700 this starts after second 2430.
    const bool lastTenth = period == 1 && 10 * matchclock.periodseconds > 9 * matchclock.periodlength;
    const bool extraTime = period == 2 || period == 3;
    const int32_t lead = goalDifference(team.index);
    // A special kind is wanted only once, late or in extra time, and only while one or two goals
    // separate the teams. At 0 or at 3 the change is like for like.
    if (sheetstates[team.index].changedForScore || !(lastTenth || extraTime) || lead == 0 ||
        std::abs(lead) > kWidestScoreToChangeFor) {
        return SubstituteKind::LikeForLike;
    }
    return lead < 0 ? SubstituteKind::Attacker : SubstituteKind::Defender;
}

// False for a like-for-like change, which then needs tiredness or a booking as its reason.
bool makesRoomFor(const MatchPlayer& player, SubstituteKind kind) {
    if (kind == SubstituteKind::Attacker) return player.line == LineDefence || player.position == kSweeperPlace;
    return kind == SubstituteKind::Defender && player.line == LineAttack;
}

int32_t worthOf(const MatchPlayer& player) {
    return ATTR_skilltotal(*player.attributes) + player.attributes->speed + player.attributes->stamina;
}

int32_t averageWorth(const MatchTeam& team) {
    int32_t total = 0;
    for (const MatchPlayer* player : team.onPitch()) total += worthOf(*player);
    // The count must not be zero; SUBS_choose checks that before it calls.
    return total / team.playerCount;
}

MatchPlayer* firstInjured(const MatchTeam& team) {
    if (team.injuredonpitch == 0 || SHEET_subsleft(team.index) <= 0) return nullptr;
    const auto players = team.onPitch();
    const auto injured = std::ranges::find_if(players, &MatchPlayer::isInjured);
    return injured == players.end() ? nullptr : *injured;
}

bool subCheckIsDue() {
    // Without the lower bound, the wrapped difference would let a check through at second 0 of a
    // new period.
    const uint32_t now = matchclock.periodseconds;
    // Unsigned, so a check made later in the previous period is long ago.
    return now >= kSecondsBetweenSubChecks && now - matchclock.lastsubcheck >= kSecondsBetweenSubChecks;
}

void considerSubstitution(MatchTeam& team) {
    SheetState& sheet = sheetstates[team.index];
    // A change that is still waiting or pending blocks the next, so the computer makes them one at
    // a time.
    if (!managesItself(team) || sheet.waiting != 0 || sheet.pendingCount != 0) return;

    SubstituteKind kind = SubstituteKind::LikeForLike;
    MatchPlayer* leaving = SUBS_choose(team, kind);
    if (leaving == nullptr) {
        leaving = firstInjured(team);
        // SUBS_choose sets the kind even when it finds nobody, so it may still ask for an attacker
        // or a defender. An injured man is replaced like for like.
        kind = SubstituteKind::LikeForLike;
    }
    if (leaving == nullptr) return;

    const int32_t substitute = SHEET_choosesub(team.index, leaving->number, kind);
    if (substitute == kNobody) return;
    // The man going off is named by his squad index here, but by his line-up position in the
    // search for a substitute.
    SHEET_changeplayers(team.index, leaving->attributes->squadindex, substitute);
    SHEET_applychanges(team.index);
    if (kind != SubstituteKind::LikeForLike) sheet.changedForScore = true;
}

}  // namespace

void TEAM_setailevels(MatchTeam& team) {
    const bool againstHumans = hasHumans(*team.opponents);
    // The chosen difficulty counts only with a human on either side and a setting within 0..2.
    // Otherwise both teams play at normal.
    const bool chosenApplies = (hasHumans(team) || againstHumans) && matchsettings.aimode <= kHigh;
    const int32_t difficulty = chosenApplies ? static_cast<int32_t>(matchsettings.aimode) : kNormal;
    const AiLevels levels = hasHumans(team) ? humanLevels(difficulty, againstHumans) : computerLevels(difficulty);
    team.markingMode = levels.marking;
    team.effortlevel = levels.effort;
    team.ailevel = levels.intelligence;
    for (MatchPlayer* player : team.onPitch()) PLAYER_deriveshape(*player);
}

void TEAM_choosementality(MatchTeam& team) {
    if (!managesItself(team)) return;
    const Situation now = situationOf(team);
    Mentality mentality = now.lead < 0 ? whenBehind(now) : now.lead == 0 ? whenLevel(now) : whenAhead(now);
    // Having lost the ball far upfield, the team drops back before the counter-attack.
    if (now.opponentsHaveBall && now.inAttackingThird) mentality = std::max(mentality, MentalityDefensive);
    TEAM_setmentality(team, mentality);
}

void TEAM_goalboost(MatchTeam& scorers) {
    MatchTeam& conceders = *scorers.opponents;
    // Applies only between humans and the computer. When the computer scores, a human team whose
    // marking is low gains a point in its outfield skills.
    if (hasHumans(scorers) == hasHumans(conceders)) return;
    if (hasHumans(scorers) ? scorers.markingMode != kHigh : conceders.markingMode != kLow) return;
    ATTR_addoutfieldskills(conceders.index, 1);
    // Run after the skills have changed, because it also derives the shape of each player on the
    // pitch again.
    TEAM_setailevels(conceders);
}

void TEAM_scorestyle(MatchTeam& team) {
    if (!managesItself(team) || matchclock.periodkind != PeriodKind::SecondHalf || goalDifference(team.index) == 0)
        return;
    FORM_adjuststyle(team.index);
    SHEET_refit(team.index, RefitBy::StoredSlots);
}

void SUBS_tick() {
    if (!subCheckIsDue()) return;
    // Stamped before the draw, so a draw that hits no team also uses up the interval.
    matchclock.lastsubcheck = matchclock.periodseconds;
    // Draws 0..3, of which 2 and 3 stand for no team. Each team is thus considered at about one
    // check in four.
    const int index = matchrandom() & 3;
    if (index < kTeamCount) considerSubstitution(matchteams[index]);
}

MatchPlayer* SUBS_choose(MatchTeam& team, SubstituteKind& kind) {
    kind = kindForScore(team);
    const auto policy = policyForPeriod(team);
    if (!policy || team.playerCount == 0) return nullptr;

    const int32_t average = averageWorth(team);
    // Drawn once for the whole team: the limit is 4 or 3 for everybody in this call.
    const int32_t tiredAt = kTiredStamina - (matchrandom() & 1);
    // A player is listed once for each reason, which makes him that much likelier to go.
    std::array<MatchPlayer*, 3 * kPlayersPerTeam> candidates{};
    size_t count = 0;
    for (MatchPlayer* player : team.onPitch()) {
        // Only men strictly below the team's average can go, so a team of equals yields no
        // candidate.
        if (player->isGoalkeeper() || worthOf(*player) >= average) continue;
        if (makesRoomFor(*player, kind)) candidates[count++] = player;
        if (policy->tired && player->attributes->stamina <= tiredAt) candidates[count++] = player;
        if (policy->booked && player->attributes->attrflags.has(AttrFlag::Booked)) candidates[count++] = player;
    }
    // With an attacker wanted in the second period, a tired and booked defender fills three
    // entries. Beside one other man with a single entry, he goes about three times in four.
    return count == 0 ? nullptr : candidates[matchrandom() % count];
}
