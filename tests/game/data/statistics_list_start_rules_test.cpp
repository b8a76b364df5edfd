// The statistics list as a fresh game finds it. A program of its own, since any earlier case that frees the list
// would hide what the list was before its first creation.
#include <gtest/gtest.h>

#include "tests/game/data/football_data_test.h"

// The database's start-up is the first to create the list, and the list it makes holds 4500 players.
TEST(StatisticsListAtStart, NoListExistsUntilTheFirstCreationWhichGetsTheUsualRoom) {
    StartedLibrary library;
    EXPECT_EQ(KDDB_statslist().capacity, 0) << "no list before it is created";
    ASSERT_TRUE(KDDB_createstats()) << "the first creation is accepted";
    EXPECT_EQ(KDDB_statslist().capacity, 4500);
    EXPECT_FALSE(KDDB_createstats()) << "a second is refused while the list exists";
    KDDB_freestats();
}
