// The limits that the game sets to a match's scenery. Each check stops the build, naming what exceeds one.
#pragma once

#include <initializer_list>

#include "tools/mkdata/kinds/ground/ground_art.h"

namespace mkdata {

// That the model is sound, finds all its pictures, and can be made into a driver's meshes.
void checkModel(std::string_view file, const ModelDescription& model, const Shapes& shapes, int cellSide);
// That a stadium keeps out of the cameras' way.
void checkClearance(std::string_view file, const ModelDescription& model);
// That the software renderer can hold these at once, the stadium first, and that the stadium's first part is one that
// it keeps.
void checkSoftwareBatch(std::string_view file, std::initializer_list<const ModelDescription*> models);
// That the stadium's, the boards' and the pitch's pictures leave enough of the match's for the figures.
void checkShapeCount(std::string_view file, size_t count);
// That the colours which the game must keep fit into its palette.
void checkProtectedColours(std::string_view file, const Palette& stadium, const Palette& turf, const Palette& markers);

}  // namespace mkdata
