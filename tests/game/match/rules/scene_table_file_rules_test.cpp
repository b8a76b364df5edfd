// A scene table that has been cut short is refused rather than read past its end.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "game/match/rules/formats/scenario_files.h"
#include "game/match/rules/scenario.h"
#include "game/match/rules/scenario_library.h"
#include "tests/support/match/match_fixture.h"

namespace {

class SceneTableFile : public MatchTest {
protected:
    void SetUp() override {
        loadMatch();
        SCN_init();
    }
};

}  // namespace

TEST_F(SceneTableFile, ATableCutShortIsRefused) {
    const Bytes whole = writeScenarioTable({ScenarioRecord{"FOULSCENE", 0x400, 0x10000, 0xE00E, 0, "FOUL"}});
    // A count, then one record of 48 bytes.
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
    ASSERT_TRUE(readScenarioTable(whole).has_value());
    EXPECT_EQ(readScenarioTable(whole)->at(0).name, "FOULSCENE");

    // A damaged table read later leaves the one already loaded in use.
    const Bytes cut(whole.begin(), whole.end() - 1);
    EXPECT_FALSE(SCN_loadtable(cut));
    const ScenarioRecord* kept = SCN_choose(ScriptId::Foul);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->name, "FOULSCENE");
}

// The table holds 204 records; a longer one is refused rather than read beyond them.
TEST_F(SceneTableFile, ATableHoldsTwoHundredAndFourRecords) {
    const std::vector<ScenarioRecord> most(204, ScenarioRecord{"FOULSCENE", 0x400, 0x10000, 0xE00E, 0, "FOUL"});
    const auto full = readScenarioTable(writeScenarioTable(most));
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->size(), 204u);
    std::vector<ScenarioRecord> tooMany = most;
    tooMany.push_back(most.front());
    EXPECT_FALSE(SCN_loadtable(writeScenarioTable(tooMany)));
}
