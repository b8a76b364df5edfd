// How a layout's text is read: its tokens, its key lines and sections, the symbol file, and what a screen makes of
// its layout, its companion files and a damaged one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fe/core/layout.h"
#include "game/fe/core/layout_reader.h"
#include "game/fe/core/render.h"
#include "game/fe/core/symbols.h"
#include "game/fe/core/variables.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/text_format.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Tests the reading of a layout in layers: characters into tokens, tokens into key and value
// items, sections and symbol records, and last whole screens opened from files that the test
// writes. The bare-text tests drain a LayReader through tokensOf or itemsOf into plain vectors
// that can be compared at once. In those texts a carriage return ends a line and a line feed is
// only a blank. The LayoutScreens tests write their files first, then open the screen and look at
// the objects and header values that came of them.
struct Token {
    LayTokenKind kind;
    std::string text;
    bool operator==(const Token&) const = default;
};

// Drains the reader into a list that includes the closing EndOfText, so each expected list must
// end with it as well.
std::vector<Token> tokensOf(std::string_view text) {
    LayReader reader(text);
    std::vector<Token> tokens;
    // Bounds the loop, so a reader that never reached the end would give a wrong list of 32 tokens
    // instead of hanging the test.
    for (int guard = 0; guard < 32; ++guard) {
        const LayToken token = LAY_nexttoken(reader);
        // Text is copied for words and strings alone. For other kinds it is left empty, so the
        // cases do not depend on what the reader leaves in that field.
        const bool hasText = token.kind == LayTokenKind::Word || token.kind == LayTokenKind::String;
        tokens.push_back({token.kind, hasText ? std::string(token.text) : std::string()});
        if (token.kind == LayTokenKind::EndOfText) break;
    }
    return tokens;
}

using K = LayTokenKind;

TEST(LayoutTokens, EachCharacterGivesItsKind) {
    const struct {
        const char* name;
        // A std::string rather than a plain pointer, because the case with a zero byte must carry
        // all three of its characters to the reader.
        std::string text;
        std::vector<Token> tokens;
    } kCases[] = {
        {"a word takes letters, digits, _ . \\ and -", "ab_1.x\\y-z", {{K::Word, "ab_1.x\\y-z"}, {K::EndOfText, ""}}},
        {"a word never starts with a minus", "-5", {{K::Minus, ""}, {K::Word, "5"}, {K::EndOfText, ""}}},
        {"a string loses its quotes", "\"a b;c\"", {{K::String, "a b;c"}, {K::EndOfText, ""}}},
        {"the punctuation",
         "()[]{}=+,:",
         {{K::OpenParenthesis, ""},
          {K::CloseParenthesis, ""},
          {K::OpenBracket, ""},
          {K::CloseBracket, ""},
          {K::OpenBrace, ""},
          {K::CloseBrace, ""},
          {K::Equals, ""},
          {K::Plus, ""},
          {K::Comma, ""},
          {K::Colon, ""},
          {K::EndOfText, ""}}},
        {"blanks, tabs and line feeds are no line end",
         " \t\nx\r",
         {{K::Word, "x"}, {K::EndOfLine, ""}, {K::EndOfText, ""}}},
        {"a comment runs to the line's end",
         "a ; note\rb",
         {{K::Word, "a"}, {K::EndOfLine, ""}, {K::Word, "b"}, {K::EndOfText, ""}}},
        {"a block comment ends at star slash only", "/* a * b / c */d", {{K::Word, "d"}, {K::EndOfText, ""}}},
        {"a comment on the last line without a line end", "a ; note", {{K::Word, "a"}, {K::EndOfText, ""}}},
        {"a zero byte ends the text", std::string("a\0b", 3), {{K::Word, "a"}, {K::EndOfText, ""}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tokensOf(c.text), c.tokens);
    }
}

// For a section the key holds the name from the brackets, and the value is empty.
struct Item {
    std::string key;
    std::string value;
    bool section;
    bool operator==(const Item&) const = default;
};

std::vector<Item> itemsOf(std::string_view text) {
    LayReader reader(text);
    std::vector<Item> items;
    // Ends after 16 items at the latest, so a reader that stopped advancing would fail a
    // comparison rather than loop on.
    for (int guard = 0; guard < 16; ++guard) {
        const std::optional<LayItem> item = LAY_nextitem(reader);
        if (!item) break;
        items.push_back({item->key, item->value, item->section});
    }
    return items;
}

// The token after a key is dropped whatever it is, which explains the odd cases. In "KEY first
// second" the word "first" goes in place of the equals sign and "second" is the value. In
// "A=1\nB=2\r" the line feed ends nothing, so B and 2 join the value and the second equals sign is
// left out, giving "1B2".
TEST(LayoutLines, EachLineGivesItsKeyAndValue) {
    const struct {
        const char* name;
        const char* text;
        std::vector<Item> items;
    } kCases[] = {
        {"a key is upper-cased and its value keeps its case", "xPosition = Ab\r", {{"XPOSITION", "Ab", false}}},
        {"the fields of a line join without blanks",
         "MESSAGE = PRESS, 0, POINTER1\r",
         {{"MESSAGE", "PRESS,0,POINTER1", false}}},
        {"punctuation stays, brackets and equals go", "V=(1+2)-{x}:\"s t\"[y]=z\r", {{"V", "(1+2)-{x}:s tyz", false}}},
        {"a section joins its words in upper case", "[ my  Obj ]\r", {{"MYOBJ", "", true}}},
        {"empty lines are passed over", "\r\r\rA=1\r", {{"A", "1", false}}},
        {"a line without equals loses its first value word", "KEY first second\r", {{"KEY", "second", false}}},
        {"a line for another machine is thrown away", "{PSX} XPOSITION=1\rYPOSITION=2\r", {{"YPOSITION", "2", false}}},
        {"a line for this machine is read", "{PC} XPOSITION=1\r", {{"XPOSITION", "1", false}}},
        {"the last line needs no line end", "A=1\rB=2 ; end", {{"A", "1", false}, {"B", "2", false}}},
        {"a line feed does not end a line", "A=1\nB=2\r", {{"A", "1B2", false}}},
        // A stray "=" at the start of a line gives an empty item. In "=5\rB=3" the 5 then becomes a key whose dropped
        // "=" is the line end, so it takes the next line as its value. Our layouts always write "KEY=value", so
        // nothing relies on it, and the reader keeps that.
        {"a line that starts oddly is an empty item and the next line is read",
         "=\rB=3\r",
         {{"", "", false}, {"B", "3", false}}},
        {"a word after a stray equals is a key that takes the next line",
         "=5\rB=3\r",
         {{"", "", false}, {"5", "B3", false}}},
        {"a block comment may span lines and a value may hold a minus",
         "/* A=1\r */ B=1, -2 ; no end of line",
         {{"B", "1,-2", false}}},
        {"a value keeps every word character", "az = AZ09_.\\-z\r", {{"AZ", "AZ09_.\\-z", false}}},
        {"a string keeps braces and semicolons", "FORMAT=\"w10 {%s};\"\r", {{"FORMAT", "w10 {%s};", false}}},
        {"an empty text has no item", "", {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(itemsOf(c.text), c.items);
    }
}

// An id is four characters long, so "LONG" finds [LONGNAME]. The case of the name counts here,
// unlike in LAY_nextitem, which gives section names in upper case; [btn2] is therefore found as
// "btn2" but not as "BTN2".
TEST(LayoutSections, AreFoundByTheirFirstFourCharactersWithCase) {
    const std::string_view text = "[scrn]\rHOTKEYS=2\r[BTN1]\rXPOSITION=5\r[LONGNAME]\rYPOSITION=6\r[btn2]\rZ=1\r";
    // Returns the first key after the section's header, which proves where the reader was left.
    // "none" means that no such section was found, and "end" that no item follows it.
    const auto firstKey = [&](FeId id) -> std::string {
        std::optional<LayReader> reader = LAY_findsection(text, id);
        if (!reader) return "none";
        const std::optional<LayItem> item = LAY_nextitem(*reader);
        return item ? item->key : "end";
    };
    EXPECT_EQ(firstKey("scrn"_id), "HOTKEYS");
    EXPECT_EQ(firstKey("SCRN"_id), "none") << "the header's section is named in lower case";
    EXPECT_EQ(firstKey("BTN1"_id), "XPOSITION");
    EXPECT_EQ(firstKey("LONG"_id), "YPOSITION");
    EXPECT_EQ(firstKey("BTN2"_id), "none");
    EXPECT_EQ(firstKey("btn2"_id), "Z");
}

// In "a\\b\\name.x.y" the last backslash stands before "name" and the first point after it, so
// ".x.y" goes as a whole. A path that ends in a backslash has an empty base name.
TEST(LayoutNames, TheBaseNameLiesBetweenTheLastBackslashAndTheFirstPoint) {
    EXPECT_EQ(LAY_basename("title\\title.lay"), "title");
    EXPECT_EQ(LAY_basename("a\\b\\name.x.y"), "name");
    EXPECT_EQ(LAY_basename("plain"), "plain");
    EXPECT_EQ(LAY_basename("dir\\"), "");
}

// Builds one record as the symbol file holds it: a byte that tells whether the slot is in use, the
// name in a field of fixed size, then the value in four bytes. The order has to match what
// readFeSymbolFile expects.
Bytes symbolRecord(uint8_t inUse, std::string_view name, int32_t value) {
    ByteWriter out;
    out.u8(inUse);
    out.fixedText(name, kFeSymbolNameBytes);
    out.i32(value);
    return out.take();
}

// PRESS stands twice, with 45 and 99, and the lookup must give 45. The unused slot between them
// must neither yield its name nor end the reading.
TEST(LayoutSymbols, TheFirstRecordInUseOfANameGivesItsValue) {
    Bytes file;
    const auto add = [&](uint8_t inUse, std::string_view name, int32_t value) {
        const Bytes record = symbolRecord(inUse, name, value);
        file.insert(file.end(), record.begin(), record.end());
    };
    add(1, "PRESS", 45);
    add(0, "EMPTY", 9);
    add(1, "PRESS", 99);
    add(1, "after_gap", -7);
    // The added bytes are ones, so this piece begins like a slot in use; only its short length
    // tells the reader that it is no full record.
    file.resize(file.size() + kFeSymbolRecordBytes / 2, 1);  // a record cut short
    FeVariableTable table = readFeSymbolFile(file);
    ASSERT_NE(table.find("PRESS"), nullptr);
    EXPECT_EQ(*table.find("PRESS"), 45);
    EXPECT_EQ(table.find("EMPTY"), nullptr) << "an empty slot holds no name";
    ASSERT_NE(table.find("after_gap"), nullptr) << "records after an empty slot are still read";
    EXPECT_EQ(*table.find("after_gap"), -7);
    EXPECT_EQ(table.find("press"), nullptr) << "names are compared with case";
}

// Each record's value is its own index, so a record read from the wrong place would show.
TEST(LayoutSymbols, OnlyTheFirstThreeHundredRecordsCount) {
    Bytes file;
    // Runs up to and including the limit, so 301 records are written, S0 to S300, and the last is
    // the first one too many.
    for (size_t record = 0; record <= kMaxFeSymbols; ++record) {
        const Bytes bytes = symbolRecord(1, "S" + std::to_string(record), static_cast<int32_t>(record));
        file.insert(file.end(), bytes.begin(), bytes.end());
    }
    FeVariableTable table = readFeSymbolFile(file);
    ASSERT_NE(table.find("S299"), nullptr);
    EXPECT_EQ(*table.find("S299"), 299);
    EXPECT_EQ(table.find("S300"), nullptr);
}

// Removing a variable empties the first record of that name and no other; a name the table lacks changes nothing.
TEST(LayoutSymbols, RemovingAVariableEmptiesItsFirstRecordOnly) {
    // PRESS is added twice so that removal can be told from clearing the name altogether: after it
    // the second value, 2, comes to light.
    FeVariableTable table(8);
    table.add("PRESS", 1);
    table.add("PRESS", 2);
    table.add("KEEP", 3);
    table.remove("PRESS");
    ASSERT_NE(table.find("PRESS"), nullptr);
    EXPECT_EQ(*table.find("PRESS"), 2) << "the second of the name is found now";
    ASSERT_NE(table.find("KEEP"), nullptr);
    EXPECT_EQ(*table.find("KEEP"), 3);
    // Three were added and one removed. The count stays at 2 when a name that is not there is
    // removed.
    EXPECT_EQ(table.count(), 2u);
    table.remove("NONE");
    EXPECT_EQ(table.count(), 2u);
}

using LayoutScreens = FrontEndTest;

// In the second layout BOGUS ends the header, and TYPE=12 then opens the first object. HOTKEYS=5
// comes after that, so it no longer reaches the screen, whose count stays at 1.
TEST_F(LayoutScreens, TheHeaderEndsAtAKeyItDoesNotKnow) {
    addScreen("hdr",
              "ISPOPUP=1\nNUMOBJECTS=3\nHOTKEYS=7\nTEXTCOLOUR=3,0xFF,0x10,0x20,0x30,0x80,1,2,3\nHILITEPANE=ABCD\n" +
                  layoutBackdrop() + layoutObject(FeType::FilledRectangle, "ABCD", {10, 10, 20, 20}, "ENABLEHILITE=1"));
    addScreen("cut", "BOGUS=1\nTYPE=12\nOBJECTNAME=WXYZ\nWIDTH=10\nHOTKEYS=5\n");
    FE_gotoscreen("hdr");
    frames();
    const FEScreen& header = FE_screenat(0);
    EXPECT_EQ(header.hotkeys, 7);
    EXPECT_EQ(header.hiliteId, "ABCD"_id);
    // The id must be both stored in the screen and sent to it as a message, so the two are checked
    // apart.
    const std::vector<HeardMessage> told = heard(FeMsg::SetHiliteId);
    ASSERT_FALSE(told.empty()) << "the screen is told the hilite id";
    EXPECT_EQ(told.front().param, static_cast<int32_t>("ABCD"_id));
    // The 3 that leads the TEXTCOLOUR line picks the pair. The next four numbers are packed from
    // the high byte down, so 0xFF, 0x10, 0x20, 0x30 give 0xFF102030, and the last four give
    // 0x80010203.
    EXPECT_EQ(FER_textcolourpair(3).text, 0xFF102030u);
    EXPECT_EQ(FER_textcolourpair(3).second, 0x80010203u);
    FE_gotoscreen("cut");
    frames();
    // Fetched anew, because the second screen has taken the place that the header reference was
    // taken from.
    const FEScreen& cut = FE_screenat(0);
    EXPECT_EQ(cut.hotkeys, 1) << "the unknown key ended the header";
    const FEObject* object = FEOBJ_find(cut, "WXYZ");
    ASSERT_NE(object, nullptr) << "the line after it is the first object's type";
    EXPECT_EQ(object->type, FeType::FilledRectangle);
    EXPECT_EQ(object->width, 10);
}

// Plain keys are overridden in the order layout, include file, visual file: y goes from 10 to 51
// to 60, while x stops at 50 because the visual file does not name it. MESSAGE lines add up
// instead, so both entries stay in the table.
TEST_F(LayoutScreens, CompanionFilesAddToTheHeaderAndToNamedObjects) {
    // Both companion files must exist before open() is called, since the screen takes them in as
    // it is opened.
    writeText("test/test.inc",
              "[scrn]\nHOTKEYS=9\n[ABCD]\nXPOSITION=50\nYPOSITION=51\nMESSAGE=RELEASE,0,POINTER1,0,ACTIVATED,0,4\n"
              "[abcd]\nWIDTH=99\n");
    writeText("test/test.vis", "[SCRN]\nHOTKEYS=3\n[ABCD]\nYPOSITION=60\n");
    FEScreen& screen = open(layoutObject(FeType::FilledRectangle, "ABCD", {10, 10, 30, 30},
                                         "ENABLEHILITE=1|MESSAGE=RELEASE,0,POINTER1,0,ACTIVATED,0,3") +
                            layoutObject(FeType::FilledRectangle, "EFGH", {10, 10, 30, 30}));
    EXPECT_EQ(screen.hotkeys, 9) << "only a header section named in lower case counts";
    const FEObject* object = FEOBJ_find(screen, "ABCD");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->x, 50) << "the include file overrides the layout";
    EXPECT_EQ(object->y, 60) << "the visual file overrides both";
    // The width is 30 - 10 = 20 from the layout; the 99 stands under [abcd], which is a different
    // name from [ABCD].
    EXPECT_EQ(object->width, 20) << "sections are named with case";
    EXPECT_EQ(FEOBJ_find(screen, "EFGH")->x, 10);
    frontEndRecord.messages.clear();
    // The click equals the POINTER1 value of both lines, so one release fires them together and
    // their order can be seen.
    FEOBJ_send(FEOBJ_find(screen, "ABCD"), FeMsg::Release, {}, kFeInputClick);
    std::vector<int32_t> fired;
    for (const HeardMessage& message : heard(FeMsg::Activated)) fired.push_back(message.param);
    EXPECT_EQ(fired, (std::vector<int32_t>{3, 4})) << "the layout's lines first, then the include file's";
}

// An included layout is read from its first line: only a screen's own layout has a first line that is passed over.
TEST_F(LayoutScreens, AnIncludedLayoutAddsItsObjects) {
    // The INCLUDE key names the file without its ending: "shared" reads shared.lay.
    writeText("shared.lay", layoutObject(FeType::FilledRectangle, "INCL", {1, 2, 11, 12}));
    FEScreen& screen = open(layoutObject(FeType::FilledRectangle, "ABCD", {10, 10, 30, 30}, "INCLUDE=shared"));
    const FEObject* object = FEOBJ_find(screen, "INCL");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->x, 1);
    // The rectangle is given by its corners, so the height is 12 - 2 = 10.
    EXPECT_EQ(object->height, 10);
    EXPECT_NE(FEOBJ_find(screen, "ABCD"), nullptr);
}

// A layout that includes itself would be read without end, so a screen reads at most 32 includes in all (a bound of
// ours: the format sets none). A chain of layouts, each with an object and the next one's include: the screen's
// own include is the first, so the 32nd layout of the chain is read and the 33rd is not.
TEST_F(LayoutScreens, AScreenReadsThirtyTwoIncludesInAll) {
    constexpr int kChain = 33;
    // All 33 files are written, so that CH33 can be missing only because of the bound and not for
    // want of a file.
    for (int link = 1; link <= kChain; ++link) {
        // Each include stands ahead of its layout's own object, so the whole chain is entered
        // before any object in it is read. The last link includes nothing.
        const std::string next = link < kChain ? formattext("INCLUDE=chain%02d\n", link + 1) : "";
        writeText(formattext("chain%02d.lay", link),
                  next + layoutObject(FeType::FilledRectangle, formattext("CH%02d", link), {0, 0, 5, 5}));
    }
    // The include comes before the backdrop, so finding BACK later shows that reading goes on in
    // the screen's own layout after the bound was met.
    addScreen("chained", "INCLUDE=chain01\n" + layoutBackdrop());
    FE_gotoscreen("chained");
    frames();
    ASSERT_EQ(FE_screencount(), 1);
    const FEScreen& screen = FE_screenat(0);
    EXPECT_NE(FEOBJ_find(screen, "CH01"), nullptr);
    EXPECT_NE(FEOBJ_find(screen, "CH32"), nullptr) << "the 32nd include";
    EXPECT_EQ(FEOBJ_find(screen, "CH33"), nullptr) << "a 33rd is not read";
    EXPECT_NE(FEOBJ_find(screen, "BACK"), nullptr) << "the screen's own objects follow";
}

// x goes from 10 to 70 to 80, and the lower-case key counts like the other. The empty YPOSITION
// leaves y at 10 instead of making it 0, and the {PSX} line leaves the width at 30 - 10 = 20.
TEST_F(LayoutScreens, AnObjectTakesKeysInOrderAndIgnoresEmptyValues) {
    FEScreen& screen = open(layoutObject(FeType::FilledRectangle, "ABCD", {10, 10, 30, 30},
                                         "xposition=70|XPOSITION=80|YPOSITION=|{PSX} WIDTH=5"));
    const FEObject* object = FEOBJ_find(screen, "ABCD");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->x, 80) << "the later key wins, in any case";
    EXPECT_EQ(object->y, 10) << "an empty value is no key";
    EXPECT_EQ(object->width, 20);
}

// Whatever a damaged layout holds, the screen opens with the objects that it could read.
TEST_F(LayoutScreens, ADamagedLayoutOpensWithWhatItHolds) {
    const struct {
        const char* name;
        // Held as a std::string because one layout has a zero byte in its middle, where a plain C
        // string would end.
        std::string layout;
        std::vector<const char*> objects;
    } kCases[] = {
        {"cut inside a section header", layoutBackdrop() + "[Obj", {"BACK"}},
        {"cut inside a key", layoutBackdrop() + "[Object]\nTYPE=12\nOBJECTNAME=CUTK\nXPOSI", {"BACK", "CUTK"}},
        {"a zero byte in the middle",
         layoutBackdrop() + std::string(1, '\0') + layoutObject(FeType::FilledRectangle, "LOST", {0, 0, 5, 5}),
         {"BACK"}},
        {"an unterminated comment",
         layoutBackdrop() + "/* never closed\n" + layoutObject(FeType::FilledRectangle, "LOST", {0, 0, 5, 5}),
         {"BACK"}},
    };
    int opened = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets a name of its own, dmg0 to dmg3, so the name check below shows that this
        // case's screen was opened and not the one before it.
        const std::string name = "dmg" + std::to_string(opened++);
        addScreen(name, c.layout);
        FE_gotoscreen(name);
        frames();
        // Stops the test if no screen is open, since FE_screenat(0) is read next; a count of 1
        // also shows that the previous case's screen is gone.
        ASSERT_EQ(FE_screencount(), 1);
        const FEScreen& screen = FE_screenat(0);
        EXPECT_EQ(screen.name, name);
        for (const char* id : c.objects) EXPECT_NE(FEOBJ_find(screen, id), nullptr) << id;
        EXPECT_EQ(FEOBJ_find(screen, "LOST"), nullptr);
    }
}

}  // namespace
