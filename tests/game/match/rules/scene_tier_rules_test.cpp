// Which record of the scene table a scene is chosen from: the best tier of candidates that holds one, where a
// tier asks less of the match's situation than the one before it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/match_setup.h"
#include "game/match/engine/random.h"
#include "game/match/rules/formats/scenario_files.h"
#include "game/match/rules/scenario.h"
#include "game/match/rules/scenario_library.h"
#include "tests/support/match/match_fixture.h"

namespace {

// A friendly in a qualifying tie: its situation is the friendly bit, the stage bit of "any other stage" and one of
// the two layouts. A foul asks for request bit 0x400 with kind bit 0x10000.
constexpr uint32_t kFoulRequest = 0x400;
constexpr uint32_t kFoulKind = 0x10000;
constexpr uint32_t kEveryStage = 0xE000;
constexpr uint32_t kFullSituation = kSituationFriendly | kSituationLayouts | kEveryStage;

ScenarioRecord record(const std::string& name, uint32_t requestMask, uint32_t kindMask, uint32_t situationMask,
                      const std::string& category = "FOUL") {
    return ScenarioRecord{name, requestMask, kindMask, situationMask, 0, category};
}

class SceneTiers : public MatchTest {
protected:
    void SetUp() override {
        loadMatch();
        matchsettings.gametype = GameType::Friendly;
        matchsettings.stage = StageType::QualifyingTie;
        SCN_init();
    }

    static std::string chosen(const std::vector<ScenarioRecord>& table, ScriptId id) {
        EXPECT_TRUE(SCN_loadtable(writeScenarioTable(table)));
        SCN_situation();
        seedmatchrandom(7);
        const ScenarioRecord* found = SCN_choose(id);
        return found ? found->name : std::string("nothing");
    }
};

}  // namespace

TEST_F(SceneTiers, TheBestTierThatHoldsARecordGivesTheScene) {
    struct Row {
        std::string rule;
        std::vector<ScenarioRecord> table;
        ScriptId id;
        std::string expected;
    };
    const ScenarioRecord full = record("FULL", kFoulRequest, kFoulKind, kFullSituation);
    const ScenarioRecord gameTypeOnly = record("GAMETYPE", kFoulRequest, kFoulKind, kSituationFriendly);
    const ScenarioRecord noStage = record("NOSTAGE", kFoulRequest, kFoulKind, kSituationFriendly | kSituationLayouts);
    const ScenarioRecord otherGameType = record("OTHERTYPE", kFoulRequest, kFoulKind, 0x10 | kFullSituation & ~0x8u);
    const ScenarioRecord otherKind = record("OTHERKIND", kFoulRequest, kGoalSceneBigLead, kFullSituation);
    const ScenarioRecord otherRequest = record("OTHERREQUEST", 0x800, kFoulKind, kFullSituation);
    const ScenarioRecord core = record("CORESCENE", kFoulRequest, kFoulKind, kFullSituation, "CORE");
    const Row rows[] = {
        {"a record that suits the whole situation comes before one of the game type alone",
         {gameTypeOnly, full},
         ScriptId::Foul,
         "FULL"},
        {"a record that lacks the stage suits the game type only", {noStage, full}, ScriptId::Foul, "FULL"},
        {"the game type alone is the second tier", {noStage, otherGameType}, ScriptId::Foul, "NOSTAGE"},
        {"a record of another kind never suits, however whole its situation",
         {otherKind, gameTypeOnly},
         ScriptId::Foul,
         "GAMETYPE"},
        {"any record of the kind is the last tier", {otherKind, otherGameType}, ScriptId::Foul, "OTHERTYPE"},
        {"nothing of the kind is nothing", {otherKind}, ScriptId::Foul, "nothing"},
        {"a record for other requests is no candidate", {otherRequest}, ScriptId::Foul, "nothing"},
        {"a core record is no candidate", {core}, ScriptId::Foul, "nothing"},
        // A near miss asks for 0x800 with no kind bits: every kind suits it.
        {"a request without kind bits takes a record of any kind", {otherRequest}, ScriptId::NearMiss, "OTHERREQUEST"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        EXPECT_EQ(chosen(row.table, row.id), row.expected);
    }
}

TEST_F(SceneTiers, ADamagedTableIsRefused) {
    const Bytes whole = writeScenarioTable({record("FULL", kFoulRequest, kFoulKind, kFullSituation)});
    ASSERT_EQ(whole.size(), 4u + 48u);
    struct Row {
        std::string rule;
        size_t keep;
    };
    const Row rows[] = {
        {"a count cut short", 3},
        {"a count of one and no record", 4},
        {"a record cut short", 4 + 47},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(row.keep));
        EXPECT_FALSE(SCN_loadtable(cut));
        EXPECT_FALSE(readScenarioTable(cut).has_value());
    }
    EXPECT_TRUE(SCN_loadtable(whole));
}
