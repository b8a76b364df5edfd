// Which chant files belong to whom: a file is the first name pattern's that its first eight letters hold, case aside,
// and a file of no pattern is never sung.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "game/audio/players.h"

namespace {

// Dealing order is random, so the lists are sorted before comparing: the tests check which files a
// category gets, not when. The names come by value, leaving the dealt list as it was.
std::vector<std::string> sortedLower(std::vector<std::string> names) {
    for (auto& name : names) {
        // The unsigned char parameter matters: std::tolower is undefined for negative values other
        // than EOF.
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    std::ranges::sort(names);
    return names;
}

const std::vector<ChantName> kNames = {
    {"cgener", ChantCategory::Generic}, {"cl0007", ChantCategory::Home}, {"cl0012", ChantCategory::Away},
    {"c00044", ChantCategory::Home},    {"c00051", ChantCategory::Away},
};

TEST(ChantDealingRules, FilesGoToTheirPatternsCategory) {
    // "chant" holds none of the patterns, so it must be missing from all three lists checked
    // below.
    const std::vector<std::string> files = {"cgener01", "cl000701", "cl001299", "c0004401", "c0005102", "chant"};
    const auto dealt = dealChants(files, kNames);
    // The result is indexed by category: 0 is home, 1 away and 2 generic.
    EXPECT_EQ(sortedLower(dealt[0]), (std::vector<std::string>{"c0004401", "cl000701"}));
    EXPECT_EQ(sortedLower(dealt[1]), (std::vector<std::string>{"c0005102", "cl001299"}));
    EXPECT_EQ(sortedLower(dealt[2]), (std::vector<std::string>{"cgener01"}));
}

TEST(ChantDealingRules, UpperCaseNamesStillMatch) {
    const std::vector<std::string> files = {"CL000703", "CGENER02"};
    const auto dealt = dealChants(files, kNames);
    // Lowering the result first means this passes whether the dealt names keep their capitals or
    // not.
    EXPECT_EQ(sortedLower(dealt[0]), (std::vector<std::string>{"cl000703"}));
    EXPECT_EQ(sortedLower(dealt[2]), (std::vector<std::string>{"cgener02"}));
}

TEST(ChantDealingRules, OnlyTheFirstEightLettersCount) {
    // In "xxcl0007" the pattern ends exactly at the eighth letter; one more x leaves "xxxcl000",
    // which no longer holds it.
    const std::vector<std::string> files = {"xxcl0007", "xxxcl0007"};
    const auto dealt = dealChants(files, kNames);
    EXPECT_EQ(sortedLower(dealt[0]), (std::vector<std::string>{"xxcl0007"}));
    EXPECT_TRUE(dealt[1].empty());
    EXPECT_TRUE(dealt[2].empty());
}

// A name holding two patterns is the one's that comes first in the table.
TEST(ChantDealingRules, FirstPatternInTheTableWins) {
    const std::vector<std::string> files = {"cl00ab12"};
    const std::vector<ChantName> awayFirst = {{"cl00", ChantCategory::Away}, {"00ab", ChantCategory::Generic}};
    const auto dealt = dealChants(files, awayFirst);
    EXPECT_EQ(dealt[1].size(), 1u);
    EXPECT_TRUE(dealt[2].empty());
    // Now "00ab" wins although "cl00" starts earlier in the name, so table order decides, not
    // position.
    const std::vector<ChantName> genericFirst = {{"00ab", ChantCategory::Generic}, {"cl00", ChantCategory::Away}};
    const auto other = dealChants(files, genericFirst);
    EXPECT_TRUE(other[1].empty());
    EXPECT_EQ(other[2].size(), 1u);
}

}  // namespace
