// All that a match shows but its figures, made from assets/ground. Measures are model units of about two yards: y is
// up, z runs along the pitch, and the lines are at x = ±19.66 and z = ±27.3.
#pragma once

#include "tools/mkdata/core/build.h"
#include "tools/mkdata/kinds/ground/model_builder.h"
#include "tools/mkdata/kinds/ground/pictures.h"

namespace mkdata {

constexpr int kGroundCellSide = 256;
constexpr int kBoardCellSide = 128;

// Where the ball bounces, and where the teams come out.
constexpr float kBoardsHalfWidth = 23.13f;
constexpr float kBoardsHalfLength = 31.04f;
constexpr float kTunnelX = 20.3f;

// Models that share one set of pictures. The game has one shape file of them for each back end.
struct Scenery {
    ModelDescription day;
    ModelDescription night;  // without parts when there is none
    Shapes software;
    Shapes driver;
};

Scenery makeStadium(Sources& sources);
Scenery makeTrainingGround(Sources& sources);
Scenery makeBoards(Sources& sources);
// Gives a ground's shapes to both back ends, in the cells and the colours that the game takes from it.
void setStadiumShapes(Scenery& scenery, const Pictures& pictures);

// Rows of spectators with a stairway at the left. `block` says what they wear, and `mood` how they are lit.
Image paintCrowd(const Node& block, const Node& mood, const Look& look);

struct Grass {
    Shape turf;      // the software renderer's one tile
    Shapes patches;  // of the pitch model
};

Grass makeGrass(const Node& description, const Look& look);
ModelDescription makePitchModel(bool floodlit);

struct SmallPictures {
    Shapes software;
    Shapes driver;
    Shapes ball;
    Shapes flakes;
    Shapes goalShadow;
};

SmallPictures makeSmallPictures(Sources& sources);
Shapes makeTeamFlags(Sources& sources);

// The goals, the corner flag and the arrow, by their names in the archive. The whole goal comes first.
struct PropModel {
    std::string member;
    ModelDescription model;
};
std::vector<PropModel> makePropModels();
ModelDescription makeGoalShadowModel();

}  // namespace mkdata
