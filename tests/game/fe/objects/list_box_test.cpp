/*
 * Drives list boxes, their formats, their scroll bars and a slider through a running front end,
 * and checks cursors, scrolls, sounds and drawn pixels. Most tests open a screen whose layout text
 * holds a list, send it messages or move the pointer, and read the answer back from the list or
 * from a picture of the display. What depends on drawing needs `frames()` between the action and
 * the check. Sounds gather in the shared `frontEndRecord`, so a test clears them just before the
 * action that it listens to. The format and item tests open no screen and call the parser
 * directly.
 */
#include "game/fe/objects/list_box.h"

#include "lib/cmn/core/text_format.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

using testing::ElementsAre;

// One item a row and 20 rows. The window of 3 lines is 200 by 30 pixels, exactly the rectangle
// that `openList` gives the list, so row n of an unscrolled list starts at y = 100 + 10 * n.
const std::string kTable = "NUMITEMSH=1|NUMITEMSV=20|NUMCOLUMNS=1|NUMLINES=3|ITEMHEIGHT=10|ITEMWIDTH=200|";
// Five items a row and two rows, of which the window shows two cells each way. Item n stands in
// row n / 5 and column n % 5, so item 6 is in row 1 and column 1.
const std::string kGrid = "NUMITEMSH=5|NUMITEMSV=2|NUMCOLUMNS=2|NUMLINES=2|ITEMHEIGHT=10|ITEMWIDTH=100|";
const std::string kWraps = "WRAPROUND=1|";

struct Lists : FrontEndTest {
    // Opens a screen with one list named LIST, lays `others` out after it and appends the texts
    // "0", "1" and so on. The plain FORMAT comes before `keys`, so that a FORMAT inside `keys`
    // stands later in the text and is the one that counts.
    FeList openList(const std::string& keys, int32_t items, const std::string& others = "") {
        const FeList list(
            open(layoutObject(FeType::List, "LIST", {100, 100, 300, 130}, "FORMAT=\"{%s}\"|" + keys) + others), "LIST");
        for (int32_t item = 0; item < items; ++item) list.append(std::to_string(item));
        return list;
    }
};

// A cursor move scrolls no more than it must: from 2 down to 3 the window goes from rows 0 to 2 to
// rows 1 to 3. A step scrolls by one cell and leaves the cursor where it is, even out of view. A
// move that changes nothing sounds Refused.
TEST_F(Lists, MoveWrapAndStopAsTheirGridAllows) {
    using enum FeMsg;
    // Seven items in the grid leave only 5 and 6 in the second row, so right from 6 wraps to 5.
    // Left from 0 wraps to 4, and the window then starts at column 3 to show it. With 6 items a
    // page down does reach row 3, the last page, but with the Refused sound.
    const struct {
        const char* name;
        std::string keys;
        int32_t items, from;
        FeMsg move;
        int32_t cursor, firstRow, firstColumn;
        FeSound sound;
    } cases[] = {
        {"down scrolls", kTable, 10, 2, CursorDown, 3, 1, 0, FeSound::Move},
        {"down at the end", kTable, 10, 9, CursorDown, 9, 7, 0, FeSound::Refused},
        {"down wraps", kTable + kWraps, 10, 9, CursorDown, 0, 0, 0, FeSound::Move},
        {"up in an empty list", kTable + kWraps, 0, 0, CursorUp, 0, 0, 0, FeSound::Refused},
        {"right wraps in a short row", kGrid + kWraps, 7, 6, CursorRight, 5, 0, 0, FeSound::Move},
        {"right at the end of a short row", kGrid, 7, 6, CursorRight, 6, 0, 0, FeSound::Refused},
        {"left wraps and scrolls", kGrid + kWraps, 7, 0, CursorLeft, 4, 0, 3, FeSound::Move},
        {"page takes the cursor along", kTable, 10, 0, PageDown, 3, 3, 0, FeSound::Move},
        {"page in a short list", kTable, 3, 0, PageDown, 0, 0, 0, FeSound::Refused},
        {"page onto the last page", kTable, 6, 0, PageDown, 3, 3, 0, FeSound::Refused},
        {"step right", kGrid, 10, 0, StepRight, 0, 0, 1, FeSound::Move},
        {"page right past a row's end", kTable, 10, 0, PageRight, 0, 0, 0, FeSound::Refused},
        {"page left onto the first column", kGrid, 10, 3, PageLeft, 3, 0, 0, FeSound::Move},
        {"step in a short list", kTable, 2, 0, StepDown, 0, 0, 0, FeSound::Refused},
        {"step wraps to the last row", kTable + kWraps, 10, 0, StepUp, 0, 9, 0, FeSound::Move},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FeList list = openList(c.keys, c.items);
        list.setCursor(c.from);
        // Placing the cursor comes before this, so the record holds the sounds of the one move
        // alone. `ElementsAre` fails on a second sound as well as on a missing one.
        frontEndRecord.sounds.clear();
        list.send(c.move);
        frames();
        EXPECT_EQ(std::tuple(list.cursor(), list.firstRow(), list.firstColumn()),
                  std::tuple(c.cursor, c.firstRow, c.firstColumn));
        EXPECT_THAT(frontEndRecord.sounds, ElementsAre(c.sound));
    }
}

// Nudges move by pixels, 2 down and 8 across; a grid scrolled by one cell can go back by one.
TEST_F(Lists, NudgeByPixelsAndKnowWhenTheyCanGoBack) {
    const FeList table = openList(kTable, 10);
    table.send(FeMsg::NudgeDown);
    EXPECT_EQ(table.send(FeMsg::GetScrollY).number(), 2);
    const FeList grid = openList(kGrid, 10);
    grid.send(FeMsg::NudgeRight);
    EXPECT_EQ(grid.send(FeMsg::GetScrollX).number(), 8);
    // Going back by one takes a whole cell of scroll: cells are 100 pixels wide, so a scroll of
    // 100 answers 1 and 99 answers 0.
    for (const auto& [scroll, back] : {std::pair{100, 1}, {99, 0}}) {
        grid.send(FeMsg::SetScrollX, {}, scroll);
        EXPECT_EQ(grid.send(FeMsg::CanScroll, {}, kFeInputLeft).number(), back) << scroll;
    }
}

// A grid scrolls no further than its last window of cells; a list that fits does not scroll.
TEST_F(Lists, ScrollNoFurtherThanTheirContent) {
    using enum FeMsg;
    // The furthest scroll is the content less the window: 10 rows of 10 less 30 is 70, and 5
    // columns of 100 less 200 is 300. Two rows fill 20 of the 30 pixels, so even a scroll of 5
    // ends at 0.
    const struct {
        std::string keys;
        int32_t items;
        FeMsg set, get;
        int32_t wanted, scroll;
    } cases[] = {
        {kTable, 10, SetScrollY, GetScrollY, 1000, 70},
        {kTable, 2, SetScrollY, GetScrollY, 5, 0},
        {kGrid, 10, SetScrollX, GetScrollX, 1000, 300},
    };
    for (const auto& c : cases) {
        const FeList list = openList(c.keys, c.items);
        list.send(c.set, {}, c.wanted);
        EXPECT_EQ(list.send(c.get).number(), c.scroll) << c.items << " items, " << c.wanted;
    }
}

// Setting the cursor works on a hidden list and is held to the last item, so 50 becomes 9. The
// step up is then ignored; if it were taken, the cursor would be 8.
TEST_F(Lists, TakeACursorButNoStepsWhileHidden) {
    const FeList list = openList(kTable, 10);
    list.hide();
    list.setCursor(50);
    list.send(FeMsg::CursorUp);
    EXPECT_EQ(list.cursor(), 9);
}

// The grid of 1 by 20 is the capacity, so the last 5 of the 25 appended items are dropped, and
// setting item 20 changes nothing.
TEST_F(Lists, DropWhatDoesNotFit) {
    const FeList list = openList(kTable + "ITEMTEXTLENGTH=8|FORMAT=\"{%s}{%s}\"", 25);
    EXPECT_EQ(list.count(), 20);
    list.setItem(20, "nowhere");
    // With a text length of 8 the item keeps 7 characters, "abcd;ef", which is why the second cell
    // reads "ef". Removing item 0 then moves this item to index 0, where the cells are read.
    list.setItem(1, "abcd;efgh");
    list.remove(0);
    EXPECT_EQ(list.cellText(0, 0) + "|" + list.cellText(0, 1), "abcd|ef");
    EXPECT_EQ(list.cellText(20, 0), "");
    EXPECT_EQ(list.cellText(-1, 0), "");
    // Setting the rows also sets the count to rows times items a row, here 1, whatever the list
    // held before. Zero rows give an empty list.
    for (const int32_t rows : {0, 1, 4}) {
        list.send(FeMsg::SetRows, {}, rows);
        EXPECT_EQ(list.count(), rows) << "the whole grid of one column";
    }
}

TEST_F(Lists, ShowTheFirstItemAgainPastTheEndWhenTheyWrapRound) {
    openList(kTable + kWraps, 2);
    frames();
    // The picture is taken once, when the lambda is made, so the three lines are compared within
    // the same frame.
    const auto inkOfLine = [shown = picture()](int line) {
        std::vector<int> ink;
        for (int x = 100; x < 140; ++x) {
            for (int y = 100 + 10 * line; y < 110 + 10 * line; ++y) {
                // Taking 10 * line off y gives equal texts on different lines equal numbers. The y
                // left over runs from 100 to 109, so no two pixels of a line share a number.
                if (shown.at(x, y) == kArtWhite) ink.push_back(x * 100 + y - 10 * line);
            }
        }
        return ink;
    };
    ASSERT_FALSE(inkOfLine(0).empty());
    EXPECT_NE(inkOfLine(1), inkOfLine(0));
    EXPECT_EQ(inkOfLine(2), inkOfLine(0));
}

// A release at a column's right edge is in the next column.
TEST_F(Lists, TellTheColumnOfARelease) {
    const FeList list = openList(kTable + "FORMAT=\"w50{%s}w40{%s}\"", 2);
    // The columns cover x from 100 to 149 and from 150 to 189. At 190 the pointer is still inside
    // the list but past its last column, which answers -1.
    for (const auto& [x, column] : {std::pair{149, 0}, {150, 1}, {189, 1}, {190, -1}}) {
        click(x, 105);
        EXPECT_EQ(list.releaseColumn(), column) << x;
    }
}

TEST_F(Lists, DrawColumnsAlignedAndColoured) {
    // The first H is 8 pixels wide from 100, so its ink stays below 108. The second column runs
    // from 200 to 260 and is aligned right, so its H lies from 252 to 259.
    openList(kTable + "FORMAT=\"w100{%s} w60 ar{%s}\"", 0).append("H;{c1}H");
    frames();
    const auto inkOf = [shown = picture()](auto isInk) {
        std::vector<int> columns;
        for (int x = 100; x < 300; ++x) {
            for (int y = 100; y < 110; ++y) {
                if (isInk(shown.at(x, y))) columns.push_back(x);
            }
        }
        return columns;
    };
    using testing::AllOf, testing::Each, testing::Ge, testing::IsEmpty, testing::Lt, testing::Not;
    // Accepts any colour with full red and green whatever its blue, and leaves out `kArtWhite`,
    // which would pass the shift too.
    const auto isYellow = [](uint32_t colour) { return colour >> 8 == 0xFFFF && colour != kArtWhite; };
    EXPECT_THAT(inkOf([](uint32_t colour) { return colour == kArtWhite; }), AllOf(Not(IsEmpty()), Each(Lt(108))));
    EXPECT_THAT(inkOf(isYellow), AllOf(Not(IsEmpty()), Each(AllOf(Ge(252), Lt(260)))));
}

// Without an alignment letter the column has no alignment at all, which differs from left. An
// unknown letter such as q keeps the one read before it, or gives left if there was none, while
// "as" turns an earlier right into left.
TEST(ListFormat, ReadsTheAlignmentLetterAndKeepsTheColumnsOwnForAnyOther) {
    const struct {
        const char* format;
        std::optional<FeAlign> align;
    } cases[] = {
        {"{%s}", std::nullopt},        {"ac{%s}", FeAlign::Centre}, {"aR{%s}", FeAlign::Right},
        {"ar aq{%s}", FeAlign::Right}, {"aq{%s}", FeAlign::Left},   {"ar as{%s}", FeAlign::Left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const std::vector<ListColumn> columns = parseListFormat(c.format);
        ASSERT_EQ(columns.size(), 1u);
        EXPECT_EQ(columns[0].align, c.align);
    }
    // A format gives at most 12 columns; the thirteenth is left out without failing the others.
    std::string thirteen;
    for (int column = 0; column < 13; ++column) thirteen += "{%s}";
    EXPECT_EQ(parseListFormat(thirteen).size(), 12u);
}

// A letter's number may be signed and spaced, and a letter without one reads as 0.
TEST(ListFormat, ReadsEachLettersNumber) {
    using Fields = std::tuple<std::optional<float>, std::optional<float>, std::optional<float>, std::optional<int32_t>,
                              std::optional<int32_t>>;
    // An empty optional means that the letter was not there, while "w", "x-" and "c" without
    // digits are there with the value 0. Blanks may stand before the sign, as in "x -16", and
    // capitals read like small letters.
    const struct {
        const char* format;
        Fields fields;
    } cases[] = {
        {"w100 x-8 y 3 c9 f2{%s}", {100.f, -8.f, 3.f, 9, 2}},
        {"W12 C3{%s}", {12.f, std::nullopt, std::nullopt, 3, std::nullopt}},
        {"w x- c{%s}", {0.f, 0.f, std::nullopt, 0, std::nullopt}},
        {"x -16{%s}", {std::nullopt, -16.f, std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const std::vector<ListColumn> columns = parseListFormat(c.format);
        ASSERT_EQ(columns.size(), 1u);
        const ListColumn& column = columns[0];
        EXPECT_EQ(std::tuple(column.width, column.x, column.y, column.colour, column.font), c.fields);
    }
}

// Only a whole mark of one digit is a colour; anything else in a field is text.
TEST(ListItems, ExpandFieldsAndTakeWholeColourMarksOut) {
    // In the last case `%q` gives q and `%%` gives a percent sign. The second pattern takes the
    // field b for its `%s` and finds no field left for its `%o`, which adds nothing after the
    // slash.
    const struct {
        const char* format;
        const char* fields;
        std::vector<std::pair<std::string, std::optional<int32_t>>> cells;
    } cases[] = {
        {"{%s}", "{c9}Nine", {{"Nine", 9}}},
        {"{%s}", "a{C0}b", {{"ab", 0}}},
        {"{%s}", "{c}x{ca}{c5", {{"{c}x{ca}{c5", std::nullopt}}},
        {"{%o}", "{c4}", {{"{c4}", std::nullopt}}},
        {"{<%s>%q%%}{%s/%o}", "a;b", {{"<a>q%", std::nullopt}, {"b/", std::nullopt}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format + std::string(" ") + c.fields);
        std::vector<std::pair<std::string, std::optional<int32_t>>> cells;
        for (const ListCell& cell : expandListItem(parseListFormat(c.format), c.fields))
            cells.emplace_back(cell.text, cell.colour);
        EXPECT_EQ(cells, c.cells);
    }
}

// A text wider than its column starts at the column's left edge whatever the alignment.
TEST_F(Lists, StartAnOverlongTextAtTheLeftOfItsColumn) {
    const auto inkOf = [this](const char* alignment) {
        // The doubled percent sign survives `formattext` as `{%s}`, so only the alignment is
        // filled in. Eight letters of 8 pixels make 64, wider than the column of 44.
        openList(kTable + formattext("FORMAT=\"w44 %s{%%s}\"", alignment), 0).append("HHHHHHHH");
        frames();
        std::vector<int> columns;
        // The scan begins 10 pixels left of the list, so a text that a negative offset pushed out
        // on that side would show up in the comparison.
        for (int x = 90; x < 200; ++x) {
            for (int y = 100; y < 110; ++y) {
                if (picture().at(x, y) == kArtWhite) columns.push_back(x);
            }
        }
        return columns;
    };
    const std::vector<int> left = inkOf("al");
    ASSERT_FALSE(left.empty());
    EXPECT_LT(left.back(), 144) << "cut at the column's edge";
    EXPECT_EQ(inkOf("ar"), left);
    EXPECT_EQ(inkOf("ac"), left);
}

// A cell's own colour wins over its column's, and both carry over to the later columns.
TEST_F(Lists, LetACellsColourWinOverItsColumnsForTheRestOfTheItem) {
    openList(kTable + "FORMAT=\"w40 c2{%s} w40{%s}\"", 0).append("{c1}H;H");
    frames();
    const auto shown = picture();
    for (const int left : {100, 140}) {
        SCOPED_TRACE(left);
        // Pixels of the backdrop are skipped and the rest is sorted into yellow, the colour of
        // pair 1, or anything else. No ink of the column's own pair 2 may appear, neither in the
        // first cell nor in the second, which names no colour itself.
        int yellow = 0, other = 0;
        for (int x = left; x < left + 40; ++x) {
            for (int y = 100; y < 110; ++y) {
                const uint32_t colour = shown.at(x, y);
                if (colour == kArtBlue) continue;
                (colour >> 8 == 0xFFFF && colour != kArtWhite ? yellow : other)++;
            }
        }
        EXPECT_GT(yellow, 0);
        EXPECT_EQ(other, 0);
    }
}

// A window wider than a row shows that row's items only, and the next row below it.
TEST_F(Lists, EndARowWithItsLastItemInAWiderWindow) {
    // Two items of 50 pixels fill a row to x = 200, while the window of 4 columns reaches 300. The
    // right half of the first line must stay empty, and items 2 and 3 belong to the line below.
    openList("NUMITEMSH=2|NUMITEMSV=2|NUMCOLUMNS=4|NUMLINES=2|ITEMHEIGHT=10|ITEMWIDTH=50|", 4);
    frames();
    const auto inked = [shown = picture()](int left, int top) {
        for (int x = left; x < left + 100; ++x) {
            for (int y = top; y < top + 10; ++y) {
                if (shown.at(x, y) == kArtWhite) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inked(100, 100)) << "the first row";
    EXPECT_FALSE(inked(200, 100)) << "the second row's items repeated beside the first";
    EXPECT_TRUE(inked(100, 110)) << "the second row";
}

// A list scrolled by part of a row shows the rest of its first row and part of one more at the bottom.
TEST_F(Lists, DrawAPartlyScrolledRowCutAtTheirTop) {
    const FeList list = openList(kTable, 10);
    frames();
    const auto unscrolled = picture();
    list.send(FeMsg::SetScrollY, {}, 5);
    frames();
    const auto scrolled = picture();
    bool bottomInked = false;
    for (int x = 100; x < 300; ++x) {
        // At a scroll of 5 the upper 25 lines are the old picture moved up by 5. The 5 lines left
        // at the bottom belong to item 3, which was out of view before.
        for (int y = 100; y < 125; ++y) ASSERT_EQ(scrolled.at(x, y), unscrolled.at(x, y + 5)) << x << ", " << y;
        for (int y = 125; y < 130; ++y) bottomInked |= scrolled.at(x, y) == kArtWhite;
    }
    EXPECT_TRUE(bottomInked) << "the fourth item, of which the window shows the top";
}

// A list of one cell across or down measures that way by its own rectangle; of two or more, by its cells.
TEST_F(Lists, MeasureTheirWindowByCellsOnlyAsAGrid) {
    // With one cell the answers are the rectangle's 200 by 30, although the keys ask for less.
    // With two cells each way they are 1 column of 100 and 2 lines of 10.
    for (const auto& [cells, width, height] : {std::tuple{1, 200, 30}, {2, 100, 20}}) {
        SCOPED_TRACE(cells);
        const FeList list = openList(formattext("NUMITEMSH=%d|NUMITEMSV=%d|NUMCOLUMNS=1|NUMLINES=2|ITEMHEIGHT=10|"
                                                "ITEMWIDTH=100|",
                                                cells, cells),
                                     0);
        EXPECT_EQ(list.send(FeMsg::GetVisibleWidth).number(), width);
        EXPECT_EQ(list.send(FeMsg::GetVisibleHeight).number(), height);
    }
}

// A scroll of 50 puts row 5 at the top. The 3 lines and the one extra row drawn for a part in view
// make items 5 to 8, and the callback is not called for the others.
TEST_F(Lists, FillOnlyTheItemsInView) {
    const FeList list = openList(kTable, 0);
    list.setFillCallback([](FEObject& object, int32_t item) { FeList(&object).setItem(item, "filled"); });
    list.setCount(20);
    list.send(FeMsg::SetScrollY, {}, 50);
    frames();
    for (int32_t item = 0; item < 20; ++item) EXPECT_EQ(list.cellText(item).empty(), item < 5 || item > 8) << item;
}

// The two lists link to each other, so a cursor moved in one moves in the other without going
// round for ever. Item 1 is disabled and lies at y 110 to 119, so the first click reaches no
// handler; the second, on item 2, is heard once and not again from the twin.
TEST_F(Lists, FollowThePointerTogetherAndSwallowClicksOnDisabledItems) {
    const std::string keys = kTable + "FNAME=art.fsh|SNAME=GRN|SHOWHILITE=1|" + kClickActivates;
    const FeList list = openList(keys, 10, layoutObject(FeType::List, "TWIN", {350, 100, 550, 130}, keys));
    const FeList twin(*FE_currentscreen(), "TWIN");
    twin.setCount(10);
    list.linkTo(twin);
    twin.linkTo(list);
    list.setStatus(1, FeItemStatus::Disabled);
    click(200, 115);
    EXPECT_TRUE(heard(FeMsg::Activated).empty());
    click(200, 125);
    EXPECT_EQ(heard(FeMsg::Activated).size(), 1u);
    EXPECT_EQ(twin.cursor(), 2);
    // The twin draws its highlight picture on row 2 and none on row 1, though the pointer never
    // touched it.
    EXPECT_EQ(colourAt(380, 125), kArtGreen);
    EXPECT_EQ(colourAt(380, 115), kArtBlue);
}

// Links that come back to a list other than the first still end, and each list follows the pointer once, to the
// same row and to the first column that it shows.
TEST_F(Lists, FollowLinksThatCloseOnALaterList) {
    const std::string look = "FNAME=art.fsh|SNAME=GRN|SHOWHILITE=1|";
    const FeList list = openList(kTable + look, 10,
                                 layoutObject(FeType::List, "TWIN", {350, 100, 550, 130}, kTable + look) +
                                     layoutObject(FeType::List, "THRD", {0, 200, 200, 230}, kGrid + look));
    const FeList twin(*FE_currentscreen(), "TWIN"), third(*FE_currentscreen(), "THRD");
    twin.setCount(10);
    third.setCount(10);
    // Scrolled by one cell of 100, the third list shows column 1 first. Row 1 of the pointer's
    // list thus becomes item 1 * 5 + 1 = 6 there, and item 1 in the twin with its single column.
    third.send(FeMsg::SetScrollX, {}, 100);
    list.linkTo(twin);
    twin.linkTo(third);
    // The ring is twin, third, twin and never returns to the first list, so a walk that stopped
    // only at its starting list would not end.
    third.linkTo(twin);
    click(200, 115);
    EXPECT_EQ(std::pair(twin.cursor(), third.cursor()), std::pair(1, 6));
}

// The pointer moves the cursor to any row it is over, the first as well; a grid tells whether its cursor can go up.
TEST_F(Lists, PutTheCursorUnderThePointerAndKnowTheirFirstRow) {
    const FeList list = openList(kTable + "FNAME=art.fsh|SNAME=GRN|SHOWHILITE=1|", 10);
    moveTo(200, 125);
    EXPECT_EQ(list.cursor(), 2);
    moveTo(200, 105);
    EXPECT_EQ(list.cursor(), 0);
    const FeList shorter = openList(kTable + "FNAME=art.fsh|SNAME=GRN|SHOWHILITE=1|", 2);
    moveTo(200, 115);
    EXPECT_EQ(shorter.cursor(), 1) << "the last row of a list shorter than its window";

    // A window of one line shows just the cursor's row, so at cursor 8 there is still row 9 to
    // scroll to, and at 9 nothing.
    const FeList line = openList("NUMITEMSH=1|NUMITEMSV=20|NUMCOLUMNS=1|NUMLINES=1|ITEMHEIGHT=10|ITEMWIDTH=200|", 10);
    for (const auto& [cursor, down] : {std::pair{8, 1}, {9, 0}}) {
        line.setCursor(cursor);
        EXPECT_EQ(line.send(FeMsg::CanScroll, {}, kFeInputDown).number(), down) << cursor;
    }

    const FeList grid = openList(kGrid, 10);
    // Item 5 begins the second row of the grid and can go up; item 4 ends the first row and
    // cannot.
    for (const auto& [cursor, up] : {std::pair{5, 1}, {4, 0}}) {
        grid.setCursor(cursor);
        EXPECT_EQ(grid.send(FeMsg::CanMove, {}, kFeInputUp).number(), up) << cursor;
    }
}

// The third item names CARD in its object column, so the picture moves to that cell: x from 150,
// after the 50 pixels of text, and y from 120. Its 20 pixels of height would reach 140, but the
// list ends at 130. Once the item is removed, the picture no longer shows.
TEST_F(Lists, CarryThePicturesThatTheirCellsName) {
    const std::string card =
        layoutObject(FeType::Picture, "CARD", {0, 0, 40, 20}, "FNAME=art.fsh|SNAME=RED|BELONGID=LIST");
    const FeList list = openList(kTable + "FORMAT=\"w50{%s}w40{%o}\"", 2, card);
    list.append("third;CARD");
    frames(2);
    EXPECT_EQ(colourAt(170, 125), kArtRed);
    EXPECT_EQ(colourAt(170, 135), kArtBlue) << "it is cut at the list's edge";
    list.remove(2);
    frames(2);
    EXPECT_EQ(colourAt(170, 125), kArtBlue);

    // A column without a width takes no room before the object's.
    const FeList bare = openList(kTable + "FORMAT=\"{%s}w40{%o}\"", 0, card);
    bare.append("first;CARD");
    frames(2);
    EXPECT_EQ(colourAt(100, 105), kArtRed);
}

TEST_F(Lists, ScrollByTheirBarAndPlaceItsThumb) {
    const std::string bar =
        layoutObject(FeType::ScrollBar, "BAR", {400, 100, 416, 300}, "TARGETID=LIST|DIMBAR=16,200|DIMTHUMB=16,20");
    // The later NUMLINES=1 replaces the 3 lines of the table, so the window is 10 pixels high and
    // 10 items scroll as far as 100 - 10 = 90.
    const FeList list = openList(kTable + "NUMLINES=1", 1, bar);
    const auto thumb = [] { return FeWidget(*FE_currentscreen(), "BAR").send(FeMsg::GetThumb).number(); };
    const auto scroll = [&] { return list.send(FeMsg::GetScrollY).number(); };
    frames();
    EXPECT_EQ(thumb(), 6) << "all of it fits";

    list.setCount(10);
    list.send(FeMsg::SetScrollY, {}, 45);
    frames();
    // The thumb's expected places run from 6 at the start to 174 at the end, 168 pixels for a
    // scroll of 90. A scroll of 45 gives 6 + 45 * 168 / 90 = 90.
    EXPECT_EQ(thumb(), 90);
    frontEndRecord.sounds.clear();
    // The press lies above the thumb, so the list goes back by one window of 10 pixels, from 45 to
    // 35.
    click(405, 120);
    EXPECT_EQ(scroll(), 35);
    EXPECT_THAT(frontEndRecord.sounds, ElementsAre(FeSound::Focus, FeSound::Move, FeSound::Move))
        << "the press on the bar sounds, and so does its scroll";

    moveTo(405, 180);
    holdButton(true);
    frontEndRecord.sounds.clear();
    // The thumb is held, so it follows the pointer even outside the bar and stops at its end. Two
    // moves past the end sound Refused once, not twice.
    moveTo(500, 400);
    moveTo(500, 420);
    EXPECT_EQ(std::pair(thumb(), scroll()), std::pair(174, 90));
    EXPECT_THAT(frontEndRecord.sounds, ElementsAre(FeSound::Refused));
    holdButton(false);

    // DIRECTION 0 lays the bar across, for a grid that scrolls sideways; a click before the thumb pages back.
    const std::string across = layoutObject(FeType::ScrollBar, "BAR", {100, 140, 300, 156},
                                            "TARGETID=LIST|DIRECTION=0|DIMBAR=200,16|DIMTHUMB=20,16");
    const FeList grid = openList(kGrid, 10, across);
    // The scroll of 300 is the furthest for this grid. The click near the left end pages back by
    // the window of 200, which leaves 100.
    grid.send(FeMsg::SetScrollX, {}, 300);
    frames();
    click(110, 148);
    EXPECT_EQ(grid.send(FeMsg::GetScrollX).number(), 100);
}

using Sliders = FrontEndTest;

// Lowering the maximum below the value pulls the value down with it, so 75 becomes 40 while the
// button is still held.
TEST_F(Sliders, TurnDragsIntoValuesWithinAnyRange) {
    const FeSlider slider(open(layoutObject(FeType::Slider, "VOL", {100, 100, 140, 120}, "DIMTHUMB=8,20")), "VOL");
    slider.setValue(50);
    moveTo(115, 110);
    holdButton(true);
    moveTo(121, 110);
    EXPECT_EQ(slider.value(), 75);
    slider.setMaximum(40);
    EXPECT_EQ(slider.value(), 40);
    // A maximum of zero or below leaves no range, and a drag then has to give 0. The target x
    // changes with the maximum, 130 and then 127, so the pointer really moves in both rounds.
    for (const int32_t maximum : {0, -3}) {
        slider.setMaximum(maximum);
        moveTo(130 + maximum, 110);
        EXPECT_EQ(slider.value(), 0);
    }
}

}  // namespace
