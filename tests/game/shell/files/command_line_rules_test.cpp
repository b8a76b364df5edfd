// The command line's rules: which word each argument sets and with what value, and the help text and complaints that
// end the game before anything has started.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/shell/files/command_line.h"
#include "game/shell/files/fatal_message.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// Each case feeds a word to `CMD_parse` and looks at what it left: the options set, the numbers
// `CMD_getfloat` gives, or the text reported. The fixture starts the command line before a case
// and ends it after, and with `reports_` in place a complaint is recorded and `CMD_parse` comes
// back, so a table can go on to its next row. Options stay set between calls, so the tables call
// `CMD_init` again for each row. The cases at the end do without the fixture, because there the
// parse has to end a process for real.
class CommandLineRules : public testing::Test {
protected:
    CommandLineRules() { CMD_init("Title"); }
    ~CommandLineRules() override { CMD_exit(); }

    // The options that are set, as their words.
    static std::string setWords() {
        // The result follows the order of this table, not the order in which the arguments came:
        // "-gamma2.25" and then "-mver" read "MVER GAMMA". An option without a row here would go
        // unnoticed by the cases that compare the words.
        constexpr std::pair<CmdOptionId, const char*> kWords[] = {
            {CmdOptionId::Ignored, ":"},          {CmdOptionId::VersionReport, "MVER"},
            {CmdOptionId::SoftwareOnly, "NO3DX"}, {CmdOptionId::Gamma, "GAMMA"},
            {CmdOptionId::AllowDirect3D, "D3D"},  {CmdOptionId::Allow3DSound, "DS3D"},
            {CmdOptionId::PlayerScale, "SPH"}};
        std::string words;
        for (const auto& [option, word] : kWords) {
            if (CMD_isset(option)) words += std::string(words.empty() ? "" : " ") + word;
        }
        return words;
    }

    // As a member it exists before the constructor's body runs and outlives the destructor's, so
    // it is in place for both `CMD_init` and `CMD_exit`.
    RecordedReports reports_;
};

TEST_F(CommandLineRules, SetsTheOptionThatTheArgumentNames) {
    const struct {
        const char* name;
        const char* argument;
        // The whole list of set options, so a row fails as well when the argument sets a second
        // one.
        const char* set;
    } kCases[] = {
        {"a dash and small letters", "-gamma1.5", "GAMMA"},
        {"a slash", "/d3d", "D3D"},
        {"a second letter that differs", "-DS3D", "DS3D"},
        {"a longer word starting with a name", "-D3DS", "D3D"},
        {"software only", "-No3dx", "NO3DX"},
        {"the version report", "-mver", "MVER"},
        {"the player scale", "-sph0.25", "SPH"},
        {"a colon and any text", "-:whatever we like", ":"},
        {"a colon alone", "-:", ":"},
        {"letters of both cases", "-mVeR", "MVER"},
        {"a longer word starting with the longest name", "/no3dxyz", "NO3DX"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Without a fresh start the second row would still hold the first one's option and read
        // "GAMMA D3D".
        CMD_init("Title");
        CMD_parse(c.argument);
        EXPECT_EQ(setWords(), c.set);
        EXPECT_TRUE(reports_.empty());
    }
}

TEST_F(CommandLineRules, ReadsANumberOnlyWhereOneWasGiven) {
    const struct {
        const char* name;
        const char* argument;
        CmdOptionId option;
        float value;  // from 9 before the read
    } kCases[] = {
        {"a gamma", "-GAMMA1.5", CmdOptionId::Gamma, 1.5f},
        {"a player scale", "-sph0.25", CmdOptionId::PlayerScale, 0.25f},
        {"no number", "-gamma", CmdOptionId::Gamma, 9.0f},
        {"not given", "-d3d", CmdOptionId::Gamma, 9.0f},
        {"blanks before the number", "-gamma  2.5", CmdOptionId::Gamma, 2.5f},
        {"a minus sign", "-gamma-0.5", CmdOptionId::Gamma, -0.5f},
        {"letters after the number", "-gamma1.25x", CmdOptionId::Gamma, 1.25f},
        {"letters instead of a number", "-sphbig", CmdOptionId::PlayerScale, 9.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CMD_init("Title");
        CMD_parse(c.argument);
        // No row's argument gives 9, so a 9 after the read means that `CMD_getfloat` left the
        // variable alone.
        float value = 9.0f;
        CMD_getfloat(c.option, value);
        // Exact comparison holds because 1.5, 0.25, 2.5, -0.5 and 1.25 have no rounding error as
        // floats.
        EXPECT_EQ(value, c.value);
    }
}

TEST_F(CommandLineRules, AStartAgainForgetsWhatWasSet) {
    CMD_parse("-mver");
    CMD_init("Title");
    EXPECT_EQ(setWords(), "");
}

// The rows also fix the order of the checks. The prefix comes first, so "?" and an empty argument
// get the complaint about '-'; then the question mark, so "-?gamma" is a plain request for help;
// then the names, which must stand whole and directly after the prefix, so "-MVE" and "-xgamma"
// are both refused.
TEST_F(CommandLineRules, EndsWithTheHelpAndTheComplaintUnderTheTitle) {
    const struct {
        const char* name;
        // A string and not a pointer, since some rows build their text and a pointer into that
        // temporary would dangle.
        std::string argument;
        const char* shown;
    } kCases[] = {
        {"a question mark", "-?", "Title\n\nCommand Line Parameters : \n"},
        {"no option starts so", "-x", "Title\n\nERROR: Invalid command line parameter\n\nCommand Line Parameters : \n"},
        {"a dash alone", "-", "Title\n\nERROR: Invalid command line parameter\n\nCommand Line Parameters : \n"},
        {"no prefix", "GAMMA",
         "Title\n\nCommand line parameters must be prefixed by '-' \n\nCommand Line Parameters : \n"},
        {"a value of 100 characters", "-gamma" + std::string(100, '1'),
         "Title\n\nERROR: Command line parameters too long \n\nCommand Line Parameters : \n"},
        {"a slash and a question mark", "/?", "Title\n\nCommand Line Parameters : \n"},
        {"a question mark before a name", "-?gamma", "Title\n\nCommand Line Parameters : \n"},
        {"a question mark without a prefix", "?",
         "Title\n\nCommand line parameters must be prefixed by '-' \n\nCommand Line Parameters : \n"},
        {"an empty argument", "",
         "Title\n\nCommand line parameters must be prefixed by '-' \n\nCommand Line Parameters : \n"},
        {"a word shorter than every name it starts", "-MVE",
         "Title\n\nERROR: Invalid command line parameter\n\nCommand Line Parameters : \n"},
        {"a name further on in the word", "-xgamma",
         "Title\n\nERROR: Invalid command line parameter\n\nCommand Line Parameters : \n"},
        {"the colon's value of 100 characters", "-:" + std::string(100, 'x'),
         "Title\n\nERROR: Command line parameters too long \n\nCommand Line Parameters : \n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CMD_init("Title");
        CMD_parse(c.argument);
        // Stops the test here, as the next line reads the first report and there must be one.
        ASSERT_FALSE(reports_.empty());
        EXPECT_EQ(reports_.texts()[0], c.shown);
        // Otherwise the first entry would stay the first row's text and each later row would be
        // compared with that.
        reports_.clear();
    }
}

// The value is kept whole up to its 99th character: a last digit that is lost reads as another number.
TEST_F(CommandLineRules, AValueOfNinetyNineCharactersIsAcceptedWhole) {
    const struct {
        const char* name;
        std::string argument;
        CmdOptionId option;
        // Empty for the 99 ones too: that is about 1.1e98, far above the largest float, so only
        // the acceptance is checked.
        std::optional<float> value;  // read from 9, where the value is a number
    } kCases[] = {
        {"a player scale whose 99th character is its only one", "-sph" + std::string(98, '0') + "1",
         CmdOptionId::PlayerScale, 1.0f},
        {"a gamma of 99 digits", "-gamma" + std::string(99, '1'), CmdOptionId::Gamma, std::nullopt},
        {"the colon's text", "-:" + std::string(99, 'a'), CmdOptionId::Ignored, std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CMD_init("Title");
        CMD_parse(c.argument);
        EXPECT_TRUE(reports_.empty());
        EXPECT_TRUE(CMD_isset(c.option));
        if (c.value) {
            float value = 9.0f;
            CMD_getfloat(c.option, value);
            // Were the 99th character dropped, only zeros would be left and the value would be 0,
            // not 1.
            EXPECT_EQ(value, *c.value);
        }
    }
}

TEST_F(CommandLineRules, EachArgumentAddsItsOptionAndALaterValueReplacesAnEarlierOne) {
    CMD_parse("-gamma2.25");
    CMD_parse("-mver");
    // Shorter than "2.25" on purpose: overwriting just its first character would leave "3.25".
    CMD_parse("/GAMMA3");
    EXPECT_EQ(setWords(), "MVER GAMMA");
    float value = 9.0f;
    CMD_getfloat(CmdOptionId::Gamma, value);
    EXPECT_EQ(value, 3.0f) << "the shorter value is not read together with what is left of the longer one";
}

// A complaint is followed by one line break before the heading; an empty one adds no line at all.
TEST_F(CommandLineRules, TheHelpShowsTheTitleAndTheComplaintGiven) {
    const struct {
        const char* name;
        std::string title;
        const char* complaint;
        std::string shown;
    } kCases[] = {
        {"a complaint", "Title", "no such thing", "Title\n\nno such thing\nCommand Line Parameters : \n"},
        {"no complaint", "Title", "", "Title\n\nCommand Line Parameters : \n"},
        {"a title of 149 characters", std::string(149, 'T'), "",
         std::string(149, 'T') + "\n\nCommand Line Parameters : \n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CMD_init(c.title);
        CMD_usage(c.complaint);
        ASSERT_FALSE(reports_.empty());
        EXPECT_EQ(reports_.texts()[0], c.shown);
        reports_.clear();
    }
}

TEST(CommandLineEnd, AComplaintEndsTheGameAsAFailureAndTheHelpDoesNot) {
    // A refused command line that ended as a success would hide the refusal from whoever started the game, so a
    // complaint ends as a failure; asking for the help is none.
    const auto failed = [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; };
    // The status is the raw one from the system, so `WIFEXITED` comes first: a child killed by a
    // signal counts neither as a success nor as a failure.
    const auto succeeded = [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; };
    const struct {
        const char* name;
        std::string argument;
        bool fails;
        // A regular expression searched for in the child's standard error, so part of the message
        // is enough.
        const char* shown;
    } kCases[] = {
        {"no option starts so", "-x", true, "ERROR: Invalid command line parameter"},
        {"no prefix", "GAMMA", true, "must be prefixed by '-'"},
        {"a value of 100 characters", "-:" + std::string(100, 'a'), true, "parameters too long"},
        {"the help", "-?", false, "Command Line Parameters"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Runs wholly in the child process of `EXPECT_EXIT`, so the test's own process never
        // starts the command line and has nothing to end.
        const auto parse = [&] {
            CMD_init("Title");
            CMD_parse(c.argument);
        };
        if (c.fails) {
            EXPECT_EXIT(parse(), failed, c.shown);
        } else {
            EXPECT_EXIT(parse(), succeeded, c.shown);
        }
    }
}

// The null result lets a caller free a block and clear its pointer in one assignment. No memory
// library is started here, so a null must be handled without one.
TEST(CommandLineEnd, FreeingNothingGivesNothing) {
    EXPECT_EQ(purgeifset(nullptr), nullptr);
}

TEST(CommandLineEnd, FreeingABlockGivesNothingAndFreesIt) {
    StartedMemory memory;
    void* block = reservememadr("BLOCK", 64, kMemLow);
    // With a null block the next check would only repeat the case above.
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(purgeifset(block), nullptr);
    // The null result alone would not show that the block was given back.
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

}  // namespace
