// The options screen as a user drives it: the arrows step a value and show its words, the pages show their rows,
// accepting keeps the changes and cancelling without any leaves at once.
#include <gtest/gtest.h>

#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/saves/user_records.h"
#include "game/fe/core/front_end.h"
#include "game/screens/setup/options_screen.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/setup/setup_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// These are offsets into what optionsAsBytes() gives, so the cases below can name an option by
// number instead of by field.
constexpr int kHalfLengthByte = 35;
constexpr int kReplayByte = 37;  // the third row of the first page, a yes or no
constexpr int kLevelByte = 26;   // the fourth row of the third page, a percentage stepped by ten
// Numbers of language strings. The words of kNo stand for a level of zero as well as for a plain
// no.
constexpr int kYes = 1662;
constexpr int kNo = 1657;
// Indexed by the half length's value, 0 to 6.
constexpr std::array<int, 7> kHalfLengthWords = {177, 186, 191, 120, 151, 179, 211};

std::string words(int string) {
    return std::string(KDLG_text(static_cast<LangString>(string)));
}

// Reads the stored options, not the screen's edits, so it keeps the old value until the user
// accepts.
uint8_t sourceByte(int offset) {
    return optionsAsBytes(OPTIONS_current())[static_cast<size_t>(offset)];
}

// Turns all the options into bytes, changes one and reads them all back. The other options keep
// their values only as long as optionsAsBytes() and readOptions() agree on the layout.
void setSourceByte(int offset, uint8_t value) {
    auto bytes = optionsAsBytes(OPTIONS_current());
    bytes[static_cast<size_t>(offset)] = value;
    ByteReader in(bytes);
    OPTIONS_current() = readOptions(in);
}

struct OptionsSteppingTest : FrontEndTest {
    OptionsSteppingTest() {
        writeText("foption/foption.lay", "[Screen]\n" + optionsLayout());
        OPT_register();
    }

    // From a screen of our own, which becomes the one to return to.
    FEScreen& enterOptions() {
        open("");
        FE_gotoscreen("foption");
        frames(2);
        // An EXPECT because gtest's ASSERT checks return without a value, which a function that
        // returns a reference cannot do.
        EXPECT_EQ(FE_currentscreenname(), "foption");
        return FE_screenat(FE_screencount() - 1);
    }

    // Goes through a real mouse click, so the arrow's place in the layout is tested too. The row
    // constants come from the layout's header; the 8 moves the point down from the row's top edge.
    void clickArrow(int row, bool up) {
        const int y = kOptionRowTop + kOptionRowPitch * row + 8;
        click(up ? 498 : 258, y);
        frames();
    }

    // The tabs stand 48 apart, so page 2 is clicked at x = 60 + 96 = 156.
    void clickTab(int page) {
        click(60 + 48 * page, 50);
        frames();
    }
};

// Page and row say where to click and which widget to read; byte says which stored option is set
// to "from" beforehand and must hold "to" after accepting.
struct StepCase {
    const char* name;
    int page;
    int row;
    int byte;
    int from;
    bool up;
    int to;
    std::string_view shown;  // empty: by the language string below
    int shownString;
};

// Half lengths go round between 0 and 5, and with only two values yes and no swap in either
// direction. A level keeps its odd units when it steps, as 15 to 5 and 89 to 99 show, and goes
// round between 100 and 0.
constexpr StepCase kStepCases[] = {
    {"a half length steps up", 0, 0, kHalfLengthByte, 4, true, 5, {}, 179},
    {"the longest half length steps up to the shortest", 0, 0, kHalfLengthByte, 5, true, 0, {}, 177},
    {"the shortest half length steps down to the longest", 0, 0, kHalfLengthByte, 0, false, 5, {}, 179},
    {"a half length steps down", 0, 0, kHalfLengthByte, 1, false, 0, {}, 177},
    {"yes steps up to no", 0, 2, kReplayByte, 1, true, 0, {}, kNo},
    {"no steps up to yes", 0, 2, kReplayByte, 0, true, 1, {}, kYes},
    {"no steps down to yes", 0, 2, kReplayByte, 0, false, 1, {}, kYes},
    {"a level steps up by ten", 2, 3, kLevelByte, 0, true, 10, "10%", 0},
    {"a level steps up to the full level", 2, 3, kLevelByte, 90, true, 100, "100%", 0},
    {"the full level steps up to none", 2, 3, kLevelByte, 100, true, 0, {}, kNo},
    {"no level steps down to the full level", 2, 3, kLevelByte, 0, false, 100, "100%", 0},
    {"a level steps down by ten to none", 2, 3, kLevelByte, 10, false, 0, {}, kNo},
    {"a level under ten keeps its leading zero", 2, 3, kLevelByte, 15, false, 5, "05%", 0},
    {"a level just under the full level", 2, 3, kLevelByte, 89, true, 99, "99%", 0},
};

TEST_F(OptionsSteppingTest, TheArrowsStepTheValueRoundItsRangeAndShowIt) {
    for (const auto& c : kStepCases) {
        SCOPED_TRACE(c.name);
        // A match to a target score would hold the half length fixed, so the mode is set for each
        // case.
        OPTIONS_setgamemode(GameMode::Friendly);
        setSourceByte(c.byte, static_cast<uint8_t>(c.from));
        FEScreen& screen = enterOptions();
        // The screen opens on page 0, which therefore needs no click.
        if (c.page != 0) clickTab(c.page);
        clickArrow(c.row, c.up);
        // Each page has its own prefix for the values of its rows: page 2, row 3 is read from
        // AH03.
        const char* prefixes[] = {"MH", "GH", "AH"};
        const std::string value(FeWidget(screen, FeName(formattext("%s%02d", prefixes[c.page], c.row))).text());
        EXPECT_EQ(value, c.shown.empty() ? words(c.shownString) : std::string(c.shown));
        // The source is left alone until the user accepts.
        EXPECT_EQ(sourceByte(c.byte), c.from);
        FE_sendscreen(&screen, FeMsg::Accept);
        frames(2);
        EXPECT_EQ(sourceByte(c.byte), c.to);
        EXPECT_EQ(FE_currentscreenname(), "test");
    }
}

// The arrows step 0 to 5; 6 is the length that a match to a target score holds, and it has words of its own too.
TEST_F(OptionsSteppingTest, EveryHalfLengthHasItsOwnWords) {
    for (int value = 0; value < static_cast<int>(kHalfLengthWords.size()); ++value) {
        SCOPED_TRACE(value);
        OPTIONS_setgamemode(GameMode::Friendly);
        // Writing the stored value directly also reaches 6, and the words are read as the screen
        // opens, with no arrow pressed.
        setSourceByte(kHalfLengthByte, static_cast<uint8_t>(value));
        FEScreen& screen = enterOptions();
        EXPECT_EQ(std::string(FeWidget(screen, "MH00").text()), words(kHalfLengthWords[static_cast<size_t>(value)]));
    }
}

TEST_F(OptionsSteppingTest, CancellingWithoutAChangeLeavesAtOnceAndWithOneAsksFirst) {
    OPTIONS_setgamemode(GameMode::Friendly);
    setSourceByte(kReplayByte, 0);
    FEScreen& unchanged = enterOptions();
    FE_sendscreen(&unchanged, FeMsg::Back);
    frames(2);
    EXPECT_FALSE(FE_hasoverlay());
    EXPECT_EQ(FE_currentscreenname(), "test");

    FEScreen& changed = enterOptions();
    clickArrow(2, true);
    // The edit is already known to the screen here, while the stored byte checked at the end is
    // still 0.
    EXPECT_NE(OPT_changed(), 0);
    FE_sendscreen(&changed, FeMsg::Back);
    frames(2);
    EXPECT_TRUE(FE_hasoverlay());
    EXPECT_EQ(sourceByte(kReplayByte), 0);
}

struct SaveIconCase {
    GameMode mode;
    bool shown;
};

// The five cup and league modes hide the icon; single matches, multiplayer and no mode at all show
// it.
constexpr SaveIconCase kSaveIconCases[] = {
    {GameMode::Friendly, true},    {GameMode::SuperLeague, false}, {GameMode::TargetScore, true},
    {GameMode::Multiplayer, true}, {GameMode::CustomCup, false},   {GameMode::CustomLeague, false},
    {GameMode::Cup, false},        {GameMode::League, false},      {GameMode::None, true},
};

TEST_F(OptionsSteppingTest, TheSaveIconIsHiddenInACompetition) {
    for (const auto& c : kSaveIconCases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Set before the screen opens, since the icon is checked as it stands on entry.
        OPTIONS_setgamemode(c.mode);
        FEScreen& screen = enterOptions();
        EXPECT_EQ(FeWidget(screen, "IC05").shown(), c.shown);
    }
}

}  // namespace
