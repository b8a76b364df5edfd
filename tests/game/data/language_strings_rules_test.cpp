// The texts of the game by number, and the layouts' text ids that name them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/language_strings.h"

namespace {

// "s0", "s1", ... with string 5 empty.
std::vector<uint8_t> stringFile(int count) {
    std::vector<uint8_t> file;
    for (int n = 0; n < count; ++n) {
        const std::string text = n == 5 ? "" : "s" + std::to_string(n);
        file.insert(file.end(), text.begin(), text.end());
        file.push_back(0);
    }
    return file;
}

const char* text(int number) {
    return KDLG_getstring(static_cast<LangString>(number));
}

TEST(LanguageFiles, EachLanguageHasItsOwnFile) {
    const struct {
        int language;
        const char* file;
    } cases[] = {{0, "kddut.bin"}, {1, "kdeng.bin"}, {2, "kdfre.bin"}, {3, "kdger.bin"},
                 {4, "kdita.bin"}, {5, "kdbrp.bin"}, {6, "kdspa.bin"}, {7, "kdswe.bin"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(KDLG_filename(static_cast<Language>(c.language)), c.file);
    }
    EXPECT_FALSE(KDLG_filename(static_cast<Language>(8)).has_value());
}

TEST(LanguageIndex, GivesEachNumberItsStringAndNothingOutsideThem) {
    const auto file = stringFile(kLanguageStringCount);
    ASSERT_TRUE(KDLG_initindex(kLanguageStringCount));
    ASSERT_TRUE(KDLG_fillindex(file));
    EXPECT_EQ(text(-1), nullptr);
    EXPECT_EQ(text(kLanguageStringCount), nullptr);
    ASSERT_NE(text(0), nullptr);
    EXPECT_STREQ(text(0), "s0");
    EXPECT_STREQ(text(4), "s4");
    EXPECT_STREQ(text(5), "");  // two zeros in a row
    EXPECT_STREQ(text(6), "s6");
    EXPECT_STREQ(text(kLanguageStringCount - 1), "s2627");
    EXPECT_TRUE(KDLG_freeindex());
}

TEST(LanguageIndex, ASecondIndexIsRefusedAndTheFirstKept) {
    const auto file = stringFile(kLanguageStringCount);
    ASSERT_TRUE(KDLG_initindex(kLanguageStringCount));
    ASSERT_TRUE(KDLG_fillindex(file));
    EXPECT_FALSE(KDLG_initindex(kLanguageStringCount));
    EXPECT_STREQ(text(6), "s6");
    EXPECT_TRUE(KDLG_freeindex());
}

TEST(LanguageIndex, AFileOfTooFewStringsLeavesTheIndexAsItWas) {
    const auto file = stringFile(kLanguageStringCount);
    const auto shortFile = stringFile(kLanguageStringCount - 1);
    ASSERT_TRUE(KDLG_initindex(kLanguageStringCount));
    ASSERT_TRUE(KDLG_fillindex(file));
    EXPECT_FALSE(KDLG_fillindex(shortFile));
    EXPECT_EQ(text(0), reinterpret_cast<const char*>(file.data()));
    EXPECT_TRUE(KDLG_freeindex());
}

TEST(LanguageIndex, FreeingNeedsAnIndexedFile) {
    EXPECT_FALSE(KDLG_freeindex()) << "no index";
    ASSERT_TRUE(KDLG_initindex(kLanguageStringCount));
    EXPECT_FALSE(KDLG_freeindex()) << "an index with no file";
    const auto file = stringFile(kLanguageStringCount);
    ASSERT_TRUE(KDLG_fillindex(file));
    EXPECT_TRUE(KDLG_freeindex());
    EXPECT_FALSE(KDLG_freeindex()) << "freed already";
    // Freed, the index can be made again; filled and freed, it leaves the program as it found it.
    EXPECT_TRUE(KDLG_initindex(kLanguageStringCount));
    ASSERT_TRUE(KDLG_fillindex(file));
    EXPECT_TRUE(KDLG_freeindex());
}

TEST(TextIds, TheFirstIdsNameTheirStrings) {
    const int first[] = {-1,   -1,   1398, 2369, -1,  1667, 1334, -1,   648,  1166, -1,   -1,
                         2558, 1594, -1,   1412, 801, 2044, 2046, 2047, 2048, 2049, 2050, 2051};
    for (int id = 0; id < std::ssize(first); ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(static_cast<int>(KDLG_textindex(id)), first[id]);
    }
    EXPECT_EQ(KDLG_textidof(static_cast<LangString>(1398)), 2);
    EXPECT_EQ(KDLG_textidof(static_cast<LangString>(2369)), 3);
    EXPECT_EQ(KDLG_textidof(static_cast<LangString>(801)), 16);
}

TEST(TextIds, EveryIdThatAScreenShowsNamesAStringAndNoStringHasMoreThanTwo) {
    // Reading: past the first ids the layouts name a string by its own number, so how many ids name a string follows
    // from the strings. Held to: each entry a string or none, no string named by more than two ids, and a string for
    // each id that the replay screens and the ordinals ask for.
    std::vector<int> namedBy(kLanguageStringCount, 0);
    for (int id = 0; id < kTextIdCount; ++id) {
        const int number = static_cast<int>(KDLG_textindex(id));
        ASSERT_GE(number, -1) << id;
        ASSERT_LT(number, kLanguageStringCount) << id;
        if (number >= 0) ++namedBy[number];
    }
    for (int number = 0; number < kLanguageStringCount; ++number) EXPECT_LE(namedBy[number], 2) << number;
    std::vector<int> cameraNames;
    for (const int id : {117, 1239, 119, 1297, 1298, 1237, 1245, 111, 3450}) {
        cameraNames.push_back(static_cast<int>(KDLG_textindex(id)));
        EXPECT_NE(cameraNames.back(), -1) << id;
    }
    std::ranges::sort(cameraNames);
    EXPECT_EQ(std::ranges::adjacent_find(cameraNames), cameraNames.end()) << "each camera has a name of its own";
    for (const int id : {5344, 5345, 5346, 5347, 5348}) EXPECT_NE(static_cast<int>(KDLG_textindex(id)), -1) << id;
}

}  // namespace
