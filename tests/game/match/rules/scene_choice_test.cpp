// Which scene records the table search gives for a request, and which it loads for a match, worked out by hand from
// the masks of a small table; and how a foul's scene is turned and placed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/rules/formats/scenario_files.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/scenario.h"
#include "game/match/rules/scenario_library.h"
#include "game/match/rules/scenario_run.h"
#include "tests/support/match/match_fixture.h"

namespace {

// A goal-target match in a league stage, with the tunnel behind an end: its situation is 0x4012.
constexpr uint32_t kTargetScoreType = 0x10;
constexpr uint32_t kLeagueStage = 0x4000;
constexpr uint32_t kSituation = kTargetScoreType | kLeagueStage | kSituationTunnelAtEnd;

// The human side's win asks with 0x60: request bit 0x20 and kind bit 0x40.
constexpr uint32_t kWinRequest = 0x20;
constexpr uint32_t kWinKind = 0x40;

ScenarioRecord record(const char* name, uint32_t request, uint32_t kind, uint32_t situation, uint32_t competition = 0,
                      const char* category = "GOAL") {
    return {.name = name,
            .requestMask = request,
            .kindMask = kind,
            .situationMask = situation,
            .competitionMask = competition,
            .category = category};
}

// Records that no search for the win may give.
const ScenarioRecord kCoreWin = record("corewin", kWinRequest, kWinKind, 0xFFFF, 0, "CORE");
const ScenarioRecord kOtherRequest = record("nearmiss", 0x800, kWinKind, kSituation);
const ScenarioRecord kWrongKind = record("wrongkind", kWinRequest, 0x80, kSituation);
// The three tiers, best last: the kind alone; the kind and the game type; the kind and the whole situation.
const ScenarioRecord kKindOnly =
    record("kindonly", kWinRequest, kWinKind, 0x100 | kLeagueStage | kSituationTunnelAtEnd);
const ScenarioRecord kGameType = record("gametype", kWinRequest, kWinKind, kTargetScoreType);
const ScenarioRecord kWhole = record("whole", kWinRequest, kWinKind, kSituation | 0x20);
const ScenarioRecord kNoStage = record("nostage", kWinRequest, kWinKind, kTargetScoreType | kSituationTunnelAtEnd);

class SceneChoice : public MatchTest {
protected:
    void SetUp() override {
        matchsettings.gametype = GameType::TargetScore;
        matchsettings.stage = StageType::League;
        loadMatch();
        setstadiumpoints({0, 0, -3000}, {-200, 0, -3000}, {200, 0, -3000}, {0, 0, 3000});
    }

    void load(const std::vector<ScenarioRecord>& records) {
        table_ = writeScenarioTable(records);
        ASSERT_TRUE(SCN_loadtable(table_));
        SCN_situation();
    }

    // Moves the generator on to where its next draw is a multiple of 300, and so of every list length here: a list
    // wider than the right one then gives its first record, which is always a wrong one.
    static void seedWithRoundDraw() {
        seedmatchrandom(1);
        int skipped = 0;
        while (matchrandom() % 300 != 0) ++skipped;
        seedmatchrandom(1);
        for (int draw = 0; draw < skipped; ++draw) matchrandom();
    }

    static std::string chosenName(ScriptId id) {
        const ScenarioRecord* chosen = SCN_choose(id);
        return chosen == nullptr ? "nothing" : chosen->name;
    }

    Bytes table_;
};

TEST_F(SceneChoice, TakesTheBestTierThatHoldsARecord) {
    const struct {
        const char* name;
        std::vector<ScenarioRecord> records;
        const char* chosen;
        ScriptId id = ScriptId::HumanWins;
    } cases[] = {
        {"kind and whole situation first",
         {kCoreWin, kOtherRequest, kWrongKind, kKindOnly, kGameType, kWhole},
         "whole"},
        {"then kind and game type", {kCoreWin, kOtherRequest, kWrongKind, kKindOnly, kGameType}, "gametype"},
        {"then the kind alone", {kCoreWin, kOtherRequest, kWrongKind, kKindOnly}, "kindonly"},
        // CORE records, other requests and other kinds are never candidates.
        {"nothing of the kind", {kCoreWin, kOtherRequest, kWrongKind}, "nothing"},
        // The whole situation takes every bit of it: the game type and the layout without the stage are only
        // the second tier.
        {"a record without the stage is of the game type's tier", {kKindOnly, kNoStage}, "nostage"},
        {"a record without the stage gives way to the whole situation", {kNoStage, kWhole}, "whole"},
        // A near miss asks with 0x800 alone: no kind bits, so a record of any kind suits it.
        {"a request without kind bits takes a record of any kind",
         {kCoreWin, kWrongKind, kOtherRequest},
         "nearmiss",
         ScriptId::NearMiss},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.records);
        seedWithRoundDraw();
        EXPECT_EQ(chosenName(c.id), c.chosen);
    }
}

TEST_F(SceneChoice, LooksAtNoMoreThanSeventyFiveCandidates) {
    for (const int before : {74, 75}) {
        SCOPED_TRACE(before);
        std::vector<ScenarioRecord> records(before, kKindOnly);
        records.push_back(kWhole);
        load(records);
        seedWithRoundDraw();
        // The best record is the 75th candidate, or the 76th that is never looked at.
        EXPECT_EQ(chosenName(ScriptId::HumanWins), before == 74 ? "whole" : "kindonly");
    }
}

TEST_F(SceneChoice, DrawsOnceOnlyWhenSomethingIsFound) {
    for (const bool found : {true, false}) {
        SCOPED_TRACE(found ? "found" : "none");
        load(found ? std::vector{kWrongKind, kWhole} : std::vector{kWrongKind});
        seedmatchrandom(7);
        matchrandom();
        const uint16_t second = matchrandom();
        seedmatchrandom(7);
        const uint16_t first = matchrandom();
        seedmatchrandom(7);
        SCN_choose(ScriptId::HumanWins);
        EXPECT_EQ(matchrandom(), found ? second : first);
    }
}

class SceneChoiceInACup : public SceneChoice {
protected:
    void SetUp() override {
        // A season's cup of the first kind: its situation has 0x1200, so the search compares competition 0x1000.
        matchsettings.gametype = GameType::Season;
        matchsettings.competitionType = CompetitionType::Cup;
        matchsettings.cupIndex = 0;
        matchsettings.stage = StageType::League;
        loadMatch();
        setstadiumpoints({0, 0, -3000}, {-200, 0, -3000}, {200, 0, -3000}, {0, 0, 3000});
    }
};

TEST_F(SceneChoiceInACup, WantsTheCompetitionToMatch) {
    constexpr uint32_t kCupSituation = 0x1200 | kLeagueStage | kSituationTunnelAtEnd;
    load({record("othercup", kWinRequest, kWinKind, kCupSituation, 0x0400),
          record("thiscup", kWinRequest, kWinKind, kCupSituation, 0x1000)});
    seedWithRoundDraw();
    EXPECT_EQ(chosenName(ScriptId::HumanWins), "thiscup");
}

TEST_F(SceneChoice, LoadsTheRecordsOfThisGameTypeLayoutAndStage) {
    load({
        record("fits", 0x800, 0, kSituation),
        record("anytype", 0x800, 0, kLeagueStage | kSituationTunnelAtEnd | 0x100),
        record("sidetunnel", 0x800, 0, kTargetScoreType | kLeagueStage | kSituationTunnelAtSide),
        record("finalsonly", 0x800, 0, kTargetScoreType | 0x2000 | kSituationTunnelAtEnd),
        record("core", 0x100000, 0, kSituation, 0, "CORE"),
    });
    std::vector<std::string> names;
    for (const ScenarioRecord* listed : SCN_select(ScenarioListing::ForThisMatch)) names.push_back(listed->name);
    // A record needs a game-type bit, a layout bit and a stage bit of the match's; the category does not matter.
    EXPECT_EQ(names, (std::vector<std::string>{"fits", "core"}));
}

}  // namespace

namespace {

class SceneForEachRestart : public MatchTest {};

TEST_F(SceneForEachRestart, IsTurnedToWhereItHappens) {
    struct Row {
        const char* name;
        ScriptId scene;
        int32_t ballZ;
        int32_t leadingSide;  // the side that the team playing the first group defends
        Vec3 foulAt;
        int32_t offenderSide;  // -1: no offender
        int32_t xFactor, zFactor;
        Vec3 origin;
    };
    // A foul scene starts where the foul was, kept 576 inside the touch lines (x within +-1464) and the goal lines
    // (z within +-2256).
    const Row rows[] = {
        {"a goal at the +z end as written", ScriptId::Goal, 2500, 0, {}, 0, 1, 1, {}},
        {"a goal with the ball on the half-way line as written", ScriptId::Goal, 0, 1, {}, 0, 1, 1, {}},
        {"a goal at the -z end turned along the pitch", ScriptId::Goal, -1, 0, {}, 0, 1, -1, {}},
        {"a near miss for the side defending -z turned along the pitch", ScriptId::NearMiss, 2000, 0, {}, 0, 1, -1, {}},
        {"a near miss for the side defending +z as written", ScriptId::NearMiss, -2000, 1, {}, 0, 1, 1, {}},
        {"a foul at positive x by the side defending -z", ScriptId::Foul, 0, 0, {700, 0, 900}, 0, 1, 1, {700, 0, 900}},
        {"a foul at negative x turned across", ScriptId::Booking, 0, 0, {-700, 0, 900}, 0, -1, 1, {-700, 0, 900}},
        {"a foul by the side defending +z turned along",
         ScriptId::SendingOff,
         0,
         0,
         {700, 0, -900},
         1,
         1,
         -1,
         {700, 0, -900}},
        {"a foul near a corner starts 576 inside both lines",
         ScriptId::Foul,
         0,
         0,
         {2000, 0, -2800},
         1,
         1,
         -1,
         {1464, 0, -2256}},
        {"a foul near the other corner", ScriptId::Foul, 0, 0, {-1465, 0, 2257}, 0, -1, 1, {-1464, 0, 2256}},
        {"a foul on the pitch's long axis as written", ScriptId::Foul, 0, 0, {0, 0, 300}, 0, 1, 1, {0, 0, 300}},
        {"a foul with no offender turned only across", ScriptId::Foul, 0, 0, {-100, 0, 300}, -1, -1, 1, {-100, 0, 300}},
    };
    startOpenPlay();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ball.position = Vec3(300, 0, row.ballZ);
        foulrecord.position = row.foulAt;
        MatchTeam& offenders = matchteams[0].side == row.offenderSide ? matchteams[0] : matchteams[1];
        foulrecord.offender = row.offenderSide < 0 ? nullptr : offenders.players[4];
        const int32_t leading = matchteams[0].side == row.leadingSide ? 0 : 1;
        const SceneFrame frame = frameForScene(row.scene, leading);
        EXPECT_EQ(frame.xFactor, row.xFactor);
        EXPECT_EQ(frame.zFactor, row.zFactor);
        EXPECT_EQ(frame.origin, row.origin);
    }
}

}  // namespace
