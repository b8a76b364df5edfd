/*
 * Gives the mkdata builder small sources and outputs, many of them faulty, and checks the errors
 * it reports and the tables it builds. buildErrorOf runs a lambda and returns its failure as text,
 * or "no error", so that matchers can compare the file and line at its start and the wording after
 * them. The string tests put TOML files under a ScratchFolder and read them through a Sources into
 * a StringTable. The last tests pin down which of several errors a parallel loop reports and which
 * numbers the random generator gives.
 */
#include <gmock/gmock.h>

#include "tests/support/folders.h"
#include "tests/support/source_edits.h"
#include "tests/tools/mkdata/build_errors.h"
#include "tools/mkdata/core/archive.h"
#include "tools/mkdata/core/build.h"
#include "tools/mkdata/core/random.h"
#include "tools/mkdata/kinds/strings/string_table.h"

namespace mkdata {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

TEST(TomlSource, IsRefusedAtTheLineOfItsMistake) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[club]\nname = 'Ayr'\nsize = = 3", "club.toml:3: error: "},
        {"[club]\nname = 'Ayr'\n\nsize = 26", "club.toml:4: error: 'size' must be from 1 to 25, not 26"},
        {"[club]\nname = 'Ayr'\nsize = 4294967297", "club.toml:3: error: 'size' must be from 1 to 25"},
        {"[club]\nname = 'Ayr'\nsize = 'big'", "club.toml:3: error: 'size' must be a whole number"},
        {"\n[club]\nname = 'Ayr'", "club.toml:2: error: 'size' is missing"},
        {"[club]\nname = 'Ayr'\nsise = 3", "club.toml:3: error: unknown key 'sise'"},
        {"[club]\nname = 'Malmö FF'", "club.toml:2: error: \"Malmö FF\" is longer than 5"},
        {"[club]\nname = 'Łódź'", "club.toml:2: error: the game's fonts have no 'Ł'"},
        {"[club]\nname = 'Malmö'\nsize = 25", "no error"},
    };
    for (const auto& c : cases) {
        // The order of these calls decides which mistake is told: the case with 'sise' lacks
        // 'size' too, but allowOnly comes first, and 'Malmö FF' is refused before its missing size
        // is noticed.
        const auto read = [&] {
            const Node file = Node::parse(c.text, "club.toml");
            file["club"].allowOnly({"name", "size"});
            // The limit counts letters, not bytes: 'Malmö' has five letters and passes, though it
            // takes six bytes in UTF-8.
            file["club"]["name"].latin1(5);
            // 4294967297 is 2^32 + 1, which would be 1 if cut to 32 bits, so the range must be
            // checked on the full number.
            file["club"]["size"].integer(1, 25);
        };
        EXPECT_THAT(buildErrorOf(read), StartsWith(c.error));
    }
}

TEST(TomlSource, KeepsATablesMembersInTheOrderOfTheFile) {
    const Node file = Node::parse("zebra = 1\napple = 2\n[mango]\n[banana]", "order.toml");
    std::vector<std::string> keys;
    for (const Node& member : file.items()) keys.push_back(member.key());
    EXPECT_THAT(keys, ElementsAre("zebra", "apple", "mango", "banana"));
}

TEST(LanguageStrings, LandAtTheirNumbersAndFallBackToEnglish) {
    const ScratchFolder folder;
    writeFileBytes("assets/strings/a.toml", asBytes("2 = { eng = 'Goal %d', ger = 'Tor für %2d' }"));
    // The highest number comes first, and number 2 stands in the other file, so only the numbers
    // can put the strings in their places.
    writeFileBytes("assets/strings/b.toml", asBytes("2627 = 'Last'\n1 = 'First'"));
    Sources sources("assets");
    const StringTable strings(sources);

    // The table has a zero-ended string for each number from 0. Four are spelled out below, 0
    // (empty), 1, 2 and 2627; each of the others, 3 to 2626, is a lone zero byte.
    const std::string unused(kLanguageStringCount - 4, '\0');
    EXPECT_EQ(asText(strings.file(Language::German)),
              concat('\0', "First", '\0', "Tor f\xFCr %2d", '\0', unused, "Last", '\0'));
    EXPECT_EQ(strings.text(2, Language::Swedish), "Goal %d");
    const Node layout = Node::parse("title = 'Last'\nlabel = 3", "layout.toml");
    EXPECT_EQ(strings.numberOf(layout["title"]), 2627);
    EXPECT_THAT(buildErrorOf([&] { strings.numberOf(layout["label"]); }), StartsWith("layout.toml:2: "));
}

// The one question that deleting, saving and reverting an entry and leaving a network game all ask is put to the
// player in his own language, never in the English of a missing translation.
TEST(LanguageStrings, TheSharedQuestionSpeaksEveryLanguage) {
    const ScratchFolder folder;
    copyAssetFolders({"strings"});
    Sources sources(".");
    const StringTable strings(sources);
    constexpr int kSharedQuestion = 289;
    const std::string english = strings.text(kSharedQuestion, Language::English);
    // Stops the test here, because any translation differs from an empty text and the comparisons
    // below would prove nothing.
    ASSERT_FALSE(english.empty());
    for (const Language language : {Language::Dutch, Language::French, Language::German, Language::Italian,
                                    Language::Portuguese, Language::Spanish, Language::Swedish}) {
        SCOPED_TRACE(static_cast<int>(language));
        EXPECT_NE(strings.text(kSharedQuestion, language), english);
    }
}

TEST(LanguageStrings, RefuseWhatTheGameCouldNotUse) {
    const struct {
        std::string secondLine;
        const char* error;
    } cases[] = {
        {"24 = 'Again'", "string 24 is defined already, at assets/strings/a.toml:1"},
        {"0 = 'Zero'", "from 1 to 2627"},
        {"2628 = 'Beyond'", "from 1 to 2627"},
        {"30 = { ger = 'Tor' }", "'eng' is missing"},
        {"30 = { eng = 'Goal', deu = 'Tor' }", "unknown key 'deu'"},
        {"30 = { eng = '%s has %d', ger = '%d für %s' }", "%s and %d"},
        {"30 = \"a\\u0000b\"", "zero character"},
        {"30 = '" + std::string(80'000, 'x') + "'", "exceed"},
    };
    const ScratchFolder folder;
    writeFileBytes("assets/strings/a.toml", asBytes("24 = 'Once'"));
    for (const auto& c : cases) {
        writeFileBytes("assets/strings/b.toml", asBytes("\n" + c.secondLine));
        Sources sources("assets");
        EXPECT_THAT(buildErrorOf([&] { StringTable(sources).file(Language::English); }),
                    AllOf(StartsWith("assets/strings/b.toml:2: "), HasSubstr(c.error)));
    }
}

TEST(BuildOutput, RefusesFilesThatTheGameWouldMisread) {
    Output output;
    // The name is kept in lower case with forward slashes, so this file and the be/rparms.dat
    // written next are one, and the second write is refused.
    output.write("BE\\Rparms.DAT", bytesOf("62 plain"));
    EXPECT_TRUE(output.files().size() == 1 && output.files().contains("be/rparms.dat"));
    EXPECT_THAT(buildErrorOf([&] { output.write("be/rparms.dat", {}); }), HasSubstr("twice"));
    EXPECT_THAT(buildErrorOf([&] { output.write("../user/options.sav", {}); }), HasSubstr("inside the data folder"));
    EXPECT_THAT(buildErrorOf([&] { output.write("credits.txt", bytesOf("12 men")); }), HasSubstr("packed"));
    EXPECT_THAT(buildErrorOf([&] { output.write("table.bin", {0x7F, 0xFB}); }), HasSubstr("packed"));
}

TEST(BuildArchive, RefusesMemberNamesThatWouldBreakItsDirectory) {
    const struct {
        // A std::string can hold a zero character. The last case gives the length 5, without which
        // its name would end at "ki".
        std::string name;
        const char* error;
    } cases[] = {
        {"KICK.clp", "\"KICK.clp\" already"},
        {"", "needs a name"},
        {std::string("ki\0ck", 5), "zero character"},
    };
    for (const auto& c : cases) {
        Archive archive;
        archive.add("kick.clp", {1});
        const auto addAgain = [&] { archive.add(c.name, {2}, {"clips.txt", 3}); };
        EXPECT_THAT(buildErrorOf(addAgain), AllOf(StartsWith("clips.txt:3: "), HasSubstr(c.error)));
    }
}

TEST(ParallelWork, ReportsTheFirstErrorWhicheverThreadMeetsIt) {
    // Sixty indices fail, 40 to 99, and threads may meet them in any order. The error of the
    // lowest must win, so that the same sources give the same message on each run.
    const auto work = [](size_t index) {
        if (index >= 40) fail({"clips.txt", static_cast<int>(index)}, "bad clip");
    };
    EXPECT_EQ(buildErrorOf([&] { parallelFor(100, work); }), "clips.txt:40: error: bad clip");
}

// Another generator would make other squads, which saved games and network peers would not know.
TEST(BuilderRandom, GivesThePublishedSequence) {
    Random random(0);
    EXPECT_EQ(random.next(), 0xE220A839);
    EXPECT_EQ(random.next(), 0x6E789E6Au);
}

}  // namespace
}  // namespace mkdata
