// The competition tag of the score box, worked out by hand from the rules.

#include <gtest/gtest.h>

#include "game/data/match_setup.h"
#include "game/fe/popups/popup.h"
#include "tests/support/started_library.h"

namespace {

// Sets each game type before loading the popups, reads the tag back, then frees them, so every
// case gets its own load.
TEST(PopupTag, NamesTheCompetitionByGameType) {
    struct {
        GameType type;
        // Compared exactly, so the trailing space in "ESL " counts.
        std::string_view tag;
    } const cases[] = {
        {GameType::Season, "SEAS"},        {GameType::SuperLeague, "ESL "}, {GameType::TargetScore, "GOLD"},
        {GameType::Training, "TRAN"},      {GameType::Friendly, "FRND"},    {GameType::ShootOut, "FRND"},
        {GameType::Demonstration, "FRND"},
    };
    StartedMemory memory;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        matchsettings = {};
        matchsettings.gametype = c.type;
        POPUP_init();
        POPUP_loadall();
        EXPECT_EQ(POPUP_competitiontag(), c.tag);
        POPUP_free();
    }
    // The settings are global and outlive the test; clearing them keeps the last case's
    // Demonstration type from later tests.
    matchsettings = {};
}

}  // namespace
