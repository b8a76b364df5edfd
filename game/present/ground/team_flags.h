// The small flag and the fitting name by which the overlays show each side. Main thread only.
#pragma once

#include <string_view>

class ShapeRecord;

void R3DTFLAG_load();
// Once the match palette is built.
void R3DTFLAG_start();
// Forgets both flags, which point into the flag file: call it before that file is freed.
void R3DTFLAG_free();

// Null for a national team whose flag is missing.
ShapeRecord* R3DTFLAG_get(int side);
// The longest of the side's names that fits in the current font; a negative width takes the full name.
std::string_view R3DTEAM_name(int side, int width);
