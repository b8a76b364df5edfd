/*
 * Builds the layout text of four screens out of strings, so that tests can open a screen without
 * its real art or placing. Small helpers each return one object's entry, and the public functions
 * append these to the shared backdrop, counting rows as they go. The ids are what binds a layout
 * to the code under test: handlers and tests look objects up by them, so a renamed id is no longer
 * found, while a moved object still is.
 */
#include "tests/game/screens/editor/editor_layouts.h"

#include "lib/cmn/core/text_format.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Objects that the tests drive by message lie in a column at the right; their places do not matter.
std::string picker(std::string_view id, int items, int row, bool wraps = false) {
    // The doubled percent signs survive the formatting as one, so the list receives {%s} as its
    // own cell pattern. The items run sideways with one in view, which makes the cursor the picked
    // value.
    const std::string keys =
        formattext("NUMITEMSH=%d|NUMITEMSV=1|NUMCOLUMNS=1|NUMLINES=1|ITEMWIDTH=40|ITEMHEIGHT=16|FORMAT=\"{%%s}\"|%s",
                   items, wraps ? "WRAPROUND=1|" : "");
    return layoutObject(FeType::List, id, FeRect::sized({560, 4.f + 8 * row}, {40, 8}), keys);
}

// Rows run downwards with eight lines of 16 in view, hence the 128-high rectangles of the squad
// lists. Giving `across` more than one sets both the items and the visible columns sideways.
std::string list(std::string_view id, int rows, FeRect at, int across = 1) {
    return layoutObject(FeType::List, id, at,
                        formattext("NUMITEMSH=%d|NUMITEMSV=%d|NUMCOLUMNS=%d|NUMLINES=8|ITEMHEIGHT=16|ITEMWIDTH=200|"
                                   "FORMAT=\"{%%s}{%%s}{%%s}\"",
                                   across, rows, across));
}

// A picker of one item in view, stepped sideways, as the game's team lists are.
std::string strip(std::string_view id, int items, FeRect at) {
    return layoutObject(FeType::List, id, at,
                        formattext("NUMITEMSH=%d|NUMITEMSV=1|NUMCOLUMNS=1|NUMLINES=1|ITEMHEIGHT=16|ITEMWIDTH=200|"
                                   "FORMAT=\"{%%s}\"",
                                   items));
}

std::string button(std::string_view id, int row) {
    return layoutObject(FeType::Button, id, FeRect::sized({600, 4.f + 8 * row}, {40, 8}),
                        "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN");
}

std::string text(std::string_view id, int row) {
    return layoutObject(FeType::Text, id, FeRect::sized({360, 4.f + 16 * row}, {200, 16}), "FONTID=1");
}

// Both editors pass a length above ten (17 and 14), so a name that shows only ten characters was
// not cut by this field.
std::string edit(std::string_view id, int length) {
    return layoutObject(FeType::EditField, id, {20, 440, 300, 456}, formattext("TEXTLENGTH=%d", length));
}

std::string teamLists() {
    return list("LEAG", 14, {20, 20, 220, 36}) + list("TEAM", 50, {20, 40, 220, 56}) +
           list("PLYR", 25, {20, 100, 220, 228});
}

std::string editorIcons() {
    std::string icons;
    int row = 40;
    // Starting at row 40 (y 324) keeps the icons below the team editor's own buttons, which end at
    // row 19.
    for (const char* id : {"IC01", "IC02", "IC03", "IC05", "IC14", "IC17"}) icons += button(id, row++);
    // All six labels share one place, since tests ask whether each is shown, not where.
    for (const char* id : {"IL01", "IL02", "IL03", "IL05", "IL14", "IL17"}) icons += text(id, 20);
    return icons;
}

}  // namespace

std::string teamEditorLayout() {
    std::string layout = layoutBackdrop() + teamLists() + edit("TMNM", 17) + editorIcons();
    int row = 0;
    for (const char* id : {"CL01", "CL02", "CL03"}) layout += picker(id, 23, row++);
    layout += picker("PL01", 50, row++);
    layout += picker("PL02", 5, row++);
    layout += picker("PL03", 4, row++);
    layout += picker("STDB", 19, row++);
    int buttonRow = 0;
    for (const char* id : {"BTL1", "BTR1", "BTL2", "BTR2", "HOME", "KITB", "ARRL", "ARRR", "AR01", "AR02",
                           "AR03", "AR04", "AR05", "AR06", "AR07", "AR08", "AR09", "AR10", "AR11", "AR12"}) {
        layout += button(id, buttonRow++);
    }
    // The count runs on from the pickers, which took rows 0 to 6, so these texts begin at row 7, y
    // 116.
    for (const char* id : {"BNK2", "KITT", "HMAW", "STYL"}) layout += text(id, row++);
    return layout;
}

std::string playerEditorLayout() {
    std::string layout = layoutBackdrop() + teamLists() + edit("PLNM", 14) + editorIcons();
    const int sizes[] = {17, 100, 14, 4, 4, 9, 7};
    int row = 0;
    // Only field 1, TEX2, wraps: its 100 items stand for shirt numbers 0 to 99, and stepping back
    // past nought must reach 99.
    for (int field = 0; field < 7; ++field)
        layout += picker(formattext("TEX%d", field + 1), sizes[field], row++, field == 1);
    for (int attribute = 1; attribute <= 10; ++attribute) {
        // The tenth id drops a letter to stay four characters long like the others. Sixteen items
        // cover skill values 0 to 15.
        layout += picker(attribute < 10 ? formattext("TXT%d", attribute) : std::string("TX10"), 16, row++);
    }
    layout += layoutObject(FeType::Slider, "SLID", {360, 300, 520, 316}, "DIMTHUMB=8,16|MAXVALUE=15");
    int buttonRow = 0;
    for (int arrow = 1; arrow <= 34; ++arrow) layout += button(formattext("AR%02d", arrow), buttonRow++ % 38);
    for (const char* id : {"ATED", "ARRL", "ARRR", "BTL1", "BTR1", "BTL2", "BTR2", "BTL3", "BTR3"})
        layout += button(id, buttonRow++);
    for (const char* id : {"ATTR", "PNT2", "PNTS"}) layout += text(id, row++ % 28);
    return layout;
}

std::string transfersLayout() {
    std::string layout = layoutBackdrop();
    // The teams are a sideways strip here, unlike the editors' downward list under the same id.
    layout += list("LEAG", 14, {20, 20, 220, 36}) + strip("TEAM", 50, {20, 40, 220, 56});
    layout += list("LEA2", 14, {320, 20, 520, 36}) + strip("TEA2", 50, {320, 40, 520, 56});
    layout += list("LST1", 25, {20, 100, 220, 228}) + list("LST2", 25, {320, 100, 520, 228});
    // These have 25 rows like the squad lists above them, but eleven columns, as does the
    // single-row ATTR.
    layout += list("LAT1", 25, {20, 240, 220, 368}, 11) + list("LAT2", 25, {320, 240, 520, 368}, 11);
    layout += list("ATTR", 1, {20, 380, 520, 396}, 11);
    for (const char* id : {"BNK3", "BNK4"}) layout += text(id, 25);
    int row = 40;
    for (const char* id : {"IC01", "IC02", "IC03", "BTL1", "BTR1", "BTL2", "BTR2", "BTL3", "BTR3", "BTL4", "BTR4"}) {
        layout += button(id, row++);
    }
    return layout;
}

std::string debuggerLayout() {
    std::string layout = layoutBackdrop();
    layout += list("PLY1", 17, {20, 20, 220, 148}) + list("PLY2", 17, {320, 20, 520, 148});
    int row = 0;
    for (const char* id : {"GOL1", "GOL2"}) layout += picker(id, 20, row++);
    for (const char* id : {"CRD1", "CRD2"}) layout += picker(id, 5, row++);
    for (const char* id : {"INJ1", "INJ2"}) layout += picker(id, 2, row++);
    for (const char* id : {"TEM1", "TEM2", "SCR1", "SCR2"}) layout += text(id, row++);
    // Arrows count from 1 and use that number as their row, filling 1 to 16 and leaving 20 and 21
    // free for the last two buttons.
    for (int arrow = 1; arrow <= 16; ++arrow) layout += button(formattext("AR%02d", arrow), arrow);
    layout += button("BTN1", 20) + button("BTN2", 21);
    return layout;
}
