// Computer-against-computer matches without a display, sound or controls, from the built data and database: the
// set-up, the loop that drives the periods, and the figures counted while it runs. The tool and the tests share it.
// Main thread only; the library, the file system and the football data must have been started.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/data/ids.h"
#include "game/match/engine/engine.h"
#include "lib/cmn/core/byte_writer.h"

// The three files that the engine plays from, read from a game folder's data.
struct MatchFiles {
    Bytes formations;
    Bytes motions;
    Bytes moveTable;
};

// Empty when one of them is missing.
std::optional<MatchFiles> readMatchFiles(const std::string& gameFolder);

// A friendly of computer against computer: the database's default sheets, fouls, cards, offside and injuries on, and
// no outright win. Empty when either team is not in the database.
std::optional<MatchSettings> headlessSettings(TeamId home, TeamId away, uint32_t halfMinutes);

// What one match showed, both sides summed unless the name says otherwise.
struct MatchFigures {
    uint32_t seed = 0;
    bool finished = false;  // the match reached its end within the tick limit
    PlayState endState = PlayState::KickOff;
    uint32_t periodsPlayed = 0;
    uint32_t ticks = 0;
    uint32_t homeGoals = 0;
    uint32_t awayGoals = 0;
    bool goalLogAgrees = false;  // the goal log holds exactly the goals of the score
    uint32_t shots = 0;
    std::array<uint32_t, kTeamCount> shotsBySide{};      // by team index
    std::array<uint32_t, kTeamCount> possessionTicks{};  // of play with the ball, by team index
    uint32_t shotsOnTarget = 0;
    uint32_t saves = 0;
    uint32_t passes = 0;
    uint32_t passesCompleted = 0;
    uint32_t headers = 0;
    uint32_t tackles = 0;
    uint32_t fouls = 0;
    uint32_t offsides = 0;
    uint32_t corners = 0;
    uint32_t throwIns = 0;
    uint32_t goalKicks = 0;
    uint32_t strikesArmed = 0;  // strikes whose move came to its moment of contact
    uint32_t strikesMissed = 0;
    uint32_t longestStallTicks = 0;  // of open play with the ball at rest and not in the hands
    uint64_t hash = 0;               // of the ball at every tick and the generator after every step
    double cpuSeconds = 0;           // playing only
};

// Seen from above with team 0 always attacking towards +z: the ball's path and where the players stood.
struct MatchTrace {
    struct Spot {
        int32_t x = 0;
        int32_t z = 0;
    };
    struct Sample {
        Spot ball;
        std::vector<Spot> team[kTeamCount];
    };
    int32_t halfwidth = 0;  // of the pitch
    int32_t halflength = 0;
    std::vector<Spot> ballPath;   // every step
    std::vector<Sample> samples;  // every second
};

struct HeadlessPlay {
    int32_t stepTicks = 2;
    ScheduleKind schedule = ScheduleKind::GoldenGoalMatch;
    MatchTrace* trace = nullptr;
    // Called once the engine is reset, before the first period: the place to bind a control slot.
    std::function<void()> beforeKickOff;
    // Called after every step, while the engine holds the match.
    std::function<void()> afterStep;
};

// Starts the engine on `matchsettings` as far as the period schedule, for a caller that drives it itself.
// False when the engine refuses the files.
bool startHeadlessEngine(const MatchFiles& files, uint32_t seed, ScheduleKind schedule);

// Plays one whole match of `matchsettings` from the seed, period by period, and leaves the engine stopped.
// Empty when the engine refuses the files.
std::optional<MatchFigures> playHeadlessMatch(const MatchFiles& files, uint32_t seed, const HeadlessPlay& play = {});

// The longest that a period may take, in ticks, before the match counts as stuck.
uint32_t periodTickLimit(const PeriodRecord& period);

// A shoot-out has no length and sudden death no end, so no flat limit fits it: it counts as stuck only when no kick
// has been booked for this many ticks since its start or its last booked kick. A kick takes some 1050 ticks, its
// scenes included; over 63 shoot-outs of cup ties the longest took 1474, and the first came 976 after the start.
constexpr uint32_t kShootOutKickAllowance = 2400;

// When a period has run longer than it may: past its flat limit, or, in a shoot-out, past the allowance since the
// last kick booked. The caller counts the kicks booked; outside a shoot-out they do not count.
struct PeriodDeadline {
    bool shootOut = false;
    uint32_t limit = 0;        // ticks
    uint32_t from = 0;         // the match clock's ticks at the period's start or its last booked kick
    uint32_t kicksBooked = 0;  // as counted then
};

PeriodDeadline startPeriodDeadline(const PeriodRecord& period, uint32_t ticks, uint32_t kicksBooked);
// Takes note of a kick booked since the last call.
bool periodDeadlinePassed(PeriodDeadline& deadline, uint32_t ticks, uint32_t kicksBooked);
