// The registrations and fills of the competition screens, for the screens themselves and their tests. Main thread
// only.
#pragma once

#include "game/fe/core/screen.h"

void TRNSCR_registergroups();
void SEASCR_registergroups();
void SEASCR_registerbracket();
void TRNSCR_fillgroups(const FEScreen& screen, bool redraw);

void TRNSCR_registerstandings();
// True when the table has more rows than it shows.
bool TRNSCR_filltable(const FEScreen& screen);

void TRNSCR_registerplayoff();
void SEASCR_registerknockout();
void TRNSCR_fillplayoff();

void TRNSCR_registercharts();
void SEASCR_registercharts();

void FIXTURES_register();

void ERESULTS_register();
void SRESULTS_register();
void ERESULTS_fill(const FEScreen& screen, int pot);
void SRESULTS_fill(const FEScreen& screen);
