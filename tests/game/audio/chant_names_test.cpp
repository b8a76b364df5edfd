// Which terrace chants belong to which side, and the order in which they are dealt.

#include <gtest/gtest.h>

#include <set>

#include "game/audio/players.h"
#include "game/data/match_setup.h"
#include "lib/cmn/core/random.h"

namespace {

std::vector<std::string> patternsOf(const std::vector<ChantName>& names, ChantCategory category) {
    std::vector<std::string> patterns;
    for (const ChantName& name : names) {
        if (name.category == category) patterns.push_back(name.pattern);
    }
    return patterns;
}

// Sides of different groups and teams each have their chants; when they share a value, one side, drawn, has it and
// the other a name that matches no chant, so that exactly one side's chants are real.
TEST(ChantNames, GiveASharedGroupOrTeamToOneSideOnly) {
    matchsettings = {};
    matchsettings.sides[0].team.id = 215;
    matchsettings.sides[1].team.id = 144;
    CHANT_setteams(12, 7);
    const std::vector<ChantName> names = chantNames();
    EXPECT_EQ(patternsOf(names, ChantCategory::Generic), std::vector<std::string>{"cgener"});
    EXPECT_EQ(patternsOf(names, ChantCategory::Home), (std::vector<std::string>{"cl0012", "c00215"}));
    EXPECT_EQ(patternsOf(names, ChantCategory::Away), (std::vector<std::string>{"cl0007", "c00144"}));

    matchsettings.sides[1].team.id = 215;
    CHANT_setteams(0, 0);
    std::set<std::string> groupOwners;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        srnd(seed * 2654435761u);
        const std::vector<ChantName> drawn = chantNames();
        const std::vector<std::string> home = patternsOf(drawn, ChantCategory::Home);
        const std::vector<std::string> away = patternsOf(drawn, ChantCategory::Away);
        SCOPED_TRACE(home[0] + " " + away[0]);
        EXPECT_NE(home[0] == "cl0000", away[0] == "cl0000");
        EXPECT_TRUE(home[0] == "cl000000" || away[0] == "cl000000");
        EXPECT_NE(home[1] == "c00215", away[1] == "c00215");
        EXPECT_TRUE(home[1] == "c0000000" || away[1] == "c0000000");
        groupOwners.insert(home[0] == "cl0000" ? "home" : "away");
    }
    EXPECT_EQ(groupOwners.size(), 2u) << "either side may be drawn";
}

// A file is a side's when the first eight letters of its name hold the side's pattern, in either case; the files are
// then dealt in random order, each draw taken among those not yet dealt.
TEST(ChantNames, DealTheMatchingFilesByTheirFirstEightLetters) {
    const std::vector<ChantName> names = {{"cgener", ChantCategory::Generic}, {"cl0012", ChantCategory::Home}};
    const std::vector<std::string> files = {"CGENER01.BNK", "cgener02.bnk",  "cl0012ab.bnk", "other.bnk",
                                            "xxcgener.bnk", "xxxcgener.bnk", "cgener03.bnk"};
    const std::vector<std::string> matching = {"CGENER01.BNK", "cgener02.bnk", "cl0012ab.bnk", "xxcgener.bnk",
                                               "cgener03.bnk"};
    for (const uint32_t seed : {3u, 4u}) {
        SCOPED_TRACE(seed);
        srnd(seed);
        std::vector<std::string> left = matching;
        std::array<std::vector<std::string>, 3> expected;
        while (!left.empty()) {
            const auto next = left.begin() + static_cast<std::ptrdiff_t>(rnd() % left.size());
            expected[*next == "cl0012ab.bnk" ? 0 : 2].push_back(*next);
            left.erase(next);
        }
        srnd(seed);
        EXPECT_EQ(dealChants(files, names), expected);
    }
}

// The list holds 300 chants at the most: files past that are left out, whatever they match.
TEST(ChantNames, ListAtMostThreeHundred) {
    const std::vector<ChantName> names = {{"cgener", ChantCategory::Generic}};
    for (const size_t count : {299u, 300u, 301u}) {
        SCOPED_TRACE(count);
        std::vector<std::string> files;
        for (size_t n = 0; n < count; ++n) files.push_back("cgener" + std::to_string(n) + ".bnk");
        const std::array<std::vector<std::string>, 3> dealt = dealChants(files, names);
        EXPECT_EQ(dealt[2].size(), std::min<size_t>(count, 300));
        const std::set<std::string> listed(dealt[2].begin(), dealt[2].end());
        EXPECT_FALSE(listed.contains("cgener300.bnk")) << "the 301st file";
    }
}

}  // namespace
