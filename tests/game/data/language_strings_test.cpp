/*
 * Checks the text index, the file name of each language, the mapping between text ids and string
 * numbers, and the formatter that fills arguments into a text. The index is state of the whole
 * program: it is made for a number of strings, filled from a file and then freed, in that order. A
 * test that makes one must therefore fill and free it before it ends. The other tests need no
 * index.
 */
#include "game/data/language_strings.h"

#include <gtest/gtest.h>

#include "lib/cmn/core/byte_reader.h"

using namespace std::string_view_literals;

TEST(LanguageStrings, KeepsItsPlaceAfterAnEmptyStringAndRefusesAShortFile) {
    ASSERT_TRUE(KDLG_initindex(3));
    // The count does not matter: while an index stands a second is refused, and the first keeps
    // its three places.
    EXPECT_FALSE(KDLG_initindex(5));
    EXPECT_TRUE(KDLG_fillindex(asBytes("one\0\0three\0"sv)));
    // The view leaves out the literal's closing zero, so only two of the three strings end. The
    // refused file changes nothing, and the strings read below are still those of the first.
    EXPECT_FALSE(KDLG_fillindex(asBytes("a\0b\0unterminated"sv)));
    EXPECT_STREQ(KDLG_getstring(LangString{0}), "one");
    EXPECT_STREQ(KDLG_getstring(LangString{1}), "");
    EXPECT_STREQ(KDLG_getstring(LangString{2}), "three");
    EXPECT_EQ(KDLG_getstring(LangString{3}), nullptr);
    EXPECT_EQ(KDLG_getstring(LangString::None), nullptr);
    EXPECT_TRUE(KDLG_freeindex());
    EXPECT_FALSE(KDLG_freeindex());

    // An index that no file has filled is not freed.
    ASSERT_TRUE(KDLG_initindex(1));
    // The refused free leaves the index standing, so making another fails too until this one is
    // filled and freed.
    EXPECT_FALSE(KDLG_freeindex());
    EXPECT_FALSE(KDLG_initindex(1));
    ASSERT_TRUE(KDLG_fillindex(asBytes("only\0"sv)));
    EXPECT_TRUE(KDLG_freeindex());
}

TEST(LanguageStrings, NamesTheFileOfEachLanguageAndNoneBeyond) {
    constexpr std::string_view kFiles[] = {"kddut.bin", "kdeng.bin", "kdfre.bin", "kdger.bin",
                                           "kdita.bin", "kdbrp.bin", "kdspa.bin", "kdswe.bin"};
    for (int index = 0; index < kLanguageCount; ++index) {
        EXPECT_EQ(KDLG_filename(static_cast<Language>(index)), kFiles[index]);
    }
    EXPECT_EQ(KDLG_filename(static_cast<Language>(kLanguageCount)), std::nullopt);
}

TEST(LanguageStrings, MapsTextIdsToStrings) {
    constexpr int kFirstEntries[] = {-1,   -1,   1398, 2369, -1,  1667, 1334, -1,   648,  1166, -1,   -1,
                                     2558, 1594, -1,   1412, 801, 2044, 2046, 2047, 2048, 2049, 2050, 2051};
    for (int textId = 0; textId < std::ssize(kFirstEntries); ++textId) {
        EXPECT_EQ(static_cast<int>(KDLG_textindex(textId)), kFirstEntries[textId]) << textId;
    }
    // From 24 to 2627 an id is its own string number; beyond that only 3450 and 5344 to 5348 name
    // a string.
    constexpr std::pair<int, int> kCases[] = {{24, 24},     {2627, 2627}, {2628, -1},   {3449, -1},   {3450, 2610},
                                              {3451, -1},   {5343, -1},   {5344, 2611}, {5345, 2612}, {5346, 2613},
                                              {5347, 2614}, {5348, 2615}, {5349, -1},   {9999, -1},   {-4, -1}};
    for (const auto& [textId, string] : kCases) EXPECT_EQ(static_cast<int>(KDLG_textindex(textId)), string) << textId;
    EXPECT_EQ(KDLG_textidof(LangString{1398}), 2);
    // Id 3450 names string 2610 as well, and the lower id is given.
    EXPECT_EQ(KDLG_textidof(LangString{2610}), 2610);
    // Id 5 names string 1667, and no other id names string 5.
    EXPECT_EQ(KDLG_textidof(LangString{5}), std::nullopt);
}

TEST(LanguageStrings, AFormatCannotReachPastOrMisreadItsArguments) {
    // A conversion that does not suit its argument stays as written but still uses it up: in "%s
    // and %d" the %s takes -7, so the %d meets "Ash" and stays too. An unknown one such as %n uses
    // none, so the %d after it still gets -7.
    const std::array<TextArgument, 2> arguments = {int64_t{-7}, "Ash"sv};
    constexpr std::pair<std::string_view, std::string_view> kCases[] = {
        {"%d by %s, 100%%", "-7 by Ash, 100%"},
        {"%04d|%-5s|", "-007|Ash  |"},
        {"%10d|", "        -7|"},
        {"%-04d|", "-7  |"},
        {"%5.3d%.2s", " -007As"},
        {"%s and %d", "%s and %d"},
        {"%d %s %s", "-7 Ash %s"},
        {"%n %d %", "%n -7 %"},
    };
    for (const auto& [format, text] : kCases) EXPECT_EQ(formatCheckedText(format, arguments), text);
}

// A precision is the least number of digits, a sign not counted; zero padding fills the width, sign and all.
TEST(LanguageStrings, APrecisionCountsDigitsAndNotTheSign) {
    constexpr struct {
        std::string_view format;
        int64_t number;
        std::string_view text;
    } kCases[] = {
        {"%.3d", 0, "000"},  {"%.3d", 5, "005"}, {"%.3d", -5, "-005"}, {"%03d", 0, "000"},
        {"%03d", -5, "-05"}, {"%.1d", 0, "0"},   {"%.0d", 42, "42"},
    };
    for (const auto& c : kCases) {
        const std::array<TextArgument, 1> arguments = {c.number};
        EXPECT_EQ(formatCheckedText(c.format, arguments), c.text) << c.format << " of " << c.number;
    }
}

// A format that ends inside a conversion's flags is left as written; the text after the end of the view is not its.
TEST(LanguageStrings, AFormatThatEndsInItsFlagsIsLeftAsWritten) {
    const std::array<TextArgument, 1> arguments = {int64_t{3}};
    // The rest of the conversion lies in memory just behind the shortened views, so reading past
    // their end would find "%0-5d" and print the 3.
    constexpr std::string_view kLonger = "%0-5d";
    EXPECT_EQ(formatCheckedText(kLonger.substr(0, 2), arguments), "%0");
    EXPECT_EQ(formatCheckedText(kLonger.substr(0, 1), arguments), "%");
    EXPECT_EQ(formatCheckedText("x%-", arguments), "x%-");
}
