/*
 * Logs the calls for fades, the loading bar, the view, the weather and the render pipeline. The
 * routines that return something give a fixed value or their own argument, so nothing that a test
 * sets in `driverWorld` changes their answers.
 */
#include "game/present/pipeline/fade.h"
#include "game/present/pipeline/loading_bar.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/pipeline/weather.h"
#include "tests/support/match_driver/match_driver_world.h"

void R3DFADE_clear() {
    noteCall("R3DFADE_clear");
}

void R3DLOAD_drawtitle() {
    noteCall("R3DLOAD_drawtitle");
}

void R3DLOAD_finish() {
    noteCall("R3DLOAD_finish");
}

void R3DLOAD_tick() {
    noteCall("R3DLOAD_tick");
}

void R3DVIEW_clear() {
    noteCall("R3DVIEW_clear");
}

void R3DVIEW_clearborders() {
    noteCall("R3DVIEW_clearborders");
}

void R3DVIEW_init() {
    noteCall("R3DVIEW_init");
}

void R3DVIEW_reopen() {
    noteCall("R3DVIEW_reopen");
}

void R3DVIEW_timingfree() {
    noteCall("R3DVIEW_timingfree");
}

void R3DVIEW_timinginit() {
    noteCall("R3DVIEW_timinginit");
}

void R3DPIPE_free() {
    noteCall("R3DPIPE_free");
}

// Passes the argument through but logs the name alone, so a test cannot tell from the line which
// value came in.
int32_t R3DPIPE_stub(int32_t value) {
    noteCall("R3DPIPE_stub");
    return value;
}

void R3DWTHR_free() {
    noteCall("R3DWTHR_free");
}

void R3DWTHR_start() {
    noteCall("R3DWTHR_start");
}

void R3DFADE_out(FadeKind kind) {
    noteCall("R3DFADE_out " + number(kind));
}

// No fade runs and nothing is remembered, so `R3DFADE_clear` and `R3DFADE_out` behave the same
// whether or not this came first. The result is 0 whatever the delay.
int32_t R3DFADE_start(int32_t delay, FadeKind kind) {
    noteCall("R3DFADE_start " + number(delay) + " " + number(kind));
    return 0;
}

void R3DLOAD_init(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t firstColour, uint32_t secondColour) {
    // Position and size are written in decimal but the two colours in hexadecimal, so a test that
    // looks up the whole line must write a colour of 255 as "0x0000FF".
    noteCall("R3DLOAD_init " + number(x) + " " + number(y) + " " + number(width) + " " + number(height) + " " +
             hexColour(firstColour) + " " + hexColour(secondColour));
}

void R3DVIEW_setresize(ViewResize state) {
    noteCall("R3DVIEW_setresize " + number(state));
}

void R3DPIPE_init(int32_t points, int32_t polygons, bool forceSoftware, MemType memory) {
    // The flag becomes 0 or 1, which makes the line four plain numbers after the name.
    noteCall("R3DPIPE_init " + number(points) + " " + number(polygons) + " " + number(forceSoftware) + " " +
             number(memory));
}

RenderParameters R3DPARM_get(int set, int record) {
    noteCall("R3DPARM_get " + number(set) + " " + number(record));
    // The same value-initialised parameters come back for any set and record; neither number is
    // checked against a range.
    return {};
}

void R3DWTHR_load(Weather weather) {
    noteCall("R3DWTHR_load " + number(weather));
}
