/*
 * Builds the text of small screen layouts for the team screen tests, one function for each screen.
 * The helpers turn an id, a place and a few settings into one layout object, and each screen's
 * function joins such pieces into a string, which the tests write under an "[Screen]" heading. The
 * ids must match those the tests and the screens' code look up, and the positions matter too,
 * since some tests click at fixed coordinates. Nothing is kept between calls.
 */
#include "tests/game/screens/team/team_layouts.h"

#include "lib/cmn/core/text_format.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Each button is 40 by 20 and sends its message when the pointer is released on it, with value as
// the last parameter. BTL1 placed at 200, 400 is therefore hit by a click at 210, 405.
std::string button(std::string_view id, float x, float y, std::string_view message = "ACTIVATED", int value = 0) {
    return layoutObject(
        FeType::Button, id, FeRect::sized({x, y}, {40, 20}),
        formattext("FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|MESSAGE=RELEASE,0,POINTER1,0,%s,0,%d", message, value));
}

// The list has room for down rows and shows lines of them at a time. The box's width is shared out
// in whole pixels, so 300 over 11 columns gives 27 each and leaves 3 unused; across must not be 0.
// The doubled percent sign survives formatting as the single one that the cell format needs.
std::string list(std::string_view id, FeRect at, int across, int down, int lines) {
    return layoutObject(
        FeType::List, id, at,
        formattext("FONTID=1|FORMAT=\"{%%s}\"|NUMITEMSH=%d|NUMITEMSV=%d|NUMCOLUMNS=%d|NUMLINES=%d|ITEMHEIGHT=10|"
                   "ITEMWIDTH=%d",
                   across, down, across, lines, static_cast<int>(at.x1 - at.x0) / across));
}

std::string picture(std::string_view id, float x, float y) {
    return layoutObject(FeType::Picture, id, FeRect::sized({x, y}, {40, 20}), "FNAME=art.fsh|SNAME=RED");
}

std::string text(std::string_view id, float x, float y) {
    return layoutObject(FeType::Text, id, FeRect::sized({x, y}, {120, 16}), "FONTID=1");
}

std::string pitch() {
    return layoutObject(FeType::Pitch, "FELD", {320, 100, 620, 400}, "FNAME=art.fsh|CID=WHT|PID=RED|PHLID=GRN");
}

// Spaced 60 apart with a width of 40, so a click at x 70 lands on IC02, which cancels on the
// tactics screens, and one at x 130 on IC03, which accepts.
std::string icons() {
    return button("IC01", 0, 440) + button("IC02", 60, 440) + button("IC03", 120, 440) + button("IC05", 180, 440);
}

}  // namespace

std::string teamSelectionLayout() {
    std::string layout = layoutBackdrop() + icons();
    const char* groups[] = {"LI02", "LI00"};
    const char* teams[] = {"LI01", "LI03"};
    for (int side = 0; side < 2; ++side) {
        // The first side's column starts at x 20 and the second's at 320; the widgets of both
        // sides are placed from it.
        const float x = 20.f + 300 * side;
        layout += list(groups[side], FeRect::sized({x, 40}, {160, 10}), 1, 20, 1);
        layout += list(teams[side], FeRect::sized({x, 60}, {160, 10}), 1, 60, 1);
        layout += picture(side == 0 ? "FLG1" : "FLG2", x, 80);
        layout += picture(side == 0 ? "LEG1" : "LEG2", x + 60, 80);
        for (const char* bar : {"ALL", "DEF", "SHT", "PAS", "SPD"}) {
            layout += layoutObject(FeType::Bar, formattext("%s%d", bar, side + 1), FeRect::sized({x, 120}, {100, 8}),
                                   "FNAME=art.fsh|SNAME=GRN|MAXVALUE=100");
        }
        for (int arrow = 0; arrow < 4; ++arrow) {
            // The ids run on from one side to the next: the first side has arrows 1 and 2, the
            // second 3 and 4, each as a left and right pair.
            const char* names[2][4] = {{"BTL1", "BTR1", "BTL2", "BTR2"}, {"BTL3", "BTR3", "BTL4", "BTR4"}};
            layout += button(names[side][arrow], x + 45.f * static_cast<float>(arrow), 200, "CHANGED");
        }
    }
    return layout;
}

std::string teamMenuLayout() {
    std::string layout = layoutBackdrop() + icons() + pitch();
    layout += list("LEAG", {20, 40, 180, 50}, 1, 20, 1) + list("TEAM", {20, 60, 180, 70}, 1, 60, 1);
    layout += picture("FLG1", 20, 80) + picture("TSAV", 80, 80);
    float y = 120;
    // The order sets the height: STRT is at 120 and IGMS at 150, where the tests click at 30, 155
    // to open the tactics. IC14 ends up at 270, just above TRAN at 300.
    for (const char* id : {"STRT", "IGMS", "KICK", "RSTA", "RSTT", "IC14"}) {
        layout += button(id, 20, y);
        y += 30;
    }
    layout += button("BTL3", 200, 60, "CHANGED") + button("BTL4", 250, 60, "CHANGED");
    layout += button("BTL1", 200, 40, "CHANGED") + button("BTR1", 250, 40, "CHANGED") + button("TRAN", 20, 300);
    return layout;
}

std::string formationLayout() {
    std::string layout = layoutBackdrop() + icons() + pitch();
    layout += list("IGMT", {20, 40, 180, 50}, 1, 3, 1) + list("FORM", {20, 60, 180, 70}, 1, 1, 1);
    layout += list("LEAG", {200, 40, 260, 50}, 1, 20, 1) + list("TEAM", {200, 60, 260, 70}, 1, 60, 1);
    const char* counts[] = {"TXT6", "TXT7", "TXT8"};
    const char* options[] = {"TXT3", "TXT4", "TXT5"};
    // One row for each line of the team, 40 apart: defence at 100, midfield at 140, attack at 180.
    // The count picker has room for ten entries, 0 to 9, and the option picker for two.
    for (int line = 0; line < 3; ++line) {
        const float y = 100.f + 40 * static_cast<float>(line);
        layout += list(counts[line], FeRect::sized({20, y}, {40, 10}), 1, 10, 1);
        layout += list(options[line], FeRect::sized({80, y}, {120, 10}), 1, 2, 1);
        layout += button(formattext("BAR%d", line + 1), 220, y, "CHANGED");
        // Numbered BTN1, BTN3 and BTN5 for the three lines. BTN1 covers 115 to 135 in height,
        // where the tests click at 30, 120 to store the pickers.
        layout += button(formattext("BTN%d", 2 * line + 1), 20, y + 15, "CHANGED");
    }
    for (int formation = 1; formation <= 3; ++formation) {
        layout += text(formattext("IGM%d", formation), 20, 260.f + 20 * static_cast<float>(formation));
        layout += picture(formattext("IGB%d", formation), 150, 260.f + 20 * static_cast<float>(formation));
    }
    layout += button("BTL1", 200, 400) + button("BTR1", 250, 400);
    return layout;
}

namespace {

// What every screen of the tactics cycle has: the formation's choice and markers, and the cycle's arrows.
std::string tacticsCycle() {
    std::string layout = layoutBackdrop() + icons() + pitch();
    layout += list("IGMT", {20, 40, 180, 50}, 1, 3, 1) + list("FORM", {20, 60, 180, 70}, 1, 1, 1);
    layout += list("LEAG", {200, 40, 260, 50}, 1, 20, 1) + list("TEAM", {200, 60, 260, 70}, 1, 60, 1);
    for (int formation = 1; formation <= 3; ++formation) {
        layout += text(formattext("IGM%d", formation), 20, 260.f + 20 * static_cast<float>(formation));
        layout += picture(formattext("IGB%d", formation), 150, 260.f + 20 * static_cast<float>(formation));
    }
    // These two go with the IGMT list: the tests send BTR2's message after moving that list's
    // cursor to choose a formation.
    layout += button("BTL2", 200, 80, "CHANGED") + button("BTR2", 250, 80, "CHANGED");
    return layout + button("BTL1", 200, 400) + button("BTR1", 250, 400);
}

}  // namespace

std::string positionsLayout() {
    // Written out because its rows have three cells, where list gives one. The text isn't passed
    // through formattext here, so the percent signs stay single. The tests read the player's name
    // from cell 1.
    return tacticsCycle() + layoutObject(FeType::List, "LST1", {20, 80, 300, 250},
                                         "FONTID=1|NUMITEMSH=1|NUMITEMSV=25|NUMCOLUMNS=1|NUMLINES=16|ITEMHEIGHT=10|"
                                         "ITEMWIDTH=280|FORMAT=\"{%s}{%s}{%s}\"");
}

std::string strategyLayout() {
    // Starts on the middle shape of the five. BUT1 steps the strategy up and BUT2 steps it down.
    return tacticsCycle() +
           layoutObject(FeType::Picture, "BAR1", FeRect::sized({20, 100}, {40, 20}),
                        "FNAME=strategy.fsh|SNAME=FR02|LOADALL=1") +
           button("BUT1", 20, 140, "CHANGED") + button("BUT2", 80, 140, "CHANGED");
}

std::string lineUpLayout() {
    std::string layout = layoutBackdrop() + icons() + pitch();
    layout += list("LEAG", {200, 20, 260, 30}, 1, 20, 1) + list("TEAM", {200, 30, 260, 40}, 1, 60, 1);
    // Written out because it needs two cells in a row and messages of its own: FOCUS on a press
    // and CHANGED on the release. Its 25 rows of 10 fill the 250 pixels of the box exactly.
    layout += layoutObject(FeType::List, "LST1", {20, 40, 300, 290},
                           "FONTID=1|FORMAT=\"{%s}{%s}\"|NUMITEMSH=1|NUMITEMSV=25|NUMCOLUMNS=1|NUMLINES=25|"
                           "ITEMHEIGHT=10|ITEMWIDTH=280|"
                           "MESSAGE=PRESS,0,POINTER1,0,FOCUS,0,0|MESSAGE=RELEASE,0,POINTER1,0,CHANGED,0,0");
    // LST2 and LST3 have the same left and right edges and the same 11 columns, so the single row
    // lines up with the table below it.
    layout += list("LST2", {320, 20, 620, 30}, 11, 1, 1);
    layout += list("LST3", {320, 40, 620, 290}, 11, 25, 25);
    return layout;
}

std::string kickTakersLayout() {
    std::string layout = layoutBackdrop() + icons();
    layout += list("LEAG", {200, 20, 260, 30}, 1, 20, 1) + list("TEAM", {200, 30, 260, 40}, 1, 60, 1);
    layout += list("LST1", {20, 40, 300, 150}, 1, 11, 11);
    layout += list("BARS", {320, 40, 620, 80}, 1, 4, 4) + list("BRS2", {320, 100, 620, 150}, 1, 5, 5);
    // As in the line-up, the one-row list shares its edges and column count with the table below,
    // giving both columns of 25 pixels.
    layout += list("ATTR", {20, 200, 300, 210}, 11, 1, 1) + list("LAT1", {20, 220, 300, 330}, 11, 11, 11);
    return layout;
}
