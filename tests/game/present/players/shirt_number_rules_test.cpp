// Shirt numbers from their rules: each player's back, in three sizes, is his kit's back with his number centred on
// it, one digit or two side by side, at the digit file's height, mirrored for the medium and high sizes and centred in
// the left half for the low one; a number above 99 is reported and shown as 99.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/present/players/figure_records.h"
#include "game/present/players/kit_textures.h"
#include "game/present/players/shirt_numbers.h"
#include "game/present/replay/snapshot.h"
#include "game/present/textures/texture_manager.h"
#include "game/shell/files/match_data.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/cmn/gfx/shape_format.h"
#include "tests/game/present/players/figure_fixture.h"

namespace {

// One size of the shirt's back, with what is needed to find the painted picture and to work out
// where the digits belong on it.
struct Detail {
    const char* name;
    PersonalTexture texture;
    // The name under which the painted texture is looked up, while backName is the plain picture
    // in the home kit. The two differ for the medium and high sizes and are the same for the low
    // one.
    const char* windowName;
    const char* backName;
    MatchRow digits;
    // The row where the digits start when the first digit's picture has 0 as its top.
    int defaultHeight;
    bool mirrored;
    // Centres the number in the first half of the picture's width instead of the whole.
    bool leftHalf;
};

constexpr Detail kLow = {"low", LowTexture, "ljer", "ljer", MatchRow::LowNumbers, 4, false, true};
constexpr Detail kMedium = {"medium", MediumBackTexture, "mjbx", "mjbk", MatchRow::MediumNumbers, 8, true, false};
constexpr Detail kHigh = {"high", HighBackTexture, "hjbx", "hjbk", MatchRow::HighNumbers, 16, true, false};

// What the game wrote to standard output, through the library's own channel or straight to the stream.
std::string gPrinted;

int32_t keepPrinted(std::string_view text) {
    gPrinted += text;
    return 1;
}

// Swaps in keepPrinted and captures the standard output while the action runs, then puts the
// previous channel and destination back. The result holds the channel's text first and the
// stream's after it, so it does not show how the two were interleaved.
std::string printedBy(void (*action)(int), int number) {
    gPrinted.clear();
    const auto previousOutput = debugoutput.load();
    const auto previousDestination = debugdestination.load();
    debugoutput = keepPrinted;
    debugdestination = DebugDestination::StandardOutput;
    testing::internal::CaptureStdout();
    action(number);
    std::string printed = testing::internal::GetCapturedStdout();
    debugoutput = previousOutput;
    debugdestination = previousDestination;
    return gPrinted + printed;
}

// Rows are stepped by their length in bytes, which need not equal the width. One byte is read per
// pixel, so this fits 8-bit pictures that are not packed.
uint8_t pixelOf(const ShapeRecord& shape, int x, int y) {
    return shape.pixels()[y * shaperowbytes(shape) + x];
}

// Paints numbers on one outfield player of side 0 and compares the resulting textures pixel by
// pixel with a picture put together from the kit's back and the digit file.
class ShirtNumberRules : public FigureTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Software);
        loadFiles();
        loadFigures();
        // Takes the first player on the sheet who is not a goalkeeper, since the expected back
        // comes from the home kit. If there is none, player_ keeps the value it had.
        for (int index = 0; index < matchsnapshot.sides[0].sheetCount; ++index) {
            if (!matchsnapshot.sides[0].players[index].goalkeeper) {
                player_ = index;
                break;
            }
        }
    }

    // Follows the player's texture slot for this size to the texture manager's entry. A null
    // result means that no such texture was found, and expectNumber asserts on it before reading
    // pixels.
    const ShapeRecord* window(const Detail& detail) const {
        const int32_t slot = figures.records[figureOf(0, player_)].personalTextures[detail.texture];
        const TextureEntry* entry = R3DTEX_find(detail.windowName, TextureSlotList(slot));
        return entry == nullptr ? nullptr : entry->shape;
    }

    // The number painted is the one in the player's render record, where the appearance refresh puts it.
    static void wear(int number) {
        // The number must be in the record before the update runs, because the update is given no
        // number of its own.
        figures.records[figureOf(0, player_)].shirtNumber = number;
        R3DJBACK_updateJerseyBacksAI();
    }

    // Every pixel is the back's, apart from the digits' own; where the picture is mirrored, so are both.
    void expectNumber(const Detail& detail, int shown) {
        const ShapeRecord* painted = window(detail);
        ASSERT_NE(painted, nullptr) << detail.name;
        const ShapeRecord& back = figurePicture(MatchRow::HomeKit, detail.backName);
        ASSERT_EQ(painted->width(), back.width()) << detail.name;
        ASSERT_EQ(painted->height(), back.height()) << detail.name;
        ShapeFile* digitFile = MDATA_getparts(detail.digits);
        ASSERT_NE(digitFile, nullptr);
        // Digit 0 sets the top for all ten digits, whichever digits are shown.
        const ShapeRecord& first = *getshape(digitFile, 0);
        const int y = first.y() != 0 ? first.y() : detail.defaultHeight;
        const int width = detail.leftHalf ? painted->width() / 2 : painted->width();
        struct Placed {
            const ShapeRecord* digit;
            int x;
        };
        std::vector<Placed> placed;
        // Numbers below 10 take a single picture with no leading zero, so 0 is the digit 0 alone.
        if (shown < 10) {
            const ShapeRecord* digit = getshape(digitFile, shown);
            placed.push_back({digit, (width - digit->width()) / 2});
        } else {
            const ShapeRecord* tens = getshape(digitFile, shown / 10);
            const ShapeRecord* units = getshape(digitFile, shown % 10);
            // The pair is centred as one block. On a width of 64 with tens 10 wide and units 12
            // wide, x is (64 - 12 - 10) / 2 = 21, so the tens start at 21 and the units at 31.
            const int x = (width - units->width() - tens->width()) / 2;
            placed.push_back({tens, x});
            placed.push_back({units, x + tens->width()});
        }
        for (const Placed& p : placed) {
            ASSERT_FALSE(p.digit->packed()) << "the digits are read here as plain pixels";
        }
        int backPixelsWrong = 0;
        int digitPixels = 0;
        int digitPixelsShown = 0;
        std::string firstWrong;
        // Reading: an 8-bit digit's see-through index is 255, as the blit rules give it for any shape above 4 bits.
        for (int py = 0; py < painted->height(); ++py) {
            for (int px = 0; px < painted->width(); ++px) {
                // Digits and back are both read at the unmirrored column. In a mirrored picture 64
                // wide, the painted pixel 0 is compared with column 63.
                const int column = detail.mirrored ? painted->width() - 1 - px : px;
                bool onDigit = false;
                for (const Placed& p : placed) {
                    const int dx = column - p.x;
                    const int dy = py - y;
                    // The bounds are tested first, so that pixelOf never reads outside the digit.
                    // A see-through pixel of the digit counts as back and must match the kit
                    // there.
                    if (dx >= 0 && dx < p.digit->width() && dy >= 0 && dy < p.digit->height() &&
                        pixelOf(*p.digit, dx, dy) != kTransparentIndex) {
                        onDigit = true;
                    }
                }
                const uint8_t value = pixelOf(*painted, px, py);
                if (onDigit) {
                    ++digitPixels;
                    // A digit's pixel may happen to have the back's own colour, so a match here is
                    // not an error; it is enough that some of them differ.
                    if (value != pixelOf(back, column, py)) ++digitPixelsShown;
                } else if (value != pixelOf(back, column, py)) {
                    // Keeps the place of the first wrong pixel for the message, while the count
                    // goes on.
                    if (backPixelsWrong++ == 0) firstWrong = std::to_string(px) + ", " + std::to_string(py);
                }
            }
        }
        EXPECT_EQ(backPixelsWrong, 0) << detail.name << " number " << shown << ": off the digits, first at "
                                      << firstWrong;
        EXPECT_GT(digitPixels, 0) << detail.name << " number " << shown;
        EXPECT_GT(digitPixelsShown, 0) << detail.name << " number " << shown << ": the digits show on the back";
    }

    // Static because wear uses it and has to be a plain function, so that printedBy can take it as
    // a pointer.
    static inline int player_ = 1;
};

TEST_F(ShirtNumberRules, NumbersAreCentredOnEachBack) {
    struct Row {
        const char* name;
        const Detail& detail;
        int number;
    } rows[] = {
        {"one digit on the high back", kHigh, 7},
        {"two digits on the high back", kHigh, 23},
        {"number 0 is the single digit 0", kHigh, 0},
        {"ninety-nine fits", kHigh, 99},
        {"two digits on the medium back", kMedium, 45},
        {"one digit on the medium back", kMedium, 9},
        {"low back: centred in the left half, not mirrored", kLow, 8},
        {"low back, two digits", kLow, 61},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        wear(row.number);
        expectNumber(row.detail, row.number);
    }
}

// Digits whose first picture gives no top (0) are printed from the detail's default height: 4 low, 8 medium, 16 high.
TEST_F(ShirtNumberRules, DigitsWithoutATopArePrintedAtTheDetailsDefaultHeight) {
    for (const Detail* detail : {&kLow, &kMedium, &kHigh}) {
        SCOPED_TRACE(detail->name);
        ShapeRecord& first = *getshape(MDATA_getparts(detail->digits), 0);
        // Changes the loaded digit file itself, keeping x. This has to come before wear, so that
        // the back is painted with the top already at 0; expectNumber then reads the same 0 and
        // falls back to the default height.
        first.setPosition(first.x(), 0);
        wear(38);
        expectNumber(*detail, 38);
    }
}

// The limit lies between 99 and 100: 100 already gives the message, with the number as it was set,
// and the back shows 99 in its place.
TEST_F(ShirtNumberRules, NumberAbove99IsReportedAndShownAs99) {
    struct Row {
        int number;
        const char* message;
    } rows[] = {
        {100, "ERROR: R3DJBACK_updateJerseyBacksAI -- player number > 100 (100)\n"},
        {250, "ERROR: R3DJBACK_updateJerseyBacksAI -- player number > 100 (250)\n"},
    };
    for (const Row& row : rows) {
        const std::string printed = printedBy(wear, row.number);
        // Looks for the message within the text, so other output during the update does not
        // matter.
        EXPECT_NE(printed.find(row.message), std::string::npos) << "printed: " << printed;
        expectNumber(kHigh, 99);
        expectNumber(kLow, 99);
    }
    EXPECT_EQ(printedBy(wear, 99).find("ERROR"), std::string::npos) << "99 is no error";
}

}  // namespace
