// Plays computer-against-computer matches from the built data and database, without a display, and prints what
// each showed: a table with a line of means, or one JSON object a match. With a scripted newcomer on the home side it
// also tells how his side fared.

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "game/data/database/database.h"
#include "game/data/database/teams.h"
#include "game/shell/controls/slots.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/memory.h"
#include "lib/win/file/file_ops.h"
#include "platform/module.h"
#include "tools/matchsim/runner/headless_match.h"
#include "tools/matchsim/runner/newcomer.h"
#include "tools/matchsim/trace_picture.h"

namespace {

constexpr int32_t kMemorySize = 0xF80000;
constexpr uint32_t kDefaultHalf = 2;
// The message in main for a bad half spells out this 90, so the two must change together.
constexpr uint32_t kLongestHalf = 90;
constexpr int32_t kHardestLevel = 2;

// What the command line asks for. The parser writes straight into the fields, so a field whose
// option is not given keeps its default. The first and last seed are filled in afterwards, when
// readSeedRange has taken the text of seeds apart.
struct Options {
    std::string seeds;
    uint32_t firstSeed = 0;
    uint32_t lastSeed = 0;
    TeamId home = kDefaultHomeTeam;
    TeamId away = kDefaultAwayTeam;
    uint32_t half = kDefaultHalf;
    bool json = false;
    std::string trace;
    int32_t newcomerLevel = -1;  // none: the computer plays both sides
};

// Takes plain decimal digits and nothing else. from_chars accepts no blank or sign before an
// unsigned number, the test of the end refuses "12x", and 4294967296 is out of range for 32 bits,
// so each of these gives nullopt.
std::optional<uint32_t> number(std::string_view text) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// "A-B" with A no greater than B.
bool readSeedRange(Options& options) {
    // The text is split at the first dash: "5-9" gives 5 and 9, and "7-7" is a range of one seed.
    // "5" has no dash, "-5" has no first number, and "1-2-3" leaves "2-3" as the second, so all
    // three are refused.
    const size_t dash = options.seeds.find('-');
    if (dash == std::string::npos) return false;
    const std::optional<uint32_t> first = number(std::string_view(options.seeds).substr(0, dash));
    const std::optional<uint32_t> last = number(std::string_view(options.seeds).substr(dash + 1));
    if (!first || !last || *first > *last) return false;
    options.firstSeed = *first;
    options.lastSeed = *last;
    return true;
}

// Writes to the error stream, which keeps the message out of the table or JSON on standard output,
// and returns the exit status for the caller to pass on.
int fail(const std::string& message) {
    std::cerr << "matchsim: " << message << "\n";
    return 1;
}

// An unfinished match is sorted out first, since its end state is not a result, whatever it holds.
const char* endName(const MatchFigures& figures) {
    if (!figures.finished) return "stuck";
    if (figures.endState == PlayState::Drawn) return "drawn";
    if (figures.endState == PlayState::Won) return "won";
    return "rule";
}

void printJson(const MatchFigures& f, std::optional<uint32_t> newcomerGoals) {
    // The object stays open here so that one more member can follow. The hash goes out as a string
    // of sixteen hexadecimal digits because many JSON readers keep numbers as doubles, which are
    // exact only up to 2^53.
    std::printf(
        "{\"seed\": %u, \"finished\": %s, \"ticks\": %u, \"home_goals\": %u, \"away_goals\": %u, \"shots\": %u, "
        "\"shots_on_target\": %u, \"saves\": %u, \"passes\": %u, \"passes_completed\": %u, \"headers\": %u, "
        "\"tackles\": %u, \"fouls\": %u, \"offsides\": %u, \"corners\": %u, \"throw_ins\": %u, \"goal_kicks\": %u, "
        "\"strikes_armed\": %u, \"strikes_missed\": %u, \"longest_stall_ticks\": %u, \"hash\": \"%016llx\", "
        "\"cpu_seconds\": %.3f, \"home_shots\": %u, \"away_shots\": %u, \"home_possession_ticks\": %u, "
        "\"away_possession_ticks\": %u",
        f.seed, f.finished ? "true" : "false", f.ticks, f.homeGoals, f.awayGoals, f.shots, f.shotsOnTarget, f.saves,
        f.passes, f.passesCompleted, f.headers, f.tackles, f.fouls, f.offsides, f.corners, f.throwIns, f.goalKicks,
        f.strikesArmed, f.strikesMissed, f.longestStallTicks, static_cast<unsigned long long>(f.hash), f.cpuSeconds,
        f.shotsBySide[0], f.shotsBySide[1], f.possessionTicks[0], f.possessionTicks[1]);
    // Without a newcomer the member is left out, so that a reader can tell this from a newcomer
    // who scored 0.
    if (newcomerGoals) std::printf(", \"newcomer_goals\": %u", *newcomerGoals);
    std::printf("}\n");
}

// The names from shots to stall stand for the fifteen numbers of countsOf, in the same order. A
// new column needs a change in both, and in the array sizes.
constexpr const char* kHeading =
    " seed   end   score  shots   tgt  save  pass  cmpl  head  tack  foul  offs  corn  thrw  gkck  armd  miss stall"
    "   cpu\n";

void printRow(const std::string& seed, const char* end, double home, double away, const std::array<double, 15>& counts,
              double cpu, bool means) {
    const int decimals = means ? 1 : 0;
    // Each .* takes its number of decimals from the argument before the value. A match gives "
    // 2-1  " and the means "1.4-0.9", so the dash stays in one column.
    std::printf("%5s %5s %3.*f-%-3.*f", seed.c_str(), end, decimals, home, decimals, away);
    for (const double count : counts) std::printf(" %5.*f", decimals, count);
    std::printf(" %5.2f\n", cpu);
}

// The casts are needed: a braced list does not accept an integer variable where a double is
// wanted, since that conversion counts as narrowing.
std::array<double, 15> countsOf(const MatchFigures& f) {
    return {double(f.shots),        double(f.shotsOnTarget),   double(f.saves),
            double(f.passes),       double(f.passesCompleted), double(f.headers),
            double(f.tackles),      double(f.fouls),           double(f.offsides),
            double(f.corners),      double(f.throwIns),        double(f.goalKicks),
            double(f.strikesArmed), double(f.strikesMissed),   double(f.longestStallTicks)};
}

struct Means {
    double home = 0, away = 0, cpu = 0;
    std::array<double, 15> counts{};
    uint32_t matches = 0;

    void add(const MatchFigures& f) {
        home += f.homeGoals;
        away += f.awayGoals;
        cpu += f.cpuSeconds;
        const std::array<double, 15> row = countsOf(f);
        for (size_t column = 0; column < row.size(); ++column) counts[column] += row[column];
        ++matches;
    }
    void print() const {
        if (matches == 0) return;
        std::array<double, 15> mean{};
        for (size_t column = 0; column < mean.size(); ++column) mean[column] = counts[column] / matches;
        printRow("mean", "", home / matches, away / matches, mean, cpu / matches, true);
    }
};

// How the home side fared with the newcomer on it.
struct NewcomerRecord {
    // sideScored and heScored count matches, not goals: a 3-0 win with two goals of his adds one
    // to each. Won, drawn and lost together make up matches.
    uint32_t matches = 0, sideScored = 0, heScored = 0, won = 0, drawn = 0, lost = 0, kickOffs = 0, kickOffsKept = 0;
    double shots[kTeamCount] = {}, possession[kTeamCount] = {};

    void add(const MatchFigures& f, const NewcomerWatch& his) {
        ++matches;
        sideScored += f.homeGoals > 0;
        heScored += his.goals > 0;
        kickOffs += his.kickOffs;
        kickOffsKept += his.kickOffsKept;
        won += f.homeGoals > f.awayGoals;
        drawn += f.homeGoals == f.awayGoals;
        lost += f.homeGoals < f.awayGoals;
        for (int team = 0; team < kTeamCount; ++team) {
            shots[team] += f.shotsBySide[team];
            possession[team] += f.possessionTicks[team];
        }
    }
    void print() const {
        if (matches == 0) return;
        // The share is of the time that either side had the ball: 3000 ticks against 1000 give
        // 75%. If nobody ever had it, 0 is printed and nothing is divided by zero.
        const double held = possession[0] + possession[1];
        std::printf(
            "newcomer: %u matches; his side scored in %u, he in %u; won %u, drawn %u, lost %u; shots %.1f-%.1f; "
            "possession %.0f%%; kick-offs kept a second %u of %u\n",
            matches, sideScored, heScored, won, drawn, lost, shots[0] / matches, shots[1] / matches,
            held > 0 ? 100 * possession[0] / held : 0.0, kickOffsKept, kickOffs);
    }
};

int play(const Options& options, const MatchFiles& files) {
    const std::optional<MatchSettings> settings = headlessSettings(options.home, options.away, options.half);
    // headlessSettings does not say which team is unknown, so the home team is looked up again. If
    // both are unknown, the home team is the one named.
    if (!settings)
        return fail("no team " + std::to_string(KDDB_getteaminfo(options.home) ? options.away : options.home));

    const bool withNewcomer = options.newcomerLevel >= 0;
    if (withNewcomer) CTRL_setwordhook(newcomerWord);
    if (!options.json) std::printf("%s", kHeading);
    Means means;
    NewcomerRecord record;
    // The counter is wider than the seeds. With a last seed of 4294967295 a 32-bit counter would
    // wrap to 0 and the loop would never end.
    for (uint64_t seed = options.firstSeed; seed <= options.lastSeed; ++seed) {
        // Each match starts from a fresh copy, so nothing that the match before it left in these
        // shared settings carries over.
        matchsettings = *settings;
        if (withNewcomer) {
            matchsettings.aimode = static_cast<uint32_t>(options.newcomerLevel);
            matchsettings.sides[kNewcomerTeam].computercontrolled = false;
        }
        MatchTrace trace;
        NewcomerWatch his;
        const bool traced = !options.trace.empty() && seed == options.firstSeed;
        HeadlessPlay play{.trace = traced ? &trace : nullptr};
        if (withNewcomer) {
            play.beforeKickOff = bindNewcomer;
            // The lambda refers to this round's watch, which is declared before the play and
            // outlives the call that uses it.
            play.afterStep = [&his] { his.afterStep(); };
        }
        const std::optional<MatchFigures> figures = playHeadlessMatch(files, static_cast<uint32_t>(seed), play);
        if (!figures) return fail("the match data is damaged");
        if (traced) {
            const std::string score = std::to_string(figures->homeGoals) + "-" + std::to_string(figures->awayGoals);
            const std::array<std::string, 3> captions = {"team " + std::to_string(options.home) + ", attacking up",
                                                         "team " + std::to_string(options.away),
                                                         "ball, seed " + std::to_string(seed) + ", " + score};
            if (!drawTrace(trace, captions, options.trace)) return fail("cannot write " + options.trace);
        }
        if (options.json) {
            printJson(*figures, withNewcomer ? std::optional<uint32_t>(his.goals) : std::nullopt);
        } else {
            printRow(std::to_string(seed), endName(*figures), figures->homeGoals, figures->awayGoals,
                     countsOf(*figures), figures->cpuSeconds, false);
        }
        means.add(*figures);
        record.add(*figures, his);
        // Output to a pipe or a file is held back in a buffer. Flushing shows each match as it
        // ends and keeps its line if a later one crashes.
        std::fflush(stdout);
    }
    if (!options.json) means.print();
    if (!options.json && withNewcomer) record.print();
    return 0;
}

}  // namespace

int main(int argumentCount, char** arguments) {
    Options options;
    CLI::App app{"Plays computer-against-computer matches without a display."};
    app.add_option("--seeds", options.seeds, "the seeds to play, as A-B")->required();
    app.add_option("--home", options.home, "the home team's id");
    app.add_option("--away", options.away, "the away team's id");
    app.add_option("--half", options.half, "minutes of each half");
    app.add_flag("--json", options.json, "one JSON object a match and nothing else");
    app.add_option("--trace", options.trace, "draws the first match from above into this PNG file");
    app.add_option("--newcomer", options.newcomerLevel,
                   "a scripted newcomer with the arrows, S and D plays the home side at this level, 0 to 2")
        ->check(CLI::Range(0, kHardestLevel));
    // CLI11 reports a request for help as an exception that is itself a ParseError. It has to be
    // caught first, or --help would end as a failure with status 1.
    try {
        app.parse(argumentCount, arguments);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        return fail(error.what());
    }
    if (!readSeedRange(options)) return fail("the seeds must be a range A-B with A no greater than B");
    if (options.half == 0 || options.half > kLongestHalf) return fail("a half lasts 1 to 90 minutes");

    const std::filesystem::path gameFolder = std::filesystem::path(platform::programFolder()) / ".." / "game";
    // Read before anything is set up, so a failure here can return at once with nothing to take
    // down.
    const std::optional<MatchFiles> files = readMatchFiles(gameFolder.string());
    if (!files) return fail("no match data in " + gameFolder.string());

    initmemory(kMemorySize);
    FILE_init();
    std::filesystem::current_path(gameFolder);
    PATH_init();
    KDDB_init(Language::English);
    // The result is kept and not returned at once, so that the steps below run after a failed play
    // too. Memory was set up first and is freed last.
    const int result = play(options, *files);
    KDDB_free();
    PATH_exit();
    runexitfunctions();
    freememory();
    return result;
}
