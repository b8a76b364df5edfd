// A scene table that has been cut short is refused rather than read past its end.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "game/match/rules/formats/scenario_files.h"
#include "game/match/rules/scenario.h"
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
}
