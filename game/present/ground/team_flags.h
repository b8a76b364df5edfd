// The small flag and the fitting name by which the overlays show each side. Main thread only.
#pragma once

#include <string_view>

class ShapeRecord;

ShapeRecord* R3DTFLAG_get(int side);
// The longest of the side's names that fits in the current font; a negative width takes the full name.
std::string_view R3DTEAM_name(int side, int width);
