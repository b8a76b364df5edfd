/*
 * Builds the text of two set-up screens for tests. Each builder starts from layoutBackdrop() and
 * appends one layoutObject() string per widget, so the result is one string and nothing is kept
 * between calls. What a click does is written into the widget's own text as a MESSAGE entry, which
 * small helpers assemble. Widgets that a test need not click may share a rectangle.
 */
#include "tests/game/screens/setup/setup_layouts.h"

#include "lib/cmn/core/text_format.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// The value closes the entry: sendsOnClick("CHANGED", 1) ends in CHANGED,0,1, and without a value
// it ends in 0.
std::string sendsOnClick(std::string_view message, int value = 0) {
    return formattext("FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|MESSAGE=RELEASE,0,POINTER1,0,%s,0,%d", message, value);
}

}  // namespace

std::string optionsLayout() {
    std::string layout = layoutBackdrop();
    const char* tabs[] = {"MACH", "GAME", "ADVD"};
    for (int tab = 0; tab < 3; ++tab) {
        layout += layoutObject(FeType::Button, tabs[tab], FeRect::sized({40.f + 48 * tab, 40}, {40, 20}),
                               sendsOnClick("CHANGED", 1));
    }
    const char* prefixes[] = {"MH", "GH", "AH"};
    for (int row = 0; row < 12; ++row) {
        const float y = static_cast<float>(kOptionRowTop + kOptionRowPitch * row);
        layout +=
            layoutObject(FeType::Text, formattext("TX%02d", row + 1), FeRect::sized({40, y}, {200, 16}), "FONTID=1");
        // The arrows are numbered in pairs, left odd and right even: row 0 has AR01 and AR02, row
        // 11 has AR23 and AR24.
        layout += layoutObject(FeType::Button, formattext("AR%02d", 2 * row + 1), FeRect::sized({250, y}, {16, 16}),
                               sendsOnClick("CHANGED"));
        // The three prefixes put their texts on the same spot. These ids count rows from 0 while
        // the TX ids count from 1, so TX01 stands beside MH00.
        for (const char* prefix : prefixes) {
            layout += layoutObject(FeType::Text, formattext("%s%02d", prefix, row), FeRect::sized({280, y}, {200, 16}),
                                   "FONTID=1");
        }
        layout += layoutObject(FeType::Button, formattext("AR%02d", 2 * row + 2), FeRect::sized({490, y}, {16, 16}),
                               sendsOnClick("CHANGED"));
    }
    layout += layoutObject(FeType::Slider, "SLI1", {280, 0, 480, 16}, "DIMTHUMB=8,16|MAXVALUE=10");
    layout += layoutObject(FeType::Slider, "SLI2", {280, 0, 480, 16}, "DIMTHUMB=8,16|MAXVALUE=100");
    layout += layoutObject(FeType::Button, "IC01", {40, 420, 80, 440}, sendsOnClick("ACTIVATED"));
    layout += layoutObject(FeType::Button, "IC02", {100, 420, 140, 440}, sendsOnClick("BACK"));
    layout += layoutObject(FeType::Button, "IC03", {160, 420, 200, 440}, sendsOnClick("ACCEPT"));
    layout += layoutObject(FeType::Button, "IC05", {220, 420, 260, 440}, sendsOnClick("CHANGED"));
    layout += layoutObject(FeType::Button, "IC18", {280, 420, 320, 440}, sendsOnClick("CHANGED"));
    return layout;
}

namespace {

const std::string kClickSends = "MESSAGE=RELEASE,0,POINTER1,0,CHANGED,0,0";

// One item shows at a time. The text ends in a bar so that a caller can append further entries, as
// MODM does with its FORMAT.
std::string picker(int items) {
    return formattext("NUMITEMSH=%d|NUMITEMSV=1|NUMCOLUMNS=1|NUMLINES=1|ITEMHEIGHT=16|ITEMWIDTH=160|WRAPROUND=1|",
                      items);
}

}  // namespace

std::string multiplayerLayout() {
    std::string layout = layoutBackdrop();
    // Appends to the layout captured by reference. Empty wires give a button whose click has no
    // MESSAGE entry.
    const auto button = [&](std::string_view id, FeRect at, const std::string& wires) {
        layout += layoutObject(FeType::Button, id, at, "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|" + wires);
    };
    button("BTL1", {20, 20, 60, 40}, kClickSends);
    button("BTR1", {80, 20, 120, 40}, kClickSends);
    layout += layoutObject(FeType::List, "MODT", {140, 20, 300, 36}, picker(3));
    layout += layoutObject(FeType::List, "COMP", {0, 460, 160, 476}, picker(8));
    // The modems' names are read back from their list.
    layout += layoutObject(FeType::List, "MODM", {0, 460, 160, 476}, picker(10) + "FORMAT=\"w160{%s}\"");
    for (const char* id : {"GAML", "NAM2"})
        layout += layoutObject(FeType::List, id, {0, 300, 160, 460}, "NUMITEMSV=32");
    // Ten lines of 20 fill the 200 pixels of height, and two cells of 160 fill the width. Both
    // entries send CHANGED, so only the last number tells them apart: 0x40000000 for the pointer,
    // 13 for the press.
    layout +=
        layoutObject(FeType::List, "NAML", {20, 100, 340, 300},
                     "NUMITEMSV=99|NUMLINES=10|ITEMHEIGHT=20|ITEMWIDTH=320|"
                     "EDTEXTLENGTH=31|FORMAT=\"w160{%s}w160{%s}\"|MESSAGE=RELEASE,0,POINTER1,0,CHANGED,0,0x40000000|"
                     "MESSAGE=PRESS,0,13,0,CHANGED,0,13");
    for (const char* id : {"GNAM", "MNAM"}) {
        layout += layoutObject(FeType::EditField, id, {400, 460, 600, 476}, "TEXTLENGTH=31");
    }
    for (const char* id : {"DIAL", "WAIT", "SERL", "ARRL", "ARRR", "AR01", "AR02", "EDTB", "DELE", "SAVE", "INIT",
                           "JOIN", "JONT", "EJCT", "IC01", "IC02", "IC03", "ENAM", "ENUM", "GAMS", "CHAT", "CHT1"}) {
        button(id, {600, 0, 640, 20}, "");
    }
    return layout;
}
