// How many play in each line, and how that changes when a team loses men or chases a result.
#include <algorithm>

#include "game/match/control/formation_state.h"
#include "game/match/control/places.h"
#include "game/match/engine/event_log.h"

namespace {

// Works out how many men play in each line and writes the result into the current tactic set.
// FORM_adjuststyle is the main path: adjustedStyle picks a human's own style, a table for few men
// or a formation's base style, may shift one man late in the match, and FORM_applystyle then marks
// the used places and sets the stagger of midfield and attack. The score decides which lines give
// up men, and the team's shape remembers which late change was made. FORM_repackline stands apart
// and closes the gap that a removed man leaves in his line.
constexpr int32_t kFourFourTwo = 5;
constexpr int32_t kFewestForFullStyle = 8;
constexpr int32_t kFiveASide = 5;
// A lead is guarded in the last 300 seconds of the period clock, a deficit chased in the last 60.
constexpr int32_t kHoldLeadTicks = 300 * kTicksPerSecond;
constexpr int32_t kChaseTicks = 60 * kTicksPerSecond;

// A formation with eleven men, and the lines that lose the first, second and third man.
struct BaseStyle {
    TeamStyle style;
    std::array<TeamLine, 3> notBehind;
    std::array<TeamLine, 3> behind;
};

// Each row adds up to eleven: goalkeeper, sweeper, defenders, midfielders, forwards. No row takes
// a man from a line that is already empty, and a new row must keep to that.
constexpr std::array<BaseStyle, kFiveASideFormation> kBaseStyles = {{
    {{1, 1, 4, 4, 1}, {LineMidfield, LineAttack, LineDefence}, {LineDefence, LineSweeper, LineMidfield}},
    {{1, 1, 4, 3, 2}, {LineAttack, LineDefence, LineAttack}, {LineDefence, LineSweeper, LineMidfield}},
    {{1, 1, 3, 5, 1}, {LineMidfield, LineMidfield, LineAttack}, {LineSweeper, LineMidfield, LineMidfield}},
    {{1, 1, 3, 4, 2}, {LineAttack, LineMidfield, LineAttack}, {LineMidfield, LineSweeper, LineMidfield}},
    {{1, 1, 3, 3, 3}, {LineAttack, LineAttack, LineAttack}, {LineSweeper, LineMidfield, LineAttack}},
    {{1, 0, 4, 4, 2}, {LineAttack, LineAttack, LineMidfield}, {LineMidfield, LineDefence, LineMidfield}},
    {{1, 0, 4, 3, 3}, {LineAttack, LineAttack, LineAttack}, {LineDefence, LineMidfield, LineAttack}},
    {{1, 0, 3, 5, 2}, {LineAttack, LineMidfield, LineAttack}, {LineMidfield, LineMidfield, LineMidfield}},
    {{1, 0, 3, 4, 3}, {LineAttack, LineMidfield, LineAttack}, {LineMidfield, LineMidfield, LineDefence}},
    {{1, 0, 4, 5, 1}, {LineMidfield, LineMidfield, LineDefence}, {LineMidfield, LineMidfield, LineDefence}},
    {{1, 1, 2, 5, 2}, {LineAttack, LineMidfield, LineMidfield}, {LineMidfield, LineMidfield, LineMidfield}},
    {{1, 0, 2, 3, 5}, {LineAttack, LineAttack, LineAttack}, {LineAttack, LineMidfield, LineAttack}},
    {{1, 0, 3, 2, 5}, {LineAttack, LineAttack, LineAttack}, {LineAttack, LineDefence, LineAttack}},
    {{1, 0, 4, 2, 4}, {LineAttack, LineDefence, LineAttack}, {LineDefence, LineAttack, LineDefence}},
}};
constexpr TeamStyle kFiveASideStyle = {1, 0, 1, 1, 2};

// By the number of players.
constexpr std::array<TeamStyle, kFewestForFullStyle> kSmallSideStyles = {
    {{0}, {1}, {1, 0, 1}, {1, 0, 2}, {1, 0, 2, 1}, {1, 0, 1, 2, 1}, {1, 0, 2, 2, 1}, {1, 0, 2, 2, 2}}};

struct LineMinimum {
    TeamLine line;
    uint8_t players;
};

using LineMinimums = std::array<LineMinimum, 4>;
// Either set adds up to seven, so eight men with the goalkeeper just fill it. The order of the
// entries matters, because balancedStyle starts taking men at the third.
constexpr LineMinimums kMinimumsBehind = {{{LineDefence, 3}, {LineMidfield, 3}, {LineAttack, 1}, {LineSweeper, 0}}};
constexpr LineMinimums kMinimumsNotBehind = {{{LineMidfield, 2}, {LineAttack, 2}, {LineDefence, 3}, {LineSweeper, 0}}};

// The offsets of a staggered line's three inner places, by its number of players.
using Stagger = std::array<FormationPoint<int32_t>, 3>;
constexpr Stagger kDiagonal = {{{-10, -10}, {}, {10, 10}}};
constexpr std::array<Stagger, kPlacesPerLine + 1> kMidfieldStaggers = {
    {{}, {}, kDiagonal, {{{}, {0, -10}, {}}}, kDiagonal, {{{0, -10}, {0, 10}, {0, -10}}}}};
constexpr std::array<Stagger, kPlacesPerLine + 1> kAttackStaggers = {
    {{}, {}, kDiagonal, {{{}, {0, 10}, {}}}, kDiagonal, {{{0, 10}, {0, -10}, {0, 10}}}}};

// The casts come first to keep the result signed: 1 against 2 gives -1.
int32_t goalLead(const MatchTeam& team) {
    return static_cast<int32_t>(matchlog.score[team.index]) - static_cast<int32_t>(matchlog.score[1 - team.index]);
}

// Each pair of lines is a first choice and a second.
void movePlayer(TeamStyle& style, std::array<TeamLine, 2> donors, std::array<TeamLine, 2> receivers) {
    const auto donor = std::ranges::find_if(donors, [&](TeamLine line) { return playersInLine(style, line) >= 3; });
    const auto receiver = std::ranges::find_if(receivers, [&](TeamLine line) {
        // A sweeper takes up one of the defence's places, so behind him four defenders are already
        // a full line.
        return playersInLine(style, line) + (line == LineDefence ? style.sweeper : 0) < kPlacesPerLine;
    });
    // Without a donor or a receiver nobody moves. Midfield can be both, and then the style ends as
    // it began.
    if (donor == donors.end() || receiver == receivers.end()) return;
    --playersInLine(style, *donor);
    ++playersInLine(style, *receiver);
}

// A side that is behind turns 4-4-2 into 3-4-3; one that is ahead turns it into 5-3-2, because two
// forwards are too few to give one up. A level score changes nothing.
void makeLateChange(const MatchTeam& team, TeamStyle& style) {
    const int32_t ticksLeft =
        static_cast<int32_t>(matchclock.periodlength - matchclock.periodseconds) * kTicksPerSecond;
    if (matchsettings.gametype == GameType::TargetScore || matchclock.periodkind != PeriodKind::SecondHalf ||
        ticksLeft >= kHoldLeadTicks) {
        return;
    }
    // Keeps a later call from making the same change again, which would move another man out of a
    // style that already has it. If the lead changes hands, the opposite change is still open. It
    // is noted even when movePlayer found nobody to move.
    LateChange& made = teamshapes[team.index].lateChange;
    if (goalLead(team) < 0 && ticksLeft <= kChaseTicks && made != LateChange::PushedForward) {
        movePlayer(style, {LineSweeper, LineDefence}, {LineAttack, LineMidfield});
        made = LateChange::PushedForward;
    } else if (goalLead(team) > 0 && made != LateChange::PulledBack) {
        movePlayer(style, {LineAttack, LineMidfield}, {LineDefence, LineMidfield});
        made = LateChange::PulledBack;
    }
}

TeamStyle reducedBaseStyle(const MatchTeam& team) {
    const BaseStyle& base = kBaseStyles[team.formation];
    TeamStyle style = base.style;
    const auto order = std::span(goalLead(team) < 0 ? base.behind : base.notBehind);
    // Needs eight to eleven men, as there are three losses to draw on; adjustedStyle sends smaller
    // sides elsewhere. A 4-4-2 with ten men becomes 4-3-2 when behind and 4-4-1 otherwise.
    for (const TeamLine line : order.first(kPlayersPerTeam - team.playerCount)) --playersInLine(style, line);
    return style;
}

// Brings every line up to its minimum, with men from the lines that have most to spare.
TeamStyle balancedStyle(TeamStyle style, const LineMinimums& minimums) {
    // When not behind, 5-4-1 lacks one forward: attack is raised to 2 and owed is 1. Defence has
    // two to spare and gives one, which makes 4-4-2, still with eleven men.
    int32_t owed = 0;
    int32_t spare = 0;
    const auto surplus = [&](size_t i) { return playersInLine(style, minimums[i].line) - minimums[i].players; };
    for (size_t i = 0; i < minimums.size(); ++i) {
        owed += std::max(-surplus(i), 0);
        spare += std::max(surplus(i), 0);
        // Comes after both sums, because surplus reads the style as it stands and would now give
        // zero.
        if (surplus(i) < 0) playersInLine(style, minimums[i].line) = minimums[i].players;
    }
    owed = std::min(owed, spare);  // else, with too few men to spare, the levelling would never end
    // The walk visits entries 2, 3, 1, 0 and then 3, 2, 1, 0 over and over, comparing each with
    // the one that follows it.
    size_t current = 2;
    size_t next = 3;
    for (size_t afterNext = 1; owed > 0; afterNext = (afterNext + minimums.size() - 1) % minimums.size()) {
        if (const int32_t excess = surplus(current) - surplus(next); excess >= 0) {
            // Taking the excess levels the two lines. One more goes if the next line has men to
            // spare, so that two equal lines still make progress; the current line does not drop
            // below its minimum.
            const int32_t taken = std::min(excess + (surplus(next) > 0 ? 1 : 0), owed);
            playersInLine(style, minimums[current].line) -= static_cast<uint8_t>(taken);
            owed -= taken;
        }
        current = next;
        next = afterNext;
    }
    return style;
}

TeamStyle adjustedStyle(MatchTeam& team) {
    const TeamStyle& current = currentTactics(team).style;
    // A style without a goalkeeper counts as not chosen, and the team's formation decides instead.
    const bool humanChoice = team.humancount > 0 && current.goalkeeper != 0;
    // A human's choice stands as it is, whatever the score or the number of men, unless the
    // computer controls the team.
    if (humanChoice && !team.setup().computercontrolled) return current;
    if (!humanChoice && team.formation == kFiveASideFormation) {
        return team.playerCount < kFiveASide ? kSmallSideStyles[team.playerCount] : kFiveASideStyle;
    }
    TeamStyle style;
    if (team.playerCount < kFewestForFullStyle) {
        style = kSmallSideStyles[team.playerCount];
    } else if (humanChoice) {
        style = balancedStyle(current, goalLead(team) < 0 ? kMinimumsBehind : kMinimumsNotBehind);
    } else {
        style = reducedBaseStyle(team);
    }
    makeLateChange(team, style);
    return style;
}

}  // namespace

// Anything out of range falls back to 4-4-2. The five-a-side index passes although kBaseStyles has
// no row for it, so adjustedStyle must deal with it before reducedBaseStyle.
int32_t FORM_styleindex(int32_t teamFormation) {
    return teamFormation >= 0 && teamFormation <= kFiveASideFormation ? teamFormation : kFourFourTwo;
}

void FORM_applystyle(int32_t team, const TeamStyle& style) {
    TacticSet& set = currentTactics(matchteams[team]);
    set.style = style;
    for (int32_t place = 0; place < kFormationPlaceCount; ++place) set.slots[place].used = styleUsesPlace(style, place);
    matchteams[team].teamsheet.players = static_cast<uint8_t>(style.players());

    auto& offsets = teamshapes[team].lineOffsets;
    // Cleared first, so that a line whose shape is zero ends up without a stagger even if the last
    // style had one.
    offsets = {};
    // The count is the index into the table, so a line of more than kPlacesPerLine men is left
    // unstaggered.
    if (style.midfieldShape != 0 && style.midfielders <= kPlacesPerLine) {
        // Starting one past the line's first place puts the three offsets on the inner places; the
        // outer two keep zero.
        std::ranges::copy(kMidfieldStaggers[style.midfielders], offsets.begin() + kFirstMidfieldPlace + 1);
    }
    if (style.attackShape != 0 && style.forwards <= kPlacesPerLine) {
        std::ranges::copy(kAttackStaggers[style.forwards], offsets.begin() + kFirstAttackPlace + 1);
    }
}

void FORM_adjuststyle(int32_t team) {
    // The new style is complete before anything is written, as it may be built from the very style
    // that is replaced.
    FORM_applystyle(team, adjustedStyle(matchteams[team]));
}

void FORM_repackline(std::optional<int32_t> removedPlace, TacticSet& set) {
    if (!removedPlace) return;
    const TeamLine line = lineOfPlace(*removedPlace);
    // The men who stay, in order of place. If the second of four goes, the first, third and fourth
    // are kept and the count is 3.
    std::array<uint16_t, kPlacesPerLine> staying{};
    uint8_t count = 0;
    for (int32_t place = 0; place < kFormationPlaceCount; ++place) {
        const FormationSlot& slot = set.slots[place];
        if (lineOfPlace(place) == line && slot.used && place != *removedPlace) staying[count++] = slot.player;
    }
    // Must be set before the second loop, which asks the style which places a line of this size
    // uses.
    playersInLine(set.style, line) = count;
    for (int32_t place = 0, next = 0; place < kFormationPlaceCount; ++place) {
        if (lineOfPlace(place) != line) continue;
        FormationSlot& slot = set.slots[place];
        slot.used = styleUsesPlace(set.style, place);
        // An unused slot keeps its old player number, so used has to be checked before player is
        // read.
        if (slot.used) slot.player = staying[next++];
    }
}
