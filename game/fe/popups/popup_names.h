// The pop-ups of a match, and the names by which their layouts ask the game for contents. The data builder shares both.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Those up to Abandoned are shown on the banner, the others straight on the screen.
enum class PopupSlot : int32_t {
    Standings,
    Teams,
    Goal,
    OwnGoal,
    Scorcher,
    WinningGoal,
    Equaliser,
    MilestoneGoal,
    HatTrick,
    Injury,
    RedCard,
    YellowCard,
    Offside,
    TimeWasting,
    SubstituteOff,
    SubstituteOn,
    Score,
    Corners,
    Possession,
    Shots,
    Penalties,
    BestPlayer,
    CleanSheet,
    TopScorer,
    Abandoned,
    ScoreBox,
    StoppageBox,
    TrainingBox,
    CountBox,
};

// By PopupSlot: the files in "data\popups", without ".lay".
inline constexpr std::array<std::string_view, 29> kPopupFiles = {
    "pustand", "puteams",  "pugoal",  "puown",   "puscorch", "pugold",   "puequal", "pumile",   "puhat",   "puinjury",
    "pured",   "puyellow", "puoffs",  "puwaste", "pusuboff", "pusubon",  "puflash", "pucorner", "puposes", "pushots",
    "pupnlty", "puman",    "puclean", "putop",   "puaband",  "puconscr", "pustop",  "putrnscr", "pucount",
};

enum class PopupText : int32_t {
    None,
    AwayTeam,
    HomeTeam,
    Panel,
    Player,
    AwayScore,
    HomeScore,
    Count,
    HomeFlag,
    AwayFlag,
    SideFlag,
    HomeRank,
    AwayRank,
    HomePlayed,
    AwayPlayed,
    HomeWon,
    AwayWon,
    HomeDrawn,
    AwayDrawn,
    HomeLost,
    AwayLost,
    HomeAgainst,
    AwayAgainst,
    HomeFor,
    AwayFor,
    HomePoints,
    AwayPoints,
    SideTeam,
    Time,
    Competition,
    MatchGoalOrdinal,
    CompetitionGoalOrdinal,
    CountInText,
    Stage,
    Leg,
    Offsides,
    Clock,
    StoppageClock,
    AwayFigure,
    HomeFigure,
    Period,
    SideTeamInText,
};

// By PopupText. Among the table's figures the names that end in A are the home team's.
inline constexpr std::array<std::string_view, 42> kPopupTextNames = {
    "",     "TMAW", "TMHM", "DARK", "PLYR", "SCRA", "SCRH", "NUMG", "FLGH", "FLGA", "SMFL", "RNKA", "RNKH", "PLYA",
    "PLYH", "WONA", "WONH", "DRWA", "DRWH", "LOSA", "LOSH", "AGNA", "AGNH", "FORA", "FORH", "PNTA", "PNTH", "TMNM",
    "TIME", "TTL1", "TTL2", "TTL3", "TTL4", "SUB1", "SUB2", "SUB4", "TIM1", "TIM2", "SHTA", "SHTH", "HALF", "FRFT",
};

enum class PopupObjectType : int32_t { Unset = -1, Picture = 0, Text = 1, FilledRectangle = 12, Outline = 13 };

// The room that a layout has on the banner.
constexpr int kBannerWidth = 500;
constexpr int kBannerHeight = 92;
constexpr int kBannerPanelHeight = 53;  // at most
// Outside its panel, the driver path shows only these top lines and left columns.
constexpr int kBannerTopLines = 38;
constexpr int kBannerLeftColumns = 52;
// Only this many of the first colours of a competition's logo enter the match palette.
constexpr int kPopupColourCount = 19;
