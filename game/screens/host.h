// What the screens need from the shell, which defines it. Main thread only.
#pragma once

void frontenddraw();
void MATCH_haltplay();
void MATCH_resumeplay();
void MATCH_setend();
void MATCH_bindcontrols();
