// The 3D mode that start-up hands to the options screens: a flag of its own, outside the options record, so that
// neither "options.sav" nor the options in force carry it.
#include <filesystem>

#include "game/data/options.h"
#include "game/data/saves/save_system.h"
#include "tests/game/data/football_data_test.h"

namespace {

using ThreeDMode = FootballData;

TEST_F(ThreeDMode, KeepsTheLastFlagSet) {
    constexpr struct {
        const char* name;
        bool first;
        bool second;
    } kCases[] = {
        {"off after on", true, false},
        {"on after off", false, true},
        {"on twice", true, true},
        {"off twice", false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        OPTIONS_set3dmode(c.first);
        EXPECT_EQ(OPTIONS_get3dmode(), c.first);
        OPTIONS_set3dmode(c.second);
        EXPECT_EQ(OPTIONS_get3dmode(), c.second);
    }
}

TEST_F(ThreeDMode, TouchesNoOptionsRecordNorTheOptionsFile) {
    OPTIONS_set3dmode(false);
    const OptionsRecord current = OPTIONS_current();
    const OptionsRecord inForce = OPTIONS_inforce();
    ASSERT_EQ(SAVE_saveoptions(), SaveResult::Done);
    std::filesystem::path path;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        if (entry.path().filename() == "options.sav") {
            path = entry.path();
        }
    }
    ASSERT_FALSE(path.empty());
    const Bytes withoutThreeD = readFileBytes(path);
    ASSERT_GE(withoutThreeD.size(), kOptionsRecordSize);  // the record, and whatever check the file carries

    OPTIONS_set3dmode(true);
    EXPECT_EQ(OPTIONS_current(), current);
    EXPECT_EQ(OPTIONS_inforce(), inForce);
    ASSERT_EQ(SAVE_saveoptions(), SaveResult::Done);
    EXPECT_EQ(readFileBytes(path), withoutThreeD);

    // Loading the file, or the defaults, leaves the flag as start-up set it.
    SAVE_loadoptions();
    EXPECT_TRUE(OPTIONS_get3dmode());
    OPTIONS_setdefaults(OPTIONS_current());
    EXPECT_TRUE(OPTIONS_get3dmode());
}

}  // namespace
