/*
 * Builds small layouts for the training pause screens as text and registers each under the name by
 * which the front end goes to it. Two helpers stack buttons and text lines by id, and
 * addTrainingScreens joins their output with the backdrop, the pickers and the question box. A
 * fixture calls it before it goes to any of these screens.
 */
#include "tests/game/screens/pause/training_layouts.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Each button is 24 high and the next starts 32 lower, which leaves a gap of 8: the third lies
// from y 104 to 128.
std::string buttons(std::initializer_list<std::string_view> ids) {
    std::string layout;
    int y = 40;
    for (const std::string_view id : ids) {
        layout +=
            layoutObject(FeType::Button, id, {40, float(y), 120, float(y + 24)}, "TEXTID=2001|" + kClickActivates);
        y += 32;
    }
    return layout;
}

// The column starts at x 200, clear of the buttons, which end at 160.
std::string lines(std::initializer_list<std::string_view> ids) {
    std::string layout;
    int y = 0;
    for (const std::string_view id : ids) {
        layout += layoutObject(FeType::Text, id, {200, float(y), 620, float(y + 12)});
        y += 12;
    }
    return layout;
}

}  // namespace

void addTrainingScreens() {
    RunningFrontEnd::addScreen(
        "pmscene", layoutBackdrop() + buttons({"LIN1", "LIN2", "LIN3", "LIN4", "BUT1", "BUT2"}) + lines({"SUBT"}));
    const std::string picker =
        "NUMITEMSH=11|NUMITEMSV=1|NUMCOLUMNS=1|NUMLINES=1|ITEMWIDTH=80|ITEMHEIGHT=20|FONTID=1|FORMAT=\"w80 ac{%s}\"";
    RunningFrontEnd::addScreen("pmnumber", layoutBackdrop() +
                                               layoutObject(FeType::List, "SWI1", {300, 40, 380, 60}, picker) +
                                               layoutObject(FeType::List, "SWI2", {300, 80, 380, 100}, picker) +
                                               layoutObject(FeType::List, "SWI3", {300, 120, 380, 140}, picker) +
                                               buttons({"BUT1", "BUT2", "BUT3", "BUT4"}) + lines({"SUBT"}));
    // The lines are stacked in the order given, so ATK5 takes the sixth place, at y 60.
    for (const std::string name : {"pmobjec1", "pmobjec2"}) {
        RunningFrontEnd::addScreen(
            name, layoutBackdrop() + buttons({"BUT1", "BUT2", "BUT3", "BUT4"}) +
                      lines({"SUBT", "ATK1", "ATK2", "ATK3", "ATK4", "ATK5", "DEF1", "DEF2", "DEF3", "DEF4", "DEF5"}));
    }
    RunningFrontEnd::addScreen(
        "pmover2", layoutObject(FeType::FilledRectangle, "BACK", {160, 160, 480, 320}, "COLOUR=0xFF000000") +
                       lines({"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"}) +
                       layoutObject(FeType::Button, "BTN1", {200, 280, 280, 304}, "TEXTID=2001|" + kClickActivates) +
                       layoutObject(FeType::Button, "BTN2", {400, 280, 480, 304}, "TEXTID=2001|" + kClickActivates));
}
