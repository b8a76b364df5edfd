// Everything decided before kick-off: the kind of match, its conditions and rules, its place in a competition and the
// two sides. The options and the tournament write the one record; the simulation, commentary and overlays read it.
// Each side owns copies of its records, so a match needs neither the database nor the tournament. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "game/data/player_info.h"
#include "game/data/player_stats.h"
#include "game/data/team_info.h"
#include "game/data/team_sheet.h"

// The engine accepts unnamed values up to 17.
enum class GameType : uint32_t {
    Friendly = 0,
    Training = 1,
    Demonstration = 2,
    ShootOut = 3,
    SuperLeague = 4,
    Season = 5,
    TargetScore = 6,
};

enum class CompetitionType : uint32_t { CustomLeague = 0, CustomCup = 1, League = 2, Cup = 3 };

enum class StageType : uint32_t {
    QualifyingTie = 0,
    League = 1,  // or a group
    RoundOf32 = 4,
    RoundOf16 = 5,
    QuarterFinal = 6,
    SemiFinal = 7,
    Final = 8,
};

enum class TieLeg : uint32_t { First = 0, Later = 1, NotATie = 2 };
enum class MatchDayPosition : uint32_t { First = 0, Middle = 1, Last = 2 };

// What a level score means. The simulation plays on under every rule but the first.
enum class TieRule : uint32_t { DrawStands = 0, SingleLeg = 1, PlayOn = 2, Friendly = 3, Aggregate = 4 };

enum class Weather : uint32_t { Clear = 0, Hot = 1, Rain = 2, HeavyRain = 3, Snow = 4 };
constexpr uint32_t kWeatherCount = 5;

enum class TimeOfDay : uint32_t { Dusk = 0, Day = 1, Night = 2 };

// Bits of MatchSettings::rulebits.
constexpr uint16_t kRuleCards = 0x0001;
constexpr uint16_t kRuleOffside = 0x0002;
constexpr uint16_t kRuleInjuries = 0x0004;
constexpr uint16_t kRuleLeadBoost = 0x0008;
constexpr uint16_t kRuleFiguresLoaded = 0x0010;  // the referee walks, and players gesture to him
constexpr uint16_t kRuleAutoReplay = 0x0020;
constexpr uint16_t kRuleCeremonies = 0x0040;
constexpr uint16_t kRuleBoundaryRebounds = 0x0100;
constexpr uint16_t kRuleChallengeVariant = 0x0200;
constexpr uint16_t kRuleKickSpin = 0x0400;
constexpr uint16_t kRuleFoulVariant = 0x0800;
constexpr uint16_t kRuleRandomStoppage = 0x1000;
constexpr uint16_t kRuleReversedDirections = 0x8000;

constexpr uint32_t kUnlimitedSubstitutions = 9999;
constexpr uint32_t kNoWinThreshold = 0xFFFFFFFF;

// Bits of MatchSide::stakes: the place that a result makes certain even if every other team wins all its matches.
constexpr uint16_t kStakeFirstOnWin = 0x001;
constexpr uint16_t kStakeFirstOnLoss = 0x002;
constexpr uint16_t kStakeFirstOnDraw = 0x004;
constexpr uint16_t kStakeLastOnWin = 0x008;
constexpr uint16_t kStakeLastOnLoss = 0x010;
constexpr uint16_t kStakeLastOnDraw = 0x020;
constexpr uint16_t kStakeSecondOnWin = 0x040;
constexpr uint16_t kStakeSecondOnLoss = 0x080;
constexpr uint16_t kStakeSecondOnDraw = 0x100;

// Scores that win a match outright.
struct WinThresholds {
    uint32_t level = kNoWinThreshold;
    uint32_t lead = kNoWinThreshold;
    uint32_t trail = kNoWinThreshold;
};

struct MatchStanding {
    int32_t position = 0;  // from 1
    int32_t points = 0;
    int32_t goalsAgainst = 0;
    int32_t goalsFor = 0;
    int32_t played = 0;
    int32_t won = 0;
    int32_t lost = 0;
    int32_t drawn = 0;
};

struct MatchSide {
    KddbTeamInfo team;
    KddbTeamSheet sheet;
    std::array<KddbPlayerInfo, kMaxSquadSize> players{};  // by squad entry, with the shirt numbers they wear
    std::array<KddbPlayerStats, kMaxSquadSize> stats{};   // by squad entry
    uint32_t squadsize = 0;
    uint32_t onpitch = 0;
    uint32_t spareLevel = 0;  // clamped to 2 by the engine
    bool computercontrolled = true;
    bool national = false;
    bool lastLeagueMatch = false;
    MatchStanding standing;  // league and group stages only
    int32_t groupSize = 0;
    uint32_t firstLegGoals = 0;
    WinThresholds winThresholds;
    uint16_t stakes = 0;
};
using TeamSetup = MatchSide;

struct LeadingScorer {
    int32_t goals = 0;  // 0: there is none to show
    FixedText<32> name;
    FixedText<32> teamName;
    TeamId team = kNoTeamId;
};

// The extra match that a finished competition grants its winner or runner-up.
enum class CelebrationPlace : uint32_t { RunnerUp = 0, Winner = 2 };

struct MatchSettings {
    GameType gametype = GameType::Friendly;
    uint32_t ratingbalance = 0;
    uint32_t gamespeed = 0;  // 0..4
    Weather weather = Weather::Clear;
    uint32_t surfacetype = 0;
    uint32_t clockstopsdead = 0;
    uint32_t halflength = 0;  // minutes of real time
    uint32_t pitchtype = 0;
    uint32_t sublimit = 0;
    uint32_t fatigue = 0;
    uint32_t balancemode = 0;
    uint32_t aimode = 0;  // difficulty 0..2
    TimeOfDay timeofday = TimeOfDay::Dusk;
    uint32_t refereestrictness = 0;  // 0..100
    uint32_t targetscore = 0;        // 1..10
    uint16_t rulebits = 0;
    TieRule tieRule = TieRule::DrawStands;

    uint32_t stadium = 0;
    uint32_t pitchRow = 0;  // with the weather, selects the look of the pitch
    uint32_t stadiumAttribute = 0;

    CompetitionType competitionType = CompetitionType::CustomLeague;
    uint32_t leagueIndex = 0;  // 0..11
    uint32_t cupIndex = 0;     // 0..2
    StageType stage = StageType::QualifyingTie;
    StageType firstMatchStage = StageType::QualifyingTie;  // of the user's first match in the tournament
    TieLeg leg = TieLeg::First;
    MatchDayPosition matchDay = MatchDayPosition::First;
    uint32_t month = 0;  // 0..11
    uint32_t day = 0;    // 1..31
    uint32_t tournamentGoals = 0;
    uint32_t participants = 0;
    bool derby = false;
    std::array<bool, 2> commentaryVariants{};
    LeadingScorer leadingScorer;
    bool singleMatchInContext = false;  // the celebration after a competition; never an ordinary cup tie
    CelebrationPlace celebrationPlace = CelebrationPlace::RunnerUp;

    std::array<MatchSide, 2> sides{};  // home, away
};

inline MatchSettings matchsettings;
