// The texts of the game by number, and the layouts' text ids that name them.
#include <gtest/gtest.h>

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
        // The closing zero is added for the empty string too, so each number keeps exactly one
        // zero: after "s4" and its zero, string 5 is just one more zero.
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
        // An empty optional equals no name, so a language without a file fails here just as one
        // with the wrong file does.
        EXPECT_EQ(KDLG_filename(static_cast<Language>(c.language)), c.file);
    }
    EXPECT_FALSE(KDLG_filename(static_cast<Language>(8)).has_value());
}

// The index is reached through free functions and outlives a test, so it is freed at the end:
// KDLG_initindex is refused while an index is still there.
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
    // The last number is 2627, which also pins the count at 2628.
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
    // Compares addresses, not letters: the short file begins with "s0" as well, so only a pointer
    // into the first file shows that the index was left alone. It also means that the file's bytes
    // must stay in memory while the strings are read.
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
    // Freed, the index can be made again.
    EXPECT_TRUE(KDLG_initindex(kLanguageStringCount));
}

TEST(TextIds, TheFirstIdsNameTheirStrings) {
    // The position is the text id and the value its string number, -1 for an id that names none:
    // id 2 gives 1398 and id 16 gives 801, pairs that are looked up backwards below.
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

TEST(TextIds, TheTableNamesItsCountOfStrings) {
    // 2633 ids name a string; the rest name none.
    int named = 0;
    for (int id = 0; id < kTextIdCount; ++id) {
        const int number = static_cast<int>(KDLG_textindex(id));
        EXPECT_GE(number, -1) << id;
        EXPECT_LT(number, kLanguageStringCount) << id;
        named += number >= 0;
    }
    // More ids name a string than there are strings, 2633 against 2628, so at least one string has
    // several ids and KDLG_textidof can give back only one of them.
    EXPECT_EQ(named, 2633);
}

}  // namespace
