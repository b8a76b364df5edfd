// How a layout text is cut into items, and how a screen takes its header, its objects and its companion files.
#include <gmock/gmock.h>

#include "game/fe/core/layout.h"
#include "game/fe/core/layout_reader.h"
#include "game/fe/core/names.h"
#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct Item {
    std::string key;
    std::string value;
    bool section = false;
    bool operator==(const Item&) const = default;
};

std::vector<Item> itemsOf(std::string_view text) {
    LayReader reader(text);
    std::vector<Item> items;
    for (int guard = 0; guard < 20; ++guard) {
        const std::optional<LayItem> item = LAY_nextitem(reader);
        if (!item) break;
        items.push_back({item->key, item->value, item->section});
    }
    return items;
}

TEST(LayoutLineReading, EachLineGivesTheItemTheReaderMakesOfIt) {
    struct Row {
        const char* rule;
        const char* text;
        std::vector<Item> items;
    };
    const std::vector<Row> rows = {
        {"a key in lower case is read in upper case and its value keeps its case",
         "xposition=Abc\r",
         {{"XPOSITION", "Abc"}}},
        {"a line behind the PSX block is thrown away", "{PSX} XPOSITION=5\rYPOSITION=6\r", {{"YPOSITION", "6"}}},
        {"a line behind any other block is read", "{PC} XPOSITION=5\r", {{"XPOSITION", "5"}}},
        {"spaces after commas are dropped from the value",
         "MESSAGE=RELEASE, 0, POINTER1\r",
         {{"MESSAGE", "RELEASE,0,POINTER1"}}},
        {"a line without an equals sign loses its first value word", "TEXTID ONE TWO\r", {{"TEXTID", "TWO"}}},
        {"a section header joins its words and upper-cases them", "[ Obj name ]\r", {{"OBJNAME", "", true}}},
        {"signs, brackets and colons stay in the value", "A=(1+2)-3:{x},y\r", {{"A", "(1+2)-3:{x},y"}}},
        {"square brackets and equals signs are dropped from the value", "A=x[1]=2\r", {{"A", "x12"}}},
        {"a string is its text without the quotes", "A=\"Hello World\"\r", {{"A", "Hello World"}}},
        {"a line feed does not end a line", "A=1\nB=2\r", {{"A", "1B2"}}},
        {"a comment on the last line ends at the end of the text", "A=1 ; a note", {{"A", "1"}}},
        {"a comment ends at a star directly followed by a slash", "/* a * b / c */A=2\r", {{"A", "2"}}},
        {"a line that begins with no word or bracket gives an empty item", "=\rB=3\r", {{"", ""}, {"B", "3"}}},
        {"blank lines are skipped", "\r\r\rC=4\r\r", {{"C", "4"}}},
        {"an empty text has no item", "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        EXPECT_EQ(itemsOf(row.text), row.items);
    }
}

TEST(LayoutTokenReading, AMinusStartsNoWordButMayBeInsideOne) {
    LayReader reader("-5 a-b x.y\\z_1");
    const LayToken minus = LAY_nexttoken(reader);
    EXPECT_EQ(minus.kind, LayTokenKind::Minus);
    const LayToken five = LAY_nexttoken(reader);
    EXPECT_EQ(five.kind, LayTokenKind::Word);
    EXPECT_EQ(five.text, "5");
    const LayToken joined = LAY_nexttoken(reader);
    EXPECT_EQ(joined.kind, LayTokenKind::Word);
    EXPECT_EQ(joined.text, "a-b");
    const LayToken path = LAY_nexttoken(reader);
    EXPECT_EQ(path.kind, LayTokenKind::Word);
    EXPECT_EQ(path.text, "x.y\\z_1");
    EXPECT_EQ(LAY_nexttoken(reader).kind, LayTokenKind::EndOfText);
}

struct LayoutReading : FrontEndTest {
    FEScreen& show(const std::string& name, const std::string& layout) {
        addScreen(name, layout);
        FE_gotoscreen(name);
        frames(2);
        return FE_screenat(FE_screencount() - 1);
    }
    static std::string box(std::string_view id, std::string_view keys = {}) {
        return layoutObject(FeType::FilledRectangle, id, {100, 100, 140, 120}, keys);
    }
};

TEST_F(LayoutReading, TheHeaderSetsHotkeysAndTheHiliteObject) {
    FEScreen& screen = show("hdr", "ISPOPUP=1\nNUMOBJECTS=3\nHOTKEYS=12\nHILITEPANE=BOX1\n" +
                                       box("BOX1", "ENABLEHILITE=1") + box("BOX2", "ENABLEHILITE=1"));
    EXPECT_EQ(screen.hotkeys, 12);
    EXPECT_EQ(screen.hiliteId, "BOX1"_id);
    const std::vector<HeardMessage> told = heard(FeMsg::SetHiliteId);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front().param, static_cast<int32_t>("BOX1"_id));
    EXPECT_EQ(screen.objects.size(), 2u);
}

TEST_F(LayoutReading, TheTypeLineKeepsOnlyItsLowEightBits) {
    FEScreen& screen = show("typ", "[Object]\nTYPE=268\nOBJECTNAME=BOX1\nWIDTH=10\nHEIGHT=10\n");
    const FEObject* object = FEOBJ_find(screen, "BOX1");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->type, FeType::FilledRectangle);
}

TEST_F(LayoutReading, CompanionSectionsAreMatchedWithCase) {
    struct Row {
        const char* rule;
        const char* header;
        const char* section;
        bool headerTaken;
        bool objectTaken;
    };
    const std::vector<Row> rows = {
        {"sections named as written are applied", "scrn", "Bx1a", true, true},
        {"an upper-case header section is not the screen's", "SCRN", "Bx1a", false, true},
        {"an object section in another case is not the object's", "scrn", "BX1A", true, false},
    };
    int screenNumber = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        const std::string name = "cmp" + std::to_string(++screenNumber);
        writeText(name + "/" + name + ".inc",
                  std::string("[") + row.header + "]\nHOTKEYS=7\n[" + row.section + "]\nXPOSITION=33\n");
        FEScreen& screen = show(name, box("Bx1a"));
        const FEObject* object = FEOBJ_find(screen, "Bx1a");
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(screen.hotkeys == 7, row.headerTaken);
        EXPECT_EQ(object->x == 33, row.objectTaken);
    }
}

TEST_F(LayoutReading, TheVisualCompanionHasTheLastWord) {
    writeText("vis/vis.inc", "[BOX1]\nXPOSITION=10\nYPOSITION=11\nMESSAGE=RELEASE,0,POINTER1,0,ACTIVATED,0,4\n");
    writeText("vis/vis.vis", "[BOX1]\nXPOSITION=20\n");
    FEScreen& screen = show("vis", box("BOX1", "ENABLEHILITE=1|MESSAGE=RELEASE,0,POINTER1,0,ACTIVATED,0,3"));
    FEObject* object = FEOBJ_find(screen, "BOX1");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->x, 20);
    EXPECT_EQ(object->y, 11);
    frontEndRecord.messages.clear();
    FEOBJ_send(object, FeMsg::Release, {}, kFeInputClick);
    std::vector<int32_t> fired;
    for (const HeardMessage& message : heard(FeMsg::Activated)) fired.push_back(message.param);
    EXPECT_THAT(fired, testing::ElementsAre(3, 4)) << "the main section's lines first, then the companion's";
}

TEST_F(LayoutReading, AnObjectsIncludeKeyAddsTheNamedLayoutsObjects) {
    writeText("extra.lay", "[Screen]\nHOTKEYS=9\n" + box("EXT1"));
    FEScreen& screen = show("inc", box("BOX1", "INCLUDE=extra"));
    EXPECT_NE(FEOBJ_find(screen, "EXT1"), nullptr);
    EXPECT_NE(FEOBJ_find(screen, "BOX1"), nullptr);
}

TEST_F(LayoutReading, AScreenWithoutALayoutOpensEmpty) {
    FE_registerscreen("nolay", [](FEScreen& screen, const FeMessage& message) { FE_defaulthandler(screen, message); });
    FE_gotoscreen("nolay");
    frames(2);
    ASSERT_GT(FE_screencount(), 0);
    const FEScreen& screen = FE_screenat(FE_screencount() - 1);
    EXPECT_EQ(screen.name, "nolay");
    EXPECT_TRUE(screen.objects.empty());
}

}  // namespace
