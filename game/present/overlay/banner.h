// The banner that rises at the foot of the screen to show the queued pop-ups one after another, beside the
// competition's logo. It is timed by the input-frame counter, 90 units a second. Main thread only.
#pragma once

void IGBANNER_load();
// Once the match palette is built.
void IGBANNER_start();
void IGBANNER_reset();
void IGBANNER_free();

void IGBANNER_tick();
void IGBANNER_draw();
// Stands still between true and false, except in a network game.
void IGBANNER_pauseclock(bool paused);
bool IGBANNER_pending();
