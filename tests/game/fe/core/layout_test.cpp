/*
 * Checks the menu layer's number and rectangle helpers, then layout files as a screen loads them,
 * and finally how layouts and symbol files survive damage. The layout tests write small text
 * files, go to the screen and run frames, because a change of screen is only queued until then.
 * For the damage cases a sample is built once in memory, and the DamagedFile suite gets it along
 * with a loader that reports whether the result is usable. The layout loader works on a front end
 * that must already be running, which its start function provides through a shared weak pointer.
 */
#include "game/fe/core/layout.h"

#include <memory>

#include "game/fe/core/render.h"
#include "game/fe/core/symbols.h"
#include "game/fe/core/utilities.h"
#include "game/fe/core/variables.h"
#include "lib/cmn/gfx/window.h"
#include "tests/support/damaged_file.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

using testing::ElementsAre;

// Values past 32 bits keep their low 32 bits: 4294967297 is 2^32 + 1 and reads as 1, while
// 0x80000000 becomes INT32_MIN. An empty text is 0, and a sign may stand before a base prefix.
TEST(LayoutNumbers, AreReadInEveryBaseAndWrap) {
    const std::pair<const char*, int32_t> numbers[] = {
        {"0x1f", 31}, {"0b101", 5}, {"-0o17", -15}, {"", 0}, {"0x80000000", INT32_MIN}, {"4294967297", 1}};
    for (const auto& [text, value] : numbers) EXPECT_EQ(FEUTIL_number(text), value) << text;
    // Leading zeros do not switch the base, and the digit before the point may be left out.
    const std::pair<const char*, float> reals[] = {{"3", 3}, {"007.25", 7.25}, {"-0.5", -0.5}, {".05", 0.05f}};
    for (const auto& [text, value] : reals) EXPECT_FLOAT_EQ(FEUTIL_float(text), value) << text;
}

// Edges belong to a rectangle: rectangles that share only an edge or a corner overlap, and a point on the edge is in.
TEST(FrontEndRects, IncludeTheirEdges) {
    // The box spans 10 to 30 across and 20 to 40 down. A neighbour starting at x = 30 therefore
    // still overlaps, and one starting at 30.5 does not.
    const FeRect box{10, 20, 30, 40};
    const struct {
        FeRect other;
        bool overlaps;
    } cases[] = {
        {{30, 20, 50, 40}, true},  {{30.5f, 20, 50, 40}, false}, {{0, 0, 10, 20}, true},
        {{0, 0, 9.5f, 20}, false}, {{10, 40, 30, 60}, true},     {{10, 40.5f, 30, 60}, false},
        {{15, 0, 20, 20}, true},   {{15, 0, 20, 19.5f}, false},  {{0, 0, 100, 100}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::tuple(c.other.x0, c.other.y0, c.other.x1, c.other.y1)));
        EXPECT_EQ(FEUTIL_rectsoverlap(box, c.other), c.overlaps);
        // Asked both ways round, because the answer must not depend on which rectangle comes
        // first.
        EXPECT_EQ(FEUTIL_rectsoverlap(c.other, box), c.overlaps);
    }
    for (const auto& [point, inside] : {std::pair{FePoint{10, 40}, true},
                                        {FePoint{30, 20}, true},
                                        {FePoint{30.5f, 30}, false},
                                        {FePoint{20, 19.5f}, false}}) {
        EXPECT_EQ(FEUTIL_pointinrect(box, point), inside) << point.x << ", " << point.y;
        EXPECT_EQ(FEUTIL_pointinbox({10, 20}, {30, 40}, point), inside);
    }
    // The larger of the two starts and the smaller of the two ends: x from max(10, 20) to min(30,
    // 50), y from max(20, 0) to min(40, 35).
    const FeRect both = FEUTIL_intersect(box, {20, 0, 50, 35});
    EXPECT_EQ(std::tuple(both.x0, both.y0, both.x1, both.y1), std::tuple(20.f, 20.f, 30.f, 35.f));
}

using Layouts = FrontEndTest;

TEST_F(Layouts, TakeKeysFromTheirOverlaysAndIncludes) {
    addScreen("main", "INCLUDE=shared\n" + layoutObject(FeType::Button, "PLAY", {100, 100, 140, 120}) +
                          "[Object]\nTYPE=11\nOBJECTNAME=GONE\n" +
                          layoutObject(FeType::Text, "LAST", {}, "INCLUDE=extra"));
    writeText("shared.lay", "[Screen]\n" + layoutBackdrop());
    writeText("extra.lay", "[Screen]\n" + layoutObject(FeType::Text, "XTRA", {}));
    // PLAY is placed by three files. Its section in main.inc moves it to 200, 50 and main.vis then
    // overrides x alone with 300, so the click at 310, 60 lands only if both were applied in that
    // order. The lower-case [play] section must not hide it.
    writeText("main/main.inc",
              "[scrn]\nHILITEPANE=PLAY\n[PLAY]\nXPOSITION=200\nYPOSITION=50\n"
              "MESSAGE=RELEASE, 0, POINTER1, 0, ACTIVATED, 0, -7\n[play]\nSHOW=0\n");
    writeText("main/main.vis",
              "[scrn]\nTEXTCOLOUR=3,255,1,2,3,4,5,6,7\nTEXTCOLOUR=4,255,9,9,9,4,5,6,7\n[PLAY]\nXPOSITION=300\n");
    FE_gotoscreen("main");
    frames();

    std::vector<FeId> ids;
    for (const FEObject* object : FE_currentscreen()->objects) ids.push_back(object->id);
    // BACK comes first because shared is included at the top of the file, and XTRA last because
    // extra is included from inside LAST. The TYPE=11 object leaves nothing in the list.
    EXPECT_THAT(ids, ElementsAre("BACK"_id, "PLAY"_id, "LAST"_id, "XTRA"_id)) << "an include in an object's section";
    EXPECT_TRUE(FeWidget(*FE_currentscreen(), "PLAY").focused());
    // The colour key gives an index, then alpha, red, green and blue: 255,1,2,3 becomes
    // 0xFF010203.
    EXPECT_EQ(FER_textcolourpair(3).text, 0xFF010203);
    EXPECT_EQ(FER_textcolourpair(4).text, 0xFF090909) << "the second key of a header";
    click(310, 60);
    EXPECT_THAT(heard(FeMsg::Activated), ElementsAre(HeardMessage{FeMsg::Activated, "PLAY"_id, -7}));
}

// Two circles at once: loop.lay includes itself twice, and showing SELF sends SHOW to SELF again.
// Coming back from open and show at all is half of the test.
TEST_F(Layouts, WiredOrIncludedInACircleStillEnd) {
    writeText("loop.lay", "[Screen]\nINCLUDE=loop\nINCLUDE=loop\n");
    FEScreen& screen =
        open(layoutObject(FeType::Text, "SELF", {}, "INCLUDE=loop|SHOW=0|MESSAGE=SHOW,0,0,this,SHOW,0,0"));
    FeWidget(screen, "SELF").show();
    EXPECT_TRUE(FeWidget(screen, "SELF").shown());
}

// Two characters fit in a width of 20. A width of 1 is too narrow for even one, yet each line
// still takes a character, or wrapping would never advance. An empty text gives one empty line,
// not none.
TEST_F(Layouts, WrapTextsWithAtLeastACharacterALine) {
    EXPECT_THAT(FEUTIL_wraptext("abcde", 20), ElementsAre("ab", "cd", "e"));
    EXPECT_THAT(FEUTIL_wraptext("ab", 1), ElementsAre("a", "b"));
    EXPECT_THAT(FEUTIL_wraptext("", 20), ElementsAre(""));
}

// One object of every type.
Bytes sampleLayout() {
    using enum FeType;
    const std::pair<FeType, std::string> objects[] = {
        {List,
         "FORMAT=\"w20 ar c3{%s}w20{%o}\"|NUMITEMSV=9|NUMLINES=2|ITEMHEIGHT=10|WRAPROUND=1|SNAME=RED|SHOWHILITE=1"},
        {Button,
         "NSHAPEID=RED|TEXTID=284|HITTEST=1|GROUPID=GRP1|MESSAGE=RELEASE,0,POINTER1,ob4,CURSORDOWN,0,0,0,SOUND_MOVE"},
        {Picture, "LOADALL=1|DEFAULTSHAPENO=1|BELONGID=ob4|SCALABLE=1|FLIPHV=3"},
        {Text, "TEXTID=284|FONTID=8|TEXTCOLOURID=15"},
        {Bar, "MAXVALUE=10|DIRECTION=2"},
        {ScrollBar, "TARGETID=ob4|DIMBAR=10,40|DIMTHUMB=10,10|THUMBSHAPEID=GRN"},
        {AnimatedPicture, "ANIM=0,2,0.01,1"},
        {AnimatedButton, "NSEQUENCE=\"var n n=9 {draw(1) wait(.1)}n\""},
        {Slider, "POSMAX=40|DIMTHUMB=10,10|MAXVALUE=10|THUMBSHAPEID=GRN"},
        {CheckBox, "SNAME=RED|OFFSHAPEID=GRN"},
        {OutlinedRectangle, "COLOUR=0xFF102030"},
        {EditField, "TEXTLENGTH=4|NUMLINES=2|MESSAGE=RELEASE,0,POINTER1,this,TOGGLE,0,0"},
        {Pitch, "FID=RED|AID4=GRN|AXY4=1,1"},
        {BracketTree, "BUBBLEFILE=art.fsh|BUBBLESHAPE=RED|TEAMYSPACING=1"},
        {PlayerViewer, ""},
        {Group, ""},
        {ChatBox, "NUMDISPBOXLINES=1|NUMCOLUMNS=10"},
        {FadingText, "FADESPEED=2|LINEHEIGHT=10"},
    };
    std::string layout = "[Screen]\nHILITEPANE=ob2\n";
    for (const auto& [type, keys] : objects) {
        // An object's name is "ob" and its type number, which is how keys such as TARGETID=ob4 and
        // HILITEPANE=ob2 find their objects. Renumbering FeType changes what they point at.
        layout += layoutObject(type, "ob" + std::to_string(static_cast<int>(type)), {10, 10, 50, 50},
                               "FNAME=art.fsh|" + keys);
    }
    std::ranges::replace(layout, '\n', '\r');
    return {layout.begin(), layout.end()};
}

// Each damaged-layout case starts its own front end and stops it when the case ends, so that no later case finds one
// still running.
std::weak_ptr<RunningFrontEnd> layoutFrontEnd;

// The caller's pointer is the only lasting owner. layoutFrontEnd just watches it, so the front end
// stops when the caller lets go.
std::shared_ptr<void> startLayoutFrontEnd() {
    auto frontEnd = std::make_shared<RunningFrontEnd>();
    layoutFrontEnd = frontEnd;
    return frontEnd;
}

// Every message reaches every object, with the plain numbers that an event table could give it.
bool loadLayout(ByteSpan bytes) {
    // Needs the pointer from startLayoutFrontEnd to be still held; the lock keeps the front end
    // alive until this function returns.
    const std::shared_ptr<RunningFrontEnd> started = layoutFrontEnd.lock();
    RunningFrontEnd& frontEnd = *started;
    frontEnd.writeArt("damaged/damaged.lay", bytes);
    FE_gotoscreen("damaged");
    // The point lies inside the 10 to 50 square that the sample gives its objects.
    frontEnd.click(20, 20);
    FEScreen& screen = FE_screenat(0);
    // Counted before the messages are sent, so the result tells what loading produced.
    const size_t count = screen.objects.size();
    // The messages go out between frames, so the window is selected by hand here and released
    // before frames() runs again.
    selectbackwindow();
    for (FEObject* object : screen.objects) {
        // Walks the enum by number, so a message declared outside ParseKey to AddLine is not sent.
        for (int message = static_cast<int>(FeMsg::ParseKey); message <= static_cast<int>(FeMsg::AddLine); ++message) {
            for (const int32_t number : {INT32_MIN, INT32_MAX, 1})
                FEOBJ_send(object, static_cast<FeMsg>(message), number, number);
        }
        for (const FeMsg undo : {FeMsg::Show, FeMsg::Enable, FeMsg::Mark}) FEOBJ_send(object, undo);
    }
    releasecurrentwindow();
    frontEnd.frames();
    return count > 0;
}

bool loadSymbols(ByteSpan bytes) {
    FeVariableTable table = readFeSymbolFile(bytes);
    // A missing name gives null, which is tested before the value is read.
    const int32_t* last = table.find(kFeSoundSymbols.back().name);
    return last && *last == kFeSoundSymbols.back().value && !table.listing().empty();
}

INSTANTIATE_TEST_SUITE_P(FrontEnd, DamagedFile,
                         testing::Values(StoredFormat{"Layout", sampleLayout, loadLayout, startLayoutFrontEnd},
                                         StoredFormat{"Symbols", writeFeSymbolFile, loadSymbols}),
                         storedFormatName);

}  // namespace
